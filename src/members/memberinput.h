#pragma once

#include "check/money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// What the user types in the Socios dialogs, read and checked; every refusal
// is a Spanish sentence for a message box.

inline const QString kSociosTitle = QStringLiteral("Socios");
constexpr int kMemberNameWidth = 40;
constexpr int kNoteWidth = 200;
constexpr int kMinShares = 1;
constexpr int kMaxShares = 99;
// Above this no payment is taken: 999.999,99 €.
constexpr Cents kMaxPaymentCents = 99'999'999;

// The four ways a payment is made, in the order offered.
const QStringList& paymentWays();

// "12,50", "12.50", "12", "12,5 €": cents; nothing for anything else, zero
// or a negative amount included.
std::optional<Cents> parseEuros(const QString& text);
// "3": 3; nothing for what is no whole number of 1 to 99.
std::optional<int> parseShares(const QString& text);
// The name as kept: spaces at the ends dropped and runs of spaces made one.
QString memberName(const QString& text);

// Each check gives the sentence that refuses the input, or nothing.
std::optional<QString> nameProblem(const QString& name);
std::optional<QString> phoneProblem(const QString& phone);
std::optional<QString> emailProblem(const QString& email);
std::optional<QString> noteProblem(const QString& note);
// A day from `start` (the peña's first) to `today`.
std::optional<QString> dayProblem(QDate day, QDate start, QDate today);

namespace sociostext {
inline const QString kNameMissing = QStringLiteral("Escriba el nombre del socio.");
inline const QString kNameTooLong =
    QStringLiteral("El nombre del socio no puede tener más de 40 letras.");
inline const QString kSharesWrong =
    QStringLiteral("Las participaciones tienen que ser un número entero del 1 al 99.");
inline const QString kAmountWrong =
    QStringLiteral("Escriba un importe en euros mayor que cero, por ejemplo 12,50 o 12.50.");
inline const QString kAmountTooHigh = QStringLiteral("Un pago no puede pasar de 999.999,99 €.");
inline const QString kPhoneWrong = QStringLiteral(
    "El teléfono sólo puede llevar números, espacios y los signos + ( ) - (de 3 a 20).");
inline const QString kEmailWrong =
    QStringLiteral("El correo electrónico no es válido (por ejemplo: ana@correo.es).");
inline const QString kNoteTooLong = QStringLiteral("La nota no puede tener más de 200 letras.");
inline const QString kDateWrong = QStringLiteral("Elija una fecha.");
inline const QString kWayWrong =
    QStringLiteral("Elija cómo se ha pagado: Efectivo, Bizum, Transferencia u Otro.");
inline const QString kNoMember = QStringLiteral("Seleccione un socio primero...");
inline const QString kNoPayment = QStringLiteral("Seleccione un pago primero...");
inline const QString kNoPena = QStringLiteral("Seleccione una peña primero...");
inline const QString kSettled = QStringLiteral("Al corriente");
} // namespace sociostext
