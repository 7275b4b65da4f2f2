// Adding members and payments when the program is killed (a real second
// process, SIGKILL) before any write, sync or truncate of socios.db and its
// journal, from its start-up on, and when the disk is full: the next start
// finds the members as before or as after, never between, and the log
// whole, one line for each change it holds.
#include "members/memberinput.h"
#include "membersfixture.h"
#include "support/faultyvfs.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QDate kStart(2024, 1, 2);

struct Change {
    const char* name;
    std::function<Refusal(MembersFolder&)> run;
};

qint64 ana(MembersFolder& f) {
    return f.idOf(QStringLiteral("ANA"));
}

const Change kChanges[] = {
    {"add a member",
     [](MembersFolder& f) {
         return f.book.addMember({QStringLiteral("BEA"), QStringLiteral("600 111 222"),
                                  QStringLiteral("bea@correo.es"), QStringLiteral("3"), kStart});
     }},
    {"note a payment",
     [](MembersFolder& f) {
         return f.book.addPayment({ana(f), QDate(2024, 3, 1), QStringLiteral("12,50"),
                                   QStringLiteral("Bizum"), QStringLiteral("marzo")});
     }},
    {"cancel a payment",
     [](MembersFolder& f) { return f.book.cancelPayment(f.book.data().payments.first().id, {}); }},
    {"new shares from a day on",
     [](MembersFolder& f) {
         return f.book.changeMember(
             ana(f), {QStringLiteral("ANA"), {}, {}, QStringLiteral("4"), QDate(2024, 5, 1)});
     }},
    {"a fixed fee",
     [](MembersFolder& f) {
         return f.book.setFee({FeeRecord::PerMonth, QStringLiteral("5"), QDate(2024, 5, 1)});
     }},
};

// What the next start finds, and whether each change it holds has its line
// in the log (a member, a payment, a share period and a fee each come with one).
struct Found {
    PenaMembersData data;
    QList<HistoryRow> log;
    bool operator==(const Found& o) const {
        if (!(data == o.data) || log.size() != o.log.size()) return false;
        for (qsizetype i = 0; i < log.size(); ++i)
            if (log[i].what != o.log[i].what || log[i].before != o.log[i].before ||
                log[i].after != o.log[i].after)
                return false;
        return true;
    }
};

Found found(MembersFolder& f) {
    f.open();
    return {f.book.data(), f.book.history()};
}

int changesIn(const Found& found) {
    int n = int(found.data.members.size() + found.data.payments.size() + found.data.fees.size());
    for (const MemberRecord& m : found.data.members)
        n += int(m.shares.size()) - 1 + (m.until.isValid() ? 1 : 0);
    return n;
}

bool sound(const QString& path) {
    bool ok = false;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next() &&
                 q.value(0).toString() == QStringLiteral("ok");
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return ok;
}

// A folder with ANA (2 shares) and one payment of hers, its files closed.
std::unique_ptr<MembersFolder> folder() {
    auto f = std::make_unique<MembersFolder>();
    EXPECT_EQ(f->book.addMember({QStringLiteral("ANA"), {}, {}, QStringLiteral("2"), kStart}),
              std::nullopt);
    EXPECT_EQ(
        f->book.addPayment(
            {ana(*f), QDate(2024, 2, 1), QStringLiteral("5"), QStringLiteral("Efectivo"), {}}),
        std::nullopt);
    f->state.files.closeAll();
    return f;
}

} // namespace

TEST(MembersKill, AKillAtAnyStepLeavesTheMembersBeforeOrAfterAndTheLogWhole) {
    FaultyVfs::install();
    int killed = 0;
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        FaultyVfs::reset();
        const std::unique_ptr<MembersFolder> clean = folder();
        const Found before = found(*clean);
        clean->state.files.closeAll();
        FaultyVfs::reset();
        clean->open();
        ASSERT_EQ(change.run(*clean), std::nullopt);
        const int steps = FaultyVfs::steps();
        const Found after = found(*clean);
        ASSERT_FALSE(after == before);
        ASSERT_EQ(changesIn(after), after.log.size());
        for (int k = 1; k <= steps; ++k) {
            SCOPED_TRACE(k);
            FaultyVfs::reset();
            const std::unique_ptr<MembersFolder> f = folder();
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                FaultyVfs::killAt(k);
                f->open();
                change.run(*f);
                std::_Exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            FaultyVfs::reset();
            const Found now = found(*f);
            EXPECT_TRUE(now == before || now == after)
                << (now.data == before.data  ? "members as before"
                    : now.data == after.data ? "members as after"
                                             : "members mixed")
                << ", " << now.log.size() << " lines of log";
            EXPECT_EQ(changesIn(now), now.log.size());
            f->state.files.closeAll();
            EXPECT_TRUE(sound(f->dir.file(kLedgerFile)));
            ++killed;
        }
    }
    EXPECT_GE(killed, 25);
    std::printf("kills: %d points\n", killed);
}

// A disk that fills at any step of the change, and stays full: the change is
// refused with the database's own sentence, nothing of it is kept, and once
// there is room again the same change goes through once.
TEST(MembersKill, AFullDiskRefusesTheChangeAndARetryStoresItOnce) {
    FaultyVfs::install();
    int points = 0;
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        FaultyVfs::reset();
        std::unique_ptr<MembersFolder> clean = folder();
        const Found before = found(*clean);
        FaultyVfs::reset();
        ASSERT_EQ(change.run(*clean), std::nullopt);
        const int steps = FaultyVfs::steps();
        ASSERT_GT(steps, 0);
        const Found after = found(*clean);
        for (int k = 1; k <= steps; ++k) {
            SCOPED_TRACE(k);
            FaultyVfs::reset();
            const std::unique_ptr<MembersFolder> f = folder();
            f->open();
            FaultyVfs::reset();
            FaultyVfs::failAt(k, true);
            EXPECT_EQ(change.run(*f),
                      QStringLiteral("No se ha podido guardar en socios.db (disco lleno o sin "
                                     "permiso de escritura). No se ha cambiado nada."));
            EXPECT_FALSE(FaultyVfs::failed().isEmpty());
            // What the window shows now is what the file holds.
            EXPECT_EQ(f->book.data(), before.data);
            FaultyVfs::reset();
            EXPECT_TRUE(found(*f) == before);
            EXPECT_EQ(change.run(*f), std::nullopt);
            EXPECT_TRUE(found(*f) == after);
            ++points;
        }
    }
    EXPECT_GE(points, 15);
    std::printf("full disk: %d points\n", points);
}
