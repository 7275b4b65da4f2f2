/*
 * Writes an exported report over the file a chosen path finally names (through `linkTarget`), via
 * a hidden, uniquely tagged work file in the same folder that `ops.replace` then moves over the
 * target. Every failure becomes a Spanish message naming the user's path, never the work file.
 * `exportRefusal` is the check made before writing. `removeExportLeftovers` clears work files left
 * by a killed export; it finds them because `exportWorkName` and `isExportWorkName` build the same
 * pattern from the same truncated target name.
 */
#include "app/exportfile.h"

#include "check/penareport.h"
#include "platform/nativefile.h"
#include "store/fileops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStorageInfo>

namespace {

// The target's name as far as a work file name holds it (file names have a
// length limit).
QString namePart(const QString& targetName) {
    // Both the builder and the matcher truncate here, so a 150-character target name yields work
    // names holding only its first 100 characters.
    return targetName.left(100);
}

// Turns a lowercase reason into a sentence, e.g. "is a folder" becomes "Is a folder."; an empty
// text becomes ".".
QString sentence(QString text) {
    if (!text.isEmpty()) text[0] = text[0].toUpper();
    if (!text.endsWith(QLatin1Char('.'))) text += QLatin1Char('.');
    return text;
}

// Counts as full only when the volume gives a valid, ready, non-negative free figure below
// `needed`; an unknown figure is not taken as full.
bool diskFull(const QString& folder, qint64 needed) {
    QStorageInfo storage(folder);
    storage.refresh();
    return storage.isValid() && storage.isReady() && storage.bytesAvailable() >= 0 &&
           storage.bytesAvailable() < needed;
}

} // namespace

// The tag is zero-padded lowercase hex, e.g. "informe.txt" with tag 255 gives
// ".informe.txt.vantiko-000000ff.part".
QString exportWorkName(const QString& targetName, quint32 tag) {
    return QStringLiteral(".%1.vantiko-%2.part")
        .arg(namePart(targetName))
        .arg(tag, 8, 16, QLatin1Char('0'));
}

bool isExportWorkName(const QString& name, const QString& targetName) {
    // The name is escaped so its dots match literally, and the anchors reject any name with extra
    // text around the pattern.
    const QRegularExpression work(QStringLiteral("^\\.") +
                                  QRegularExpression::escape(namePart(targetName)) +
                                  QStringLiteral("\\.vantiko-[0-9a-f]{8}\\.part$"));
    return work.match(name).hasMatch();
}

std::optional<QString> exportRefusal(const QString& path) {
    // Checks are made on the resolved file, but messages name the path the user chose.
    const QString real = linkTarget(path);
    if (const QString why = notAFileReason(real); !why.isEmpty())
        return exportFailureText(path, sentence(why));
    const QFileInfo info(real);
    // A missing file is not refused: the export creates it.
    if (!info.exists()) return std::nullopt;
    // What a save dialog calls read-only: no one may write it (which the
    // system's rights alone would not say to an administrator), or not this user.
    // (WriteUser is what the system grants this user, which is everything for root.)
    const auto writable =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // Refused when the file has no write bit for anyone, or when the system denies this user write
    // access.
    if (!(info.permissions() & writable) || nativefile::accessRefused(real, QIODevice::WriteOnly))
        return exportReadOnlyText(path);
    return std::nullopt;
}

void removeExportLeftovers(FileOps& ops, const QString& path) {
    const QFileInfo real(linkTarget(path));
    const QDir folder = real.absoluteDir();
    // Hidden is needed because work names start with a dot.
    for (const QString& name :
         folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (!isExportWorkName(name, real.fileName())) continue;
        // A failed removal is ignored, so the remaining leftovers are still tried.
        try {
            ops.remove(folder.filePath(name));
        } catch (const StoreError&) {
        }
    }
}

std::optional<QString> saveExport(FileOps& ops, const QString& path, const QByteArray& bytes) {
    const QFileInfo real(linkTarget(path));
    const QString folder = real.absolutePath();
    QString work;
    // Draws new random tags until the name has no entry of any kind, so an existing file is never
    // written over.
    do {
        work = QDir(folder).filePath(
            exportWorkName(real.fileName(), QRandomGenerator::global()->generate()));
    } while (nativefile::entryKind(work) != nativefile::EntryKind::Missing);
    try {
        ops.writeWorkFile(work, {bytes});
        // Copied before the replace, so the new file carries the old permissions.
        if (real.exists()) QFile::setPermissions(work, real.permissions());
        try {
            ops.replace(work, path);
        } catch (const StoreError&) {
            try {
                ops.remove(work);
            } catch (const StoreError&) {
            }
            throw;
        }
        return std::nullopt;
    } catch (const StoreError& e) {
        // The first matching cause is reported, in this order: missing folder, full disk, no
        // rights, then the system's own reason.
        if (!QFileInfo(folder).isDir()) return exportFailureText(path, kExportNoFolderText);
        if (diskFull(folder, bytes.size())) return exportFailureText(path, kExportDiskFullText);
        if (e.kind() == StoreError::Kind::Access)
            return exportFailureText(path, kExportNoRightsText);
        // The system's reason, without the work file's name.
        const QString reason = e.text().section(QStringLiteral(": "), -1).trimmed();
        return exportFailureText(
            path, QStringLiteral("No se ha podido escribir en el disco (%1).").arg(reason));
    }
}

QString exportDoneText(const QString& penaName, const QString& path) {
    return QStringLiteral("Informe de la peña %1 guardado en el archivo:\r\n%2")
        .arg(penaName, QDir::toNativeSeparators(path));
}

QString exportReadOnlyText(const QString& path) {
    return QStringLiteral("El archivo %1 es de sólo lectura y no se ha cambiado. Guarde el "
                          "informe con otro nombre, o quite antes la protección contra escritura "
                          "del archivo.")
        .arg(QDir::toNativeSeparators(path));
}
