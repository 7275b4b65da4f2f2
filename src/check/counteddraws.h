#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <optional>
#include <span>
#include <vector>

// The draws a peña has dealt with: each stored draw, once a pass has looked
// at it, added its prizes to the peña's hits if it played for the peña, and
// is never counted again, also after it was deleted and brought back. Kept
// as runs of days: a run holds every draw dated within it, so runs only
// break where a draw day of the game is missing from the file (a hole that
// a later download or an import may fill).
struct DrawRecord;

// The stored draws in day order (a damaged file out of date order sorted,
// equal days kept in file order): the record indexes, and each one's day
// (CountedDraws::dayOf) by record.
struct DrawsByDay {
    std::vector<qsizetype> order;
    std::vector<qint32> days;
};
template <class Draws> DrawsByDay drawsByDay(const Draws& draws);

class CountedDraws {
public:
    using Day = qint32; // an OLE date's whole day
    struct Run {
        Day first, last;
        bool operator==(const Run&) const = default;
    };

    CountedDraws() = default;
    // A peña of an older folder, or one the ledger does not know: every draw
    // up to its LastCounted has been counted (none when it is 0).
    static CountedDraws upTo(double lastCounted);

    static Day dayOf(double drawDate);
    bool contains(Day day) const;
    bool contains(double drawDate) const { return contains(dayOf(drawDate)); }
    bool empty() const { return runs_.empty(); }
    const std::vector<Run>& runs() const { return runs_; }

    // Adds days (ascending) and joins two runs whenever no draw day of the
    // game lies between them.
    void add(std::span<const Day> ascending);
    // The positions in `days` (ascending) of the days not in the set.
    std::vector<qsizetype> missing(std::span<const Day> ascending) const;

    QByteArray encode() const;
    // Nothing for bytes that are no set (a damaged entry).
    static std::optional<CountedDraws> decode(const QByteArray& bytes);

    bool operator==(const CountedDraws&) const = default;

private:
    void join();
    std::vector<Run> runs_; // ascending, disjoint, never joinable
};

template <class Draws> DrawsByDay drawsByDay(const Draws& draws) {
    DrawsByDay out;
    out.order.resize(std::size_t(draws.size()));
    out.days.reserve(std::size_t(draws.size()));
    for (qsizetype i = 0; i < qsizetype(draws.size()); ++i) {
        out.order[std::size_t(i)] = i;
        out.days.push_back(CountedDraws::dayOf(draws[i].drawDate));
    }
    if (!std::is_sorted(out.days.begin(), out.days.end()))
        std::stable_sort(out.order.begin(), out.order.end(), [&](qsizetype a, qsizetype b) {
            return out.days[std::size_t(a)] < out.days[std::size_t(b)];
        });
    return out;
}
