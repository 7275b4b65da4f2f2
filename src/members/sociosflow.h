#pragma once

#include "members/memberbook.h"
#include "platform/platform.h"

#include <QDialog>
#include <QObject>
#include <QPointer>

struct AppState;
class SociosPanel;

// Runs the Socios part for the peña shown in "Gestor de peñas": fills the
// panel from the book, opens the dialogs its buttons ask for and hands what
// they hold to the book.
class SociosFlow : public QObject {
    Q_OBJECT
public:
    SociosFlow(AppState& state, Platform& platform, SociosPanel* panel, QWidget* window);

    // Peña `record` (from 1) is shown; 0 for none. Worked out at once while
    // the part is in view, else when it comes into view.
    void showPena(int record);
    // Everything read again from the files.
    void refresh();

    MemberBook& book() { return book_; }
    SociosPanel* panel() const { return panel_; }
    // The dialog open now, if any.
    QDialog* dialog() const { return dialog_; }

    void addMember();
    void changeMember();
    void leave();
    void addPayment();
    void cancelPayment();
    void showHistory();
    void setFee();

private:
    void applyView();
    void open(QDialog* dialog);
    bool refused(const Refusal& refusal);

    AppState& state_;
    Platform& platform_;
    SociosPanel* panel_;
    QWidget* window_;
    MemberBook book_;
    int record_ = 0;
    QString penaName_;
    bool stale_ = true;
    QPointer<QDialog> dialog_;
};
