/*
 * Holds the game's eras as a table, oldest first, and answers questions from it. It finds the era
 * of a date, converts between official category numbers and the program's categories by matching
 * number and star patterns, decides draw days, and gives a mask of paid categories.
 * officialCategory and paidCategories build per-era tables on their first call.
 */
#include "check/gamerules.h"

#include "store/dates.h"

namespace {

// The first era lists 12 categories, so its 13th pattern {-1,-1} lies beyond `categories` and is
// never read.
const std::array<GameEra, 3> kEras{{
    {QDate(2004, 2, 13),
     false,
     9,
     12,
     {{{5, 2},
       {5, 1},
       {5, 0},
       {4, 2},
       {4, 1},
       {4, 0},
       {3, 2},
       {3, 1},
       {2, 2},
       {3, 0},
       {1, 2},
       {2, 1},
       {-1, -1}}}},
    {QDate(2011, 5, 10),
     true,
     11,
     13,
     {{{5, 2},
       {5, 1},
       {5, 0},
       {4, 2},
       {4, 1},
       {4, 0},
       {3, 2},
       {2, 2},
       {3, 1},
       {3, 0},
       {1, 2},
       {2, 1},
       {2, 0}}}},
    {QDate(2016, 9, 27),
     true,
     12,
     13,
     {{{5, 2},
       {5, 1},
       {5, 0},
       {4, 2},
       {4, 1},
       {3, 2},
       {4, 0},
       {2, 2},
       {3, 1},
       {3, 0},
       {1, 2},
       {2, 1},
       {2, 0}}}},
}};

} // namespace

const std::array<GameEra, 3>& gameEras() {
    return kEras;
}

const GameEra& gameEra(QDate day) {
    // Walks newest first and returns the first era that started on or before the day.
    for (auto era = kEras.rbegin(); era != kEras.rend(); ++era)
        if (day >= era->from) return *era;
    return kEras.front();
}

int programCategory(const GameEra& era, int official) {
    if (official < 1 || official > era.categories) return 0;
    const PrizeCategory p = era.official[std::size_t(official - 1)];
    // Searches all 13 program categories for the same number and star counts.
    for (int k = 1; k <= 13; ++k)
        if (category(k).numbers == p.numbers && category(k).stars == p.stars) return k;
    return 0;
}

int officialCategory(const GameEra& era, int k) {
    // Worked out once per era: asked for every category of every draw.
    static const std::array<std::array<int, 14>, 3> official = [] {
        std::array<std::array<int, 14>, 3> out{};
        for (std::size_t e = 0; e < kEras.size(); ++e)
            for (int c = 1; c <= kEras[e].categories; ++c)
                if (const int p = programCategory(kEras[e], c)) out[e][std::size_t(p)] = c;
        return out;
    }();
    if (k < 1 || k > 13) return 0;
    // Eras are recognised by address. An era that is not in the table falls through to the slower
    // search below.
    for (std::size_t e = 0; e < kEras.size(); ++e)
        if (&era == &kEras[e]) return official[e][std::size_t(k)];
    for (int c = 1; c <= era.categories; ++c)
        if (programCategory(era, c) == k) return c;
    return 0;
}

bool isDrawDay(QDate day) {
    if (day < kFirstDraw) return false;
    const int weekday = day.dayOfWeek();
    // Fridays always count as draw days, and Tuesdays only in eras whose tuesdays flag is set.
    return weekday == Qt::Friday || (weekday == Qt::Tuesday && gameEra(day).tuesdays);
}

std::uint16_t paidCategories(double drawDate) {
    static const std::array<std::uint16_t, 3> masks = [] {
        std::array<std::uint16_t, 3> out{};
        for (std::size_t e = 0; e < out.size(); ++e)
            for (int k = 1; k <= 13; ++k)
                if (officialCategory(kEras[e], k) != 0) out[e] |= std::uint16_t(1u << (k - 1));
        return out;
    }();
    const QDate day = dateFromOle(drawDate);
    // Counting down with e-- > 0 keeps the unsigned index from wrapping below zero.
    for (std::size_t e = kEras.size(); e-- > 0;)
        if (day >= kEras[e].from) return masks[e];
    // Before the first draw (only a damaged or a made-up file holds one):
    // the first rules.
    return masks[0];
}
