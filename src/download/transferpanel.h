#pragma once

#include "download/historyrun.h"
#include "download/transfer.h"

#include <QFrame>
#include <memory>

class DownloadButton;
class HttpClient;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
struct Platform;

// The transfer controls outside the tabs: DownloadButton, the transfer state,
// the size received, the 0..5 progress bar and NewDrawsLabel. Owns the
// transfer and its one-second TransferTimer.
class TransferPanel : public QFrame {
    Q_OBJECT
public:
    TransferPanel(AppState& state, Platform& platform, HttpClient& http, TransferHooks hooks,
                  QWidget* parent = nullptr);
    ~TransferPanel() override;

    // StartDownload: the button and "Bajar Sorteos nuevos".
    void startDownload();
    // What the timer's time-out runs; tests call it directly.
    void tick();
    // Shows the controls as the transfer has them now, painted at once.
    void apply();
    // While every earlier draw is asked for, the controls show that run
    // (the bar over its windows) and "Cancelar", and the button is inert.
    // Once it ended they keep showing how it ended until the next download.
    void showHistory(const HistoryProgress& progress, bool running);

    Transfer& transfer() { return *transfer_; }
    QTimer* timer() const { return timer_; }
    DownloadButton* button() const { return button_; }
    QLabel* statusLabel() const { return status_; }
    QLabel* receivedLabel() const { return received_; }
    QProgressBar* progressBar() const { return progress_; }
    QLabel* newDrawsLabel() const { return newDraws_; }
    QPushButton* newsButton() const { return newsButton_; }
    QPushButton* cancelButton() const { return cancel_; }

signals:
    // "Ver mensaje": the news window.
    void newsRequested();
    // "Cancelar" while every earlier draw is asked for.
    void historyCancelRequested();
    // The download button (and so "Bajar Sorteos nuevos") became live or
    // inert: the results fetch waits, or every earlier draw is asked for.
    void downloadEnabledChanged(bool enabled);

public slots:
    // NewDrawsLabel emptied elsewhere (the prize blink stopped).
    void showNewDraws(const QString& text);

private:
    AppState& state_;
    std::unique_ptr<Transfer> transfer_;
    QTimer* timer_;
    DownloadButton* button_;
    QLabel* status_;
    QLabel* received_;
    QProgressBar* progress_;
    QLabel* newDraws_;
    QPushButton* newsButton_;
    QPushButton* cancel_;
    void setDownloadEnabled(bool enabled);

    bool showingHistory_ = false; // the run goes
    bool historyEnded_ = false;   // the controls show how the last run ended
    int appliedImage_ = 1;
    bool downloadEnabled_ = true;
};
