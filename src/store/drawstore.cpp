/*
 * Carries out the operations that change numeros.dat as a whole, working through DataFiles and
 * FileOps and reporting to the user through the platform prompter. The import checks the chosen
 * file's first record on its own handle. It then stages the file to a work copy, takes the backup
 * and renames the work copy over the data file, reopening numeros.dat on every path of that
 * branch. Each file step's StoreError becomes an error number shown at the end. Deletions reread
 * the file after the user answers and rewrite it whole. A damaged draw file is moved or copied
 * aside under a free name and emptied. Operations call the window refreshes in DrawRefreshes only
 * when each one is set.
 */
#include "store/drawstore.h"

#include "platform/sites.h"
#include "store/dates.h"
#include "store/dayfilter.h"
#include "store/penastore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>

namespace {

const QString kChooseTitle = QStringLiteral("Seleccione el archivo NUMEROS.DAT");
const QString kChooseFilter = QStringLiteral("Archivos de sorteos (numeros.dat NUMEROS.DAT)");
const QString kProgramName = QStringLiteral("Vantiko");
const QString kOopsTitle = QStringLiteral("¡Vaya hombre!");
const QString kDeleteTitle = QStringLiteral("Borrar...");
const QString kInvalidImport =
    QStringLiteral("Fichero de sorteos no válido. Compruebe que el archivo NUMEROS.DAT sea para "
                   "Vantiko.");

// File-step error numbers (the familiar ones of the old file routines).
constexpr int kErrFileNotFound = 53;
constexpr int kErrDeviceIo = 57;
constexpr int kErrBadRecordNumber = 63;
constexpr int kErrPathAccess = 75;

// True only when both paths name the same existing file. Any error from
// std::filesystem::equivalent, such as a path that does not exist, counts as different. Both names
// go through QFile::encodeName before the comparison.
bool sameFile(const QString& a, const QString& b) {
    std::error_code ec;
    const bool same = std::filesystem::equivalent(QFile::encodeName(a).toStdString(),
                                                  QFile::encodeName(b).toStdString(), ec);
    return !ec && same;
}

// Record 1 of the chosen file, read on its own handle so numeros.dat stays
// open and untouched until the file is accepted.
struct FirstRecord {
    std::optional<DrawRecord> draw;
    int error = 0;
};

// A missing path gives error 53. A path that is not a regular file, or that fails to open, gives
// 75 when opening it read-only fails with Access and 57 otherwise. A file shorter than one draw
// record gives no draw and no error, so the import then rejects it as invalid.
FirstRecord readFirstRecord(const QString& path) {
    FirstRecord out;
    QFile f(path);
    if (!QFileInfo::exists(path)) {
        out.error = kErrFileNotFound;
        return out;
    }
    if (!notAFileReason(path).isEmpty() || !f.open(QIODevice::ReadOnly)) {
        out.error = openFailureKind(f, QIODevice::ReadOnly) == StoreError::Kind::Access
                        ? kErrPathAccess
                        : kErrDeviceIo;
        return out;
    }
    const QByteArray bytes = f.read(kDrawRecordSize);
    if (bytes.size() == kDrawRecordSize) out.draw = DrawRecord::decode(bytes);
    return out;
}

} // namespace

// Refusals (Access and Unavailable) give 75, Io gives 57 and TooManyRecords gives 63. A value
// outside the switch falls through to 57.
int errorNumber(const StoreError& error) {
    switch (error.kind()) {
    case StoreError::Kind::Access:
    case StoreError::Kind::Unavailable:
        return kErrPathAccess;
    case StoreError::Kind::Io:
        return kErrDeviceIo;
    case StoreError::Kind::TooManyRecords:
        return kErrBadRecordNumber;
    }
    return kErrDeviceIo;
}

bool isImportableDrawFile(const std::optional<DrawRecord>& first) {
    // The negated comparison also rejects a NaN date, since every comparison with NaN is false. A
    // date of 1.0 or less is refused before the weekday is tested.
    if (!first || !(first->drawDate > 1.0)) return false;
    return isDrawWeekday(dateFromOle(first->drawDate));
}

int resetPenaHits(DataFiles& files, QDate today) {
    QList<PenaRecord> penas = files.readAllPenas();
    // The ledger stages changes by record index, so it is first attached to the records just read
    // when it does not already match them. Without this, an index could point at another peña's
    // entry.
    if (!files.ledger().isAttachedTo(penas)) files.attachLedger();
    QList<QByteArray> records;
    QList<PenaChange> changes;
    for (PenaRecord& p : penas) {
        p.hits.fill(0);
        p.lastCounted = 0;
        p.createdOn = oleFromDate(today);
        // Nothing counted: a set rebuilt from LastCounted 0 is empty.
        changes.append({int(records.size()), p, QByteArray()});
        records.append(p.encode());
    }
    // commitPenaRecords stages the changes in the ledger before replacing apuestas.dat. A
    // StoreError from either step reaches the caller.
    files.commitPenaRecords(records, [&](Ledger& ledger) { ledger.stage(changes); });
    return static_cast<int>(penas.size());
}

KeptDrawFile keepDamagedDrawFile(DataFiles& files) {
    return keepDamagedFile(files, files.draws(), kDrawFile, kDamagedDrawsFileBase,
                           [&] { files.emptyDraws(); });
}

KeptDrawFile keepDamagedFile(DataFiles& files, RecordFile& file, const QString& name,
                             const QString& base, const std::function<void()>& empty) {
    KeptDrawFile out;
    const QString data = files.pathOf(name);
    // A data file that is a link keeps it: the file it names is set aside,
    // in its own folder, and replaced by an empty one.
    const QString real = linkTarget(data);
    // The kept name is chosen in the folder of the link's target, so the move stays within one
    // folder.
    const QString folder = QFileInfo(real).absolutePath() + QLatin1Char('/');
    QString kept;
    // Tries base.dat, then base-2.dat, base-3.dat and so on, stopping at the first name held by
    // neither a file nor a dangling link. For example, with numeros-corrupto.dat taken, the file
    // is kept as numeros-corrupto-2.dat.
    for (int n = 1;; ++n) {
        kept = folder + base + (n > 1 ? QStringLiteral("-%1").arg(n) : QString()) +
               QStringLiteral(".dat");
        if (!QFileInfo::exists(kept) && !QFileInfo(kept).isSymbolicLink()) break;
    }
    // A file not opened for writing is left alone.
    if (!file.isWritable()) return out;
    // The handle is closed before the move, and the data path is reopened afterwards whether or
    // not the move worked.
    file.close();
    try {
        // Moves the real file (the link's target when there is one) to the kept name. Once that
        // succeeds, the open below finds no file at the data path and gets an empty one.
        files.ops().replace(real, kept);
        out.path = kept;
    } catch (const StoreError&) {
    }
    // A fresh empty file, or the damaged one again when it could not be moved.
    try {
        file.open(data);
    } catch (const StoreError&) {
    }
    if (!out.path.isEmpty()) {
        // Counts as emptied only when the reopened file is open and holds no records.
        out.emptied = file.isOpen() && file.count() == 0;
        return out;
    }
    // Moving was refused: keep a copy, then empty through the work copy.
    try {
        // The copy is taken from the data path, and the file is emptied only after the copy
        // succeeds. If empty() throws, the path stays set and emptied stays false; if the copy
        // throws, neither is set.
        files.ops().copy(data, kept);
        out.path = kept;
        empty();
        out.emptied = true;
    } catch (const StoreError&) {
    }
    return out;
}

// Joins up to three parts with CRLF: the loss warning, where the copy is when a path is set, and a
// note that numeros.dat was left as it was when it was not emptied.
QString damagedDrawsText(const KeptDrawFile& kept) {
    QString text = QStringLiteral(
        "Archivo de números ganadores no válido. ¡Se perderán los sorteos grabados!.");
    if (!kept.path.isEmpty())
        text += QStringLiteral("\r\nSe ha guardado una copia del archivo dañado en:\r\n%1")
                    .arg(QDir::toNativeSeparators(kept.path));
    if (!kept.emptied)
        text += QStringLiteral("\r\nNo se ha podido vaciar el archivo numeros.dat: se ha dejado "
                               "como estaba.");
    return text;
}

DrawStore::DrawStore(AppState& state, Platform& platform, DrawRefreshes refreshes)
    : state_(state), platform_(platform), refreshes_(std::move(refreshes)) {}

// changeFailure turns the error and the file name into the title and text shown.
void DrawStore::showFailure(const StoreError& error, const QString& fileName) {
    const ChangeFailure f = changeFailure(error, fileName);
    platform_.prompter.message(f.text, f.title, MessageIcon::Exclamation);
}

void DrawStore::importDraws() {
    DataFiles& files = state_.files;
    FileOps& ops = files.ops();
    Prompter& prompter = platform_.prompter;
    // Every step is tried; the last failure is reported at the end.
    int lastError = 0;
    // Runs one file action and turns a StoreError into false, recording its error number. A later
    // failure overwrites an earlier one, so only the last is reported.
    const auto step = [&](auto&& action) {
        try {
            action();
            return true;
        } catch (const StoreError& e) {
            lastError = errorNumber(e);
            return false;
        }
    };

    if (refusedDuringHistory(kImportDuringHistoryText)) return;
    // A draw file that could not be opened for writing is never replaced.
    if (!files.draws().isWritable()) {
        prompter.message(files.draws().refusalText(), kOopsTitle, MessageIcon::Exclamation);
        return;
    }
    const QString chosen =
        platform_.chooser.chooseOpenFile(kChooseTitle, QDir::rootPath(), kChooseFilter);
    const QString data = files.pathOf(kDrawFile);
    // An empty choice means the dialog was cancelled; the user is offered the shop page instead.
    if (chosen.isEmpty()) {
        if (prompter.ask(QStringLiteral("No se ha seleccionado ningún archivo. Recuerde que puede "
                                        "disponer de TODOS LOS SORTEOS DESDE LA CREACIÓN DEL "
                                        "EUROMILLONES, obteniéndolo desde nuestra tienda virtual. "
                                        "¿Quiere ir?"),
                         kProgramName, MessageIcon::Question))
            platform_.shell.openUrl(shopPage());
    } else if (sameFile(chosen, data)) {
        // Copying the file over itself would only lose the backup.
        prompter.message(QStringLiteral("El archivo elegido es el propio archivo de sorteos de "
                                        "Vantiko. No se ha importado nada."),
                         kOopsTitle, MessageIcon::Exclamation);
    } else {
        // The read error, if any, is kept for the final message even though the file is then also
        // rejected as invalid.
        const FirstRecord first = readFirstRecord(chosen);
        if (first.error) lastError = first.error;
        if (!isImportableDrawFile(first.draw)) {
            prompter.message(kInvalidImport, kOopsTitle, MessageIcon::Exclamation);
        } else if (refusedDuringHistory(kImportDuringHistoryText)) {
            // Started while the dialog was open.
            return;
        } else {
            const QString work = files.pathOf(kDrawWorkFile);
            const QString backup = files.pathOf(kDrawBackupFile);
            // numeros.dat stays closed from here until the reopen below.
            files.draws().close();
            // The chosen file is staged first: it may be numeros.bak itself, and
            // numeros.dat is then replaced by a rename, never half-written. It is
            // replaced only once its backup is taken, so the draws it holds are
            // never lost.
            const bool staged = step([&] { ops.copyToWorkFile(chosen, work); });
            // A failure to remove the old backup does not stop the import. Only a failed copy of
            // the current data to the backup blocks the rename.
            step([&] { ops.remove(backup); });
            const bool backedUp = step([&] { ops.copy(data, backup); });
            // The rename runs only when both staging and backup worked. Because of the
            // short-circuit, step is not called otherwise, and lastError keeps the earlier
            // failure.
            const bool imported = staged && backedUp && step([&] { ops.replace(work, data); });
            // A staged work copy that was not renamed is removed. A failure to remove it is
            // ignored and not reported.
            if (staged && !imported) {
                try {
                    ops.remove(work);
                } catch (const StoreError&) {
                }
            }
            // Reopened whether or not the import worked, so the program keeps a handle on
            // numeros.dat. A failure to reopen is recorded like the other steps.
            step([&] { files.draws().open(data); });
            if (imported)
                prompter.message(QStringLiteral("Archivo de sorteos importado con éxito"),
                                 QStringLiteral("Todos los sorteos"), MessageIcon::Information);
            // The refreshes run on success and failure alike, since the file was closed and
            // reopened either way.
            if (refreshes_.status) refreshes_.status();
            if (refreshes_.results) refreshes_.results();
        }
    }
    // Any recorded failure, including one from reading the chosen file, adds one more message with
    // its number, for example "Error 75".
    if (lastError)
        prompter.message(kInvalidImport + QStringLiteral(" Error %1").arg(lastError), kOopsTitle,
                         MessageIcon::Exclamation);
}

bool DrawStore::refusedDuringHistory(const QString& text) {
    // Without a callback no history run is known, so nothing is refused.
    if (!historyRunning_ || !historyRunning_()) return false;
    platform_.prompter.message(text, kOopsTitle, MessageIcon::Exclamation);
    return true;
}

bool DrawStore::deleteDraw(QDate day) {
    // Clicks outside delete mode and invalid dates do nothing and return false.
    if (!state_.view.drawDeleteMode || !day.isValid()) return false;
    if (refusedDuringHistory(kDeleteDuringHistoryText)) return false;
    if (!platform_.prompter.ask(QStringLiteral("¿Seguro que quieres eliminar este sorteo?"),
                                kDeleteTitle, MessageIcon::Question))
        return false;
    // The question let events through: read nothing before this point.
    if (refusedDuringHistory(kDeleteDuringHistoryText)) return false;
    int kept = 0;
    try {
        // Straight from the disk, as it is now.
        QList<DrawRecord> draws;
        // Reads the records through readAll, not through the kept copy of readAllDraws, so the
        // search sees the file as it is after the question.
        for (const QByteArray& record : state_.files.draws().readAll())
            draws.append(DrawRecord::decode(record));
        qsizetype target = -1;
        // Searches from the last record backward and stops at the first match. When several
        // records share the date, only the latest one is removed.
        for (qsizetype r = draws.size() - 1; r >= 0 && target < 0; --r)
            if (dateFromOle(draws[r].drawDate) == day) target = r;
        // When the date is gone, the views are refreshed so the list catches up with the file.
        if (target < 0) {
            platform_.prompter.message(drawGoneText(day), kOopsTitle, MessageIcon::Exclamation);
            if (refreshes_.status) refreshes_.status();
            if (refreshes_.results) refreshes_.results();
            return false;
        }
        draws.removeAt(target);
        // A StoreError from reading or rewriting is shown as a failure of numeros.dat, and the
        // function returns false.
        state_.files.rewriteDraws(draws);
        kept = int(draws.size());
    } catch (const StoreError& e) {
        showFailure(e, kDrawFile);
        return false;
    }
    // The next record to write follows the remaining draws. For example, with 10 draws and one
    // deleted, 9 remain and the next record is 10.
    state_.nextDrawRecord = kept + 1;
    if (refreshes_.drawRemoved) refreshes_.drawRemoved(day);
    if (refreshes_.status) refreshes_.status();
    return true;
}

QString drawGoneText(QDate day) {
    return QStringLiteral("El sorteo del %1 ya no está en el archivo numeros.dat: no se ha "
                          "borrado nada.")
        .arg(shortDate(day));
}

void DrawStore::deleteAllDraws() {
    if (refusedDuringHistory(kDeleteDuringHistoryText)) return;
    // Delete mode turns on before any question and stays on whatever the answers.
    state_.view.drawDeleteMode = true;
    Prompter& prompter = platform_.prompter;
    // The operation ends at the first failure; the files are as they were.
    const QString* file = &kDrawFile;
    try {
        if (prompter.ask(QStringLiteral("¿Seguro que quieres borrar todos los sorteos?"),
                         kDeleteTitle, MessageIcon::Question)) {
            // Each question lets events through, so the history run is checked again after every
            // yes.
            if (refusedDuringHistory(kDeleteDuringHistoryText)) return;
            state_.files.emptyDraws();
            if (refreshes_.status) refreshes_.status();
            if (refreshes_.results) refreshes_.results();
        }
        // The second question is asked whether or not the draws were emptied.
        if (prompter.ask(QStringLiteral("¿Quiere borrar también los aciertos de las peñas?. Si ha "
                                        "borrado los sorteos, se aconseja que se resetee también "
                                        "los resultados de las peñas y la fecha de creación pasará "
                                        "a ser la de hoy."),
                         kDeleteTitle, MessageIcon::Question)) {
            if (refusedDuringHistory(kDeleteDuringHistoryText)) return;
            file = &kPenaFile;
            // Every peña's creation date becomes today's date from the platform clock.
            resetPenaHits(state_.files, platform_.clock.today());
            if (refreshes_.status) refreshes_.status();
        }
    } catch (const StoreError& e) {
        showFailure(e, *file);
    }
}

void DrawStore::discardDamagedDraws() {
    const KeptDrawFile kept = keepDamagedDrawFile(state_.files);
    platform_.prompter.message(damagedDrawsText(kept), QStringLiteral("Error de lectura"),
                               MessageIcon::Exclamation);
    // The latest draw's date is cleared so the views stop showing a draw from the discarded file.
    state_.latestDraw.drawDate = 0;
    if (refreshes_.status) refreshes_.status();
    if (refreshes_.results) refreshes_.results();
}
