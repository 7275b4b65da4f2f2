/*
 * Exercises PenaForm, the logic behind the creation window, without widgets. clickCell and
 * randomFill take a bet from its numbers through a stepped transition to its stars. Completed bets
 * gather in pendingPena and in the bet list's text and coloured spans. saveNewPena checks the
 * stored files in a fixed order before appending one record to "apuestas.dat". Refusals come back
 * as optional messages instead of being shown, so each test reads them directly. Tests that
 * rewrite the files call openAll again so the state sees them, and stored() decodes the file's
 * bytes on its own, apart from the state.
 */
#include "create/penaform.h"
#include "store/dates.h"
#include "store/penastore.h"
#include "store/storeerror.h"
#include "support/fakes.h"
#include "support/tempfolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <set>

using Phase = NumberGrid::Phase;
using namespace creationtext;

namespace {

class PenaFormTest : public ::testing::Test {
protected:
    // Each test starts from the files of an empty temporary folder.
    void SetUp() override { state.files.openAll(dir.path()); }

    // Marks the numbers, runs the transition out and marks the stars.
    void enterBet(const QList<int>& numbers, const QList<int>& stars) {
        // clickCell returns a message only when it refuses; nullopt means the click was taken.
        for (int n : numbers)
            ASSERT_EQ(form.clickCell(n), std::nullopt);
        runTransition();
        for (int s : stars)
            ASSERT_EQ(form.clickCell(NumberGrid::starCell(s)), std::nullopt);
    }
    void enterSimple(int first) {
        enterBet({first, first + 1, first + 2, first + 3, first + 4}, {1, 2});
    }
    // transitionTick returns true while the transition goes on; the count must stay within
    // kTransitionSteps.
    void runTransition() {
        int ticks = 0;
        while (form.transitionTick())
            ++ticks;
        EXPECT_LE(ticks, NumberGrid::kTransitionSteps);
    }
    // Reads whole records of kPenaRecordSize only, ignoring any trailing partial one, so checks
    // see exactly the bytes written.
    QList<PenaRecord> stored() {
        QList<PenaRecord> out;
        const QByteArray bytes = dir.read(QStringLiteral("apuestas.dat"));
        for (qsizetype at = 0; at + kPenaRecordSize <= bytes.size(); at += kPenaRecordSize)
            out.append(PenaRecord::decode(bytes.mid(at, kPenaRecordSize)));
        return out;
    }
    QDate today() const { return fake.clock.today(); }

    TempFolder dir;
    AppState state;
    FakePlatform fake;
    // Declared last, so the state, clock and random source it refers to are built before it.
    PenaForm form{state, fake.clock, fake.random};
};

} // namespace

TEST_F(PenaFormTest, OpensForTheChosenMode) {
    // Mode 0 is simple: 5 numbers, 2 stars, up to 24 bets.
    form.open(0);
    EXPECT_EQ(form.numbersPerBet(), 5);
    EXPECT_EQ(form.starsPerBet(), 2);
    EXPECT_EQ(form.betLimit(), 24);
    EXPECT_EQ(form.instruction(), QStringLiteral("INTRODUZCA EL NOMBRE, 5 NÚMEROS Y 2 ESTRELLAS:"));
    EXPECT_EQ(form.betNumberText(), QStringLiteral("1"));
    EXPECT_FALSE(form.grabarEnabled());
    EXPECT_FALSE(form.borrarEnabled());
    EXPECT_TRUE(form.aleatorioEnabled());
    EXPECT_EQ(form.day(), DayFilter::Both);
    EXPECT_EQ(form.phase(), Phase::Numbers);

    // 174 is a multiple of seven numbers and four stars, which allows one bet only.
    form.open(174);
    EXPECT_EQ(form.numbersPerBet(), 7);
    EXPECT_EQ(form.starsPerBet(), 4);
    EXPECT_EQ(form.betLimit(), 1);
    EXPECT_EQ(form.instruction(), QStringLiteral("INTRODUZCA EL NOMBRE, 7 NÚMEROS Y 4 ESTRELLAS:"));
    EXPECT_EQ(form.starPrompt(), QStringLiteral("MARQUE 4 ESTRELLAS"));
}

TEST(NumberGridLayout, CellsSitInTheirColumns) {
    // Numbers fill columns of nine, column (n - 1) / 9 and row (n - 1) % 9: 50 lands in column 5,
    // row 4. Stars fill columns of four: star 12 sits in column 2, row 3.
    EXPECT_EQ(NumberGrid::slotOf(1).column, 0);
    EXPECT_EQ(NumberGrid::slotOf(9).row, 8);
    EXPECT_EQ(NumberGrid::slotOf(10).column, 1);
    EXPECT_EQ(NumberGrid::slotOf(10).row, 0);
    EXPECT_EQ(NumberGrid::slotOf(46).column, 5);
    EXPECT_EQ(NumberGrid::slotOf(50).row, 4);
    EXPECT_EQ(NumberGrid::slotOf(NumberGrid::starCell(4)).row, 3);
    EXPECT_EQ(NumberGrid::slotOf(NumberGrid::starCell(5)).column, 1);
    EXPECT_EQ(NumberGrid::slotOf(NumberGrid::starCell(12)).column, 2);
    EXPECT_EQ(NumberGrid::slotOf(NumberGrid::starCell(12)).row, 3);
}

TEST_F(PenaFormTest, PhasesOfOneBet) {
    form.open(0);
    // A star click before the numbers returns no message and marks nothing.
    EXPECT_EQ(form.clickCell(NumberGrid::starCell(1)), std::nullopt);
    EXPECT_EQ(form.grid().starMarks(), 0); // stars wait for the numbers
    for (int n : {40, 7, 22, 3})
        form.clickCell(n);
    // Clicking a marked number clears it again.
    form.clickCell(22); // cleared again
    EXPECT_EQ(form.grid().numberMarks(), 3);
    form.clickCell(50);
    EXPECT_EQ(form.phase(), Phase::Numbers);
    form.clickCell(1);
    // The fifth number mark starts the transition.
    EXPECT_EQ(form.phase(), Phase::Transition);
    EXPECT_FALSE(form.aleatorioEnabled());

    // Nothing responds during the transition.
    form.clickCell(2);
    form.clickCell(NumberGrid::starCell(1));
    EXPECT_EQ(form.grid().numberMarks(), 5);
    EXPECT_EQ(form.grid().starMarks(), 0);

    int ticks = 0;
    while (form.transitionTick())
        ++ticks;
    // The last call returns false, so the transition ends on call number kTransitionSteps, one
    // more than the ticks counted.
    EXPECT_EQ(ticks + 1, NumberGrid::kTransitionSteps);
    EXPECT_EQ(form.phase(), Phase::Stars);
    EXPECT_TRUE(form.aleatorioEnabled());

    // Number cells do not respond in the star phase.
    form.clickCell(9); // number cells are done
    EXPECT_FALSE(form.grid().isMarked(9));
    form.clickCell(NumberGrid::starCell(11));
    // Three clicks on star 11 mark, clear and mark again, so one star is marked and no bet
    // completes yet.
    form.clickCell(NumberGrid::starCell(11));
    form.clickCell(NumberGrid::starCell(11));
    EXPECT_EQ(form.completeBets(), 0);
    form.clickCell(NumberGrid::starCell(2));
    EXPECT_EQ(form.completeBets(), 1);
    EXPECT_EQ(form.phase(), Phase::Numbers);
    EXPECT_EQ(form.grid().numberMarks(), 0);
    EXPECT_EQ(form.grid().starMarks(), 0);
    EXPECT_EQ(form.betNumberText(), QStringLiteral("2"));
    EXPECT_TRUE(form.grabarEnabled());
    EXPECT_TRUE(form.borrarEnabled());

    // Stored in ascending order whatever the click order.
    const auto& p = form.pendingPena();
    EXPECT_EQ((std::array<qint16, 10>{1, 3, 7, 40, 50, 0, 0, 0, 0, 0}), p.numbers[0]);
    EXPECT_EQ((std::array<qint16, 5>{2, 11, 0, 0, 0}), p.stars[0]);
    // Numbers below 10 are padded to two characters with a leading space.
    EXPECT_EQ(form.betList(), QStringLiteral(" 1- 3- 7-40-50 Estrellas:  2-11 "));
}

TEST_F(PenaFormTest, BetListLinesAndColours) {
    form.open(0);
    enterBet({3, 12, 25, 33, 47}, {2, 11});
    const QString first = QStringLiteral(" 3-12-25-33-47 Estrellas:  2-11 ");
    // Each simple line is 32 characters long, and the second starts at 33, after the line break.
    EXPECT_EQ(first.size(), 32);
    EXPECT_EQ(form.betList(), first);
    enterBet({1, 2, 3, 4, 5}, {1, 2});
    const QString second = QStringLiteral(" 1- 2- 3- 4- 5 Estrellas:  1- 2 ");
    EXPECT_EQ(form.betList(), first + QLatin1Char('\n') + second);

    const QList<BetListSpan> spans = form.betListSpans();
    // Spans index the whole text: red at 15 and 33 + 15 = 48 covers the 9 letters of "Estrellas",
    // and green at 25 and 58 covers the 6 characters after the colon.
    const QList<BetListSpan> expected{{15, 9, BetListSpan::Colour::Red},
                                      {48, 9, BetListSpan::Colour::Red},
                                      {25, 6, BetListSpan::Colour::Green},
                                      {58, 6, BetListSpan::Colour::Green}};
    EXPECT_EQ(spans, expected);
}

TEST_F(PenaFormTest, MultipleBetTakesTwoLinesAndOnlyOneBet) {
    // 173 is seven numbers and three stars; numbers and stars are stored sorted.
    form.open(173);
    enterBet({9, 1, 30, 2, 44, 18, 5}, {12, 3, 7});
    EXPECT_EQ(form.betList(), QStringLiteral(" 1- 2- 5- 9-18-30-44\n Estrellas:  3- 7-12"));
    const QList<BetListSpan> spans = form.betListSpans();
    ASSERT_EQ(spans.size(), 2);
    // Stars start on the second line at 21, so the green span runs from 32 to the end of the text,
    // nine characters for three stars.
    EXPECT_EQ(spans[1].start, 32);
    EXPECT_EQ(spans[1].length, 9); // the 12 after the colon end with the text
    const auto& p = form.pendingPena();
    EXPECT_EQ((std::array<qint16, 10>{1, 2, 5, 9, 18, 30, 44, 0, 0, 0}), p.numbers[0]);
    EXPECT_EQ((std::array<qint16, 5>{3, 7, 12, 0, 0}), p.stars[0]);

    const auto refused = form.clickCell(10);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->text, kMultipleLimit);
    EXPECT_EQ(refused->title, kError);
    // Refusals at the multiple limit carry the Information icon.
    EXPECT_EQ(refused->icon, MessageIcon::Information);
    EXPECT_FALSE(form.grid().isMarked(10));

    // A short star text is padded to six characters.
    form.open(153);
    enterBet({1, 2, 3, 4, 5}, {1, 2, 3});
    EXPECT_EQ(form.betList(), QStringLiteral(" 1- 2- 3- 4- 5 Estrellas:  1- 2- 3"));
    form.open(163);
    // Mode 163 needs three stars, so one star leaves the bet incomplete.
    enterBet({1, 2, 3, 4, 5, 6}, {4});
    EXPECT_EQ(form.completeBets(), 0);
}

TEST_F(PenaFormTest, TwentyFourSimpleBetsAtMost) {
    form.open(0);
    for (int b = 0; b < 24; ++b)
        enterSimple(1 + b % 40);
    EXPECT_EQ(form.completeBets(), 24);
    // 24 lines of 32 characters plus 23 line breaks.
    EXPECT_EQ(form.betList().size(), 24 * 32 + 23);

    // At the limit, both a cell click and Aleatorio are refused with kSimpleLimit and mark
    // nothing, and Aleatorio turns off.
    const auto refused = form.clickCell(10);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->text, kSimpleLimit);
    EXPECT_FALSE(form.grid().isMarked(10));

    const auto random = form.randomFill();
    ASSERT_TRUE(random.has_value());
    EXPECT_EQ(random->text, kSimpleLimit);
    EXPECT_EQ(form.grid().numberMarks(), 0);
    EXPECT_FALSE(form.aleatorioEnabled());
}

TEST_F(PenaFormTest, BorrarTakesBackTheLastCompleteBet) {
    form.open(0);
    enterSimple(1);
    enterSimple(10);
    enterSimple(20);
    // Two lines of 32 plus one break make 65 characters.
    const QString twoLines = form.betList().left(65);
    form.clickCell(44); // part of the bet being entered
    // Borrar takes back the third complete bet and clears its slot in pendingPena, while the mark
    // of the bet in progress stays on the grid.
    form.borrar();
    EXPECT_EQ(form.completeBets(), 2);
    EXPECT_EQ(form.betList(), twoLines);
    EXPECT_EQ(form.betNumberText(), QStringLiteral("3"));
    EXPECT_EQ(form.pendingPena().numbers[2][0], 0);
    EXPECT_EQ(form.pendingPena().stars[2][0], 0);
    EXPECT_TRUE(form.grid().isMarked(44));

    // 44 is cleared first; the new bet then goes into the freed slot 2, and three lines make 3 ×
    // 32 + 2 characters.
    form.clickCell(44);
    enterBet({46, 47, 48, 49, 50}, {11, 12});
    EXPECT_EQ(form.pendingPena().numbers[2][0], 46);
    EXPECT_EQ(form.betList().size(), 3 * 32 + 2);

    form.borrar();
    form.borrar();
    form.borrar();
    EXPECT_EQ(form.completeBets(), 0);
    EXPECT_TRUE(form.betList().isEmpty());
    EXPECT_EQ(form.betNumberText(), QStringLiteral("1"));
    EXPECT_FALSE(form.grabarEnabled());
    EXPECT_FALSE(form.borrarEnabled());
    EXPECT_TRUE(form.aleatorioEnabled());
    form.borrar(); // disabled: nothing happens
    EXPECT_EQ(form.completeBets(), 0);

    // The list starts afresh without a leading line break.
    enterSimple(5);
    EXPECT_EQ(form.betList().size(), 32);
}

TEST_F(PenaFormTest, AleatorioFillsDistinctValuesAndSortsThem) {
    // 205 is ten numbers and five stars; 40 different times of day give 40 different seeds.
    form.open(205);
    for (int minute = 0; minute < 40; ++minute) {
        fake.clock.setTime(QTime(10, minute, 7, 123));
        form.open(205);
        form.clickCell(3); // a hand mark is replaced by the random ones
        ASSERT_EQ(form.randomFill(), std::nullopt);
        EXPECT_EQ(form.grid().numberMarks(), 10);
        EXPECT_EQ(form.phase(), Phase::Transition);
        EXPECT_FALSE(form.aleatorioEnabled());
        runTransition();
        // With one star marked by hand, randomFill still completes the bet with five stars.
        form.clickCell(NumberGrid::starCell(4));
        ASSERT_EQ(form.randomFill(), std::nullopt);
        ASSERT_EQ(form.completeBets(), 1);
        const auto& p = form.pendingPena();
        // Sets drop duplicates, so sizes of 10 and 5 show that every slot holds a different value,
        // with no zero slot left.
        std::set<int> numbers(p.numbers[0].begin(), p.numbers[0].end());
        std::set<int> stars(p.stars[0].begin(), p.stars[0].end());
        EXPECT_EQ(numbers.size(), 10u);
        EXPECT_EQ(stars.size(), 5u);
        EXPECT_TRUE(std::is_sorted(p.numbers[0].begin(), p.numbers[0].end()));
        EXPECT_TRUE(std::is_sorted(p.stars[0].begin(), p.stars[0].end()));
        EXPECT_GE(*numbers.begin(), 1);
        EXPECT_LE(*numbers.rbegin(), 50);
        EXPECT_GE(*stars.begin(), 1);
        EXPECT_LE(*stars.rbegin(), 12);
    }
}

TEST_F(PenaFormTest, AleatorioIsSeededFromTheTimeOfDay) {
    const auto randomBet = [&](QTime t) {
        fake.clock.setTime(t);
        form.open(0);
        form.randomFill();
        runTransition();
        form.randomFill();
        return form.pendingPena().numbers[0];
    };
    // The same time of day gives the same bet, and another time gives a different one.
    const auto a = randomBet(QTime(9, 30, 0, 1));
    EXPECT_EQ(randomBet(QTime(9, 30, 0, 1)), a);
    EXPECT_NE(randomBet(QTime(21, 5, 11, 400)), a);
}

TEST_F(PenaFormTest, NameBoxRules) {
    // typedText upper-cases and drops what the file cannot hold, such as 漢, keeping µ and €;
    // pastedText keeps the case and drops only the symbol.
    EXPECT_EQ(PenaForm::typedText(QStringLiteral("peña ávila")), QStringLiteral("PEÑA ÁVILA"));
    EXPECT_EQ(PenaForm::typedText(QStringLiteral("µ€")), QStringLiteral("µ€"));
    EXPECT_EQ(PenaForm::typedText(QStringLiteral("a漢b")), QStringLiteral("AB"));
    EXPECT_EQ(PenaForm::pastedText(QStringLiteral("peña ☺ y")), QStringLiteral("peña  y"));

    form.open(0);
    EXPECT_EQ(form.setName(QStringLiteral("ABCDEFGHIJKLMNOPQRST")), std::nullopt);
    EXPECT_EQ(form.name().size(), 20);
    // 21 characters are refused with an Exclamation icon, and the name is replaced by the form's
    // fixed text.
    const auto tooLong = form.setName(QStringLiteral("ABCDEFGHIJKLMNOPQRSTU"));
    ASSERT_TRUE(tooLong.has_value());
    EXPECT_EQ(tooLong->text, kNameTooLong);
    EXPECT_EQ(tooLong->title, kError);
    EXPECT_EQ(tooLong->icon, MessageIcon::Exclamation);
    EXPECT_EQ(form.name(), QStringLiteral("AYYYYYY!!"));
}

TEST_F(PenaFormTest, SavesASimplePena) {
    form.open(0);
    form.setName(QStringLiteral("LOS DE ÑOÑO"));
    form.setDay(DayFilter::Friday);
    enterBet({33, 3, 47, 12, 25}, {11, 2});
    enterBet({1, 2, 3, 4, 5}, {1, 2});
    enterBet({6, 7, 8, 9, 10}, {3, 4});
    form.clickCell(20); // an unfinished bet stays on the grid
    EXPECT_EQ(form.saveNewPena(), SaveResult::Saved);

    const QList<PenaRecord> penas = stored();
    ASSERT_EQ(penas.size(), 1);
    const PenaRecord& p = penas[0];
    // The name is padded with spaces to its 20 bytes, and the day filter to the width of its
    // field.
    EXPECT_EQ(p.storedName(), QStringLiteral("LOS DE ÑOÑO         "));
    EXPECT_EQ(p.name.size(), 20);
    EXPECT_EQ(p.dayFilter, QByteArray("Viernes        "));
    // A simple peña's betMode is its number of bets, here 3; lastCounted 0 means nothing has been
    // counted yet.
    EXPECT_EQ(p.betMode, 3);
    EXPECT_EQ(p.createdOn, oleFromDate(today()));
    EXPECT_EQ(p.lastCounted, 0);
    EXPECT_EQ(p.totalHits(), 0);
    EXPECT_EQ((std::array<qint16, 10>{3, 12, 25, 33, 47, 0, 0, 0, 0, 0}), p.numbers[0]);
    EXPECT_EQ((std::array<qint16, 5>{3, 4, 0, 0, 0}), p.stars[2]);
    // Unused bet slots stay zero.
    for (int b = 3; b < kMaxBets; ++b)
        EXPECT_EQ(p.numbers[b][0], 0);
    EXPECT_TRUE(isSoundPena(p));

    EXPECT_EQ(state.nextPenaRecord, 2);
    EXPECT_EQ(state.view.penaAdded, 1);
    // The form is ready for the next peña, keeping the day and the grid.
    EXPECT_TRUE(form.name().isEmpty());
    EXPECT_TRUE(form.betList().isEmpty());
    EXPECT_EQ(form.betNumberText(), QStringLiteral("1"));
    EXPECT_EQ(form.completeBets(), 0);
    EXPECT_FALSE(form.grabarEnabled());
    EXPECT_FALSE(form.borrarEnabled());
    EXPECT_TRUE(form.aleatorioEnabled());
    EXPECT_EQ(form.day(), DayFilter::Friday);
    // The mark on 20 stays, so four more clicks complete the next peña's first bet as 20 to 24.
    EXPECT_TRUE(form.grid().isMarked(20));
    EXPECT_EQ(form.pendingPena().numbers[0][0], 0);

    // The next peña of the same form goes to record 2.
    form.setName(QStringLiteral("SEGUNDA"));
    for (int n : {21, 22, 23, 24})
        form.clickCell(n);
    runTransition();
    form.clickCell(NumberGrid::starCell(5));
    form.clickCell(NumberGrid::starCell(6));
    EXPECT_EQ(form.betList().size(), 32);
    EXPECT_EQ(form.saveNewPena(), SaveResult::Saved);
    ASSERT_EQ(stored().size(), 2);
    EXPECT_EQ(stored()[1].betMode, 1);
    EXPECT_EQ(stored()[1].numbers[0][0], 20);
    // Writing record 2 leaves the bytes of record 1 as they were.
    EXPECT_EQ(stored()[0].encode(), p.encode());
    EXPECT_EQ(state.nextPenaRecord, 3);
}

TEST_F(PenaFormTest, SavesAMultiplePenaWithItsCode) {
    form.open(183);
    form.setName(QStringLiteral("OCHO"));
    enterBet({1, 5, 9, 13, 17, 21, 25, 29}, {12, 1, 6});
    EXPECT_EQ(form.completeBets(), 1);
    EXPECT_EQ(form.saveNewPena(), SaveResult::Saved);
    const PenaRecord p = stored().at(0);
    EXPECT_EQ(p.betMode, 183);
    EXPECT_EQ(p.dayFilterText(), QStringLiteral("Todos"));
    EXPECT_EQ((std::array<qint16, 10>{1, 5, 9, 13, 17, 21, 25, 29, 0, 0}), p.numbers[0]);
    EXPECT_EQ((std::array<qint16, 5>{1, 6, 12, 0, 0}), p.stars[0]);
    EXPECT_TRUE(isSoundPena(p));
}

TEST_F(PenaFormTest, GrabarChecksInOrder) {
    form.open(0);
    // The order is: no bets, a peña from the future, a draw from the future, then a missing name.
    EXPECT_EQ(form.saveNewPena(), SaveResult::NoBets);
    enterSimple(1);

    // 1: the first stored peña comes from the future; it wins over the rest.
    const QDate tomorrow = today().addDays(1);
    // The first peña and the draw both fall tomorrow; the peña check comes first and wins.
    dir.writePenas({makeSimplePena(QStringLiteral("FUTURA"), QStringLiteral("Todos"), tomorrow,
                                   {{{1, 2, 3, 4, 5}, {1, 2}}})});
    dir.writeDraws({makeDraw(tomorrow, {1, 2, 3, 4, 5}, {1, 2})});
    // Reopened so the state reads the rewritten files.
    state.files.openAll(dir.path());
    EXPECT_EQ(form.saveNewPena(), SaveResult::PenaFromFuture);
    // Only the missing name switches on nameOnlyMode.
    EXPECT_FALSE(form.nameOnlyMode());
    const auto first = PenaForm::saveMessage(SaveResult::PenaFromFuture);
    EXPECT_EQ(first->text, kPenaFromFuture);
    EXPECT_EQ(first->title, kError);
    EXPECT_EQ(first->icon, MessageIcon::Exclamation);

    // 2: a peña created today does not block, the future draw does.
    dir.writePenas({makeSimplePena(QStringLiteral("HOY"), QStringLiteral("Todos"), today(),
                                   {{{1, 2, 3, 4, 5}, {1, 2}}})});
    state.files.openAll(dir.path());
    EXPECT_EQ(form.saveNewPena(), SaveResult::DrawFromFuture);
    EXPECT_EQ(PenaForm::saveMessage(SaveResult::DrawFromFuture)->text, kDrawFromFuture);

    // 3: the name.
    dir.writeDraws({makeDraw(today(), {1, 2, 3, 4, 5}, {1, 2})});
    state.files.openAll(dir.path());
    EXPECT_EQ(form.saveNewPena(), SaveResult::NameMissing);
    EXPECT_EQ(PenaForm::saveMessage(SaveResult::NameMissing)->text, kNameMissing);
    EXPECT_TRUE(form.nameOnlyMode());
    EXPECT_FALSE(form.borrarEnabled());
    EXPECT_FALSE(form.aleatorioEnabled());
    // Grabar stays on so the save can be retried once a name is given.
    EXPECT_TRUE(form.grabarEnabled());

    // Nothing was written by any of the refusals; the bets are still there.
    EXPECT_EQ(stored().size(), 1);
    // The one stored record is the one the test wrote; the form added nothing.
    EXPECT_EQ(form.completeBets(), 1);

    form.setName(QStringLiteral("   ")); // spaces are a name
    EXPECT_EQ(form.saveNewPena(), SaveResult::Saved);
    EXPECT_EQ(stored().size(), 2);
    // A name of spaces alone reads back as an empty nameText.
    EXPECT_EQ(stored()[1].nameText(), QString());
    EXPECT_EQ(state.nextPenaRecord, 3);
}

TEST_F(PenaFormTest, NameOnlyModeRefusesNumbersButLetsStarsFinish) {
    form.open(0);
    enterSimple(1);
    // This second bet reaches its star phase before the save is refused.
    for (int n : {10, 11, 12, 13, 14})
        form.clickCell(n);
    runTransition();
    EXPECT_EQ(form.saveNewPena(), SaveResult::NameMissing);

    // The bet already in its star phase can still be completed.
    form.clickCell(NumberGrid::starCell(7));
    form.clickCell(NumberGrid::starCell(8));
    EXPECT_EQ(form.completeBets(), 2);
    EXPECT_TRUE(form.borrarEnabled());
    EXPECT_TRUE(form.aleatorioEnabled());

    // In nameOnlyMode, new numbers are refused with kNameOnly, with the Information icon.
    const auto refused = form.clickCell(30);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->text, kNameOnly);
    EXPECT_EQ(refused->icon, MessageIcon::Information);
    EXPECT_FALSE(form.grid().isMarked(30));
    // "Aleatorio" says it once and marks nothing.
    const auto random = form.randomFill();
    ASSERT_TRUE(random.has_value());
    EXPECT_EQ(random->text, kNameOnly);
    EXPECT_EQ(form.grid().numberMarks(), 0);

    form.setName(QStringLiteral("YA TIENE"));
    EXPECT_EQ(form.saveNewPena(), SaveResult::Saved);
    EXPECT_FALSE(form.nameOnlyMode());
    // Both bets are saved, so betMode is 2.
    EXPECT_EQ(stored().at(0).betMode, 2);
    EXPECT_EQ(form.clickCell(30), std::nullopt);
    EXPECT_TRUE(form.grid().isMarked(30));
}

TEST_F(PenaFormTest, RefusedAtTheLimitOfPenas) {
    QList<PenaRecord> many;
    for (int i = 0; i < 999; ++i)
        many.append(makeSimplePena(QStringLiteral("P%1").arg(i), QStringLiteral("Todos"), today(),
                                   {{{1, 2, 3, 4, 5}, {1, 2}}}));
    dir.writePenas(many);
    state.files.openAll(dir.path());
    // Snapshot of the file, to show that the refusal wrote nothing.
    const QByteArray before = dir.read(QStringLiteral("apuestas.dat"));
    form.open(0);
    form.setName(QStringLiteral("UNA MÁS"));
    enterSimple(1);
    EXPECT_EQ(form.saveNewPena(), SaveResult::PenaLimit);
    const auto message = PenaForm::saveMessage(SaveResult::PenaLimit);
    ASSERT_TRUE(message.has_value());
    EXPECT_TRUE(message->text.contains(QStringLiteral("999")));
    EXPECT_EQ(dir.read(QStringLiteral("apuestas.dat")), before);
    EXPECT_EQ(form.completeBets(), 1);
    EXPECT_EQ(state.view.penaAdded, 0);

    // One fewer peña and it goes in as record 999.
    many.removeLast();
    dir.writePenas(many);
    state.files.openAll(dir.path());
    EXPECT_EQ(form.saveNewPena(), SaveResult::Saved);
    EXPECT_EQ(stored().size(), 999);
    EXPECT_EQ(stored().last().nameText(), QStringLiteral("UNA MÁS"));
    // 999 stored records leave nextPenaRecord at 1000.
    EXPECT_EQ(state.nextPenaRecord, 1000);
}

TEST_F(PenaFormTest, AFailedWriteIsNeverReportedAsSaved) {
    form.open(0);
    form.setName(QStringLiteral("NO CABE"));
    enterSimple(1);
    // With the pena file closed, the save is Refused, and name, bets and counters stay as they
    // were.
    state.files.penas().close(); // the file could not be kept open
    EXPECT_EQ(form.saveNewPena(), SaveResult::Refused);
    const auto message = PenaForm::saveMessage(SaveResult::Refused, form.refusal());
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->text, QStringLiteral("No se puede modificar el archivo apuestas.dat: no "
                                            "está abierto. No se ha cambiado nada."));
    EXPECT_EQ(message->icon, MessageIcon::Critical);
    EXPECT_EQ(form.name(), QStringLiteral("NO CABE"));
    EXPECT_EQ(form.completeBets(), 1);
    EXPECT_TRUE(form.grabarEnabled());
    EXPECT_EQ(state.view.penaAdded, 0);
    EXPECT_EQ(state.nextPenaRecord, 1);
    EXPECT_TRUE(dir.read(QStringLiteral("apuestas.dat")).isEmpty());

    // Past 32 766 records the file refuses the write.
    state.penaLimit = 40000;
    {
        QFile f(dir.file(QStringLiteral("apuestas.dat")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.resize(qint64(kMaxRecords) * kPenaRecordSize));
    }
    state.files.openAll(dir.path());
    EXPECT_EQ(form.saveNewPena(), SaveResult::FileFull);
    EXPECT_EQ(PenaForm::saveMessage(SaveResult::FileFull)->text,
              fileFullText(QStringLiteral("apuestas.dat")));
    EXPECT_EQ(QFile(dir.file(QStringLiteral("apuestas.dat"))).size(),
              qint64(kMaxRecords) * kPenaRecordSize);
    EXPECT_EQ(form.completeBets(), 1);
}

// "Juega desde": the peña's start, today when the form opens, back to the
// first draw; kept for the next peña as the days are. Peñas then start in
// any order: only one starting after today tells of a clock set back.
TEST_F(PenaFormTest, JuegaDesdeIsThePeñasStart) {
    form.open(0);
    EXPECT_EQ(form.startDate(), today());
    // A day before the first draw, tomorrow and an invalid date are out of range; a year back and
    // the first draw day itself are taken.
    const struct {
        QDate start;
        SaveResult result;
    } cases[] = {
        {QDate(2004, 2, 12), SaveResult::StartOutOfRange},
        {today().addDays(1), SaveResult::StartOutOfRange},
        {QDate(), SaveResult::StartOutOfRange},
        {today().addYears(-1), SaveResult::Saved},
        {QDate(2004, 2, 13), SaveResult::Saved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
        form.setName(QStringLiteral("DESDE"));
        enterSimple(1);
        form.setStartDate(c.start);
        const qsizetype before = stored().size();
        EXPECT_EQ(form.saveNewPena(), c.result);
        if (c.result == SaveResult::Saved) {
            ASSERT_EQ(stored().size(), before + 1);
            EXPECT_EQ(dateFromOle(stored().last().createdOn), c.start);
            // After a save, the start date is kept for the next peña.
            EXPECT_EQ(form.startDate(), c.start);
        } else {
            EXPECT_EQ(stored().size(), before);
            EXPECT_EQ(PenaForm::saveMessage(c.result)->text, kStartOutOfRange);
            // Borrar takes back the refused bet, so each case starts with one bet.
            form.borrar();
        }
    }
    // The second peña starts before the first: a third one is still taken.
    ASSERT_LT(stored()[1].createdOn, stored()[0].createdOn);
    form.setName(QStringLiteral("TERCERA"));
    enterSimple(10);
    form.setStartDate(today());
    EXPECT_EQ(form.saveNewPena(), SaveResult::Saved);
    // A peña that is not the first starting after today: the clock went back.
    QList<PenaRecord> penas = stored();
    // Only the third record is moved three days ahead; the first stays in the past, and the save
    // is still refused.
    penas[2].createdOn = oleFromDate(today().addDays(3));
    dir.writePenas(penas);
    state.files.openAll(dir.path());
    form.setName(QStringLiteral("CUARTA"));
    enterSimple(20);
    EXPECT_EQ(form.saveNewPena(), SaveResult::PenaFromFuture);
}
