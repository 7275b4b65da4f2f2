// A peña brought from paper: created today with "Juega desde" a year back,
// six members with 1 to 4 shares from its first draw and a year of monthly
// payments. Each member's balance is what a hand count gives.
#include "check/checking.h"
#include "check/moneytext.h"
#include "create/penaform.h"
#include "members/memberinput.h"
#include "membersfixture.h"

#include <gtest/gtest.h>

TEST(PaperPena, ShowsEachMembersBalanceExactly) {
    // Every Tuesday and Friday of 2024: 53 Tuesdays (2/1 .. 31/12) and 52 Fridays.
    QList<DrawRecord> draws;
    for (QDate d(2024, 1, 2); d.year() == 2024; d = d.addDays(d.dayOfWeek() == Qt::Tuesday ? 3 : 4))
        draws.append(makeDraw(d, {1, 2, 3, 4, 5}, {1, 2}));
    ASSERT_EQ(draws.size(), 105);
    MembersFolder f({}, draws);
    f.clock.set(QDate(2024, 12, 31));

    // "Crear peña nueva": one bet, both days, playing since 2/1/2024.
    FakePlatform fake;
    fake.clock.set(f.clock.today());
    PenaForm form(f.state, fake.clock, fake.random);
    form.open(0);
    form.setName(QStringLiteral("LA DEL PAPEL"));
    for (int n : {10, 20, 30, 40, 50})
        form.clickCell(n);
    while (form.transitionTick()) {
    }
    for (int s : {3, 4})
        form.clickCell(NumberGrid::starCell(s));
    form.setStartDate(QDate(2024, 1, 2));
    ASSERT_EQ(form.saveNewPena(), SaveResult::Saved);
    ASSERT_EQ(dateFromOle(f.state.files.readPena(1)->createdOn), QDate(2024, 1, 2));
    ASSERT_TRUE(f.book.showRecord(f.state.files, 1));

    // Ten shares at 2,50 € a draw: 0,25 € a share and draw, 26,25 € a share
    // over the year. Each pays 2,00 € a share at every month's end.
    struct Who {
        const char* name;
        int shares;
        Cents extra;         // paid besides the months
        const char* account; // as the list shows it
    };
    const Who who[] = {
        {"ANA", 1, 1000, "A favor 7,75 €"}, // 24,00 + 10,00 - 26,25
        {"BEA", 1, 0, "Debe 2,25 €"},       // a wrong 50,00 € cancelled
        {"CARLOS", 2, 450, "Al corriente"}, // 48,00 + 4,50 - 52,50
        {"DANI", 2, 0, "Debe 4,50 €"},      {"ELENA", 3, 0, "Debe 6,75 €"},
        {"FÉLIX", 1, 0, "Debe 2,25 €"},
    };
    for (const Who& w : who)
        ASSERT_EQ(
            f.book.addMember(
                {QString::fromUtf8(w.name), {}, {}, QString::number(w.shares), QDate(2024, 1, 2)}),
            std::nullopt);
    const QStringList ways = paymentWays();
    for (int month = 1; month <= 12; ++month) {
        const QDate end = QDate(2024, month, 1).addMonths(1).addDays(-1);
        for (const Who& w : who) {
            const qint64 id = f.idOf(QString::fromUtf8(w.name));
            ASSERT_EQ(f.book.addPayment({id, end, QString::number(2 * w.shares), ways[month % 4],
                                         QStringLiteral("mes %1").arg(month)}),
                      std::nullopt);
        }
    }
    for (const Who& w : who) {
        if (w.extra == 0) continue;
        ASSERT_EQ(f.book.addPayment({f.idOf(QString::fromUtf8(w.name)),
                                     QDate(2024, 12, 31),
                                     plainEurosText(w.extra),
                                     QStringLiteral("Efectivo"),
                                     {}}),
                  std::nullopt);
    }
    ASSERT_EQ(f.book.addPayment({f.idOf(QStringLiteral("BEA")),
                                 QDate(2024, 6, 3),
                                 QStringLiteral("50,00"),
                                 QStringLiteral("Bizum"),
                                 {}}),
              std::nullopt);
    ASSERT_EQ(f.book.cancelPayment(f.book.data().payments.last().id, {}), std::nullopt);

    // The next start shows it all.
    f.open();
    const SociosView view = f.book.view();
    ASSERT_EQ(view.rows.size(), 6);
    for (const Who& w : who) {
        SCOPED_TRACE(w.name);
        const auto row = std::find_if(view.rows.begin(), view.rows.end(), [&](const SociosRow& r) {
            return r.name == QString::fromUtf8(w.name);
        });
        ASSERT_NE(row, view.rows.end());
        EXPECT_EQ(row->account, QString::fromUtf8(w.account));
        EXPECT_EQ(row->shares, QString::number(w.shares));
        EXPECT_EQ(row->since, QStringLiteral("02/01/2024"));
        EXPECT_EQ(f.book.accounts().of(row->member)->owed, 2625 * w.shares);
    }
    EXPECT_EQ(view.costLine,
              QStringLiteral("Repartido: 262,50 € de 105 sorteos desde el 02/01/2024."));

    // What the members share is what "Jugado:" says the peña played.
    PrizeBlink blink(f.state);
    buildSimpleResults(f.state, blink, 1);
    EXPECT_EQ(penaMoneyOf(f.state, *f.state.files.readPena(1), 1).played, 26250);
}
