/*
 * Lists what a peña played on each draw from start on. It runs penaMoney on a copy of the peña
 * whose creation day is moved to start, counting up to the newest stored draw. The result is empty
 * when no draws are stored or start is null.
 */
#include "members/drawcosts.h"

#include "check/money.h"
#include "store/dates.h"

#include <algorithm>

QList<DrawCost> drawCosts(const PenaRecord& pena, QDate start, const QList<DrawRecord>& draws,
                          const QList<PrizeRecord>& prizes) {
    QList<DrawCost> out;
    if (draws.isEmpty() || !start.isValid()) return out;
    double newest = 0;
    for (const DrawRecord& d : draws)
        newest = std::max(newest, d.drawDate);
    // Only the copy's creation day changes, so the stored peña keeps its own hit counters' day.
    PenaRecord from = pena;
    from.createdOn = oleFromDate(start);
    const PenaMoney money = penaMoney(from, CountedDraws::upTo(newest), draws, prizes);
    out.reserve(money.draws.size());
    for (const DrawMoney& m : money.draws)
        out.append({dateFromOle(m.draw.drawDate), m.played});
    return out;
}
