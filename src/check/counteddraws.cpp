/*
 * Implements the set of days a peña has counted, kept as ascending, disjoint runs of whole OLE
 * days. add merges new days in, and join fuses neighbouring runs whenever the game had no draw day
 * between them. missing returns the sorted days outside every run. encode and decode store the
 * runs as a format byte followed by little-endian pairs.
 */
#include "check/counteddraws.h"

#include "check/gamerules.h"
#include "store/dates.h"

#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// dayOf clamps every date into these bounds, and upTo starts its run at kLowest, so an older
// peña's run covers every day up to its LastCounted.
constexpr CountedDraws::Day kLowest = -(1 << 30);
constexpr CountedDraws::Day kHighest = 1 << 30;
// The first byte of every encoded set; decode refuses any other.
constexpr char kFormat = 1;

// Whether a draw day of the game lies strictly between two days.
bool drawDayBetween(CountedDraws::Day a, CountedDraws::Day b) {
    // When b - a is below 2 the days are equal or adjacent, so nothing lies strictly between them;
    // with a = 10 and b = 12 only day 11 is checked.
    if (b - a < 2) return false;
    // Days before the first draw are never draw days.
    const CountedDraws::Day first = CountedDraws::dayOf(oleFromDate(kFirstDraw));
    const CountedDraws::Day from = std::max(a + 1, first);
    if (from >= b) return false;
    // Within a week of `from` there is a Friday at the latest.
    for (CountedDraws::Day d = from; d < b && d < from + 7; ++d)
        if (isDrawDay(dateFromOle(double(d)))) return true;
    return false;
}

} // namespace

CountedDraws::Day CountedDraws::dayOf(double drawDate) {
    // Infinite dates go to the bound on their side; a NaN fails the > 0 test and goes to kLowest.
    if (!std::isfinite(drawDate)) return drawDate > 0 ? kHighest : kLowest;
    // floor keeps the whole day: 45000.75 gives 45000, and -0.5 gives -1.
    return Day(std::clamp(std::floor(drawDate), double(kLowest), double(kHighest)));
}

CountedDraws CountedDraws::upTo(double lastCounted) {
    CountedDraws out;
    // A LastCounted of 0 or below gives an empty set.
    if (lastCounted > 0) out.runs_.push_back({kLowest, dayOf(lastCounted)});
    return out;
}

bool CountedDraws::contains(Day day) const {
    // upper_bound finds the first run starting after day, so only the run before it can hold day.
    // With runs {10,12} and {20,25}, day 22 is held because 25 ≥ 22, while day 15 falls past 12
    // and is not.
    auto at = std::upper_bound(runs_.begin(), runs_.end(), day,
                               [](Day d, const Run& r) { return d < r.first; });
    return at != runs_.begin() && std::prev(at)->last >= day;
}

std::vector<qsizetype> CountedDraws::missing(std::span<const Day> days) const {
    std::vector<qsizetype> out;
    // The gaps before, between and after the runs.
    Day from = std::numeric_limits<Day>::min();
    const auto gap = [&](Day lo, Day hi) { // both inside the gap
        auto a = std::lower_bound(days.begin(), days.end(), lo);
        // Both searches need `days` ascending; each gap takes the positions of the days from lo to
        // hi inclusive.
        auto b = std::upper_bound(a, days.end(), hi);
        for (auto i = a; i != b; ++i)
            out.push_back(qsizetype(i - days.begin()));
    };
    for (const Run& r : runs_) {
        if (r.first > from) gap(from, r.first - 1);
        // A run ending at the highest Day leaves no gap after it, and adding 1 there would
        // overflow.
        from = r.last == std::numeric_limits<Day>::max() ? r.last : r.last + 1;
    }
    // The gap after the last run, or the whole range when there are no runs.
    if (runs_.empty() || runs_.back().last < std::numeric_limits<Day>::max())
        gap(from, std::numeric_limits<Day>::max());
    return out;
}

void CountedDraws::add(std::span<const Day> days) {
    if (days.empty()) return;
    std::vector<Run> merged;
    merged.reserve(runs_.size() + days.size());
    auto r = runs_.begin();
    for (const Day d : days) {
        // Each existing run starting at or before the new day goes in ahead of it, and the day
        // becomes a one-day run.
        while (r != runs_.end() && r->first <= d)
            merged.push_back(*r++);
        merged.push_back({d, d});
    }
    merged.insert(merged.end(), r, runs_.end());
    // Ordering by first and then last gives join runs in ascending order even where a day equals a
    // run's first day.
    std::sort(merged.begin(), merged.end(), [](const Run& a, const Run& b) {
        return a.first < b.first || (a.first == b.first && a.last < b.last);
    });
    runs_ = std::move(merged);
    join();
}

void CountedDraws::join() {
    std::vector<Run> out;
    out.reserve(runs_.size());
    for (const Run& r : runs_) {
        if (!out.empty() &&
            (r.first <= out.back().last + 1 || !drawDayBetween(out.back().last, r.first))) {
            out.back().last = std::max(out.back().last, r.last);
            continue;
        }
        out.push_back(r);
    }
    runs_ = std::move(out);
}

QByteArray CountedDraws::encode() const {
    // One format byte plus eight per run, so two runs take 17 bytes.
    QByteArray out(1 + qsizetype(runs_.size()) * 8, Qt::Uninitialized);
    out[0] = kFormat;
    char* p = out.data() + 1;
    for (const Run& r : runs_) {
        qToLittleEndian<qint32>(r.first, p);
        qToLittleEndian<qint32>(r.last, p + 4);
        p += 8;
    }
    return out;
}

std::optional<CountedDraws> CountedDraws::decode(const QByteArray& bytes) {
    // Empty bytes, another format byte, or a length other than 1 plus a multiple of 8 are no set.
    if (bytes.isEmpty() || bytes[0] != kFormat || (bytes.size() - 1) % 8 != 0) return std::nullopt;
    CountedDraws out;
    const char* p = bytes.constData() + 1;
    for (qsizetype i = 0; i < (bytes.size() - 1) / 8; ++i, p += 8) {
        const Run r{qFromLittleEndian<qint32>(p), qFromLittleEndian<qint32>(p + 4)};
        // Each run must be non-empty and start after the previous one ends, keeping the runs
        // ascending and disjoint; a breach makes the whole entry no set.
        if (r.last < r.first || (!out.runs_.empty() && r.first <= out.runs_.back().last))
            return std::nullopt;
        out.runs_.push_back(r);
    }
    return out;
}
