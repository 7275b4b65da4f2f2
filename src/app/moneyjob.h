#pragma once

#include "check/money.h"

#include <QObject>
#include <memory>

// The all-peñas amounts for the window: worked out at once when little has
// changed since the last time (a download's new draws, a peña created or
// deleted), beside the window when much has (the first time, an import),
// and a newer change stops the one running.
class MoneyJob : public QObject {
    Q_OBJECT
public:
    explicit MoneyJob(QObject* parent = nullptr);
    ~MoneyJob() override;

    // New inputs; ready() follows at once or once the work beside the window ends.
    void update(const QList<PenaRecord>& penas, const std::vector<CountedDraws>& counted,
                const QList<DrawRecord>& draws, const QList<PrizeRecord>& prizes);
    bool isReady() const { return !running_; }
    // Only while isReady().
    const MoneyBook& book() const { return book_; }
    // Waits for the work beside the window (tests, benchmarks, closing).
    void finish();
    // Past this many bet checks the work goes beside the window.
    static constexpr qint64 kBackgroundCost = 20'000'000;

signals:
    void ready();

private:
    struct Inputs {
        QList<PenaRecord> penas;
        std::vector<CountedDraws> counted;
        QList<DrawRecord> draws;
        QList<PrizeRecord> prizes;
        bool sameAs(const Inputs& other) const;
    };
    struct Worker;
    void stop();
    void done();

    MoneyBook book_;
    Inputs inputs_;
    bool haveInputs_ = false;
    bool running_ = false;
    int generation_ = 0; // of the running work; an older one's end is ignored
    std::unique_ptr<Worker> worker_;
};
