/*
 * Wraps the real file layer so tests can make chosen steps fail. Every write, flush, sync and
 * rename goes through fails(), which advances one shared step counter. Reads have their own
 * counter. Replace and remove can also be refused outright by predicates, throwing StoreError of
 * the chosen kind.
 */
#include "support/faultyops.h"

#include <QFileDevice>
#include <QFileInfo>
#include <csignal>
#include <unistd.h>

bool endsWith(const QString& path, const char* name) {
    return QFileInfo(path).fileName() == QLatin1String(name);
}

bool FaultyOps::fails(const char* step, const QString& path) {
    ++steps;
    // The kill comes before the step runs, so that step never reaches the disk.
    if (killAt && steps == failAt) ::kill(::getpid(), SIGKILL);
    // A failAt of 0 turns failures off. With failAt 3 and failAfter set, steps 3, 4 and on all
    // fail; without failAfter, only step 3 fails.
    const bool fail = failAt > 0 && (steps == failAt || (failAfter && steps > failAt));
    if (fail)
        failed.append(QStringLiteral("%1 %2").arg(QLatin1String(step), QFileInfo(path).fileName()));
    return fail;
}

qint64 FaultyOps::read(QFileDevice& file, char* data, qint64 size) {
    // reads_ only advances while readFailAt is set, and only that exact read returns -1.
    if (readFailAt > 0 && ++reads_ == readFailAt) return -1;
    return FileOps::read(file, data, size);
}

qint64 FaultyOps::write(QFileDevice& file, const char* data, qint64 size) {
    if (!fails("write", file.fileName())) return FileOps::write(file, data, size);
    // The disk takes part of the bytes, then is full.
    const qint64 part = size / 2;
    // A one-byte write has a part of 0, so nothing is written and 0 is returned.
    const qint64 written = part > 0 ? FileOps::write(file, data, part) : 0;
    return written < 0 ? -1 : written;
}

bool FaultyOps::flush(QFileDevice& file) {
    // A failing flush short-circuits, so the real flush is skipped.
    return !fails("flush", file.fileName()) && FileOps::flush(file);
}

bool FaultyOps::sync(QFileDevice& file) {
    return !fails("sync", file.fileName()) && FileOps::sync(file);
}

void FaultyOps::replace(const QString& source, const QString& target) {
    // A refused replace throws before fails() is called, so it does not advance the step count.
    if (refuseReplace && refuseReplace(source, target)) throw StoreError(kind, target);
    if (fails("rename", target)) throw StoreError(StoreError::Kind::Io, target);
    FileOps::replace(source, target);
    // Only renames that completed are counted.
    ++renames;
}

void FaultyOps::syncFolder(const QString& folder) {
    FileOps::syncFolder(folder);
    ++folderSyncs;
}

void FaultyOps::remove(const QString& path) {
    if (refuseRemove && refuseRemove(path)) throw StoreError(kind, path);
    FileOps::remove(path);
}

// Every replace is refused; removals go through unchanged.
std::shared_ptr<FaultyOps> refusingOps(StoreError::Kind kind) {
    auto ops = std::make_shared<FaultyOps>();
    ops->kind = kind;
    ops->refuseReplace = [](const QString&, const QString&) { return true; };
    return ops;
}
