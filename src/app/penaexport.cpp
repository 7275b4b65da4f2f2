/*
 * Builds a peña's report file in stages, driven by a 50 ms timer on the window's thread. A first
 * thread works out the amounts and report lines, and the CSV bytes when CSV was chosen. For a PDF,
 * the window's thread then draws the chart picture, and a second thread lays out the pages while
 * the progress dialog follows its line count. Job::stage is an atomic that tells poll() which step
 * comes next, and save() writes the bytes once it reads Made. cancel() and the destructor drop the
 * Job.
 */
#include "app/penaexport.h"

#include "app/exportfile.h"
#include "app/penapdf.h"
#include "check/checking.h"
#include "check/penadetail.h"
#include "check/penareport.h"
#include "platform/platform.h"
#include "store/appstate.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <atomic>
#include <thread>

namespace {

// The peña's name as a file name anywhere.
QString suggestedPath(const PenaRecord& pena) {
    QString name = pena.nameText();
    // Characters not allowed in Windows file names become underscores: "A/B" gives "A_B.pdf". A
    // name of spaces only falls back to "peña".
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    if (name.trimmed().isEmpty()) name = QStringLiteral("peña");
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) folder = QDir::homePath();
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

} // namespace

// One report being made: the amounts and the lines beside the window, the
// chart's picture on it, the PDF beside it again.
struct PenaExport::Job {
    enum Stage { Counting, Counted, Painting, Made, GivenUp };

    PenaRecord pena;
    CountedDraws counted;
    QList<DrawRecord> draws;
    QList<PrizeRecord> prizes;
    QString path;
    bool csv = false;

    PenaReport report;
    QByteArray bytes;
    std::atomic<int> stage{Counting};
    std::atomic<int> linesDone{0};
    std::jthread thread; // stopped and joined first when the job goes
};

PenaExport::PenaExport(AppState& state, Platform& platform, QWidget* window)
    : QObject(window), state_(state), platform_(platform), window_(window) {
    timer_ = new QTimer(this);
    timer_->setInterval(50);
    connect(timer_, &QTimer::timeout, this, &PenaExport::poll);
}

PenaExport::~PenaExport() {
    job_.reset();
    delete dialog_.data();
}

QProgressDialog* PenaExport::progressDialog() const {
    return dialog_;
}

void PenaExport::start(int record) {
    // Only one report is made at a time: a start while one is being made does nothing.
    if (job_) return;
    const std::optional<PenaRecord> pena = chosenPena(state_.files, platform_.prompter, record);
    if (!pena) return;
    const QString path =
        platform_.chooser.chooseSaveFile(kExportTitle, suggestedPath(*pena), kExportFilter);
    if (path.isEmpty()) return;
    if (const auto refusal = exportRefusal(path)) {
        platform_.prompter.message(*refusal, kExportTitle, MessageIcon::Exclamation);
        return;
    }

    job_ = std::make_unique<Job>();
    // The threads get this raw pointer. It stays valid because the Job's thread is stopped and
    // joined before the rest of the Job is destroyed.
    Job* job = job_.get();
    job->pena = *pena;
    job->counted = countedDrawsOf(state_, *pena, record);
    job->draws = state_.files.readAllDraws();
    job->prizes = state_.files.readAllPrizes();
    job->path = path;
    // The suffix's case is ignored: "informe.CSV" is written as CSV, and any other suffix as PDF.
    job->csv = QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0;
    job->thread = std::jthread([job](std::stop_token stop) {
        const PenaMoney money = penaMoney(job->pena, job->counted, job->draws, job->prizes);
        if (stop.stop_requested()) return;
        job->report = penaReport(job->pena, money);
        if (job->csv) job->bytes = penaCsv(job->report);
        // A CSV needs no picture, so it goes straight to Made and skips the painting stage.
        job->stage = job->csv ? Job::Made : Job::Counted;
    });

    // A range of 0 to 0 shows a busy bar until startPicture() sets a maximum. Turning off auto
    // reset and auto close keeps the dialog open when the value reaches that maximum.
    dialog_ = new QProgressDialog(
        QStringLiteral("Preparando el informe de la peña %1...").arg(pena->nameText()),
        QStringLiteral("Cancelar"), 0, 0, window_);
    dialog_->setWindowTitle(kExportTitle);
    dialog_->setWindowModality(Qt::WindowModal);
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    dialog_->setMinimumDuration(300);
    dialog_->setValue(0);
    connect(dialog_, &QProgressDialog::canceled, this, &PenaExport::cancel);
    timer_->start();
}

void PenaExport::poll() {
    if (!job_) return;
    switch (job_->stage.load()) {
    case Job::Counted:
        startPicture();
        break;
    case Job::Painting:
        if (dialog_) dialog_->setValue(job_->linesDone.load());
        break;
    case Job::Made:
        save();
        break;
    default:
        // The dialog shows itself once the report takes long enough.
        if (dialog_) dialog_->setValue(0);
        break;
    }
}

void PenaExport::startPicture() {
    Job* job = job_.get();
    job->thread.join();
    // The picture is drawn by a widget, here; the pages beside the window.
    const QImage picture = penaChartPicture(job->report.money);
    // Painting is set before the new thread starts, so a poll() run by events from the dialog does
    // not call startPicture() a second time.
    job->stage = Job::Painting;
    job->thread = std::jthread([job, picture](std::stop_token stop) {
        job->bytes = penaPdf(job->report, picture, [&](int lines) {
            job->linesDone = lines;
            return !stop.stop_requested();
        });
        job->stage = stop.stop_requested() ? Job::GivenUp : Job::Made;
    });
    // Last: a modal progress dialog lets events through (a cancel among them).
    if (dialog_) dialog_->setMaximum(std::max<int>(1, int(job->report.lines.size())));
}

void PenaExport::save() {
    job_->thread.join();
    // The job leaves job_ before the messages below, so running() is already false. end() also
    // stops the timer, so poll() cannot reach save() again while a message is open.
    const std::unique_ptr<Job> job = std::move(job_);
    end();
    FileOps& ops = state_.files.ops();
    removeExportLeftovers(ops, job->path);
    if (const auto failure = saveExport(ops, job->path, job->bytes))
        platform_.prompter.message(*failure, kExportTitle, MessageIcon::Exclamation);
    else
        platform_.prompter.message(exportDoneText(job->pena.nameText(), job->path), kExportTitle,
                                   MessageIcon::Information);
    emit finished();
}

void PenaExport::cancel() {
    if (!job_) return;
    job_->thread.request_stop();
    job_.reset();
    end();
    emit finished();
}

void PenaExport::end() {
    timer_->stop();
    if (dialog_) {
        dialog_->disconnect(this);
        dialog_->deleteLater();
        dialog_ = nullptr;
    }
}
