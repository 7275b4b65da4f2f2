/*
 * Shows the Socios part as widgets: a red notice, the members' list, the cost and fee lines, and
 * the chosen member's payments, with a column of buttons. It holds no data of its own. apply() and
 * applyPayments() rebuild the lists from view rows, and each row keeps its id in kIdRole. Buttons,
 * Enter and double-click only emit signals for the flow to act on. A member becoming current emits
 * memberChosen, and the flow answers with applyPayments(). Rebuilds try to keep the chosen member
 * and payment by id.
 */
#include "members/sociospanel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace {

// Ids are stored in column 0 under this role, and idOf reads them back.
constexpr int kIdRole = Qt::UserRole;

// A list whose Enter is a button's click (the members' "Modificar...").
class EnterList : public QTreeWidget {
public:
    EnterList(std::function<void()> enter, QWidget* parent)
        : QTreeWidget(parent), enter_(std::move(enter)) {}

protected:
    // Enter acts only when a row is current; otherwise the list handles the key as usual.
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
            enter_();
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }

private:
    std::function<void()> enter_;
};

qint64 idOf(const QTreeWidgetItem* item) {
    // 0 stands for "nothing chosen", both for no current item and for an item without an id.
    return item ? item->data(0, kIdRole).toLongLong() : 0;
}

} // namespace

SociosPanel::SociosPanel(QWidget* parent) : QWidget(parent) {
    notice_ = new QLabel(this);
    notice_->setWordWrap(true);
    // The notice is drawn in the same red as a member who owes.
    QPalette red = notice_->palette();
    red.setColor(QPalette::WindowText, QColor(QRgb(kOwesRed)));
    notice_->setPalette(red);
    cost_ = new QLabel(this);
    cost_->setWordWrap(true);
    fee_ = new QLabel(this);
    fee_->setWordWrap(true);

    // Enter on a row and a double-click both ask for "Modificar...", just like the button does.
    members_ = new EnterList([this] { emit changeRequested(); }, this);
    members_->setColumnCount(6);
    members_->setHeaderLabels({QStringLiteral("Nombre"), QStringLiteral("Participaciones"),
                               QStringLiteral("Desde"), QStringLiteral("Hasta"),
                               QStringLiteral("Pagado"), QStringLiteral("Debe")});
    members_->setRootIsDecorated(false);
    members_->setUniformRowHeights(true);
    members_->setAllColumnsShowFocus(true);
    members_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    members_->header()->setStretchLastSection(true);
    members_->setMinimumHeight(90);
    // Fires for every change of the current row; the flow then loads that member's payments.
    connect(members_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { emit memberChosen(idOf(item)); });
    connect(members_, &QTreeWidget::itemDoubleClicked, this, [this] { emit changeRequested(); });

    payments_ = new QTreeWidget(this);
    payments_->setColumnCount(4);
    payments_->setHeaderLabels({QStringLiteral("Fecha"), QStringLiteral("Importe"),
                                QStringLiteral("Forma"), QStringLiteral("Nota")});
    payments_->setRootIsDecorated(false);
    payments_->setUniformRowHeights(true);
    payments_->setAllColumnsShowFocus(true);
    payments_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    payments_->header()->setStretchLastSection(true);
    payments_->setMinimumHeight(60);

    // Each button just re-emits one of the panel's signals.
    const auto button = [this](const QString& text, void (SociosPanel::*signal)()) {
        auto* b = new QPushButton(text, this);
        connect(b, &QPushButton::clicked, this, signal);
        return b;
    };
    add_ = button(QStringLiteral("&Añadir socio..."), &SociosPanel::addRequested);
    change_ = button(QStringLiteral("&Modificar..."), &SociosPanel::changeRequested);
    leave_ = button(QStringLiteral("Dar de &baja"), &SociosPanel::leaveRequested);
    pay_ = button(QStringLiteral("Anotar &pago..."), &SociosPanel::payRequested);
    cancel_ = button(QStringLiteral("A&nular pago..."), &SociosPanel::cancelPaymentRequested);
    history_ = button(QStringLiteral("&Historial"), &SociosPanel::historyRequested);
    feeButton_ = button(QStringLiteral("Cuo&ta..."), &SociosPanel::feeRequested);

    auto* lists = new QVBoxLayout;
    lists->setSpacing(2);
    lists->addWidget(notice_);
    lists->addWidget(members_, 3);
    lists->addWidget(cost_);
    lists->addWidget(fee_);
    lists->addWidget(new QLabel(QStringLiteral("Pagos del socio elegido:"), this));
    lists->addWidget(payments_, 2);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(3);
    for (QPushButton* b : {add_, change_, leave_, pay_, cancel_, history_, feeButton_})
        buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(lists, 1);
    layout->addLayout(buttons);
}

void SociosPanel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Emitted after the base handling, so the flow can load a peña that was set while the panel
    // was hidden.
    emit shown();
}

void SociosPanel::apply(const SociosView& view) {
    notice_->setText(view.notice);
    notice_->setVisible(!view.notice.isEmpty());
    cost_->setText(view.costLine);
    cost_->setVisible(!view.costLine.isEmpty());
    fee_->setText(view.feeLine);
    fee_->setVisible(!view.feeLine.isEmpty());
    // The current id is read before clear() drops the items.
    const qint64 chosen = chosenMember();
    {
        // Blocked so that clearing and refilling emit no memberChosen for passing states; one
        // signal is sent at the end.
        const QSignalBlocker quiet(members_);
        members_->clear();
        QTreeWidgetItem* again = nullptr;
        for (const SociosRow& r : view.rows) {
            auto* item =
                new QTreeWidgetItem({r.name, r.shares, r.since, r.until, r.paid, r.account});
            item->setData(0, kIdRole, r.member);
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            item->setTextAlignment(4, Qt::AlignRight | Qt::AlignVCenter);
            // Ahead keeps the default color; Settled is green and Owes red, in the account column
            // only.
            if (r.tone != AccountTone::Ahead)
                item->setForeground(
                    5, QColor(QRgb(r.tone == AccountTone::Settled ? kSettledGreen : kOwesRed)));
            // A member who has left is greyed in columns 0 to 4; the account column keeps its
            // tone.
            if (r.left)
                for (int c = 0; c < 5; ++c)
                    item->setForeground(c, palette().color(QPalette::Disabled, QPalette::Text));
            members_->addTopLevelItem(item);
            if (r.member == chosen) again = item;
        }
        // Falls back to the first row; an empty list leaves no current item, so chosenMember()
        // gives 0.
        if (!again && members_->topLevelItemCount() > 0) again = members_->topLevelItem(0);
        members_->setCurrentItem(again);
    }
    // Sent even when the same member stays chosen, so the payments are always loaded again, with 0
    // when the list is empty.
    emit memberChosen(chosenMember());
}

void SociosPanel::applyPayments(const QList<PaymentRow>& rows) {
    // The payment id is read before the clear; these items carry no connected signals, so no
    // blocker is needed.
    const qint64 chosen = chosenPayment();
    payments_->clear();
    QTreeWidgetItem* again = nullptr;
    for (const PaymentRow& r : rows) {
        auto* item = new QTreeWidgetItem({r.day, r.amount, r.how, r.note});
        item->setData(0, kIdRole, r.id);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        // A cancelled payment and the counter-entry that cancels it are both greyed in every
        // column.
        if (r.cancelled || r.counterEntry)
            for (int c = 0; c < 4; ++c)
                item->setForeground(c, palette().color(QPalette::Disabled, QPalette::Text));
        payments_->addTopLevelItem(item);
        if (r.id == chosen) again = item;
    }
    // Falls back to the last row when the chosen payment is gone.
    if (!again && payments_->topLevelItemCount() > 0)
        again = payments_->topLevelItem(payments_->topLevelItemCount() - 1);
    payments_->setCurrentItem(again);
}

QList<QWidget*> SociosPanel::controls() const {
    return {members_, payments_, add_, change_, leave_, pay_, cancel_, history_, feeButton_};
}

qint64 SociosPanel::chosenMember() const {
    return idOf(members_->currentItem());
}

qint64 SociosPanel::chosenPayment() const {
    return idOf(payments_->currentItem());
}

// An id not in the list changes nothing. A match is set without a blocker, so memberChosen fires
// and the payments are loaded again.
void SociosPanel::chooseMember(qint64 member) {
    for (int i = 0; i < members_->topLevelItemCount(); ++i)
        if (idOf(members_->topLevelItem(i)) == member)
            members_->setCurrentItem(members_->topLevelItem(i));
}
