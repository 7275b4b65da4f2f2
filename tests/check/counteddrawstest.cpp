// Which draws a peña has counted, as runs of days: runs join over days the
// game held no draw on and break where a draw day is missing from the file.
#include "check/counteddraws.h"
#include "store/dates.h"

#include <gtest/gtest.h>

namespace {

CountedDraws::Day day(int y, int m, int d) {
    return CountedDraws::dayOf(oleFromDate(QDate(y, m, d)));
}

using Runs = std::vector<CountedDraws::Run>;

struct Case {
    const char* name;
    CountedDraws start;
    std::vector<CountedDraws::Day> first, then; // added in two passes
    Runs runs;
};

} // namespace

TEST(CountedDraws, RunsJoinOverDaysWithoutADrawAndBreakAtAMissingDraw) {
    const auto tue = [](int m, int d) { return day(2023, m, d); };
    const CountedDraws upTo = CountedDraws::upTo(oleFromDate(QDate(2023, 1, 6)));
    const CountedDraws::Day lowest = upTo.runs().front().first;
    const Case cases[] = {
        {"consecutive draws are one run",
         {},
         {tue(1, 3), tue(1, 6), tue(1, 10)},
         {},
         {{tue(1, 3), tue(1, 10)}}},
        {"a missing Friday breaks the run",
         {},
         {tue(1, 3), tue(1, 10)},
         {},
         {{tue(1, 3), tue(1, 3)}, {tue(1, 10), tue(1, 10)}}},
        {"the Friday filled in later joins them again",
         {},
         {tue(1, 3), tue(1, 10)},
         {tue(1, 6)},
         {{tue(1, 3), tue(1, 10)}}},
        {"before 2011 Tuesdays held no draw: Fridays a week apart join",
         {},
         {day(2010, 1, 1), day(2010, 1, 8)},
         {},
         {{day(2010, 1, 1), day(2010, 1, 8)}}},
        {"an older folder's LastCounted joins the next draw",
         upTo,
         {tue(1, 10)},
         {},
         {{lowest, tue(1, 10)}}},
        {"a wrongly dated draw far ahead stays apart",
         upTo,
         {day(2062, 12, 12)},
         {},
         {{lowest, tue(1, 6)}, {day(2062, 12, 12), day(2062, 12, 12)}}},
        {"a day already held changes nothing", upTo, {tue(1, 3)}, {}, {{lowest, tue(1, 6)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountedDraws set = c.start;
        set.add(c.first);
        set.add(c.then);
        EXPECT_EQ(set.runs(), c.runs);
        for (const auto* days : {&c.first, &c.then})
            for (const CountedDraws::Day d : *days)
                EXPECT_TRUE(set.contains(d));
        // Stored and read back unchanged; a damaged entry is no set.
        EXPECT_EQ(CountedDraws::decode(set.encode()), set);
    }
    for (const QByteArray& damaged :
         {QByteArray(), QByteArray("\x01\x02", 2), QByteArray("\x07\0\0\0\0\0\0\0\0", 9)})
        EXPECT_FALSE(CountedDraws::decode(damaged).has_value());
    // Runs out of order are no set either.
    CountedDraws two;
    two.add(std::vector<CountedDraws::Day>{tue(1, 3), tue(1, 10)});
    QByteArray swapped = two.encode();
    std::rotate(swapped.begin() + 1, swapped.begin() + 9, swapped.end());
    EXPECT_FALSE(CountedDraws::decode(swapped).has_value());
}

TEST(CountedDraws, MissingNamesTheStoredDrawsNotCountedYet) {
    CountedDraws set = CountedDraws::upTo(oleFromDate(QDate(2023, 1, 6)));
    set.add(std::vector<CountedDraws::Day>{day(2023, 1, 20)});
    // Stored: a hole filled (13, 17 January) and a new draw (24 January).
    const std::vector<CountedDraws::Day> stored = {day(2023, 1, 3),  day(2023, 1, 6),
                                                   day(2023, 1, 13), day(2023, 1, 17),
                                                   day(2023, 1, 20), day(2023, 1, 24)};
    EXPECT_EQ(set.missing(stored), (std::vector<qsizetype>{2, 3, 5}));
    EXPECT_TRUE(CountedDraws().missing(stored).size() == stored.size());
    EXPECT_TRUE(CountedDraws::upTo(0).empty());
}
