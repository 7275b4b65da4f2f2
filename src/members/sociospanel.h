#pragma once

#include "members/memberbook.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

inline constexpr unsigned kSettledGreen = 0x00a000;
inline constexpr unsigned kOwesRed = 0xff0000;

// The "Socios" part of the peña shown: its members with their shares, what
// they paid and their account, the payments of the member chosen, and the
// buttons. It shows what the book returns and asks for the rest.
class SociosPanel : public QWidget {
    Q_OBJECT
public:
    explicit SociosPanel(QWidget* parent = nullptr);

    // The member chosen stays chosen while it is still listed.
    void apply(const SociosView& view);
    void applyPayments(const QList<PaymentRow>& rows);
    qint64 chosenMember() const;
    qint64 chosenPayment() const;
    void chooseMember(qint64 member);

    QTreeWidget* memberList() const { return members_; }
    QTreeWidget* paymentList() const { return payments_; }
    QLabel* noticeLabel() const { return notice_; }
    QLabel* costLabel() const { return cost_; }
    QLabel* feeLabel() const { return fee_; }
    QPushButton* addButton() const { return add_; }
    QPushButton* changeButton() const { return change_; }
    QPushButton* leaveButton() const { return leave_; }
    QPushButton* payButton() const { return pay_; }
    QPushButton* cancelPaymentButton() const { return cancel_; }
    QPushButton* historyButton() const { return history_; }
    QPushButton* feeButton() const { return feeButton_; }
    // Every control, in the order Tab reaches them.
    QList<QWidget*> controls() const;

signals:
    void addRequested();
    void changeRequested();
    void leaveRequested();
    void payRequested();
    void cancelPaymentRequested();
    void historyRequested();
    void feeRequested();
    void memberChosen(qint64 member); // 0: none
    void shown();                     // the part came into view

protected:
    void showEvent(QShowEvent* event) override;

private:
    QTreeWidget* members_;
    QTreeWidget* payments_;
    QLabel* notice_;
    QLabel* cost_;
    QLabel* fee_;
    QPushButton* add_;
    QPushButton* change_;
    QPushButton* leave_;
    QPushButton* pay_;
    QPushButton* cancel_;
    QPushButton* history_;
    QPushButton* feeButton_;
};
