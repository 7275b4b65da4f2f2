/*
 * Implements the nativefile calls twice, once over the Windows API and once over POSIX, and the
 * build picks one. Calls that can fail report a Failure whose refused flag tells a denial of
 * access from other errors. FileLock keeps one open handle in handle_, with -1 meaning none held.
 * take always releases first, then checks the entry kind, opens the file, checks the opened file
 * again and locks it. write and release act only while a handle is held, and the destructor
 * releases.
 */
#include "platform/nativefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#else
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace nativefile {

#ifdef Q_OS_WIN

namespace {

// Reads GetLastError, so it must run right after the failing call, before any other call can
// overwrite that error.
Failure lastFailure() {
    const DWORD err = GetLastError();
    Failure f;
    f.refused = err == ERROR_ACCESS_DENIED || err == ERROR_SHARING_VIOLATION ||
                err == ERROR_WRITE_PROTECT || err == ERROR_LOCK_VIOLATION;
    f.why = QStringLiteral("Windows error %1").arg(err);
    return f;
}

// Reinterprets QString's UTF-16 storage as wchar_t, which is 16 bits on Windows. The pointer lives
// only as long as s and while s is unchanged.
const wchar_t* wide(const QString& s) {
    return reinterpret_cast<const wchar_t*>(s.utf16());
}

} // namespace

bool sync(QFileDevice& file) {
    // Maps the C runtime descriptor that Qt holds to its Win32 handle, which is -1 when the file
    // is not open.
    const intptr_t h = _get_osfhandle(file.handle());
    return h != -1 && FlushFileBuffers(reinterpret_cast<HANDLE>(h));
}

std::optional<Failure> renameOver(const QString& source, const QString& target) {
    const QString s = QDir::toNativeSeparators(source), t = QDir::toNativeSeparators(target);
    // MOVEFILE_WRITE_THROUGH makes the call return only after the move is on disk, which is why
    // syncFolder has nothing to do here.
    if (MoveFileExW(wide(s), wide(t), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return std::nullopt;
    return lastFailure();
}

bool syncFolder(const QString&) {
    return true;
}

std::optional<Failure> remove(const QString& path) {
    if (DeleteFileW(wide(QDir::toNativeSeparators(path)))) return std::nullopt;
    // A missing file counts as removed, as ENOENT does in the POSIX branch.
    if (GetLastError() == ERROR_FILE_NOT_FOUND) return std::nullopt;
    return lastFailure();
}

// Probes by really opening the path with mode. Only a permissions error counts as refused; a
// missing file or any other failure does not.
bool accessRefused(const QString& path, QIODevice::OpenMode mode) {
    QFile probe(path);
    return !probe.open(mode) && probe.error() == QFileDevice::PermissionsError;
}

EntryKind entryKind(const QString& path) {
    const DWORD a = GetFileAttributesW(wide(QDir::toNativeSeparators(path)));
    if (a == INVALID_FILE_ATTRIBUTES) return EntryKind::Missing;
    // Reparse points are tested before folders, so a junction to a folder reports Link.
    if (a & FILE_ATTRIBUTE_REPARSE_POINT) return EntryKind::Link;
    if (a & FILE_ATTRIBUTE_DIRECTORY) return EntryKind::Folder;
    if (a & FILE_ATTRIBUTE_DEVICE) return EntryKind::Other;
    return EntryKind::File;
}

namespace {

// The byte locked lies far past anything written, so the file's own bytes
// stay readable to others (Windows locks are mandatory).
constexpr DWORD kLockOffset = 0x40000000;

HANDLE handleOf(intptr_t h) {
    return reinterpret_cast<HANDLE>(h);
}

} // namespace

FileLock::Result FileLock::take(const QString& path) {
    release();
    // This early check rejects folders, links and devices before anything is opened or created.
    // The opened handle is checked again below, in case the path changed in between.
    if (const EntryKind kind = entryKind(path);
        kind != EntryKind::Missing && kind != EntryKind::File)
        return Result::NotAFile;
    const QString native = QDir::toNativeSeparators(path);
    constexpr DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    // A reparse point is opened as itself, never followed.
    constexpr DWORD flags = FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT;
    HANDLE h = CreateFileW(wide(native), GENERIC_READ | GENERIC_WRITE, share, nullptr, OPEN_ALWAYS,
                           flags, nullptr);
    // Write access denied: the existing file is opened read-only instead. OPEN_EXISTING means no
    // file is created on this retry.
    if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
        h = CreateFileW(wide(native), GENERIC_READ, share, nullptr, OPEN_EXISTING, flags, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION ? Result::Held : Result::Failed;
    BY_HANDLE_FILE_INFORMATION info;
    // Rechecks what was actually opened: a disk file that is neither a folder nor a reparse point.
    if (GetFileType(h) != FILE_TYPE_DISK || !GetFileInformationByHandle(h, &info) ||
        (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        CloseHandle(h);
        return Result::NotAFile;
    }
    OVERLAPPED at = {};
    at.Offset = kLockOffset;
    // Takes an exclusive lock on one byte at kLockOffset without waiting. A lock violation means
    // another process holds it.
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
        const DWORD err = GetLastError();
        CloseHandle(h);
        return err == ERROR_LOCK_VIOLATION ? Result::Held : Result::Failed;
    }
    // The handle is stored only once locked; every failing path above closes it first.
    handle_ = reinterpret_cast<intptr_t>(h);
    return Result::Taken;
}

bool FileLock::write(const QByteArray& bytes) {
    if (handle_ == -1) return false;
    const HANDLE h = handleOf(handle_);
    LARGE_INTEGER start = {};
    DWORD written = 0;
    // Seeks to the start, truncates and writes all of bytes. A short write gives false, as does a
    // handle opened read-only. handle_ is untouched, so the lock stays held either way.
    return SetFilePointerEx(h, start, nullptr, FILE_BEGIN) && SetEndOfFile(h) &&
           WriteFile(h, bytes.constData(), DWORD(bytes.size()), &written, nullptr) &&
           written == DWORD(bytes.size());
}

void FileLock::release() {
    if (handle_ == -1) return;
    const HANDLE h = handleOf(handle_);
    OVERLAPPED at = {};
    at.Offset = kLockOffset;
    // Unlocks the same one-byte range at the same offset that take locked, then closes the handle.
    UnlockFileEx(h, 0, 1, 0, &at);
    CloseHandle(h);
    handle_ = -1;
}

#else

namespace {

Failure failureOf(int err) {
    // EACCES, EPERM and EROFS count as refused; why carries the system's message for err.
    return {err == EACCES || err == EPERM || err == EROFS, QString::fromLocal8Bit(strerror(err))};
}

} // namespace

bool sync(QFileDevice& file) {
    // Qt's handle() is -1 when the file is not open, so that case gives false without calling
    // fsync.
    return file.handle() >= 0 && ::fsync(file.handle()) == 0;
}

std::optional<Failure> renameOver(const QString& source, const QString& target) {
    // std::rename over an existing target replaces it in one step on POSIX.
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) ==
        0)
        return std::nullopt;
    return failureOf(errno);
}

bool syncFolder(const QString& folder) {
    // O_DIRECTORY makes the open fail unless the path is a folder.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return false;
    // Some file systems cannot sync a folder at all (EINVAL): nothing to wait for there.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return synced;
}

std::optional<Failure> remove(const QString& path) {
    // ENOENT is treated as success, matching the Windows DeleteFileW branch.
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT) return std::nullopt;
    return failureOf(errno);
}

bool accessRefused(const QString& path, QIODevice::OpenMode mode) {
    const QFileInfo info(path);
    const QByteArray native = QFile::encodeName(info.absoluteFilePath());
    int rc;
    // AT_EACCESS checks with the effective ids. The first call only asks whether the path exists.
    if (::faccessat(AT_FDCWD, native.constData(), F_OK, AT_EACCESS) == 0) {
        const int wanted = (mode.testFlag(QIODevice::ReadOnly) ? R_OK : 0) |
                           (mode.testFlag(QIODevice::WriteOnly) ? W_OK : 0);
        // A mode with neither read nor write asks for existence alone.
        rc = ::faccessat(AT_FDCWD, native.constData(), wanted ? wanted : F_OK, AT_EACCESS);
    } else if (mode.testFlag(QIODevice::WriteOnly)) {
        // A new file: its folder must let it be created.
        rc = ::faccessat(AT_FDCWD, QFile::encodeName(info.absolutePath()).constData(), W_OK | X_OK,
                         AT_EACCESS);
    } else {
        // A missing file opened only for reading is not a refusal; opening it fails for another
        // reason.
        return false;
    }
    // errno comes from the last faccessat. A failure such as ENOENT is not counted as refused.
    return rc != 0 && failureOf(errno).refused;
}

EntryKind entryKind(const QString& path) {
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return EntryKind::Missing;
    if (S_ISLNK(st.st_mode)) return EntryKind::Link;
    if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
    if (S_ISREG(st.st_mode)) return EntryKind::File;
    return EntryKind::Other;
}

FileLock::Result FileLock::take(const QString& path) {
    release();
    if (const EntryKind kind = entryKind(path);
        kind != EntryKind::Missing && kind != EntryKind::File)
        return Result::NotAFile;
    const QByteArray native = QFile::encodeName(path);
    // Never through a link, never waiting on a pipe that took the file's
    // place since it was looked at; the open file is checked again below.
    constexpr int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    // O_CREAT creates a missing file with mode 0644, reduced by the umask.
    int fd = ::open(native.constData(), O_RDWR | O_CREAT | flags, 0644);
    // A lock file the user may only read still takes a lock.
    if (fd < 0 && errno == EACCES) fd = ::open(native.constData(), O_RDONLY | flags);
    // With O_NOFOLLOW a symbolic link fails with ELOOP, and a folder opened read-write fails with
    // EISDIR. Both mean something else sits at the path.
    if (fd < 0) return errno == ELOOP || errno == EISDIR ? Result::NotAFile : Result::Failed;
    struct stat st;
    // Rechecks the opened descriptor, which is what actually gets locked.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Result::NotAFile;
    }
    // Takes an exclusive flock without blocking; flock also works on the read-only descriptor from
    // the fallback.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        // errno is saved before close, which may overwrite it.
        return err == EWOULDBLOCK ? Result::Held : Result::Failed;
    }
    handle_ = fd;
    return Result::Taken;
}

bool FileLock::write(const QByteArray& bytes) {
    if (handle_ < 0) return false;
    const int fd = int(handle_);
    // Truncates, then writes all bytes at offset 0. A read-only descriptor makes ftruncate fail,
    // so write returns false without dropping the lock.
    return ::ftruncate(fd, 0) == 0 &&
           ::pwrite(fd, bytes.constData(), size_t(bytes.size()), 0) == bytes.size();
}

void FileLock::release() {
    if (handle_ < 0) return;
    // Closing the only descriptor drops the lock.
    ::close(int(handle_));
    handle_ = -1;
}

#endif

// Drops the lock and closes the handle, if one is held.
FileLock::~FileLock() {
    release();
}

} // namespace nativefile
