// What each member owes and has paid, over share periods, leavings, fixed
// fees and cancelled payments.
#include "members/accounts.h"

#include <gtest/gtest.h>

namespace {

// Builds a member from share spans, each a start day and a count. A null until means the member
// has not left.
MemberRecord member(qint64 id, const char* name, QList<ShareSpan> shares, QDate until = {}) {
    MemberRecord m;
    m.id = id;
    m.name = QString::fromLatin1(name);
    m.shares = std::move(shares);
    m.until = until;
    return m;
}

// cancels holds the id of the payment this one cancels, and is 0 for an ordinary payment. The way
// is Efectivo.
PaymentRecord paid(qint64 id, qint64 member, QDate day, Cents cents, qint64 cancels = 0) {
    return {id, member, day, cents, QStringLiteral("Efectivo"), QString(), cancels};
}

// Tuesdays and Fridays of January 2024 at 5,00 € each: 2, 5, 9, 12, ... 30.
QList<DrawCost> january() {
    QList<DrawCost> out;
    // After a Tuesday the next draw is 3 days on and after a Friday 4, so the dates run 2, 5, 9 …
    // 30. The loop stops on 2 February, giving 9 draws.
    for (QDate d(2024, 1, 2); d.month() == 1; d = d.addDays(d.dayOfWeek() == Qt::Tuesday ? 3 : 4))
        out.append({d, 500});
    return out;
}

} // namespace

TEST(Accounts, NamedRoads) {
    const QDate jan1(2024, 1, 1);
    struct Case {
        const char* what;
        PenaMembersData data;
        QDate today;
        QList<Cents> owed, paid;
        QList<QDate> paidThrough;
        // The cost of draws no member shares in; 0 unless a case sets it.
        Cents unshared = 0;
    };
    // With 9 draws of 500 cents split 1:4, A owes 100 and B 400 per draw. A today of 9 January
    // counts the 2nd, 5th and 9th, 1500 in all. A member who came in on the 20th owes the 23rd,
    // 26th and 30th, while the six earlier draws, 3000, stay unshared.
    const Case cases[] = {
        {"two members, 1 and 4 shares, all January (9 draws)",
         {{member(1, "A", {{jan1, 1}}), member(2, "B", {{jan1, 4}})}, {}, {}},
         QDate(2024, 1, 31),
         {900, 3600},
         {0, 0},
         {QDate(), QDate()}},
        {"draws after today are not owed yet",
         {{member(1, "A", {{jan1, 1}})}, {}, {}},
         QDate(2024, 1, 9),
         {1500},
         {0},
         {QDate()}},
        {"shares from a day on: 1, then 3 from the 15th",
         {{member(1, "A", {{jan1, 1}, {QDate(2024, 1, 15), 3}}), member(2, "B", {{jan1, 1}})},
          {},
          {}},
         QDate(2024, 1, 31),
         // 2, 5, 9, 12 split 1:1 (250 each); 16, 19, 23, 26, 30 split 3:1.
         {4 * 250 + 5 * 375, 4 * 250 + 5 * 125},
         {0, 0},
         {QDate(), QDate()}},
        {"a member who left on the 12th pays that draw, not the next",
         {{member(1, "A", {{jan1, 1}}, QDate(2024, 1, 12)), member(2, "B", {{jan1, 1}})}, {}, {}},
         QDate(2024, 1, 31),
         {4 * 250, 4 * 250 + 5 * 500},
         {0, 0},
         {QDate(), QDate()}},
        {"draws before anyone came in are nobody's",
         {{member(1, "A", {{QDate(2024, 1, 20), 2}})}, {}, {}},
         QDate(2024, 1, 31),
         {3 * 500},
         {0},
         {QDate()},
         6 * 500},
        {"payments cover dues in order; a cancelled one counts for nothing",
         {{member(1, "A", {{jan1, 1}})},
          {paid(1, 1, QDate(2024, 1, 3), 1200), paid(2, 1, QDate(2024, 1, 4), 5000),
           paid(3, 1, QDate(2024, 1, 5), -5000, 2)},
          {}},
         QDate(2024, 1, 31),
         {4500},
         {1200},
         {QDate(2024, 1, 5)}}, // 5,00 + 5,00 covered; the third 5,00 is not
        {"a weekly fee from the 8th replaces the split: 4 weeks up to the 29th",
         {{member(1, "A", {{jan1, 2}}), member(2, "B", {{jan1, 1}})},
          {paid(1, 2, QDate(2024, 1, 8), 10000)},
          {{QDate(2024, 1, 8), FeeRecord::PerWeek, 300}}},
         QDate(2024, 1, 31),
         // 2 and 5 shared 2:1 (333 + 167), then 8, 15, 22, 29 at 3,00 per share.
         {2 * 333 + 4 * 600, 2 * 167 + 4 * 300},
         {0, 10000},
         {QDate(), QDate(2024, 1, 29)}},
        {"a monthly fee on the 31st falls on the last day of shorter months",
         {{member(1, "A", {{jan1, 1}})}, {}, {{QDate(2024, 1, 31), FeeRecord::PerMonth, 1000}}},
         QDate(2024, 4, 30),
         // January's draws to the 30th, then 31/1, 29/2, 31/3, 30/4.
         {9 * 500 + 4 * 1000},
         {0},
         {QDate()}},
        {"back to the split after a fee",
         {{member(1, "A", {{jan1, 1}})},
          {},
          {{QDate(2024, 1, 1), FeeRecord::PerWeek, 100},
           {QDate(2024, 1, 15), FeeRecord::SharedCost, 0}}},
         QDate(2024, 1, 31),
         {2 * 100 + 5 * 500}, // weeks of the 1st and 8th, then the draws from the 16th
         {0},
         {QDate()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The extra 2 February draw falls after every case's today except the monthly-fee case,
        // where the fee from 31 January replaces the split.
        const PenaAccounts a =
            accountsOf(c.data, january() + QList<DrawCost>{{QDate(2024, 2, 2), 500}}, c.today);
        ASSERT_EQ(a.members.size(), c.owed.size());
        for (qsizetype i = 0; i < c.owed.size(); ++i) {
            EXPECT_EQ(a.members[i].owed, c.owed[i]) << "member " << i;
            EXPECT_EQ(a.members[i].paid, c.paid[i]) << "member " << i;
            EXPECT_EQ(a.members[i].paidThrough, c.paidThrough[i]) << "member " << i;
            // balance is paid minus owed.
            EXPECT_EQ(a.members[i].balance(), c.paid[i] - c.owed[i]);
        }
        EXPECT_EQ(a.unsharedCost, c.unshared);
    }
}
