// What the peñas won and played as the "Gestor de peñas" tab and the
// all-peñas summary show it, and the peña's report exported to a file.

#include "app/balancechart.h"
#include "app/exportfile.h"
#include "app/mainwindow.h"
#include "app/moneybox.h"
#include "app/penaexport.h"
#include "app/penamanagertab.h"
#include "app/summaryframe.h"
#include "check/penareport.h"
#include "store/appstate.h"
#include "store/dates.h"
#include "support/fakes.h"
#include "support/faultyops.h"
#include "support/tempfolder.h"
#include "support/uiinput.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineSeries>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtPdf/QPdfDocument>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>

namespace {

PrizeRecord prizes(QDate day, std::initializer_list<std::pair<int, qint64>> byOfficial) {
    PrizeRecord p;
    p.drawDate = oleFromDate(day);
    p.cents.fill(100);
    for (const auto& [c, cents] : byOfficial)
        p.cents[std::size_t(c - 1)] = cents;
    return p;
}

// Peña A, one simple bet on every draw; peña B, six numbers and two stars
// on Tuesdays. On 03/03 A hits 3+1 (official 9th, 14,01 €); on 07/03 A
// hits 2+0 and B holds four bets of 2+0 (official 13th, 3,00 €); the prizes
// of 10/03 are not known.
struct MoneyFolder {
    TempFolder dir;
    FakePlatform fake;
    AppState state;
    std::unique_ptr<MainWindow> window;

    explicit MoneyFolder(std::shared_ptr<FileOps> ops = std::make_shared<FileOps>())
        : state(std::move(ops)) {
        dir.writePenas({makeSimplePena(QStringLiteral("A"), QStringLiteral("Todos"),
                                       QDate(2023, 1, 1), {{{1, 2, 3, 4, 5}, {1, 2}}}),
                        makeMultiplePena(QStringLiteral("B;\"dos\""), QStringLiteral("Martes"),
                                         QDate(2023, 1, 1), {1, 2, 3, 4, 5, 6}, {1, 2})});
        dir.writeDraws({makeDraw(QDate(2023, 3, 3), {1, 2, 3, 40, 41}, {1, 9}),
                        makeDraw(QDate(2023, 3, 7), {1, 2, 40, 41, 42}, {11, 12}),
                        makeDraw(QDate(2023, 3, 10), {30, 31, 32, 33, 34}, {5, 6})});
        dir.write(QStringLiteral("premios.dat"),
                  prizes(QDate(2023, 3, 3), {{9, 1401}}).encode() +
                      prizes(QDate(2023, 3, 7), {{13, 300}}).encode());
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        fake.clock.set(QDate(2023, 3, 11));
        window = std::make_unique<MainWindow>(state, fake.platform);
        window->startUp(dir.path());
    }
    PenaManagerTab* tab() const { return window->penaManager(); }
    PenaExport* exporter() const { return window->findChild<PenaExport*>(); }
    // "Exportar..." to `path`, waiting until the file is written or refused.
    void exportTo(const QString& path) {
        fake.chooser.answers = {path};
        tab()->exportButton()->click();
        ASSERT_TRUE(waitFor([this] { return !exporter()->running(); }, 60000));
    }
    void select(int row) {
        tab()->penaList()->setCurrentItem(tab()->penaList()->topLevelItem(row - 1));
    }
};

QStringList lines(const MoneyBox* box) {
    return {box->wonValue()->text(), box->playedValue()->text(), box->balanceValue()->text(),
            box->note()->isHidden() ? QString() : box->note()->text()};
}

QColor balanceColour(const MoneyBox* box) {
    return box->balanceValue()->palette().color(QPalette::WindowText);
}

} // namespace

TEST(MoneyWindow, PenaManagerAndSummaryShowWonPlayedAndBalance) {
    MoneyFolder f;
    const struct {
        int row;
        QStringList lines;
        bool negative;
        int points;
    } penas[] = {
        {1, {"17,01 €", "7,50 €", "9,51 €", "(1 sorteo sin premios conocidos)"}, false, 3},
        {2, {"12,00 €", "15,00 €", "-3,00 €", ""}, true, 1},
    };
    for (const auto& p : penas) {
        SCOPED_TRACE(p.row);
        f.select(p.row);
        EXPECT_EQ(lines(f.tab()->money()), p.lines);
        EXPECT_EQ(balanceColour(f.tab()->money()),
                  p.negative ? QColor(255, 0, 0) : QColor(0, 160, 0));
        EXPECT_EQ(f.tab()->balanceChart()->series()->count(), p.points);
    }
    // The chart's last point is the balance shown.
    f.select(1);
    EXPECT_DOUBLE_EQ(f.tab()->balanceChart()->series()->points().last().y(), 9.51);
    // All peñas together; 10/03 was counted by A only.
    EXPECT_EQ(lines(f.window->summaryFrame()->money()),
              QStringList({"29,01 €", "22,50 €", "6,51 €", "(1 sorteo sin premios conocidos)"}));
}

TEST(MoneyWindow, ExportWritesTheReportThroughTheSaveDialog) {
    MoneyFolder f;
    f.select(2);
    const QString csv = f.dir.file(QStringLiteral("b.csv"));
    const QString pdf = f.dir.file(QStringLiteral("b.pdf"));
    const QString nowhere = f.dir.file(QStringLiteral("no-such-folder/b.csv"));
    for (const QString& path : {csv, pdf, nowhere, QString()})
        f.exportTo(path);
    EXPECT_TRUE(f.fake.chooser.suggested.first().endsWith(QStringLiteral("B;_dos_.pdf")));

    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    const QStringList rows = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(rows[0], QStringLiteral("Informe de la peña;\"B;\"\"dos\"\"\""));
    EXPECT_EQ(rows[1], QStringLiteral("Apuestas;6"));
    EXPECT_EQ(rows[2], QStringLiteral("Apuesta 1;1-2-3-4-5-6 + 1-2"));
    EXPECT_EQ(rows[3], QStringLiteral("Días;Martes"));
    EXPECT_EQ(rows[4], QStringLiteral("Fecha de creación;01/01/2023"));
    EXPECT_EQ(rows[6], QStringLiteral("Fecha;Combinación;5+2;5+1;5+0;4+2;4+1;4+0;3+2;2+2;3+1;"
                                      "3+0;1+2;2+1;2+0;Jugado;Ganado;Balance;Premios conocidos"));
    EXPECT_EQ(rows[7], QStringLiteral("07/03/2023;1-2-40-41-42 + 11-12;0;0;0;0;0;0;0;0;0;0;0;0;4;"
                                      "15,00;12,00;-3,00;Sí"));
    EXPECT_EQ(rows.mid(9, 4), QStringList({"Ganado:;12,00", "Jugado:;15,00", "Balance:;-3,00",
                                           "Sorteos sin premios conocidos:;0"}));

    QPdfDocument doc;
    ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    const QString text = doc.getAllText(0).text();
    for (const char* want :
         {"Informe de la peña B;\"dos\"", "07/03/2023", "2+0: 4", "Ganado: 12,00 €", "-3,00 €"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want;

    // Nothing half written anywhere; each file written is told, and so is the
    // folder that is not there.
    EXPECT_EQ(
        QDir(f.dir.path()).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden).size(),
        0);
    ASSERT_EQ(f.fake.prompter.shown.size(), 3);
    for (const auto& shown : f.fake.prompter.shown)
        EXPECT_EQ(shown.title, QStringLiteral("Exportar peña"));
    EXPECT_EQ(f.fake.prompter.shown[0].text, exportDoneText(QStringLiteral("B;\"dos\""), csv));
    EXPECT_EQ(f.fake.prompter.shown[0].icon, MessageIcon::Information);
    EXPECT_EQ(f.fake.prompter.shown[1].text, exportDoneText(QStringLiteral("B;\"dos\""), pdf));
    EXPECT_EQ(f.fake.prompter.shown[2].text, exportFailureText(nowhere, kExportNoFolderText));
    EXPECT_EQ(f.fake.prompter.shown[2].icon, MessageIcon::Exclamation);
    EXPECT_FALSE(QFile::exists(nowhere));
}

namespace {

// Every entry of a folder, hidden ones too.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

} // namespace

// A field that starts like a formula is kept as text; amounts stay numbers.
TEST(ExportCsv, FieldsASpreadsheetWouldRunStayText) {
    const struct {
        const char* field;
        const char* written;
    } cases[] = {
        {"=HIPERVINCULO(\"x\")", "\"'=HIPERVINCULO(\"\"x\"\")\""},
        {"+34 600", "'+34 600"},
        {"-2+3", "'-2+3"},
        {"@SUMA(A1)", "'@SUMA(A1)"},
        {"\tA", "'\tA"},
        {"=A;B", "\"'=A;B\""},
        {"-3,00", "-3,00"},
        {"-12", "-12"},
        {"LOS DEL BAR", "LOS DEL BAR"},
        {"A=B", "A=B"},
        {"-", "'-"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(csvField(QString::fromUtf8(c.field)), QString::fromUtf8(c.written)) << c.field;
}

// What the user must be told instead of an export: no peña clicked, a file
// that may not be written, something else than a file where it would go.
TEST(MoneyWindow, ExportRefusesWithAReason) {
    const struct {
        const char* name;
        std::function<QString(MoneyFolder&)> prepare; // the path chosen
        std::function<QString(const QString&)> text;
        const char* title;
        MessageIcon icon;
        bool chooserShown;
    } cases[] = {
        {"no peña clicked",
         [](MoneyFolder& f) {
             f.state.view.selectedPena = 0;
             return QString();
         },
         [](const QString&) { return QStringLiteral("Seleccione una peña primero..."); },
         "¡Nooooo!", MessageIcon::Information, false},
        {"a read-only file",
         [](MoneyFolder& f) {
             f.dir.write(QStringLiteral("r.pdf"), "the user's");
             QFile::setPermissions(f.dir.file(QStringLiteral("r.pdf")), QFileDevice::ReadOwner |
                                                                            QFileDevice::ReadGroup |
                                                                            QFileDevice::ReadOther);
             return f.dir.file(QStringLiteral("r.pdf"));
         },
         [](const QString& path) { return exportReadOnlyText(path); }, "Exportar peña",
         MessageIcon::Exclamation, true},
        {"a folder",
         [](MoneyFolder& f) {
             QDir().mkdir(f.dir.file(QStringLiteral("r.csv")));
             return f.dir.file(QStringLiteral("r.csv"));
         },
         [](const QString& path) {
             return exportFailureText(path, QStringLiteral("Es una carpeta, no un archivo."));
         },
         "Exportar peña", MessageIcon::Exclamation, true},
        {"a pipe",
         [](MoneyFolder& f) {
             ::mkfifo(QFile::encodeName(f.dir.file(QStringLiteral("r.csv"))).constData(), 0644);
             return f.dir.file(QStringLiteral("r.csv"));
         },
         [](const QString& path) {
             return exportFailureText(path, QStringLiteral("No es un archivo normal (puede ser "
                                                           "una tubería o un dispositivo)."));
         },
         "Exportar peña", MessageIcon::Exclamation, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MoneyFolder f;
        f.select(1);
        const QString path = c.prepare(f);
        const QStringList before = entries(f.dir.path());
        const auto mode = QFileInfo(path).permissions();
        f.exportTo(path);
        ASSERT_EQ(f.fake.prompter.shown.size(), 1);
        EXPECT_EQ(f.fake.prompter.shown[0].text, c.text(path));
        EXPECT_EQ(f.fake.prompter.shown[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(f.fake.prompter.shown[0].icon, c.icon);
        EXPECT_EQ(f.fake.chooser.titles.size(), c.chooserShown ? 1 : 0);
        EXPECT_EQ(entries(f.dir.path()), before);
        if (!path.isEmpty()) {
            EXPECT_EQ(QFileInfo(path).permissions(), mode);
        }
    }
    MoneyFolder f;
    f.select(1);
    f.exportTo(f.dir.file(QStringLiteral("r.pdf")));
    EXPECT_EQ(
        f.fake.prompter.texts(),
        QStringList{exportDoneText(QStringLiteral("A"), f.dir.file(QStringLiteral("r.pdf")))});
}

// The work file is the program's alone: a user's "r.csv.part" stays, what a
// killed export left is removed by the next export of that name, nothing
// else is left, and the replaced file keeps its rights.
TEST(MoneyWindow, ExportWorkFilesAreNobodyElses) {
    MoneyFolder f;
    f.select(1);
    const QString target = f.dir.file(QStringLiteral("r.csv"));
    f.dir.write(QStringLiteral("r.csv"), "old report");
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.dir.write(QStringLiteral("r.csv.part"), "the user's own");
    const QString leftover = exportWorkName(QStringLiteral("r.csv"), 0x0badf00d);
    f.dir.write(leftover, "left by a kill");
    const QString otherLeftover = exportWorkName(QStringLiteral("s.csv"), 0x12345678);
    f.dir.write(otherLeftover, "another report's");
    EXPECT_TRUE(isExportWorkName(leftover, QStringLiteral("r.csv")));
    EXPECT_TRUE(leftover.startsWith(QLatin1Char('.')));
    const QStringList before = entries(f.dir.path());
    f.exportTo(target);
    EXPECT_EQ(f.fake.prompter.texts(), QStringList{exportDoneText(QStringLiteral("A"), target)});
    EXPECT_TRUE(f.dir.read(QStringLiteral("r.csv")).startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(f.dir.read(QStringLiteral("r.csv.part")), "the user's own");
    QStringList after = before;
    after.removeOne(leftover);
    EXPECT_EQ(entries(f.dir.path()), after);
    EXPECT_EQ(QFileInfo(target).permissions() & 0x0777,
              QFileDevice::ReadUser | QFileDevice::WriteUser);
}

// A write that fails half way (a short write, then a disk that is really
// full): the user's file is as it was, no work file stays, and the message
// names the user's file, never the work file, saying when the disk is full.
TEST(MoneyWindow, AFailedExportNamesTheUsersFileAndAFullDisk) {
    auto faults = std::make_shared<FaultyOps>();
    MoneyFolder f(faults);
    f.select(1);
    const QString target = f.dir.file(QStringLiteral("r.pdf"));
    f.dir.write(QStringLiteral("r.pdf"), "old report");
    const QStringList before = entries(f.dir.path());
    faults->failAt = faults->steps + 1; // the export's first write
    f.fake.chooser.answers = {target};
    f.tab()->exportButton()->click();
    ASSERT_TRUE(waitFor([&] { return !f.exporter()->running(); }, 60000));
    EXPECT_EQ(faults->failed.size(), 1);
    ASSERT_EQ(f.fake.prompter.shown.size(), 1);
    const QString text = f.fake.prompter.shown[0].text;
    EXPECT_TRUE(text.startsWith(exportFailureText(target, QString()))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral(".part")) ||
                 text.contains(QStringLiteral("vantiko-")))
        << text.toStdString();
    EXPECT_EQ(f.dir.read(QStringLiteral("r.pdf")), "old report");
    EXPECT_EQ(entries(f.dir.path()), before);

    // A small disk of its own, nearly full.
    TempFolder mountPoint;
    if (::mount("tmpfs", QFile::encodeName(mountPoint.path()).constData(), "tmpfs", 0,
                "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    struct Unmount {
        QByteArray at;
        ~Unmount() { ::umount2(at.constData(), MNT_DETACH); }
    } unmount{QFile::encodeName(mountPoint.path())};
    const QString full = mountPoint.file(QStringLiteral("r.pdf"));
    mountPoint.write(QStringLiteral("r.pdf"), "old report");
    mountPoint.write(QStringLiteral("filler"), QByteArray(56 * 1024, 'x'));
    const QStringList onDisk = entries(mountPoint.path());
    f.fake.prompter.clear();
    faults->failAt = 0;
    f.exportTo(full);
    EXPECT_EQ(f.fake.prompter.texts(), QStringList{exportFailureText(full, kExportDiskFullText)});
    EXPECT_EQ(mountPoint.read(QStringLiteral("r.pdf")), "old report");
    EXPECT_EQ(entries(mountPoint.path()), onDisk);
}

// A peña of 32,766 draws: the report is made beside the window, which goes
// on answering, with its progress in a dialog that can cancel it.
TEST(MoneyWindow, ALongExportShowsItsProgressAndTheWindowGoesOn) {
    TempFolder dir;
    QList<DrawRecord> draws;
    QDate day(2004, 2, 13);
    for (int i = 0; i < kMaxRecords; ++i) {
        draws.append(makeDraw(day, {1 + i % 10, 11 + i % 10, 21 + i % 10, 31 + i % 10, 41 + i % 10},
                              {1 + i % 11, 12}));
        day = day.addDays(day.dayOfWeek() == Qt::Tuesday ? 3 : 4);
    }
    PenaRecord pena = makeSimplePena(QStringLiteral("GRANDE"), QStringLiteral("Todos"),
                                     QDate(2004, 1, 1), {{{1, 2, 3, 4, 5}, {1, 2}}});
    pena.lastCounted = draws.last().drawDate;
    dir.writePenas({pena});
    dir.writeDraws(draws);
    FakePlatform fake;
    AppState state;
    fake.clock.set(day);
    MainWindow window(state, fake.platform);
    window.startUp(dir.path());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    state.view.selectedPena = 1;
    PenaExport* exporter = window.findChild<PenaExport*>();
    ASSERT_NE(exporter, nullptr);

    // The longest the window's events wait while the report is made.
    const auto whileRunning = [&](const std::function<void(QProgressDialog*)>& each) {
        QElapsedTimer clock, gap;
        clock.start();
        gap.start();
        qint64 longest = 0;
        QTimer ticks;
        ticks.setInterval(5);
        QObject::connect(&ticks, &QTimer::timeout,
                         [&] { longest = std::max(longest, gap.restart()); });
        ticks.start();
        while (exporter->running() && clock.elapsed() < 120000) {
            QTest::qWait(5);
            if (QProgressDialog* d = exporter->progressDialog()) each(d);
        }
        return longest;
    };

    const QString pdf = dir.file(QStringLiteral("grande.pdf"));
    fake.prompter.clear();
    fake.chooser.answers = {pdf};
    window.penaManager()->exportButton()->click();
    ASSERT_TRUE(exporter->running());
    EXPECT_FALSE(QFile::exists(pdf));
    bool shown = false;
    int maximum = 0, value = 0;
    const qint64 longest = whileRunning([&](QProgressDialog* d) {
        shown = shown || d->isVisible();
        maximum = d->maximum();
        value = std::max(value, d->value());
    });
    std::printf("longest wait of the window's events during the export: %lld ms\n",
                static_cast<long long>(longest));
    EXPECT_LT(longest, 400);
    EXPECT_TRUE(shown);
    EXPECT_EQ(maximum, kMaxRecords);
    EXPECT_GT(value, 0);
    EXPECT_EQ(fake.prompter.texts(), QStringList{exportDoneText(QStringLiteral("GRANDE"), pdf)});
    QPdfDocument doc;
    ASSERT_EQ(doc.load(pdf), QPdfDocument::Error::None);
    EXPECT_GT(doc.pageCount(), kMaxRecords / 60);

    // Cancelled half way: nothing written, nothing left, nothing said.
    const QString other = dir.file(QStringLiteral("otra.pdf"));
    const QStringList before = entries(dir.path());
    fake.prompter.clear();
    fake.chooser.answers = {other};
    window.penaManager()->exportButton()->click();
    whileRunning([](QProgressDialog* d) {
        if (d->value() > 0 && d->isVisible()) d->findChild<QPushButton*>()->click();
    });
    EXPECT_FALSE(exporter->running());
    EXPECT_EQ(exporter->progressDialog(), nullptr);
    EXPECT_TRUE(fake.prompter.shown.isEmpty());
    EXPECT_EQ(entries(dir.path()), before);
}
