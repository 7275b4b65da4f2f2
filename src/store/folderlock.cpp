/*
 * Turns the native file lock on the folder's lock file into the program's start-up results. It
 * also builds the Spanish messages start-up shows when the folder is already in use or when
 * something other than a regular file is in the lock's place. notAFileText is meant for use after
 * take returned NotAFile.
 */
#include "store/folderlock.h"

#include "store/fileops.h"

#include <QCoreApplication>
#include <QDir>

FolderLock::FolderLock(const QString& folder) : path_(QDir(folder).filePath(kLockFile)) {}

FolderLock::Result FolderLock::take() {
    // Each native result maps to one of the four results. Failed, and any value outside the
    // switch, become NotPossible.
    switch (lock_.take(path_)) {
    case nativefile::FileLock::Result::Taken:
        // Who holds it, for whoever looks; the lock does not depend on it.
        lock_.write(QByteArray::number(QCoreApplication::applicationPid()) + '\n');
        return Result::Taken;
    case nativefile::FileLock::Result::Held:
        return Result::HeldByAnother;
    case nativefile::FileLock::Result::NotAFile:
        return Result::NotAFile;
    case nativefile::FileLock::Result::Failed:
        break;
    }
    return Result::NotPossible;
}

QString FolderLock::notAFileText() const {
    // A link gets its own text. Otherwise the text is the reason from notAFileReason, or a generic
    // one when that gives none.
    if (nativefile::entryKind(path_) == nativefile::EntryKind::Link)
        return QStringLiteral("es un enlace simbólico, no un archivo");
    const QString why = notAFileReason(path_);
    return why.isEmpty() ? QStringLiteral("no es un archivo normal") : why;
}

QString folderInUseText(const QString& folder) {
    return QStringLiteral(
               "Vantiko ya está abierto con la carpeta de datos:\r\n%1\r\n\r\nSólo puede "
               "abrirse una vez con la misma carpeta: use la ventana que ya está "
               "abierta. Esta no cambiará ningún archivo.")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(folder)));
}

QString lockNotAFileText(const QString& folder, const QString& why) {
    return QStringLiteral(
               "No se puede abrir la carpeta de datos:\r\n%1\r\n\r\n%2: %3.\r\nVantiko usa ese "
               "archivo para no abrirse dos veces con la misma carpeta. Borre o cambie de "
               "nombre lo que ocupa su lugar y vuelva a abrir Vantiko. No se ha cambiado "
               "ningún archivo.")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(folder)), kLockFile, why);
}
