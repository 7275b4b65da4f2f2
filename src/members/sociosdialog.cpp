/*
 * Gives every Socios dialog the same frame: a window-modal window with a form above a box holding
 * the confirm and "Cancelar" buttons. accept() runs the submit function set by the owner and
 * closes only when that function returns no refusal.
 */
#include "members/sociosdialog.h"

#include "check/gamerules.h"
#include "members/memberinput.h"
#include "platform/prompter.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

SociosDialog::SociosDialog(const QString& title, const QString& okText, Prompter& prompter,
                           QWidget* parent)
    : QDialog(parent), prompter_(prompter) {
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    form_ = new QFormLayout;
    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(okText, QDialogButtonBox::AcceptRole);
    cancel_ = buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    ok_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &SociosDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SociosDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form_);
    layout->addWidget(buttons);
}

QDateEdit* SociosDialog::dateBox(QDate day) {
    auto* box = new QDateEdit(this);
    box->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    box->setCalendarPopup(true);
    // Any day of the game; the book says which of them it takes.
    box->setDateRange(kFirstDraw, QDate(2099, 12, 31));
    box->setDate(day.isValid() ? day : QDate::currentDate());
    return box;
}

void SociosDialog::accept() {
    // With no submit function set, the button just closes the dialog.
    const Refusal refusal = submit_ ? submit_() : Refusal();
    if (refusal) {
        // A refusal is shown and the dialog stays open, keeping its fields as typed.
        prompter_.message(*refusal, kSociosTitle, MessageIcon::Exclamation);
        return;
    }
    QDialog::accept();
}
