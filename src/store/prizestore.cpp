/*
 * Keeps premios.dat, one prize record per draw in rising date order, and reports a damaged one.
 * storePrizes sorts the incoming records by date. Each one then either joins a list of draws later
 * than the last kept one, or is inserted or merged into a copy of the kept list. When only later
 * draws came in, they are written after the last record; otherwise the whole merged list is
 * rewritten. prizesOf finds a draw by binary search, which relies on the order isSoundPrizeFile
 * checks.
 */
#include "store/prizestore.h"

#include "store/storeerror.h"

#include <QDir>
#include <algorithm>

bool isSoundPrizeFile(const QList<PrizeRecord>& prizes) {
    for (qsizetype i = 0; i < prizes.size(); ++i) {
        if (!prizes[i].isSound()) return false;
        // Equal dates fail too, so a sound file has one record per draw; an empty list is sound.
        if (i > 0 && !(prizes[i - 1].drawDate < prizes[i].drawDate)) return false;
    }
    return true;
}

// lower_bound gives the first record not before `drawDate`; only an exact date match is returned,
// as a pointer into `kept`.
const PrizeRecord* prizesOf(const QList<PrizeRecord>& kept, double drawDate) {
    const auto at =
        std::lower_bound(kept.begin(), kept.end(), drawDate,
                         [](const PrizeRecord& r, double date) { return r.drawDate < date; });
    return at != kept.end() && at->drawDate == drawDate ? &*at : nullptr;
}

int storePrizes(DataFiles& files, QList<PrizeRecord> incoming) {
    // One record per draw, the last word on each date first.
    std::stable_sort(
        incoming.begin(), incoming.end(),
        [](const PrizeRecord& a, const PrizeRecord& b) { return a.drawDate < b.drawDate; });
    QList<PrizeRecord> kept = files.readAllPrizes();
    // With an empty file `last` is 0, so an incoming draw dated after it is appended rather than
    // merged.
    const double last = kept.isEmpty() ? 0.0 : kept.last().drawDate;
    QList<PrizeRecord> merged = kept;
    QList<PrizeRecord> appended;
    int changes = 0;
    // A known prize is never replaced by an unknown one.
    const auto mergeInto = [](PrizeRecord& kept, const PrizeRecord& in) {
        // Copies each category the incoming record knows (0 or more) and returns whether anything
        // changed, so an identical repeat counts as no change.
        const PrizeRecord before = kept;
        for (std::size_t k = 0; k < kept.cents.size(); ++k)
            if (in.cents[k] >= 0) kept.cents[k] = in.cents[k];
        return !(kept == before);
    };
    for (const PrizeRecord& in : incoming) {
        // A record that knows nothing would only hide that the prizes are missing.
        if (!in.isSound() || !in.known()) continue;
        if (in.drawDate > last) {
            // Incoming is sorted, so records for the same later date are adjacent and fold into
            // one appended record; the draw is counted once, when first appended.
            if (!appended.isEmpty() && appended.last().drawDate == in.drawDate) {
                mergeInto(appended.last(), in);
                continue;
            }
            appended.append(in);
            ++changes;
            continue;
        }
        // Insertion at the lower bound keeps `merged` sorted for the next search.
        const auto at =
            std::lower_bound(merged.begin(), merged.end(), in.drawDate,
                             [](const PrizeRecord& r, double date) { return r.drawDate < date; });
        if (at == merged.end() || at->drawDate != in.drawDate) {
            merged.insert(at, in);
            ++changes;
            continue;
        }
        if (mergeInto(*at, in)) ++changes;
    }
    if (changes == 0) return 0;
    // An unchanged `merged` means no earlier draw was inserted or changed.
    if (merged == kept) {
        // Only later draws: appended, all of them or none.
        QList<QByteArray> records;
        for (const PrizeRecord& p : appended)
            records.append(p.encode());
        // Record numbers start at 1: with 5 records kept, the first new draw goes to record 6.
        files.prizes().write(int(kept.size()) + 1, records);
    } else {
        // Every appended date is later than `last`, so adding them at the end keeps the dates
        // rising.
        merged.append(appended);
        files.rewritePrizes(merged);
    }
    return changes;
}

KeptDrawFile keepDamagedPrizeFile(DataFiles& files) {
    // The callback empties the file through a rewrite with no records.
    return keepDamagedFile(files, files.prizes(), kPrizeFile, kDamagedPrizesFileBase,
                           [&] { files.rewritePrizes({}); });
}

QString damagedPrizesText(const KeptDrawFile& kept) {
    QString text =
        QStringLiteral("Archivo de premios no válido: se empieza de nuevo con los premios "
                       "de los sorteos que se bajen a partir de ahora.");
    // An empty path means no copy was made, so the line about the copy is left out.
    if (!kept.path.isEmpty())
        text += QStringLiteral("\r\nSe ha guardado una copia del archivo dañado en:\r\n%1")
                    .arg(QDir::toNativeSeparators(kept.path));
    if (!kept.emptied)
        text += QStringLiteral("\r\nNo se ha podido vaciar el archivo premios.dat: se ha dejado "
                               "como estaba.");
    return text;
}
