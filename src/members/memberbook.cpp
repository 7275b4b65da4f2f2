/*
 * Keeps one peña's members, payments and fees as loaded from MemberStore, together with the draws'
 * costs, and the accounts worked out from both. show, showRecord and clear set which peña is
 * shown, then reload reads the store and recomputes the accounts. view, paymentRows and history
 * turn that state into Spanish display text. Each change checks refusedChange, validates its input
 * against start() and today(), and builds a log entry with before and after descriptions. The
 * write then goes through stored, which reloads on success or turns a StoreError into a message. A
 * Refusal holding no value means the change went through or had nothing to do.
 */
#include "members/memberbook.h"

#include "check/moneytext.h"
#include "members/drawcosts.h"
#include "members/memberinput.h"
#include "store/datafiles.h"
#include "store/dates.h"
#include "store/storeerror.h"

#include <algorithm>

namespace {

QString day(QDate d) {
    return shortDate(d);
}

QString sharesText(int shares) {
    return shares == 1 ? QStringLiteral("1 participación")
                       : QStringLiteral("%1 participaciones").arg(shares);
}

bool sameName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

QString orDash(const QString& text) {
    return text.isEmpty() ? QStringLiteral("—") : text;
}

} // namespace

// balance is paid less owed, so a negative balance means the member owes: -1250 gives "Debe " with
// the euros text for 1250 cents.
QString accountText(Cents balance) {
    if (balance == 0) return sociostext::kSettled;
    if (balance < 0) return QStringLiteral("Debe ") + eurosText(-balance);
    return QStringLiteral("A favor ") + eurosText(balance);
}

AccountTone accountTone(Cents balance) {
    return balance == 0  ? AccountTone::Settled
           : balance < 0 ? AccountTone::Owes
                         : AccountTone::Ahead;
}

QString feeText(const FeeRecord& fee) {
    QString text;
    switch (fee.kind) {
    case FeeRecord::PerWeek:
        text =
            QStringLiteral("cuota fija de %1 por participación y semana").arg(eurosText(fee.cents));
        break;
    case FeeRecord::PerMonth:
        text = QStringLiteral("cuota fija de %1 por participación y mes").arg(eurosText(fee.cents));
        break;
    default:
        text = QStringLiteral("el coste de cada sorteo, repartido por participaciones");
        break;
    }
    if (fee.since.isValid()) text += QStringLiteral(" desde el ") + day(fee.since);
    return text;
}

MemberBook::MemberBook(MemberStore& store, const Clock& clock) : store_(store), clock_(clock) {}

// Draws are set before reload, because reload recomputes the accounts from them.
void MemberBook::show(qint64 pena, QDate penaStart, QList<DrawCost> draws) {
    pena_ = pena;
    penaStart_ = penaStart;
    draws_ = std::move(draws);
    reload();
}

// record is the peña's 1-based position in the data files. A record without a ledger entry clears
// the book and returns false.
bool MemberBook::showRecord(DataFiles& files, int record) {
    const auto pena = record > 0 ? files.readPena(record) : std::nullopt;
    const qint64 id = pena ? ledgerEntryOf(files, record) : 0;
    if (id <= 0) {
        clear();
        return false;
    }
    const QDate start = dateFromOle(pena->createdOn);
    // The draws from the earliest member on: known once the members are read.
    show(id, start, {});
    // The first show loads this peña's members so that start() sees their earliest day; without
    // it, start() would read the previously shown peña's members.
    show(id, start, drawCosts(*pena, this->start(), files.readAllDraws(), files.readAllPrizes()));
    return true;
}

void MemberBook::clear() {
    pena_ = 0;
    penaStart_ = QDate();
    draws_.clear();
    reload();
}

// With no peña the data is empty, but the accounts are still recomputed so that view and the
// checks never see stale totals.
void MemberBook::reload() {
    data_ = pena_ > 0 ? store_.load(pena_) : PenaMembersData();
    accounts_ = accountsOf(data_, draws_, today());
}

// The earliest of the peña's creation day and every member's first share day, with null days
// skipped. Example: a peña created 10 March with a member since 1 February starts 1 February.
QDate MemberBook::start() const {
    QDate start = penaStart_;
    for (const MemberRecord& m : data_.members)
        if (const QDate s = sinceOf(m); s.isValid() && (!start.isValid() || s < start)) start = s;
    return start;
}

// Before any member exists, the peña's start is offered unless it lies after today; otherwise
// today.
QDate MemberBook::suggestedSince() const {
    const QDate s = start();
    return data_.members.isEmpty() && s.isValid() && s <= today() ? s : today();
}

const MemberRecord* MemberBook::member(qint64 id) const {
    for (const MemberRecord& m : data_.members)
        if (m.id == id) return &m;
    return nullptr;
}

const PaymentRecord* MemberBook::payment(qint64 id) const {
    for (const PaymentRecord& p : data_.payments)
        if (p.id == id) return &p;
    return nullptr;
}

// accounts_.members is in the same order as data_.members, so index i pairs them. The rows are
// sorted by name only after they are built.
SociosView MemberBook::view() const {
    SociosView v;
    if (pena_ <= 0) {
        v.notice = store_.readable() ? QStringLiteral("Elija una peña en la lista.")
                                     : QStringLiteral("Los socios no están disponibles: %1: %2.")
                                           .arg(kLedgerFile, store_.refusal());
        return v;
    }
    if (!store_.refusal().isEmpty())
        v.notice = QStringLiteral("No se puede cambiar %1: %2.").arg(kLedgerFile, store_.refusal());
    for (qsizetype i = 0; i < data_.members.size(); ++i) {
        const MemberRecord& m = data_.members[i];
        const MemberAccount& a = accounts_.members[i];
        SociosRow r;
        r.member = m.id;
        r.name = m.name;
        // The shares shown are those of the latest span, also for a member who has left.
        r.shares = m.shares.isEmpty() ? QString() : QString::number(m.shares.last().shares);
        r.since = day(sinceOf(m));
        r.until = m.until.isValid() ? day(m.until) : QString();
        r.paid = eurosText(a.paid);
        r.account = accountText(a.balance());
        r.tone = accountTone(a.balance());
        r.left = m.until.isValid();
        v.rows.append(r);
    }
    std::stable_sort(v.rows.begin(), v.rows.end(), [](const SociosRow& a, const SociosRow& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });
    const FeeRecord now = feeOn(data_.fees, today());
    v.feeLine = QStringLiteral("Pagan: ") + feeText(now) + QLatin1Char('.');
    // Only draws falling under a shared cost are counted here; draws under a fixed fee are in
    // neither count.
    const int draws = accounts_.sharedDraws + accounts_.unsharedDraws;
    if (draws == 0) {
        v.costLine =
            QStringLiteral("Ningún sorteo guardado que repartir desde el %1.").arg(day(start()));
    } else {
        v.costLine = QStringLiteral("Repartido: %1 de %2 sorteos desde el %3")
                         .arg(eurosText(accounts_.sharedCost))
                         .arg(accounts_.sharedDraws)
                         .arg(day(start()));
        if (accounts_.unsharedDraws > 0)
            v.costLine += QStringLiteral("; sin socios: %1 de %2 sorteos")
                              .arg(eurosText(accounts_.unsharedCost))
                              .arg(accounts_.unsharedDraws);
        v.costLine += QLatin1Char('.');
    }
    // The fixed fees total is appended in either branch, so it also follows the no-draws line.
    if (accounts_.fixedFees > 0)
        v.costLine += QStringLiteral(" Cuotas fijas: %1.").arg(eurosText(accounts_.fixedFees));
    return v;
}

// Rows keep the stored payment order. A counter-entry names the day of the payment it cancels, or
// "?" when that payment is not found. A payment is marked cancelled when any payment points to it
// through cancels.
QList<PaymentRow> MemberBook::paymentRows(qint64 member) const {
    QList<PaymentRow> rows;
    for (const PaymentRecord& p : data_.payments) {
        if (p.member != member) continue;
        PaymentRow r;
        r.id = p.id;
        r.day = day(p.day);
        r.amount = eurosText(p.cents);
        r.how = p.how;
        r.counterEntry = p.cancels > 0;
        if (r.counterEntry) {
            const PaymentRecord* cancelled = payment(p.cancels);
            r.note = QStringLiteral("Anula el pago del %1")
                         .arg(cancelled ? day(cancelled->day) : QStringLiteral("?"));
            if (!p.note.isEmpty()) r.note += QStringLiteral(": ") + p.note;
        } else {
            r.note = p.note;
        }
        for (const PaymentRecord& q : data_.payments)
            if (q.cancels == p.id) r.cancelled = true;
        if (r.cancelled)
            r.note = QStringLiteral("(anulado)") +
                     (r.note.isEmpty() ? QString() : QLatin1Char(' ') + r.note);
        rows.append(r);
    }
    return rows;
}

// Each entry shows its time to the minute; an empty before or after value is shown as a dash.
QList<HistoryRow> MemberBook::history() const {
    QList<HistoryRow> rows;
    if (pena_ <= 0) return rows;
    for (const LogRecord& l : store_.log(pena_))
        rows.append({l.at.toString(QStringLiteral("dd/MM/yyyy HH:mm")), l.what, orDash(l.before),
                     orDash(l.after)});
    return rows;
}

// A store refusal is reported before a missing peña, so an unreadable file is named even when no
// peña is chosen.
Refusal MemberBook::refusedChange() const {
    if (!store_.refusal().isEmpty())
        return QStringLiteral("No se puede cambiar %1: %2. No se ha cambiado nada.")
            .arg(kLedgerFile, store_.refusal());
    if (pena_ <= 0) return sociostext::kNoPena;
    return std::nullopt;
}

// Only StoreError is caught; the message depends on its kind, and the book keeps its current data.
// On success the book reloads, so data_ and accounts_ match what was just written.
Refusal MemberBook::stored(const std::function<void()>& change) {
    try {
        change();
    } catch (const StoreError& e) {
        // Nothing was changed: what is shown is what the file holds, even
        // while a full disk keeps it from being read again.
        switch (e.kind()) {
        case StoreError::Kind::Unavailable:
            return QStringLiteral("No se puede cambiar %1: %2. No se ha cambiado nada.")
                .arg(kLedgerFile, store_.refusal());
        case StoreError::Kind::Access:
            return QStringLiteral("No hay permiso para escribir en %1. No se ha cambiado nada.")
                .arg(kLedgerFile);
        default:
            return QStringLiteral("No se ha podido guardar en %1 (disco lleno o sin permiso de "
                                  "escritura). No se ha cambiado nada.")
                .arg(kLedgerFile);
        }
    }
    reload();
    return std::nullopt;
}

LogRecord MemberBook::logOf(const QString& what, const QString& before,
                            const QString& after) const {
    return {QDateTime(clock_.today(), clock_.timeOfDay()), what, before, after};
}

QString MemberBook::describe(const MemberRecord& m) const {
    QStringList spans;
    for (const ShareSpan& s : m.shares)
        spans.append(QStringLiteral("%1 desde el %2").arg(sharesText(s.shares), day(s.since)));
    QString text = m.name + QStringLiteral(": ") + spans.join(QStringLiteral(", "));
    if (m.until.isValid()) text += QStringLiteral(", hasta el ") + day(m.until);
    if (!m.phone.isEmpty()) text += QStringLiteral(", teléfono ") + m.phone;
    if (!m.email.isEmpty()) text += QStringLiteral(", correo ") + m.email;
    return text;
}

QString MemberBook::describe(const PaymentRecord& p) const {
    const MemberRecord* m = member(p.member);
    QString text =
        QStringLiteral("%1: %2 el %3, %4")
            .arg(m ? m->name : QStringLiteral("?"), eurosText(p.cents), day(p.day), p.how);
    if (!p.note.isEmpty()) text += QStringLiteral(" (") + p.note + QLatin1Char(')');
    return text;
}

// Fills out's name, phone and email, normalized, even when it refuses. self is left out of the
// duplicate check, so a member keeps its own name; 0 checks against everyone. The first problem
// found (name, duplicate name, phone, email) is returned.
Refusal MemberBook::checkedMember(const MemberInput& input, qint64 self, MemberRecord& out) const {
    out.name = memberName(input.name);
    out.phone = input.phone.trimmed();
    out.email = input.email.trimmed();
    if (Refusal r = nameProblem(out.name)) return r;
    for (const MemberRecord& m : data_.members)
        if (m.id != self && sameName(m.name, out.name))
            return QStringLiteral("Ya hay un socio que se llama «%1» en esta peña.").arg(m.name);
    if (Refusal r = phoneProblem(out.phone)) return r;
    if (Refusal r = emailProblem(out.email)) return r;
    return std::nullopt;
}

// A new member starts with a single span from input.since, which must fall between start() and
// today.
Refusal MemberBook::addMember(const MemberInput& input) {
    if (Refusal r = refusedChange()) return r;
    MemberRecord m;
    if (Refusal r = checkedMember(input, 0, m)) return r;
    const std::optional<int> shares = parseShares(input.shares);
    if (!shares) return sociostext::kSharesWrong;
    if (Refusal r = dayProblem(input.since, start(), today())) return r;
    m.shares = {{input.since, *shares}};
    const LogRecord log = logOf(QStringLiteral("Alta de socio"), QString(), describe(m));
    return stored([&] { store_.addMember(pena_, m, log); });
}

// m starts as a copy of old, so fields not taken from the input are kept. Shares only change when
// the count differs from the latest span's. span is passed to the store only then and is empty
// otherwise.
Refusal MemberBook::changeMember(qint64 id, const MemberInput& input) {
    if (Refusal r = refusedChange()) return r;
    const MemberRecord* old = member(id);
    if (!old) return sociostext::kNoMember;
    MemberRecord m = *old;
    if (Refusal r = checkedMember(input, id, m)) return r;
    const std::optional<int> shares = parseShares(input.shares);
    if (!shares) return sociostext::kSharesWrong;
    std::optional<ShareSpan> span;
    // A member without spans is compared against a count of 0 from a null day.
    const ShareSpan last = old->shares.isEmpty() ? ShareSpan{sinceOf(*old), 0} : old->shares.last();
    if (*shares != last.shares) {
        if (old->until.isValid())
            return QStringLiteral("%1 se dio de baja el %2: sus participaciones ya no cambian.")
                .arg(old->name, day(old->until));
        if (Refusal r = dayProblem(input.since, start(), today())) return r;
        if (input.since < last.since)
            return QStringLiteral("Las participaciones nuevas no pueden empezar antes del %1, "
                                  "cuando empezaron las que tiene ahora.")
                .arg(day(last.since));
        const MemberAccount* a = accounts_.of(id);
        // Dues from input.since on would use the new count, and days up to paidThrough are already
        // covered by payments.
        if (a && a->paidThrough.isValid() && input.since <= a->paidThrough)
            return QStringLiteral("Las participaciones no pueden cambiar el %1: %2 tiene pagado "
                                  "hasta el %3. Elija un día posterior.")
                .arg(day(input.since), old->name, day(a->paidThrough));
        span = ShareSpan{input.since, *shares};
        // A change on the same day as the current span replaces it, so no two spans share a day.
        if (input.since == last.since)
            m.shares.last() = *span;
        else
            m.shares.append(*span);
    }
    // An unchanged member is neither stored nor logged, and the call still counts as accepted.
    if (m == *old) return std::nullopt;
    const LogRecord log = logOf(QStringLiteral("Cambio de socio"), describe(*old), describe(m));
    return stored([&] { store_.changeMember(pena_, m, span, log); });
}

// The leaving day must be between start() and today and not before the current span began.
// sharesOn still counts the leaving day itself.
Refusal MemberBook::leave(qint64 id, QDate until) {
    if (Refusal r = refusedChange()) return r;
    const MemberRecord* old = member(id);
    if (!old) return sociostext::kNoMember;
    if (old->until.isValid())
        return QStringLiteral("%1 ya se dio de baja el %2.").arg(old->name, day(old->until));
    if (Refusal r = dayProblem(until, start(), today())) return r;
    const QDate last = old->shares.isEmpty() ? QDate() : old->shares.last().since;
    if (last.isValid() && until < last)
        return QStringLiteral("La baja no puede ser anterior al %1, cuando empezaron sus "
                              "participaciones actuales.")
            .arg(day(last));
    MemberRecord m = *old;
    m.until = until;
    const LogRecord log = logOf(QStringLiteral("Baja de socio"), describe(*old), describe(m));
    return stored([&] { store_.setUntil(pena_, id, until, log); });
}

// The checks run in order: member, day, amount, upper limit, way, note. The first failure is
// returned and nothing is stored.
Refusal MemberBook::addPayment(const PaymentInput& input) {
    if (Refusal r = refusedChange()) return r;
    if (!member(input.member)) return sociostext::kNoMember;
    if (Refusal r = dayProblem(input.day, start(), today())) return r;
    const std::optional<Cents> cents = parseEuros(input.amount);
    if (!cents) return sociostext::kAmountWrong;
    if (*cents > kMaxPaymentCents) return sociostext::kAmountTooHigh;
    if (!paymentWays().contains(input.how)) return sociostext::kWayWrong;
    const QString note = input.note.simplified();
    if (Refusal r = noteProblem(note)) return r;
    PaymentRecord p;
    p.member = input.member;
    p.day = input.day;
    p.cents = *cents;
    p.how = input.how;
    p.note = note;
    const LogRecord log = logOf(QStringLiteral("Pago"), QString(), describe(p));
    return stored([&] { store_.addPayment(pena_, p, log); });
}

// refusal must not be null; it is always overwritten and holds no value when the question is
// returned. Counter-entries, and payments that already have one, cannot be cancelled.
std::optional<QString> MemberBook::cancelQuestion(qint64 id, Refusal* refusal) const {
    *refusal = refusedChange();
    if (*refusal) return std::nullopt;
    const PaymentRecord* p = payment(id);
    if (!p) {
        *refusal = sociostext::kNoPayment;
        return std::nullopt;
    }
    if (p->cancels > 0) {
        *refusal = QStringLiteral("Una anulación no se puede anular.");
        return std::nullopt;
    }
    for (const PaymentRecord& q : data_.payments)
        if (q.cancels == id) {
            *refusal = QStringLiteral("Ese pago ya está anulado.");
            return std::nullopt;
        }
    const MemberRecord* m = member(p->member);
    return QStringLiteral("¿Anular el pago de %1 del %2 de %3? El pago y su anulación quedan "
                          "en la lista.")
        .arg(eurosText(p->cents), day(p->day), m ? m->name : QStringLiteral("?"));
}

// cancelQuestion has already refused a missing payment, so payment(id) is found here. The
// counter-entry is dated today with the same member and way and negated cents. For example, a
// 2000-cent payment gets -2000, so the member's paid total nets it out.
Refusal MemberBook::cancelPayment(qint64 id, const QString& note) {
    Refusal refusal;
    cancelQuestion(id, &refusal);
    if (refusal) return refusal;
    const QString text = note.simplified();
    if (Refusal r = noteProblem(text)) return r;
    const PaymentRecord original = *payment(id);
    PaymentRecord counter;
    counter.member = original.member;
    counter.day = today();
    counter.cents = -original.cents;
    counter.how = original.how;
    counter.note = text;
    counter.cancels = original.id;
    QString after = QStringLiteral("anulado el ") + day(counter.day);
    if (!text.isEmpty()) after += QStringLiteral(" (") + text + QLatin1Char(')');
    const LogRecord log = logOf(QStringLiteral("Pago anulado"), describe(original), after);
    return stored([&] { store_.addPayment(pena_, counter, log); });
}

// A shared cost keeps the record's default cents. A fixed fee needs a valid amount within the
// payment limit. The new fee may not start before the current last fee, which keeps fees ascending
// for accountsOf, nor on or before any member's paidThrough.
Refusal MemberBook::setFee(const FeeInput& input) {
    if (Refusal r = refusedChange()) return r;
    FeeRecord fee;
    fee.kind = input.kind;
    fee.since = input.since;
    if (fee.kind != FeeRecord::SharedCost && fee.kind != FeeRecord::PerWeek &&
        fee.kind != FeeRecord::PerMonth)
        return QStringLiteral("Elija cómo pagan los socios.");
    if (fee.kind != FeeRecord::SharedCost) {
        const std::optional<Cents> cents = parseEuros(input.amount);
        if (!cents) return sociostext::kAmountWrong;
        if (*cents > kMaxPaymentCents) return sociostext::kAmountTooHigh;
        fee.cents = *cents;
    }
    if (Refusal r = dayProblem(fee.since, start(), today())) return r;
    const FeeRecord last = data_.fees.isEmpty() ? FeeRecord() : data_.fees.last();
    if (last.since.isValid() && fee.since < last.since)
        return QStringLiteral("La cuota nueva no puede empezar antes del %1, cuando empezó la que "
                              "hay ahora.")
            .arg(day(last.since));
    // The latest paidThrough across all members, or null when no member has any covered day.
    QDate paid;
    for (const MemberAccount& a : accounts_.members)
        if (a.paidThrough.isValid() && (!paid.isValid() || a.paidThrough > paid))
            paid = a.paidThrough;
    if (paid.isValid() && fee.since <= paid)
        return QStringLiteral("La cuota no puede cambiar el %1: hay socios que tienen pagado "
                              "hasta el %2. Elija un día posterior.")
            .arg(day(fee.since), day(paid));
    // Compared with the fee already in force on that day; the same kind and amount stores nothing
    // and is accepted.
    const FeeRecord now = feeOn(data_.fees, fee.since);
    if (now.kind == fee.kind && now.cents == fee.cents) return std::nullopt;
    const LogRecord log = logOf(QStringLiteral("Cuota"), feeText(now), feeText(fee));
    return stored([&] { store_.setFee(pena_, fee, log); });
}

// record is a 1-based position in the peña list; out of range gives 0. The ledger is attached
// again when it does not match the current list, then the entry at the same position gives the id,
// or 0 when the ledger is shorter.
qint64 ledgerEntryOf(DataFiles& files, int record) {
    const QList<PenaRecord> penas = files.readAllPenas();
    if (record < 1 || record > penas.size()) return 0;
    if (!files.ledger().isAttachedTo(penas)) files.attachLedger();
    const QList<LedgerPena>& entries = files.ledger().penas();
    return record <= entries.size() ? entries[record - 1].id : 0;
}

// Returns a sentence fragment starting with a space, or empty when the peña has no ledger entry or
// no members. Example: 3 members and 1 payment give " Sus 3 socios y su pago se conservan en "
// followed by the ledger file name.
QString keptMembersText(DataFiles& files, int record) {
    const qint64 pena = ledgerEntryOf(files, record);
    if (pena <= 0) return {};
    const int members = files.members().memberCount(pena);
    if (members == 0) return {};
    const int payments = files.members().paymentCount(pena);
    const QString who =
        members == 1 ? QStringLiteral("Su socio") : QStringLiteral("Sus %1 socios").arg(members);
    const QString paid = payments == 0   ? QString()
                         : payments == 1 ? QStringLiteral(" y su pago")
                                         : QStringLiteral(" y sus %1 pagos").arg(payments);
    return QStringLiteral(" %1%2 se conservan en %3.").arg(who, paid, kLedgerFile);
}
