#pragma once

#include "check/money.h"
#include "store/memberstore.h"

#include <QDate>
#include <QList>

// What each member of a peña owes and has paid. Until a fixed fee is set,
// each draw's cost is shared by the members in the peña on that draw, by
// their shares then (members/split.h); from a fixed fee's day on, each
// member in owes the fee times their shares on each week's or month's day
// counted from it, up to today.

// One draw the peña played and what it cost.
struct DrawCost {
    QDate day;
    Cents cents = 0;
    bool operator==(const DrawCost&) const = default;
};

struct MemberAccount {
    qint64 member = 0;
    Cents owed = 0;
    Cents paid = 0; // payments less their counter-entries
    // The last day whose due what was paid covers, dues taken in order; null
    // when none is covered.
    QDate paidThrough;
    Cents balance() const { return addCents(paid, -owed); }
};

struct PenaAccounts {
    QList<MemberAccount> members; // in the order of the data's members
    Cents sharedCost = 0;         // of the draws shared among members
    int sharedDraws = 0;
    Cents unsharedCost = 0; // of the draws no member was in on
    int unsharedDraws = 0;
    Cents fixedFees = 0; // what the fixed fees came to
    const MemberAccount* of(qint64 member) const;
};

// A member's shares on `day`; 0 when not in the peña then.
int sharesOn(const MemberRecord& member, QDate day);
// The day a member came in; null for one without shares.
QDate sinceOf(const MemberRecord& member);
// What the members pay on `day`: the latest fee from that day or before, the
// shared cost when there is none.
FeeRecord feeOn(const QList<FeeRecord>& fees, QDate day);
// The days a fixed fee falls due, from its day to the day before `end`
// (null: none) and never after `today`.
QList<QDate> feeDays(const FeeRecord& fee, QDate end, QDate today);

// `draws` ascending; those after today do not count yet.
PenaAccounts accountsOf(const PenaMembersData& data, const QList<DrawCost>& draws, QDate today);
