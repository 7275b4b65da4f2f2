#pragma once

// The program folder the tick and money benchmarks share: `draws` Tuesday
// and Friday draws up to Tuesday 24 November 2026, each with its 13 prizes
// in premios.dat, and 999 peñas of 24 bets playing "Todos", created at random
// over those years and counted up to the newest draw; the results service on
// 127.0.0.1 knows two more. Built against the code of any commit by
// bench/before.sh, so it uses only what every version of the program has.
#include "app/mainwindow.h"
#include "platform/qtplatform.h"
#include "store/appstate.h"
#include "store/dates.h"
#include "support/answers.h"
#include "support/resultsserver.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>
#if __has_include("app/moneyjob.h")
#include "app/moneyjob.h"
#endif

// Waits for what the window works out beside itself after a change (the
// amounts, in the versions that do so), so its cost is not hidden.
inline void settle(MainWindow& window) {
#if __has_include("app/moneyjob.h")
    if (window.moneyJob()) window.moneyJob()->finish();
#else
    (void)window;
#endif
}

// The benchmarks' main: offscreen, with an application for the windows.
inline int runBenchmarks(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

class BenchPrompter : public Prompter {
public:
    bool yes = false; // the answer to every question
    void message(const QString& text, const QString&, MessageIcon) override {
        if (qEnvironmentVariableIsSet("VANTIKO_BENCH_MESSAGES"))
            fprintf(stderr, "%s\n", qPrintable(text));
    }
    bool ask(const QString&, const QString&, MessageIcon) override { return yes; }
};

class FixedDay : public Clock {
public:
    explicit FixedDay(QDate day) : day_(day) {}
    QDate today() const override { return day_; }
    QTime timeOfDay() const override { return QTime(22, 0); }

private:
    QDate day_;
};

inline QList<int> distinct(std::mt19937& rng, int count, int hi) {
    QList<int> out;
    std::uniform_int_distribution<int> pick(1, hi);
    while (out.size() < count) {
        const int v = pick(rng);
        if (!out.contains(v)) out.append(v);
    }
    std::sort(out.begin(), out.end());
    return out;
}

struct BenchFolder {
    QTemporaryDir dir;
    QByteArray penas, draws, prizes;
    QList<AnswerDraw> answer; // newest first
    static inline const QDate kLastStored{2026, 11, 24};

    explicit BenchFolder(int drawCount) {
        std::mt19937 rng(2004);
        QList<QDate> days;
        for (QDate d = kLastStored; days.size() < drawCount;
             d = d.addDays(d.dayOfWeek() == Qt::Tuesday ? -4 : -3))
            days.prepend(d);
        for (const QDate& day : days) {
            DrawRecord draw;
            const QList<int> n = distinct(rng, 5, 50), s = distinct(rng, 2, 12);
            for (int k = 0; k < 5; ++k)
                draw.numbers[k] = qint16(n[k]);
            for (int k = 0; k < 2; ++k)
                draw.stars[k] = qint16(s[k]);
            draw.drawDate = oleFromDate(day);
            draws.append(draw.encode());
            PrizeRecord prize;
            prize.drawDate = draw.drawDate;
            // Within the days the service is asked for, the prizes it gives
            // (tests/support/answers.cpp): a download changes none of them.
            const bool asked = day >= kLastStored.addDays(-92);
            for (int c = 0; c < 13; ++c)
                prize.cents[std::size_t(c)] =
                    asked ? qRound64(
                                QString::number(130000000.0 / ((c + 1) * (c + 1) * (c + 1)), 'f', 2)
                                    .toDouble() *
                                100)
                          : qint64(400 + rng() % 100) << (13 - c);
            prizes.append(prize.encode());
        }
        for (int p = 1; p <= 999; ++p) {
            PenaRecord pena;
            pena.setName(QStringLiteral("Peña %1").arg(p));
            pena.setDayFilter(QStringLiteral("Todos"));
            pena.betMode = 24;
            pena.createdOn = oleFromDate(days[int(rng() % days.size())]);
            pena.lastCounted = oleFromDate(kLastStored);
            for (int b = 0; b < 24; ++b) {
                const QList<int> n = distinct(rng, 5, 50), s = distinct(rng, 2, 12);
                for (int k = 0; k < 5; ++k)
                    pena.numbers[b][k] = qint16(n[k]);
                for (int k = 0; k < 2; ++k)
                    pena.stars[b][k] = qint16(s[k]);
            }
            penas.append(pena.encode());
        }
        // Inside the 100 days a download asks for.
        answer = drawsBetween(kLastStored.addDays(-92), kLastStored.addDays(7));
        restore();
    }
    QString path() const { return dir.path() + QLatin1Char('/'); }
    void write(const char* name, const QByteArray& bytes) const {
        QFile f(path() + QLatin1String(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
    }
    void restore() const {
        write("apuestas.dat", penas);
        write("numeros.dat", draws);
        write("premios.dat", prizes);
    }
};

struct BenchProgram {
    explicit BenchProgram(const BenchFolder& folder)
        : clock(BenchFolder::kLastStored.addDays(8)), platform{prompter, clock, qt.shell,
                                                               qt.chooser, qt.random} {
        qputenv("VANTIKO_OPERATOR_SITE", server.origin().toUtf8());
        qputenv("VANTIKO_MAKER_SITE", server.origin().toUtf8());
        server.answer(answerJson(folder.answer));
        server.serve(QStringLiteral("/einforme.dat"), "no news");
        window = std::make_unique<MainWindow>(state, platform);
    }
    QtPlatform qt;
    BenchPrompter prompter;
    FixedDay clock;
    Platform platform;
    ResultsServer server;
    AppState state;
    std::unique_ptr<MainWindow> window;
};
