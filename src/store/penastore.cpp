/*
 * Rewrites the peña records file and builds the messages shown when a change fails.
 * deletePenaRecord reads every record, drops the one to delete and hands the rest to a single
 * commit together with the ledger's staged deletion. changeFailure turns a StoreError into the
 * text and title shown to the user, with a disk-full message as the fallback.
 */
#include "store/penastore.h"

#include "store/storeerror.h"

void deletePenaRecord(DataFiles& files, int record) {
    QList<QByteArray> kept;
    // Records are numbered from 1 and reading stops at the first number read returns nothing for;
    // a `record` outside the file only means every record is kept.
    for (int r = 1;; ++r) {
        auto bytes = files.penas().read(r);
        if (!bytes) break;
        if (r != record) kept.append(*bytes);
    }
    // The ledger keeps the peña's entry, closed, and moves the later ones down.
    if (!files.ledger().isAttachedTo(files.readAllPenas())) files.attachLedger();
    // The new record list and the ledger change go through one commit call; the deletion is staged
    // only when `record` maps to a ledger entry, at index record - 1.
    files.commitPenaRecords(kept, [&](Ledger& ledger) {
        if (record >= 1 && record <= ledger.penas().size()) ledger.stageDeletion(record - 1);
    });
}

void appendPenaRecord(DataFiles& files, int next, const PenaRecord& pena) {
    files.writePena(next, pena);
}

QString permissionErrorText() {
    return QStringLiteral("Para modificar el archivo necesita permiso de Administrador.\r\n"
                          "Cierre el programa y ejecútelo en modo Administrador y repita la "
                          "operación.\r\n(Encima del icono, botón derecho y elija \"Ejecutar como "
                          "administrador\")");
}

ChangeFailure changeFailure(const StoreError& error, const QString& fileName) {
    switch (error.kind()) {
    case StoreError::Kind::Access:
        return {permissionErrorText(), kPermissionErrorTitle};
    case StoreError::Kind::Unavailable:
        return {error.text(), QStringLiteral("¡Vaya hombre!")};
    case StoreError::Kind::TooManyRecords:
        return {fileFullText(fileName), QStringLiteral("¡Vaya hombre!")};
    // Io leaves the switch and gets the generic message below.
    case StoreError::Kind::Io:
        break;
    }
    // Names the ledger's file when the error came from the ledger, otherwise the file being
    // changed.
    return {QStringLiteral("No se ha podido modificar el archivo %1 (puede que el disco esté "
                           "lleno): se ha dejado como estaba.")
                .arg(isLedgerError(error) ? kLedgerFile : fileName),
            QStringLiteral("¡Vaya hombre!")};
}

QString fileFullText(const QString& fileName) {
    return QStringLiteral("El archivo %1 está lleno: no admite más de 32766 registros. No se ha "
                          "grabado nada.")
        .arg(fileName);
}
