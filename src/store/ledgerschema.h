#pragma once

class QSqlDatabase;

// socios.db's schema version and the steps that bring an older database to
// it. Version 1 holds the peñas' entries (store/ledger); version 2 adds their
// members, shares, fees, payments and the log of changes (store/memberstore).
// A database of users' folders is only ever stepped forward, inside the one
// transaction that also sets its version.
constexpr int kLedgerSchemaVersion = 2;

// Runs the steps after version `from` (at least 1) up to kLedgerSchemaVersion
// on `db`, inside the caller's transaction. False when one of them failed.
bool upgradeLedgerSchema(QSqlDatabase& db, int from);
