// socios.db beside apuestas.dat: every record finds its entry again, whatever
// happened to the record file between two runs, and a database the program
// must not change is never changed.
#include "store/ledger.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

PenaRecord pena(const char* name, int hits = 0) {
    PenaRecord p = makeSimplePena(QString::fromLatin1(name), QStringLiteral("Todos"),
                                  QDate(2023, 1, 2), {{{1, 2, 3, 4, 5}, {1, 2}}});
    p.hits[12] = qint16(hits);
    return p;
}

QByteArray set(const char* tag) {
    return QByteArray("\x01") + tag; // any bytes: the ledger keeps them as given
}

QList<QByteArray> countedOf(const Ledger& l) {
    QList<QByteArray> out;
    for (const LedgerPena& p : l.penas())
        out.append(p.counted);
    return out;
}

struct Road {
    const char* name;
    // What the first run does after attaching {A, B, C} with sets a, b, c;
    // returns the records as the second run finds them.
    std::function<QList<PenaRecord>(Ledger&, QList<PenaRecord>)> run;
    QList<QByteArray> counted; // what the second run knows of each record
};

const Road kRoads[] = {
    {"a pass that reached apuestas.dat",
     [](Ledger& l, QList<PenaRecord> r) {
         r[1].hits[0] = 7;
         l.stage({{1, r[1], set("b2")}});
         return r;
     },
     {set("a"), set("b2"), set("c")}},
    {"a pass that did not reach it (a crash before the rename): stepped back",
     [](Ledger& l, QList<PenaRecord> r) {
         PenaRecord after = r[1];
         after.hits[0] = 7;
         l.stage({{1, after, set("b2")}});
         return r;
     },
     {set("a"), set("b"), set("c")}},
    {"a deletion that reached it",
     [](Ledger& l, QList<PenaRecord> r) {
         l.stageDeletion(0);
         r.removeAt(0);
         return r;
     },
     {set("b"), set("c")}},
    {"a deletion that did not: every peña keeps its own",
     [](Ledger& l, QList<PenaRecord> r) {
         l.stageDeletion(0);
         return r;
     },
     {set("a"), set("b"), set("c")}},
    {"a peña created, then a pass",
     [](Ledger& l, QList<PenaRecord> r) {
         r.append(pena("D"));
         l.attach(r);
         l.stage({{3, r[3], set("d")}});
         return r;
     },
     {set("a"), set("b"), set("c"), set("d")}},
    {"a record changed by something else: taken as it is, its set rebuilt",
     [](Ledger&, QList<PenaRecord> r) {
         r[2].hits[5] = 99;
         return r;
     },
     {set("a"), set("b"), QByteArray()}},
    {"the records reordered by hand: each finds its own",
     [](Ledger&, QList<PenaRecord> r) {
         return QList<PenaRecord>{r[2], r[0], r[1]};
     },
     {set("c"), set("a"), set("b")}},
    {"a peña deleted, then restored from a copy: its closed entry comes back",
     [](Ledger& l, QList<PenaRecord> r) {
         l.stageDeletion(1);
         l.attach({r[0], r[2]});
         return r;
     },
     {set("a"), set("b"), set("c")}},
};

} // namespace

TEST(Ledger, EveryRecordFindsItsEntryWhateverHappenedBetweenTwoRuns) {
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        TempFolder dir;
        const QString path = dir.file(kLedgerFile);
        QList<PenaRecord> records{pena("A"), pena("A", 1), pena("C")};
        QList<PenaRecord> found;
        {
            Ledger first;
            first.open(path);
            ASSERT_TRUE(first.durable()) << first.problem().toStdString();
            first.attach(records);
            EXPECT_EQ(countedOf(first), (QList<QByteArray>{{}, {}, {}}));
            first.stage(
                {{0, records[0], set("a")}, {1, records[1], set("b")}, {2, records[2], set("c")}});
            found = road.run(first, records);
        }
        Ledger second;
        second.open(path);
        second.attach(found);
        EXPECT_EQ(countedOf(second), road.counted);
        EXPECT_TRUE(second.isAttachedTo(found));
    }
}

// Two equal peñas (same name, bets, days and date): the first is deleted and
// the program ends before apuestas.dat follows; they are told apart by their
// order, not mixed up.
TEST(Ledger, EqualPeñasAreToldApartByTheirOrder) {
    TempFolder dir;
    const QList<PenaRecord> records{pena("X"), pena("X"), pena("X")};
    {
        Ledger l;
        l.open(dir.file(kLedgerFile));
        l.attach(records);
        l.stage({{0, records[0], set("1")}, {1, records[1], set("2")}, {2, records[2], set("3")}});
        l.stageDeletion(0);
    }
    Ledger l;
    l.open(dir.file(kLedgerFile));
    l.attach(records);
    EXPECT_EQ(countedOf(l), (QList<QByteArray>{set("1"), set("2"), set("3")}));
    // Now the deletion goes through: the second and third keep theirs.
    l.stageDeletion(0);
    l.attach(records.mid(1));
    EXPECT_EQ(countedOf(l), (QList<QByteArray>{set("2"), set("3")}));
}

// A database the program may not change is left byte for byte: one from a
// newer program, one that may only be read; a damaged one is set aside whole
// and a new one started; anything but a file in its place is never opened.
TEST(Ledger, WhatMayNotBeChangedIsLeftAsItIs) {
    TempFolder dir;
    const QString path = dir.file(kLedgerFile);
    {
        Ledger l;
        l.open(path);
        l.attach({pena("A")});
        l.stage({{0, pena("A"), set("a")}});
    }
    // A newer program's database.
    {
        Ledger l;
        l.open(path);
    }
    QByteArray bytes = dir.read(kLedgerFile);
    bytes[60] = char(0x7f); // PRAGMA user_version: 2130706433 and more
    dir.write(kLedgerFile, bytes);
    {
        Ledger l;
        l.open(path);
        EXPECT_FALSE(l.durable());
        EXPECT_TRUE(l.problem().contains(QStringLiteral("versión más nueva")));
        // The program goes on with it in memory.
        l.attach({pena("A", 3)});
        l.stage({{0, pena("A", 4), set("x")}});
        EXPECT_EQ(countedOf(l), QList<QByteArray>{set("x")});
    }
    EXPECT_EQ(dir.read(kLedgerFile), bytes);

    // Damaged: set aside whole, a new ledger started.
    dir.write(kLedgerFile, QByteArray("SQLite format 3\0", 16) + QByteArray(4000, 'x'));
    const QByteArray damaged = dir.read(kLedgerFile);
    {
        Ledger l;
        l.open(path);
        EXPECT_TRUE(l.durable()) << l.problem().toStdString();
        EXPECT_EQ(QFileInfo(l.setAside()).fileName(), QStringLiteral("socios-corrupto.db"));
        EXPECT_EQ(dir.read(QStringLiteral("socios-corrupto.db")), damaged);
    }

    // A folder, a dangling link and a pipe in its place.
    for (const char* kind : {"folder", "link", "pipe"}) {
        SCOPED_TRACE(kind);
        TempFolder other;
        const QString at = other.file(kLedgerFile);
        const QByteArray native = QFile::encodeName(at);
        const std::string k = kind;
        const bool made = k == "folder" ? QDir().mkdir(at)
                          : k == "link" ? ::symlink("/nonexistent/x", native.constData()) == 0
                                        : ::mkfifo(native.constData(), 0600) == 0;
        ASSERT_TRUE(made);
        Ledger l;
        l.open(at);
        EXPECT_FALSE(l.durable());
        EXPECT_FALSE(l.problem().isEmpty());
    }
}

// Opened by a user who may only read it (root ignores permission bits, so
// the check runs in a child without them): used, never changed.
TEST(Ledger, OneThatMayOnlyBeReadIsUsedAndNeverChanged) {
    TempFolder dir;
    const QString path = dir.file(kLedgerFile);
    {
        Ledger l;
        l.open(path);
        l.attach({pena("A")});
        l.stage({{0, pena("A"), set("a")}});
    }
    const QByteArray before = dir.read(kLedgerFile);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0444), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(QDir(dir.path()).absolutePath()).constData(), 0755), 0);
    const auto child = [&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
        Ledger l;
        l.open(path);
        l.attach({pena("A")});
        const bool ok = !l.durable() && l.problem() == QStringLiteral("sólo se puede leer") &&
                        l.penas().size() == 1 && l.penas()[0].counted == set("a");
        if (!ok) std::fprintf(stderr, "%s\n", qPrintable(l.problem()));
        std::_Exit(ok ? 0 : 1);
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(dir.read(kLedgerFile), before);
}
