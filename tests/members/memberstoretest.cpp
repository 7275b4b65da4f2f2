// The members in socios.db stay with their peña: across deletions of other
// peñas, after their own deletion, through the reset of the hits, and
// through the versions of the database.
#include "members/memberinput.h"
#include "membersfixture.h"
#include "store/drawstore.h"
#include "store/ledgerschema.h"
#include "store/penastore.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QDate kStart(2024, 1, 2);

MemberInput member(const char* name, int shares) {
    return {QString::fromUtf8(name), {}, {}, QString::number(shares), kStart};
}

QStringList namesOf(const MemberBook& book) {
    QStringList out;
    for (const MemberRecord& m : book.data().members)
        out.append(m.name);
    return out;
}

// Runs SQL on socios.db by hand, as another program would.
void byHand(const QString& path, const QStringList& statements) {
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("by-hand"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        for (const QString& sql : statements) {
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("by-hand"));
}

int versionOf(const QString& path) {
    int v = -1;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("version"));
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("PRAGMA user_version")) && q.next()) v = q.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("version"));
    return v;
}

} // namespace

// A peña's record number moves when an earlier peña is deleted: its
// members move with it. A deleted peña keeps its members (the question
// before the deletion says so) and finds them again when it comes back.
TEST(MemberStore, MembersFollowTheirPeñaAndADeletedPeñaKeepsThem) {
    const PenaRecord a = onePena(QStringLiteral("A")), b = onePena(QStringLiteral("B")),
                     c = onePena(QStringLiteral("C"));
    MembersFolder f({a, b, c});
    ASSERT_EQ(f.book.addMember(member("ALBERTO", 1)), std::nullopt);
    ASSERT_TRUE(f.book.showRecord(f.state.files, 3));
    ASSERT_EQ(f.book.addMember(member("CARMEN", 2)), std::nullopt);
    ASSERT_EQ(f.book.addPayment({f.idOf(QStringLiteral("CARMEN")),
                                 QDate(2024, 2, 1),
                                 QStringLiteral("5"),
                                 QStringLiteral("Efectivo"),
                                 {}}),
              std::nullopt);
    const qint64 cEntry = f.book.pena();
    EXPECT_EQ(keptMembersText(f.state.files, 3),
              QStringLiteral(" Su socio y su pago se conservan en socios.db."));
    EXPECT_EQ(keptMembersText(f.state.files, 2), QString());

    deletePenaRecord(f.state.files, 1);
    f.book.showRecord(f.state.files, 2);
    EXPECT_EQ(namesOf(f.book), QStringList{QStringLiteral("CARMEN")});
    EXPECT_EQ(f.book.pena(), cEntry);
    f.book.showRecord(f.state.files, 1);
    EXPECT_EQ(namesOf(f.book), QStringList());
    // And so at the next start.
    f.open();
    f.book.showRecord(f.state.files, 2);
    EXPECT_EQ(namesOf(f.book), QStringList{QStringLiteral("CARMEN")});
    EXPECT_EQ(f.book.data().payments.size(), 1);

    // C deleted too: its members stay in socios.db under its closed entry.
    deletePenaRecord(f.state.files, 2);
    EXPECT_EQ(f.state.files.members().memberCount(cEntry), 1);
    EXPECT_EQ(f.state.files.members().paymentCount(cEntry), 1);
    // Created again as it was (a copy of the record), both come back with theirs.
    appendPenaRecord(f.state.files, 2, c);
    appendPenaRecord(f.state.files, 3, a);
    f.open();
    f.book.showRecord(f.state.files, 2);
    EXPECT_EQ(namesOf(f.book), QStringList{QStringLiteral("CARMEN")});
    EXPECT_EQ(f.book.data().payments.size(), 1);
    f.book.showRecord(f.state.files, 3);
    EXPECT_EQ(namesOf(f.book), QStringList{QStringLiteral("ALBERTO")});
}

// The reset of the hits moves every CreatedOn to today: the members, their
// shares and what they owe for the draws before stay as they were.
TEST(MemberStore, TheResetOfTheHitsKeepsWhatMembersOwe) {
    MembersFolder f;
    ASSERT_EQ(f.book.addMember(member("ANA", 1)), std::nullopt);
    ASSERT_EQ(f.book.addMember(member("BEA", 3)), std::nullopt);
    const Cents ana = f.balanceOf(QStringLiteral("ANA")), bea = f.balanceOf(QStringLiteral("BEA"));
    ASSERT_LT(ana, 0);
    FakePlatform fake;
    fake.clock.set(f.clock.today());
    fake.prompter.answers = {false, true}; // keep the draws, reset the hits
    DrawStore store(f.state, fake.platform, {});
    store.deleteAllDraws();
    ASSERT_EQ(dateFromOle(f.state.files.readPena(1)->createdOn), f.clock.today());
    f.open();
    EXPECT_EQ(f.book.start(), kStart);
    EXPECT_EQ(f.balanceOf(QStringLiteral("ANA")), ana);
    EXPECT_EQ(f.balanceOf(QStringLiteral("BEA")), bea);
    // A member may still come in from the peña's first day.
    EXPECT_EQ(f.book.addMember(member("CARLOS", 1)), std::nullopt);
}

// A database of the first version (from before the members) is stepped
// forward at start-up keeping the draws each peña counted; one from a newer
// program is refused and never changed; a damaged one is set aside.
TEST(MemberStore, VersionsOfTheDatabase) {
    MembersFolder f;
    const QString path = f.dir.file(kLedgerFile);
    f.state.files.ledger().stage({{0, *f.state.files.readPena(1), QByteArray("\x01kept", 5)}});
    f.state.files.closeAll();
    byHand(path, {QStringLiteral("DROP TABLE log"), QStringLiteral("DROP TABLE payment"),
                  QStringLiteral("DROP TABLE fee"), QStringLiteral("DROP TABLE share"),
                  QStringLiteral("DROP TABLE member"), QStringLiteral("PRAGMA user_version = 1")});
    ASSERT_EQ(versionOf(path), 1);
    f.open();
    EXPECT_EQ(versionOf(path), kLedgerSchemaVersion);
    EXPECT_EQ(f.state.files.ledger().penas()[0].counted, QByteArray("\x01kept", 5));
    EXPECT_TRUE(f.state.files.members().readable());
    ASSERT_EQ(f.book.addMember(member("ANA", 1)), std::nullopt);
    f.state.files.closeAll();

    // Newer: read by nobody, changed by nobody.
    byHand(path, {QStringLiteral("PRAGMA user_version = 3")});
    const QByteArray newer = f.database();
    f.open();
    EXPECT_FALSE(f.state.files.members().readable());
    EXPECT_TRUE(f.state.files.openProblemsText().contains(QStringLiteral("versión más nueva")));
    EXPECT_EQ(f.book.view().notice,
              QStringLiteral("Los socios no están disponibles: socios.db: es de una versión más "
                             "nueva del programa; no se cambia."));
    EXPECT_EQ(f.book.addMember(member("BEA", 1)),
              QStringLiteral("No se puede cambiar socios.db: es de una versión más nueva del "
                             "programa; no se cambia. No se ha cambiado nada."));
    f.state.files.closeAll();
    EXPECT_EQ(f.database(), newer);

    // Not a file at all: said, and nothing is taken.
    {
        TempFolder other;
        ASSERT_TRUE(QDir().mkdir(other.file(kLedgerFile)));
        AppState state;
        state.files.openAll(other.path());
        MemberBook book(state.files.members(), f.clock);
        EXPECT_FALSE(book.showRecord(state.files, 1));
        EXPECT_TRUE(book.view().notice.startsWith(
            QStringLiteral("Los socios no están disponibles: socios.db: ")));
        EXPECT_TRUE(book.addMember(member("ANA", 1))
                        ->startsWith(QStringLiteral("No se puede cambiar socios.db: ")));
    }

    // Damaged: set aside whole, and a new database takes members at once.
    f.dir.write(kLedgerFile, QByteArray("SQLite format 3\0", 16) + QByteArray(4000, 'x'));
    f.open();
    EXPECT_TRUE(QFileInfo::exists(f.dir.file(QStringLiteral("socios-corrupto.db"))));
    EXPECT_TRUE(f.state.files.members().readable());
    EXPECT_EQ(f.book.addMember(member("BEA", 1)), std::nullopt);
}

// A database the user may only read (root ignores permission bits, so the
// check runs in a child without them): its members are shown, every change
// is refused with the reason, and the file is never changed. One of the
// first version shows no members and refuses them the same way.
TEST(MemberStore, OneThatMayOnlyBeReadShowsItsMembersAndRefusesChanges) {
    for (const bool firstVersion : {false, true}) {
        SCOPED_TRACE(firstVersion ? "version 1" : "this version");
        MembersFolder f;
        ASSERT_EQ(f.book.addMember(member("ANA", 2)), std::nullopt);
        f.state.files.closeAll();
        const QString path = f.dir.file(kLedgerFile);
        if (firstVersion)
            byHand(path, {QStringLiteral("DROP TABLE log"), QStringLiteral("DROP TABLE payment"),
                          QStringLiteral("DROP TABLE fee"), QStringLiteral("DROP TABLE share"),
                          QStringLiteral("DROP TABLE member"),
                          QStringLiteral("PRAGMA user_version = 1")});
        const QByteArray before = f.database();
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(QDir(f.dir.path()).absolutePath()).constData(), 0755),
                  0);
        const auto child = [&] {
            if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
            f.open();
            const QString refused = QStringLiteral("No se puede cambiar socios.db: sólo se puede "
                                                   "leer. No se ha cambiado nada.");
            const bool shown = firstVersion ? f.book.data().members.isEmpty()
                                            : namesOf(f.book) == QStringList{QStringLiteral("ANA")};
            const bool ok =
                shown && f.book.view().notice.contains(QStringLiteral("sólo se puede leer")) &&
                f.book.addMember(member("BEA", 1)) == refused &&
                f.book.setFee({FeeRecord::PerWeek, QStringLiteral("2"), kStart}) == refused;
            std::_Exit(ok ? 0 : 1);
        };
        EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
        EXPECT_EQ(f.database(), before);
    }
}
