// The amounts against an independent reckoning: every multiple bet spelled
// out into its simple bets, hits counted value by value, each era's official
// order written out again here, the price by its date.

#include "check/money.h"
#include "check/betprice.h"
#include "check/checking.h"
#include "check/moneytext.h"
#include "checkfixture.h"
#include "store/dates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using Bet = std::pair<std::vector<int>, std::vector<int>>; // five numbers, two stars

// Official order of each era as hit patterns (numbers * 10 + stars).
int officialPattern(QDate day, int c) {
    // Position c - 1 holds the pattern of category c. The eras differ in order: 31 is 8th before
    // 2011 and 9th after, 2+0 exists only from 2011, and 40 and 32 swap places in 2016.
    static const int before2011[] = {52, 51, 50, 42, 41, 40, 32, 31, 22, 30, 12, 21};
    static const int from2011[] = {52, 51, 50, 42, 41, 40, 32, 22, 31, 30, 12, 21, 20};
    static const int from2016[] = {52, 51, 50, 42, 41, 32, 40, 22, 31, 30, 12, 21, 20};
    // Before 2011 there is no 13th category. Its -1 can never equal a hit pattern, which is always
    // at least 0.
    if (day < QDate(2011, 5, 10)) return c <= 12 ? before2011[c - 1] : -1;
    return day < QDate(2016, 9, 27) ? from2011[c - 1] : from2016[c - 1];
}

// Builds every k-element subset of from in lexicographic order. now holds the elements picked so
// far, and at is the first index still open. Each recursion takes from[i] and moves past it, so no
// subset appears twice.
void choose(const std::vector<int>& from, int k, std::size_t at, std::vector<int>& now,
            std::vector<std::vector<int>>& out) {
    if (int(now.size()) == k) {
        out.push_back(now);
        return;
    }
    for (std::size_t i = at; i < from.size(); ++i) {
        now.push_back(from[i]);
        choose(from, k, i + 1, now, out);
        now.pop_back();
    }
}

// Gives C(n, k) subsets; for example, 6 numbers choose 5 gives 6.
std::vector<std::vector<int>> subsets(const std::vector<int>& from, int k) {
    std::vector<std::vector<int>> out;
    std::vector<int> now;
    choose(from, k, 0, now, out);
    return out;
}

// Every simple bet the peña plays.
std::vector<Bet> simpleBets(const PenaRecord& p) {
    std::vector<Bet> out;
    // Modes below 100 are that many simple bets, each read from its own row of numbers and stars.
    if (p.betMode < 100) {
        for (int b = 0; b < p.betMode; ++b)
            out.push_back({{p.numbers[b].begin(), p.numbers[b].begin() + 5},
                           {p.stars[b].begin(), p.stars[b].begin() + 2}});
        return out;
    }
    // A multiple mode is 100 + 10 × numbers + stars. For example, 162 gives 6 numbers and 2 stars,
    // which is C(6,5) × C(2,2) = 6 simple bets.
    const int n = (p.betMode - 100) / 10, s = (p.betMode - 100) % 10;
    const std::vector<int> numbers(p.numbers[0].begin(), p.numbers[0].begin() + n);
    const std::vector<int> stars(p.stars[0].begin(), p.stars[0].begin() + s);
    for (const auto& five : subsets(numbers, 5))
        for (const auto& two : subsets(stars, 2))
            out.push_back({five, two});
    return out;
}

// Amounts are in cents. balances holds the running won minus played.
struct Reckoning {
    qint64 won = 0, played = 0;
    int unknownDraws = 0;
    std::vector<qint64> balances; // after each counted draw, oldest first
};

Reckoning reckon(const PenaRecord& p, QList<DrawRecord> draws, const QList<PrizeRecord>& prizes) {
    // Sorted by date so that balances accumulate oldest first, whatever order the file holds.
    std::sort(draws.begin(), draws.end(),
              [](const DrawRecord& a, const DrawRecord& b) { return a.drawDate < b.drawDate; });
    const QString days = p.dayFilterText();
    const std::vector<Bet> bets = simpleBets(p);
    Reckoning r;
    for (const DrawRecord& d : draws) {
        const QDate day = dateFromOle(d.drawDate);
        const bool onDay = days == QStringLiteral("Todos") ||
                           (days == QStringLiteral("Martes") && day.dayOfWeek() == 2) ||
                           (days == QStringLiteral("Viernes") && day.dayOfWeek() == 5);
        // Only draws on the peña's days, from its creation up to the last draw a pass counted,
        // enter the reckoning.
        if (!onDay || d.drawDate < p.createdOn || d.drawDate > p.lastCounted) continue;
        const PrizeRecord* record = nullptr;
        for (const PrizeRecord& pr : prizes)
            if (pr.drawDate == d.drawDate) record = &pr;
        // A draw starts as known only when it has a prize record with at least one amount not
        // below zero. A hit on a category whose amount is negative then makes it unknown.
        bool known = record != nullptr && std::any_of(record->cents.begin(), record->cents.end(),
                                                      [](qint64 c) { return c >= 0; });
        for (const Bet& bet : bets) {
            int a = 0, b = 0;
            for (int x : bet.first)
                a += int(std::count(d.numbers.begin(), d.numbers.end(), x) > 0);
            for (int x : bet.second)
                b += int(std::count(d.stars.begin(), d.stars.end(), x) > 0);
            // The patterns of an era are distinct, so at most one category matches. Bets with no
            // matching pattern, such as 1+1, add nothing and leave known as it is.
            for (int c = 1; c <= 13; ++c) {
                if (officialPattern(day, c) != a * 10 + b) continue;
                const qint64 prize = record ? record->cents[std::size_t(c - 1)] : -1;
                if (prize < 0)
                    known = false;
                else
                    r.won += prize;
            }
        }
        // The price per simple bet is 200 cents before 27 September 2016 and 250 cents from then
        // on.
        r.played += qint64(bets.size()) * (day < QDate(2016, 9, 27) ? 200 : 250);
        r.unknownDraws += int(!known);
        r.balances.push_back(r.won - r.played);
    }
    return r;
}

// Shuffles 1..highest and keeps the first count, sorted. This needs count ≤ highest.
std::vector<int> distinct(std::mt19937& rng, int count, int highest) {
    std::vector<int> all(static_cast<std::size_t>(highest));
    for (int i = 0; i < highest; ++i)
        all[std::size_t(i)] = i + 1;
    std::shuffle(all.begin(), all.end(), rng);
    all.resize(std::size_t(count));
    std::sort(all.begin(), all.end());
    return all;
}

const char* const kDays[] = {"Martes", "Viernes", "Todos"};
// Multiple modes of 5 to 10 numbers with 2 to 5 stars. The 23 entries match pick(0, 22) below.
const int kModes[] = {153, 154, 155, 162, 163, 164, 165, 172, 173, 174, 175, 182,
                      183, 184, 185, 192, 193, 194, 195, 202, 203, 204, 205};

struct RandomFolder {
    QList<PenaRecord> penas;
    QList<DrawRecord> draws, later;
    QList<PrizeRecord> prizes;
};

// Numbers from a narrow range so that prizes are frequent; draws across the
// two changes of the rules and of the price.
RandomFolder randomFolder(unsigned seed) {
    std::mt19937 rng(seed);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(rng); };
    RandomFolder f;
    const QDate starts[] = {QDate(2010, 12, 3), QDate(2011, 4, 1), QDate(2016, 7, 1),
                            QDate(2016, 9, 2), QDate(2020, 1, 3)};
    // Each start is a Friday. The step below adds 3 days after a Tuesday and 4 otherwise, so the
    // draws alternate Friday, Tuesday.
    QDate day = starts[pick(0, 4)];
    const int count = pick(10, 60);
    // The last six draws go to later, which is stored after the counting pass.
    for (int i = 0; i < count + 6; ++i) {
        const auto n = distinct(rng, 5, 14), s = distinct(rng, 2, 6);
        const DrawRecord d = makeDraw(day, {n[0], n[1], n[2], n[3], n[4]}, {s[0], s[1]});
        (i < count ? f.draws : f.later).append(d);
        // About five draws in six get a prize record.
        if (pick(0, 5) > 0) {
            PrizeRecord pr;
            pr.drawDate = d.drawDate;
            for (qint64& c : pr.cents)
                c = pick(0, 9) == 0 ? -1 : pick(0, 9) == 0 ? 0 : pick(1, 5'000'000'00);
            // One record in eight is made wholly unknown, so the draw counts as unknown even
            // though a record exists.
            if (pick(0, 7) == 0) pr.cents.fill(-1);
            f.prizes.append(pr);
        }
        day = day.addDays(day.dayOfWeek() == 2 ? 3 : 4);
    }
    const double first = f.draws.first().drawDate, last = f.draws.last().drawDate;
    for (int p = pick(1, 6); p > 0; --p) {
        // Creation dates range from 10 days before the first draw to 3 days after the last, so
        // some peñas count everything and some count nothing.
        const QDate created = dateFromOle(first + pick(-10, int(last - first) + 3));
        const QString days = QString::fromLatin1(kDays[pick(0, 2)]);
        if (pick(0, 1)) {
            const int mode = kModes[pick(0, 22)];
            const auto n = distinct(rng, (mode - 100) / 10, 14);
            const auto s = distinct(rng, (mode - 100) % 10, 6);
            f.penas.append(makeMultiplePena(QStringLiteral("M%1").arg(p), days, created,
                                            QList<int>(n.begin(), n.end()),
                                            QList<int>(s.begin(), s.end())));
        } else {
            QList<std::pair<std::array<int, 5>, std::array<int, 2>>> bets;
            for (int b = pick(1, 24); b > 0; --b) {
                const auto n = distinct(rng, 5, 14), s = distinct(rng, 2, 6);
                bets.append({{n[0], n[1], n[2], n[3], n[4]}, {s[0], s[1]}});
            }
            f.penas.append(makeSimplePena(QStringLiteral("S%1").arg(p), days, created, bets));
        }
    }
    return f;
}

QByteArray prizeFile(const QList<PrizeRecord>& prizes) {
    QByteArray out;
    for (const PrizeRecord& p : prizes)
        out += p.encode();
    return out;
}

// The folder as the program leaves it after a pass, with draws added later
// that no pass has counted yet.
void openCounted(CheckFolder& f, const RandomFolder& r) {
    // Written before open so that the opened folder reads these prizes.
    f.dir.write(QStringLiteral("premios.dat"), prizeFile(r.prizes));
    f.open(r.penas, r.draws);
    // The pass sets each peña's last counted draw; the later draws appended next fall beyond it.
    buildSimpleResults(f.state, f.blink, 1);
    f.state.files.appendDraws(int(r.draws.size()) + 1, r.later);
    f.recount();
}

TEST(Money, AgreesWithAnIndependentReckoningOverRandomFolders) {
    int prizedDraws = 0, unknown = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        const RandomFolder r = randomFolder(seed);
        CheckFolder f;
        openCounted(f, r);
        const QList<DrawRecord> draws = f.state.files.readAllDraws();
        const QList<PrizeRecord> prizes = f.state.files.readAllPrizes();
        const QList<PenaRecord> penas = f.state.files.readAllPenas();
        Reckoning all;
        for (const PenaRecord& p : penas) {
            SCOPED_TRACE(p.nameText().toStdString());
            const Reckoning want = reckon(p, draws, prizes);
            // Beyond the totals, the running balance must match after every counted draw, in
            // order.
            const PenaMoney got = penaMoney(p, draws, prizes);
            EXPECT_EQ(got.won, want.won);
            EXPECT_EQ(got.played, want.played);
            EXPECT_EQ(got.unknownDraws, want.unknownDraws);
            ASSERT_EQ(std::size_t(got.draws.size()), want.balances.size());
            for (qsizetype i = 0; i < got.draws.size(); ++i)
                EXPECT_EQ(got.draws[i].balance, want.balances[std::size_t(i)]);
            all.won += want.won;
            all.played += want.played;
            for (const DrawMoney& m : got.draws)
                prizedDraws += int(m.won > 0);
            unknown += want.unknownDraws;
        }
        // The book of every peña, worked out whole and block by block.
        MoneyBook book;
        // The book works from the counted-draw sets, while reckon uses the date range. Their
        // agreement is checked through the summed totals and per peña.
        book.prepare(penas, countedDraws(f.state, penas), draws, prizes);
        book.compute();
        const PenaMoney together = book.total();
        EXPECT_EQ(together.won, all.won);
        EXPECT_EQ(together.played, all.played);
        for (qsizetype p = 0; p < penas.size(); ++p) {
            const Reckoning want = reckon(penas[p], draws, prizes);
            EXPECT_EQ(book.pena(int(p)).won, want.won);
            EXPECT_EQ(book.pena(int(p)).unknownDraws, want.unknownDraws);
        }
    }
    // The folders did hold prizes, known and not known.
    EXPECT_GT(prizedDraws, 100);
    EXPECT_GT(unknown, 20);
}

// A multiple bet small enough to be written out as simple bets wins and
// plays, draw by draw, what those simple bets do.
TEST(Money, MultipleBetIsTheSumOfItsSimpleBets) {
    int compared = 0;
    for (unsigned seed = 100; seed < 160; ++seed) {
        SCOPED_TRACE(seed);
        RandomFolder r = randomFolder(seed);
        QList<PenaRecord> spelled;
        for (const PenaRecord& p : r.penas) {
            // Only multiple bets whose simple bets number no more than kMaxBets are spelled out.
            if (p.betMode < 100 || cuantos(p.betMode) > kMaxBets) continue;
            QList<std::pair<std::array<int, 5>, std::array<int, 2>>> bets;
            for (const Bet& b : simpleBets(p))
                bets.append({{b.first[0], b.first[1], b.first[2], b.first[3], b.first[4]},
                             {b.second[0], b.second[1]}});
            // Each multiple peña is followed by its spelled-out copy, with the same days and
            // creation date. The loop below reads them back in pairs.
            spelled.append(p);
            spelled.append(makeSimplePena(QStringLiteral("x"), p.dayFilterText(), QDate(), bets));
            // Set after the fact so that the copy counts from exactly the same draw as the
            // original.
            spelled.last().createdOn = p.createdOn;
        }
        if (spelled.isEmpty()) continue;
        r.penas = spelled;
        CheckFolder f;
        openCounted(f, r);
        const QList<PenaRecord> penas = f.state.files.readAllPenas();
        // Steps by two, pairing each multiple peña at i with its copy at i + 1.
        for (qsizetype i = 0; i < penas.size(); i += 2) {
            const PenaMoney multiple =
                penaMoney(penas[i], f.state.files.readAllDraws(), f.state.files.readAllPrizes());
            const PenaMoney simple = penaMoney(penas[i + 1], f.state.files.readAllDraws(),
                                               f.state.files.readAllPrizes());
            ASSERT_EQ(multiple.draws.size(), simple.draws.size());
            for (qsizetype d = 0; d < multiple.draws.size(); ++d) {
                EXPECT_EQ(multiple.draws[d].won, simple.draws[d].won);
                EXPECT_EQ(multiple.draws[d].played, simple.draws[d].played);
                EXPECT_EQ(multiple.draws[d].bets, simple.draws[d].bets);
            }
            EXPECT_EQ(multiple.unknownDraws, simple.unknownDraws);
            ++compared;
        }
    }
    EXPECT_GT(compared, 10);
}

TEST(Money, PriceChangesWithTheFirstDrawOfTwelveStars) {
    EXPECT_EQ(betPriceCents(oleFromDate(QDate(2004, 2, 13))), 200);
    EXPECT_EQ(betPriceCents(oleFromDate(QDate(2016, 9, 23))), 200);
    // The boundary lies between 23 and 27 September 2016, as in reckon.
    EXPECT_EQ(betPriceCents(oleFromDate(QDate(2016, 9, 27))), 250);
    EXPECT_EQ(betPriceCents(oleFromDate(QDate(2026, 12, 8))), 250);
}

// Dots group thousands, a comma precedes the cents, and the euro sign follows a space. The plain
// form drops both the grouping and the sign.
TEST(Money, AmountsAreWrittenTheSpanishWay) {
    const struct {
        qint64 cents;
        const char* text;
        const char* plain;
    } cases[] = {
        {0, "0,00 €", "0,00"},
        {5, "0,05 €", "0,05"},
        {-250, "-2,50 €", "-2,50"},
        {123456, "1.234,56 €", "1234,56"},
        {-100000000, "-1.000.000,00 €", "-1000000,00"},
        {99999, "999,99 €", "999,99"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eurosText(c.cents), QString::fromUtf8(c.text));
        EXPECT_EQ(plainEurosText(c.cents), QString::fromUtf8(c.plain));
    }
    // Zero unknown draws give no note at all. One draw takes the singular.
    EXPECT_EQ(unknownDrawsText(0), QString());
    EXPECT_EQ(unknownDrawsText(1), QStringLiteral("(1 sorteo sin premios conocidos)"));
    EXPECT_EQ(unknownDrawsText(7), QStringLiteral("(7 sorteos sin premios conocidos)"));
}

// Played and balance follow the counted draws only; the balance goes red
// below zero.
TEST(Money, LinesOfAPenaThatPlayedWithoutPrizes) {
    CheckFolder f;
    // The peña is created on 21 September, so 20 September is left out.
    const QList<DrawRecord> draws = drawSeries(QDate(2016, 9, 20), 4); // 20, 23, 27, 30 Sep
    PrizeRecord known;
    known.drawDate = draws[2].drawDate;
    known.cents.fill(1000);
    f.dir.write(QStringLiteral("premios.dat"), known.encode());
    f.open({makeSimplePena(QStringLiteral("A"), QStringLiteral("Todos"), QDate(2016, 9, 21),
                           {{{1, 2, 3, 4, 5}, {1, 2}}, {{6, 7, 8, 9, 10}, {3, 4}}})},
           draws);
    buildSimpleResults(f.state, f.blink, 1);
    const PenaMoney m =
        penaMoney(f.pena(1), f.state.files.readAllDraws(), f.state.files.readAllPrizes());
    // Two bets on each counted draw: 23 September at 200 cents, then 27 and 30 September at 250
    // cents, which gives 1400 cents.
    EXPECT_EQ(m.played, 2 * 200 + 2 * 250 + 2 * 250);
    EXPECT_EQ(m.won, 0);
    // Only 27 September has a prize record, so 23 and 30 September count as unknown.
    EXPECT_EQ(m.unknownDraws, 2);
    const MoneyLines l = moneyLines(m);
    EXPECT_EQ(l.played, QStringLiteral("14,00 €"));
    EXPECT_EQ(l.balance, QStringLiteral("-14,00 €"));
    EXPECT_TRUE(l.balanceNegative);
    EXPECT_EQ(l.unknownNote, QStringLiteral("(2 sorteos sin premios conocidos)"));
}

// The prize rows of both lists tell what the bet won when the draw's
// prizes are known, and only then.
TEST(Money, ResultsListsShowTheAmountWon) {
    CheckFolder f;
    PrizeRecord p;
    p.drawDate = oleFromDate(QDate(2023, 3, 7));
    p.cents.fill(PrizeRecord::kUnknown);
    p.cents[9] = 1252; // official 10th: 3+0
    p.cents[12] = 420; // official 13th: 2+0
    f.dir.write(QStringLiteral("premios.dat"), p.encode());
    f.open({makeSimplePena(QStringLiteral("S"), QStringLiteral("Todos"), QDate(2023, 1, 1),
                           {{{1, 2, 3, 4, 5}, {1, 2}},
                            {{1, 2, 13, 14, 15}, {1, 2}},
                            {{1, 12, 13, 14, 15}, {3, 4}}}),
            makeMultiplePena(QStringLiteral("M"), QStringLiteral("Todos"), QDate(2023, 1, 1),
                             {1, 2, 3, 4, 5, 6}, {1, 2})},
           {makeDraw(QDate(2023, 3, 3), {1, 2, 40, 41, 42}, {11, 12}),
            makeDraw(QDate(2023, 3, 7), {1, 2, 3, 40, 41}, {11, 12})});
    f.state.view.onlyWithPrize = true;
    const ResultsLists lists = buildSimpleResults(f.state, f.blink, 2);
    const QStringList simple = rowComments(*lists.simple);
    const QStringList multiple = rowComments(*lists.multiple);
    EXPECT_TRUE(
        simple.contains(QStringLiteral("B ¡¡ Premio !! Hay 3 + 0 estrellas. Ganado: 12,52 €")));
    EXPECT_TRUE(
        simple.contains(QStringLiteral("B ¡¡ Premio !! Hay 2 + 0 estrella. Ganado: 4,20 €")));
    // 03/03 has no prizes kept.
    EXPECT_TRUE(simple.contains(QStringLiteral("B ¡¡ Premio !! Hay 2 + 0 estrella.")));
    EXPECT_TRUE(multiple.contains(QStringLiteral("B ¡¡ Premio !! Hay 3 apuestas de 3+0: 37,56 €")));
    EXPECT_TRUE(multiple.contains(QStringLiteral("L ¡¡ Premio !! Hay 3 apuestas de 2+0: 12,60 €")));
    // On 3 March, the four multiple bets that keep both 1 and 2 hit 2+0; the two that drop 1 or 2
    // hit 1+0.
    EXPECT_TRUE(multiple.contains(QStringLiteral("B ¡¡ Premio !! Hay 4 apuestas de 2+0")));
}

} // namespace

// The book kept between runs: restored, it works out again only what changed
// meanwhile and gives the same amounts; bytes that are no book count as none.
TEST(Money, TheBookKeptBetweenRunsWorksOutOnlyWhatChanged) {
    // Three blocks of draws, so that a change touches one of them.
    RandomFolder r = randomFolder(7);
    r.draws.clear();
    r.prizes.clear();
    std::mt19937 rng(7);
    // 600 draws that alternate days from Friday 3 January 2020.
    for (const DrawRecord& d : drawSeries(QDate(2020, 1, 3), 600)) {
        const auto n = distinct(rng, 5, 14), st = distinct(rng, 2, 6);
        r.draws.append(
            makeDraw(dateFromOle(d.drawDate), {n[0], n[1], n[2], n[3], n[4]}, {st[0], st[1]}));
        PrizeRecord pr;
        pr.drawDate = d.drawDate;
        for (qint64& c : pr.cents)
            c = qint64(rng() % 100000);
        r.prizes.append(pr);
    }
    // Every peña counts from the first draw, so the first computation has work on every block.
    for (PenaRecord& p : r.penas)
        p.createdOn = r.draws.first().drawDate;
    r.later.clear();
    CheckFolder f;
    openCounted(f, r);
    const QList<PenaRecord> penas = f.state.files.readAllPenas();
    const QList<DrawRecord> draws = f.state.files.readAllDraws();
    QList<PrizeRecord> prizes = f.state.files.readAllPrizes();
    const std::vector<CountedDraws> counted = countedDraws(f.state, penas);
    MoneyBook first;
    first.prepare(penas, counted, draws, prizes);
    // cost counts the bet checks still to do; on a fresh book, that is the whole work.
    const qint64 whole = first.cost();
    ASSERT_GT(whole, 0);
    first.compute();
    const QByteArray kept = first.saved();

    struct Case {
        const char* name;
        QByteArray bytes;
        bool prizeChanged;
        qint64 atMost, atLeast; // bet checks left
    };
    QByteArray cut = kept;
    // Dropping the last 7 bytes leaves a book that restore must refuse, so the cost stays whole.
    cut.chop(7);
    const Case cases[] = {
        {"kept whole", kept, false, 0, 0},
        {"a prize changed since: its block only", kept, true, whole / 2, 1},
        {"cut short", cut, false, whole, whole},
        {"not a book", QByteArray("VTKM\x07", 5) + kept.mid(5), false, whole, whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<PrizeRecord> now = prizes;
        // Changes one amount of the newest draw, so only the block that holds it needs work again.
        if (c.prizeChanged) now.last().cents[0] = 123456;
        MoneyBook again;
        // The restore comes before prepare, so prepare can reuse what the restored book already
        // holds.
        again.restore(c.bytes);
        again.prepare(penas, counted, draws, now);
        EXPECT_LE(again.cost(), c.atMost);
        EXPECT_GE(again.cost(), c.atLeast);
        again.compute();
        MoneyBook fresh;
        fresh.prepare(penas, counted, draws, now);
        fresh.compute();
        // Whatever was restored, the totals must equal those of a book computed from nothing.
        EXPECT_EQ(again.total().won, fresh.total().won);
        EXPECT_EQ(again.total().played, fresh.total().played);
        EXPECT_EQ(again.total().unknownDraws, fresh.total().unknownDraws);
    }
}
