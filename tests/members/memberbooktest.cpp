// The Socios part's rules over a real socios.db: what is refused and why,
// shares that change from a day on, payments never changed, the log, and
// the members of a peña wherever its record goes.
#include "check/moneytext.h"
#include "members/drawcosts.h"
#include "members/memberinput.h"
#include "members/split.h"
#include "membersfixture.h"
#include "store/penastore.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>

using namespace sociostext;

namespace {

// Shares come as text, so cases can feed numbers, words and decimals to the same checks. Phone and
// e-mail default to empty.
MemberInput member(const char* name, const char* shares, QDate since, const char* phone = "",
                   const char* email = "") {
    return {QString::fromUtf8(name), QString::fromUtf8(phone), QString::fromUtf8(email),
            QString::fromLatin1(shares), since};
}

// The amount is text, as a user would type it, paid Efectivo unless the case names another way.
PaymentInput payment(qint64 who, QDate day, const char* amount, const char* how = "Efectivo",
                     const QString& note = {}) {
    return {who, day, QString::fromUtf8(amount), QString::fromUtf8(how), note};
}

// The peña's first day, as the refusals below report; an earlier date is refused.
const QDate kStart(2024, 1, 2);

} // namespace

// Every bad input is refused with its own sentence, and socios.db is left
// byte for byte as it was: no member, share, payment or log line.
TEST(MemberBook, BadInputIsRefusedWithItsMessageAndChangesNothing) {
    // ANA has a payment and left on 31 May, while BEA has neither. Payment cases therefore use
    // BEA, and the leaving cases use ANA.
    MembersFolder f;
    ASSERT_EQ(f.book.addMember(member("ANA", "2", kStart)), std::nullopt);
    const qint64 ana = f.idOf(QStringLiteral("ANA"));
    ASSERT_EQ(f.book.addPayment(payment(ana, QDate(2024, 2, 1), "10")), std::nullopt);
    ASSERT_EQ(f.book.leave(ana, QDate(2024, 5, 31)), std::nullopt);
    ASSERT_EQ(f.book.addMember(member("BEA", "1", kStart)), std::nullopt);
    const qint64 bea = f.idOf(QStringLiteral("BEA"));
    // The id of ANA's only payment, which the double-cancel case cancels.
    const qint64 paid = f.book.data().payments.first().id;
    struct Case {
        const char* what;
        // Refusal holds the message when the book refuses and is std::nullopt when it accepts.
        std::function<Refusal(MemberBook&)> run;
        QString refusal;
    };
    // 41 letters, refused as too long.
    const QString tooLong(41, QLatin1Char('X'));
    // The repeated-name case shows names compared without case or surrounding spaces, so "  ana "
    // meets ANA. Amounts with three decimals or a thousands point are refused, while the payments
    // test accepts 12.50 and 12,5 €.
    const Case cases[] = {
        {"an empty name", [](MemberBook& b) { return b.addMember(member("   ", "1", kStart)); },
         kNameMissing},
        {"a name of 41 letters",
         [&](MemberBook& b) {
             return b.addMember({tooLong, {}, {}, QStringLiteral("1"), kStart});
         },
         kNameTooLong},
        {"a repeated name, whatever its case and spaces",
         [](MemberBook& b) { return b.addMember(member("  ana ", "1", kStart)); },
         QStringLiteral("Ya hay un socio que se llama «ANA» en esta peña.")},
        {"renaming onto another member",
         [&](MemberBook& b) { return b.changeMember(bea, member("Ana", "1", kStart)); },
         QStringLiteral("Ya hay un socio que se llama «ANA» en esta peña.")},
        {"no shares", [](MemberBook& b) { return b.addMember(member("C", "0", kStart)); },
         kSharesWrong},
        {"100 shares", [](MemberBook& b) { return b.addMember(member("C", "100", kStart)); },
         kSharesWrong},
        {"shares that are no number",
         [](MemberBook& b) { return b.addMember(member("C", "dos", kStart)); }, kSharesWrong},
        {"half a share", [](MemberBook& b) { return b.addMember(member("C", "1,5", kStart)); },
         kSharesWrong},
        {"a day before the peña starts",
         [](MemberBook& b) { return b.addMember(member("C", "1", QDate(2024, 1, 1))); },
         QStringLiteral("La fecha no puede ser anterior al 02/01/2024, cuando empieza la peña.")},
        {"a day after today",
         [](MemberBook& b) { return b.addMember(member("C", "1", QDate(2024, 6, 29))); },
         QStringLiteral("La fecha no puede ser posterior a hoy (28/06/2024).")},
        {"no day at all", [](MemberBook& b) { return b.addMember(member("C", "1", QDate())); },
         kDateWrong},
        {"a phone with letters",
         [](MemberBook& b) { return b.addMember(member("C", "1", kStart, "600 ABC")); },
         kPhoneWrong},
        {"an e-mail without its domain",
         [](MemberBook& b) { return b.addMember(member("C", "1", kStart, "", "c@correo")); },
         kEmailWrong},
        {"a payment of nothing",
         [&](MemberBook& b) { return b.addPayment(payment(bea, kStart, "0")); }, kAmountWrong},
        {"a negative payment",
         [&](MemberBook& b) { return b.addPayment(payment(bea, kStart, "-5")); }, kAmountWrong},
        {"three decimals",
         [&](MemberBook& b) { return b.addPayment(payment(bea, kStart, "12,505")); }, kAmountWrong},
        {"thousands that look like decimals",
         [&](MemberBook& b) { return b.addPayment(payment(bea, kStart, "1.250,00")); },
         kAmountWrong},
        {"words for an amount",
         [&](MemberBook& b) { return b.addPayment(payment(bea, kStart, "doce")); }, kAmountWrong},
        {"a million euros",
         [&](MemberBook& b) { return b.addPayment(payment(bea, kStart, "1000000")); },
         kAmountTooHigh},
        {"a payment dated tomorrow",
         [&](MemberBook& b) { return b.addPayment(payment(bea, QDate(2024, 6, 29), "5")); },
         QStringLiteral("La fecha no puede ser posterior a hoy (28/06/2024).")},
        {"a way nobody pays by",
         [&](MemberBook& b) { return b.addPayment(payment(bea, kStart, "5", "Cheque")); },
         kWayWrong},
        {"a note of 201 letters",
         [&](MemberBook& b) {
             return b.addPayment(
                 payment(bea, kStart, "5", "Bizum", QString(201, QLatin1Char('n'))));
         },
         kNoteTooLong},
        {"a payment for no member",
         [](MemberBook& b) { return b.addPayment(payment(999, kStart, "5")); }, kNoMember},
        {"leaving twice", [&](MemberBook& b) { return b.leave(ana, QDate(2024, 6, 1)); },
         QStringLiteral("ANA ya se dio de baja el 31/05/2024.")},
        {"new shares for one who left",
         [&](MemberBook& b) { return b.changeMember(ana, member("ANA", "3", QDate(2024, 6, 1))); },
         QStringLiteral("ANA se dio de baja el 31/05/2024: sus participaciones ya no cambian.")},
        {"cancelling a payment twice (its cancellation first)",
         [&](MemberBook& b) {
             // The first cancellation must succeed, so only the second one is refused.
             EXPECT_EQ(b.cancelPayment(paid, {}), std::nullopt);
             return b.cancelPayment(paid, {});
         },
         QStringLiteral("Ese pago ya está anulado.")},
        {"a fixed fee of nothing",
         [](MemberBook& b) {
             return b.setFee({FeeRecord::PerWeek, QStringLiteral("0"), QDate(2024, 6, 1)});
         },
         kAmountWrong},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Snapshots of socios.db's bytes, the loaded data and the log length, taken before the
        // call.
        const QByteArray before = f.database();
        const PenaMembersData data = f.book.data();
        const int logged = f.book.history().size();
        const Refusal r = c.run(f.book);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, c.refusal);
        // data() is compared after the book reads the file again.
        f.book.reload();
        // The cancelling case really did cancel a payment first, so the file, data and log have
        // changed and these checks are skipped for it.
        if (QString::fromLatin1(c.what).startsWith(QStringLiteral("cancelling"))) continue;
        EXPECT_EQ(f.database(), before);
        EXPECT_EQ(f.book.data(), data);
        EXPECT_EQ(f.book.history().size(), logged);
    }
}

// Shares change from a day on, never back over draws already paid; the
// first day can be set again while nothing of it is paid.
TEST(MemberBook, SharesChangeFromADayOnNeverBackOverPaidDraws) {
    MembersFolder f;
    ASSERT_EQ(f.book.addMember(member("ANA", "1", kStart)), std::nullopt);
    ASSERT_EQ(f.book.addMember(member("BEA", "1", kStart)), std::nullopt);
    const qint64 ana = f.idOf(QStringLiteral("ANA"));
    // A typo in the shares, mended from the first day: nothing was paid yet.
    ASSERT_EQ(f.book.changeMember(ana, member("ANA", "3", kStart)), std::nullopt);
    // Mending from kStart replaces the first span rather than adding a second one.
    EXPECT_EQ(f.book.member(ana)->shares, (QList<ShareSpan>{{kStart, 3}}));
    // Draws 2/1 .. 30/1 (9 of them, 2,50 € each, 3:1): ANA's part of each is
    // 1,88 € (the cent over goes to ANA before BEA); she pays for January.
    f.book.reload();
    // ANA's January due: each January draw's cost from drawCosts, split 3:1 with ANA first, so
    // index 0 is her part.
    const Cents januaryDue = [&] {
        Cents due = 0;
        for (const DrawCost& d :
             drawCosts(*f.state.files.readPena(1), kStart, f.state.files.readAllDraws(), {}))
            if (d.day.month() == 1)
                due += splitByShares(
                    d.cents, {{ana, QStringLiteral("ANA"), 3}, {0, QStringLiteral("BEA"), 1}})[0];
        return due;
    }();
    // She pays exactly that amount, written as euro text, on 1 February.
    ASSERT_EQ(
        f.book.addPayment(payment(ana, QDate(2024, 2, 1), qPrintable(plainEurosText(januaryDue)))),
        std::nullopt);
    // Paid through the last January draw, the 30th.
    EXPECT_EQ(f.book.accounts().of(ana)->paidThrough, QDate(2024, 1, 30));
    // The 30th is already paid, so a change on that day is refused; the 31st is the first day
    // allowed.
    EXPECT_EQ(f.book.changeMember(ana, member("ANA", "2", QDate(2024, 1, 30))),
              QStringLiteral("Las participaciones no pueden cambiar el 30/01/2024: ANA tiene "
                             "pagado hasta el 30/01/2024. Elija un día posterior."));
    ASSERT_EQ(f.book.changeMember(ana, member("ANA", "2", QDate(2024, 1, 31))), std::nullopt);
    // The change on the 31st adds a second span and keeps the first.
    EXPECT_EQ(f.book.member(ana)->shares, (QList<ShareSpan>{{kStart, 3}, {QDate(2024, 1, 31), 2}}));
    // A new span cannot begin before the current span's start, 31 January.
    EXPECT_EQ(f.book.changeMember(ana, member("ANA", "4", QDate(2024, 1, 20))),
              QStringLiteral("Las participaciones nuevas no pueden empezar antes del 31/01/2024, "
                             "cuando empezaron las que tiene ahora."));
    // January stays paid whatever came later.
    EXPECT_EQ(f.book.accounts().of(ana)->paidThrough, QDate(2024, 1, 30));
    // A change of phone alone adds no shares.
    ASSERT_EQ(f.book.changeMember(ana, member("ANA", "2", QDate(2024, 6, 1), "600 111 222")),
              std::nullopt);
    EXPECT_EQ(f.book.member(ana)->shares.size(), 2);
    EXPECT_EQ(f.book.member(ana)->phone, QStringLiteral("600 111 222"));
    // Nothing changed is no change: no line in the log.
    const int logged = f.book.history().size();
    ASSERT_EQ(f.book.changeMember(ana, member("ANA", "2", QDate(2024, 6, 1), "600 111 222")),
              std::nullopt);
    EXPECT_EQ(f.book.history().size(), logged);
}

// A payment is never changed nor deleted, not even by hand in the database;
// a wrong one is cancelled by a counter-entry that names it and both stay.
TEST(MemberBook, PaymentsAreNeverChangedACancellationNamesItAndBothStay) {
    MembersFolder f;
    ASSERT_EQ(f.book.addMember(member("ANA", "1", kStart)), std::nullopt);
    const qint64 ana = f.idOf(QStringLiteral("ANA"));
    // 12.50 and 12,5 € both read as 1250 cents, so paid comes to 2500.
    ASSERT_EQ(f.book.addPayment(payment(ana, QDate(2024, 3, 1), "12.50", "Bizum", "marzo")),
              std::nullopt);
    ASSERT_EQ(f.book.addPayment(payment(ana, QDate(2024, 3, 2), "12,5 €", "Transferencia")),
              std::nullopt);
    // Owed is taken before the cancellation, which must change paid alone.
    const Cents owed = f.book.accounts().of(ana)->owed;
    EXPECT_EQ(f.book.accounts().of(ana)->paid, 2500);
    const qint64 second = f.book.data().payments[1].id;
    Refusal refusal;
    // The question text comes back, and refusal stays std::nullopt while the payment can still be
    // cancelled.
    EXPECT_EQ(f.book.cancelQuestion(second, &refusal),
              QStringLiteral("¿Anular el pago de 12,50 € del 02/03/2024 de ANA? El pago y su "
                             "anulación quedan en la lista."));
    EXPECT_EQ(refusal, std::nullopt);
    ASSERT_EQ(f.book.cancelPayment(second, QStringLiteral("anotado dos veces")), std::nullopt);
    ASSERT_EQ(f.book.data().payments.size(), 3);
    // The counter-entry is appended third: it names the second payment, carries its cents negated
    // and is dated today.
    const PaymentRecord counter = f.book.data().payments[2];
    EXPECT_EQ(counter.cancels, second);
    EXPECT_EQ(counter.cents, -1250);
    EXPECT_EQ(counter.day, f.clock.today());
    EXPECT_EQ(f.book.accounts().of(ana)->paid, 1250);
    EXPECT_EQ(f.book.accounts().of(ana)->owed, owed);
    // Both rows stay: the original is marked cancelled with the note (anulado), and the
    // counter-entry follows it.
    const QList<PaymentRow> rows = f.book.paymentRows(ana);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_FALSE(rows[0].cancelled);
    EXPECT_TRUE(rows[1].cancelled);
    EXPECT_EQ(rows[1].note, QStringLiteral("(anulado)"));
    EXPECT_TRUE(rows[2].counterEntry);
    EXPECT_EQ(rows[2].amount, QStringLiteral("-12,50 €"));
    EXPECT_EQ(rows[2].note, QStringLiteral("Anula el pago del 02/03/2024: anotado dos veces"));
    // A counter-entry cannot itself be cancelled, and the refusal comes back through the out
    // parameter.
    f.book.cancelQuestion(counter.id, &refusal);
    EXPECT_EQ(refusal, QStringLiteral("Una anulación no se puede anular."));

    // By hand: the database itself refuses to change or drop a payment or a
    // line of the log.
    const QByteArray before = f.database();
    {
        // A separate connection named hand opens the same file, leaving the book's own connection
        // untouched.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("hand"));
        db.setDatabaseName(f.dir.file(kLedgerFile));
        ASSERT_TRUE(db.open());
        for (const char* sql :
             {"UPDATE payment SET cents = 1 WHERE id = 1", "DELETE FROM payment WHERE id = 1",
              "UPDATE log SET what = 'x'", "DELETE FROM log"}) {
            QSqlQuery q(db);
            // Each statement must fail, whether it updates or deletes, on payments or on the log.
            EXPECT_FALSE(q.exec(QString::fromLatin1(sql))) << sql;
        }
        // The QSqlDatabase object goes out of scope before removeDatabase, as Qt needs when a
        // connection is removed.
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hand"));
    // The failed statements left the file's bytes as they were.
    EXPECT_EQ(f.database(), before);
}

// Every change is one line of the log: when, what, before and after; the
// log is read back as it was written, oldest first.
TEST(MemberBook, EveryChangeIsLoggedWithWhatItWasAndWhatItBecame) {
    MembersFolder f;
    ASSERT_EQ(f.book.addMember(member("ANA", "2", kStart, "600 111 222", "ana@correo.es")),
              std::nullopt);
    const qint64 ana = f.idOf(QStringLiteral("ANA"));
    ASSERT_EQ(f.book.changeMember(
                  ana, member("ANA", "3", QDate(2024, 3, 1), "600 111 222", "ana@correo.es")),
              std::nullopt);
    ASSERT_EQ(f.book.addPayment(payment(ana, QDate(2024, 3, 5), "20", "Bizum", "marzo")),
              std::nullopt);
    ASSERT_EQ(f.book.cancelPayment(f.book.data().payments.last().id, {}), std::nullopt);
    ASSERT_EQ(f.book.setFee({FeeRecord::PerMonth, QStringLiteral("10"), QDate(2024, 4, 1)}),
              std::nullopt);
    ASSERT_EQ(f.book.leave(ana, QDate(2024, 6, 14)), std::nullopt);
    // The member's text before and after the share change; the contact details come after the
    // share spans.
    const QString a = QStringLiteral("ANA: 2 participaciones desde el 02/01/2024");
    const QString contact = QStringLiteral(", teléfono 600 111 222, correo ana@correo.es");
    const QString b = a + QStringLiteral(", 3 participaciones desde el 01/03/2024");
    // All six lines carry the same time, 28/06/2024 19:45, the day the refusals call today. An em
    // dash stands for the before of a line that adds something.
    const QList<HistoryRow> expected = {
        {QStringLiteral("28/06/2024 19:45"), QStringLiteral("Alta de socio"), QStringLiteral("—"),
         a + contact},
        {QStringLiteral("28/06/2024 19:45"), QStringLiteral("Cambio de socio"), a + contact,
         b + contact},
        {QStringLiteral("28/06/2024 19:45"), QStringLiteral("Pago"), QStringLiteral("—"),
         QStringLiteral("ANA: 20,00 € el 05/03/2024, Bizum (marzo)")},
        {QStringLiteral("28/06/2024 19:45"), QStringLiteral("Pago anulado"),
         QStringLiteral("ANA: 20,00 € el 05/03/2024, Bizum (marzo)"),
         QStringLiteral("anulado el 28/06/2024")},
        {QStringLiteral("28/06/2024 19:45"), QStringLiteral("Cuota"),
         QStringLiteral("el coste de cada sorteo, repartido por participaciones"),
         QStringLiteral("cuota fija de 10,00 € por participación y mes desde el 01/04/2024")},
        {QStringLiteral("28/06/2024 19:45"), QStringLiteral("Baja de socio"), b + contact,
         b + QStringLiteral(", hasta el 14/06/2024") + contact},
    };
    // Compared field by field, so a failure names both the line and the field.
    const QList<HistoryRow> got = f.book.history();
    ASSERT_EQ(got.size(), expected.size());
    for (qsizetype i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].at, expected[i].at);
        EXPECT_EQ(got[i].what, expected[i].what);
        EXPECT_EQ(got[i].before, expected[i].before);
        EXPECT_EQ(got[i].after, expected[i].after);
    }
}
