#include "download/history.h"

#include "check/gamerules.h"
#include "download/busca.h"
#include "store/dates.h"

#include <QSet>

QList<HistoryWindow> missingWindows(QDate today, const QList<DrawRecord>& draws,
                                    const QList<PrizeRecord>& prizes) {
    QSet<qint64> withDraw, withPrizes;
    for (const DrawRecord& d : draws)
        withDraw.insert(dateFromOle(d.drawDate).toJulianDay());
    // A record that knows no prize is asked for again.
    for (const PrizeRecord& p : prizes)
        if (p.known()) withPrizes.insert(dateFromOle(p.drawDate).toJulianDay());
    QList<HistoryWindow> out;
    for (QDate first = kFirstDraw; first <= today; first = first.addDays(kHistoryWindowDays)) {
        const QDate last = std::min(first.addDays(kHistoryWindowDays - 1), today);
        // Today's draw may not have been held yet: it never makes a window lack.
        for (QDate day = first; day <= last && day < today; day = day.addDays(1)) {
            const qint64 j = day.toJulianDay();
            if (isDrawDay(day) && (!withDraw.contains(j) || !withPrizes.contains(j))) {
                out.append({first, last});
                break;
            }
        }
    }
    return out;
}

namespace {

// "n - n - n - n - n - s - s": five different numbers from 1 to 50, two
// different stars within the stars of the draw's time.
DrawRecord drawOf(QDate day, const QString& combination) {
    const QStringList parts = combination.split(QLatin1Char('-'));
    if (parts.size() != 7) throw ParseError("not seven values");
    const int highestStar = gameEra(day).highestStar;
    DrawRecord draw;
    draw.drawDate = oleFromDate(day);
    for (int k = 0; k < 7; ++k) {
        bool ok = false;
        const int v = parts[k].trimmed().toInt(&ok);
        const int high = k < 5 ? 50 : highestStar;
        if (!ok || v < 1 || v > high) throw ParseError("a value out of range");
        if (k < 5)
            draw.numbers[std::size_t(k)] = qint16(v);
        else
            draw.stars[std::size_t(k - 5)] = qint16(v);
    }
    for (std::size_t a = 0; a < 5; ++a)
        for (std::size_t b = a + 1; b < 5; ++b)
            if (draw.numbers[a] == draw.numbers[b]) throw ParseError("a number twice");
    if (draw.stars[0] == draw.stars[1]) throw ParseError("a star twice");
    return draw;
}

} // namespace

WindowAnswer readWindowAnswer(QStringView answer, const HistoryWindow& window) {
    const AnswerRead read = readAnswer(answer);
    if (read.strayKeys > 0) throw ParseError("a draw key out of place");
    WindowAnswer out;
    for (qsizetype i = read.draws.size() - 1; i >= 0; --i) {
        const AnswerEntry& entry = read.draws[i];
        if (!entry.date) throw ParseError("not a date");
        const QDate day = *entry.date;
        if (!window.contains(day)) throw ParseError("a draw outside the window");
        if (!isDrawDay(day)) throw ParseError("not a draw day of its time");
        if (entry.combinations.size() != 1) throw ParseError("dates and combinations differ");
        if (entry.doubtfulPrizes) throw ParseError("a category given twice");
        const DrawRecord draw = drawOf(day, entry.combinations.first());
        if (!out.draws.isEmpty() && !(out.draws.last().drawDate < draw.drawDate))
            throw ParseError("dates out of order");
        out.draws.append(draw);
        if (entry.prizes.known()) out.prizes.append(entry.prizes);
    }
    return out;
}
