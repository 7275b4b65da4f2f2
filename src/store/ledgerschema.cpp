#include "store/ledgerschema.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

namespace {

// Version 2: the people of each peña. Dates are ISO days ("2024-01-05"), so
// they sort as text; money is in euro cents. Payments and the log are never
// changed nor deleted: the triggers refuse it whoever asks.
const char* const kVersion2[] = {
    "CREATE TABLE member ("
    " id INTEGER PRIMARY KEY,"
    " pena INTEGER NOT NULL REFERENCES pena(id),"
    " name TEXT NOT NULL CHECK (length(name) > 0),"
    " phone TEXT NOT NULL DEFAULT '',"
    " email TEXT NOT NULL DEFAULT '',"
    " until TEXT," // the last day in the peña; NULL while in it
    " UNIQUE (pena, name))",
    // A member's shares from a day on; the earliest is when the member came in.
    "CREATE TABLE share ("
    " member INTEGER NOT NULL REFERENCES member(id),"
    " since TEXT NOT NULL,"
    " shares INTEGER NOT NULL CHECK (shares BETWEEN 1 AND 99),"
    " PRIMARY KEY (member, since))",
    // What members pay from a day on: 0 the cost of each draw shared by
    // shares, 1 a fixed amount per share and week, 2 per share and month.
    "CREATE TABLE fee ("
    " pena INTEGER NOT NULL REFERENCES pena(id),"
    " since TEXT NOT NULL,"
    " kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),"
    " cents INTEGER NOT NULL CHECK (cents >= 0),"
    " PRIMARY KEY (pena, since))",
    // A counter-entry names the payment it cancels and takes its amount back.
    "CREATE TABLE payment ("
    " id INTEGER PRIMARY KEY,"
    " member INTEGER NOT NULL REFERENCES member(id),"
    " day TEXT NOT NULL,"
    " cents INTEGER NOT NULL,"
    " how TEXT NOT NULL CHECK (how IN ('Efectivo', 'Bizum', 'Transferencia', 'Otro')),"
    " note TEXT NOT NULL DEFAULT '',"
    " cancels INTEGER UNIQUE REFERENCES payment(id),"
    " CHECK ((cancels IS NULL AND cents > 0) OR (cancels IS NOT NULL AND cents < 0)))",
    "CREATE TABLE log ("
    " id INTEGER PRIMARY KEY,"
    " pena INTEGER NOT NULL REFERENCES pena(id),"
    " at TEXT NOT NULL," // local date and time, ISO
    " what TEXT NOT NULL,"
    " before TEXT NOT NULL,"
    " after TEXT NOT NULL)",
    "CREATE INDEX member_pena ON member (pena)",
    "CREATE INDEX payment_member ON payment (member)",
    "CREATE INDEX log_pena ON log (pena)",
    "CREATE TRIGGER payment_kept_u BEFORE UPDATE ON payment"
    " BEGIN SELECT RAISE(ABORT, 'a payment is never changed'); END",
    "CREATE TRIGGER payment_kept_d BEFORE DELETE ON payment"
    " BEGIN SELECT RAISE(ABORT, 'a payment is never deleted'); END",
    "CREATE TRIGGER log_kept_u BEFORE UPDATE ON log"
    " BEGIN SELECT RAISE(ABORT, 'the log is never changed'); END",
    "CREATE TRIGGER log_kept_d BEFORE DELETE ON log"
    " BEGIN SELECT RAISE(ABORT, 'the log is never changed'); END",
};

} // namespace

bool upgradeLedgerSchema(QSqlDatabase& db, int from) {
    if (from < 2) {
        for (const char* sql : kVersion2) {
            QSqlQuery q(db);
            if (!q.exec(QString::fromLatin1(sql))) return false;
        }
    }
    return true;
}
