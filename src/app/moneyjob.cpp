/*
 * Keeps one MoneyBook worked out for the latest inputs. update() skips inputs equal to the last
 * ones and prepares the book. It then computes the book at once when the cost is under
 * kBackgroundCost, or on a worker thread otherwise. The thread's end is posted back to this
 * object's thread as done(), which is dropped unless generation_ still matches; stop() and
 * finish() both bump generation_. keep() writes the book only while no thread runs, and restore()
 * reads it back before the first update.
 */
#include "app/moneyjob.h"

#include "store/fileops.h"
#include "store/storeerror.h"

#include <QFile>
#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <functional>
#include <thread>

struct MoneyJob::Worker {
    std::jthread thread;
};

MoneyJob::MoneyJob(QObject* parent) : QObject(parent) {}

MoneyJob::~MoneyJob() {
    stop();
}

bool MoneyJob::Inputs::sameAs(const Inputs& o) const {
    // Unchanged files hand out the same kept lists.
    const auto same = [](const auto& a, const auto& b, auto equal) {
        return a.size() == b.size() &&
               (a.constData() == b.constData() || std::equal(a.begin(), a.end(), b.begin(), equal));
    };
    // Only numbers, stars and date are compared for a draw.
    const auto sameDraw = [](const DrawRecord& x, const DrawRecord& y) {
        return x.numbers == y.numbers && x.stars == y.stars && x.drawDate == y.drawDate;
    };
    return counted == o.counted && same(draws, o.draws, sameDraw) &&
           same(prizes, o.prizes, std::equal_to<PrizeRecord>()) && penas.size() == o.penas.size() &&
           (penas.constData() == o.penas.constData() ||
            std::equal(
                penas.begin(), penas.end(), o.penas.begin(),
                [](const PenaRecord& x, const PenaRecord& y) { return x.encode() == y.encode(); }));
}

void MoneyJob::update(const QList<PenaRecord>& penas, const std::vector<CountedDraws>& counted,
                      const QList<DrawRecord>& draws, const QList<PrizeRecord>& prizes) {
    Inputs in{penas, counted, draws, prizes};
    // Inputs equal to the last ones leave the book and any running work alone. After stop(),
    // haveInputs_ is false, so the same inputs are taken again.
    if (haveInputs_ && in.sameAs(inputs_)) return;
    stop();
    inputs_ = std::move(in);
    haveInputs_ = true;
    book_.prepare(inputs_.penas, inputs_.counted, inputs_.draws, inputs_.prizes);
    if (book_.cost() < kBackgroundCost) {
        book_.compute();
        emit ready();
        return;
    }
    running_ = true;
    worker_ = std::make_unique<Worker>();
    QPointer<MoneyJob> self(this);
    const int generation = ++generation_;
    worker_->thread = std::jthread([this, self, generation](std::stop_token stop) {
        // A stopped compute returns false and posts nothing, so no ready() is emitted for it.
        if (!book_.compute(stop)) return;
        QMetaObject::invokeMethod(
            this,
            [self, generation] {
                if (self && self->generation_ == generation) self->done();
            },
            Qt::QueuedConnection);
    });
}

void MoneyJob::done() {
    if (!worker_) return;
    worker_->thread.join();
    worker_.reset();
    running_ = false;
    emit ready();
    emit workedOut();
}

void MoneyJob::restore(const QString& path) {
    if (!notAFileReason(path).isEmpty()) return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    book_.restore(file.readAll());
}

void MoneyJob::keep(FileOps& ops, const QString& path, const QString& workPath) {
    // The worker thread writes book_ while running, so nothing is saved until it has ended.
    if (running_) return;
    try {
        ops.replaceWith(workPath, path, {book_.saved()});
    } catch (const StoreError&) {
        // Only a cache: the next start works the amounts out again.
    }
}

void MoneyJob::stop() {
    ++generation_;
    if (!worker_) return;
    worker_->thread.request_stop();
    worker_->thread.join();
    worker_.reset();
    // What was worked out is kept; the next update asks for the rest.
    running_ = false;
    haveInputs_ = false;
}

void MoneyJob::finish() {
    ++generation_;
    if (!worker_) return;
    worker_->thread.join();
    worker_.reset();
    running_ = false;
    if (!book_.ready()) book_.compute();
    emit ready();
}
