/*
 * Builds the forms of the Socios dialogs on top of SociosDialog. Each constructor adds its fields
 * to the shared form, fills them from a record or a given day, and puts the focus on the field
 * most likely typed first. The input() methods only copy the raw text, choices and dates into
 * MemberInput, PaymentInput or FeeInput; nothing is parsed or checked here, so any refusal comes
 * from the submit function the caller sets, and the dialog stays open with what was typed.
 * HistoryDialog is a plain QDialog with a read-only list and a Close button, and it has no submit
 * step.
 */
#include "members/memberdialogs.h"

#include "check/moneytext.h"
#include "members/memberinput.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// A null `member` picks both the "Añadir" title and button and the "En la peña" wording of the day
// label below; otherwise the dialog edits that record.
MemberDialog::MemberDialog(const MemberRecord* member, QDate since, Prompter& prompter,
                           QWidget* parent)
    : SociosDialog(member ? QStringLiteral("Modificar socio") : QStringLiteral("Añadir socio"),
                   member ? QStringLiteral("Guardar") : QStringLiteral("Añadir"), prompter,
                   parent) {
    name_ = new QLineEdit(this);
    // kMemberNameWidth is 40, so up to 60 characters can be typed here.
    name_->setMaxLength(kMemberNameWidth + 20); // the book says when it is too long
    phone_ = new QLineEdit(this);
    email_ = new QLineEdit(this);
    // New members start at one share; an existing member's count replaces it below.
    shares_ = new QLineEdit(QStringLiteral("1"), this);
    shares_->setMaximumWidth(60);
    // dateBox falls back to the system's current date when `since` is not valid.
    since_ = dateBox(since);
    form()->addRow(QStringLiteral("&Nombre:"), name_);
    form()->addRow(QStringLiteral("&Teléfono:"), phone_);
    form()->addRow(QStringLiteral("&Correo electrónico:"), email_);
    form()->addRow(QStringLiteral("&Participaciones (1 a 99):"), shares_);
    // For an existing member the day is when changed shares start, not when the member joined.
    form()->addRow(member ? QStringLiteral("Con ellas &desde:")
                          : QStringLiteral("En la peña &desde:"),
                   since_);
    if (member) {
        name_->setText(member->name);
        phone_->setText(member->phone);
        email_->setText(member->email);
        // The box shows the last entry of the member's share list; a member with an empty list
        // keeps the default "1".
        if (!member->shares.isEmpty())
            shares_->setText(QString::number(member->shares.last().shares));
        auto* hint = new QLabel(
            QStringLiteral("Si cambian las participaciones, las nuevas cuentan desde el día "
                           "elegido; las anteriores quedan para los sorteos de antes."),
            this);
        hint->setWordWrap(true);
        form()->addRow(hint);
    }
    name_->setFocus();
}

// Shares are handed over as typed text, and the name is not trimmed here either.
MemberInput MemberDialog::input() const {
    return {name_->text(), phone_->text(), email_->text(), shares_->text(), since_->date()};
}

LeaveDialog::LeaveDialog(const QString& name, QDate until, Prompter& prompter, QWidget* parent)
    : SociosDialog(QStringLiteral("Dar de baja"), QStringLiteral("Dar de baja"), prompter, parent) {
    form()->addRow(new QLabel(
        QStringLiteral("%1 deja la peña. Paga los sorteos hasta el día elegido, ése incluido; sus "
                       "pagos y su historial se conservan.")
            .arg(name),
        this));
    // The box opens on the day the caller passes, and any day in dateBox's range can be picked.
    until_ = dateBox(until);
    form()->addRow(QStringLiteral("Ú&ltimo día en la peña:"), until_);
    until_->setFocus();
}

QDate LeaveDialog::until() const {
    return until_->date();
}

PaymentDialog::PaymentDialog(const QList<std::pair<qint64, QString>>& members, qint64 chosen,
                             QDate day, Prompter& prompter, QWidget* parent)
    : SociosDialog(QStringLiteral("Anotar pago"), QStringLiteral("Anotar"), prompter, parent) {
    member_ = new QComboBox(this);
    // Each item keeps the member id as its data. QComboBox makes the first item current when it is
    // added, so if `chosen` is 0 or not in the list, the first member stays selected.
    for (const auto& [id, name] : members) {
        member_->addItem(name, id);
        if (id == chosen) member_->setCurrentIndex(member_->count() - 1);
    }
    day_ = dateBox(day);
    amount_ = new QLineEdit(this);
    amount_->setPlaceholderText(QStringLiteral("12,50"));
    way_ = new QComboBox(this);
    // The ways appear in paymentWays() order, and input() hands back the chosen one's text.
    way_->addItems(paymentWays());
    note_ = new QLineEdit(this);
    note_->setMaxLength(kNoteWidth + 20);
    form()->addRow(QStringLiteral("&Socio:"), member_);
    form()->addRow(QStringLiteral("&Fecha:"), day_);
    form()->addRow(QStringLiteral("&Importe (€):"), amount_);
    form()->addRow(QStringLiteral("&Forma de pago:"), way_);
    form()->addRow(QStringLiteral("&Nota:"), note_);
    amount_->setFocus();
}

PaymentInput PaymentDialog::input() const {
    // With an empty combo, currentData() is an invalid QVariant and the member id reads as 0.
    return {member_->currentData().toLongLong(), day_->date(), amount_->text(), way_->currentText(),
            note_->text()};
}

FeeDialog::FeeDialog(const FeeRecord& now, QDate since, Prompter& prompter, QWidget* parent)
    : SociosDialog(QStringLiteral("Cuota de los socios"), QStringLiteral("Guardar"), prompter,
                   parent) {
    shared_ = new QRadioButton(
        QStringLiteral("&Repartir el coste de cada sorteo por participaciones"), this);
    fixed_ = new QRadioButton(QStringLiteral("Cuota &fija por participación:"), this);
    amount_ = new QLineEdit(this);
    amount_->setPlaceholderText(QStringLiteral("2,50"));
    amount_->setMaximumWidth(90);
    period_ = new QComboBox(this);
    period_->addItems({QStringLiteral("€ a la semana"), QStringLiteral("€ al mes")});
    since_ = dateBox(since);
    // Any kind other than SharedCost counts as a fixed fee, per week or per month.
    const bool fixed = now.kind != FeeRecord::SharedCost;
    (fixed ? fixed_ : shared_)->setChecked(true);
    if (fixed) {
        amount_->setText(plainEurosText(now.cents));
        // Index 1 is "al mes" and 0 is "a la semana", matching the items added above; input() maps
        // them back the same way.
        period_->setCurrentIndex(now.kind == FeeRecord::PerMonth ? 1 : 0);
    }
    // The amount and period are editable only while the fixed option is checked. toggled fires
    // only on a change, so follow() is also called once by hand to set the first state.
    const auto follow = [this] {
        amount_->setEnabled(fixed_->isChecked());
        period_->setEnabled(fixed_->isChecked());
    };
    connect(fixed_, &QRadioButton::toggled, this, follow);
    follow();
    auto* fixedRow = new QHBoxLayout;
    fixedRow->addWidget(fixed_);
    fixedRow->addWidget(amount_);
    fixedRow->addWidget(period_);
    fixedRow->addStretch();
    form()->addRow(shared_);
    form()->addRow(fixedRow);
    form()->addRow(QStringLiteral("&Desde:"), since_);
    (fixed ? static_cast<QWidget*>(amount_) : shared_)->setFocus();
}

FeeInput FeeDialog::input() const {
    FeeInput in;
    // The amount text and the day are copied whichever option is checked.
    in.kind = shared_->isChecked()           ? FeeRecord::SharedCost
              : period_->currentIndex() == 1 ? FeeRecord::PerMonth
                                             : FeeRecord::PerWeek;
    in.amount = amount_->text();
    in.since = since_->date();
    return in;
}

HistoryDialog::HistoryDialog(const QString& penaName, const QList<HistoryRow>& rows,
                             QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("Historial de %1").arg(penaName));
    // Window-modal, like the Socios dialogs, so only the window it belongs to is blocked.
    setWindowModality(Qt::WindowModal);
    list_ = new QTreeWidget(this);
    list_->setColumnCount(4);
    list_->setHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Cambio"),
                            QStringLiteral("Antes"), QStringLiteral("Después")});
    list_->setRootIsDecorated(false);
    list_->setWordWrap(true);
    for (const HistoryRow& r : rows) {
        auto* item = new QTreeWidgetItem({r.at, r.what, r.before, r.after});
        // The before and after columns stretch and may cut long text, so their full text is also
        // kept as a tooltip.
        for (int c = 2; c < 4; ++c)
            item->setToolTip(c, item->text(c));
        list_->addTopLevelItem(item);
    }
    // With no rows, one placeholder row shows "Sin cambios" in the change column.
    if (rows.isEmpty())
        list_->addTopLevelItem(new QTreeWidgetItem({QString(), QStringLiteral("Sin cambios")}));
    list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    list_->header()->setSectionResizeMode(2, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(3, QHeaderView::Stretch);
    // The view scrolls to the last row added, so the end of the list is what shows first.
    list_->scrollToBottom();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Cerrar"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addWidget(buttons);
    resize(860, 420);
}
