/*
 * Keeps the members, shares, fees, payments and change log of each peña in socios.db, through a Qt
 * SQLite connection that has a name of its own. open() accepts only an existing file whose schema
 * version is exactly 2, and it sets whether the store may be read and whether it may be written.
 * load(), log() and the counts give empty data or zero when the store is not readable or a query
 * fails. Every write first checks that the store is writable, then runs through Db::change, which
 * applies its steps and adds one log row in a single transaction. SQL failures become StoreError
 * through fail().
 */
#include "store/memberstore.h"

#include "store/fileops.h"
#include "store/ledgerschema.h"
#include "store/storeerror.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <atomic>
#include <functional>

namespace {

// Gives the ISO form, as in 2024-01-05, which sorts correctly as text; an invalid day gives a null
// string.
QString dayText(QDate day) {
    return day.isValid() ? day.toString(Qt::ISODate) : QString();
}

// A NULL column, such as until for a member still in the peña, reads back as an invalid QDate;
// this is the inverse of nullableDay.
QDate dayOf(const QVariant& v) {
    return v.isNull() ? QDate() : QDate::fromString(v.toString(), Qt::ISODate);
}

// A null variant of type QString, so an invalid day is bound as SQL NULL rather than as text.
QVariant nullableDay(QDate day) {
    return day.isValid() ? QVariant(dayText(day)) : QVariant(QMetaType(QMetaType::QString));
}

// Qt binds a null text as NULL; the columns hold an empty text instead.
QString text(const QString& s) {
    return s.isNull() ? QStringLiteral("") : s;
}

// Masking keeps only the primary SQLite result code; for example, a native code of 1032 masks to 8
// and is taken as a refusal (Access).
[[noreturn]] void fail(const QSqlError& e) {
    // A refusal of the folder or the file is the platform's, as for the
    // record files; anything else a failed write.
    const int code = e.nativeErrorCode().toInt() & 0xff;
    const bool refused = code == 3 /* PERM */ || code == 8 /* READONLY */ ||
                         code == 14 /* CANTOPEN */ || code == 23 /* AUTH */;
    throw StoreError(refused ? StoreError::Kind::Access : StoreError::Kind::Io,
                     QStringLiteral("socios.db: %1").arg(e.text()));
}

} // namespace

struct MemberStore::Db {
    QString connection;
    bool open = false;
    bool writable = false;

    // Only looks up the handle by its connection name; the false means it never opens the database
    // here.
    QSqlDatabase db() const { return QSqlDatabase::database(connection, false); }

    // Values are bound by position in the order given. A failed prepare only shows up at exec, so
    // both kinds of failure throw through fail().
    QSqlQuery run(const QString& sql, const QVariantList& values = {}) const {
        QSqlQuery q(db());
        q.prepare(sql);
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        if (!q.exec()) fail(q.lastError());
        return q;
    }

    // One change and its log entry, all or nothing.
    void change(qint64 pena, const LogRecord& log, const std::function<void()>& steps) {
        // The log row is inserted after the steps, so it exists only when every step succeeded. If
        // a step throws, everything is rolled back and the error rethrown; a failed commit is
        // rolled back and then thrown.
        QSqlDatabase d = db();
        if (!d.transaction()) fail(d.lastError());
        try {
            steps();
            run(QStringLiteral(
                    "INSERT INTO log (pena, at, what, before, after) VALUES (?, ?, ?, ?, ?)"),
                {pena, log.at.toString(Qt::ISODate), text(log.what), text(log.before),
                 text(log.after)});
        } catch (const StoreError&) {
            d.rollback();
            throw;
        }
        if (!d.commit()) {
            const QSqlError e = d.lastError();
            d.rollback();
            fail(e);
        }
    }

    // Swallows every StoreError and returns 0, so a count can never make its caller fail.
    int count(const QString& sql, qint64 pena) const {
        try {
            QSqlQuery q = run(sql, {pena});
            return q.next() ? q.value(0).toInt() : 0;
        } catch (const StoreError&) {
            return 0;
        }
    }

    // The member belongs to the peña; a change never reaches another one's.
    void requireMember(qint64 pena, qint64 member) const {
        // Throws when the id is unknown or belongs to another peña; running inside change, this
        // rolls the whole change back.
        QSqlQuery q =
            run(QStringLiteral("SELECT 1 FROM member WHERE id = ? AND pena = ?"), {member, pena});
        if (!q.next())
            throw StoreError(StoreError::Kind::Io, QStringLiteral("socios.db: no such member"));
    }
};

MemberStore::MemberStore() : db_(std::make_unique<Db>()) {
    // Each instance gets a distinct connection name, so several stores can be open at once; the
    // counter is atomic so that stores constructed concurrently never share a name.
    static std::atomic<int> serial{0};
    db_->connection = QStringLiteral("vantiko-members-%1").arg(++serial);
}

MemberStore::~MemberStore() {
    close();
}

void MemberStore::close() {
    if (QSqlDatabase::contains(db_->connection)) {
        {
            QSqlDatabase d = QSqlDatabase::database(db_->connection, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(db_->connection);
    }
    db_->open = db_->writable = false;
    readable_ = false;
    refusal_.clear();
}

void MemberStore::open(const QString& path, bool writable, const QString& reason) {
    close();
    // Why nothing can be changed, should it come to that.
    const QString denied = !reason.isEmpty() ? reason : QStringLiteral("no se ha podido abrir");
    // Closes again so a connection added before the failure is removed. refusal_ is set after
    // close() because close() clears it.
    const auto unavailable = [&](const QString& why) {
        close();
        refusal_ = why;
    };
    // A missing file is never created here; the store only opens a database that already exists.
    if (!QFileInfo::exists(path) || !notAFileReason(path).isEmpty()) return unavailable(denied);
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        return unavailable(QStringLiteral("falta el controlador SQLite de Qt"));
    bool opened = false;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), db_->connection);
        d.setDatabaseName(path);
        // Waits up to 2000 ms on a lock held by another connection. A read-only store is opened in
        // SQLite's read-only mode.
        d.setConnectOptions(writable ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000")
                                     : QStringLiteral("QSQLITE_OPEN_READONLY;"
                                                      "QSQLITE_BUSY_TIMEOUT=2000"));
        opened = d.open();
    }
    if (!opened) return unavailable(denied);
    int version = -1;
    {
        QSqlQuery q(db_->db());
        if (q.exec(QStringLiteral("PRAGMA user_version")) && q.next()) version = q.value(0).toInt();
    }
    if (version > kLedgerSchemaVersion)
        return unavailable(
            QStringLiteral("es de una versión más nueva del programa; no se cambia"));
    // The ledger could not add the members' tables (a database that may only
    // be read): no member to show, none to add.
    if (version < 2)
        return unavailable(writable ? QStringLiteral("no se han podido añadir los socios")
                                    : denied);
    QSqlQuery(db_->db()).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    if (writable) {
        // DELETE journal mode with synchronous FULL makes SQLite sync each commit to disk before
        // the commit returns.
        QSqlQuery(db_->db()).exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        QSqlQuery(db_->db()).exec(QStringLiteral("PRAGMA synchronous = FULL"));
    }
    db_->open = true;
    db_->writable = writable;
    readable_ = true;
    // A read-only open keeps the reason, so requireWritable can report why a change was refused.
    refusal_ = writable ? QString() : denied;
}

PenaMembersData MemberStore::load(qint64 pena) const {
    PenaMembersData out;
    // Any failed query further down returns an empty whole rather than partial data.
    if (!readable_) return out;
    try {
        QSqlQuery m = db_->run(QStringLiteral("SELECT id, name, phone, email, until FROM member "
                                              "WHERE pena = ? ORDER BY id"),
                               {pena});
        while (m.next()) {
            MemberRecord r;
            r.id = m.value(0).toLongLong();
            r.name = m.value(1).toString();
            r.phone = m.value(2).toString();
            r.email = m.value(3).toString();
            r.until = dayOf(m.value(4));
            out.members.append(r);
        }
        QSqlQuery s = db_->run(QStringLiteral("SELECT s.member, s.since, s.shares FROM share s "
                                              "JOIN member m ON m.id = s.member WHERE m.pena = ? "
                                              "ORDER BY s.member, s.since"),
                               {pena});
        // Each share row is matched by scanning the members; since rows come ordered by since,
        // each member's spans end up in ascending order.
        while (s.next()) {
            const qint64 id = s.value(0).toLongLong();
            for (MemberRecord& r : out.members)
                if (r.id == id) r.shares.append({dayOf(s.value(1)), s.value(2).toInt()});
        }
        QSqlQuery p = db_->run(QStringLiteral("SELECT p.id, p.member, p.day, p.cents, p.how, "
                                              "p.note, p.cancels FROM payment p JOIN member m ON "
                                              "m.id = p.member WHERE m.pena = ? ORDER BY p.id"),
                               {pena});
        while (p.next()) {
            PaymentRecord r;
            r.id = p.value(0).toLongLong();
            r.member = p.value(1).toLongLong();
            r.day = dayOf(p.value(2));
            r.cents = p.value(3).toLongLong();
            r.how = p.value(4).toString();
            r.note = p.value(5).toString();
            // A SQL NULL becomes 0, meaning the payment cancels nothing.
            r.cancels = p.value(6).isNull() ? 0 : p.value(6).toLongLong();
            out.payments.append(r);
        }
        QSqlQuery f = db_->run(
            QStringLiteral("SELECT since, kind, cents FROM fee WHERE pena = ? ORDER BY since"),
            {pena});
        while (f.next())
            out.fees.append({dayOf(f.value(0)), f.value(1).toInt(), f.value(2).toLongLong()});
    } catch (const StoreError&) {
        return {};
    }
    return out;
}

QList<LogRecord> MemberStore::log(qint64 pena) const {
    QList<LogRecord> out;
    if (!readable_) return out;
    try {
        QSqlQuery q = db_->run(
            QStringLiteral("SELECT at, what, before, after FROM log WHERE pena = ? ORDER BY id"),
            {pena});
        while (q.next())
            out.append({QDateTime::fromString(q.value(0).toString(), Qt::ISODate),
                        q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    } catch (const StoreError&) {
        return {};
    }
    return out;
}

int MemberStore::memberCount(qint64 pena) const {
    if (!readable_) return 0;
    return db_->count(QStringLiteral("SELECT count(*) FROM member WHERE pena = ?"), pena);
}

int MemberStore::paymentCount(qint64 pena) const {
    if (!readable_) return 0;
    return db_->count(QStringLiteral("SELECT count(*) FROM payment p JOIN member m ON m.id = "
                                     "p.member WHERE m.pena = ?"),
                      pena);
}

namespace {

// Throws Unavailable before any transaction starts, so nothing is touched.
void requireWritable(bool writable, const QString& refusal) {
    if (!writable)
        throw StoreError(
            StoreError::Kind::Unavailable,
            QStringLiteral("socios.db: %1")
                .arg(refusal.isEmpty() ? QStringLiteral("no se ha podido abrir") : refusal));
}

} // namespace

qint64 MemberStore::addMember(qint64 pena, const MemberRecord& member, const LogRecord& log) {
    requireWritable(db_->writable, refusal_);
    qint64 id = 0;
    db_->change(pena, log, [&] {
        // The member row, its id and its shares are all written in the one transaction, so a
        // failed share insert leaves no member behind.
        QSqlQuery q = db_->run(QStringLiteral("INSERT INTO member (pena, name, phone, email, "
                                              "until) VALUES (?, ?, ?, ?, ?)"),
                               {pena, text(member.name), text(member.phone), text(member.email),
                                nullableDay(member.until)});
        id = q.lastInsertId().toLongLong();
        for (const ShareSpan& s : member.shares)
            db_->run(QStringLiteral("INSERT INTO share (member, since, shares) VALUES (?, ?, ?)"),
                     {id, dayText(s.since), s.shares});
    });
    return id;
}

void MemberStore::changeMember(qint64 pena, const MemberRecord& member,
                               const std::optional<ShareSpan>& share, const LogRecord& log) {
    requireWritable(db_->writable, refusal_);
    db_->change(pena, log, [&] {
        db_->requireMember(pena, member.id);
        db_->run(QStringLiteral("UPDATE member SET name = ?, phone = ?, email = ? WHERE id = ?"),
                 {text(member.name), text(member.phone), text(member.email), member.id});
        // A span with a since already present replaces that day's shares; a new since adds a span.
        if (share)
            db_->run(QStringLiteral("INSERT OR REPLACE INTO share (member, since, shares) "
                                    "VALUES (?, ?, ?)"),
                     {member.id, dayText(share->since), share->shares});
    });
}

void MemberStore::setUntil(qint64 pena, qint64 member, QDate until, const LogRecord& log) {
    requireWritable(db_->writable, refusal_);
    db_->change(pena, log, [&] {
        db_->requireMember(pena, member);
        // An invalid until stores NULL, which puts the member back in the peña.
        db_->run(QStringLiteral("UPDATE member SET until = ? WHERE id = ?"),
                 {nullableDay(until), member});
    });
}

qint64 MemberStore::addPayment(qint64 pena, const PaymentRecord& payment, const LogRecord& log) {
    requireWritable(db_->writable, refusal_);
    qint64 id = 0;
    db_->change(pena, log, [&] {
        db_->requireMember(pena, payment.member);
        // A positive cancels is bound as the cancelled id, anything else as NULL. The schema
        // requires negative cents with cancels and positive cents without, and its UNIQUE
        // constraint lets each payment be cancelled only once.
        QSqlQuery q = db_->run(
            QStringLiteral("INSERT INTO payment (member, day, cents, how, note, cancels) VALUES "
                           "(?, ?, ?, ?, ?, ?)"),
            {payment.member, dayText(payment.day), payment.cents, text(payment.how),
             text(payment.note),
             payment.cancels > 0 ? QVariant(payment.cancels)
                                 : QVariant(QMetaType(QMetaType::LongLong))});
        id = q.lastInsertId().toLongLong();
    });
    return id;
}

void MemberStore::setFee(qint64 pena, const FeeRecord& fee, const LogRecord& log) {
    requireWritable(db_->writable, refusal_);
    db_->change(pena, log, [&] {
        // A fee with the same since as an existing one replaces it for that day on.
        db_->run(QStringLiteral(
                     "INSERT OR REPLACE INTO fee (pena, since, kind, cents) VALUES (?, ?, ?, ?)"),
                 {pena, dayText(fee.since), fee.kind, fee.cents});
    });
}
