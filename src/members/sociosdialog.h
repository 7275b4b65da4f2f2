#pragma once

#include "members/memberbook.h"

#include <QDialog>
#include <functional>

class Prompter;
class QDateEdit;
class QDialogButtonBox;
class QFormLayout;
class QPushButton;

// A dialog of the Socios part: its fields in a form, and a button that hands
// them to the book. A refusal is told in a message and the dialog stays open
// with what was typed, to be mended; a change done closes it.
class SociosDialog : public QDialog {
    Q_OBJECT
public:
    SociosDialog(const QString& title, const QString& okText, Prompter& prompter, QWidget* parent);

    // What the button runs: the refusal, or nothing once done.
    void setSubmit(std::function<Refusal()> submit) { submit_ = std::move(submit); }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

    void accept() override;

protected:
    QFormLayout* form() const { return form_; }
    // A day box in the day/month/year form, with a calendar to pick from.
    QDateEdit* dateBox(QDate day);

private:
    Prompter& prompter_;
    std::function<Refusal()> submit_;
    QFormLayout* form_;
    QPushButton* ok_;
    QPushButton* cancel_;
};
