#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class FileOps;

// Writing an exported report over the file the user chose. The bytes go to a
// work file of a name nobody else has (hidden, unique, beside the file the
// chosen path finally names), synced, then renamed over it: a failure or a
// kill leaves the user's file as it was, and the user's own files are never
// taken for work files.

// What to tell the user when the chosen path may not be written at all (a
// folder or a pipe in its place, a file that is read-only), or nothing.
std::optional<QString> exportRefusal(const QString& path);
// Removes the work files an export of `path` left when it was killed.
void removeExportLeftovers(FileOps& ops, const QString& path);
// Writes `bytes` over `path`; the file keeps its permissions. On a failure
// returns what to tell the user, naming `path` (never the work file) and
// saying when the disk is full.
std::optional<QString> saveExport(FileOps& ops, const QString& path, const QByteArray& bytes);

// The work file's name for a target file name, with `tag` (8 hex digits)
// making it unique; whether a name is one of them.
QString exportWorkName(const QString& targetName, quint32 tag);
bool isExportWorkName(const QString& name, const QString& targetName);

QString exportDoneText(const QString& penaName, const QString& path);
QString exportReadOnlyText(const QString& path);
inline const QString kExportDiskFullText = QStringLiteral(
    "El disco está lleno. Libere espacio, o guarde el informe en otro disco, y vuelva a "
    "exportarlo.");
inline const QString kExportNoRightsText =
    QStringLiteral("No tiene permiso para escribir en esa carpeta.");
inline const QString kExportNoFolderText = QStringLiteral("La carpeta no existe.");
