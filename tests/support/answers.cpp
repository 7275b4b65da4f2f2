/*
 * Builds repeatable fake answers for tests in the shape of a draw-results service's JSON.
 * drawsBetween walks the calendar from `last` back to `first`. It takes only Tuesdays and Fridays
 * and seeds a generator with each date's Julian day, so a date always gets the same five numbers
 * from 1 to 50 and two stars from 1 to 12. drawJson writes one draw into a fixed template with one
 * prize row per category. answerJson and historyAnswer join those objects into an array in the
 * order they are given. historyBetween adjusts the drawn stars to the rules of each period, and
 * historyPrizeCents, prizeTexts and euroTexts derive and format prizes from the date.
 */
#include "support/answers.h"

#include <QStringList>
#include <algorithm>
#include <random>

QList<AnswerDraw> drawsBetween(QDate first, QDate last) {
    QList<AnswerDraw> out;
    // The loop runs backwards, so the list comes out newest first; when `first` is after `last` it
    // is empty.
    for (QDate d = last; d >= first; d = d.addDays(-1)) {
        if (d.dayOfWeek() != Qt::Tuesday && d.dayOfWeek() != Qt::Friday) continue;
        // Seeding from the Julian day makes every run, and historyBetween too, see the same draw
        // for a date.
        std::mt19937 gen(static_cast<unsigned>(d.toJulianDay()));
        std::array<int, 50> pool{};
        for (int i = 0; i < 50; ++i)
            pool[i] = i + 1;
        // Shuffling 1..50 and keeping the first five gives five different numbers; the stars are
        // shuffled afterwards with the same generator.
        std::shuffle(pool.begin(), pool.end(), gen);
        std::array<int, 12> stars{};
        for (int i = 0; i < 12; ++i)
            stars[i] = i + 1;
        std::shuffle(stars.begin(), stars.end(), gen);
        AnswerDraw draw{d, {pool[0], pool[1], pool[2], pool[3], pool[4]}, {stars[0], stars[1]}};
        std::sort(draw.numbers.begin(), draw.numbers.end());
        std::sort(draw.stars.begin(), draw.stars.end());
        out.append(draw);
    }
    return out;
}

QString drawJson(const AnswerDraw& draw, const QString& combination, const QStringList& prizes) {
    const QString day = draw.date.toString(QStringLiteral("yyyy-MM-dd"));
    // Pads to two digits, so 3 becomes "03" while 11 stays "11".
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    QString combo = combination;
    // Only a null string is replaced; an explicit "" is kept. For example, numbers {3,17,22,40,45}
    // and stars {2,11} give "3 - 17 - 22 - 40 - 45 - 02 - 11".
    if (combo.isNull()) {
        QStringList parts;
        for (int n : draw.numbers)
            parts.append(QString::number(n));
        for (int s : draw.stars)
            parts.append(two(s));
        combo = parts.join(QStringLiteral(" - "));
    }
    static const char* const kCategories[13] = {"5 + 2", "5 + 1", "5 + 0", "4 + 2", "4 + 1",
                                                "4 + 0", "3 + 2", "2 + 2", "3 + 1", "3 + 0",
                                                "1 + 2", "2 + 1", "2 + 0"};
    QStringList rows;
    // Without prizes there are 13 rows with made-up amounts of 130000000 divided by the cube of
    // the row number: row 1 is "130000000.00" and row 2 is "16250000.00". The winner counts are
    // k*37 and k*211, so row 1 has 0 and 0.
    for (int k = 0; k < (prizes.isEmpty() ? 13 : int(prizes.size())); ++k)
        rows.append(
            QStringLiteral("{\"tipo\":\"%1\u00aa Categor\u00eda (%2)\",\"categoria\":%1,"
                           "\"premio\":\"%3\",\"ganadores\":\"%4\",\"ganadores_eu\":\"%5\"}")
                .arg(k + 1)
                .arg(QLatin1String(kCategories[k]))
                .arg(!prizes.isEmpty()
                         ? prizes[k]
                         : QString::number(130000000.0 / ((k + 1) * (k + 1) * (k + 1)), 'f', 2))
                .arg(k * 37)
                .arg(k * 211));
    // The compact date, such as "20230307" for 7 March 2023, goes into the draw's id and its
    // document path.
    const QString id = draw.date.toString(QStringLiteral("yyyyMMdd"));
    // Any draw that is not on a Tuesday is named "viernes".
    return QStringLiteral(
               "{\"id_sorteo\":\"%1005\",\"fecha_sorteo\":\"%2 21:00:00\","
               "\"dia_semana\":\"%3\",\"id_juego\":\"EMIL\",\"game_id\":\"EMIL\","
               "\"anyo\":\"%4\",\"premio_bote\":\"17000000.00\",\"apuestas\":\"31553204\","
               "\"combinacion\":\"%5\",\"combinacion_acta\":\" - %5\","
               "\"premios\":\"38274891.14\",\"fondo_bote\":\"0\",\"escrutinio\":[%6],"
               "\"millon\":{\"codigo\":\"VXR40231\",\"premio\":\"1000000\"},"
               "\"documentos\":[{\"tipo\":\"Escrutinio\",\"nombre\":\"Acta\","
               "\"urlContenido\":\"/f/loterias/documentos/Euromillones/%1.pdf\"}]}")
        .arg(id, day,
             draw.date.dayOfWeek() == Qt::Tuesday ? QStringLiteral("martes")
                                                  : QStringLiteral("viernes"),
             QString::number(draw.date.year()), combo, rows.join(QLatin1Char(',')));
}

QString answerJson(const QList<AnswerDraw>& newestFirst) {
    QStringList parts;
    for (const AnswerDraw& d : newestFirst)
        parts.append(drawJson(d));
    // An empty list gives "[]".
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

QString errorPage(int length) {
    QString page = QStringLiteral("<!DOCTYPE html><html><head><title>Servicio no disponible</title>"
                                  "</head><body><h1>503 Service Unavailable</h1>");
    // Whole paragraphs are appended until the size reaches `length`, so the page can run past it;
    // a `length` at or below the head adds none.
    while (page.size() < length)
        page += QStringLiteral("<p class=\"aviso\">El servicio de resultados est\u00e1 en "
                               "mantenimiento. Disculpe las molestias.</p>");
    return page + QStringLiteral("</body></html>");
}

namespace {

const QDate kTuesdaysFrom(2011, 5, 10);
const QDate kTwelveStarsFrom(2016, 9, 27);

} // namespace

QList<AnswerDraw> historyBetween(QDate first, QDate last) {
    QList<AnswerDraw> out;
    // Days before 2004-02-13 are never produced, whatever `first` is.
    for (const AnswerDraw& d : drawsBetween(std::max(first, QDate(2004, 2, 13)), last)) {
        // Before kTuesdaysFrom only Fridays are kept.
        if (d.date.dayOfWeek() == Qt::Tuesday && d.date < kTuesdaysFrom) continue;
        // Stars run up to 9 before kTuesdaysFrom, up to 11 before kTwelveStarsFrom, and up to 12
        // from then on.
        const int highest = d.date < kTuesdaysFrom ? 9 : d.date < kTwelveStarsFrom ? 11 : 12;
        AnswerDraw draw = d;
        // Stars of their time, still two different ones.
        draw.stars = {1 + (d.stars[0] - 1) % highest, 1 + (d.stars[1] - 1) % highest};
        // Folding can make the two stars equal: with highest 9, stars 2 and 11 both become 2, and
        // the second is moved to 1 + 2 % 9 = 3, with 9 wrapping to 1.
        if (draw.stars[0] == draw.stars[1]) draw.stars[1] = 1 + draw.stars[0] % highest;
        // Folding can also reverse the order: stars 5 and 10 with highest 9 become 5 and 1, which
        // sorts to 1 and 5.
        std::sort(draw.stars.begin(), draw.stars.end());
        out.append(draw);
    }
    return out;
}

QList<qint64> historyPrizeCents(const AnswerDraw& draw) {
    // 12 categories before kTuesdaysFrom, and 13 from that date.
    const int categories = draw.date < kTuesdaysFrom ? 12 : 13;
    QList<qint64> out;
    const qint64 seed = draw.date.toJulianDay();
    // The base factor runs from 1 to 9973 and is divided by (k+1)³, and (seed+k) % 100 varies the
    // cents. When seed % 9973 is 9972, category 1 gets 100000000 cents plus seed % 100.
    for (int k = 0; k < categories; ++k)
        out.append((seed % 9973 + 1) * 100000000LL / ((k + 1) * (k + 1) * (k + 1)) / 9973 +
                   (seed + k) % 100);
    return out;
}

QStringList prizeTexts(const QList<qint64>& cents) {
    QStringList out;
    for (qint64 c : cents)
        out.append(QStringLiteral("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0')));
    return out;
}

QStringList euroTexts(const QList<qint64>& cents) {
    QStringList out;
    for (qsizetype i = 0; i < cents.size(); ++i) {
        QString whole = QString::number(cents[i] / 100);
        // Dots are inserted from the right: "1234567" gets one at 4 and then at 1, giving
        // "1.234.567". For "123456" the loop stops at 0, so no dot leads the text.
        for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
            whole.insert(at, QLatin1Char('.'));
        // Even indices get a plain space before the euro sign and odd ones a no-break space, so
        // index 0 reads "1.234.567,89 €".
        out.append(QStringLiteral("%1,%2%3\u20ac")
                       .arg(whole)
                       .arg(cents[i] % 100, 2, 10, QLatin1Char('0'))
                       .arg(i % 2 ? QChar(0x00A0) : QChar(u' ')));
    }
    return out;
}

QString historyAnswer(const QList<AnswerDraw>& newestFirst, bool euros) {
    QStringList parts;
    for (const AnswerDraw& d : newestFirst) {
        const QList<qint64> cents = historyPrizeCents(d);
        // The null combination makes drawJson build the text from the draw's own numbers and
        // stars.
        parts.append(drawJson(d, QString(), euros ? euroTexts(cents) : prizeTexts(cents)));
    }
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}
