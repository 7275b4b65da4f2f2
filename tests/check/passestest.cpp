/*
 * Checks the pass that builds the simple and multiple results lists from a CheckFolder holding
 * peña and draw records. Each pass lists a window of the newest draws and, in the same call, adds
 * the prizes of draws not yet counted to the peña's hit counters and moves its lastCounted date,
 * writing both back to the peña file. Tests open the folder first and then build; after writing
 * draw or peña records they call recount on the fixture before the next build. Rows are checked
 * through their joined texts, kind-and-comment strings, single cells and colours, while the stored
 * bytes show what was counted. Category k lives in hits[k - 1], so 3+0, category 10, is hits[9].
 */
#include "checkfixture.h"
#include "store/dates.h"

#include <gtest/gtest.h>

namespace {

// Two draw days of the same week. The date row shows the draw's weekday, so a Tuesday draw reads
// "Martes" whatever the peña's own day text is.
const QDate kTuesday(2023, 3, 7);
const QDate kFriday(2023, 3, 10);

using Bet = std::pair<std::array<int, 5>, std::array<int, 2>>;
// Shares no number and no star with the draw 1 2 3 4 5 + 1 2, so its row carries no prize text
// there.
const Bet kLoser{{10, 11, 12, 13, 14}, {5, 6}};
const Bet kThreePlusNone{{1, 2, 3, 20, 21}, {5, 6}}; // against 1 2 3 4 5 + 1 2: 3+0

// Expected comment of a head row: the kind letter, a space, then "PEÑA " and the name padded with
// spaces to 20 characters, so "Uno" is followed by 17 spaces.
QString header(const char* name) {
    return QStringLiteral("H PEÑA ") + QString::fromUtf8(name).leftJustified(20, QLatin1Char(' '));
}

} // namespace

// With no draw stored, a pass lists nothing in either list and leaves the peña file byte for byte
// as it was, so neither the counters nor lastCounted are written.
TEST(SimpleResults, NoStoredDrawsEmptyListAndNothingWritten) {
    CheckFolder f;
    f.open({makeSimplePena(QStringLiteral("Uno"), QStringLiteral("Todos"), kTuesday, {kLoser})},
           {});
    const QByteArray before = f.penaFile();
    // The last argument is the window, which is how many of the newest draws are listed.
    const ResultsLists lists = buildSimpleResults(f.state, f.blink, 1);
    EXPECT_TRUE(lists.simple->rows.empty());
    EXPECT_TRUE(lists.multiple->rows.empty());
    EXPECT_EQ(f.penaFile(), before);
}

// Each peña gets, for each listed draw, a block holding a separator, the head, the date row and
// one B row per bet in stored order, losing bets included.
TEST(SimpleResults, BlocksOfHeadAndEveryBet) {
    CheckFolder f;
    f.open({makeSimplePena(QStringLiteral("Uno"), QStringLiteral("Todos"), kTuesday,
                           {kLoser, kThreePlusNone, kLoser}),
            makeSimplePena(QStringLiteral("Dos"), QStringLiteral("Martes"), kTuesday, {kLoser})},
           {makeDraw(kTuesday, {1, 2, 3, 4, 5}, {1, 2})});
    const ResultsLists lists = buildSimpleResults(f.state, f.blink, 1);
    const QString none;
    // In a simple row, cell 0 is empty, cells 1 to 5 hold the numbers, 6 and 7 the stars, and 8
    // the head, date or prize text.
    EXPECT_EQ(rowTexts(*lists.simple),
              (QStringList{
                  QStringLiteral("-|||||||||"),
                  QStringLiteral("H|||||||||PEÑA Uno                 "),
                  QStringLiteral("D|||||||||07/03/2023 Martes"),
                  QStringLiteral("B||10|11|12|13|14|5|6|"),
                  QStringLiteral("B||1|2|3|20|21|5|6|¡¡ Premio !! Hay 3 + 0 estrellas."),
                  QStringLiteral("B||10|11|12|13|14|5|6|"),
                  QStringLiteral("-|||||||||"), // the second block starts at row 7
                  QStringLiteral("H|||||||||PEÑA Dos                 "),
                  QStringLiteral("D|||||||||07/03/2023 Martes"),
                  QStringLiteral("B||10|11|12|13|14|5|6|"),
              }));
    // Only the 3+0 bet of the first peña counts; the losing bets and the second peña add nothing.
    EXPECT_EQ(f.pena(1).hits[9], 1); // 3+0 is k = 10
    EXPECT_TRUE(lists.multiple->rows.empty());
}

TEST(SimpleResults, OnlyWithPrizeKeepsWinningBetsUnderTheirHead) {
    CheckFolder f;
    // With onlyWithPrize, bets without a prize are dropped, and a peña left with none loses its
    // whole block, separator included, as "Nada" does here.
    f.state.view.onlyWithPrize = true;
    f.open({makeSimplePena(QStringLiteral("Uno"), QStringLiteral("Todos"), kTuesday,
                           {kLoser, kThreePlusNone, kLoser}),
            makeSimplePena(QStringLiteral("Nada"), QStringLiteral("Todos"), kTuesday,
                           {kLoser, kLoser, kLoser}),
            makeSimplePena(QStringLiteral("Tres"), QStringLiteral("Todos"), kTuesday,
                           {kThreePlusNone, kLoser, {{1, 2, 30, 31, 32}, {1, 7}}})},
           {makeDraw(kTuesday, {1, 2, 3, 4, 5}, {1, 2})});
    const ResultsLists lists = buildSimpleResults(f.state, f.blink, 1);
    // The third bet of "Tres", 1 2 30 31 32 + 1 7, hits numbers 1 and 2 and star 1, so it is 2+1,
    // in the singular.
    EXPECT_EQ(
        rowComments(*lists.simple),
        (QStringList{QStringLiteral("- "), header("Uno"), QStringLiteral("D 07/03/2023 Martes"),
                     QStringLiteral("B ¡¡ Premio !! Hay 3 + 0 estrellas."), QStringLiteral("- "),
                     header("Tres"), QStringLiteral("D 07/03/2023 Martes"),
                     QStringLiteral("B ¡¡ Premio !! Hay 3 + 0 estrellas."),
                     QStringLiteral("B ¡¡ Premio !! Hay 2 + 1 estrella.")}));
    // Rows 4 and 8 are the winning bets 2 of "Uno" and 1 of "Tres".
    EXPECT_EQ(cellText(*lists.simple, 3, 1), QStringLiteral("1"));
    // aux keeps the bet's zero-based index within its peña, so a kept row still names its bet
    // after the losers around it were dropped: index 1 in "Uno", 0 and 2 in "Tres".
    EXPECT_EQ(lists.simple->rows[3].aux, 1u);
    EXPECT_EQ(lists.simple->rows[7].aux, 0u);
    EXPECT_EQ(lists.simple->rows[8].aux, 2u);

    // Nobody wins: nothing is left.
    f.state.files.writePena(
        1, makeSimplePena(QStringLiteral("Uno"), QStringLiteral("Todos"), kTuesday, {kLoser}));
    f.state.files.writePena(3, makeSimplePena(QStringLiteral("Tres"), QStringLiteral("Todos"),
                                              kTuesday, {kLoser, kLoser}));
    EXPECT_TRUE(buildSimpleResults(f.state, f.blink, 1).simple->rows.empty());
}

// Against the draw 1 2 40 41 42 + 1 9, hit numbers and stars are red, missed numbers keep the
// default colour while missed stars turn grey, and prize text is green.
TEST(SimpleResults, HitCellsAndPrizeColours) {
    CheckFolder f;
    f.open({makeSimplePena(QStringLiteral("Uno"), QStringLiteral("Todos"), kTuesday,
                           {{{1, 2, 3, 4, 5}, {1, 2}},
                            {{1, 30, 31, 32, 33}, {1, 9}},
                            {{1, 2, 9, 10, 11}, {7, 8}}})},
           {makeDraw(kTuesday, {1, 2, 40, 41, 42}, {1, 9})});
    const ResultsLists lists = buildSimpleResults(f.state, f.blink, 1);
    const ResultsList& l = *lists.simple;
    // Separator, head, one date row and three bets.
    ASSERT_EQ(l.rows.size(), 6u);
    // 1 2 3 4 5 + 1 2: cells 1, 2 and 6 red, 3..5 default, 7 grey; 2+1 in green.
    EXPECT_EQ(cellColour(l, 3, 0), std::nullopt);
    EXPECT_EQ(cellColour(l, 3, 1), kRed);
    EXPECT_EQ(cellColour(l, 3, 2), kRed);
    for (int c = 3; c <= 5; ++c)
        EXPECT_EQ(cellColour(l, 3, c), std::nullopt) << c;
    EXPECT_EQ(cellColour(l, 3, 6), kRed);
    EXPECT_EQ(cellColour(l, 3, 7), kGrey);
    EXPECT_EQ(cellText(l, 3, 8), QStringLiteral("¡¡ Premio !! Hay 2 + 1 estrella."));
    EXPECT_EQ(cellColour(l, 3, 8), kGreen);
    // One number and both stars: 1+2, plural, green.
    EXPECT_EQ(cellText(l, 4, 8), QStringLiteral("¡¡ Premio !! Hay 1 + 2 estrellas."));
    EXPECT_EQ(cellColour(l, 4, 8), kGreen);
    // Star 9 of the second bet is hit, so it is red.
    EXPECT_EQ(cellColour(l, 4, 7), kRed);
    // 2+0, singular.
    EXPECT_EQ(cellText(l, 5, 8), QStringLiteral("¡¡ Premio !! Hay 2 + 0 estrella."));
    // Stars 7 and 8 of the third bet both miss, so both are grey.
    EXPECT_EQ(cellColour(l, 5, 6), kGrey);
    EXPECT_EQ(cellColour(l, 5, 7), kGrey);
    // Outside bet rows, column 8 takes the row's own colour: dark red for the head, dark green for
    // the date and none for the separator.
    EXPECT_EQ(cellColour(l, 1, 8), rgb(128, 0, 0));
    EXPECT_EQ(cellColour(l, 2, 8), rgb(0, 128, 0));
    EXPECT_EQ(cellColour(l, 0, 8), std::nullopt);
    // Category 1 is 5+2.
    EXPECT_EQ(simplePrizeText(1), QStringLiteral("¡¡ Premio !! Hay 5 + 2 estrellas."));
}

TEST(SimpleResults, WindowIsTheNewestDrawsNewestFirst) {
    CheckFolder f;
    // Ten draws from this date; draws[9] is the newest, as the lastCounted check below shows.
    const QList<DrawRecord> draws = drawSeries(QDate(2023, 1, 3), 10);
    f.open({makeSimplePena(QStringLiteral("Uno"), QStringLiteral("Todos"), QDate(2023, 1, 1),
                           {kLoser})},
           draws);
    // Window 3 keeps three date rows, read from column 8, newest first, while lastCounted still
    // reaches the newest draw.
    const ResultsLists lists = buildSimpleResults(f.state, f.blink, 3);
    QStringList dates;
    for (std::size_t r = 0; r < lists.simple->rows.size(); ++r)
        if (lists.simple->rows[r].rowKind() == RowKind::DrawDate)
            dates.append(cellText(*lists.simple, r, 8));
    EXPECT_EQ(dates, (QStringList{drawDateText(draws[9]), drawDateText(draws[8]),
                                  drawDateText(draws[7])}));
    EXPECT_EQ(f.pena(1).lastCounted, draws[9].drawDate);
}

// Every draw not counted yet adds its prizes on the next pass, inside the
// list's window or not, and never a second time.
TEST(SimpleResults, EveryDrawNotCountedYetCountsOnceWhateverTheWindow) {
    CheckFolder f;
    // Every draw gives each bet 3+0.
    const QList<DrawRecord> draws = drawSeries(kTuesday, 4, {1, 2, 3, 44, 45}, {11, 12});
    f.open({makeSimplePena(QStringLiteral("Uno"), QStringLiteral("Todos"), kTuesday,
                           {kThreePlusNone, kThreePlusNone})},
           draws);
    // Window 1 lists only the newest draw, yet all four draws count: two bets times four draws
    // gives 8 in category 10.
    const ResultsLists lists = buildSimpleResults(f.state, f.blink, 1);
    EXPECT_EQ(lists.simple->rows.size(), 5u); // one draw listed...
    EXPECT_EQ(f.pena(1).hits[9], 8);          // ...four counted
    EXPECT_EQ(f.pena(1).lastCounted, draws[3].drawDate);
    // The pass leaves state.currentPena equal, in encoded form, to the stored record of peña 1.
    EXPECT_EQ(f.state.currentPena.encode(), f.pena(1).encode());
    const QByteArray once = f.penaFile();
    // Later passes with any window list five rows per draw (separator, head, date, two bets) and
    // leave the file byte for byte the same.
    for (int w : {4, 2, 1}) {
        EXPECT_EQ(buildSimpleResults(f.state, f.blink, w).simple->rows.size(), 5u * unsigned(w));
        EXPECT_EQ(f.penaFile(), once) << w;
    }
}

// LastCounted never moves back: a draw dated on or before it never counts
// again, even when it was deleted and comes back; a newer one still does.
// A draw counted once never counts again, also after it was deleted and
// brought back; LastCounted names the newest stored draw.
TEST(SimpleResults, ACountedDrawNeverCountsAgainAndLastCountedFollowsTheNewest) {
    CheckFolder f;
    QList<DrawRecord> draws = drawSeries(kTuesday, 4, {1, 2, 3, 44, 45}, {11, 12});
    PenaRecord pena =
        makeSimplePena(QStringLiteral("Uno"), QStringLiteral("Todos"), kTuesday, {kThreePlusNone});
    pena.lastCounted = draws[2].drawDate; // counted up to a draw since deleted
    pena.hits[9] = 3;
    // Only the first two draws are stored, and both are dated before the preset lastCounted.
    f.open({pena}, draws.mid(0, 2));
    buildSimpleResults(f.state, f.blink, 1);
    // The pass sets lastCounted to draws[1], the newest stored draw, and the counter stays at its
    // preset 3.
    EXPECT_EQ(f.pena(1).lastCounted, draws[1].drawDate);
    EXPECT_EQ(f.pena(1).hits[9], 3);
    // The deleted draw comes back: already counted. The next one counts.
    f.state.files.writeDraw(3, draws[2]);
    f.recount();
    // Window 3 lists draws[2] again, but its prize is not added.
    buildSimpleResults(f.state, f.blink, 3);
    EXPECT_EQ(f.pena(1).hits[9], 3);
    f.state.files.writeDraw(4, draws[3]);
    f.recount();
    buildSimpleResults(f.state, f.blink, 1);
    // draws[3] is new, so it adds one more 3+0.
    EXPECT_EQ(f.pena(1).hits[9], 4);
    EXPECT_EQ(f.pena(1).lastCounted, draws[3].drawDate);
}

// A draw wrongly dated decades ahead (kept by an older program) is counted
// and then deleted: the draws that follow it still count, each once.
TEST(SimpleResults, AFarFutureDrawDeletedDoesNotStopTheCounting) {
    CheckFolder f;
    const QList<DrawRecord> draws = drawSeries(kTuesday, 5, {1, 2, 3, 4, 5}, {1, 2});
    QList<DrawRecord> stored = draws.mid(0, 2);
    // The far-future draw hits nothing, so only the two real draws add 5+2, category 1, to
    // hits[0].
    stored.append(makeDraw(QDate(2062, 12, 12), {40, 41, 42, 43, 44}, {11, 12}));
    f.open({makeSimplePena(QStringLiteral("Uno"), QStringLiteral("Todos"), kTuesday,
                           {{{1, 2, 3, 4, 5}, {1, 2}}})},
           stored);
    buildSimpleResults(f.state, f.blink, 1);
    EXPECT_EQ(f.pena(1).hits[0], 2);
    // lastCounted follows the newest stored date even when it lies far ahead.
    EXPECT_EQ(f.pena(1).lastCounted, oleFromDate(QDate(2062, 12, 12)));
    // All draw records are replaced by the first two, dropping the far-future one.
    f.state.files.rewriteDraws(draws.mid(0, 2));
    f.recount();
    buildSimpleResults(f.state, f.blink, 1);
    // With it gone, lastCounted goes back to the newest stored draw.
    EXPECT_EQ(f.pena(1).lastCounted, draws[1].drawDate);
    // The last three draws are appended from record 3 on; across three passes with different
    // windows each adds its 5+2 once, giving 5.
    f.state.files.appendDraws(3, draws.mid(2));
    f.recount();
    for (int w : {1, 3, 5})
        buildSimpleResults(f.state, f.blink, w);
    EXPECT_EQ(f.pena(1).hits[0], 5);
    EXPECT_EQ(f.pena(1).lastCounted, draws[4].drawDate);
}

// The peña's day text "Martes" excludes the Friday draw: no block is listed and its 3+0 is not
// counted, yet lastCounted still moves to the Friday.
TEST(SimpleResults, DayFilterSkipsTheBlockButLastCountedAdvances) {
    CheckFolder f;
    f.open({makeSimplePena(QStringLiteral("Martes"), QStringLiteral("Martes"), kTuesday,
                           {kThreePlusNone})},
           {makeDraw(kFriday, {1, 2, 3, 4, 5}, {1, 2})});
    const ResultsLists lists = buildSimpleResults(f.state, f.blink, 1);
    EXPECT_TRUE(lists.simple->rows.empty());
    EXPECT_EQ(f.pena(1).lastCounted, oleFromDate(kFriday));
    EXPECT_EQ(f.pena(1).hits[9], 0);
}

TEST(SimpleResults, HistoryListsOlderDrawsButNeverCountsThem) {
    CheckFolder f;
    // Three draws, the first dated before the peña's creation date.
    const QList<DrawRecord> draws = drawSeries(QDate(2023, 2, 28), 3, {1, 2, 3, 44, 45}, {11, 12});
    // Created on the Friday: the Tuesday before is history.
    f.open({makeSimplePena(QStringLiteral("Uno"), QStringLiteral("Todos"), QDate(2023, 3, 3),
                           {kThreePlusNone})},
           draws);
    // Without history only the creation day's draw and the next are listed, four rows each.
    EXPECT_EQ(buildSimpleResults(f.state, f.blink, 3).simple->rows.size(), 8u);
    EXPECT_EQ(f.pena(1).hits[9], 2); // the creation day's draw and the next one

    // showHistory adds the older draw, listed last at rows 8 to 11, and still adds nothing to the
    // counters.
    f.state.view.showHistory = true;
    const ResultsLists lists = buildSimpleResults(f.state, f.blink, 3);
    ASSERT_EQ(lists.simple->rows.size(), 12u);
    EXPECT_EQ(cellText(*lists.simple, 10, 8), drawDateText(draws[0]));
    EXPECT_EQ(cellText(*lists.simple, 11, 8), QStringLiteral("¡¡ Premio !! Hay 3 + 0 estrellas."));
    EXPECT_EQ(f.pena(1).hits[9], 2);

    // Even on a first pass the history draw adds nothing.
    CheckFolder g;
    // A fresh folder with history on from the start gives the same result: the first pass counts
    // only the two draws from the creation date on.
    g.state.view.showHistory = true;
    g.open({makeSimplePena(QStringLiteral("Uno"), QStringLiteral("Todos"), QDate(2023, 3, 3),
                           {kThreePlusNone})},
           draws);
    buildSimpleResults(g.state, g.blink, 3);
    EXPECT_EQ(g.pena(1).hits[9], 2);
}

TEST(SimpleResults, CategoriesLandInTheirStoredOrderAndStopAtTheLimit) {
    CheckFolder f;
    PenaRecord pena = makeSimplePena(QStringLiteral("Uno"), QStringLiteral("Todos"), kTuesday,
                                     {{{1, 2, 30, 31, 32}, {1, 2}},  // 2+2: k = 8
                                      {{1, 2, 3, 31, 32}, {1, 9}},   // 3+1: k = 9
                                      {{1, 2, 3, 31, 32}, {8, 9}}}); // 3+0: k = 10
    // Category 10 is preset at the 16-bit maximum, so its add must stop there while categories 8
    // and 9 still count.
    pena.hits[9] = 32767;
    f.open({pena}, {makeDraw(kTuesday, {1, 2, 3, 4, 5}, {1, 2})});
    buildSimpleResults(f.state, f.blink, 1);
    const QByteArray file = f.penaFile();
    // Reads category k's counter straight from the peña file as a signed little-endian 16-bit
    // value at byte 740 + 2(k - 1), for example bytes 758 and 759 for k = 10; this pins the stored
    // order of the counters.
    const auto hitAt = [&](int k) {
        return qint16(quint8(file[740 + (k - 1) * 2]) | quint8(file[741 + (k - 1) * 2]) << 8);
    };
    EXPECT_EQ(hitAt(8), 1);
    EXPECT_EQ(hitAt(9), 1);
    EXPECT_EQ(hitAt(10), 32767);
    for (int k : {1, 2, 3, 4, 5, 6, 7, 11, 12, 13})
        EXPECT_EQ(hitAt(k), 0) << k;
}

// A multiple peña is left out of the simple list, but the same pass builds its block into the
// multiple list.
TEST(SimpleResults, MultiplePeñaGetsNoBlockHereAndItsListIsRebuilt) {
    CheckFolder f;
    f.open({makeMultiplePena(QStringLiteral("Multi"), QStringLiteral("Todos"), kTuesday,
                             {1, 2, 3, 20, 21, 22}, {7, 8}),
            makeSimplePena(QStringLiteral("Uno"), QStringLiteral("Todos"), kTuesday, {kLoser})},
           {makeDraw(kTuesday, {1, 2, 3, 4, 5}, {1, 2})});
    const ResultsLists lists = buildSimpleResults(f.state, f.blink, 1);
    EXPECT_EQ(rowComments(*lists.simple).at(1), header("Uno"));
    EXPECT_EQ(lists.simple->rows.size(), 4u);
    ASSERT_EQ(lists.multiple->rows.size(), 5u);
    EXPECT_EQ(rowComments(*lists.multiple).at(1), header("Multi"));
    // pena(1) is the multiple peña: of its six five-number bets, the three that hold 1 2 3 score
    // 3+0.
    EXPECT_EQ(f.pena(1).hits[9], 3);
    EXPECT_EQ(f.pena(1).lastCounted, oleFromDate(kTuesday));
    // After the pass, currentPena holds the simple peña "Uno".
    EXPECT_EQ(f.state.currentPena.nameText(), QStringLiteral("Uno"));

    // Once the multiple peña is gone its old block does not linger.
    f.state.files.rewritePenas({f.pena(2)});
    f.recount();
    EXPECT_TRUE(buildSimpleResults(f.state, f.blink, 1).multiple->rows.empty());
}

TEST(MultipleResults, ThreeNumbersOfSixGiveTwoPrizeLines) {
    CheckFolder f;
    f.open({makeMultiplePena(QStringLiteral("Multi"), QStringLiteral("Todos"), kTuesday,
                             {1, 2, 3, 20, 21, 22}, {7, 8})},
           {makeDraw(kTuesday, {1, 2, 3, 4, 5}, {1, 2})});
    const ResultsLists lists = buildSimpleResults(f.state, f.blink, 1);
    EXPECT_TRUE(lists.simple->rows.empty());
    const ResultsList& l = *lists.multiple;
    // In a multiple row, cell 0 is empty, cells 1 to 10 hold up to ten numbers, 11 to 15 up to
    // five stars and 16 the text. The first prize goes on the B row and each further category on
    // its own L row.
    EXPECT_EQ(rowTexts(l),
              (QStringList{
                  QStringLiteral("-|||||||||||||||||"),
                  QStringLiteral("H|||||||||||||||||PEÑA Multi               "),
                  QStringLiteral("D|||||||||||||||||07/03/2023 Martes"),
                  QStringLiteral("B||1|2|3|20|21|22|||||7|8||||¡¡ Premio !! Hay 3 apuestas de 3+0"),
                  QStringLiteral("L|||||||||||||||||¡¡ Premio !! Hay 3 apuestas de 2+0"),
              }));
    EXPECT_EQ(cellColour(l, 3, 16), kGreen);
    EXPECT_EQ(cellColour(l, 4, 16), kGreen);
    EXPECT_EQ(cellColour(l, 3, 1), kRed);
    // Column 4 holds the missed 20 in the default colour, column 11 the missed star 7 in grey, and
    // column 13 is an unused star cell.
    EXPECT_EQ(cellColour(l, 3, 4), std::nullopt);
    EXPECT_EQ(cellColour(l, 3, 11), kGrey);
    EXPECT_EQ(cellColour(l, 3, 13), std::nullopt);
    // Six numbers with 3 hits make six bets: C(3,3)·C(3,2) = 3 of 3+0 and C(3,2)·C(3,3) = 3 of
    // 2+0, which is category 13 in hits[12].
    EXPECT_EQ(f.pena(1).hits[9], 3);
    EXPECT_EQ(f.pena(1).hits[12], 3);
    // A second pass lists the same and adds nothing.
    const QByteArray once = f.penaFile();
    EXPECT_EQ(rowTexts(*buildSimpleResults(f.state, f.blink, 1).multiple), rowTexts(l));
    EXPECT_EQ(f.penaFile(), once);
}

TEST(MultipleResults, TenAndFiveWithEverythingHitGiveThirteenLines) {
    CheckFolder f;
    f.open({makeMultiplePena(QStringLiteral("Todo"), QStringLiteral("Todos"), kTuesday,
                             {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5})},
           {makeDraw(kTuesday, {1, 2, 3, 4, 5}, {1, 2})});
    // Returns just the multiple list, and the call still counts prizes.
    const std::shared_ptr<ResultsList> l = buildMultipleResults(f.state, f.blink, 1);
    // Ten numbers and five stars with the whole draw hit give a B row plus twelve L rows, one per
    // category.
    ASSERT_EQ(l->rows.size(), 3u + 13u);
    EXPECT_EQ(cellText(*l, 3, 16), QStringLiteral("¡¡ Premio !! Hay 1 apuestas de 5+2"));
    EXPECT_EQ(cellColour(*l, 3, 16), kRed);
    EXPECT_EQ(cellText(*l, 15, 16), QStringLiteral("¡¡ Premio !! Hay 300 apuestas de 2+0"));
    EXPECT_EQ(cellColour(*l, 15, 16), kGreen);
    EXPECT_EQ(cellColour(*l, 6, 16), kBlue); // 4+2
    EXPECT_EQ(cellColour(*l, 9, 16), kPink); // 3+2
    for (std::size_t r = 4; r < 16; ++r)
        EXPECT_EQ(l->rows[r].rowKind(), RowKind::PrizeLine);
    const PenaRecord after = f.pena(1);
    // Each count is number sets times star pairs; for example 2+0 is C(5,2)·C(5,3) = 100 sets
    // times C(3,2) = 3 pairs, which gives 300.
    const int expected[13] = {1, 6, 3, 25, 150, 75, 100, 100, 600, 300, 25, 600, 300};
    for (int k = 0; k < 13; ++k)
        EXPECT_EQ(after.hits[k], expected[k]) << k + 1;
}

TEST(MultipleResults, SevenNumbersThreeStarsLeaveTheUnusedCellsEmpty) {
    CheckFolder f;
    f.open({makeMultiplePena(QStringLiteral("Siete"), QStringLiteral("Todos"), kTuesday,
                             {11, 12, 13, 14, 15, 16, 17}, {3, 4, 5})},
           {makeDraw(kTuesday, {1, 2, 3, 4, 5}, {1, 2})});
    const auto l = buildMultipleResults(f.state, f.blink, 1);
    // With no hit, only the B row follows the head and date, and cells 8 to 10, 14, 15 and the
    // text stay empty.
    ASSERT_EQ(l->rows.size(), 4u);
    EXPECT_EQ(rowText(*l, 3), QStringLiteral("B||11|12|13|14|15|16|17||||3|4|5|||"));
}

TEST(MultipleResults, OneNumberNeedsBothStars) {
    CheckFolder f;
    f.open({makeMultiplePena(QStringLiteral("Seis"), QStringLiteral("Todos"), kTuesday,
                             {1, 20, 21, 22, 23, 24}, {1, 2, 9}),
            makeMultiplePena(QStringLiteral("Poco"), QStringLiteral("Todos"), kTuesday,
                             {1, 20, 21, 22, 23, 24}, {1, 9})},
           {makeDraw(kTuesday, {1, 2, 3, 4, 5}, {1, 2})});
    auto l = buildMultipleResults(f.state, f.blink, 1);
    QStringList comments = rowComments(*l);
    ASSERT_EQ(comments.size(), 8);
    // "Seis" has C(5,4) = 5 sets holding number 1 and one pair of stars 1 and 2, so five bets of
    // 1+2; "Poco" reaches only 1+1, which has no text.
    EXPECT_EQ(comments[3], QStringLiteral("B ¡¡ Premio !! Hay 5 apuestas de 1+2"));
    EXPECT_EQ(comments[7], QStringLiteral("B "));
    EXPECT_EQ(f.pena(1).hits[10], 5);

    // With onlyWithPrize, "Poco" is dropped, and the rebuilt list adds nothing more to the
    // counters.
    f.state.view.onlyWithPrize = true;
    l = buildMultipleResults(f.state, f.blink, 1);
    EXPECT_EQ(rowComments(*l).size(), 4);
    EXPECT_EQ(rowComments(*l)[1], header("Seis"));
    EXPECT_EQ(f.pena(1).hits[10], 5);
}

TEST(MultipleResults, HistoryDrawListsPrizesWithoutCounting) {
    CheckFolder f;
    f.state.view.showHistory = true;
    // Both peñas are created on the Friday after the only draw, so that draw is history: the
    // multiple block is listed and nothing is counted, yet both lastCounted dates move to it.
    f.open({makeMultiplePena(QStringLiteral("Multi"), QStringLiteral("Todos"), kFriday,
                             {1, 2, 3, 20, 21, 22}, {7, 8}),
            makeSimplePena(QStringLiteral("Uno"), QStringLiteral("Todos"), kFriday, {kLoser})},
           {makeDraw(kTuesday, {1, 2, 3, 4, 5}, {1, 2})});
    const ResultsLists lists = buildSimpleResults(f.state, f.blink, 1);
    EXPECT_EQ(lists.multiple->rows.size(), 5u);
    EXPECT_EQ(f.pena(1).totalHits(), 0);
    EXPECT_EQ(f.pena(1).lastCounted, oleFromDate(kTuesday));
    EXPECT_EQ(f.pena(2).lastCounted, oleFromDate(kTuesday));
}

TEST(MultipleResults, MultipleAddsStopAtTheLimit) {
    CheckFolder f;
    PenaRecord pena = makeMultiplePena(QStringLiteral("Todo"), QStringLiteral("Todos"), kTuesday,
                                       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 2, 3, 4, 5});
    pena.hits[12] = 32600;
    // The draw hits 1 2 3 4 and no star: 2+0 comes from C(4,2)·C(6,3) = 120 number sets times
    // C(5,2) = 10 pairs, 1200 bets, so 32600 is capped at 32767.
    f.open({pena}, {makeDraw(kTuesday, {1, 2, 3, 4, 44}, {11, 12})});
    buildMultipleResults(f.state, f.blink, 1);
    EXPECT_EQ(f.pena(1).hits[12], 32767); // 1200 more would wrap a 16-bit counter
}

TEST(MultipleResults, DamagedModesNeitherCrashNorCount) {
    CheckFolder f;
    PenaRecord odd = makeMultiplePena(QStringLiteral("Rara"), QStringLiteral("Todos"), kTuesday,
                                      {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5});
    odd.betMode = 199; // nine stars: not a mode
    PenaRecord many = makeSimplePena(QStringLiteral("Muchas"), QStringLiteral("Todos"), kTuesday,
                                     {kThreePlusNone});
    many.betMode = 90; // more bets than a record holds
    f.open({odd, many}, {makeDraw(kTuesday, {1, 2, 3, 4, 5}, {1, 2})});
    const ResultsLists lists = buildSimpleResults(f.state, f.blink, 1);
    // Mode 90 on the simple peña lists 24 bet rows, of which only its real 3+0 bet counts; mode
    // 199 on the multiple peña gives a bare B row and no count.
    EXPECT_EQ(lists.simple->rows.size(), 3u + 24u);
    EXPECT_EQ(lists.multiple->rows.size(), 4u);
    EXPECT_EQ(f.pena(1).totalHits(), 0);
    EXPECT_EQ(f.pena(2).hits[9], 1);
}

// prizeBlinkTarget is 1 for a simple prize only, 2 for a multiple prize only, 3 for both and 0 for
// none, and the blink runs in each nonzero case.
TEST(PrizeBlinkFromPasses, TargetsOneTwoAndThree) {
    const auto run = [](bool simplePrize, bool multiplePrize, const QString& label) {
        CheckFolder f;
        f.state.view.newDrawsLabel = label;
        // The multiple peña wins when 1 2 3 are among its numbers and loses when it holds only 1.
        f.open({makeSimplePena(QStringLiteral("Uno"), QStringLiteral("Todos"), kTuesday,
                               {simplePrize ? kThreePlusNone : kLoser}),
                makeMultiplePena(QStringLiteral("Multi"), QStringLiteral("Todos"), kTuesday,
                                 multiplePrize ? QList<int>{1, 2, 3, 20, 21, 22}
                                               : QList<int>{1, 20, 21, 22, 23, 24},
                                 {7, 8})},
               {makeDraw(kTuesday, {1, 2, 3, 4, 5}, {1, 2})});
        buildSimpleResults(f.state, f.blink, 1);
        return std::pair{f.state.view.prizeBlinkTarget, f.blink.running()};
    };
    const QString oneDraw = QStringLiteral("1 sorteo");
    EXPECT_EQ(run(true, false, oneDraw), std::pair(1, true));
    EXPECT_EQ(run(false, true, oneDraw), std::pair(2, true));
    EXPECT_EQ(run(true, true, oneDraw), std::pair(3, true));
    EXPECT_EQ(run(false, false, oneDraw), std::pair(0, false));
    // Without a download's label no pass starts the blink.
    EXPECT_EQ(run(true, true, QString()), std::pair(0, false));
}
