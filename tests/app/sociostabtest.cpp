// The "Socios" part of "Gestor de peñas" at 1000 × 600, worked from the
// keyboard: members added, a repeated name refused with the dialog kept, a
// payment, its cancellation, a member let go, the history, the colours of
// the accounts, and the deletion question that says the members are kept.
#include "app/mainwindow.h"
#include "app/penamanagertab.h"
#include "check/moneytext.h"
#include "members/memberdialogs.h"
#include "members/sociosflow.h"
#include "members/sociospanel.h"
#include "store/appstate.h"
#include "support/fakes.h"
#include "support/tempfolder.h"
#include "support/uiinput.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

struct SociosWindow {
    TempFolder dir;
    FakePlatform fake;
    AppState state;
    std::unique_ptr<MainWindow> window;

    SociosWindow() {
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        QList<DrawRecord> draws;
        for (QDate day(2023, 1, 3); day < QDate(2023, 3, 10);
             day = day.addDays(day.dayOfWeek() == Qt::Tuesday ? 3 : 4))
            draws.append(makeDraw(day, {1, 2, 3, 4, 5}, {1, 2}));
        dir.writeDraws(draws);
        dir.writePenas({makeSimplePena(QStringLiteral("UNA"), QStringLiteral("Todos"),
                                       QDate(2023, 1, 3), {{{10, 20, 30, 40, 50}, {3, 4}}})});
        fake.clock.set(QDate(2023, 3, 10));
        window = std::make_unique<MainWindow>(state, fake.platform);
        window->startUp(dir.path());
        window->resize(1000, 600);
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        settle();
    }
    static void settle() {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }
    SociosPanel* panel() const { return window->penaManager()->sociosPanel(); }
    SociosFlow* flow() const { return window->sociosFlow(); }
    // Alt and a letter, into the window that has the keyboard.
    // A dialog closed hands the keyboard back to the window.
    void back() const {
        if (flow()->dialog() || QApplication::activeWindow() == window.get()) return;
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void alt(Qt::Key key) const {
        back();
        QWidget* active =
            QApplication::activeWindow() ? QApplication::activeWindow() : window.get();
        QTest::keySequence(active->windowHandle(), QKeySequence(Qt::ALT | key));
        QTest::qWait(250); // a button's letter clicks it the animated way, a moment later
        settle();
    }
    // The dialog the flow opened, once it has the keyboard.
    template <class Dialog> Dialog* dialog() const {
        auto* d = qobject_cast<Dialog*>(flow()->dialog());
        if (d) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
        }
        return d;
    }
    static void type(const QString& text) { typeText(QApplication::focusWidget(), text); }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = {}) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), k, m);
        settle();
    }
    QTreeWidgetItem* row(const QString& name) const {
        QTreeWidget* list = panel()->memberList();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            if (list->topLevelItem(i)->text(0) == name) return list->topLevelItem(i);
        return nullptr;
    }
};

} // namespace

TEST(SociosTab, WorkedFromTheKeyboardAt1000x600) {
    SociosWindow f;
    QTest::keySequence(f.window->windowHandle(), QKeySequence(Qt::CTRL | Qt::Key_3));
    f.alt(Qt::Key_S);
    ASSERT_TRUE(f.panel()->isVisible());
    // Every control of the part is wholly in view.
    for (QWidget* w : f.panel()->controls()) {
        const QRect seen = w->visibleRegion().boundingRect();
        EXPECT_EQ(seen.size(), w->size()) << w->metaObject()->className();
    }
    EXPECT_EQ(f.panel()->memberList()->topLevelItemCount(), 0);
    EXPECT_TRUE(f.panel()->costLabel()->text().contains(QStringLiteral("sin socios")));

    // "Añadir socio...": name, phone, e-mail, shares; Enter adds.
    f.alt(Qt::Key_A);
    auto* add = f.dialog<MemberDialog>();
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(QApplication::focusWidget(), add->nameBox());
    EXPECT_EQ(add->sinceBox()->date(), QDate(2023, 1, 3)); // the peña's first day
    f.type(QStringLiteral("Ana López"));
    f.key(Qt::Key_Tab);
    f.type(QStringLiteral("600 111 222"));
    f.key(Qt::Key_Tab);
    f.type(QStringLiteral("ana@correo.es"));
    f.key(Qt::Key_Tab);
    f.key(Qt::Key_A, Qt::ControlModifier);
    f.type(QStringLiteral("3"));
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.flow()->dialog(), nullptr);
    ASSERT_NE(f.row(QStringLiteral("Ana López")), nullptr);
    EXPECT_EQ(f.row(QStringLiteral("Ana López"))->text(1), QStringLiteral("3"));
    EXPECT_EQ(f.row(QStringLiteral("Ana López"))->text(2), QStringLiteral("03/01/2023"));

    // A repeated name: the message, and the dialog stays with what was typed.
    f.alt(Qt::Key_A);
    add = f.dialog<MemberDialog>();
    ASSERT_NE(add, nullptr);
    f.type(QStringLiteral("ana lópez"));
    f.key(Qt::Key_Return);
    ASSERT_EQ(
        f.fake.prompter.texts(),
        QStringList{QStringLiteral("Ya hay un socio que se llama «Ana López» en esta peña.")});
    EXPECT_EQ(f.flow()->dialog(), add);
    EXPECT_EQ(add->nameBox()->text(), QStringLiteral("ana lópez"));
    add->nameBox()->selectAll();
    f.type(QStringLiteral("Bea"));
    // A later member is offered today; Bea came in in February.
    EXPECT_EQ(add->sinceBox()->date(), QDate(2023, 3, 10));
    add->sinceBox()->setDate(QDate(2023, 2, 1));
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.flow()->dialog(), nullptr);
    EXPECT_EQ(f.panel()->memberList()->topLevelItemCount(), 2);

    // Ana pays exactly what she owes: "Al corriente", in green; Bea owes, in red.
    f.back();
    f.panel()->memberList()->setFocus();
    f.key(Qt::Key_Home);
    ASSERT_EQ(f.panel()->memberList()->currentItem(), f.row(QStringLiteral("Ana López")));
    const qint64 ana = f.panel()->chosenMember();
    const Cents owed = f.flow()->book().accounts().of(ana)->owed;
    ASSERT_GT(owed, 0);
    f.alt(Qt::Key_P);
    auto* pay = f.dialog<PaymentDialog>();
    ASSERT_NE(pay, nullptr);
    EXPECT_EQ(pay->memberBox()->currentText(), QStringLiteral("Ana López"));
    EXPECT_EQ(QApplication::focusWidget(), pay->amountBox());
    f.type(plainEurosText(owed));
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.flow()->dialog(), nullptr);
    QTreeWidgetItem* a = f.row(QStringLiteral("Ana López"));
    EXPECT_EQ(a->text(4), eurosText(owed));
    EXPECT_EQ(a->text(5), QStringLiteral("Al corriente"));
    EXPECT_EQ(a->foreground(5).color(), QColor(QRgb(kSettledGreen)));
    QTreeWidgetItem* b = f.row(QStringLiteral("Bea"));
    EXPECT_TRUE(b->text(5).startsWith(QStringLiteral("Debe ")));
    EXPECT_EQ(b->foreground(5).color(), QColor(QRgb(kOwesRed)));
    ASSERT_EQ(f.panel()->paymentList()->topLevelItemCount(), 1);

    // The payment cancelled: asked first, then both stay in the list.
    f.back();
    f.panel()->paymentList()->setFocus();
    f.fake.prompter.clear();
    f.fake.prompter.answers = {true};
    f.alt(Qt::Key_N);
    ASSERT_EQ(f.fake.prompter.shown.size(), 1);
    EXPECT_TRUE(f.fake.prompter.shown[0].question);
    ASSERT_EQ(f.panel()->paymentList()->topLevelItemCount(), 2);
    EXPECT_EQ(f.panel()->paymentList()->topLevelItem(0)->text(3), QStringLiteral("(anulado)"));
    EXPECT_EQ(f.panel()->paymentList()->topLevelItem(1)->text(1), eurosText(-owed));
    EXPECT_EQ(f.row(QStringLiteral("Ana López"))->text(5),
              QStringLiteral("Debe ") + eurosText(owed));

    // Bea leaves today.
    f.back();
    f.panel()->memberList()->setFocus();
    f.key(Qt::Key_End);
    f.alt(Qt::Key_B);
    auto* leave = f.dialog<LeaveDialog>();
    ASSERT_NE(leave, nullptr);
    EXPECT_EQ(leave->untilBox()->date(), QDate(2023, 3, 10));
    f.key(Qt::Key_Return);
    EXPECT_EQ(f.row(QStringLiteral("Bea"))->text(3), QStringLiteral("10/03/2023"));

    // The history: every change, read only; Escape closes it.
    f.alt(Qt::Key_H);
    auto* history = f.dialog<HistoryDialog>();
    ASSERT_NE(history, nullptr);
    QStringList what;
    for (int i = 0; i < history->list()->topLevelItemCount(); ++i)
        what.append(history->list()->topLevelItem(i)->text(1));
    EXPECT_EQ(what, (QStringList{QStringLiteral("Alta de socio"), QStringLiteral("Alta de socio"),
                                 QStringLiteral("Pago"), QStringLiteral("Pago anulado"),
                                 QStringLiteral("Baja de socio")}));
    f.key(Qt::Key_Escape);
    EXPECT_EQ(f.flow()->dialog(), nullptr);

    // Deleting the peña says its members and payments are kept.
    f.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.window.get()));
    f.fake.prompter.clear();
    f.fake.prompter.answers = {false};
    f.state.view.selectedPena = 1;
    f.alt(Qt::Key_E);
    ASSERT_EQ(f.fake.prompter.shown.size(), 1);
    EXPECT_EQ(f.fake.prompter.shown[0].text,
              QStringLiteral("¿Seguro que quieres eliminar la Peña UNA? Sus 2 socios y sus 2 "
                             "pagos se conservan en socios.db."));
    EXPECT_EQ(f.window->size(), QSize(1000, 600));
}
