/*
 * Drives the draw store's import, single-draw deletion, delete-all with the optional peña reset,
 * and damaged-file handling against real files in a temporary folder, with fakes for the prompter,
 * file chooser, shell and clock. The fixture builds an AppState over the folder, opens every data
 * file and wraps a DrawStore whose three refresh callbacks append to `log`, so each test can check
 * which refreshes ran and in what order. The status callback also recounts `nextDrawRecord` and
 * `latestDraw`, so assertions made after an operation see the counts it left. Answers are queued
 * on the prompter and chooser before each call, `whileAsking` lets a test change the files while a
 * question is open, and FaultyOps refuses chosen replacements by target path. Most checks compare
 * the exact bytes of numeros.dat, numeros.bak and apuestas.dat before and after; permission cases
 * run in child processes that drop root rights.
 */
#include "store/drawstore.h"
#include "platform/sites.h"
#include "store/appstate.h"
#include "store/dates.h"
#include "store/storeerror.h"
#include "support/fakes.h"
#include "support/faultyops.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Shown when a chosen file is rejected; with " Error " and a number appended it is also the
// expected text for read and replace failures.
const QString kInvalid = QStringLiteral(
    "Fichero de sorteos no válido. Compruebe que el archivo NUMEROS.DAT sea para Vantiko.");
// Expected text whenever replacing a data file is refused; the \r\n line breaks are part of the
// compared string.
const QString kPermission = QStringLiteral(
    "Para modificar el archivo necesita permiso de Administrador.\r\nCierre el programa y "
    "ejecútelo en modo Administrador y repita la operación.\r\n(Encima del icono, botón derecho "
    "y elija \"Ejecutar como administrador\")");
// First question of deleteAllDraws; kReset is always asked second, after this one is answered.
const QString kDeleteAll = QStringLiteral("¿Seguro que quieres borrar todos los sorteos?");
const QString kReset = QStringLiteral(
    "¿Quiere borrar también los aciertos de las peñas?. Si ha borrado los sorteos, se aconseja "
    "que se resetee también los resultados de las peñas y la fecha de creación pasará a ser la de "
    "hoy.");

// Ten valid draws starting on a Tuesday and alternating +3 and +4 days (Jan 3, Jan 6, Jan 10, …
// Feb 3), so every one falls on a Tuesday or Friday. Draw i has first number 1 + i, so record k's
// numbers[0] is k.
QList<DrawRecord> tenDraws() {
    QList<DrawRecord> draws;
    QDate day(2023, 1, 3); // a Tuesday
    for (int i = 0; i < 10; ++i) {
        draws.append(makeDraw(day, {1 + i, 11 + i, 21 + i, 31 + i, 41 + i}, {1 + i % 12, 12}));
        day = day.addDays(i % 2 == 0 ? 3 : 4);
    }
    return draws;
}

// Expected file image: the encoded records back to back, which is what the tests compare
// numeros.dat against.
QByteArray imageOf(const QList<DrawRecord>& draws) {
    QByteArray bytes;
    for (const DrawRecord& d : draws)
        bytes.append(d.encode());
    return bytes;
}

// Two peñas with nonzero hit counters and a lastCounted date, so a reset that zeroes them is
// visible and one that leaves them alone can be compared byte for byte.
QList<PenaRecord> twoPenas() {
    PenaRecord a = makeSimplePena(QStringLiteral("LOS DEL BAR"), QStringLiteral("Todos"),
                                  QDate(2022, 5, 6), {{{1, 2, 3, 4, 5}, {1, 2}}});
    a.hits = {1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 7, 8};
    a.lastCounted = oleFromDate(QDate(2023, 3, 3));
    PenaRecord b = makeMultiplePena(QStringLiteral("OFICINA"), QStringLiteral("Martes"),
                                    QDate(2022, 9, 1), {3, 9, 14, 22, 37, 48}, {4, 7, 9});
    // Index 12 is the last of the thirteen hit counters set for the first peña above.
    b.hits[12] = 40;
    b.lastCounted = oleFromDate(QDate(2023, 2, 28));
    return {a, b};
}

// Each test owns its folder, fake platform, state, store and refresh log; `historyRunning` is read
// through the predicate given to the store, so a test can flip it at any moment, even while a
// question is open.
class DrawStoreTest : public ::testing::Test {
protected:
    // Starts over the empty folder; tests that write files first call start() again so the files
    // are opened after they exist.
    void SetUp() override { start(std::make_shared<FileOps>()); }

    void start(std::shared_ptr<FileOps> ops) {
        // The old store is dropped before the AppState it was built on is replaced.
        store.reset();
        state = std::make_unique<AppState>(std::move(ops));
        state->files.openAll(dir.path());
        // Counts are set from the freshly opened files before any operation, as the status refresh
        // would.
        recount();
        store = std::make_unique<DrawStore>(
            *state, fake.platform,
            DrawRefreshes{
                [this] {
                    // Status is logged before recounting, so log order reflects callback order,
                    // and the recount leaves nextDrawRecord matching the file once the store has
                    // changed it.
                    log.append(QStringLiteral("status"));
                    recount();
                },
                [this] { log.append(QStringLiteral("results")); },
                [this](QDate day) { log.append(QStringLiteral("removed ") + shortDate(day)); }});
        // The store asks this predicate whether the history run is going; returning the fixture's
        // flag lets the refusal tests turn it on and off.
        store->setHistoryRunning([this] { return historyRunning; });
    }
    // What RefreshStatus establishes, enough for these operations.
    void recount() {
        // Records are numbered from 1, so with ten draws the next is 11 and the newest is record
        // 10; with an empty file readDraw(0) gives nothing and latestDraw becomes a default
        // record, with date 0.
        state->nextDrawRecord = state->files.draws().count() + 1;
        const auto latest = state->files.readDraw(state->nextDrawRecord - 1);
        state->latestDraw = latest.value_or(DrawRecord{});
    }
    QString data() const { return dir.read(QStringLiteral("numeros.dat")).toHex(); }
    // The day row `row` (from 1, newest first) of a list made now shows.
    QDate rowDay(int row) const {
        // Row 1 is record nextDrawRecord - 1, the newest; with ten draws row 3 is record 8. A row
        // of 0 or one past the oldest reads no record and yields a null date.
        const auto draw = state->files.readDraw(state->nextDrawRecord - row);
        return draw && row >= 1 ? dateFromOle(draw->drawDate) : QDate();
    }
    QStringList titles() const {
        QStringList out;
        for (const auto& s : fake.prompter.shown)
            out.append(s.title);
        return out;
    }

    TempFolder dir;
    FakePlatform fake;
    std::unique_ptr<AppState> state;
    std::unique_ptr<DrawStore> store;
    QStringList log;
    bool historyRunning = false;
};

} // namespace

// --- Import -----------------------------------------------------------------

TEST(DrawImportRule, RecordOneMustBeARealTuesdayOrFriday) {
    // Record 1 decides: 2004-02-13 is a Friday and 2020-04-21 a Tuesday, while 2020-04-22 is a
    // Wednesday.
    EXPECT_TRUE(isImportableDrawFile(makeDraw(QDate(2004, 2, 13), {1, 2, 3, 4, 5}, {1, 2})));
    EXPECT_TRUE(isImportableDrawFile(makeDraw(QDate(2020, 4, 21), {1, 2, 3, 4, 5}, {1, 2})));
    EXPECT_FALSE(isImportableDrawFile(makeDraw(QDate(2020, 4, 22), {1, 2, 3, 4, 5}, {1, 2})));
    DrawRecord d;
    // A default record and OLE day 1 are rejected, as is a file with no record 1 at all.
    EXPECT_FALSE(isImportableDrawFile(d)); // date 0
    d.drawDate = 1;                        // 1899-12-31
    EXPECT_FALSE(isImportableDrawFile(d));
    EXPECT_FALSE(isImportableDrawFile(std::nullopt)); // no record 1
}

// The chooser has no queued answer, so it returns nothing, as when the dialog is cancelled; the
// single `false` then declines the shop offer.
TEST_F(DrawStoreTest, CancelledDialogOffersTheShopAndChangesNothing) {
    dir.writeDraws(tenDraws());
    start(std::make_shared<FileOps>());
    const QString before = data();
    // The answer is consumed by the shop question; nothing is written, backed up or refreshed.
    fake.prompter.answers = {false};
    store->importDraws();
    ASSERT_EQ(fake.chooser.titles,
              QStringList{QStringLiteral("Seleccione el archivo NUMEROS.DAT")});
    ASSERT_EQ(fake.prompter.shown.size(), 1);
    const auto& q = fake.prompter.shown[0];
    EXPECT_TRUE(q.question);
    EXPECT_EQ(q.title, QStringLiteral("Vantiko"));
    EXPECT_EQ(q.icon, MessageIcon::Question);
    EXPECT_EQ(q.text,
              QStringLiteral("No se ha seleccionado ningún archivo. Recuerde que puede disponer de "
                             "TODOS LOS SORTEOS DESDE LA CREACIÓN DEL EUROMILLONES, obteniéndolo "
                             "desde nuestra tienda virtual. ¿Quiere ir?"));
    EXPECT_TRUE(fake.shell.opened.isEmpty());
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(data(), before);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("numeros.bak"))));

    // "Sí" opens the shop page of the maker's site, wherever that site is set.
    qputenv("VANTIKO_MAKER_SITE", "http://127.0.0.1:8765");
    fake.prompter.answers = {true};
    store->importDraws();
    qunsetenv("VANTIKO_MAKER_SITE");
    ASSERT_EQ(fake.shell.opened.size(), 1);
    EXPECT_TRUE(fake.shell.opened[0].startsWith(QStringLiteral("http://127.0.0.1:8765/")))
        << fake.shell.opened[0].toStdString();
    EXPECT_EQ(data(), before);
}

// The chosen file carries three bytes past its ten records; the import copies it whole, and an
// older numeros.bak is overwritten with the current numeros.dat.
TEST_F(DrawStoreTest, AcceptedImportKeepsTheBackupByteForByte) {
    const QList<DrawRecord> old = tenDraws().mid(0, 3);
    dir.writeDraws(old);
    dir.writePenas(twoPenas());
    dir.write(QStringLiteral("numeros.bak"), "an older backup");
    start(std::make_shared<FileOps>());
    const QByteArray before = dir.read(QStringLiteral("numeros.dat"));
    const QByteArray penasBefore = dir.read(QStringLiteral("apuestas.dat"));

    TempFolder elsewhere;
    // A complete file, with a trailing fragment that travels with it.
    const QByteArray chosen = imageOf(tenDraws()) + QByteArray("\x07\x00\x01", 3);
    elsewhere.write(QStringLiteral("numeros.dat"), chosen);
    fake.chooser.answers = {elsewhere.file(QStringLiteral("numeros.dat"))};
    store->importDraws();

    // Backup holds the pre-import file, the program file holds the chosen bytes, and the source is
    // left as it was.
    EXPECT_EQ(dir.read(QStringLiteral("numeros.bak")), before);
    EXPECT_EQ(dir.read(QStringLiteral("numeros.dat")), chosen);
    EXPECT_EQ(elsewhere.read(QStringLiteral("numeros.dat")), chosen);
    EXPECT_EQ(dir.read(QStringLiteral("apuestas.dat")), penasBefore);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("numeros.tmp"))));
    ASSERT_EQ(fake.prompter.shown.size(), 1);
    EXPECT_EQ(fake.prompter.shown[0].text,
              QStringLiteral("Archivo de sorteos importado con éxito"));
    EXPECT_EQ(fake.prompter.shown[0].title, QStringLiteral("Todos los sorteos"));
    EXPECT_EQ(fake.prompter.shown[0].icon, MessageIcon::Information);
    // Status then results: the recount inside status is what makes nextDrawRecord 11 below.
    EXPECT_EQ(log, (QStringList{QStringLiteral("status"), QStringLiteral("results")}));
    // Reopened on its handle: the new draws are read through it.
    EXPECT_EQ(state->nextDrawRecord, 11);
    // Record 10 is tenDraws()[9], whose first number is 10, read through the reopened handle.
    EXPECT_EQ(state->files.readDraw(10)->numbers[0], 10);
}

// Two rejects: a file whose record 1 is a Wednesday, and an empty file with no record 1.
TEST_F(DrawStoreTest, WednesdayOrEmptyFileIsRejectedAndNothingMoves) {
    dir.writeDraws(tenDraws().mid(0, 4));
    start(std::make_shared<FileOps>());
    const QString before = data();
    TempFolder elsewhere;
    const QString wednesday = elsewhere.file(QStringLiteral("numeros.dat"));
    elsewhere.write(QStringLiteral("numeros.dat"),
                    makeDraw(QDate(2023, 3, 1), {1, 2, 3, 4, 5}, {1, 2}).encode() +
                        makeDraw(QDate(2023, 3, 3), {1, 2, 3, 4, 5}, {1, 2}).encode());
    TempFolder other;
    const QString empty = other.file(QStringLiteral("numeros.dat"));
    other.write(QStringLiteral("numeros.dat"), {});

    // Prompter is cleared each pass so every choice must produce exactly one message, and no
    // backup or refresh may appear.
    for (const QString& chosen : {wednesday, empty}) {
        fake.prompter.clear();
        fake.chooser.answers = {chosen};
        store->importDraws();
        ASSERT_EQ(fake.prompter.shown.size(), 1) << chosen.toStdString();
        EXPECT_EQ(fake.prompter.shown[0].text, kInvalid);
        EXPECT_EQ(fake.prompter.shown[0].title, QStringLiteral("¡Vaya hombre!"));
        EXPECT_EQ(fake.prompter.shown[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(data(), before);
        EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("numeros.bak"))));
        EXPECT_TRUE(log.isEmpty());
        // Still open on its handle.
        EXPECT_EQ(state->files.draws().count(), 4);
    }
}

// A path spelled differently from the store's own is still recognised as the same file, so no
// backup is taken and nothing is refreshed.
TEST_F(DrawStoreTest, ChoosingTheProgramsOwnFileLeavesEveryFileIntact) {
    dir.writeDraws(tenDraws());
    dir.write(QStringLiteral("numeros.bak"), "previous backup");
    start(std::make_shared<FileOps>());
    const QString before = data();
    // Through another spelling of the same path.
    fake.chooser.answers = {dir.path() + QStringLiteral("./numeros.dat")};
    store->importDraws();
    ASSERT_EQ(fake.prompter.shown.size(), 1);
    EXPECT_EQ(fake.prompter.shown[0].title, QStringLiteral("¡Vaya hombre!"));
    EXPECT_EQ(fake.prompter.shown[0].text,
              QStringLiteral("El archivo elegido es el propio archivo de sorteos de Vantiko. No se "
                             "ha importado nada."));
    EXPECT_EQ(data(), before);
    EXPECT_EQ(dir.read(QStringLiteral("numeros.bak")), QByteArray("previous backup"));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(state->files.draws().count(), 10);
}

// A folder named numeros.dat makes the second choice unopenable as a file; each case shows
// kInvalid and then kInvalid with its error number.
TEST_F(DrawStoreTest, UnreadableChoiceIsRejectedWithItsErrorNumber) {
    dir.writeDraws(tenDraws());
    start(std::make_shared<FileOps>());
    const QString before = data();
    TempFolder elsewhere;
    // Creates the directory that stands where the second case's file would be.
    QDir(elsewhere.path()).mkdir(QStringLiteral("numeros.dat"));
    const struct {
        QString path;
        QString error;
    } cases[] = {{elsewhere.file(QStringLiteral("missing/numeros.dat")), QStringLiteral("53")},
                 {elsewhere.file(QStringLiteral("numeros.dat")), QStringLiteral("57")}};
    for (const auto& c : cases) {
        fake.prompter.clear();
        fake.chooser.answers = {c.path};
        store->importDraws();
        EXPECT_EQ(fake.prompter.texts(),
                  (QStringList{kInvalid, kInvalid + QStringLiteral(" Error ") + c.error}));
        EXPECT_EQ(data(), before);
        EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("numeros.bak"))));
        EXPECT_EQ(state->files.draws().count(), 10);
    }
}

// Choosing numeros.bak: the current two-draw file becomes the backup and the ten draws read from
// the old backup become numeros.dat, so the two swap contents.
TEST_F(DrawStoreTest, ImportingTheBackupItselfSwapsTheTwoFiles) {
    const QList<DrawRecord> draws = tenDraws();
    dir.writeDraws(draws.mid(0, 2));
    dir.write(QStringLiteral("numeros.bak"), imageOf(draws));
    start(std::make_shared<FileOps>());
    fake.chooser.answers = {dir.file(QStringLiteral("numeros.bak"))};
    store->importDraws();
    EXPECT_EQ(dir.read(QStringLiteral("numeros.dat")), imageOf(draws));
    EXPECT_EQ(dir.read(QStringLiteral("numeros.bak")), imageOf(draws.mid(0, 2)));
    EXPECT_EQ(fake.prompter.texts(),
              QStringList{QStringLiteral("Archivo de sorteos importado con éxito")});
}

// Only the replace into numeros.dat is refused, so the earlier step that writes the backup still
// succeeds.
TEST_F(DrawStoreTest, RefusedReplaceIsNotReportedAsSuccess) {
    dir.writeDraws(tenDraws().mid(0, 3));
    auto ops = std::make_shared<FaultyOps>();
    ops->refuseReplace = [](const QString&, const QString& target) {
        return endsWith(target, "numeros.dat");
    };
    start(ops);
    const QString before = data();
    TempFolder elsewhere;
    elsewhere.writeDraws(tenDraws());
    fake.chooser.answers = {elsewhere.file(QStringLiteral("numeros.dat"))};
    store->importDraws();
    EXPECT_EQ(data(), before);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("numeros.tmp"))));
    // Each step was tried: the backup was made.
    EXPECT_EQ(dir.read(QStringLiteral("numeros.bak")).toHex(), before);
    EXPECT_EQ(fake.prompter.texts(), QStringList{kInvalid + QStringLiteral(" Error 75")});
    // Refreshes still run after the failure, and the recount keeps nextDrawRecord at 4 for the
    // three draws left.
    EXPECT_EQ(log, (QStringList{QStringLiteral("status"), QStringLiteral("results")}));
    EXPECT_EQ(state->nextDrawRecord, 4);
}

// Here the backup step is refused, so the import stops before numeros.dat is touched and the same
// error number is shown.
TEST_F(DrawStoreTest, FailedBackupKeepsTheDrawFileAndReportsTheError) {
    dir.writeDraws(tenDraws().mid(0, 3));
    auto ops = std::make_shared<FaultyOps>();
    ops->refuseReplace = [](const QString&, const QString& target) {
        return endsWith(target, "numeros.bak");
    };
    start(ops);
    TempFolder elsewhere;
    elsewhere.writeDraws(tenDraws());
    fake.chooser.answers = {elsewhere.file(QStringLiteral("numeros.dat"))};
    store->importDraws();
    // Without a backup the draws it holds would be lost: it is not replaced.
    EXPECT_EQ(dir.read(QStringLiteral("numeros.dat")), imageOf(tenDraws().mid(0, 3)));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("numeros.tmp"))));
    EXPECT_EQ(fake.prompter.texts(), QStringList{kInvalid + QStringLiteral(" Error 75")});
    EXPECT_EQ(state->nextDrawRecord, 4);
}

// --- Deleting one draw ------------------------------------------------------

TEST_F(DrawStoreTest, ClickingADrawDoesNothingUntilDeleteModeIsOn) {
    // Without delete mode a click returns false and asks nothing.
    dir.writeDraws(tenDraws());
    start(std::make_shared<FileOps>());
    EXPECT_FALSE(store->deleteDraw(rowDay(1)));
    EXPECT_TRUE(fake.prompter.shown.isEmpty());
    EXPECT_EQ(state->files.draws().count(), 10);

    // Both questions declined: delete mode is turned on anyway and no draw is removed.
    fake.prompter.answers = {false, false};
    store->deleteAllDraws();
    EXPECT_TRUE(state->view.drawDeleteMode);
    EXPECT_EQ(fake.prompter.texts(), (QStringList{kDeleteAll, kReset}));
    EXPECT_EQ(state->files.draws().count(), 10);

    fake.prompter.clear();
    fake.prompter.answers = {false};
    // In delete mode the click asks first; a "No" keeps every draw.
    EXPECT_FALSE(store->deleteDraw(rowDay(1)));
    ASSERT_EQ(fake.prompter.shown.size(), 1);
    EXPECT_EQ(fake.prompter.shown[0].text,
              QStringLiteral("¿Seguro que quieres eliminar este sorteo?"));
    EXPECT_EQ(fake.prompter.shown[0].title, QStringLiteral("Borrar..."));
    EXPECT_EQ(fake.prompter.shown[0].icon, MessageIcon::Question);
    EXPECT_EQ(state->files.draws().count(), 10);
}

// Row 1 of ten is draws[9]; the removed callback fires before status, and the recount makes
// draws[8] the latest.
TEST_F(DrawStoreTest, DeletingRowOneOfTenRemovesTheNewestRecord) {
    const QList<DrawRecord> draws = tenDraws();
    dir.writeDraws(draws);
    start(std::make_shared<FileOps>());
    state->view.drawDeleteMode = true;
    fake.prompter.answers = {true};
    EXPECT_TRUE(store->deleteDraw(rowDay(1)));
    EXPECT_EQ(dir.read(QStringLiteral("numeros.dat")), imageOf(draws.mid(0, 9)));
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("numeros.tmp"))));
    EXPECT_EQ(log, (QStringList{QStringLiteral("removed ") + shortDate(draws[9].drawDate),
                                QStringLiteral("status")}));
    EXPECT_EQ(state->nextDrawRecord, 10);
    EXPECT_EQ(state->latestDraw.encode(), draws[8].encode());

    // Row 9 of the nine left is the oldest, record 1.
    fake.prompter.answers = {true};
    // With nine left, row 9 is record 1, the oldest, so draws[1..8] remain.
    EXPECT_TRUE(store->deleteDraw(rowDay(9)));
    EXPECT_EQ(dir.read(QStringLiteral("numeros.dat")), imageOf(draws.mid(1, 8)));
    // Rows past the end are no draw.
    EXPECT_FALSE(store->deleteDraw(rowDay(9)));
}

// The file changes while the question is open (a download appends, the
// history run merges an older draw in, the draw goes): "Sí" deletes the
// clicked day and nothing else, found in the file as it is after the answer.
TEST_F(DrawStoreTest, ADeletionFindsItsDrawByDateAfterTheAnswer) {
    // The clicked day is draws[7]; `newer` is the Tuesday after the last draw and `older` the
    // Friday before the first, so both keep date order when added.
    const QList<DrawRecord> draws = tenDraws();
    const DrawRecord newer = makeDraw(QDate(2023, 2, 7), {5, 6, 7, 8, 9}, {3, 4});
    const DrawRecord older = makeDraw(QDate(2022, 12, 30), {2, 3, 4, 5, 6}, {7, 8});
    const struct {
        const char* name;
        std::function<void(AppState&)> meanwhile;
        QList<DrawRecord> left; // numeros.dat after the answer
        bool deleted;
    } cases[] = {
        {"nothing changed", [](AppState&) {}, draws.mid(0, 7) + draws.mid(8), true},
        {"a newer draw appended",
         [&](AppState& s) { s.files.appendDraws(s.files.draws().count() + 1, {newer}); },
         draws.mid(0, 7) + draws.mid(8) + QList{newer}, true},
        {"an older draw merged in",
         [&](AppState& s) { s.files.rewriteDraws(QList{older} + s.files.readAllDraws()); },
         QList{older} + draws.mid(0, 7) + draws.mid(8), true},
        {"the draw already gone",
         [&](AppState& s) { s.files.rewriteDraws(draws.mid(0, 7) + draws.mid(8)); },
         draws.mid(0, 7) + draws.mid(8), false},
    };
    // Every case starts again from all ten draws written and opened, with a fresh log and
    // prompter.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dir.writeDraws(draws);
        start(std::make_shared<FileOps>());
        state->view.drawDeleteMode = true;
        fake.prompter.clear();
        log.clear();
        // Row 3 of ten is record 8, i.e. draws[7], checked on the next line.
        const QDate clicked = rowDay(3); // record 8
        ASSERT_EQ(clicked, dateFromOle(draws[7].drawDate));
        fake.prompter.answers = {true};
        // Runs the case's change while the confirmation is open, so the deletion must work on the
        // file as it is after the answer.
        fake.prompter.whileAsking = [&] { c.meanwhile(*state); };
        EXPECT_EQ(store->deleteDraw(clicked), c.deleted);
        fake.prompter.whileAsking = nullptr;
        EXPECT_EQ(dir.read(QStringLiteral("numeros.dat")), imageOf(c.left));
        // In every case the status refresh has recounted, so the next record is one past what is
        // left.
        EXPECT_EQ(state->nextDrawRecord, c.left.size() + 1);
        if (c.deleted) {
            EXPECT_EQ(fake.prompter.shown.size(), 1);
            EXPECT_EQ(log.value(0), QStringLiteral("removed ") + shortDate(clicked));
        } else {
            // When the draw is already gone, the second message says so for the clicked day and
            // both refreshes still run.
            EXPECT_EQ(fake.prompter.texts().value(1), drawGoneText(clicked));
            EXPECT_EQ(log, (QStringList{QStringLiteral("status"), QStringLiteral("results")}));
        }
    }
}

// While every draw is being brought, nothing that rewrites or deletes draws
// runs: each says why and changes nothing, not even the delete mode.
TEST_F(DrawStoreTest, DrawChangesAreRefusedWhileTheHistoryRunGoes) {
    // Three answers are queued, but refusals during the history run are messages, not questions,
    // so none are consumed.
    dir.writeDraws(tenDraws());
    dir.writePenas(twoPenas());
    start(std::make_shared<FileOps>());
    const QString draws = data();
    const QByteArray penas = dir.read(QStringLiteral("apuestas.dat"));
    const QDate newest = rowDay(1);
    historyRunning = true;
    fake.prompter.answers = {true, true, true};
    fake.chooser.answers = {dir.file(QStringLiteral("numeros.dat"))};
    store->deleteAllDraws();
    // The refusal comes before delete mode would be set; the test then sets the mode itself so
    // deleteDraw reaches its own check.
    EXPECT_FALSE(state->view.drawDeleteMode);
    state->view.drawDeleteMode = true;
    EXPECT_FALSE(store->deleteDraw(newest));
    store->importDraws();
    EXPECT_EQ(fake.prompter.texts(),
              (QStringList{kDeleteDuringHistoryText, kDeleteDuringHistoryText,
                           kImportDuringHistoryText}));
    for (const auto& s : fake.prompter.shown) {
        EXPECT_FALSE(s.question);
        EXPECT_EQ(s.title, QStringLiteral("¡Vaya hombre!"));
    }
    // Import is refused before the file chooser opens.
    EXPECT_TRUE(fake.chooser.titles.isEmpty());
    EXPECT_EQ(data(), draws);
    EXPECT_EQ(dir.read(QStringLiteral("apuestas.dat")), penas);
    EXPECT_TRUE(log.isEmpty());

    // A run that starts while the question is open stops the deletion too.
    historyRunning = false;
    fake.prompter.clear();
    fake.prompter.answers = {true};
    // The run starts while the delete question is open; the answer "Sí" is then met by the refusal
    // as the second message.
    fake.prompter.whileAsking = [this] { historyRunning = true; };
    EXPECT_FALSE(store->deleteDraw(newest));
    fake.prompter.whileAsking = nullptr;
    EXPECT_EQ(fake.prompter.texts().value(1), kDeleteDuringHistoryText);
    EXPECT_EQ(data(), draws);

    // Once it has ended they work again.
    historyRunning = false;
    fake.prompter.answers = {true};
    // With the flag cleared the newest draw is deleted, leaving nine.
    EXPECT_TRUE(store->deleteDraw(newest));
    EXPECT_EQ(state->files.draws().count(), 9);
}

// The replace into numeros.dat is refused: the confirmation is followed by the permission message
// and no refresh runs.
TEST_F(DrawStoreTest, RefusedDeletionShowsThePermissionMessageAndKeepsTheFile) {
    dir.writeDraws(tenDraws());
    auto ops = std::make_shared<FaultyOps>();
    ops->refuseReplace = [](const QString&, const QString& target) {
        return endsWith(target, "numeros.dat");
    };
    start(ops);
    const QString before = data();
    state->view.drawDeleteMode = true;
    fake.prompter.answers = {true};
    EXPECT_FALSE(store->deleteDraw(rowDay(3)));
    ASSERT_EQ(fake.prompter.shown.size(), 2);
    EXPECT_EQ(fake.prompter.shown[1].text, kPermission);
    EXPECT_EQ(fake.prompter.shown[1].title, QStringLiteral("Error de permiso"));
    EXPECT_EQ(fake.prompter.shown[1].icon, MessageIcon::Exclamation);
    EXPECT_EQ(data(), before);
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("numeros.tmp"))));
    EXPECT_TRUE(log.isEmpty());
    // Counts stay at ten records, next record 11, because nothing was refreshed or removed.
    EXPECT_EQ(state->nextDrawRecord, 11);
    EXPECT_EQ(state->files.draws().count(), 10);

    // Any other failure says the file was left as it was.
    ops->kind = StoreError::Kind::Io;
    fake.prompter.clear();
    fake.prompter.answers = {true};
    EXPECT_FALSE(store->deleteDraw(rowDay(3)));
    ASSERT_EQ(fake.prompter.shown.size(), 2);
    EXPECT_TRUE(fake.prompter.shown[1].text.contains(QStringLiteral("se ha dejado como estaba")));
    EXPECT_EQ(data(), before);
}

// --- Deleting all draws and the reset ---------------------------------------

TEST_F(DrawStoreTest, DeletingAllDrawsEmptiesTheFileAndRefreshes) {
    // Yes to deleting, no to the reset: numeros.dat stays present with zero length and the peñas
    // are untouched.
    dir.writeDraws(tenDraws());
    dir.writePenas(twoPenas());
    start(std::make_shared<FileOps>());
    const QByteArray penas = dir.read(QStringLiteral("apuestas.dat"));
    fake.prompter.answers = {true, false};
    store->deleteAllDraws();
    EXPECT_EQ(fake.prompter.texts(), (QStringList{kDeleteAll, kReset}));
    EXPECT_EQ(titles(), (QStringList{QStringLiteral("Borrar..."), QStringLiteral("Borrar...")}));
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("numeros.dat"))));
    EXPECT_EQ(dir.read(QStringLiteral("numeros.dat")).size(), 0);
    EXPECT_EQ(dir.read(QStringLiteral("apuestas.dat")), penas);
    EXPECT_EQ(log, (QStringList{QStringLiteral("status"), QStringLiteral("results")}));
    // The status recount sees an empty file, so the next record is 1.
    EXPECT_EQ(state->nextDrawRecord, 1);
    // The reopened handle takes new draws.
    state->files.writeDraw(1, tenDraws()[0]);
    EXPECT_EQ(state->files.draws().count(), 1);
}

// No to deleting, yes to the reset: draws stay, every peña's hits and lastCounted go to zero and
// createdOn becomes the fake clock's day.
TEST_F(DrawStoreTest, ResetWithoutDeletingKeepsTheDraws) {
    dir.writeDraws(tenDraws());
    const QList<PenaRecord> penas = twoPenas();
    dir.writePenas(penas);
    start(std::make_shared<FileOps>());
    const QString draws = data();
    fake.clock.set(QDate(2023, 3, 9));
    fake.prompter.answers = {false, true};
    store->deleteAllDraws();
    EXPECT_EQ(data(), draws);
    // Only status is refreshed when draws are kept.
    EXPECT_EQ(log, QStringList{QStringLiteral("status")});
    const QList<PenaRecord> after = state->files.readAllPenas();
    ASSERT_EQ(after.size(), 2);
    for (int i = 0; i < 2; ++i) {
        for (qint16 h : after[i].hits)
            EXPECT_EQ(h, 0);
        EXPECT_EQ(after[i].lastCounted, 0.0);
        EXPECT_EQ(dateFromOle(after[i].createdOn), QDate(2023, 3, 9));
        // Everything else is as it was.
        PenaRecord expected = penas[i];
        expected.hits.fill(0);
        expected.lastCounted = 0;
        expected.createdOn = oleFromDate(QDate(2023, 3, 9));
        EXPECT_EQ(after[i].encode(), expected.encode());
    }
    // No apuestas.tmp work file remains after the peña rewrite.
    EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("apuestas.tmp"))));
}

// Every replace is refused, for both data files.
TEST_F(DrawStoreTest, RefusedRewritesEndTheOperationWithThePermissionMessage) {
    dir.writeDraws(tenDraws());
    dir.writePenas(twoPenas());
    auto ops = std::make_shared<FaultyOps>();
    ops->refuseReplace = [](const QString&, const QString&) { return true; };
    start(ops);
    const QString draws = data();
    const QByteArray penas = dir.read(QStringLiteral("apuestas.dat"));

    // Deleting the draws fails: the reset question is not asked.
    fake.prompter.answers = {true, true};
    store->deleteAllDraws();
    EXPECT_EQ(fake.prompter.texts(), (QStringList{kDeleteAll, kPermission}));
    EXPECT_EQ(data(), draws);
    EXPECT_TRUE(log.isEmpty());

    // The reset fails: the peñas are as they were.
    fake.prompter.clear();
    fake.prompter.answers = {false, true};
    store->deleteAllDraws();
    EXPECT_EQ(fake.prompter.texts(), (QStringList{kDeleteAll, kReset, kPermission}));
    EXPECT_EQ(dir.read(QStringLiteral("apuestas.dat")), penas);
    EXPECT_EQ(state->files.readAllPenas().size(), 2);
    EXPECT_TRUE(log.isEmpty());
}

// A program folder the user may not write to, as it really is: the files were
// opened before, but no work copy can be created beside them. The deletions
// run in a child process without root's rights (root ignores permission bits).
TEST_F(DrawStoreTest, ReadOnlyProgramFolderShowsThePermissionMessage) {
    // The store opens its files first; the folder is then made read and enter only, so no work
    // copy can be created beside them.
    dir.writeDraws(tenDraws());
    dir.writePenas(twoPenas());
    start(std::make_shared<FileOps>());
    const QString draws = data();
    const QByteArray penas = dir.read(QStringLiteral("apuestas.dat"));
    const QByteArray folder = QFile::encodeName(QDir(dir.path()).absolutePath());
    // Mode 0555 removes write permission on the program folder.
    ASSERT_EQ(::chmod(folder.constData(), 0555), 0);
    // Draw files elsewhere: one the user may not read, one to import.
    TempFolder elsewhere;
    elsewhere.writeDraws(tenDraws());
    elsewhere.write(QStringLiteral("hidden.dat"), imageOf(tenDraws()));
    // The other folder stays readable; hidden.dat gets mode 0000 so the child cannot read it.
    ASSERT_EQ(::chmod(QFile::encodeName(QDir(elsewhere.path()).absolutePath()).constData(), 0755),
              0);
    ASSERT_EQ(
        ::chmod(QFile::encodeName(elsewhere.file(QStringLiteral("hidden.dat"))).constData(), 0000),
        0);

    const auto child = [&] {
        // The group is changed before the user, since after giving up root the group could no
        // longer be changed; failing to drop exits with 2, which the parent counts as failure.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            std::fputs("cannot drop root rights\n", stderr);
            std::_Exit(2);
        }
        bool ok = true;
        // Mismatches are collected and printed to stderr instead of failing at once, so one run
        // reports every failing step.
        const auto expect = [&](const QStringList& shown, const QStringList& wanted,
                                const char* what) {
            if (shown == wanted) return;
            ok = false;
            std::fprintf(stderr, "%s: %s\n", what, qPrintable(shown.join(QLatin1Char('|'))));
        };
        state->view.drawDeleteMode = true;
        fake.prompter.answers = {true};
        store->deleteDraw(rowDay(3));
        expect(fake.prompter.texts(),
               {QStringLiteral("¿Seguro que quieres eliminar este sorteo?"), kPermission},
               "one draw");
        fake.prompter.clear();
        fake.prompter.answers = {true, true};
        store->deleteAllDraws();
        expect(fake.prompter.texts(), {kDeleteAll, kPermission}, "all draws");
        fake.prompter.clear();
        fake.prompter.answers = {false, true};
        store->deleteAllDraws();
        expect(fake.prompter.texts(), {kDeleteAll, kReset, kPermission}, "reset");
        // Imports report the refusal by its number.
        fake.prompter.clear();
        fake.chooser.answers = {elsewhere.file(QStringLiteral("hidden.dat"))};
        // An unreadable choice gives kInvalid and then the numbered error.
        store->importDraws();
        expect(fake.prompter.texts(), {kInvalid, kInvalid + QStringLiteral(" Error 75")},
               "unreadable choice");
        fake.prompter.clear();
        fake.chooser.answers = {elsewhere.file(QStringLiteral("numeros.dat"))};
        store->importDraws();
        // A readable, valid choice still fails because no backup can be written in the folder, and
        // only the numbered error is shown.
        expect(fake.prompter.texts(), {kInvalid + QStringLiteral(" Error 75")}, "import");
        // std::_Exit skips stream flushing, so stderr is flushed first for the messages to reach
        // the parent.
        std::fflush(stderr);
        std::_Exit(ok ? 0 : 1);
    };
    // The empty pattern matches any stderr; only the exit code 0 counts.
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");

    // Write permission is given back before the parent rereads and compares the files.
    ASSERT_EQ(::chmod(folder.constData(), 0700), 0);
    EXPECT_EQ(data(), draws);
    EXPECT_EQ(dir.read(QStringLiteral("apuestas.dat")), penas);
}

// Data files the user may read but not write, or not read at all, opened
// without root's rights (root ignores permission bits): what can be read is
// shown, nothing is changed, and every change says why it is refused.
TEST_F(DrawStoreTest, FilesThatMayNotBeWrittenAreShownAndNeverChanged) {
    dir.writeDraws(tenDraws());
    dir.writePenas(twoPenas());
    const QByteArray draws = dir.read(QStringLiteral("numeros.dat"));
    const QByteArray penas = dir.read(QStringLiteral("apuestas.dat"));
    const auto chmodFile = [&](const char* name, mode_t mode) {
        return ::chmod(QFile::encodeName(dir.file(QString::fromLatin1(name))).constData(), mode);
    };
    ASSERT_EQ(chmodFile("numeros.dat", 0444), 0);
    ASSERT_EQ(chmodFile("apuestas.dat", 0444), 0);
    dir.write(QStringLiteral("nums.ini"), QByteArray(14, '\0'));
    ASSERT_EQ(chmodFile("nums.ini", 0000), 0);
    dir.write(QStringLiteral("www.txt"), {});
    // The folder may be entered but not written.
    const QByteArray folder = QFile::encodeName(QDir(dir.path()).absolutePath());
    ASSERT_EQ(::chmod(folder.constData(), 0755), 0);

    const auto child = [&] {
        // Same root drop as above, with exit code 2 on failure.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
        bool ok = true;
        const auto expect = [&](bool good, const char* what) {
            if (good) return;
            ok = false;
            std::fprintf(stderr, "%s: %s\n", what, qPrintable(fake.prompter.texts().join('|')));
        };
        // Opening happens in the child after the modes are set, so the open problems are recorded
        // for each file.
        start(std::make_shared<FileOps>());
        const QString problems = state->files.openProblemsText();
        expect(problems.contains(QStringLiteral("apuestas.dat: sólo se puede leer")) &&
                   problems.contains(QStringLiteral("numeros.dat: sólo se puede leer")) &&
                   problems.contains(QStringLiteral("nums.ini: no tiene permiso para abrirlo")),
               qPrintable(problems));
        // Read-only files are still read: two peñas and ten draws.
        expect(state->files.readAllPenas().size() == 2 && state->nextDrawRecord == 11, "read");
        // Refusal texts are taken from the open handles, and each refused change must show exactly
        // that text.
        const QString drawsRefused = state->files.draws().refusalText();
        const QString penasRefused = state->files.penas().refusalText();
        fake.prompter.answers = {true, true};
        store->deleteAllDraws();
        expect(fake.prompter.texts() == QStringList{kDeleteAll, drawsRefused}, "all draws");
        fake.prompter.clear();
        fake.prompter.answers = {false, true};
        store->deleteAllDraws();
        expect(fake.prompter.texts() == QStringList{kDeleteAll, kReset, penasRefused}, "reset");
        fake.prompter.clear();
        fake.prompter.answers = {true};
        store->deleteDraw(rowDay(3));
        expect(fake.prompter.texts().size() == 2 && fake.prompter.texts()[1] == drawsRefused,
               "one draw");
        fake.prompter.clear();
        store->importDraws();
        // Import is refused with the draw file's refusal alone, before any file is chosen.
        expect(fake.prompter.texts() == QStringList{drawsRefused}, "import");
        try {
            // Appending a peña as record 3 must throw Unavailable with the peñas' refusal text,
            // not write.
            state->files.writePena(3, twoPenas()[0]);
            expect(false, "append");
        } catch (const StoreError& e) {
            expect(e.kind() == StoreError::Kind::Unavailable && e.text() == penasRefused, "append");
        }
        std::fflush(stderr);
        std::_Exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
    // The parent checks the bytes on disk, which the child shared.
    EXPECT_EQ(dir.read(QStringLiteral("numeros.dat")), draws);
    EXPECT_EQ(dir.read(QStringLiteral("apuestas.dat")), penas);
    // The six data files, socios.db among them.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 6);
}

// --- A damaged draw file ----------------------------------------------------

TEST_F(DrawStoreTest, DamagedFileIsKeptAsideBeforeItIsEmptied) {
    QList<DrawRecord> draws = tenDraws().mid(0, 3);
    // A star of 13 makes record 2 damaged for the store.
    draws[1].stars[1] = 13;
    dir.writeDraws(draws);
    start(std::make_shared<FileOps>());
    const QByteArray damaged = dir.read(QStringLiteral("numeros.dat"));

    // The damaged file is copied aside byte for byte before numeros.dat is emptied, and the
    // message names the copy by its native path.
    store->discardDamagedDraws();
    const QString kept = dir.file(QStringLiteral("numeros-corrupto.dat"));
    EXPECT_EQ(dir.read(QStringLiteral("numeros-corrupto.dat")), damaged);
    EXPECT_EQ(dir.read(QStringLiteral("numeros.dat")).size(), 0);
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("numeros.dat"))));
    ASSERT_EQ(fake.prompter.shown.size(), 1);
    const auto& m = fake.prompter.shown[0];
    EXPECT_TRUE(m.text.startsWith(QStringLiteral(
        "Archivo de números ganadores no válido. ¡Se perderán los sorteos grabados!.")));
    EXPECT_TRUE(m.text.contains(QDir::toNativeSeparators(kept))) << m.text.toStdString();
    EXPECT_EQ(m.title, QStringLiteral("Error de lectura"));
    EXPECT_EQ(m.icon, MessageIcon::Exclamation);
    EXPECT_EQ(log, (QStringList{QStringLiteral("status"), QStringLiteral("results")}));
    // After emptying, the recount gives next record 1 and a latest draw with date 0.
    EXPECT_EQ(state->nextDrawRecord, 1);
    EXPECT_EQ(state->latestDraw.drawDate, 0.0);

    // A second damaged file does not overwrite the first one kept.
    dir.writeDraws(draws);
    start(std::make_shared<FileOps>());
    store->discardDamagedDraws();
    EXPECT_EQ(dir.read(QStringLiteral("numeros-corrupto.dat")), damaged);
    EXPECT_EQ(dir.read(QStringLiteral("numeros-corrupto-2.dat")), damaged);
}

// A number of 51 damages record 1; with every replace refused, no copy can be made.
TEST_F(DrawStoreTest, DamagedFileThatCannotBeKeptIsNotDestroyed) {
    QList<DrawRecord> draws = tenDraws().mid(0, 2);
    draws[0].numbers[2] = 51;
    dir.writeDraws(draws);
    auto ops = std::make_shared<FaultyOps>();
    ops->refuseReplace = [](const QString&, const QString&) { return true; };
    start(ops);
    const QString damaged = data();
    // Called directly: an empty path and `emptied` false mean the file was neither kept nor
    // emptied, so both records stay.
    const KeptDrawFile kept = keepDamagedDrawFile(state->files);
    EXPECT_TRUE(kept.path.isEmpty());
    EXPECT_FALSE(kept.emptied);
    EXPECT_EQ(data(), damaged);
    EXPECT_EQ(state->files.draws().count(), 2);
    // The message for this outcome says the file was left as it was.
    EXPECT_TRUE(damagedDrawsText(kept).contains(QStringLiteral("se ha dejado como estaba")));
}
