// The peñas' totals across what users do to their files: a download whose
// totals could not be stored before the program ended, an older draw file
// imported and the newer one again, the newest draws deleted and fetched
// again. Whatever the road, every draw since a peña's creation counts once:
// the totals end as one count over the final file.
#include "check/counting.h"
#include "checkfixture.h"
#include "store/dates.h"
#include "store/drawmerge.h"
#include "store/drawstore.h"
#include "store/penastore.h"
#include "support/fakes.h"
#include "support/faultyops.h"

#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace {

QList<DrawRecord> fortyDraws() {
    std::mt19937 rng(7);
    const auto pick = [&](int hi) { return std::uniform_int_distribution<int>(1, hi)(rng); };
    QList<DrawRecord> out;
    for (const DrawRecord& d : drawSeries(QDate(2023, 1, 3), 40)) {
        std::array<int, 5> n{};
        for (int k = 0; k < 5; ++k)
            do
                n[std::size_t(k)] = pick(12);
            while (std::count(n.begin(), n.begin() + k, n[std::size_t(k)]));
        const int s = pick(5);
        out.append(makeDraw(dateFromOle(d.drawDate), n, {s, s + 1}));
    }
    return out;
}

QList<PenaRecord> somePenas() {
    return {makeSimplePena(QStringLiteral("Todos"), QStringLiteral("Todos"), QDate(2023, 1, 1),
                           {{{1, 2, 3, 4, 5}, {1, 2}}, {{3, 5, 7, 9, 11}, {2, 3}}}),
            makeSimplePena(QStringLiteral("Martes"), QStringLiteral("Martes"), QDate(2023, 2, 1),
                           {{{2, 4, 6, 8, 10}, {4, 5}}}),
            makeMultiplePena(QStringLiteral("Viernes"), QStringLiteral("Viernes"),
                             QDate(2023, 1, 20), {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3})};
}

struct Folder {
    explicit Folder(std::shared_ptr<FaultyOps> ops = std::make_shared<FaultyOps>())
        : faults(ops), state(std::move(ops)) {}
    void open(const QList<DrawRecord>& draws) {
        dir.writePenas(somePenas());
        dir.writeDraws(draws);
        reopen();
    }
    void reopen() {
        state.files.openAll(dir.path());
        recount();
    }
    void recount() {
        state.nextPenaRecord = state.files.penas().count() + 1;
        state.nextDrawRecord = state.files.draws().count() + 1;
    }
    // Start-up, a download or an import: the lists over `w` draws.
    ResultsLists pass(int w = 1) { return buildSimpleResults(state, blink, w); }
    QList<PenaRecord> penas() { return state.files.readAllPenas(); }

    TempFolder dir, other;
    std::shared_ptr<FaultyOps> faults;
    AppState state;
    PrizeBlink blink{state};
    FakePlatform fake;
    DrawStore store{state, fake.platform, {{}, [this] { recount(), pass(8); }, {}}};
};

struct Road {
    const char* name;
    std::function<void(Folder&, const QList<DrawRecord>&)> run;
};

const Road kRoads[] = {
    {"a download's totals lost to a full disk, then a restart",
     [](Folder& f, const QList<DrawRecord>& all) {
         f.open(all.mid(0, 30));
         f.pass();
         f.state.files.appendDraws(f.state.nextDrawRecord, all.mid(30));
         f.recount();
         // The first write of the pass is the work copy of apuestas.dat: it
         // is cut short and the totals are not stored.
         const QByteArray before = f.dir.read(QStringLiteral("apuestas.dat"));
         f.faults->failAt = f.faults->steps + 1;
         EXPECT_FALSE(f.pass(10).stored.failure.isEmpty());
         EXPECT_EQ(f.dir.read(QStringLiteral("apuestas.dat")), before);
         f.faults->failAt = 0;
         // The next start covers the newest draw only.
         f.state.files.closeAll();
         f.reopen();
         f.pass(1);
     }},
    {"an older draw file imported, then the newer one again",
     [](Folder& f, const QList<DrawRecord>& all) {
         f.open(all);
         f.pass();
         for (const int draws : {20, 40}) {
             f.other.writeDraws(all.mid(0, draws));
             f.fake.chooser.answers = {f.other.file(QStringLiteral("numeros.dat"))};
             f.store.importDraws();
         }
     }},
    {"the newest draws deleted and fetched again",
     [](Folder& f, const QList<DrawRecord>& all) {
         f.open(all);
         f.pass(3);
         f.state.files.rewriteDraws(all.mid(0, 35));
         f.recount();
         f.pass(1);
         f.state.files.appendDraws(f.state.nextDrawRecord, all.mid(35));
         f.recount();
         f.pass(5);
     }},
};

} // namespace

TEST(Counting, EveryDrawCountsOnceWhateverTheRoad) {
    const QList<DrawRecord> all = fortyDraws();
    Folder clean;
    clean.open(all);
    clean.pass();
    const QList<PenaRecord> expected = clean.penas();
    int hits = 0;
    for (const PenaRecord& p : expected)
        hits += p.totalHits();
    ASSERT_GT(hits, 20); // the draws give every peña prizes to lose or double

    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        Folder f;
        road.run(f, all);
        const QList<PenaRecord> now = f.penas();
        ASSERT_EQ(now.size(), expected.size());
        for (qsizetype p = 0; p < now.size(); ++p) {
            EXPECT_EQ(now[p].hits, expected[p].hits) << now[p].nameText().toStdString();
            EXPECT_EQ(now[p].lastCounted, all.last().drawDate);
        }
    }
}

namespace {

// What every peña should hold, worked out apart from the program: a peña's
// set of counted days grows by every stored draw a pass that stored its
// totals saw; each day adds, once, what its draw paid the peña's bets, value
// by value, with the prizes of the draw's era (2+0 only from 10/05/2011).
struct Oracle {
    struct Pena {
        PenaRecord record;
        std::set<double> counted;
        std::array<int, 13> hits{};
    };
    QList<Pena> penas;

    static std::array<int, 13> won(const PenaRecord& p, const DrawRecord& d) {
        std::array<int, 13> out{};
        const bool twoPlusNone = dateFromOle(d.drawDate) >= QDate(2011, 5, 10);
        const auto add = [&](int k, int n) {
            if (k > 0 && (k != 13 || twoPlusNone)) out[std::size_t(k - 1)] += n;
        };
        if (p.betMode > 100) {
            const HitCount h =
                countHits(std::span(p.numbers[0]).first(std::size_t(modeNumbers(p.betMode))),
                          std::span(p.stars[0]).first(std::size_t(modeStars(p.betMode))), d);
            const CategoryCounts c = breakDownMultiple(p.betMode, h.numbersHit, h.starsHit);
            for (int k = 1; k <= 13; ++k)
                add(k, c[std::size_t(k - 1)]);
            return out;
        }
        for (int b = 0; b < p.betMode; ++b)
            add(classifyHits(countHits(std::span(p.numbers[std::size_t(b)]).first(5),
                                       std::span(p.stars[std::size_t(b)]).first(2), d)),
                1);
        return out;
    }
    static bool plays(const PenaRecord& p, const DrawRecord& d) {
        return d.drawDate >= p.createdOn && dayFilterPlays(p.dayFilterText(), d.drawDate);
    }
    void pass(const QList<DrawRecord>& stored) {
        for (Pena& p : penas)
            for (const DrawRecord& d : stored) {
                if (!p.counted.insert(d.drawDate).second || !plays(p.record, d)) continue;
                const std::array<int, 13> w = won(p.record, d);
                for (int k = 0; k < 13; ++k)
                    p.hits[std::size_t(k)] += w[std::size_t(k)];
            }
    }
};

} // namespace

// Random roads through what users do (downloads, "Bajar todos los sorteos"
// filling holes, imports, deletions with and without the reset, peñas created
// and deleted, restarts, write-backs that fail): after every step each peña's
// Hits are one count over the draws it has counted, and its amounts cover
// those of them still stored, bet for bet.
TEST(Counting, RandomRoadsAgreeWithACountKeptApart) {
    int steps = 0, prizes = 0, holesFilled = 0;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        const auto pick = [&](int lo, int hi) {
            return std::uniform_int_distribution(lo, hi)(rng);
        };
        // Every draw there is, across the 2011 change of the rules.
        QList<DrawRecord> universe;
        QDate day(2011, 3, 4);
        while (universe.size() < 60) {
            std::array<int, 5> n{};
            for (int k = 0; k < 5; ++k)
                do
                    n[std::size_t(k)] = pick(1, 11);
                while (std::count(n.begin(), n.begin() + k, n[std::size_t(k)]));
            const int s = pick(1, 4);
            universe.append(makeDraw(day, n, {s, s + 1}));
            day = day.addDays(day.dayOfWeek() == 5 && day >= QDate(2011, 5, 10) ? 4 : 3);
            if (day.dayOfWeek() == 1) day = day.addDays(4); // Fridays only before 10/05/2011
        }
        Folder f;
        f.fake.clock.set(QDate(2011, 3, 1));
        f.open(universe.mid(20, 10));
        Oracle oracle;
        for (const PenaRecord& p : f.penas())
            oracle.penas.append({p, {}, {}});
        const auto stored = [&] { return f.state.files.readAllDraws(); };
        const auto indexOf = [&](const DrawRecord& d) {
            for (qsizetype i = 0; i < universe.size(); ++i)
                if (universe[i].drawDate == d.drawDate) return i;
            return qsizetype(-1);
        };
        const auto storedPass = [&] {
            const QString failure = f.pass(pick(1, 8)).stored.failure;
            EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
            oracle.pass(stored());
        };
        storedPass();

        for (int step = 0; step < 30; ++step) {
            const QList<DrawRecord> now = stored();
            switch (pick(0, 9)) {
            case 0: { // a download: the next draws after the newest
                const qsizetype from = now.isEmpty() ? 0 : indexOf(now.last());
                const QList<DrawRecord> next = universe.mid(from + 1, pick(1, 3));
                if (!next.isEmpty() && !now.isEmpty())
                    f.state.files.appendDraws(int(now.size()) + 1, next);
                break;
            }
            case 1: { // "Bajar todos los sorteos": some missing draws merged in
                QList<DrawRecord> missing;
                for (const DrawRecord& d : universe)
                    if (!std::any_of(
                            now.begin(), now.end(),
                            [&](const DrawRecord& s) { return s.drawDate == d.drawDate; }) &&
                        (now.isEmpty() || d.drawDate < now.last().drawDate) && pick(0, 2) == 0)
                        missing.append(d);
                holesFilled += storeDraws(f.state.files, missing);
                break;
            }
            case 2: { // an import of a part of every draw
                const int from = pick(0, 40);
                f.other.writeDraws(universe.mid(from, pick(1, 20)));
                f.fake.chooser.answers = {f.other.file(QStringLiteral("numeros.dat"))};
                f.store.importDraws();
                break;
            }
            case 3: // one draw deleted
                if (!now.isEmpty()) {
                    f.state.view.drawDeleteMode = true;
                    f.fake.prompter.answers = {true};
                    f.store.deleteDraw(dateFromOle(now[pick(0, int(now.size()) - 1)].drawDate));
                }
                break;
            case 4: { // all draws deleted, the hits reset or not
                const bool reset = pick(0, 1);
                f.fake.prompter.answers = {true, reset};
                f.fake.clock.set(dateFromOle(universe[pick(0, 59)].drawDate));
                f.store.deleteAllDraws();
                if (reset)
                    for (Oracle::Pena& p : oracle.penas) {
                        p.record.createdOn = oleFromDate(f.fake.clock.today());
                        p.counted.clear();
                        p.hits.fill(0);
                    }
                break;
            }
            case 5: { // a peña created
                PenaRecord p = somePenas()[std::size_t(pick(0, 2))];
                p.setName(QStringLiteral("NUEVA %1").arg(step));
                p.createdOn = universe[pick(0, 59)].drawDate;
                p.hits.fill(0);
                p.lastCounted = 0;
                appendPenaRecord(f.state.files, f.state.files.penas().count() + 1, p);
                oracle.penas.append({p, {}, {}});
                break;
            }
            case 6: // a peña deleted
                if (oracle.penas.size() > 1) {
                    const int r = pick(1, int(oracle.penas.size()));
                    deletePenaRecord(f.state.files, r);
                    oracle.penas.removeAt(r - 1);
                }
                break;
            case 7: // the program closed and opened again
                f.state.files.closeAll();
                f.state.files.openAll(f.dir.path());
                break;
            case 8: { // a download whose totals cannot be stored
                if (now.isEmpty()) break;
                const qsizetype from = indexOf(now.last());
                const QList<DrawRecord> next = universe.mid(from + 1, 2);
                if (next.isEmpty()) break;
                f.state.files.appendDraws(int(now.size()) + 1, next);
                f.recount();
                f.faults->failAt = f.faults->steps + 1;
                EXPECT_FALSE(f.pass(2).stored.failure.isEmpty());
                f.faults->failAt = 0;
                break;
            }
            default:
                break;
            }
            f.recount();
            storedPass();
            ++steps;

            const QList<PenaRecord> penas = f.penas();
            ASSERT_EQ(penas.size(), oracle.penas.size());
            const std::vector<CountedDraws> counted = countedDraws(f.state, penas);
            const QList<DrawRecord> kept = stored();
            for (qsizetype p = 0; p < penas.size(); ++p) {
                const Oracle::Pena& o = oracle.penas[p];
                SCOPED_TRACE(penas[p].nameText().toStdString());
                for (int k = 0; k < 13; ++k)
                    ASSERT_EQ(penas[p].hits[std::size_t(k)], o.hits[std::size_t(k)])
                        << "step " << step << " category " << k + 1;
                // The amounts: the stored draws it counted, bet for bet, and
                // what the deleted ones it counted added.
                std::array<int, 13> bets{};
                const PenaMoney money = penaMoney(penas[p], counted[std::size_t(p)], kept, {});
                for (const DrawMoney& m : money.draws)
                    for (int k = 0; k < 13; ++k)
                        bets[std::size_t(k)] += m.bets[std::size_t(k)];
                for (const double date : o.counted)
                    if (!std::any_of(kept.begin(), kept.end(),
                                     [&](const DrawRecord& d) { return d.drawDate == date; }))
                        for (const DrawRecord& d : universe)
                            if (d.drawDate == date && Oracle::plays(o.record, d)) {
                                const std::array<int, 13> w = Oracle::won(o.record, d);
                                for (int k = 0; k < 13; ++k)
                                    bets[std::size_t(k)] += w[std::size_t(k)];
                            }
                EXPECT_EQ(bets, o.hits) << "step " << step;
                for (const int h : o.hits)
                    prizes += h;
            }
        }
    }
    EXPECT_GT(steps, 200);
    EXPECT_GT(prizes, 1000);
    EXPECT_GT(holesFilled, 20);
}
