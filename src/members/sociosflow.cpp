/*
 * Connects SociosPanel to MemberBook. The panel's signals start the actions here. Each action
 * first asks the book whether changes are refused, then opens one dialog whose submit function
 * calls the matching book method. When a dialog is accepted, the panel is filled again from
 * book_.view() and the chosen member is kept. Showing a peña is deferred through stale_ until the
 * panel comes into view, and only one dialog is open at a time, tracked in dialog_.
 */
#include "members/sociosflow.h"

#include "members/memberdialogs.h"
#include "members/memberinput.h"
#include "members/sociospanel.h"
#include "store/appstate.h"
#include "store/dates.h"

#include <QDateEdit>
#include <QPushButton>

SociosFlow::SociosFlow(AppState& state, Platform& platform, SociosPanel* panel, QWidget* window)
    : QObject(panel), state_(state), platform_(platform), panel_(panel), window_(window),
      book_(state.files.members(), platform.clock) {
    connect(panel_, &SociosPanel::shown, this, [this] {
        // A peña set while the panel was hidden is loaded only now, on the next show.
        if (stale_) refresh();
    });
    connect(panel_, &SociosPanel::memberChosen, this,
            [this](qint64 member) { panel_->applyPayments(book_.paymentRows(member)); });
    connect(panel_, &SociosPanel::addRequested, this, &SociosFlow::addMember);
    connect(panel_, &SociosPanel::changeRequested, this, &SociosFlow::changeMember);
    connect(panel_, &SociosPanel::leaveRequested, this, &SociosFlow::leave);
    connect(panel_, &SociosPanel::payRequested, this, &SociosFlow::addPayment);
    connect(panel_, &SociosPanel::cancelPaymentRequested, this, &SociosFlow::cancelPayment);
    connect(panel_, &SociosPanel::historyRequested, this, &SociosFlow::showHistory);
    connect(panel_, &SociosPanel::feeRequested, this, &SociosFlow::setFee);
}

void SociosFlow::showPena(int record) {
    record_ = record;
    stale_ = true;
    if (panel_->isVisible()) refresh();
}

void SociosFlow::refresh() {
    stale_ = false;
    // The peña is read only for a record above 0; its name is kept only when the book takes the
    // record.
    const auto pena = record_ > 0 ? state_.files.readPena(record_) : std::nullopt;
    penaName_ = book_.showRecord(state_.files, record_) ? pena->nameText() : QString();
    applyView();
}

void SociosFlow::applyView() {
    panel_->apply(book_.view());
}

bool SociosFlow::refused(const Refusal& refusal) {
    if (!refusal) return false;
    platform_.prompter.message(*refusal, kSociosTitle, MessageIcon::Exclamation);
    return true;
}

void SociosFlow::open(QDialog* dialog) {
    // A dialog still open is closed first. WA_DeleteOnClose deletes it, and the QPointer dialog_
    // then turns null.
    if (dialog_) dialog_->close();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog_ = dialog;
    // A change done: the part shows what the book now holds.
    connect(dialog, &QDialog::accepted, this, [this] {
        const qint64 chosen = panel_->chosenMember();
        applyView();
        panel_->chooseMember(chosen);
    });
    // open() does not block; the result arrives only through the accepted signal above.
    dialog->open();
}

void SociosFlow::addMember() {
    if (refused(book_.refusedChange())) return;
    auto* d = new MemberDialog(nullptr, book_.suggestedSince(), platform_.prompter, window_);
    // The submit function captures `d`. The dialog owns that function, so `d` is alive whenever it
    // runs.
    d->setSubmit([this, d] { return book_.addMember(d->input()); });
    open(d);
}

void SociosFlow::changeMember() {
    if (refused(book_.refusedChange())) return;
    // chosenMember() is 0 when no row is current, and the book then finds no member.
    const MemberRecord* m = book_.member(panel_->chosenMember());
    if (!m) {
        refused(sociostext::kNoMember);
        return;
    }
    auto* d = new MemberDialog(m, book_.today(), platform_.prompter, window_);
    const qint64 id = m->id;
    d->setSubmit([this, d, id] { return book_.changeMember(id, d->input()); });
    open(d);
}

void SociosFlow::leave() {
    if (refused(book_.refusedChange())) return;
    const MemberRecord* m = book_.member(panel_->chosenMember());
    if (!m) {
        refused(sociostext::kNoMember);
        return;
    }
    // A member who has already left is refused before any dialog opens.
    if (m->until.isValid()) {
        refused(QStringLiteral("%1 ya se dio de baja el %2.").arg(m->name, shortDate(m->until)));
        return;
    }
    auto* d = new LeaveDialog(m->name, book_.today(), platform_.prompter, window_);
    const qint64 id = m->id;
    d->setSubmit([this, d, id] { return book_.leave(id, d->until()); });
    open(d);
}

void SociosFlow::addPayment() {
    if (refused(book_.refusedChange())) return;
    if (book_.data().members.isEmpty()) {
        refused(
            QStringLiteral("La peña no tiene socios: añada uno primero con «Añadir socio...»."));
        return;
    }
    QList<std::pair<qint64, QString>> members;
    // The combo lists every row of the view in its order, including members who have left.
    for (const SociosRow& r : book_.view().rows)
        members.append({r.member, r.name});
    auto* d = new PaymentDialog(members, panel_->chosenMember(), book_.today(), platform_.prompter,
                                window_);
    d->setSubmit([this, d] {
        const PaymentInput in = d->input();
        const Refusal r = book_.addPayment(in);
        // Submit runs before accepted is emitted. The payer is chosen here, then the accepted
        // handler reads that choice, applies the view and chooses the payer again, so the new
        // payment shows in the list.
        if (!r) panel_->chooseMember(in.member);
        return r;
    });
    open(d);
}

void SociosFlow::cancelPayment() {
    Refusal refusal;
    const std::optional<QString> question = book_.cancelQuestion(panel_->chosenPayment(), &refusal);
    // When there is neither a refusal nor a question, the action ends silently.
    if (refused(refusal) || !question) return;
    if (!platform_.prompter.ask(*question, kSociosTitle, MessageIcon::Question)) return;
    const qint64 chosen = panel_->chosenMember();
    // No dialog is involved here, so the view is applied by hand. The payment is read from the
    // panel again after the question.
    if (refused(book_.cancelPayment(panel_->chosenPayment(), QString()))) return;
    applyView();
    panel_->chooseMember(chosen);
}

void SociosFlow::showHistory() {
    // History needs only a peña; refusedChange() is not asked, so history can be viewed even when
    // changes are refused.
    if (book_.pena() <= 0) {
        refused(sociostext::kNoPena);
        return;
    }
    open(new HistoryDialog(penaName_, book_.history(), window_));
}

void SociosFlow::setFee() {
    if (refused(book_.refusedChange())) return;
    // The dialog starts from the fee in force today, with today as the default start day.
    auto* d = new FeeDialog(feeOn(book_.data().fees, book_.today()), book_.today(),
                            platform_.prompter, window_);
    d->setSubmit([this, d] { return book_.setFee(d->input()); });
    open(d);
}
