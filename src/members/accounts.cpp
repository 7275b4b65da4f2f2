/*
 * Works out what each member of one peña owes and has paid. While no fixed fee is in force, each
 * draw's cost is split among that day's share holders. Fixed fees are charged per share on their
 * weekly or monthly days. Payments are summed per member. accountsOf drives this: sharesOn finds
 * who was in on a day, feeOn decides whether a draw is shared, and feeDays lists one fee's days up
 * to the next fee. Each due is kept with its day so that, once sorted, payments can be laid
 * against them to find the last day they cover.
 */
#include "members/accounts.h"

#include "members/split.h"

#include <algorithm>
#include <map>

const MemberAccount* PenaAccounts::of(qint64 member) const {
    for (const MemberAccount& a : members)
        if (a.member == member) return &a;
    return nullptr;
}

QDate sinceOf(const MemberRecord& member) {
    return member.shares.isEmpty() ? QDate() : member.shares.first().since;
}

// Spans are read in stored order and the last one starting on or before day wins, so they must be
// ascending. Before the first span the count is 0. The leaving day itself still counts; only days
// after until give 0.
int sharesOn(const MemberRecord& member, QDate day) {
    if (member.until.isValid() && day > member.until) return 0;
    int shares = 0;
    for (const ShareSpan& s : member.shares)
        if (s.since <= day) shares = s.shares;
    return shares;
}

// The last record whose since is on or before day wins, so fees must be ascending; a
// default-constructed record comes back when none qualifies.
FeeRecord feeOn(const QList<FeeRecord>& fees, QDate day) {
    FeeRecord on;
    for (const FeeRecord& f : fees)
        if (f.since <= day) on = f;
    return on;
}

// Example: a weekly fee since 1 March, no end, today 20 March gives 1, 8 and 15 March; with end 8
// March, only 1 March.
QList<QDate> feeDays(const FeeRecord& fee, QDate end, QDate today) {
    QList<QDate> days;
    if (fee.kind == FeeRecord::SharedCost || !fee.since.isValid()) return days;
    for (int k = 0;; ++k) {
        // Counted from the fee's own day each time: the 31st falls on the
        // last day of shorter months and comes back after them.
        const QDate d = fee.kind == FeeRecord::PerWeek ? fee.since.addDays(7 * qint64(k))
                                                       : fee.since.addMonths(k);
        if (d > today || (end.isValid() && d >= end)) break;
        days.append(d);
    }
    return days;
}

PenaAccounts accountsOf(const PenaMembersData& data, const QList<DrawCost>& draws, QDate today) {
    PenaAccounts out;
    const qsizetype n = data.members.size();
    std::vector<Cents> owed(std::size_t(n), 0);
    // Each member's dues in order of day, for what their payments cover.
    std::vector<std::vector<std::pair<QDate, Cents>>> dues(static_cast<std::size_t>(n));
    // who receives indices into data.members in step with the returned holders, so split parts and
    // fee dues map back to owed and dues by position.
    const auto holdersOn = [&](QDate day, QList<qsizetype>& who) {
        QList<ShareHolder> holders;
        for (qsizetype i = 0; i < n; ++i) {
            const MemberRecord& m = data.members[i];
            if (const int s = sharesOn(m, day); s > 0) {
                holders.append({m.id, m.name, s});
                who.append(i);
            }
        }
        return holders;
    };
    // Only positive amounts become dues, so a zero part adds nothing for payments to cover.
    const auto owe = [&](qsizetype i, QDate day, Cents cents) {
        owed[std::size_t(i)] = addCents(owed[std::size_t(i)], cents);
        if (cents > 0) dues[std::size_t(i)].push_back({day, cents});
    };
    for (const DrawCost& d : draws) {
        // A draw on a day when a fixed fee is in force is charged to no one and counted in no
        // total.
        if (d.day > today || feeOn(data.fees, d.day).kind != FeeRecord::SharedCost) continue;
        QList<qsizetype> who;
        const QList<ShareHolder> holders = holdersOn(d.day, who);
        if (holders.isEmpty()) {
            out.unsharedCost = addCents(out.unsharedCost, d.cents);
            ++out.unsharedDraws;
            continue;
        }
        const QList<Cents> parts = splitByShares(d.cents, holders);
        for (qsizetype k = 0; k < who.size(); ++k)
            owe(who[k], d.day, parts[k]);
        out.sharedCost = addCents(out.sharedCost, d.cents);
        ++out.sharedDraws;
    }
    for (qsizetype f = 0; f < data.fees.size(); ++f) {
        // Each fee's days stop at the next fee's day, which needs fees ascending by since; the
        // last fee runs up to today.
        const QDate end = f + 1 < data.fees.size() ? data.fees[f + 1].since : QDate();
        for (const QDate day : feeDays(data.fees[f], end, today)) {
            QList<qsizetype> who;
            const QList<ShareHolder> holders = holdersOn(day, who);
            for (qsizetype k = 0; k < who.size(); ++k) {
                const Cents due = data.fees[f].cents * holders[k].shares;
                owe(who[k], day, due);
                out.fixedFees = addCents(out.fixedFees, due);
            }
        }
    }
    std::map<qint64, Cents> paid;
    for (const PaymentRecord& p : data.payments)
        paid[p.member] = addCents(paid[p.member], p.cents);
    for (qsizetype i = 0; i < n; ++i) {
        MemberAccount a;
        a.member = data.members[i].id;
        a.owed = owed[std::size_t(i)];
        a.paid = paid[a.member];
        auto& mine = dues[std::size_t(i)];
        // Draw dues and fee dues were appended in two separate passes, so each list is sorted by
        // day here.
        std::stable_sort(mine.begin(), mine.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        Cents running = 0;
        // Example: dues of 500 on 1 March and 500 on 8 March with 700 paid: 500 fits, so
        // paidThrough is 1 March; 1000 exceeds 700 and stops. With no payment it stays null.
        for (const auto& [day, cents] : mine) {
            running = addCents(running, cents);
            if (running > a.paid) break;
            a.paidThrough = day;
        }
        out.members.append(a);
    }
    return out;
}
