#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

struct AppState;
struct Platform;
class QProgressDialog;
class QTimer;
class QWidget;

// "Exportar...": the selected peña's report, as a PDF or a CSV file as the
// user chooses in the save dialog. The report is made beside the window,
// which goes on answering, with its progress shown and a button to cancel;
// then it is written over the chosen file through a work file (exportfile.h)
// and the user is told it is done, or why it could not be written.
class PenaExport : public QObject {
    Q_OBJECT
public:
    PenaExport(AppState& state, Platform& platform, QWidget* window);
    ~PenaExport() override; // a report still being made is given up

    // For peña `record` (0: none clicked, which is said).
    void start(int record);
    bool running() const { return job_ != nullptr; }
    // Gives up the report being made; nothing is written.
    void cancel();
    // Shown while the report is made; null otherwise.
    QProgressDialog* progressDialog() const;

signals:
    void finished(); // written, failed or cancelled

private:
    struct Job;
    void poll();
    void startPicture();
    void save();
    void end();

    AppState& state_;
    Platform& platform_;
    QWidget* window_;
    std::unique_ptr<Job> job_;
    QPointer<QProgressDialog> dialog_;
    QTimer* timer_;
};
