/*
 * Opens a new PrintWindow for the chosen peña on every open, closing any earlier one first. The
 * main window calls closeWindow when it is activated again. handingOver_ makes that call do
 * nothing until the new window is activated or kHandOverMs passes.
 */
#include "print/printflow.h"

#include "check/penadetail.h"
#include "print/printwindow.h"
#include "store/appstate.h"

#include <QEvent>
#include <QTimer>

namespace {
constexpr int kHandOverMs = 1500;
}

PrintFlow::PrintFlow(AppState& state, Platform& platform, QWidget* mainWindow)
    : QObject(mainWindow), state_(state), platform_(platform), mainWindow_(mainWindow) {}

PrintFlow::~PrintFlow() {
    // With no main window as parent, nothing else owns the window, so it is deleted here. The
    // QPointer is null if the window has already closed.
    if (!mainWindow_) delete window_.data();
}

PrintWindow* PrintFlow::window() const {
    return window_;
}

void PrintFlow::setPrinterChooser(PrinterChooser* chooser) {
    printers_ = chooser ? chooser : &systemPrinters_;
}

void PrintFlow::open() {
    const std::optional<PenaRecord> pena =
        chosenPena(state_.files, platform_.prompter, state_.view.selectedPena);
    if (!pena) return;
    // The window works on the peña selected now.
    if (window_) {
        // The filter is removed first, so the closing window's events no longer reach eventFilter.
        window_->removeEventFilter(this);
        window_->close();
    }
    window_ = new PrintWindow(state_, platform_, *printers_, *pena, mainWindow_);
    // Deleted on close, which nulls window_ through the QPointer.
    window_->setAttribute(Qt::WA_DeleteOnClose);
    window_->installEventFilter(this);
    handingOver_ = true;
    // The timer is tied to this object, so it never fires after PrintFlow is gone.
    QTimer::singleShot(kHandOverMs, this, [this] { handingOver_ = false; });
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void PrintFlow::closeWindow() {
    if (handingOver_ || !window_) return;
    window_->close();
}

bool PrintFlow::eventFilter(QObject* watched, QEvent* event) {
    // The type first: the pointer is only looked at for a live window, never
    // for one being destroyed.
    if (event->type() == QEvent::WindowActivate && watched == window_) handingOver_ = false;
    return QObject::eventFilter(watched, event);
}
