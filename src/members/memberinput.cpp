/*
 * Reads and checks what is typed in the Socios dialogs. The parse functions turn text into cents
 * or a share count and give nothing for anything that does not fit their pattern. The ...Problem
 * checks give the Spanish sentence that refuses a value, or nothing. Nothing here keeps state; the
 * patterns are static, so each is built only once.
 */
#include "members/memberinput.h"

#include "store/dates.h"

#include <QRegularExpression>

const QStringList& paymentWays() {
    static const QStringList ways = {QStringLiteral("Efectivo"), QStringLiteral("Bizum"),
                                     QStringLiteral("Transferencia"), QStringLiteral("Otro")};
    return ways;
}

// Trace for "12,5 €": the euro sign and spaces go, giving "12,5". The pattern captures "12" and
// "5", so 1200 + 5·10 = 1250 cents. "0,00" matches but gives 0 and is refused, and a minus sign
// never matches. kMaxPaymentCents is not applied here.
std::optional<Cents> parseEuros(const QString& text) {
    QString t = text.trimmed();
    if (t.endsWith(QStringLiteral("€"))) t = t.chopped(1).trimmed();
    // One separator at most, before one or two decimals: "1.250" would be
    // read as thousands by some and as decimals by others, so it is refused.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,9})(?:[.,]([0-9]{1,2}))?$"));
    const QRegularExpressionMatch m = form.match(t);
    if (!m.hasMatch()) return std::nullopt;
    Cents cents = m.captured(1).toLongLong() * 100;
    const QString decimals = m.captured(2);
    if (decimals.size() == 1) cents += decimals.toInt() * 10;
    if (decimals.size() == 2) cents += decimals.toInt();
    if (cents <= 0) return std::nullopt;
    return cents;
}

// The text is trimmed and must be one to three digits, then lie from 1 to 99; "007" gives 7, and
// "100" is refused by the range check.
std::optional<int> parseShares(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^[0-9]{1,3}$"));
    const QString t = text.trimmed();
    if (!form.match(t).hasMatch()) return std::nullopt;
    const int n = t.toInt();
    if (n < kMinShares || n > kMaxShares) return std::nullopt;
    return n;
}

QString memberName(const QString& text) {
    return text.simplified();
}

std::optional<QString> nameProblem(const QString& name) {
    if (name.isEmpty()) return sociostext::kNameMissing;
    if (name.size() > kMemberNameWidth) return sociostext::kNameTooLong;
    return std::nullopt;
}

std::optional<QString> phoneProblem(const QString& phone) {
    static const QRegularExpression form(QStringLiteral("^[0-9+() .-]{3,20}$"));
    // An empty phone passes, as does an empty e-mail below, so both fields may be left blank.
    if (phone.isEmpty() || form.match(phone).hasMatch()) return std::nullopt;
    return sociostext::kPhoneWrong;
}

std::optional<QString> emailProblem(const QString& email) {
    // The domain needs at least one dot, so "ana@correo" is refused. The text must also be at most
    // 80 characters.
    static const QRegularExpression form(QStringLiteral("^[^@\\s]+@[^@\\s.]+(\\.[^@\\s.]+)+$"));
    if (email.isEmpty() || (email.size() <= 80 && form.match(email).hasMatch()))
        return std::nullopt;
    return sociostext::kEmailWrong;
}

std::optional<QString> noteProblem(const QString& note) {
    if (note.size() > kNoteWidth) return sociostext::kNoteTooLong;
    return std::nullopt;
}

// The validity check comes first; the lower bound is skipped when `start` is invalid; `today`
// itself is allowed.
std::optional<QString> dayProblem(QDate day, QDate start, QDate today) {
    if (!day.isValid()) return sociostext::kDateWrong;
    if (start.isValid() && day < start)
        return QStringLiteral("La fecha no puede ser anterior al %1, cuando empieza la peña.")
            .arg(shortDate(start));
    if (day > today)
        return QStringLiteral("La fecha no puede ser posterior a hoy (%1).").arg(shortDate(today));
    return std::nullopt;
}
