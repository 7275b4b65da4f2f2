// Every operation that writes a data file, with each of its write, flush, sync
// and rename steps failing in turn: the files must hold the old content or the
// new, byte for byte, the user must be told, the files must be open again and
// a retry must work.

#include "app/penadeletion.h"
#include "check/checking.h"
#include "create/numbergrid.h"
#include "create/penaform.h"
#include "download/cache.h"
#include "store/appstate.h"
#include "store/dates.h"
#include "store/drawmerge.h"
#include "store/drawstore.h"
#include "support/fakes.h"
#include "support/faultyops.h"
#include "support/faultyvfs.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QList<DrawRecord> draws() {
    QList<DrawRecord> out;
    QDate day(2023, 1, 3); // a Tuesday
    for (int i = 0; i < 6; ++i) {
        out.append(makeDraw(day, {1 + i, 2 + i, 3 + i, 4 + i, 5 + i}, {1, 2}));
        day = day.addDays(day.dayOfWeek() == Qt::Tuesday ? 3 : 4);
    }
    return out;
}

QList<PenaRecord> penas() {
    // Never counted: a results pass writes every one of them.
    QList<PenaRecord> out;
    for (int i = 1; i <= 3; ++i)
        out.append(makeSimplePena(QStringLiteral("PEÑA %1").arg(i), QStringLiteral("Todos"),
                                  QDate(2023, 1, 1), {{{i, i + 1, i + 2, i + 3, i + 4}, {1, 2}}}));
    return out;
}

// One program folder with its files open over the fault-injecting layer.
struct Folder {
    explicit Folder(std::shared_ptr<FaultyOps> faults) : ops(faults), state(std::move(faults)) {
        dir.writePenas(penas());
        dir.writeDraws(draws());
        other.writeDraws(draws().mid(0, 4));
        state.files.openAll(dir.path());
        recount();
    }
    void recount() {
        state.nextPenaRecord = state.files.penas().count() + 1;
        state.nextDrawRecord = state.files.draws().count() + 1;
    }
    QByteArray file(const char* name) const { return dir.read(QString::fromLatin1(name)); }

    TempFolder dir;
    TempFolder other; // holds a draw file to import
    std::shared_ptr<FaultyOps> ops;
    AppState state;
    FakePlatform fake;
    PenaForm form{state, fake.clock, fake.random};
    PrizeBlink blink{state};
    DrawStore store{state, fake.platform, {}};
};

struct Operation {
    const char* name;
    std::function<void(Folder&)> prepare; // once, before the first attempt
    // One attempt; true when the user was told of a failure.
    std::function<bool(Folder&)> run;
};

bool throwsStoreError(const std::function<void()>& write) {
    try {
        write();
        return false;
    } catch (const StoreError&) {
        return true;
    }
}

bool toldOfFailure(const ScriptedPrompter& prompter) {
    for (const auto& s : prompter.shown)
        if (!s.question) return true;
    return false;
}

const Operation kOperations[] = {
    {"create a peña",
     [](Folder& f) {
         f.form.open(0);
         f.form.setName(QStringLiteral("NUEVA"));
         for (int n : {10, 20, 30, 40, 50})
             f.form.clickCell(n);
         while (f.form.transitionTick()) {
         }
         for (int s : {3, 4})
             f.form.clickCell(NumberGrid::starCell(s));
     },
     [](Folder& f) {
         const SaveResult r = f.form.saveNewPena();
         return r != SaveResult::Saved && PenaForm::saveMessage(r, f.form.refusal()).has_value();
     }},
    {"delete a peña", [](Folder& f) { f.state.view.selectedPena = 2; },
     [](Folder& f) {
         f.fake.prompter.clear();
         f.fake.prompter.answers = {true};
         const bool deleted = runDeletePena(f.state, f.fake.prompter);
         return !deleted && toldOfFailure(f.fake.prompter);
     }},
    {"delete a draw", [](Folder& f) { f.state.view.drawDeleteMode = true; },
     [](Folder& f) {
         f.fake.prompter.clear();
         f.fake.prompter.answers = {true};
         const QList<DrawRecord> draws = f.state.files.readAllDraws();
         const bool deleted = f.store.deleteDraw(dateFromOle(draws[draws.size() - 2].drawDate));
         f.recount();
         return !deleted && toldOfFailure(f.fake.prompter);
     }},
    {"delete all draws",
     {},
     [](Folder& f) {
         f.fake.prompter.clear();
         f.fake.prompter.answers = {true, false};
         f.store.deleteAllDraws();
         return toldOfFailure(f.fake.prompter);
     }},
    {"reset the hits",
     {},
     [](Folder& f) {
         f.fake.prompter.clear();
         f.fake.prompter.answers = {false, true};
         f.store.deleteAllDraws();
         return toldOfFailure(f.fake.prompter);
     }},
    {"import a draw file",
     {},
     [](Folder& f) {
         f.fake.prompter.clear();
         f.fake.chooser.answers = {f.other.file(QStringLiteral("numeros.dat"))};
         f.store.importDraws();
         const QStringList texts = f.fake.prompter.texts();
         return !texts.isEmpty() && texts.last().contains(QStringLiteral(" Error "));
     }},
    {"store a pass's hits",
     {},
     [](Folder& f) {
         const ResultsLists lists = buildSimpleResults(f.state, f.blink, 6);
         return !lists.stored.failure.isEmpty();
     }},
    // The download's two writes; the transfer turns their errors into messages.
    {"replace the answer cache",
     {},
     [](Folder& f) {
         return throwsStoreError([&] { replaceCache(f.state.files, "\"[{\"\"a\"\":1}]\"\r\n"); });
     }},
    {"append new draws",
     {},
     [](Folder& f) {
         QList<DrawRecord> newer;
         for (int i = 1; i <= 3; ++i)
             newer.append(makeDraw(QDate(2023, 1, 20).addDays(7 * i), {7, 8, 9, 10, 11}, {3, 4}));
         const bool failed =
             throwsStoreError([&] { f.state.files.appendDraws(f.state.nextDrawRecord, newer); });
         f.recount();
         return failed;
     }},
};

struct Images {
    QByteArray penas, draws, cache;
    QList<QByteArray> counted; // what a restart finds in socios.db for each peña
    bool operator==(const Images&) const = default;
};

// The ledger as the next start-up reads it, from a copy of socios.db (and of
// a journal a failed change left), so the folder itself is not touched.
QList<QByteArray> countedAtRestart(const Folder& f) {
    TempFolder copy;
    for (const QString& name : {kLedgerFile, kLedgerFile + QStringLiteral("-journal")})
        if (QFile::exists(f.dir.file(name))) copy.write(name, f.dir.read(name));
    Ledger ledger;
    ledger.open(copy.file(kLedgerFile));
    QList<PenaRecord> penas;
    const QByteArray bytes = f.file("apuestas.dat");
    for (qsizetype at = 0; at + kPenaRecordSize <= bytes.size(); at += kPenaRecordSize)
        penas.append(PenaRecord::decode(bytes.mid(at, kPenaRecordSize)));
    ledger.attach(penas);
    QList<QByteArray> out;
    for (const LedgerPena& p : ledger.penas())
        out.append(p.counted);
    return out;
}

Images imagesOf(const Folder& f) {
    return {f.file("apuestas.dat"), f.file("numeros.dat"), f.file("www.txt"), countedAtRestart(f)};
}

} // namespace

TEST(FaultWalk, EveryFailedStepLeavesOldOrNewFilesTellsTheUserAndARetryWorks) {
    FaultyVfs::install();
    int pointsTried = 0, ledgerPoints = 0;
    for (const Operation& op : kOperations) {
        SCOPED_TRACE(op.name);
        // The operation without failures: its steps and what it leaves.
        auto counting = std::make_shared<FaultyOps>();
        Folder clean(counting);
        const Images before = imagesOf(clean);
        if (op.prepare) op.prepare(clean);
        counting->steps = 0;
        EXPECT_FALSE(op.run(clean));
        const int steps = counting->steps;
        const Images after = imagesOf(clean);
        ASSERT_GT(steps, 0);
        // No rename is reported done before it has reached the disk.
        EXPECT_EQ(counting->folderSyncs, counting->renames);
        ASSERT_NE(after, before);

        for (int k = 1; k <= steps; ++k) {
            SCOPED_TRACE(k);
            auto faults = std::make_shared<FaultyOps>();
            Folder f(faults);
            if (op.prepare) op.prepare(f);
            faults->steps = 0;
            faults->failAt = k;
            EXPECT_TRUE(op.run(f))
                << "not told of " << faults->failed.join(QLatin1Char(',')).toStdString();
            ASSERT_EQ(faults->failed.size(), 1);
            const Images now = imagesOf(f);
            EXPECT_TRUE(now.penas == before.penas || now.penas == after.penas);
            EXPECT_TRUE(now.draws == before.draws || now.draws == after.draws);
            EXPECT_TRUE(now.cache == before.cache || now.cache == after.cache);
            EXPECT_EQ(now, before) << "a failed step changed a file";
            EXPECT_TRUE(f.state.files.penas().isWritable());
            EXPECT_TRUE(f.state.files.draws().isWritable());
            // No work copy is left behind; a backup is the old draws.
            const QStringList left = QDir(f.dir.path()).entryList(QDir::Files);
            EXPECT_EQ(left.filter(QRegularExpression(QStringLiteral("\\.(tmp|part)$"))),
                      QStringList());
            if (left.contains(QStringLiteral("numeros.bak"))) {
                EXPECT_EQ(f.file("numeros.bak"), before.draws);
            }

            faults->failAt = 0;
            EXPECT_FALSE(op.run(f));
            EXPECT_EQ(imagesOf(f), after) << "the retry did not end as a clean run";
            ++pointsTried;
        }

        // The same for every write, sync and truncate of socios.db and its
        // journal, for the operations that change it.
        FaultyVfs::reset();
        {
            Folder again(std::make_shared<FaultyOps>());
            if (op.prepare) op.prepare(again);
            FaultyVfs::reset();
            EXPECT_FALSE(op.run(again));
        }
        const int ledgerSteps = FaultyVfs::steps();
        for (int k = 1; k <= ledgerSteps; ++k) {
            SCOPED_TRACE(testing::Message() << "socios.db step " << k);
            Folder f(std::make_shared<FaultyOps>());
            if (op.prepare) op.prepare(f);
            FaultyVfs::failAt(k);
            EXPECT_TRUE(op.run(f))
                << "not told of " << FaultyVfs::failed().join(QLatin1Char(',')).toStdString();
            EXPECT_EQ(FaultyVfs::failed().size(), 1);
            FaultyVfs::reset();
            EXPECT_EQ(imagesOf(f), before) << "a failed step changed a file";
            EXPECT_FALSE(op.run(f));
            EXPECT_EQ(imagesOf(f), after) << "the retry did not end as a clean run";
            ++pointsTried;
            ++ledgerPoints;
        }
    }
    // Every operation's every step was tried.
    EXPECT_GE(pointsTried, 30);
    EXPECT_GE(ledgerPoints, 12);
    std::printf("fault walk: %d failure points tried, %d of them in socios.db\n", pointsTried,
                ledgerPoints);
}

// A disk that stays full: the failed creation writes nothing, and after space
// is freed the retry stores the peña exactly once.
TEST(FaultWalk, FullDiskCreationStoresThePeñaOnceAfterSpaceIsFreed) {
    auto faults = std::make_shared<FaultyOps>();
    Folder f(faults);
    kOperations[0].prepare(f);
    const QByteArray before = f.file("apuestas.dat");
    faults->failAt = 1;
    faults->failAfter = true;
    EXPECT_TRUE(kOperations[0].run(f));
    EXPECT_TRUE(kOperations[0].run(f));
    // Later writes (a results pass) fail too and leave nothing behind.
    EXPECT_FALSE(buildSimpleResults(f.state, f.blink, 6).stored.failure.isEmpty());
    EXPECT_EQ(f.file("apuestas.dat"), before);
    faults->failAt = 0;
    EXPECT_FALSE(kOperations[0].run(f));
    const QByteArray after = f.file("apuestas.dat");
    ASSERT_EQ(after.size(), before.size() + kPenaRecordSize);
    EXPECT_EQ(PenaRecord::decode(after.right(kPenaRecordSize)).nameText(), QStringLiteral("NUEVA"));
}

// A read error while copying the chosen draw file: nothing is imported.
TEST(FaultWalk, ReadErrorDuringImportLeavesTheDrawFileAndSaysSo) {
    auto faults = std::make_shared<FaultyOps>();
    Folder f(faults);
    const QByteArray before = f.file("numeros.dat");
    faults->readFailAt = 1;
    EXPECT_TRUE(kOperations[5].run(f));
    EXPECT_FALSE(
        f.fake.prompter.texts().contains(QStringLiteral("Archivo de sorteos importado con éxito")));
    EXPECT_EQ(f.file("numeros.dat"), before);
    EXPECT_FALSE(QFile::exists(f.dir.file(QStringLiteral("numeros.tmp"))));
}

// The program killed (SIGKILL, a real second process) before every write,
// flush, sync and rename of the record files and every write, sync and
// truncate of socios.db, from its start-up through a change that touches
// both: the next start finds both as before or both as after, never a peña's
// hits from one side with its counted draws from the other.
TEST(FaultWalk, AKillAtAnyPointLeavesTheHitsAndTheirCountedDrawsTogether) {
    FaultyVfs::install();
    int killed = 0;
    for (const int which : {1, 4, 6}) { // delete a peña, reset the hits, a pass's hits
        const Operation& op = kOperations[which];
        SCOPED_TRACE(op.name);
        // Counted once with a hole (the third draw missing), then the hole
        // filled: the counted draws are no longer what LastCounted tells.
        const auto folder = [&](const std::shared_ptr<FaultyOps>& ops) {
            auto f = std::make_unique<Folder>(ops);
            QList<DrawRecord> holed = draws();
            const DrawRecord third = holed.takeAt(2);
            f->state.files.rewriteDraws(holed);
            f->recount();
            buildSimpleResults(f->state, f->blink, 1);
            storeDraws(f->state.files, {third});
            f->recount();
            if (op.prepare) op.prepare(*f);
            f->state.files.closeAll();
            return f;
        };
        // A run without a kill: its steps in both layers and what it leaves.
        auto counting = std::make_shared<FaultyOps>();
        const std::unique_ptr<Folder> clean = folder(counting);
        const Images before = imagesOf(*clean);
        counting->steps = 0;
        FaultyVfs::reset();
        clean->state.files.openAll(clean->dir.path());
        clean->recount();
        EXPECT_FALSE(op.run(*clean));
        const int fileSteps = counting->steps, ledgerSteps = FaultyVfs::steps();
        const Images after = imagesOf(*clean);
        ASSERT_NE(before, after);

        for (int layer = 0; layer < 2; ++layer)
            for (int k = 1; k <= (layer == 0 ? fileSteps : ledgerSteps); ++k) {
                SCOPED_TRACE(testing::Message()
                             << (layer ? "socios.db" : "files") << " step " << k);
                auto faults = std::make_shared<FaultyOps>();
                const std::unique_ptr<Folder> f = folder(faults);
                const pid_t child = ::fork();
                ASSERT_GE(child, 0);
                if (child == 0) {
                    if (layer == 0) {
                        faults->steps = 0;
                        faults->failAt = k;
                        faults->killAt = true;
                    } else {
                        FaultyVfs::killAt(k);
                    }
                    f->state.files.openAll(f->dir.path());
                    f->recount();
                    op.run(*f);
                    std::_Exit(0);
                }
                int status = 0;
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
                // The next start: what it finds.
                f->state.files.openAll(f->dir.path());
                const Images now = imagesOf(*f);
                EXPECT_TRUE(now == before || now == after)
                    << "apuestas.dat "
                    << (now.penas == before.penas  ? "as before"
                        : now.penas == after.penas ? "as after"
                                                   : "mixed")
                    << ", counted draws "
                    << (now.counted == before.counted  ? "as before"
                        : now.counted == after.counted ? "as after"
                                                       : "mixed");
                ++killed;
            }
    }
    EXPECT_GE(killed, 40);
    std::printf("kills: %d points\n", killed);
}
