/*
 * Tests the draws tab of the statistics page against real data files in a temporary folder. They
 * cover the newest-first draw list with its texts, fonts and colours, the frequency chart and its
 * options, damaged numeros.dat handling, deleting draws by click or key in delete mode, importing,
 * and the time to list a full file. The fixture writes the draws, opens them through a fresh
 * AppState and connects the tab's two refresh signals, counting each and doing what the tab needs
 * of the refresh. FakePlatform's prompter records every message shown and answers from its list.
 * The last test runs the same tab inside the main window.
 */
#include "app/drawstab.h"
#include "app/drawlist.h"
#include "app/mainwindow.h"
#include "app/statuspanel.h"
#include "stats/frequencychart.h"
#include "store/appstate.h"
#include "store/dates.h"
#include "store/storeerror.h"
#include "support/fakes.h"
#include "support/faultyops.h"
#include "support/tempfolder.h"
#include "support/uiinput.h"
#include "widgets/clickablelabel.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Starting on a Tuesday, dates alternate Tuesday and Friday (+3, then +4). Draw i has numbers 1 +
// i % 10, 11 + i % 10 … 41 + i % 10 and stars 1 + i % 11 and 12, always sound: i = 9 gives
// 10-20-30-40-50 with stars 10 and 12.
QList<DrawRecord> drawsFrom(QDate first, int count) {
    QList<DrawRecord> draws;
    QDate day = first;
    for (int i = 0; i < count; ++i) {
        draws.append(makeDraw(day, {1 + i % 10, 11 + i % 10, 21 + i % 10, 31 + i % 10, 41 + i % 10},
                              {1 + i % 11, 12}));
        day = day.addDays(day.dayOfWeek() == Qt::Tuesday ? 3 : 4); // Tuesdays and Fridays
    }
    return draws;
}

class DrawsTabTest : public ::testing::Test {
protected:
    void open(const QList<DrawRecord>& draws,
              std::shared_ptr<FileOps> ops = std::make_shared<FileOps>()) {
        dir.writeDraws(draws);
        // The old tab goes before the AppState it was built on is replaced.
        tab.reset();
        state = std::make_unique<AppState>(std::move(ops));
        state->files.openAll(dir.path());
        tab = std::make_unique<DrawsTab>(*state, fake.platform);
        tab->resize(1000, 600);
        // The main window's refreshes, as far as this tab needs them.
        QObject::connect(tab.get(), &DrawsTab::statusRefreshNeeded, [this] {
            // The counts let the tests check that each refresh was asked for exactly once;
            // nextDrawRecord is the record after the last, count + 1.
            ++statusRuns;
            state->nextDrawRecord = state->files.draws().count() + 1;
        });
        QObject::connect(tab.get(), &DrawsTab::resultsRefreshNeeded, [this] {
            ++resultsRuns;
            tab->refreshDrawList();
        });
        // Set as a status refresh would, before the first listing.
        state->nextDrawRecord = state->files.draws().count() + 1;
        tab->refreshDrawList();
    }
    QString cell(int row, int column) const {
        // Rows are 1-based here, and row 1 is the newest draw.
        return tab->model()->index(row - 1, column).data().toString();
    }
    QStringList categories() const {
        const auto axes = tab->chart()->chart()->axes(Qt::Horizontal);
        // Assumes the first horizontal axis is a bar category axis.
        return static_cast<QBarCategoryAxis*>(axes.first())->categories();
    }
    QList<QList<qreal>> series() const {
        // One list of values per bar set of the first series; empty when the chart has no series.
        QList<QList<qreal>> out;
        const auto all = tab->chart()->chart()->series();
        if (all.isEmpty()) return out;
        for (QBarSet* set : static_cast<QBarSeries*>(all.first())->barSets()) {
            QList<qreal> values;
            for (int i = 0; i < set->count(); ++i)
                values.append(set->at(i));
            out.append(values);
        }
        return out;
    }
    void clickRow(int row) {
        QTreeView* view = tab->drawList();
        // The tests show the tab first, so the row has a place on screen to click.
        const QRect r = view->visualRect(tab->model()->index(row - 1, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }

    TempFolder dir;
    FakePlatform fake;
    std::unique_ptr<AppState> state;
    std::unique_ptr<DrawsTab> tab;
    int statusRuns = 0;
    int resultsRuns = 0;
};

QStringList numbered(int first, int count) {
    // numbered(1, 25) gives "1".."25", and numbered(26, 25) gives "26".."50".
    QStringList out;
    for (int i = 0; i < count; ++i)
        out.append(QString::number(first + i));
    return out;
}

} // namespace

TEST_F(DrawsTabTest, ListsTheDrawsNewestFirstWithTheirTexts) {
    open({makeDraw(QDate(2020, 4, 17), {1, 2, 3, 4, 5}, {2, 5}),
          makeDraw(QDate(2020, 4, 21), {3, 17, 22, 40, 45}, {3, 11})});
    // The later draw is row 1. Numbers below 10 take a leading space except the last one, and the
    // second star takes two characters, as the expected texts show.
    ASSERT_EQ(tab->model()->rowCount(), 2);
    EXPECT_EQ(cell(1, 0), QStringLiteral(" 3-17-22-40-45"));
    EXPECT_EQ(cell(1, 1), QStringLiteral("3 11"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("21/04/2020  Martes"));
    EXPECT_EQ(cell(2, 0), QStringLiteral(" 1- 2- 3- 4-5"));
    EXPECT_EQ(cell(2, 1), QStringLiteral("2  5"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("17/04/2020  Viernes"));
    EXPECT_EQ(tab->totalLabel()->text(), QStringLiteral("TOTAL: 2 sorteos."));

    DrawListModel* m = tab->model();
    const QStringList headers = {m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(),
                                 m->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
                                 m->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString()};
    EXPECT_EQ(headers, (QStringList{QStringLiteral("Números ganadores"),
                                    QStringLiteral("Estrellas"), QStringLiteral("Fecha")}));
    const QFont numbers = m->index(0, 0).data(Qt::FontRole).value<QFont>();
    const QFont stars = m->index(0, 1).data(Qt::FontRole).value<QFont>();
    EXPECT_EQ(numbers.family(), QStringLiteral("Courier"));
    EXPECT_TRUE(numbers.bold());
    EXPECT_TRUE(stars.bold());
    EXPECT_EQ(m->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 192, 0));
    EXPECT_EQ(tab->drawList()->font().family(), QStringLiteral("Courier"));

    tab->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get()));
    // A picture to look at; nothing is checked on it.
    tab->grab().save(QStringLiteral("/tmp/vantiko-drawstab.png"));
}

TEST_F(DrawsTabTest, EmptyFileShowsNoRowsAndEmptyBars) {
    open({});
    EXPECT_EQ(tab->model()->rowCount(), 0);
    EXPECT_EQ(tab->totalLabel()->text(), QStringLiteral("TOTAL: 0 sorteos."));
    // With no draws the chart still shows the 25 numbers, as one series of zeros.
    EXPECT_EQ(categories(), numbered(1, 25));
    const auto s = series();
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0], QList<qreal>(25, 0.0));
}

TEST_F(DrawsTabTest, ChartFollowsTheOptionsAndComesBackToNumbersAfterARecount) {
    open({makeDraw(QDate(2023, 2, 28), {3, 7, 12, 30, 44}, {2, 11}),
          makeDraw(QDate(2023, 3, 3), {3, 8, 25, 26, 50}, {2, 5})});
    FrequencyChart* chart = tab->chart();
    ASSERT_EQ(series().size(), 1);
    // Number 3 is in both draws, so bar index 2 holds 2.
    EXPECT_EQ(series()[0][2], 2.0);  // number 3
    EXPECT_EQ(series()[0][24], 1.0); // number 25
    EXPECT_EQ(series()[0][0], 0.0);

    // Half 2 shows numbers 26..50, with bar i standing for number 26 + i.
    tab->setHalfSelector(2);
    EXPECT_EQ(categories(), numbered(26, 25));
    EXPECT_EQ(series()[0][0], 1.0);  // 26
    EXPECT_EQ(series()[0][4], 1.0);  // 30
    EXPECT_EQ(series()[0][18], 1.0); // 44
    EXPECT_EQ(series()[0][24], 1.0); // 50
    // The refresh brings the chart back to 1..25 while the selector keeps its value 2.
    tab->refreshDrawList();          // as after a download
    EXPECT_EQ(categories(), numbered(1, 25));
    EXPECT_EQ(chart->halfSelector()->value(), 2);

    tab->show();
    // The stars option turns the half selector off and shows stars 1..12.
    QTest::mouseClick(chart->starsOption(), Qt::LeftButton);
    EXPECT_TRUE(chart->starsOption()->isChecked());
    EXPECT_FALSE(chart->halfSelector()->isEnabled());
    EXPECT_EQ(categories(), numbered(1, 12));
    const auto s = series();
    ASSERT_EQ(s.size(), 2); // the star table's empty column is the first series
    EXPECT_EQ(s[0], QList<qreal>(12, 0.0));
    EXPECT_EQ(s[1][1], 2.0);  // star 2
    EXPECT_EQ(s[1][4], 1.0);  // star 5
    EXPECT_EQ(s[1][10], 1.0); // star 11
    tab->grab().save(QStringLiteral("/tmp/vantiko-drawstab-stars.png"));

    // After a refresh the chart shows numbers again, though the stars option stays checked and the
    // selector is on again.
    tab->refreshDrawList();
    EXPECT_EQ(categories(), numbered(1, 25));
    EXPECT_EQ(series().size(), 1);
    EXPECT_TRUE(chart->starsOption()->isChecked());
    EXPECT_TRUE(chart->halfSelector()->isEnabled());
}

TEST_F(DrawsTabTest, DamagedFileIsReportedKeptAsideAndEmptied) {
    QList<DrawRecord> draws = drawsFrom(QDate(2023, 1, 3), 3);
    // Star 13 makes the file unsound: it is copied aside with all three 22-byte records (66
    // bytes), emptied, and each refresh runs once.
    draws[1].stars[0] = 13;
    open(draws);
    ASSERT_EQ(fake.prompter.shown.size(), 1);
    EXPECT_EQ(fake.prompter.shown[0].title, QStringLiteral("Error de lectura"));
    EXPECT_TRUE(fake.prompter.shown[0].text.startsWith(QStringLiteral(
        "Archivo de números ganadores no válido. ¡Se perderán los sorteos grabados!.")));
    EXPECT_EQ(dir.read(QStringLiteral("numeros.dat")).size(), 0);
    EXPECT_EQ(dir.read(QStringLiteral("numeros-corrupto.dat")).size(), 3 * 22);
    EXPECT_EQ(statusRuns, 1);
    EXPECT_EQ(resultsRuns, 1);
    EXPECT_EQ(state->nextDrawRecord, 1);
    EXPECT_EQ(tab->model()->rowCount(), 0);
    EXPECT_EQ(tab->totalLabel()->text(), QStringLiteral("TOTAL: 0 sorteos."));
}

TEST_F(DrawsTabTest, DamagedFileThatCannotBeSetAsideIsReportedOnce) {
    QList<DrawRecord> draws = drawsFrom(QDate(2023, 1, 3), 3);
    draws[0].numbers[0] = 0;
    // With refusingOps the file cannot be set aside: one message, the 66 bytes left as they were,
    // and an empty list all the same.
    open(draws, refusingOps());
    EXPECT_EQ(fake.prompter.shown.size(), 1);
    EXPECT_EQ(dir.read(QStringLiteral("numeros.dat")).size(), 3 * 22);
    EXPECT_EQ(tab->model()->rowCount(), 0);
}

TEST_F(DrawsTabTest, ClickingARowDeletesItOnlyInDeleteMode) {
    const QList<DrawRecord> draws = drawsFrom(QDate(2023, 1, 3), 10);
    open(draws);
    tab->show();
    // Outside delete mode a click asks nothing and deletes nothing.
    clickRow(1);
    EXPECT_TRUE(fake.prompter.shown.isEmpty());

    fake.prompter.answers = {false, false};
    // Declining both questions of the delete-all button still puts the tab in delete mode, as the
    // next click shows.
    QTest::mouseClick(tab->deleteAllButton(), Qt::LeftButton);
    EXPECT_EQ(fake.prompter.shown.size(), 2);
    fake.prompter.clear();

    fake.prompter.answers = {true};
    // Row 1 is draws[9]; once it is deleted, the file holds draws 0..8 in order, row 1 shows
    // draws[8] and the next record is 10.
    clickRow(1);
    ASSERT_EQ(fake.prompter.shown.size(), 1);
    EXPECT_EQ(fake.prompter.shown[0].text,
              QStringLiteral("¿Seguro que quieres eliminar este sorteo?"));
    EXPECT_EQ(tab->model()->rowCount(), 9);
    EXPECT_EQ(tab->totalLabel()->text(), QStringLiteral("TOTAL: 9 sorteos."));
    // Deleting one draw does not recount: number 10 still counts its draw.
    EXPECT_EQ(tab->chart()->view().tables.lowNumbers.value(10, 2), 1);
    EXPECT_EQ(cell(1, 2), drawListDateText(draws[8]));
    QByteArray expected;
    for (int i = 0; i < 9; ++i)
        expected.append(draws[i].encode());
    EXPECT_EQ(dir.read(QStringLiteral("numeros.dat")), expected);
    EXPECT_EQ(state->nextDrawRecord, 10);
    EXPECT_EQ(statusRuns, 1);

    // From the keyboard, Enter on a row is a click on it.
    fake.prompter.answers = {true};
    // Enter on the current row, again the newest draw, deletes it: 8 rows, next record 9.
    tab->drawList()->setCurrentIndex(tab->model()->index(0, 0));
    QTest::keyClick(tab->drawList(), Qt::Key_Return);
    EXPECT_EQ(tab->model()->rowCount(), 8);
    EXPECT_EQ(state->nextDrawRecord, 9);
}

// The list fell behind the file (draws came in without a rebuild, and one
// more while the question was open): the click deletes the draw the row
// shows, every other record stays, and the list is made again.
TEST_F(DrawsTabTest, AClickOnAStaleListDeletesTheDrawItShows) {
    // The list is opened on draws 2..9, the file is then rewritten with 0..9, and 10 and 11 are
    // appended during the question. Row 3 shows draws[7], at record 8 by the time it is deleted.
    // Afterwards 11 draws remain, the next record is 12, and row 5 is draws[6] (rows go 11, 10, 9,
    // 8, 6).
    const QList<DrawRecord> draws = drawsFrom(QDate(2023, 1, 3), 12);
    open(draws.mid(2, 8));
    tab->show();
    // Delete mode is set directly, without the button's questions.
    state->view.drawDeleteMode = true;
    // Older ones merged in and a newer one appended, the list untouched.
    state->files.rewriteDraws(draws.mid(0, 10));
    fake.prompter.answers = {true};
    // Runs while the confirmation is shown, so the file grows between the click and the deletion.
    fake.prompter.whileAsking = [&] { state->files.appendDraws(11, {draws[10], draws[11]}); };
    ASSERT_EQ(cell(3, 2), drawListDateText(draws[7]));
    clickRow(3);
    fake.prompter.whileAsking = nullptr;
    EXPECT_EQ(fake.prompter.shown.size(), 1);
    QByteArray expected;
    for (int i = 0; i < 12; ++i)
        if (i != 7) expected.append(draws[i].encode());
    EXPECT_EQ(dir.read(QStringLiteral("numeros.dat")), expected);
    EXPECT_EQ(state->nextDrawRecord, 12);
    EXPECT_EQ(tab->model()->rowCount(), 11);
    EXPECT_EQ(cell(1, 2), drawListDateText(draws[11]));
    EXPECT_EQ(cell(5, 2), drawListDateText(draws[6]));
    EXPECT_EQ(tab->totalLabel()->text(), QStringLiteral("TOTAL: 11 sorteos."));
}

TEST_F(DrawsTabTest, PicturesActAsTheirButtons) {
    open(drawsFrom(QDate(2023, 1, 3), 2));
    tab->show();
    // The picture leads to a message, as its button would.
    QTest::mouseClick(tab->importPicture(), Qt::LeftButton);
    ASSERT_EQ(fake.prompter.shown.size(), 1);
    EXPECT_EQ(fake.prompter.shown[0].title, QStringLiteral("Vantiko"));
    fake.prompter.clear();

    // The delete picture only works while its button does.
    tab->deleteAllButton()->setEnabled(false);
    QTest::mouseClick(tab->deleteAllPicture(), Qt::LeftButton);
    EXPECT_TRUE(fake.prompter.shown.isEmpty());
    EXPECT_FALSE(state->view.drawDeleteMode);
    tab->deleteAllButton()->setEnabled(true);
    // With the button enabled, the picture asks both questions and delete mode comes on.
    QTest::mouseClick(tab->deleteAllPicture(), Qt::LeftButton);
    EXPECT_EQ(fake.prompter.shown.size(), 2);
    EXPECT_TRUE(state->view.drawDeleteMode);
}

TEST_F(DrawsTabTest, ImportRefreshesTheList) {
    open(drawsFrom(QDate(2023, 1, 3), 2));
    TempFolder elsewhere;
    elsewhere.writeDraws(drawsFrom(QDate(2004, 2, 13), 7));
    fake.chooser.answers = {elsewhere.file(QStringLiteral("numeros.dat"))};
    // Seven draws listed, not nine: the imported file takes the place of the two draws.
    QTest::mouseClick(tab->importButton(), Qt::LeftButton);
    EXPECT_EQ(statusRuns, 1);
    EXPECT_EQ(resultsRuns, 1);
    EXPECT_EQ(tab->model()->rowCount(), 7);
    EXPECT_EQ(tab->totalLabel()->text(), QStringLiteral("TOTAL: 7 sorteos."));
}

TEST_F(DrawsTabTest, FullFileListsAndChartsWellUnderASecond) {
    const QList<DrawRecord> draws = drawsFrom(QDate(2004, 2, 13), kMaxRecords);
    // Opened empty, then the full file is written and reopened, so the timed refresh is the first
    // listing of 32766 draws.
    open({});
    dir.writeDraws(draws);
    state->files.openAll(dir.path());
    state->nextDrawRecord = state->files.draws().count() + 1;
    ASSERT_EQ(state->nextDrawRecord, 32767);
    tab->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tab.get()));

    QElapsedTimer timer;
    timer.start();
    tab->refreshDrawList();
    const qint64 refresh = timer.elapsed();
    tab->repaint();
    const qint64 painted = timer.elapsed();
    std::printf("refreshDrawList over %d draws: %lld ms (with repaint %lld ms)\n", kMaxRecords,
                static_cast<long long>(refresh), static_cast<long long>(painted));
    EXPECT_EQ(tab->model()->rowCount(), kMaxRecords);
    EXPECT_EQ(tab->totalLabel()->text(), QStringLiteral("TOTAL: 32766 sorteos."));
    // Listing and painting together must stay under a second; the printed times are only for
    // reading.
    EXPECT_LT(painted, 1000);
}

// In the main window: tab 3, the menu entry and the refreshes the tab asks for.
TEST(DrawsTabInMainWindow, StartUpListsAFullFileAndADamagedOneEndsEmpty) {
    TempFolder dir;
    FakePlatform fake;
    fake.clock.set(QDate(2023, 3, 8));
    dir.writeDraws(drawsFrom(QDate(2004, 2, 13), kMaxRecords));
    {
        AppState state;
        MainWindow window(state, fake.platform);
        QElapsedTimer timer;
        timer.start();
        // Start-up over the full 32766-draw file must take under a second.
        window.startUp(dir.path());
        const qint64 ms = timer.elapsed();
        std::printf("start-up over %d draws: %lld ms\n", kMaxRecords, static_cast<long long>(ms));
        EXPECT_LT(ms, 1000);
        EXPECT_EQ(window.tabs()->tabText(3), QStringLiteral("Estadísticas"));
        EXPECT_TRUE(window.tabs()->widget(3)->isAncestorOf(window.drawsTab()));
        EXPECT_EQ(window.drawsTab()->model()->rowCount(), kMaxRecords);
        EXPECT_EQ(window.drawsTab()->totalLabel()->text(), QStringLiteral("TOTAL: 32766 sorteos."));
        window.tabs()->setCurrentIndex(3);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.grab().save(QStringLiteral("/tmp/vantiko-mainwindow-stats.png"));
    }

    QList<DrawRecord> draws = drawsFrom(QDate(2023, 1, 3), 4);
    // Star 13 in the last draw makes the file damaged: it is copied aside as 4 × 22 = 88 bytes,
    // and status label 3 reports an empty file.
    draws[3].stars[1] = 13;
    dir.writeDraws(draws);
    fake.prompter.clear(); // the welcome shown when the first window was activated
    AppState state;
    MainWindow window(state, fake.platform);
    window.startUp(dir.path());
    ASSERT_EQ(fake.prompter.shown.size(), 1);
    EXPECT_EQ(fake.prompter.shown[0].title, QStringLiteral("Error de lectura"));
    EXPECT_EQ(window.statusPanel()->label(3)->text(), QStringLiteral("Fichero de datos vacío."));
    EXPECT_EQ(state.nextDrawRecord, 1);
    EXPECT_EQ(window.drawsTab()->model()->rowCount(), 0);
    EXPECT_EQ(dir.read(QStringLiteral("numeros-corrupto.dat")).size(), 4 * 22);

    // The "General" menu entry runs the deletion of every draw.
    dir.writeDraws(drawsFrom(QDate(2023, 1, 3), 3));
    // These bring the list to the three draws now in the file.
    window.refreshStatus();
    window.refreshResults();
    ASSERT_EQ(window.drawsTab()->model()->rowCount(), 3);
    QAction* entry = nullptr;
    // The entry is found by its shown text, and Salir must stay the menu's last entry.
    for (QAction* a : window.generalMenu()->actions())
        if (shownText(a->text()) ==
            QStringLiteral("Borrar sorteos almacenados/Reset aciertos peñas"))
            entry = a;
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(shownText(window.generalMenu()->actions().last()->text()), QStringLiteral("Salir"));
    fake.prompter.clear();
    // Yes to the first question and no to the second; both are shown, and the list and status
    // panel end empty.
    fake.prompter.answers = {true, false};
    entry->trigger();
    EXPECT_EQ(fake.prompter.shown.size(), 2);
    EXPECT_EQ(window.drawsTab()->model()->rowCount(), 0);
    EXPECT_EQ(window.drawsTab()->totalLabel()->text(), QStringLiteral("TOTAL: 0 sorteos."));
    EXPECT_EQ(window.statusPanel()->label(3)->text(), QStringLiteral("Fichero de datos vacío."));
}
