/*
 * Keeps socios.db, a SQLite database with one entry per peña. Each entry pairs a record of
 * apuestas.dat, found by its identity bytes, with the part of the record that changes and its
 * counted data. Every change gets a number in the one-row change table, and each entry it touches
 * keeps its prior record, state and counted, so attach can tell whether the record file followed
 * the last change and step back when it did not. Db mirrors every entry in memory, and save writes
 * the dirty ones in one transaction. open runs first; attach then pairs the file's records with
 * entries, and stage or stageDeletion record a change before the file is rewritten.
 */
#include "store/ledger.h"

#include "store/fileops.h"
#include "store/ledgerschema.h"
#include "store/storeerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <map>

namespace {

constexpr int kSchemaVersion = kLedgerSchemaVersion;
const QString kDamagedBase = QStringLiteral("socios-corrupto");

// The parts of a record a change may touch (Hits, CreatedOn, LastCounted),
// and the parts that never change (name, bets, days, mode).
QByteArray stateOf(const QByteArray& record) {
    // The two slices cover bytes 740–765 and 783–798, while identityOfBytes takes bytes 0–739 and
    // 766–782. Together they cover the first 799 bytes with no overlap.
    return record.mid(740, 26) + record.mid(783, 16);
}

QByteArray identityOfBytes(const QByteArray& record) {
    return record.left(740) + record.mid(766, 17);
}

// A new database (version 0) gets these statements before upgradeLedgerSchema runs. The change
// table can hold only the row with id 1, whose number starts at 0.
const char* const kSchema[] = {
    "CREATE TABLE pena ("
    " id INTEGER PRIMARY KEY,"
    " identity BLOB NOT NULL,"
    " record INTEGER," // from 1; NULL once the peña was deleted
    " state BLOB NOT NULL,"
    " counted BLOB,"                      // NULL: rebuilt from the record's LastCounted
    " change INTEGER NOT NULL DEFAULT 0," // the change prior_* were saved by
    " prior_record INTEGER, prior_state BLOB, prior_counted BLOB)",
    "CREATE TABLE change (id INTEGER PRIMARY KEY CHECK (id = 1), number INTEGER NOT NULL)",
    "INSERT INTO change (id, number) VALUES (1, 0)",
};

} // namespace

// The database and every entry, open or closed, as stored.
struct Ledger::Db {
    // An entry as stored, plus dirty for changes not yet written. An id of 0 means the entry has
    // not been inserted yet.
    struct Row {
        qint64 id = 0;
        QByteArray identity;
        int record = 0; // 0: closed
        QByteArray state, counted;
        qint64 change = 0;
        int priorRecord = 0;
        QByteArray priorState, priorCounted;
        bool dirty = false;
    };

    QString connection;
    bool open = false; // changes reach the file
    std::vector<Row> rows;
    // The current change number in memory. It runs ahead of savedChange until save commits.
    qint64 change = 0;
    qint64 savedChange = 0; // as the file holds it

    // Looks up the named connection without opening it.
    QSqlDatabase db() const { return QSqlDatabase::database(connection, false); }

    bool exec(const QString& sql) {
        QSqlQuery q(db());
        return q.exec(sql);
    }

    // Stores every dirty row (and the new ones) and the change number as one
    // transaction; throws StoreError with nothing stored.
    void save() {
        // While the database is not open, rows live only in memory: their dirty marks are dropped,
        // nothing is written and nothing is thrown.
        if (!open) {
            for (Row& r : rows)
                r.dirty = false;
            return;
        }
        // Nothing is written when the change number and every row are as last saved.
        if (change == savedChange &&
            std::none_of(rows.begin(), rows.end(), [](const Row& r) { return r.dirty; }))
            return;
        QSqlDatabase d = db();
        const auto fail = [&](const QSqlError& e) {
            d.rollback();
            // A refusal of the folder or the file is the platform's, as for
            // the record files; anything else a failed write.
            const int code = e.nativeErrorCode().toInt() & 0xff;
            const bool refused = code == 3 /* PERM */ || code == 8 /* READONLY */ ||
                                 code == 14 /* CANTOPEN */ || code == 23 /* AUTH */;
            throw StoreError(refused ? StoreError::Kind::Access : StoreError::Kind::Io,
                             QStringLiteral("socios.db: %1").arg(e.text()));
        };
        // fail rolls back and throws, so no later statement runs.
        if (!d.transaction()) fail(d.lastError());
        QSqlQuery update(d), insert(d), number(d);
        update.prepare(QStringLiteral(
            "UPDATE pena SET record = ?, state = ?, counted = ?, change = ?, prior_record = ?, "
            "prior_state = ?, prior_counted = ? WHERE id = ?"));
        insert.prepare(QStringLiteral(
            "INSERT INTO pena (identity, record, state, counted, change, prior_record, "
            "prior_state, prior_counted) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        const auto nullable = [](int record) {
            return record > 0 ? QVariant(record) : QVariant(QMetaType(QMetaType::Int));
        };
        std::vector<qint64> newIds(rows.size(), 0);
        for (Row& r : rows) {
            if (!r.dirty) continue;
            // A new row (id 0) binds its identity and then the seven common values for the INSERT.
            // An existing row binds the seven values and then its id for the UPDATE's WHERE.
            QSqlQuery& q = r.id == 0 ? insert : update;
            int i = 0;
            if (r.id == 0) q.bindValue(i++, r.identity);
            q.bindValue(i++, nullable(r.record));
            q.bindValue(i++, r.state);
            q.bindValue(i++, r.counted);
            q.bindValue(i++, r.change);
            q.bindValue(i++, nullable(r.priorRecord));
            q.bindValue(i++, r.priorState);
            q.bindValue(i++, r.priorCounted);
            if (r.id != 0) q.bindValue(i++, r.id);
            if (!q.exec()) fail(q.lastError());
            // Taken only once the transaction is committed.
            if (r.id == 0) newIds[std::size_t(&r - rows.data())] = q.lastInsertId().toLongLong();
        }
        number.prepare(QStringLiteral("UPDATE change SET number = ? WHERE id = 1"));
        number.bindValue(0, change);
        if (!number.exec()) fail(number.lastError());
        if (!d.commit()) fail(d.lastError());
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (newIds[i] != 0) rows[i].id = newIds[i];
        for (Row& r : rows)
            r.dirty = false;
        // savedChange matches the stored number only after the commit.
        savedChange = change;
    }

    // save(); when it fails, the entries and the change number as they were.
    void saveOrUndo(std::vector<Row> before, qint64 changeBefore) {
        // The caller passes copies taken before it changed anything. On failure they replace the
        // rows and the change number, and the error is rethrown.
        try {
            save();
        } catch (const StoreError&) {
            rows = std::move(before);
            change = changeBefore;
            throw;
        }
    }

    // Replaces the rows with every stored entry in id order, reading a NULL record or prior record
    // as 0. Returns false when a query fails or the change row is missing.
    bool load() {
        QSqlQuery q(db());
        if (!q.exec(QStringLiteral("SELECT id, identity, record, state, counted, change, "
                                   "prior_record, prior_state, prior_counted FROM pena "
                                   "ORDER BY id")))
            return false;
        rows.clear();
        while (q.next()) {
            Row r;
            r.id = q.value(0).toLongLong();
            r.identity = q.value(1).toByteArray();
            r.record = q.value(2).isNull() ? 0 : q.value(2).toInt();
            r.state = q.value(3).toByteArray();
            r.counted = q.value(4).toByteArray();
            r.change = q.value(5).toLongLong();
            r.priorRecord = q.value(6).isNull() ? 0 : q.value(6).toInt();
            r.priorState = q.value(7).toByteArray();
            r.priorCounted = q.value(8).toByteArray();
            rows.push_back(r);
        }
        QSqlQuery n(db());
        if (!n.exec(QStringLiteral("SELECT number FROM change WHERE id = 1")) || !n.next())
            return false;
        // Both change numbers start equal to the stored one.
        change = savedChange = n.value(0).toLongLong();
        return true;
    }
};

bool isLedgerError(const StoreError& error) {
    // Recognises a ledger error by its text starting with kLedgerFile and a colon.
    return error.text().startsWith(kLedgerFile + QLatin1Char(':'));
}

QString damagedLedgerText(const QString& path) {
    return QStringLiteral("El archivo socios.db estaba dañado: se empieza uno nuevo, y los sorteos "
                          "que ha contado cada peña se toman de su fecha del último sorteo "
                          "comprobado.\r\nSe ha guardado una copia del archivo dañado en:\r\n%1")
        .arg(QDir::toNativeSeparators(path));
}

Ledger::Ledger() : db_(std::make_unique<Db>()) {
    // Qt looks up database connections by name across the process, so each Ledger takes its own
    // name. The atomic counter keeps the names unique across threads.
    static std::atomic<int> serial{0};
    db_->connection = QStringLiteral("vantiko-ledger-%1").arg(++serial);
}

Ledger::~Ledger() {
    close();
}

namespace {

// A free name for a damaged database beside it.
QString damagedName(const QString& path) {
    const QFileInfo info(path);
    // Tries socios-corrupto.db, then socios-corrupto-2.db and so on in the database's folder,
    // skipping names held by a file or a dangling link.
    for (int n = 1;; ++n) {
        const QString name = kDamagedBase + (n == 1 ? QString() : QStringLiteral("-%1").arg(n)) +
                             QStringLiteral(".db");
        const QString candidate = info.dir().filePath(name);
        if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink()) return candidate;
    }
}

} // namespace

void Ledger::open(const QString& path) {
    // On every failure below, problem_ says why and the ledger stays closed. setAside_ names the
    // damaged copy when one was moved away.
    close();
    problem_.clear();
    setAside_.clear();
    // A path that is not a regular file is refused before any connection is made.
    if (const QString why = notAFileReason(path); !why.isEmpty()) {
        problem_ = why;
        return;
    }
    const auto connect = [&]() -> bool {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), db_->connection);
        d.setDatabaseName(path);
        // Opening a path with no file makes SQLite create a new, empty database there.
        if (!d.open()) {
            problem_ = QStringLiteral("no se ha podido abrir (%1)").arg(d.lastError().text());
            return false;
        }
        return true;
    };
    const auto disconnect = [&] {
        {
            // The handle is dropped in its own scope before removeDatabase, which Qt expects to
            // run only when no QSqlDatabase for that connection is still in use.
            QSqlDatabase d = QSqlDatabase::database(db_->connection, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(db_->connection);
    };
    // The driver is checked before the first connect.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        problem_ = QStringLiteral("falta el controlador SQLite de Qt");
        return;
    }
    // Reads the version; -1 when the file is no database of any kind.
    const auto version = [&]() -> int {
        QSqlQuery q(db_->db());
        if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) return -1;
        const int v = q.value(0).toInt();
        QSqlQuery check(db_->db());
        if (!check.exec(QStringLiteral("PRAGMA quick_check")) || !check.next() ||
            check.value(0).toString() != QStringLiteral("ok"))
            return -1;
        return v;
    };
    if (!connect()) {
        disconnect();
        return;
    }
    int v = version();
    if (v < 0) {
        // Damaged: kept aside whole, a new ledger started.
        disconnect();
        const QString aside = damagedName(path);
        // The damaged file is renamed, not copied. When the rename fails, the ledger stays closed.
        if (!QFile::rename(path, aside)) {
            problem_ = QStringLiteral("está dañado y no se ha podido apartar");
            return;
        }
        setAside_ = aside;
        // The second connect finds no file at the path and opens a fresh one, whose version reads
        // 0, so the schema is created below.
        if (!connect()) {
            disconnect();
            return;
        }
        v = version();
    }
    // A newer database is left unchanged and unused.
    if (v > kSchemaVersion) {
        problem_ = QStringLiteral("es de una versión más nueva del programa; no se cambia");
        disconnect();
        return;
    }
    // Durable when a change is said done; one writer, this program.
    for (const char* pragma :
         {"PRAGMA journal_mode = DELETE", "PRAGMA synchronous = FULL", "PRAGMA foreign_keys = ON"})
        db_->exec(QString::fromLatin1(pragma));
    if (v < kSchemaVersion) {
        QSqlDatabase d = db_->db();
        bool ok = d.transaction();
        // Only a new database gets the base schema. Every database is then brought up from at
        // least version 1 by upgradeLedgerSchema, in the same transaction as the new user_version.
        if (v == 0)
            for (const char* sql : kSchema)
                ok = ok && db_->exec(QString::fromLatin1(sql));
        ok = ok && upgradeLedgerSchema(d, std::max(v, 1));
        ok = ok && db_->exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
        if (!ok || !d.commit()) {
            d.rollback();
            // An older database that cannot take the later steps (one that
            // may only be read) keeps serving what it holds.
            if (v == 0) {
                // A new database whose schema cannot be written is given up. An older one goes on
                // at its own version.
                problem_ =
                    QStringLiteral("no se ha podido escribir (%1)").arg(d.lastError().text());
                disconnect();
                return;
            }
        }
    }
    if (!db_->load()) {
        problem_ = QStringLiteral("no se ha podido leer");
        disconnect();
        return;
    }
    // A database that can only be read (or a folder that refuses its
    // journal) is used as it is, and never changed.
    QSqlDatabase d = db_->db();
    // The no-op update inside a transaction tests whether the file and its journal can be written.
    // When it fails, problem_ says the file can only be read and the connection is dropped, so
    // durable() stays false.
    if (!d.transaction() ||
        !db_->exec(QStringLiteral("UPDATE change SET number = number WHERE id = 1")) ||
        !d.commit()) {
        d.rollback();
        problem_ = QStringLiteral("sólo se puede leer");
        disconnect();
        return;
    }
    // Only from here on do saves reach the file.
    db_->open = true;
}

void Ledger::close() {
    // Nothing is removed when no connection was added. Every in-memory entry, change number and
    // pairing is cleared either way.
    if (QSqlDatabase::contains(db_->connection)) {
        {
            QSqlDatabase d = QSqlDatabase::database(db_->connection, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(db_->connection);
    }
    db_->open = false;
    db_->rows.clear();
    db_->change = db_->savedChange = 0;
    penas_.clear();
    identities_.clear();
    attached_.clear();
}

bool Ledger::durable() const {
    return db_->open;
}

QByteArray Ledger::identityOf(const PenaRecord& pena) {
    return identityOfBytes(pena.encode());
}

// True when the records are the ones last attached, in the same order, compared by identity.
// Records that differ only in their state parts still count as attached.
bool Ledger::isAttachedTo(const QList<PenaRecord>& records) const {
    if (records.size() != identities_.size()) return false;
    // A list that shares its data with the one last attached (Qt's implicit sharing) cannot have
    // changed, so the identity loop is skipped. Empty lists are left to the loop.
    if (records.constData() == attached_.constData() && !records.isEmpty()) return true;
    for (qsizetype i = 0; i < records.size(); ++i)
        if (identityOf(records[i]) != identities_[i]) return false;
    return true;
}

void Ledger::attach(const QList<PenaRecord>& records) {
    using Row = Db::Row;
    std::vector<Row>& rows = db_->rows;
    const qint64 last = db_->change;
    const qsizetype n = records.size();
    QList<QByteArray> identities, states;
    identities.reserve(n);
    states.reserve(n);
    for (const PenaRecord& r : records) {
        const QByteArray bytes = r.encode();
        identities.append(identityOfBytes(bytes));
        states.append(stateOf(bytes));
    }
    // Row index paired with each record, -1 for none yet.
    std::vector<qsizetype> paired(std::size_t(n), -1);
    // Tries one numbering of the rows. Every open row must name a record from 1 to n, no two rows
    // the same record, each with a matching identity, and exactly n rows must be open. For
    // example, three records with open rows 1, 2 and 3 of the same identities fit; a fourth open
    // row, or two rows on record 2, do not. On success, paired gets each record's row.
    const auto layoutFits = [&](auto recordOf) {
        std::vector<qsizetype> at(std::size_t(n), -1);
        qsizetype open = 0;
        for (qsizetype i = 0; i < qsizetype(rows.size()); ++i) {
            const int rec = recordOf(rows[std::size_t(i)]);
            if (rec <= 0) continue;
            ++open;
            if (rec > n || at[std::size_t(rec - 1)] >= 0 ||
                rows[std::size_t(i)].identity != identities[rec - 1])
                return false;
            at[std::size_t(rec - 1)] = i;
        }
        if (open != n) return false;
        paired = at;
        return true;
    };
    // First the numbering as stored, then the one before the last change, which takes the prior
    // record of every entry that change touched; the second is tried only once any change has been
    // made.
    const bool after = layoutFits([](const Row& r) { return r.record; });
    if (!after && last > 0 &&
        layoutFits([last](const Row& r) { return r.change == last ? r.priorRecord : r.record; })) {
        // The record file is still laid out as before the last change (a
        // deletion that did not reach it): back to that layout.
        for (Row& r : rows)
            if (r.change == last && r.record != r.priorRecord) {
                r.record = r.priorRecord;
                r.dirty = true;
            }
    } else if (!after) {
        // Neither: each record takes the first open entry of its identity,
        // then a closed one, then a new one.
        std::map<QByteArray, std::vector<qsizetype>> open, closed;
        for (qsizetype i = 0; i < qsizetype(rows.size()); ++i)
            (rows[std::size_t(i)].record > 0 ? open : closed)[rows[std::size_t(i)].identity]
                .push_back(i);
        // Open lists are sorted by record number, highest first, so back() hands out the lowest
        // record number first.
        for (auto& [id, list] : open)
            std::sort(list.begin(), list.end(), [&](qsizetype a, qsizetype b) {
                return rows[std::size_t(a)].record > rows[std::size_t(b)].record;
            });
        // Closed lists are sorted by change and then id, ascending, so back() hands out the most
        // recently changed closed entry.
        for (auto& [id, list] : closed)
            std::sort(list.begin(), list.end(), [&](qsizetype a, qsizetype b) {
                const Row& x = rows[std::size_t(a)];
                const Row& y = rows[std::size_t(b)];
                return x.change < y.change || (x.change == y.change && x.id < y.id);
            });
        for (qsizetype i = 0; i < n; ++i) {
            for (auto* pool : {&open, &closed}) {
                auto found = pool->find(identities[i]);
                if (found == pool->end() || found->second.empty()) continue;
                paired[std::size_t(i)] = found->second.back();
                found->second.pop_back();
                break;
            }
            // A record with no entry of its identity gets a new dirty row, which save inserts; its
            // counted starts empty.
            if (paired[std::size_t(i)] >= 0) continue;
            Row r;
            r.identity = identities[i];
            r.state = states[i];
            r.dirty = true;
            rows.push_back(r);
            paired[std::size_t(i)] = qsizetype(rows.size()) - 1;
        }
        // Open entries that no record took are closed by setting their record to 0.
        std::vector<bool> used(rows.size(), false);
        for (const qsizetype p : paired)
            used[std::size_t(p)] = true;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!used[i] && rows[i].record > 0) {
                rows[i].record = 0;
                rows[i].dirty = true;
            }
    }
    penas_.clear();
    // Each paired entry is then numbered after its record, starting at 1.
    for (qsizetype i = 0; i < n; ++i) {
        Row& r = rows[std::size_t(paired[std::size_t(i)])];
        if (r.record != i + 1) {
            r.record = int(i + 1);
            r.dirty = true;
        }
        if (r.state != states[i]) {
            if (r.change == last && last > 0 && r.priorState == states[i]) {
                // The last change did not reach this record: stepped back.
                r.counted = r.priorCounted;
            } else {
                // Written by something else: taken as it is.
                r.counted.clear();
            }
            r.state = states[i];
            r.dirty = true;
        }
        // penas_ lists each record's id and counted in record order. Rows added here still have id
        // 0 at this point.
        penas_.append({r.id, r.counted});
    }
    // attach itself never throws on a failed save.
    try {
        db_->save();
    } catch (const StoreError&) {
        // Kept in memory; the next change tries again.
        for (Row& r : rows)
            r.dirty = true;
    }
    // Ids are copied again after save, which gives new rows their inserted ids. When save failed
    // they stay 0.
    for (qsizetype i = 0; i < n; ++i)
        penas_[i].id = rows[std::size_t(paired[std::size_t(i)])].id;
    identities_ = identities;
    // attached_ keeps the list for the shared-data check in isAttachedTo.
    attached_ = records;
}

// Records one numbered change. For each PenaChange, its entry's record, state and counted become
// the prior values, and the new state and counted are set. On a failed save the rows, the change
// number and penas_ are restored and the error is rethrown.
void Ledger::stage(const QList<PenaChange>& changes) {
    std::vector<Db::Row> saved = db_->rows;
    const qint64 previous = db_->change;
    const qint64 change = db_->change + 1;
    QList<LedgerPena> before = penas_;
    // The rows of the attached records, by record number.
    std::vector<Db::Row*> byRecord(std::size_t(penas_.size()), nullptr);
    for (Db::Row& r : db_->rows)
        if (r.record > 0 && r.record <= penas_.size()) byRecord[std::size_t(r.record - 1)] = &r;
    for (const PenaChange& c : changes) {
        // An index outside the attached records, or one without an open entry, throws before save
        // runs, so nothing is written to the database.
        if (c.index < 0 || c.index >= penas_.size() || !byRecord[std::size_t(c.index)])
            throw StoreError(StoreError::Kind::Io, QStringLiteral("socios.db: no such peña"));
        Db::Row& r = *byRecord[std::size_t(c.index)];
        r.priorRecord = r.record;
        r.priorState = r.state;
        r.priorCounted = r.counted;
        r.state = stateOf(c.after.encode());
        r.counted = c.counted;
        r.change = change;
        r.dirty = true;
        penas_[c.index].counted = c.counted;
    }
    db_->change = change;
    try {
        db_->saveOrUndo(std::move(saved), previous);
    } catch (const StoreError&) {
        penas_ = std::move(before);
        throw;
    }
}

// Closes the entry of record index+1 and moves every later entry down by one. Prior values are
// kept so attach can step back when apuestas.dat is not rewritten. For example, deleting index 1
// of four records closes record 2 and renumbers records 3 and 4 as 2 and 3.
void Ledger::stageDeletion(int index) {
    if (index < 0 || index >= penas_.size())
        throw StoreError(StoreError::Kind::Io, QStringLiteral("socios.db: no such peña"));
    std::vector<Db::Row> saved = db_->rows;
    const qint64 previous = db_->change;
    const qint64 change = db_->change + 1;
    for (Db::Row& r : db_->rows) {
        // Entries at or before the deleted record's position, and closed ones (record 0), are left
        // untouched.
        if (r.record <= index) continue;
        r.priorRecord = r.record;
        r.priorState = r.state;
        r.priorCounted = r.counted;
        r.record = r.record == index + 1 ? 0 : r.record - 1;
        r.change = change;
        r.dirty = true;
    }
    db_->change = change;
    db_->saveOrUndo(std::move(saved), previous);
    // The in-memory pairings are trimmed only after save succeeds. Clearing attached_ makes the
    // next isAttachedTo compare identities.
    penas_.removeAt(index);
    identities_.removeAt(index);
    attached_.clear();
}
