/*
 * Registers an SQLite file layer that wraps the default one. Each open file is a File header
 * followed in the same block by the base layer's own file object, and every method forwards to
 * that object. Write, truncate and sync first go through fails(), which counts steps in one
 * process-wide Faults under a mutex, shared by every connection and thread. The FaultyVfs
 * functions reset or arm that state. Files opened before install() keep the base layer's methods.
 */
#include "support/faultyvfs.h"

#include <QFileInfo>
#include <QMutex>
#include <csignal>
#include <cstring>
#include <sqlite3.h>
#include <unistd.h>

namespace {

struct Faults {
    QMutex lock;
    int steps = 0;
    int failAt = 0;
    bool after = false;
    bool kill = false;
    QStringList failed;
};
Faults& faults() {
    static Faults f;
    return f;
}

bool fails(const char* step, const char* path) {
    Faults& f = faults();
    QMutexLocker locker(&f.lock);
    ++f.steps;
    // The kill comes before the step runs.
    if (f.kill && f.steps == f.failAt) ::kill(::getpid(), SIGKILL);
    // In kill mode no step ever fails; steps are only counted until the kill.
    if (f.kill) return false;
    // With failAt 2 and no `after`, step 1 passes, step 2 fails and step 3 passes again.
    if (f.failAt == 0 || f.steps < f.failAt || (!f.after && f.steps > f.failAt)) return false;
    f.failed.append(QStringLiteral("%1 %2").arg(QLatin1String(step),
                                                QFileInfo(QString::fromUtf8(path)).fileName()));
    return true;
}

// Stays null until install(), which also uses it to run only once.
sqlite3_vfs* base = nullptr;
sqlite3_vfs shim;

// `header` must come first, because SQLite passes a pointer to it that is cast back to File.
struct File {
    sqlite3_file header;
    sqlite3_file* real; // right after this struct, as the base layer sized it
    const char* path;
};

sqlite3_file* realOf(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

int shimClose(sqlite3_file* f) {
    // When the base open left no methods, there is nothing to close.
    return realOf(f)->pMethods ? realOf(f)->pMethods->xClose(realOf(f)) : SQLITE_OK;
}
int shimRead(sqlite3_file* f, void* data, int n, sqlite3_int64 at) {
    return realOf(f)->pMethods->xRead(realOf(f), data, n, at);
}
int shimWrite(sqlite3_file* f, const void* data, int n, sqlite3_int64 at) {
    if (fails("write", reinterpret_cast<File*>(f)->path)) {
        // Half the bytes really land; that write's own result is ignored and the disk is reported
        // as full.
        realOf(f)->pMethods->xWrite(realOf(f), data, n / 2, at); // a short write
        return SQLITE_FULL;
    }
    return realOf(f)->pMethods->xWrite(realOf(f), data, n, at);
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (fails("truncate", reinterpret_cast<File*>(f)->path)) return SQLITE_IOERR_TRUNCATE;
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int shimSync(sqlite3_file* f, int flags) {
    if (fails("sync", reinterpret_cast<File*>(f)->path)) return SQLITE_IOERR_FSYNC;
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int shimLock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xLock(realOf(f), level);
}
int shimUnlock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
}
int shimCheckReserved(sqlite3_file* f, int* out) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int shimControl(sqlite3_file* f, int op, void* arg) {
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int shimSectorSize(sqlite3_file* f) {
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int shimDevice(sqlite3_file* f) {
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}

// Version 1 methods only: no shared memory (the ledger keeps a rollback
// journal) and no memory mapping.
const sqlite3_io_methods kMethods = {
    1,        shimClose,  shimRead,          shimWrite,   shimTruncate,   shimSync,   shimFileSize,
    shimLock, shimUnlock, shimCheckReserved, shimControl, shimSectorSize, shimDevice, nullptr,
    nullptr,  nullptr,    nullptr,           nullptr,     nullptr,
};

int shimOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // The real object lives just past File, inside the szOsFile bytes set in install().
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->path = name ? name : "";
    // Zeroing it leaves pMethods null when the base open fails.
    std::memset(file->real, 0, std::size_t(base->szOsFile));
    const int rc = base->xOpen(base, name, file->real, flags, outFlags);
    // The shim offers methods only when the real file got them, so a failed open has nothing to
    // close.
    f->pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
}

} // namespace

namespace FaultyVfs {

void install() {
    if (base) return;
    base = sqlite3_vfs_find(nullptr);
    // Copying the base means every call except xOpen goes to the base layer's own functions.
    shim = *base;
    shim.zName = "vantiko-faulty";
    // Room for the header plus the base layer's file object.
    shim.szOsFile = int(sizeof(File)) + base->szOsFile;
    shim.xOpen = shimOpen;
    shim.pNext = nullptr;
    // Registered as the default, so connections opened without a named layer use the shim.
    sqlite3_vfs_register(&shim, 1);
}

void reset() {
    Faults& f = faults();
    QMutexLocker locker(&f.lock);
    f.steps = 0;
    f.failAt = 0;
    f.after = false;
    f.kill = false;
    f.failed.clear();
}

int steps() {
    QMutexLocker locker(&faults().lock);
    return faults().steps;
}

// The count restarts from 0 and the earlier failures are cleared, so step numbers count from this
// call.
void failAt(int step, bool andAfter) {
    Faults& f = faults();
    QMutexLocker locker(&f.lock);
    f.steps = 0;
    f.failAt = step;
    f.after = andAfter;
    f.kill = false;
    f.failed.clear();
}

void killAt(int step) {
    Faults& f = faults();
    QMutexLocker locker(&f.lock);
    f.steps = 0;
    f.failAt = step;
    f.kill = true;
    f.failed.clear();
}

// Returns a copy taken under the lock.
QStringList failed() {
    QMutexLocker locker(&faults().lock);
    return faults().failed;
}

} // namespace FaultyVfs
