#pragma once

#include "members/sociosdialog.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QTreeWidget;

// "Añadir socio..." and "Modificar...": name, phone, e-mail, shares and the
// day they start from.
class MemberDialog : public SociosDialog {
    Q_OBJECT
public:
    // `member` null: a new member, coming in on `since`.
    MemberDialog(const MemberRecord* member, QDate since, Prompter& prompter, QWidget* parent);
    MemberInput input() const;

    QLineEdit* nameBox() const { return name_; }
    QLineEdit* phoneBox() const { return phone_; }
    QLineEdit* emailBox() const { return email_; }
    QLineEdit* sharesBox() const { return shares_; }
    QDateEdit* sinceBox() const { return since_; }

private:
    QLineEdit* name_;
    QLineEdit* phone_;
    QLineEdit* email_;
    QLineEdit* shares_;
    QDateEdit* since_;
};

// "Dar de baja": the last day in the peña.
class LeaveDialog : public SociosDialog {
    Q_OBJECT
public:
    LeaveDialog(const QString& name, QDate until, Prompter& prompter, QWidget* parent);
    QDate until() const;
    QDateEdit* untilBox() const { return until_; }

private:
    QDateEdit* until_;
};

// "Anotar pago...": who, when, how much, how and a note.
class PaymentDialog : public SociosDialog {
    Q_OBJECT
public:
    // The members offered (id, name), `chosen` first selected.
    PaymentDialog(const QList<std::pair<qint64, QString>>& members, qint64 chosen, QDate day,
                  Prompter& prompter, QWidget* parent);
    PaymentInput input() const;

    QComboBox* memberBox() const { return member_; }
    QDateEdit* dayBox() const { return day_; }
    QLineEdit* amountBox() const { return amount_; }
    QComboBox* wayBox() const { return way_; }
    QLineEdit* noteBox() const { return note_; }

private:
    QComboBox* member_;
    QDateEdit* day_;
    QLineEdit* amount_;
    QComboBox* way_;
    QLineEdit* note_;
};

// "Cuota...": the cost of each draw shared, or a fixed amount per share and
// week or month, from a day on.
class FeeDialog : public SociosDialog {
    Q_OBJECT
public:
    FeeDialog(const FeeRecord& now, QDate since, Prompter& prompter, QWidget* parent);
    FeeInput input() const;

    QRadioButton* sharedOption() const { return shared_; }
    QRadioButton* fixedOption() const { return fixed_; }
    QLineEdit* amountBox() const { return amount_; }
    QComboBox* periodBox() const { return period_; }
    QDateEdit* sinceBox() const { return since_; }

private:
    QRadioButton* shared_;
    QRadioButton* fixed_;
    QLineEdit* amount_;
    QComboBox* period_;
    QDateEdit* since_;
};

// "Historial": every change of the peña's members, oldest first; read only.
class HistoryDialog : public QDialog {
    Q_OBJECT
public:
    HistoryDialog(const QString& penaName, const QList<HistoryRow>& rows, QWidget* parent);
    QTreeWidget* list() const { return list_; }

private:
    QTreeWidget* list_;
};
