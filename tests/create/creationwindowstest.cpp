/*
 * Drives the creation windows through real widgets with QTest. The bet-mode menu turns ticked
 * boxes and number and star options into a chosen signal carrying a mode code. The creation form
 * feeds grid clicks, the name box, its buttons, the transition timer and the start date into the
 * form's core and the peña file. Each form test opens the files of a fresh temporary folder and
 * routes messages, clock and randomness through FakePlatform, so prompts are read back from
 * fake.prompter.shown. Timers are stepped by hand through the tick methods rather than waited on,
 * and grab() saves screenshots under /tmp.
 */
#include "create/betmodemenu.h"
#include "create/creationform.h"
#include "create/namebox.h"
#include "create/numbergridwidget.h"
#include "store/appstate.h"
#include "store/dates.h"
#include "support/fakes.h"
#include "support/tempfolder.h"

#include "support/uiinput.h"
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace creationtext;

namespace {

// Clicks the centre of the cell's rectangle, so the click goes through the grid widget's own mouse
// handling.
void clickCell(CreationForm& form, int cell) {
    QTest::mouseClick(form.grid(), Qt::LeftButton, {}, form.grid()->cellRect(cell).center());
}

// Ticks until the timer stops, at most ten times, so a timer that never stops cannot hang the
// test.
void runTransition(CreationForm& form) {
    for (int i = 0; i < 10 && form.transitionTimer()->isActive(); ++i)
        form.transitionTick();
}

QTextCharFormat formatAt(QTextEdit* edit, int position) {
    QTextCursor c(edit->document());
    c.setPosition(position + 1); // the format of the character before the cursor
    return c.charFormat();
}

struct FormFixture {
    // The constructor body runs after all members exist, so openAll works on the temporary folder.
    FormFixture() { state.files.openAll(dir.path()); }
    TempFolder dir;
    AppState state;
    FakePlatform fake;
};

} // namespace

TEST(BetModeMenuWindow, ChoosesTheModeThroughItsOptions) {
    BetModeMenu menu;
    menu.show();
    QSignalSpy chosen(&menu, &BetModeMenu::chosen);
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("Menú creación"));
    EXPECT_FALSE(menu.sencillaBox()->isChecked());
    EXPECT_FALSE(menu.multipleBox()->isChecked());
    EXPECT_FALSE(menu.numberOption(5)->isVisible());
    EXPECT_FALSE(menu.starOption(2)->isVisible());
    EXPECT_FALSE(menu.table()->isVisible());
    // Before any box is ticked, the menu animates marks on a 500 ms timer; three ticks show three
    // marks.
    EXPECT_TRUE(menu.animationTimer()->isActive());
    EXPECT_EQ(menu.animationTimer()->interval(), 500);
    for (int i = 0; i < 3; ++i)
        menu.animationTick();
    EXPECT_EQ(menu.state().visibleMarks(), 3);

    // Ticking the multiple box stops the animation and shows the number options 5 to 10.
    click(menu.multipleBox());
    EXPECT_TRUE(menu.multipleBox()->isChecked());
    EXPECT_TRUE(menu.table()->isVisible());
    EXPECT_FALSE(menu.animationTimer()->isActive());
    for (int n = 5; n <= 10; ++n) {
        EXPECT_TRUE(menu.numberOption(n)->isVisible());
        EXPECT_TRUE(menu.numberOption(n)->isEnabled());
        EXPECT_EQ(menu.numberOption(n)->text(), QStringLiteral("%1 números").arg(n));
    }
    menu.grab().save(QStringLiteral("/tmp/create-menu-numbers.png"));

    click(menu.numberOption(5));
    // Once a count of numbers is chosen, the number options hide, and star options 2 to 5 take the
    // places of number options 5 to 8.
    EXPECT_FALSE(menu.numberOption(5)->isVisible());
    for (int s = 2; s <= 5; ++s) {
        EXPECT_TRUE(menu.starOption(s)->isVisible());
        EXPECT_EQ(menu.starOption(s)->geometry().topLeft(),
                  menu.numberOption(s + 3)->geometry().topLeft());
    }
    // With five numbers the two-star option is disabled, so clicking it emits nothing.
    EXPECT_FALSE(menu.starOption(2)->isEnabled());
    EXPECT_TRUE(menu.starOption(3)->isEnabled());
    click(menu.starOption(2));
    EXPECT_EQ(chosen.count(), 0);

    click(menu.multipleBox()); // unticked: back to waiting, marks go on
    EXPECT_FALSE(menu.multipleBox()->isChecked());
    EXPECT_FALSE(menu.starOption(3)->isVisible());
    EXPECT_FALSE(menu.table()->isVisible());
    EXPECT_TRUE(menu.animationTimer()->isActive());
    // The animation stops by itself within these eleven ticks.
    for (int i = 0; i < 11; ++i)
        menu.animationTick();
    EXPECT_FALSE(menu.animationTimer()->isActive());

    click(menu.multipleBox());
    click(menu.numberOption(7));
    EXPECT_TRUE(menu.starOption(2)->isEnabled());
    menu.grab().save(QStringLiteral("/tmp/create-menu-stars.png"));
    click(menu.starOption(2));
    ASSERT_EQ(chosen.count(), 1);
    // Seven numbers and two stars give 172, and nine numbers and two stars give 192 further on:
    // 100 plus ten times the numbers plus the stars.
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 172);
}

TEST(BetModeMenuWindow, SencillaGivesZero) {
    BetModeMenu menu;
    menu.show();
    QSignalSpy chosen(&menu, &BetModeMenu::chosen);
    // Ticking "sencilla" emits 0 at once, with no further choice.
    click(menu.sencillaBox());
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 0);
}

TEST(CreationFormWindow, NameBoxTakesOnlyWhatCanBeStored) {
    FormFixture f;
    CreationForm form(f.state, f.fake.platform, 0);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Crear peña nueva..."));
    EXPECT_EQ(form.instructionLabel()->text(),
              QStringLiteral("INTRODUZCA EL NOMBRE, 5 NÚMEROS Y 2 ESTRELLAS:"));
    NameBox* box = form.nameBox();
    // Typed letters are upper-cased; characters the file cannot hold, such as ☺, are dropped,
    // while µ stays.
    typeText(box, QStringLiteral("peña ávila"));
    EXPECT_EQ(box->text(), QStringLiteral("PEÑA ÁVILA"));
    typeText(box, QStringLiteral("☺µ"));
    EXPECT_EQ(box->text(), QStringLiteral("PEÑA ÁVILAµ"));
    // A refused character typed over a selection leaves the name as it was.
    box->selectAll();
    typeText(box, QStringLiteral("☺"));
    EXPECT_EQ(box->text(), QStringLiteral("PEÑA ÁVILAµ"));
    EXPECT_EQ(form.core().name(), box->text());

    // Pasted text keeps its case but loses what the file cannot hold.
    box->clear();
    QApplication::clipboard()->setText(QStringLiteral("los de ☺ aquí"));
    box->paste();
    // Both spaces around the removed ☺ remain.
    EXPECT_EQ(box->text(), QStringLiteral("los de  aquí"));
    EXPECT_EQ(form.core().name(), box->text());

    box->clear();
    QTest::keyClicks(box, QStringLiteral("abcdefghijklmnopqrst"));
    EXPECT_EQ(box->text().size(), 20);
    EXPECT_TRUE(f.fake.prompter.shown.isEmpty());
    // The 21st character brings up the too-long message once, and the box then shows the form's
    // replacement text.
    QTest::keyClicks(box, QStringLiteral("u"));
    ASSERT_EQ(f.fake.prompter.shown.size(), 1);
    EXPECT_EQ(f.fake.prompter.shown[0].text, kNameTooLong);
    EXPECT_EQ(f.fake.prompter.shown[0].title, kError);
    EXPECT_EQ(f.fake.prompter.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(box->text(), QStringLiteral("AYYYYYY!!"));
}

TEST(CreationFormWindow, MarksABetOnTheGridAndSavesIt) {
    FormFixture f;
    CreationForm form(f.state, f.fake.platform, 0);
    form.show();
    EXPECT_EQ(form.betNumberLabel()->text(), QStringLiteral("1"));
    EXPECT_TRUE(form.dayOption(DayFilter::Both)->isChecked());
    EXPECT_FALSE(form.grabarButton()->isEnabled());
    EXPECT_FALSE(form.borrarButton()->isEnabled());
    EXPECT_TRUE(form.aleatorioButton()->isEnabled());

    // Five number cells in any order move the core to its Transition phase on a 100 ms timer, with
    // Aleatorio off meanwhile.
    for (int cell : {47, 3, 33, 25, 12})
        clickCell(form, cell);
    EXPECT_EQ(form.core().phase(), NumberGrid::Phase::Transition);
    EXPECT_TRUE(form.transitionTimer()->isActive());
    EXPECT_EQ(form.transitionTimer()->interval(), 100);
    EXPECT_FALSE(form.aleatorioButton()->isEnabled());
    // Two ticks by hand before the rest, so the screenshot catches the transition halfway.
    form.transitionTick();
    form.transitionTick();
    form.grab().save(QStringLiteral("/tmp/create-form-transition.png"));
    runTransition(form);
    EXPECT_EQ(form.core().phase(), NumberGrid::Phase::Stars);
    EXPECT_FALSE(form.transitionTimer()->isActive());
    EXPECT_TRUE(form.aleatorioButton()->isEnabled());
    clickCell(form, NumberGrid::starCell(11));
    form.grab().save(QStringLiteral("/tmp/create-form-stars.png"));
    // Stars clicked as 11 then 2 appear sorted as 2-11.
    clickCell(form, NumberGrid::starCell(2));

    QTextEdit* list = form.betList();
    EXPECT_EQ(list->toPlainText(), QStringLiteral(" 3-12-25-33-47 Estrellas:  2-11 "));
    EXPECT_TRUE(list->isReadOnly());
    EXPECT_TRUE(list->font().fixedPitch());
    // The line reads " 3-12-25-33-47 Estrellas:  2-11 ": positions 15 to 23 are "Estrellas" in
    // bold red, 24 is the colon, and 25 to 30 are the star text in bold green.
    const QTextCharFormat red = formatAt(list, 15);
    EXPECT_EQ(red.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(red.fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(list, 23).foreground().color(), QColor(255, 0, 0)); // last "s"
    EXPECT_NE(formatAt(list, 24).fontWeight(), QFont::Bold);               // the colon
    const QTextCharFormat green = formatAt(list, 30);
    EXPECT_EQ(green.foreground().color(), QColor(0, 192, 0));
    EXPECT_EQ(green.fontWeight(), QFont::Bold);
    EXPECT_NE(formatAt(list, 31).fontWeight(), QFont::Bold);
    EXPECT_NE(formatAt(list, 5).fontWeight(), QFont::Bold);
    EXPECT_EQ(form.betNumberLabel()->text(), QStringLiteral("2"));
    EXPECT_TRUE(form.grabarButton()->isEnabled());
    EXPECT_TRUE(form.borrarButton()->isEnabled());

    // A second bet at random, then taken back with "Borrar".
    click(form.aleatorioButton());
    // The first Aleatorio fills the five numbers and starts the transition; the second fills the
    // stars once it ends.
    EXPECT_EQ(form.core().grid().numberMarks(), 5);
    runTransition(form);
    click(form.aleatorioButton());
    EXPECT_EQ(list->document()->blockCount(), 2);
    EXPECT_EQ(form.betNumberLabel()->text(), QStringLiteral("3"));
    form.grab().save(QStringLiteral("/tmp/create-form-two-bets.png"));
    // Borrar takes back only the second bet, and the counter returns to 2.
    click(form.borrarButton());
    EXPECT_EQ(list->toPlainText(), QStringLiteral(" 3-12-25-33-47 Estrellas:  2-11 "));
    EXPECT_EQ(form.betNumberLabel()->text(), QStringLiteral("2"));

    // "Grabar" without a name: the message, and the grid then wants only a name.
    click(form.grabarButton());
    ASSERT_EQ(f.fake.prompter.shown.size(), 1);
    EXPECT_EQ(f.fake.prompter.shown[0].text, kNameMissing);
    // After a missing name, Borrar and Aleatorio are off, and a number click only brings up
    // kNameOnly without marking.
    EXPECT_FALSE(form.borrarButton()->isEnabled());
    EXPECT_FALSE(form.aleatorioButton()->isEnabled());
    clickCell(form, 8);
    ASSERT_EQ(f.fake.prompter.shown.size(), 2);
    EXPECT_EQ(f.fake.prompter.shown[1].text, kNameOnly);
    EXPECT_FALSE(form.core().grid().isMarked(8));

    QTest::keyClicks(form.nameBox(), QStringLiteral("martes"));
    click(form.dayOption(DayFilter::Tuesday));
    QSignalSpy saved(&form, &CreationForm::penaSaved);
    // With a name and Tuesday chosen, Grabar saves with no further message; record 1 holds the one
    // bet, its stars sorted.
    click(form.grabarButton());
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(f.fake.prompter.shown.size(), 2);
    const auto pena = f.state.files.readPena(1);
    ASSERT_TRUE(pena.has_value());
    EXPECT_EQ(pena->nameText(), QStringLiteral("MARTES"));
    EXPECT_EQ(pena->dayFilterText(), QStringLiteral("Martes"));
    EXPECT_EQ(pena->betMode, 1);
    EXPECT_EQ((std::array<qint16, 5>{2, 11, 0, 0, 0}), pena->stars[0]);
    EXPECT_EQ(f.state.view.penaAdded, 1);

    // After saving, the name, the list and the counter start again, while the chosen day stays.
    EXPECT_TRUE(form.nameBox()->text().isEmpty());
    EXPECT_TRUE(list->toPlainText().isEmpty());
    EXPECT_EQ(form.betNumberLabel()->text(), QStringLiteral("1"));
    EXPECT_FALSE(form.grabarButton()->isEnabled());
    EXPECT_FALSE(form.borrarButton()->isEnabled());
    EXPECT_TRUE(form.aleatorioButton()->isEnabled());
    EXPECT_TRUE(form.dayOption(DayFilter::Tuesday)->isChecked());
}

TEST(CreationFormWindow, MultipleBetShowsTwoLines) {
    FormFixture f;
    // Mode 192 asks for nine numbers and two stars; the multiple bet is shown on two lines,
    // numbers first and stars second.
    CreationForm form(f.state, f.fake.platform, 192);
    form.show();
    EXPECT_EQ(form.instructionLabel()->text(),
              QStringLiteral("INTRODUZCA EL NOMBRE, 9 NÚMEROS Y 2 ESTRELLAS:"));
    for (int cell = 42; cell <= 50; ++cell)
        clickCell(form, cell);
    runTransition(form);
    clickCell(form, NumberGrid::starCell(12));
    clickCell(form, NumberGrid::starCell(1));
    EXPECT_EQ(form.betList()->toPlainText(),
              QStringLiteral("42-43-44-45-46-47-48-49-50\n Estrellas:  1-12 "));
    // The second line starts at position 27, so 38 is the first of the green characters after the
    // colon.
    EXPECT_EQ(formatAt(form.betList(), 38).foreground().color(), QColor(0, 192, 0));
    form.grab().save(QStringLiteral("/tmp/create-form-multiple.png"));
    // Past the single multiple bet, a further number is refused with kMultipleLimit.
    clickCell(form, 1);
    ASSERT_EQ(f.fake.prompter.shown.size(), 1);
    EXPECT_EQ(f.fake.prompter.shown[0].text, kMultipleLimit);
}

// "Juega desde" beside the days, from the keyboard: Alt+D reaches it, it
// takes days from the first draw to today, and the saved peña starts then.
TEST(CreationFormWindow, JuegaDesdeFromTheKeyboard) {
    FormFixture f;
    CreationForm form(f.state, f.fake.platform, 0);
    form.show();
    form.activateWindow();
    // The keyboard shortcut needs an active window, so the test waits for one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QDateEdit* start = form.startDateEdit();
    // The start date opens on the fake clock's today and is bounded by the first draw day and
    // today.
    EXPECT_EQ(start->date(), f.fake.clock.today());
    EXPECT_EQ(start->minimumDate(), QDate(2004, 2, 13));
    EXPECT_EQ(start->maximumDate(), f.fake.clock.today());
    // Alt+D sent to the window puts focus on the date edit.
    QTest::keySequence(form.windowHandle(), QKeySequence(Qt::ALT | Qt::Key_D));
    ASSERT_EQ(QApplication::focusWidget(), start);
    // Today is 7/3/2023: two months down, five days down.
    start->setCurrentSection(QDateTimeEdit::MonthSection);
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(start, Qt::Key_Down);
    start->setCurrentSection(QDateTimeEdit::DaySection);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(start, Qt::Key_Down);
    // A year up would pass today: not taken.
    start->setCurrentSection(QDateTimeEdit::YearSection);
    QTest::keyClick(start, Qt::Key_Up);
    // The year step up would pass the maximum and is refused, leaving the date where the Down keys
    // put it, in the core too.
    EXPECT_EQ(start->date(), QDate(2023, 1, 2));
    EXPECT_EQ(form.core().startDate(), QDate(2023, 1, 2));
    QTest::keyClicks(form.nameBox(), QStringLiteral("DE PAPEL"));
    for (int cell : {1, 2, 3, 4, 5})
        clickCell(form, cell);
    runTransition(form);
    for (int s : {1, 2})
        clickCell(form, NumberGrid::starCell(s));
    click(form.grabarButton());
    const auto pena = f.state.files.readPena(1);
    ASSERT_TRUE(pena.has_value());
    // The saved peña's creation day is the chosen start date.
    EXPECT_EQ(dateFromOle(pena->createdOn), QDate(2023, 1, 2));
    EXPECT_EQ(start->date(), QDate(2023, 1, 2)); // kept for the next peña
}
