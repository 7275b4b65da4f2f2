#include "download/historyrun.h"

#include "download/busca.h"
#include "download/request.h"
#include "download/transfertexts.h"
#include "platform/backgroundfetch.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "platform/sites.h"
#include "store/appstate.h"
#include "store/drawmerge.h"
#include "store/prizestore.h"
#include "store/storeerror.h"

#include <algorithm>

namespace {

constexpr int kPauseMs = 500; // the service is asked gently: one request at a time

QString day(QDate d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString between(const HistoryWindow& w) {
    return QStringLiteral("del %1 al %2").arg(day(w.first), day(w.last));
}

} // namespace

QString historyAskingText(const HistoryWindow& window) {
    // As wide as the transfer's own states; the bar tells how far the run is.
    return QStringLiteral("%1 AL %2").arg(day(window.first), day(window.last));
}

QString historyFailedText(const HistoryWindow& window) {
    return QStringLiteral("No se pudieron bajar los sorteos %1. Compruebe la conexión a "
                          "internet; la próxima vez se seguirá desde ahí.")
        .arg(between(window));
}

QString historyRefusedText(const HistoryWindow& window) {
    return QStringLiteral("¡¡Datos corruptos o inválidos!! La respuesta de ONLAE para los "
                          "sorteos %1 no es correcta: la bajada se ha detenido ahí. Los "
                          "sorteos ya guardados se conservan.")
        .arg(between(window));
}

namespace {

QString drawsCount(int n) {
    return n == 1 ? QStringLiteral("1 sorteo") : QStringLiteral("%1 sorteos").arg(n);
}

// "Se ha añadido 1 sorteo", "Se han añadido 5 sorteos", "No se ha añadido ningún sorteo".
QString addedText(int n) {
    if (n == 0) return QStringLiteral("No se ha añadido ningún sorteo");
    return (n == 1 ? QStringLiteral("Se ha añadido ") : QStringLiteral("Se han añadido ")) +
           drawsCount(n);
}

} // namespace

QString historyDoneText(const HistoryCount& c) {
    if (c.added() == 0) {
        if (c.prizes == 0) return QStringLiteral("No faltaba ningún sorteo que añadir.");
        return QStringLiteral("No faltaba ningún sorteo; se han completado los premios de %1.")
            .arg(drawsCount(c.prizes));
    }
    // Named for what came: older or newer than the draws already kept.
    if (!c.hadDraws) return addedText(c.added()) + QLatin1Char('.');
    if (c.newer == 0)
        return addedText(c.older) +
               (c.older == 1 ? QStringLiteral(" anterior.") : QStringLiteral(" anteriores."));
    if (c.older == 0)
        return addedText(c.newer) + (c.newer == 1
                                         ? QStringLiteral(" posterior a los que ya había.")
                                         : QStringLiteral(" posteriores a los que ya había."));
    return addedText(c.added()) +
           QStringLiteral(": %1 %2 y %3 %4 a los que ya había.")
               .arg(c.older)
               .arg(c.older == 1 ? QStringLiteral("anterior") : QStringLiteral("anteriores"))
               .arg(c.newer)
               .arg(c.newer == 1 ? QStringLiteral("posterior") : QStringLiteral("posteriores"));
}

QString historyCancelledText(const HistoryCount& c) {
    return QStringLiteral("Se ha cancelado la bajada de todos los sorteos. ") +
           addedText(c.added()) +
           QStringLiteral(" al archivo numeros.dat; la próxima vez se seguirá desde ahí.");
}

QString historyPrizeWriteText(const StoreError& error) {
    const QString kept = QStringLiteral(" Los sorteos bajados hasta ahora sí se han guardado en "
                                        "el archivo numeros.dat; sus premios se pedirán de nuevo "
                                        "la próxima vez que baje todos los sorteos.");
    if (error.kind() == StoreError::Kind::Unavailable) return error.text() + kept;
    return QStringLiteral("No se han podido guardar los premios en el archivo premios.dat (puede "
                          "que el disco esté lleno o que la carpeta de datos no admita "
                          "escritura): se ha dejado como estaba.") +
           kept;
}

HistoryRun::HistoryRun(AppState& state, Prompter& prompter, Clock& clock, BackgroundFetch& fetch,
                       HistoryHooks hooks)
    : state_(state), prompter_(prompter), clock_(clock), fetch_(fetch), hooks_(std::move(hooks)),
      site_(operatorSite()) {
    pause_.setSingleShot(true);
    pause_.setInterval(kPauseMs);
    QObject::connect(&pause_, &QTimer::timeout, [this] { askNext(); });
}

void HistoryRun::start() {
    if (running_) return;
    const QDate today = clock_.today();
    windows_ = missingWindows(today, state_.files.readAllDraws(), state_.files.readAllPrizes());
    if (windows_.isEmpty()) {
        prompter_.message(kHistoryUpToDateText, kHistoryTitle, MessageIcon::Information);
        return;
    }
    running_ = true;
    count_ = {};
    const QList<DrawRecord> stored = state_.files.readAllDraws();
    count_.hadDraws = !stored.isEmpty();
    newestBefore_ = stored.isEmpty() ? 0 : stored.last().drawDate;
    // The run's draws are not a download's new ones: no prize blink follows them.
    state_.view.newDrawsLabel.clear();
    progress_ = {QString(), kReceivedAtRest, 0, int(windows_.size())};
    askNext();
}

void HistoryRun::cancel() {
    if (!running_) return;
    end(kHistoryCancelledStatus, historyCancelledText(count_), kHistoryTitle,
        MessageIcon::Information);
}

void HistoryRun::askNext() {
    if (!running_) return;
    const HistoryWindow& w = windows_[progress_.done];
    progress_.status = historyAskingText(w);
    changed();
    fetch_.start(windowAddress(site_, w.first, w.last),
                 [this](const std::optional<QByteArray>& body) { answered(body); });
}

void HistoryRun::answered(const std::optional<QByteArray>& body) {
    if (!running_) return;
    const HistoryWindow w = windows_[progress_.done];
    if (!body) {
        end(kFinishedText, historyFailedText(w), kConnectionTitle, MessageIcon::Exclamation);
        return;
    }
    progress_.received = QString::number(body->size());
    WindowAnswer answer;
    try {
        // Decoded as the download's own fetch decodes its answer.
        answer = readWindowAnswer(QString::fromUtf8(*body), w);
    } catch (const ParseError&) {
        end(kFinishedText, historyRefusedText(w), kCorruptTitle, MessageIcon::Critical);
        return;
    }
    try {
        const int added = storeDraws(state_.files, answer.draws);
        // Nothing newer than the newest stored draw was there: all of them went in.
        const int newer =
            int(std::count_if(answer.draws.begin(), answer.draws.end(),
                              [this](const DrawRecord& d) { return d.drawDate > newestBefore_; }));
        count_.newer += std::min(newer, added);
        count_.older += std::max(0, added - newer);
    } catch (const StoreError& e) {
        end(kFinishedText, drawWriteText(e), kWriteTitle, MessageIcon::Exclamation);
        return;
    }
    state_.nextDrawRecord = state_.files.draws().count() + 1;
    if (auto newest = state_.files.readDraw(state_.nextDrawRecord - 1)) state_.latestDraw = *newest;
    try {
        count_.prizes += storePrizes(state_.files, answer.prizes);
    } catch (const StoreError& e) {
        end(kFinishedText, historyPrizeWriteText(e), kWriteTitle, MessageIcon::Exclamation);
        return;
    }
    ++progress_.done;
    if (progress_.done == progress_.total) {
        end(kFinishedText, historyDoneText(count_), kHistoryTitle, MessageIcon::Information);
        return;
    }
    changed();
    pause_.start();
}

void HistoryRun::end(const QString& status, const QString& message, const QString& title,
                     MessageIcon icon) {
    pause_.stop();
    fetch_.cancel();
    running_ = false;
    progress_.status = status;
    changed();
    if (hooks_.finished) hooks_.finished(count_.added());
    if (!message.isEmpty()) prompter_.message(message, title, icon);
}

void HistoryRun::changed() {
    if (hooks_.changed) hooks_.changed();
}
