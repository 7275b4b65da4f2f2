#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <optional>

class QFileDevice;

// The few file calls Qt does not offer portably: forcing written bytes to the
// disk, renaming over an existing file in one step (and making the rename
// itself last), asking whether the system refuses access, what kind of entry
// a path is, and a lock that dies with its process. Everything else
// goes through QFile.
namespace nativefile {

struct Failure {
    bool refused = false; // the system denied access (rights, read-only medium)
    QString why;
};

// Forces the bytes written to `file` out to the disk.
bool sync(QFileDevice& file);
// Renames source over target, replacing it in one step. On Windows the move
// is written through to the disk before it returns.
std::optional<Failure> renameOver(const QString& source, const QString& target);
// Forces a folder's entries (a rename into it) out to the disk. Nothing to do
// on Windows, where a rename is written through; false when it failed.
bool syncFolder(const QString& folder);
// Deletes a file; a missing file is not a failure.
std::optional<Failure> remove(const QString& path);
// Whether the system refuses `mode` on path (or, for a new file, creating it
// in its folder).
bool accessRefused(const QString& path, QIODevice::OpenMode mode);

// What is at a path, without following a symbolic link.
enum class EntryKind {
    Missing,
    File,   // a regular file
    Folder, // a folder
    Link,   // a symbolic link (or, on Windows, any reparse point), whatever it names
    Other   // a pipe, a device, a socket
};
EntryKind entryKind(const QString& path);

// A lock on a file that the system holds for this process and drops when the
// process ends, however it ends: a kill or a crash leaves nothing to clear.
// The file is created when missing; only a regular file is ever locked (a
// link is not followed, and nothing else is waited on). Its bytes mean
// nothing to the lock.
class FileLock {
public:
    enum class Result {
        Taken,
        Held,     // another process holds it
        NotAFile, // something else than a regular file is in its place
        Failed    // it could not be opened or created (no rights, read-only medium)
    };

    FileLock() = default;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock(); // released

    // Tries once, never waits.
    Result take(const QString& path);
    // Replaces what the taken file holds by `bytes` (for whoever looks at it);
    // false when it could not be written, which does not lose the lock.
    bool write(const QByteArray& bytes);
    void release();

private:
    intptr_t handle_ = -1;
};

} // namespace nativefile
