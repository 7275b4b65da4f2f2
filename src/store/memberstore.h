#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

// The people of each peña in socios.db: members, their shares from a day on,
// what they pay (the cost of each draw shared, or a fixed fee), their
// payments and the log of every change. A peña is its ledger entry's id
// (store/ledger), which stays with it when its record number moves and after
// it is deleted. Only this store speaks SQL for them; the rest of the program
// sees the plain structs below. Each change is one transaction together with
// its log entry, durable when the call returns; payments and the log are
// never changed nor deleted.

struct ShareSpan {
    QDate since;
    int shares = 1; // 1..99
    bool operator==(const ShareSpan&) const = default;
};

struct MemberRecord {
    qint64 id = 0;
    QString name; // unique within its peña
    QString phone;
    QString email;
    QDate until;             // the last day in the peña; null while in it
    QList<ShareSpan> shares; // ascending; the first is when the member came in
    bool operator==(const MemberRecord&) const = default;
};

struct PaymentRecord {
    qint64 id = 0;
    qint64 member = 0;
    QDate day;
    qint64 cents = 0; // negative for a counter-entry
    QString how;      // "Efectivo", "Bizum", "Transferencia" or "Otro"
    QString note;
    qint64 cancels = 0; // the payment a counter-entry cancels; 0 for a payment
    bool operator==(const PaymentRecord&) const = default;
};

// What the members pay from a day on.
struct FeeRecord {
    enum Kind { SharedCost = 0, PerWeek = 1, PerMonth = 2 };
    QDate since;
    int kind = SharedCost;
    qint64 cents = 0; // per share, for the fixed kinds
    bool operator==(const FeeRecord&) const = default;
};

struct LogRecord {
    QDateTime at;
    QString what;
    QString before;
    QString after;
    bool operator==(const LogRecord&) const = default;
};

struct PenaMembersData {
    QList<MemberRecord> members;   // in the order they were added
    QList<PaymentRecord> payments; // in the order they were made
    QList<FeeRecord> fees;         // ascending
    bool operator==(const PenaMembersData&) const = default;
};

class MemberStore {
public:
    MemberStore();
    ~MemberStore();
    MemberStore(const MemberStore&) = delete;
    MemberStore& operator=(const MemberStore&) = delete;

    // Opens socios.db at `path` once the ledger has opened it (and brought its
    // schema up to date). `writable` is false when the ledger may not change
    // the file; `reason` then says why, and every change is refused with it.
    void open(const QString& path, bool writable, const QString& reason);
    void close();
    // The members can be read (the database is there, of this version).
    bool readable() const { return readable_; }
    // Why changes are refused; empty when they are taken.
    const QString& refusal() const { return refusal_; }

    // Nothing for a peña without members, or when nothing can be read.
    PenaMembersData load(qint64 pena) const;
    QList<LogRecord> log(qint64 pena) const; // oldest first
    int memberCount(qint64 pena) const;
    int paymentCount(qint64 pena) const;

    // Each throws StoreError with nothing changed: Unavailable with
    // refusal() when changes are refused, Access or Io when the database
    // could not be written.
    // `member` comes with one share span, the day it comes in.
    qint64 addMember(qint64 pena, const MemberRecord& member, const LogRecord& log);
    // The name, phone and e-mail of `member` (by its id), and shares from a
    // day on when given: a span on the day of the last one replaces it.
    void changeMember(qint64 pena, const MemberRecord& member,
                      const std::optional<ShareSpan>& share, const LogRecord& log);
    void setUntil(qint64 pena, qint64 member, QDate until, const LogRecord& log);
    qint64 addPayment(qint64 pena, const PaymentRecord& payment, const LogRecord& log);
    // A fee on the day of the last one replaces it.
    void setFee(qint64 pena, const FeeRecord& fee, const LogRecord& log);

private:
    struct Db;
    std::unique_ptr<Db> db_;
    bool readable_ = false;
    QString refusal_;
};
