#pragma once

#include "members/accounts.h"
#include "platform/clock.h"
#include "store/memberstore.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class DataFiles;

// The Socios part of one peña, without widgets: what it shows, and each
// change checked, logged and stored as one transaction. Every change returns
// the sentence that refuses it (nothing was changed then), or nothing when
// it was done.

enum class AccountTone { Settled, Owes, Ahead };

struct SociosRow {
    qint64 member = 0;
    QString name, shares, since, until, paid, account;
    AccountTone tone = AccountTone::Settled;
    bool left = false;
};

struct SociosView {
    QString notice;        // why there is nothing, or why nothing can be changed
    QList<SociosRow> rows; // by name
    QString costLine;      // what was shared, and what no member was in on
    QString feeLine;       // what the members pay now
};

struct PaymentRow {
    qint64 id = 0;
    QString day, amount, how, note;
    bool cancelled = false;    // a counter-entry names it
    bool counterEntry = false; // it cancels another
};

struct HistoryRow {
    QString at, what, before, after;
};

struct MemberInput {
    QString name, phone, email;
    QString shares; // as typed
    QDate since;    // when the member comes in, or when new shares start
};

struct PaymentInput {
    qint64 member = 0;
    QDate day;
    QString amount; // as typed
    QString how;
    QString note;
};

struct FeeInput {
    int kind = FeeRecord::SharedCost;
    QString amount; // per share, for the fixed kinds
    QDate since;
};

using Refusal = std::optional<QString>;

// "Al corriente", "Debe 12,50 €", "A favor 5,00 €".
QString accountText(Cents balance);
AccountTone accountTone(Cents balance);
// "el coste de cada sorteo, repartido por participaciones", "cuota fija de
// 2,00 € por participación y semana desde el 04/03/2024".
QString feeText(const FeeRecord& fee);

class MemberBook {
public:
    MemberBook(MemberStore& store, const Clock& clock);

    // The peña shown: its ledger entry (0 when it has none), its first day
    // and the draws it played with their costs (members/drawcosts.h).
    void show(qint64 pena, QDate penaStart, QList<DrawCost> draws);
    // Peña `record` (from 1) of the open files, with the stored draws from
    // the earliest of its start and its members' on; none when 0 or gone.
    // False when it has no entry in socios.db to keep members under.
    bool showRecord(DataFiles& files, int record);
    void clear();
    // Reads the database again.
    void reload();

    qint64 pena() const { return pena_; }
    // The peña's first day, or its earliest member's when earlier (after the
    // reset of the hits moved CreatedOn to today).
    QDate start() const;
    QDate today() const { return clock_.today(); }
    const PenaMembersData& data() const { return data_; }
    const PenaAccounts& accounts() const { return accounts_; }
    const MemberRecord* member(qint64 id) const;
    const PaymentRecord* payment(qint64 id) const;

    SociosView view() const;
    QList<PaymentRow> paymentRows(qint64 member) const;
    QList<HistoryRow> history() const;
    // The day a new member is offered: the peña's first while it has none.
    QDate suggestedSince() const;

    Refusal addMember(const MemberInput& input);
    // Name, phone and e-mail; shares from `since` when they differ.
    Refusal changeMember(qint64 member, const MemberInput& input);
    // `until`: the last day in the peña.
    Refusal leave(qint64 member, QDate until);
    Refusal addPayment(const PaymentInput& input);
    // Asked before a payment is cancelled; a refusal when it cannot be.
    std::optional<QString> cancelQuestion(qint64 payment, Refusal* refusal) const;
    Refusal cancelPayment(qint64 payment, const QString& note);
    Refusal setFee(const FeeInput& input);

    // Why no change can be made now (no peña, a database that refuses them).
    Refusal refusedChange() const;

private:
    Refusal checkedMember(const MemberInput& input, qint64 self, MemberRecord& out) const;
    Refusal stored(const std::function<void()>& change);
    LogRecord logOf(const QString& what, const QString& before, const QString& after) const;
    QString describe(const MemberRecord& m) const;
    QString describe(const PaymentRecord& p) const;

    MemberStore& store_;
    const Clock& clock_;
    qint64 pena_ = 0;
    QDate penaStart_;
    QList<DrawCost> draws_;
    PenaMembersData data_;
    PenaAccounts accounts_;
};

// The ledger entry of peña `record` (from 1) of apuestas.dat, the ledger
// attached first when it is not; 0 when it has none kept in socios.db.
qint64 ledgerEntryOf(DataFiles& files, int record);
// What the deletion question adds for a peña with members: " Sus 6 socios
// y sus 40 pagos se conservan en socios.db."; empty without members.
QString keptMembersText(DataFiles& files, int record);
