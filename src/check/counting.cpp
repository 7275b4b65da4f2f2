/*
 * Adds to each peña's Hits the prizes of the stored draws its CountedDraws set does not hold yet,
 * then records those days as counted and sets LastCounted from the newest stored draw. drawsByDay
 * supplies date order, and each missing day maps back to its record through that order. Per-draw
 * facts are built only when some peña misses a draw, and are then shared by all peñas. The
 * two-argument overload rebuilds every set from LastCounted.
 */
#include "check/counting.h"

#include "check/gamerules.h"
#include "check/hits.h"
#include "check/penabets.h"

#include <algorithm>

namespace {

// Returns true only when some stored count ends up different from before, so an add that leaves
// every count as it was reports no change.
bool addPrizes(PenaRecord& pena, const CategoryCounts& won) {
    bool changed = false;
    for (int k = 0; k < kCategories; ++k) {
        if (won[std::size_t(k)] <= 0) continue;
        const qint16 before = pena.hits[std::size_t(k)];
        pena.hits[std::size_t(k)] = addHits(before, won[std::size_t(k)]);
        changed = changed || pena.hits[std::size_t(k)] != before;
    }
    return changed;
}

// What every peña needs of one stored draw, worked out once a pass needs it.
struct DrawFacts {
    NumberSet bits;
    int weekday;
    std::uint16_t paid;
};

} // namespace

int countNewDraws(QList<PenaRecord>& penas, std::vector<CountedDraws>& counted,
                  const QList<DrawRecord>& draws, std::vector<bool>& changed, LastCounted last) {
    // Every peña starts unchanged, and each one gets a set; a peña without one gets a default set.
    changed.assign(std::size_t(penas.size()), false);
    counted.resize(std::size_t(penas.size()));
    // With no stored draws, nothing is counted and LastCounted is left alone.
    if (draws.isEmpty()) return 0;

    // The stored draws by day; a damaged file out of date order is sorted here.
    const DrawsByDay byDay = drawsByDay(draws);
    const std::vector<qsizetype>& order = byDay.order;
    std::vector<CountedDraws::Day> days;
    days.reserve(order.size());
    for (const qsizetype i : order)
        days.push_back(byDay.days[std::size_t(i)]);
    const double newest = draws[order.back()].drawDate;

    std::vector<DrawFacts> facts;
    // Facts are built for every record at once, indexed by record position rather than date order.
    const auto factsOf = [&](qsizetype i) -> const DrawFacts& {
        if (facts.empty()) {
            facts.reserve(std::size_t(draws.size()));
            for (const DrawRecord& d : draws)
                facts.push_back({drawSet(d), drawWeekday(d), paidCategories(d.drawDate)});
        }
        return facts[std::size_t(i)];
    };

    int count = 0;
    for (qsizetype p = 0; p < penas.size(); ++p) {
        PenaRecord& pena = penas[p];
        CountedDraws& set = counted[std::size_t(p)];
        const std::vector<qsizetype> missing = set.missing(days);
        bool touched = false;
        if (!missing.empty()) {
            const PenaBets bets(pena);
            std::vector<CountedDraws::Day> added;
            added.reserve(missing.size());
            for (const qsizetype m : missing) {
                // m is a position in date order and i the record it came from.
                const qsizetype i = order[std::size_t(m)];
                const DrawRecord& d = draws[i];
                added.push_back(days[std::size_t(m)]);
                const DrawFacts& f = factsOf(i);
                // Every missing day is marked counted, but only draws the peña plays add prizes.
                if (bets.plays(d.drawDate, f.weekday))
                    touched = addPrizes(pena, bets.winning(d, f.bits, f.paid)) || touched;
            }
            // Removes adjacent equal days, as two records on the same day would give.
            added.erase(std::unique(added.begin(), added.end()), added.end());
            const CountedDraws before = set;
            set.add(added);
            // A grown set alone is enough to mark the peña changed.
            touched = touched || !(set == before);
        }
        // With NeverBack, LastCounted 45000 and newest 44990 keep 45000; FollowsNewest would move
        // it back to 44990.
        const double to =
            last == LastCounted::NeverBack ? std::max(pena.lastCounted, newest) : newest;
        if (pena.lastCounted != to) {
            pena.lastCounted = to;
            touched = true;
        }
        if (touched) {
            changed[std::size_t(p)] = true;
            ++count;
        }
    }
    return count;
}

int countNewDraws(QList<PenaRecord>& penas, const QList<DrawRecord>& draws,
                  std::vector<bool>& changed) {
    std::vector<CountedDraws> counted;
    counted.reserve(std::size_t(penas.size()));
    for (const PenaRecord& p : penas)
        counted.push_back(CountedDraws::upTo(p.lastCounted));
    return countNewDraws(penas, counted, draws, changed, LastCounted::NeverBack);
}
