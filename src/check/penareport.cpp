/*
 * Lays out one peña's report from its record and its PenaMoney, and writes the report as a CSV
 * file. penaReport copies the record's bets and the per-draw lines and totals into text-ready
 * fields. penaCsv writes the header rows, then a line per draw with the 13 category counts and
 * amounts, then the totals. Every field passes through csvField, which guards against formulas and
 * quotes where needed.
 */
#include "check/penareport.h"

#include "check/breakdown.h"
#include "check/categories.h"
#include "check/penabets.h"
#include "store/bettext.h"
#include "store/dates.h"

#include <QDir>

namespace {

QString drawCombination(const DrawRecord& d) {
    return betValuesText(d.numbers.data(), 5, Padding::None) + QStringLiteral(" + ") +
           betValuesText(d.stars.data(), 2, Padding::None);
}

QString prizesText(const CategoryCounts& bets) {
    QStringList parts;
    // Only categories with winning bets are listed, in order 1 to 13.
    for (int k = 1; k <= kCategories; ++k)
        if (const int c = bets[std::size_t(k - 1)])
            parts.append(categoryHeading(k) + QStringLiteral(": ") + QString::number(c));
    return parts.isEmpty() ? QStringLiteral("-") : parts.join(QStringLiteral(", "));
}

QString csvLine(const QStringList& fields) {
    QStringList quoted;
    for (const QString& f : fields)
        quoted.append(csvField(f));
    // Fields are separated by semicolons, and each line ends in CRLF.
    return quoted.join(QLatin1Char(';')) + QStringLiteral("\r\n");
}

// "-12,50", "7": what the file writes as a number.
bool isPlainNumber(const QString& text) {
    // The text may have a leading minus, then ASCII digits, then optionally a comma with at least
    // one digit. "-12,50" and "7" pass; "-", "12," and "1.000" do not. The < 128 test excludes
    // digits of other scripts that isDigit accepts.
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    const qsizetype digitsFrom = i;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    if (i == digitsFrom) return false;
    if (i < text.size() && text[i] == QLatin1Char(',')) {
        const qsizetype decimalsFrom = ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
            ++i;
        if (i == decimalsFrom) return false;
    }
    return i == text.size();
}

} // namespace

QString categoryHeading(int k) {
    return QStringLiteral("%1+%2").arg(category(k).numbers).arg(category(k).stars);
}

PenaReport penaReport(const PenaRecord& pena, const PenaMoney& money) {
    PenaReport r;
    r.name = pena.nameText();
    // A multiple bet shows here the cuantos simple bets it stands for.
    r.betsCount = QString::number(simpleBetsPlayed(pena));
    // Bet rows are listed only for a valid mode; otherwise the list stays empty.
    if (isValidBetMode(pena.betMode)) {
        const int n = modeNumbers(pena.betMode), s = modeStars(pena.betMode);
        for (int b = 0; b < modeRows(pena.betMode); ++b)
            r.bets.append(betValuesText(pena.numbers[std::size_t(b)].data(), n, Padding::None) +
                          QStringLiteral(" + ") +
                          betValuesText(pena.stars[std::size_t(b)].data(), s, Padding::None));
    }
    r.days = pena.dayFilterText();
    r.createdOn = shortDate(pena.createdOn);
    for (const DrawMoney& m : money.draws) {
        PenaReport::Line l;
        l.date = shortDate(m.draw.drawDate);
        l.combination = drawCombination(m.draw);
        l.bets = m.bets;
        l.prizes = prizesText(m.bets);
        l.played = m.played;
        l.won = m.won;
        l.balance = m.balance;
        l.prizesKnown = m.prizesKnown;
        r.lines.append(l);
    }
    r.money = money;
    return r;
}

QString csvField(const QString& text) {
    // A spreadsheet takes a cell that starts with one of these for a formula
    // ("=HIPERVINCULO(...)" in a peña's name); a quote in front keeps it text.
    // Numbers stay numbers: a negative amount is not a formula.
    QString field = text;
    // The quote is prepended before the quoting check, so a field gets both when it needs both.
    if (!field.isEmpty() && QStringLiteral("=+-@\t\r").contains(field.front()) &&
        !isPlainNumber(field))
        field.prepend(QLatin1Char('\''));
    if (!field.contains(QLatin1Char(';')) && !field.contains(QLatin1Char('"')) &&
        !field.contains(QLatin1Char('\n')) && !field.contains(QLatin1Char('\r')))
        return field;
    QString doubled = field;
    // Inner quotes are doubled inside the surrounding quotes: a"b becomes "a""b".
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QByteArray penaCsv(const PenaReport& r) {
    QString out;
    out += csvLine({kReportTitle, r.name});
    out += csvLine({QStringLiteral("Apuestas"), r.betsCount});
    for (int b = 0; b < r.bets.size(); ++b)
        out += csvLine({QStringLiteral("Apuesta %1").arg(b + 1), r.bets[b]});
    out += csvLine({QStringLiteral("Días"), r.days});
    out += csvLine({QStringLiteral("Fecha de creación"), r.createdOn});
    // A blank line separates the peña's details from the table of draws.
    out += QStringLiteral("\r\n");
    QStringList heading{kDateHeading, kCombinationHeading};
    for (int k = 1; k <= kCategories; ++k)
        heading.append(categoryHeading(k));
    heading << QStringLiteral("Jugado") << QStringLiteral("Ganado") << QStringLiteral("Balance")
            << kKnownHeading;
    out += csvLine(heading);
    for (const PenaReport::Line& l : r.lines) {
        QStringList fields{l.date, l.combination};
        // The 13 counts, in category order, fill the 13 heading columns written above.
        for (const int c : l.bets)
            fields.append(QString::number(c));
        fields << plainEurosText(l.played) << plainEurosText(l.won) << plainEurosText(l.balance)
               << (l.prizesKnown ? QStringLiteral("Sí") : QStringLiteral("No"));
        out += csvLine(fields);
    }
    out += QStringLiteral("\r\n");
    out += csvLine({kWonCaption, plainEurosText(r.money.won)});
    out += csvLine({kPlayedCaption, plainEurosText(r.money.played)});
    out += csvLine({kBalanceCaption, plainEurosText(r.money.balance())});
    out += csvLine(
        {QStringLiteral("Sorteos sin premios conocidos:"), QString::number(r.money.unknownDraws)});
    // The UTF-8 byte-order mark makes a spreadsheet read the accented text as UTF-8.
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

QString exportFailureText(const QString& path, const QString& why) {
    // The path is shown with the platform's own separators.
    return QStringLiteral("No se ha podido guardar el archivo %1:\r\n%2")
        .arg(QDir::toNativeSeparators(path), why);
}
