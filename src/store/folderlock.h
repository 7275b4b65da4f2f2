#pragma once

#include "platform/nativefile.h"

#include <QString>

// One copy of the program per data folder: a lock on the file vantiko.lock
// in the folder, taken at start-up before any data file is opened and held
// until the program ends. The lock is the system's, not the file's bytes:
// it goes with the process that holds it, so a copy that was killed or
// crashed leaves nothing that keeps the next start out, and an empty or
// garbled lock file means nothing. The file itself stays in the folder.
class FolderLock {
public:
    enum class Result {
        Taken,         // this copy may use the folder
        HeldByAnother, // another copy has it open
        NotAFile,      // something else than a regular file is in the lock's place
        NotPossible    // no lock can be made there (a folder without rights)
    };

    explicit FolderLock(const QString& folder);
    Result take();
    // Why the lock's place is not a file, after NotAFile.
    QString notAFileText() const;

private:
    QString path_;
    nativefile::FileLock lock_;
};

inline const QString kLockFile = QStringLiteral("vantiko.lock");
// What the second copy tells the user before it ends.
QString folderInUseText(const QString& folder);
inline const QString kFolderInUseTitle = QStringLiteral("Vantiko ya está abierto");
// What start-up tells the user when the lock's place holds something else.
QString lockNotAFileText(const QString& folder, const QString& why);
inline const QString kLockNotAFileTitle = QStringLiteral("Error de lectura");
