#pragma once

#include "check/money.h"

#include <QObject>
#include <QString>
#include <memory>

class FileOps;

inline const QString kMoneyCacheFile = QStringLiteral("importes.cache");
inline const QString kMoneyCacheWorkFile = QStringLiteral("importes.tmp");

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
    // Waits for the work beside the window (tests, benchmarks).
    void finish();
    // Stops it, keeping what was worked out (closing).
    void cancel() { stop(); }
    // Past this many bet checks the work goes beside the window.
    static constexpr qint64 kBackgroundCost = 20'000'000;

    // The book kept between runs ("importes.cache" in the data folder): read
    // before the first update, written when the program ends and after work
    // beside the window. Only a cache: a missing or damaged one costs the work.
    void restore(const QString& path);
    void keep(FileOps& ops, const QString& path, const QString& workPath);

signals:
    void ready();
    // Work beside the window ended: worth keeping.
    void workedOut();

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
