/*
 * Derives the status panel's contents. These are how many stored draws played for at least one
 * peña, the next Tuesday or Friday draw, a warning of how many weeks of draws are missing, and the
 * texts and enables shown. The DataFiles overload reads both files and replaces the texts when the
 * draws file could not be opened.
 */
#include "app/status.h"

#include "store/datafiles.h"
#include "store/dates.h"
#include "store/dayfilter.h"

#include <algorithm>
#include <cmath>

int countPlayedDraws(const QList<DrawRecord>& draws, const QList<PenaRecord>& penas) {
    // Without a peña no day filter exists, so no draw counts as played.
    if (penas.isEmpty()) return 0;
    QList<int> filters;
    filters.reserve(penas.size());
    for (const PenaRecord& p : penas)
        filters.append(dayFilterCode(p.dayFilterText()));
    // From the earliest start of any peña: with "Juega desde" a later peña
    // may start before the first one.
    double createdFirst = penas.first().createdOn;
    for (const PenaRecord& p : penas)
        createdFirst = std::min(createdFirst, p.createdOn);
    qsizetype start = 0;
    // Only the leading draws dated before createdFirst are skipped, so the count relies on the
    // draws being oldest first.
    while (start < draws.size() && draws[start].drawDate < createdFirst)
        ++start;
    int played = 0;
    for (qsizetype i = start; i < draws.size(); ++i) {
        const int weekday = drawWeekday(draws[i].drawDate);
        for (const int f : filters) {
            // A draw counts once, however many peñas play it: the break stops at the first filter
            // that plays its weekday.
            if (dayCodePlays(f, weekday)) {
                ++played;
                break;
            }
        }
    }
    return played;
}

QDate nextDrawDate(QDate today, double latestDrawDate) {
    QDate day = today;
    // When the latest stored draw is today, today's draw is already in, so the search starts
    // tomorrow. On a Tuesday already stored, the next draw given is Friday.
    if (oleFromDate(today) == latestDrawDate) day = day.addDays(1);
    while (day.dayOfWeek() != Qt::Tuesday && day.dayOfWeek() != Qt::Friday)
        day = day.addDays(1);
    return day;
}

QString weeksMissingText(double latestDrawDate, QDate today) {
    const double days = oleFromDate(today) - latestDrawDate;
    // A stored date that is no day at all (a damaged record) counts as none.
    if (!std::isfinite(days) || !dateFromOle(latestDrawDate).isValid())
        return QStringLiteral("No se ha actualizado nunca");
    if (days <= 7) return {};
    if (days < 16) return QStringLiteral("Falta 1 semana por actualizar");
    // A latest date of 0 means no draw stored; it is tested only after the seven- and sixteen-day
    // cases.
    if (latestDrawDate == 0) return QStringLiteral("No se ha actualizado nunca");
    // The weeks are the whole days divided by 7: 30 days gives 4, "Faltan 4 semanas por
    // actualizar".
    return QStringLiteral("Faltan %1 semanas por actualizar").arg(static_cast<qint64>(days) / 7);
}

StatusView computeStatus(const QList<DrawRecord>& draws, const QList<PenaRecord>& penas,
                         QDate today) {
    StatusView v;
    // Records are numbered from 1, so 52 stored draws make record 53 the next.
    v.nextDrawRecord = static_cast<int>(draws.size()) + 1;
    if (!draws.isEmpty()) v.latestDraw = draws.last();
    v.playedDraws = countPlayedDraws(draws, penas);
    const double latest = v.latestDraw.drawDate;
    const QDate latestDay = dateFromOle(latest);
    // A date of 0 or one that is no day leaves the option boxes as the StatusView default.
    if (latest != 0 && latestDay.isValid()) {
        v.lastUpdate = longDate(latestDay);
        v.optionBoxesEnabled = true;
    } else {
        v.lastUpdate = QStringLiteral("Fichero de datos vacío.");
    }
    v.drawsToShowEnabled = !draws.isEmpty();
    v.drawsToShowMaximum = static_cast<int>(draws.size());
    v.nextDraw = longDate(nextDrawDate(today, latest));
    v.warning = weeksMissingText(latest, today);
    v.warningBlinks = !v.warning.isEmpty();
    return v;
}

StatusView computeStatus(DataFiles& files, QDate today) {
    StatusView v = computeStatus(files.readAllDraws(), files.readAllPenas(), today);
    // A file that could not be opened is not an empty one.
    if (!files.draws().isOpen()) {
        v.lastUpdate = QStringLiteral("No se ha podido abrir el archivo %1.").arg(kDrawFile);
        // The warning is cleared too, so an unreadable file does not blink as if it were out of
        // date.
        v.warning.clear();
        v.warningBlinks = false;
    }
    return v;
}
