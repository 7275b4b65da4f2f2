#pragma once

#include "store/records.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

// socios.db: the program's own data that is no fixed record per draw or per
// peña, in one SQLite database of the data folder. Only this store speaks
// SQL; the rest of the program sees plain structs.
//
// For now it keeps, for every peña of apuestas.dat, which draws it has
// counted. A peña's record number moves when an earlier one is deleted, so
// an entry is keyed by what never changes in its record (name, bets, days
// and mode) and keeps the record number it had last.
//
// apuestas.dat is the commit point: every change is first stored here as
// one transaction together with what it replaces, then the record file is
// replaced through its work copy. At start-up an entry whose record still
// holds what the last change replaced is stepped back, so a crash or a full
// disk between the two leaves both as before or both as after; a record that
// holds neither (written by an older program or by hand) is adopted as it
// is, with its counted draws rebuilt from its LastCounted.

inline const QString kLedgerFile = QStringLiteral("socios.db");

class StoreError;
// A failure of socios.db rather than of the record file being changed.
bool isLedgerError(const StoreError& error);
// What start-up says of a damaged socios.db set aside at `path`.
QString damagedLedgerText(const QString& path);

// What the ledger keeps of one peña of apuestas.dat.
struct LedgerPena {
    qint64 id = 0;
    // Its counted draws as check/counteddraws encodes them; empty for a set
    // to rebuild from the record's LastCounted.
    QByteArray counted;
};

// A peña's record after a change, and its counted draws then.
struct PenaChange {
    int index = -1; // in record order, from 0
    PenaRecord after;
    QByteArray counted;
};

class Ledger {
public:
    Ledger();
    ~Ledger();
    Ledger(const Ledger&) = delete;
    Ledger& operator=(const Ledger&) = delete;

    // Opens socios.db at `path`, creating it when missing. A database that
    // cannot be used (no rights, not a file, from a newer program) is left
    // untouched and problem() says why; a damaged one is set aside as
    // socios-corrupto.db and a new one started. Without a database the
    // ledger keeps its entries in memory only.
    void open(const QString& path);
    void close();
    // Changes are stored durably.
    bool durable() const;
    const QString& problem() const { return problem_; }
    // Where a damaged database was set aside at open(); empty when none was.
    const QString& setAside() const { return setAside_; }

    // Pairs every record of apuestas.dat (record order) with its entry,
    // adding those it does not know; steps back what the last change left
    // unfinished; adopts the records that hold neither. Run at start-up,
    // whenever the records are not those attached (a peña was created), and
    // after apuestas.dat could not follow a change.
    void attach(const QList<PenaRecord>& records);
    bool isAttachedTo(const QList<PenaRecord>& records) const;
    const QList<LedgerPena>& penas() const { return penas_; }

    // A pass or a reset: the changed peñas' records and counted draws, with
    // what they replace, as one transaction. Throws StoreError (nothing is
    // changed then).
    void stage(const QList<PenaChange>& changes);
    // The deletion of the peña at `index` (from 0): its entry is closed and
    // kept, the later peñas move down one record.
    void stageDeletion(int index);

    // The same identity as the ledger compares records by: name, bets, days, mode.
    static QByteArray identityOf(const PenaRecord& pena);

private:
    struct Db;

    std::unique_ptr<Db> db_;
    QString problem_;
    QString setAside_;
    QList<LedgerPena> penas_;
    QList<QByteArray> identities_; // of the attached records
    QList<PenaRecord> attached_;   // the list they came from: the same one needs no look
};
