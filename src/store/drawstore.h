#pragma once

#include "platform/platform.h"
#include "store/appstate.h"
#include "store/storeerror.h"

#include <QString>
#include <functional>

// What a draw operation asks its window to do as it goes; each runs
// synchronously, at the point the operation reaches it.
struct DrawRefreshes {
    std::function<void()> status;               // RefreshStatus
    std::function<void()> results;              // RefreshResults
    std::function<void(QDate day)> drawRemoved; // the draw of `day` left numeros.dat
};

// The operations that change numeros.dat as a whole, plus the reset of the
// peñas' hits. Rewrites go through a work copy and a rename; failures are
// thrown inside as StoreError and mapped to the user's message at the edge.
class DrawStore {
public:
    DrawStore(AppState& state, Platform& platform, DrawRefreshes refreshes);

    // "Añadir todos los sorteos": replaces numeros.dat by a draw file chosen
    // on disk, keeping the previous one as numeros.bak.
    void importDraws();
    // A click on the draw of `day` in the draw list. Only while the delete
    // mode is on; true when the draw was deleted. The draw is looked for by
    // its date once the user has answered, in the file as it is then: the
    // list may be older than the file, and only that draw ever goes.
    bool deleteDraw(QDate day);
    // "Borrar todos los sorteos": turns the delete mode on, offers to empty
    // numeros.dat and then to reset every peña's hits.
    void deleteAllDraws();
    // While "Bajar todos los sorteos" stores its draws (`running` says so),
    // the import and every deletion are refused with a message saying why.
    void setHistoryRunning(std::function<bool()> running) { historyRunning_ = std::move(running); }
    // numeros.dat holds a record that cannot be a draw: it is set aside under
    // another name, replaced by an empty file, and every view is refreshed.
    void discardDamagedDraws();

private:
    void showFailure(const StoreError& error, const QString& fileName);
    // True (after telling the user) when the history run goes.
    bool refusedDuringHistory(const QString& text);

    AppState& state_;
    Platform& platform_;
    DrawRefreshes refreshes_;
    std::function<bool()> historyRunning_;
};

// Core steps, usable without a window.

// Whether a draw file whose first record is `first` may be imported: a real
// date (after 1899-12-31) that falls on a Tuesday or a Friday.
bool isImportableDrawFile(const std::optional<DrawRecord>& first);
// Every peña with its hits, LastCounted cleared and CreatedOn set to `today`.
// Returns how many peñas were reset.
int resetPenaHits(DataFiles& files, QDate today);
// Moves numeros.dat aside as numeros-corrupto.dat (-2, -3 ... when taken) and
// reopens an empty numeros.dat. When the damaged file cannot be kept it is not
// emptied either.
struct KeptDrawFile {
    QString path;         // where the damaged file now is; empty when not kept
    bool emptied = false; // numeros.dat is now an empty file
};
KeptDrawFile keepDamagedDrawFile(DataFiles& files);
// The same for any data file `name` on `file`, kept as base.dat, base-2.dat
// ...; `empty` empties it through its work copy when it could not be moved.
KeptDrawFile keepDamagedFile(DataFiles& files, RecordFile& file, const QString& name,
                             const QString& base, const std::function<void()>& empty);
// The message shown for a damaged numeros.dat, telling where it was kept.
QString damagedDrawsText(const KeptDrawFile& kept);
// The error number shown after "Error " for a failed file step.
int errorNumber(const StoreError& error);

inline const QString kDamagedDrawsFileBase = QStringLiteral("numeros-corrupto");
// What the import and the deletions say while every draw is being brought.
inline const QString kDeleteDuringHistoryText = QStringLiteral(
    "No se pueden borrar sorteos mientras se bajan todos los sorteos. Espere a que termine la "
    "bajada, o cancélela, y vuelva a intentarlo. No se ha borrado nada.");
inline const QString kImportDuringHistoryText = QStringLiteral(
    "No se puede añadir un archivo de sorteos mientras se bajan todos los sorteos. Espere a que "
    "termine la bajada, o cancélela, y vuelva a intentarlo. No se ha cambiado nada.");
// The draw the user chose to delete is no longer in numeros.dat.
QString drawGoneText(QDate day);
