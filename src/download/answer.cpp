#include "download/answer.h"

#include "check/gamerules.h"
#include "store/dates.h"

#include <algorithm>

namespace {

constexpr int kMaxEuroDigits = 13; // read without overflow, then held to the bound

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') ||
           c == QLatin1Char('\r');
}

bool allDigits(QStringView s) {
    if (s.isEmpty()) return false;
    return std::all_of(s.begin(), s.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// One to four digits, with blanks around them.
std::optional<int> datePart(QStringView text) {
    const QStringView t = text.trimmed();
    if (t.size() > 4 || !allDigits(t)) return std::nullopt;
    int v = 0;
    for (QChar c : t)
        v = v * 10 + (c.unicode() - '0');
    return v;
}

// Whole euros written with or without dots between thousands.
std::optional<qint64> euros(QStringView whole, bool grouped) {
    QString digits;
    if (grouped) {
        const QList<QStringView> groups = whole.split(QLatin1Char('.'));
        for (qsizetype g = 0; g < groups.size(); ++g) {
            const qsizetype size = groups[g].size();
            if (!allDigits(groups[g]) || size > 3 || (g > 0 && size != 3)) return std::nullopt;
            digits += groups[g];
        }
    } else {
        if (!allDigits(whole)) return std::nullopt;
        digits = whole.toString();
    }
    if (digits.size() > kMaxEuroDigits) return std::nullopt;
    return digits.toLongLong();
}

// Keys are ASCII: lower-casing only A..Z keeps every position where it was.
QString asciiLower(QStringView text) {
    QString out = text.toString();
    for (QChar& c : out)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + 0x20);
    return out;
}

// Where a quoted key stands and where its value starts (just after its
// colon), or -1 when the quoted text is not followed by a colon.
struct Key {
    qsizetype at;
    qsizetype value;
};

// Every quoted `quoted` of the text, in order.
QList<Key> keysOf(QStringView text, QStringView quoted) {
    QList<Key> out;
    for (qsizetype at = text.indexOf(quoted); at >= 0;
         at = text.indexOf(quoted, at + quoted.size())) {
        qsizetype p = at + quoted.size();
        while (p < text.size() && isBlank(text[p]))
            ++p;
        out.append({at, p < text.size() && text[p] == QLatin1Char(':') ? p + 1 : -1});
    }
    return out;
}

QList<Key> onlyKeys(QList<Key> found) {
    found.removeIf([](const Key& k) { return k.value < 0; });
    return found;
}

// The keys of `keys` that stand from `from` to before `to`, as indices.
std::pair<qsizetype, qsizetype> between(const QList<Key>& keys, qsizetype from, qsizetype to) {
    const auto at = [](const Key& k, qsizetype p) { return k.at < p; };
    const auto b = std::lower_bound(keys.begin(), keys.end(), from, at);
    const auto e = std::lower_bound(b, keys.end(), to, at);
    return {b - keys.begin(), e - keys.begin()};
}

// The value that starts at `p`: a quoted text without its quotes (empty when
// it never ends), or a bare value up to a blank, a comma, a quote or a
// closing bracket.
QStringView valueAt(QStringView text, qsizetype p) {
    while (p < text.size() && isBlank(text[p]))
        ++p;
    if (p < text.size() && text[p] == QLatin1Char('"')) {
        const qsizetype end = text.indexOf(QLatin1Char('"'), p + 1);
        return end < 0 ? QStringView() : text.mid(p + 1, end - p - 1);
    }
    qsizetype end = p;
    while (end < text.size() && !isBlank(text[end]) && text[end] != QLatin1Char(',') &&
           text[end] != QLatin1Char('"') && text[end] != QLatin1Char('}') &&
           text[end] != QLatin1Char(']'))
        ++end;
    return text.mid(p, end - p);
}

// What the reader looks for, each found in one pass over the text, so that
// no answer, however made, costs more than a few passes.
struct Scan {
    QString text;
    QList<Key> dates; // every quoted "fecha_sorteo", key or not
    QList<Key> combinations, categories, prizes;
    QList<qsizetype> opens, closes; // the braces

    explicit Scan(QStringView answer) : text(asciiLower(answer)) {
        dates = keysOf(text, u"\"fecha_sorteo\"");
        combinations = onlyKeys(keysOf(text, u"\"combinacion\""));
        categories = onlyKeys(keysOf(text, u"\"categoria\""));
        prizes = onlyKeys(keysOf(text, u"\"premio\""));
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('{')) opens.append(i);
            if (text[i] == QLatin1Char('}')) closes.append(i);
        }
    }
};

// The breakdown of the draw between `from` and `to`: each entry's prize by
// its own category number, read inside the braces around that number.
void readPrizes(const Scan& scan, qsizetype from, qsizetype to, AnswerEntry& entry) {
    const int categories = gameEra(*entry.date).categories;
    std::array<bool, 13> seen{};
    const QList<Key>& keys = scan.categories;
    const auto [first, end] = between(keys, from, to);
    for (qsizetype i = first; i < end; ++i) {
        const qsizetype at = keys[i].at;
        const auto o = std::lower_bound(scan.opens.begin(), scan.opens.end(), at);
        const auto c = std::lower_bound(scan.closes.begin(), scan.closes.end(), at);
        if (o == scan.opens.begin() || c == scan.closes.end()) continue;
        const qsizetype open = *(o - 1), close = *c;
        if (open < from || close > to) continue;
        // Another category inside the same braces: neither is known.
        const bool shared =
            (i > 0 && keys[i - 1].at > open) || (i + 1 < keys.size() && keys[i + 1].at < close);
        bool ok = false;
        const int number = valueAt(scan.text, keys[i].value).trimmed().toInt(&ok);
        if (!ok || number < 1 || number > categories) continue;
        const std::size_t k = std::size_t(number - 1);
        const auto [p, pEnd] = between(scan.prizes, open, close);
        if (seen[k] || shared || pEnd - p > 1) {
            entry.doubtfulPrizes = true;
            entry.prizes.cents[k] = PrizeRecord::kUnknown;
            seen[k] = true;
            continue;
        }
        seen[k] = true;
        if (p == pEnd) continue;
        if (const std::optional<qint64> cents =
                prizeCents(valueAt(scan.text, scan.prizes[p].value)))
            entry.prizes.cents[k] = *cents;
    }
}

} // namespace

std::optional<QDate> answerDate(QStringView year, QStringView month, QStringView day) {
    const std::optional<int> y = datePart(year), m = datePart(month), d = datePart(day);
    if (!y || !m || !d || *y < 100) return std::nullopt;
    const QDate date(*y, *m, *d);
    if (!date.isValid()) return std::nullopt;
    return date;
}

std::optional<QDate> drawDateOf(QStringView value) {
    const qsizetype dash1 = value.indexOf(QLatin1Char('-'));
    const qsizetype dash2 = dash1 < 0 ? -1 : value.indexOf(QLatin1Char('-'), dash1 + 1);
    if (dash2 < 0) return std::nullopt;
    // The day runs up to the time, as the download's own search reads it.
    const qsizetype space = value.indexOf(QLatin1Char(' '), dash2 + 1);
    if (space < 0) return std::nullopt;
    return answerDate(value.left(dash1), value.mid(dash1 + 1, dash2 - dash1 - 1),
                      value.mid(dash2 + 1, space - dash2 - 1));
}

std::optional<qint64> prizeCents(QStringView text) {
    QString t = asciiLower(text);
    // The euro sign and the no-break space, written out or as JSON escapes.
    t.remove(QStringLiteral("\\u20ac")).remove(QStringLiteral("\\u00a0"));
    t.removeIf([](QChar c) { return c == QChar(0x20AC) || c.isSpace(); });
    if (t.isEmpty()) return std::nullopt;
    QStringView whole(t);
    QStringView cents;
    bool hasCents = true;
    bool grouped = false;
    if (const qsizetype comma = t.indexOf(QLatin1Char(',')); comma >= 0) {
        whole = QStringView(t).left(comma);
        cents = QStringView(t).mid(comma + 1);
        grouped = true;
    } else if (t.count(QLatin1Char('.')) == 1) {
        // "1.234" could be read either way: only cents may follow a lone dot.
        const qsizetype dot = t.indexOf(QLatin1Char('.'));
        whole = QStringView(t).left(dot);
        cents = QStringView(t).mid(dot + 1);
    } else {
        hasCents = false;
        grouped = t.contains(QLatin1Char('.'));
    }
    if (hasCents && (cents.isEmpty() || cents.size() > 2 || !allDigits(cents))) return std::nullopt;
    const std::optional<qint64> e = euros(whole, grouped);
    if (!e) return std::nullopt;
    qint64 c = cents.isEmpty() ? 0 : cents.toString().toLongLong();
    if (cents.size() == 1) c *= 10;
    const qint64 total = *e * 100 + c;
    if (total > PrizeRecord::kMaxCents) return std::nullopt;
    return total;
}

AnswerRead readAnswer(QStringView answer) {
    const Scan scan(answer);
    AnswerRead out;
    QList<Key> dates = scan.dates;
    out.strayKeys += int(dates.removeIf([](const Key& k) { return k.value < 0; }));
    const qsizetype firstDate = dates.isEmpty() ? scan.text.size() : dates.first().at;
    for (const QList<Key>* keys : {&scan.combinations, &scan.categories}) {
        const auto [b, e] = between(*keys, 0, firstDate);
        out.strayKeys += int(e - b);
    }
    for (qsizetype i = 0; i < dates.size(); ++i) {
        const qsizetype from = dates[i].at;
        const qsizetype to = i + 1 < dates.size() ? dates[i + 1].at : scan.text.size();
        AnswerEntry entry;
        entry.date = drawDateOf(valueAt(scan.text, dates[i].value));
        const auto [b, e] = between(scan.combinations, from, to);
        for (qsizetype k = b; k < e; ++k)
            entry.combinations.append(valueAt(scan.text, scan.combinations[k].value).toString());
        if (entry.date) {
            entry.prizes.drawDate = oleFromDate(*entry.date);
            readPrizes(scan, from, to, entry);
        }
        out.draws.append(entry);
    }
    return out;
}
