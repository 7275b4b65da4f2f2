/*
 * Divides a cost into whole cents by shares using the largest-remainder rule. Each holder first
 * gets the truncated quotient of cost times shares over the total shares. The leftover cents then
 * go one each to the holders with the biggest remainders, in a fully ordered sequence.
 */
#include "members/split.h"

#include <algorithm>
#include <numeric>
#include <vector>

QList<Cents> splitByShares(Cents cost, const QList<ShareHolder>& holders) {
    QList<Cents> parts;
    if (holders.isEmpty()) return parts;
    // A negative cost is split as its magnitude and each part negated, so a refund mirrors the
    // charge and its extra cents land on the same holders.
    if (cost < 0) {
        parts = splitByShares(-cost, holders);
        for (Cents& p : parts)
            p = -p;
        return parts;
    }
    // Negative shares count as zero, both in the total and in each claim below.
    qint64 total = 0;
    for (const ShareHolder& h : holders)
        total += std::max(h.shares, 0);
    parts.resize(holders.size());
    // When no holder has a positive share, every part stays zero.
    if (total == 0) return parts;
    // A draw's cost is far below 2^63 / 9801: no product overflows.
    std::vector<qint64> remainders(std::size_t(holders.size()));
    Cents given = 0;
    // Example: cost 100 over shares 1, 1, 1 gives total 3, claims of 100, parts of 33 and
    // remainders of 1 each, so given is 99 and one cent is left.
    for (qsizetype i = 0; i < holders.size(); ++i) {
        const qint64 claim = cost * std::max(holders[i].shares, 0);
        parts[i] = claim / total;
        remainders[std::size_t(i)] = claim % total;
        given += parts[i];
    }
    std::vector<qsizetype> order(std::size_t(holders.size()));
    std::iota(order.begin(), order.end(), 0);
    // Ties on remainder fall back to case-insensitive name, then exact name, then id. This makes
    // the order total, so the result does not depend on how std::sort handles equal elements.
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const qint64 ra = remainders[std::size_t(a)], rb = remainders[std::size_t(b)];
        if (ra != rb) return ra > rb;
        const int byName = QString::compare(holders[a].name, holders[b].name, Qt::CaseInsensitive);
        if (byName != 0) return byName < 0;
        const int exact = QString::compare(holders[a].name, holders[b].name);
        if (exact != 0) return exact < 0;
        return holders[a].id < holders[b].id;
    });
    // Fewer cents are left than there are holders.
    for (Cents left = cost - given, k = 0; left > 0; --left, ++k)
        ++parts[order[std::size_t(k)]];
    return parts;
}
