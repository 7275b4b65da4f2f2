// "Bajar todos los sorteos" against a loopback service that holds every draw
// since the first one, each with its own prizes.
#include "app/drawstab.h"
#include "app/mainwindow.h"
#include "check/gamerules.h"
#include "download/downloadbutton.h"
#include "download/historyrun.h"
#include "download/request.h"
#include "download/transferpanel.h"
#include "download/transfertexts.h"
#include "platform/backgroundfetch.h"
#include "platform/qthttpclient.h"
#include "store/appstate.h"
#include "store/dates.h"
#include "store/drawstore.h"
#include "store/prizestore.h"
#include "support/answers.h"
#include "support/fakes.h"
#include "support/resultsserver.h"
#include "support/tempfolder.h"
#include "support/uiinput.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeView>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

const QDate kToday(2026, 12, 10);

DrawRecord recordOf(const AnswerDraw& d) {
    return makeDraw(d.date, d.numbers, d.stars);
}

PrizeRecord prizeRecordOf(const AnswerDraw& d) {
    PrizeRecord r;
    r.drawDate = oleFromDate(d.date);
    const QList<qint64> cents = historyPrizeCents(d);
    for (qsizetype k = 0; k < cents.size(); ++k)
        r.cents[std::size_t(k)] = cents[k];
    return r;
}

QDate eightDigitDate(const QString& text) {
    return QDate::fromString(text, QStringLiteral("yyyyMMdd"));
}

// The service: each request answered with the draws of its window; a window
// named in `refused` gets a broken combination, one in `failing` a 503, one
// in `changed` its answer changed so. With `euros` the prizes are written
// "1.234.567,89 €".
struct Service {
    ResultsServer server;
    QList<AnswerDraw> all = historyBetween(QDate(2004, 2, 13), kToday.addDays(-1));
    QList<QDate> refused, failing;
    QHash<QDate, std::function<void(QString&)>> changed;
    bool euros = false;

    Service() {
        server.answerWith([this](const QString& target) -> std::pair<int, QByteArray> {
            const QUrlQuery q(target.section(QLatin1Char('?'), 1));
            const QDate first =
                eightDigitDate(q.queryItemValue(QStringLiteral("fechaInicioInclusiva")));
            const QDate last =
                eightDigitDate(q.queryItemValue(QStringLiteral("fechaFinInclusiva")));
            if (failing.contains(first)) return {503, errorPage(400).toUtf8()};
            QList<AnswerDraw> window;
            for (const AnswerDraw& d : all)
                if (d.date >= first && d.date <= last) window.append(d);
            QString body = historyAnswer(window, euros);
            if (changed.contains(first)) changed[first](body);
            if (refused.contains(first) && !window.isEmpty())
                body.replace(QRegularExpression(QStringLiteral("\"combinacion\":\"\\d+")),
                             QStringLiteral("\"combinacion\":\"51"));
            return {200, body.toUtf8()};
        });
    }
    QList<DrawRecord> draws() const {
        QList<DrawRecord> out;
        for (auto d = all.rbegin(); d != all.rend(); ++d)
            out.append(recordOf(*d));
        return out;
    }
    QList<PrizeRecord> prizes() const {
        QList<PrizeRecord> out;
        for (auto d = all.rbegin(); d != all.rend(); ++d)
            out.append(prizeRecordOf(*d));
        return out;
    }
};

QByteArray encoded(const QList<DrawRecord>& draws) {
    QByteArray out;
    for (const DrawRecord& d : draws)
        out += d.encode();
    return out;
}

QByteArray encoded(const QList<PrizeRecord>& prizes) {
    QByteArray out;
    for (const PrizeRecord& p : prizes)
        out += p.encode();
    return out;
}

struct Folder {
    TempFolder dir;
    FakePlatform fake;
    AppState state;
    QtHttpClient http;
    HttpBackgroundFetch fetch{http};
    std::unique_ptr<HistoryRun> run;
    int finished = 0;
    std::function<void()> onChange;

    // premios.dat holds `prizes` as they are, sound or not.
    explicit Folder(const QList<DrawRecord>& draws = {},
                    std::shared_ptr<FileOps> ops = std::make_shared<FileOps>(),
                    const QList<PrizeRecord>& prizes = {})
        : state(std::move(ops)) {
        fake.clock.set(kToday);
        dir.writeDraws(draws);
        dir.write(QStringLiteral("premios.dat"), encoded(prizes));
        state.files.openAll(dir.path());
        run = std::make_unique<HistoryRun>(state, fake.prompter, fake.clock, fetch,
                                           HistoryHooks{[this] {
                                                            if (onChange) onChange();
                                                        },
                                                        [this](int) { ++finished; }});
        run->setPause(1);
    }
    // Starts a run against `service` and waits for its end.
    void runAgainst(Service& service) {
        run->setSite(service.server.origin());
        const int before = finished;
        run->start();
        const QDeadlineTimer deadline(60000);
        while (run->running() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_FALSE(run->running());
        ranLast = finished > before;
    }
    bool ranLast = false; // the last run asked for something
    QByteArray drawFile() const { return dir.read(QStringLiteral("numeros.dat")); }
    QByteArray prizeFile() const { return dir.read(QStringLiteral("premios.dat")); }
};

// The window of the run that holds `day`.
HistoryWindow windowOf(QDate day) {
    const QDate first =
        kFirstDraw.addDays(kFirstDraw.daysTo(day) / kHistoryWindowDays * kHistoryWindowDays);
    return {first, std::min(first.addDays(kHistoryWindowDays - 1), kToday)};
}

bool inside(const DrawRecord& d, const HistoryWindow& w) {
    return w.contains(dateFromOle(d.drawDate));
}
bool inside(const PrizeRecord& p, const HistoryWindow& w) {
    return w.contains(dateFromOle(p.drawDate));
}

// A disk that is full for premios.dat and its work copy only: their writes
// take part of the bytes, then fail.
class PrizesDiskFull : public FileOps {
public:
    bool full = true;
    qint64 write(QFileDevice& file, const char* data, qint64 size) override {
        if (!full || !QFileInfo(file.fileName()).fileName().startsWith(QStringLiteral("premios")))
            return FileOps::write(file, data, size);
        const qint64 written = size / 2 > 0 ? FileOps::write(file, data, size / 2) : 0;
        return written < 0 ? -1 : written;
    }
};

} // namespace

// From an empty folder every draw and its prizes arrive, byte for byte, in
// date order; run again, it asks nothing and changes nothing.
TEST(History, AWholeRunFromNothingThenNothingMore) {
    Service service;
    Folder f;
    f.runAgainst(service);
    EXPECT_EQ(f.drawFile(), encoded(service.draws()));
    EXPECT_EQ(f.prizeFile(), encoded(service.prizes()));
    const int windows = int(kFirstDraw.daysTo(kToday)) / kHistoryWindowDays + 1;
    EXPECT_EQ(service.server.requests().size(), windows);
    EXPECT_EQ(f.fake.prompter.texts(),
              QStringList{QStringLiteral("Se han añadido %1 sorteos.").arg(service.all.size())});
    EXPECT_EQ(f.state.nextDrawRecord, service.all.size() + 1);
    // 12 categories before 10/05/2011, the 13th unknown.
    EXPECT_EQ(f.state.files.readAllPrizes().first().cents[12], PrizeRecord::kUnknown);

    EXPECT_TRUE(f.ranLast);
    f.runAgainst(service);
    EXPECT_FALSE(f.ranLast);
    EXPECT_EQ(service.server.requests().size(), windows);
    EXPECT_EQ(f.fake.prompter.texts().last(), kHistoryUpToDateText);
    EXPECT_EQ(f.drawFile(), encoded(service.draws()));
}

// The closing message names what came: draws older than those kept, newer
// ones, both, or only the prizes of a window whose record knew none (that
// window is asked for again).
TEST(History, TheClosingMessageSaysWhatCame) {
    Service service;
    const QList<DrawRecord> all = service.draws();
    const QDate split(2010, 6, 1), later(2015, 6, 1);
    const auto before = [](QDate d) {
        return [d](const DrawRecord& r) { return dateFromOle(r.drawDate) < d; };
    };
    QList<DrawRecord> oldOnly, newOnly, middle;
    std::copy_if(all.begin(), all.end(), std::back_inserter(oldOnly), before(split));
    std::copy_if(all.begin(), all.end(), std::back_inserter(newOnly),
                 [&](const DrawRecord& r) { return !before(split)(r); });
    std::copy_if(all.begin(), all.end(), std::back_inserter(middle),
                 [&](const DrawRecord& r) { return !before(split)(r) && before(later)(r); });
    const qsizetype newer = all.size() - oldOnly.size();
    const qsizetype older = all.size() - newOnly.size();
    const qsizetype middleOlder = std::count_if(all.begin(), all.end(), before(split));
    // A window whose records are all unknown, as a download that could not
    // read the prizes left them.
    const HistoryWindow unknown = windowOf(QDate(2012, 3, 2));
    QList<PrizeRecord> blank = service.prizes();
    for (PrizeRecord& p : blank)
        if (inside(p, unknown)) p.cents.fill(PrizeRecord::kUnknown);
    const qsizetype blanked = std::count_if(
        blank.begin(), blank.end(), [&](const PrizeRecord& p) { return inside(p, unknown); });
    ASSERT_GT(blanked, 20);

    const struct {
        const char* name;
        QList<DrawRecord> held;
        QList<PrizeRecord> prizes;
        QString message;
    } cases[] = {
        {"older ones",
         newOnly,
         {},
         QStringLiteral("Se han añadido %1 sorteos anteriores.").arg(older)},
        {"newer ones",
         oldOnly,
         {},
         QStringLiteral("Se han añadido %1 sorteos posteriores a los que ya había.").arg(newer)},
        {"both",
         middle,
         {},
         QStringLiteral("Se han añadido %1 sorteos: %2 anteriores y %3 posteriores a los que ya "
                        "había.")
             .arg(all.size() - middle.size())
             .arg(middleOlder)
             .arg(all.size() - middle.size() - middleOlder)},
        {"only prizes", all, blank,
         QStringLiteral("No faltaba ningún sorteo; se han completado los premios de %1 sorteos.")
             .arg(blanked)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Folder f(c.held, std::make_shared<FileOps>(),
                 c.prizes.isEmpty() ? service.prizes() : c.prizes);
        const qsizetype asked = service.server.requests().size();
        f.runAgainst(service);
        EXPECT_EQ(f.fake.prompter.texts(), QStringList{c.message});
        EXPECT_EQ(f.drawFile(), encoded(all));
        EXPECT_EQ(f.prizeFile(), encoded(service.prizes()));
        if (!c.prizes.isEmpty()) {
            // Only the window that knew no prize was asked for.
            ASSERT_EQ(service.server.requests().size(), asked + 1);
            EXPECT_TRUE(service.server.requests().last().contains(
                QStringLiteral("fechaInicioInclusiva=") + eightDigits(unknown.first)));
        }
    }
}

// An answer with a false draw is refused whole, and nothing of it reaches
// the files: a draw on a day the game held none in its time, a number or a
// star twice, prizes for a date with no draw, a date key out of place.
TEST(History, FalseDrawsRefuseTheWholeAnswer) {
    const QDate friday(2005, 3, 4);
    const HistoryWindow w = windowOf(friday);
    const auto replace = [](const QString& from, const QString& to) {
        return [from, to](QString& body) {
            ASSERT_TRUE(body.contains(from)) << from.toStdString();
            body.replace(from, to);
        };
    };
    const QString date = QStringLiteral("\"fecha_sorteo\":\"2005-03-04 21:00:00\"");
    Service plain;
    const AnswerDraw drawn = *std::find_if(plain.all.begin(), plain.all.end(),
                                           [&](const AnswerDraw& d) { return d.date == friday; });
    QStringList combination;
    for (int n : drawn.numbers)
        combination.append(QString::number(n));
    for (int s : drawn.stars)
        combination.append(QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0')));
    const QString played =
        QStringLiteral("\"combinacion\":\"%1\"").arg(combination.join(QStringLiteral(" - ")));
    const struct {
        const char* name;
        std::function<void(QString&)> change;
    } cases[] = {
        {"a Wednesday", replace(date, QStringLiteral("\"fecha_sorteo\":\"2005-03-09 21:00:00\""))},
        {"a Tuesday of 2005",
         replace(date, QStringLiteral("\"fecha_sorteo\":\"2005-03-08 21:00:00\""))},
        {"7 - 7 - 7 - 7 - 7 - 3 - 3",
         replace(played, QStringLiteral("\"combinacion\":\"7 - 7 - 7 - 7 - 7 - 03 - 03\""))},
        {"a number twice",
         replace(played, QStringLiteral("\"combinacion\":\"1 - 2 - 3 - 4 - 1 - 01 - 02\""))},
        {"a star twice",
         replace(played, QStringLiteral("\"combinacion\":\"1 - 2 - 3 - 4 - 5 - 02 - 02\""))},
        {"prizes for a date with no draw",
         [](QString& body) {
             body.insert(1, QStringLiteral("{\"fecha_sorteo\"\n:\"2005-03-09 21:00:00\","
                                           "\"escrutinio\":[{\"categoria\":1,\"premio\":"
                                           "\"99999999.00\"}]},"));
         }},
        {"a date key out of place",
         replace(date, QStringLiteral("\"fecha_sorteo\" \"x\":\"2005-03-04 21:00:00\""))},
        {"a category given twice",
         [](QString& body) {
             body.replace(body.indexOf(QStringLiteral("\"categoria\":2,")), 14,
                          QStringLiteral("\"categoria\":1,"));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Service service;
        service.changed.insert(w.first, c.change);
        // Every draw and prize but those of the window.
        QList<DrawRecord> held = service.draws();
        held.removeIf([&](const DrawRecord& d) { return inside(d, w); });
        QList<PrizeRecord> prizes = service.prizes();
        prizes.removeIf([&](const PrizeRecord& p) { return inside(p, w); });
        Folder f(held);
        storePrizes(f.state.files, prizes);
        const QByteArray draws = f.drawFile(), kept = f.prizeFile();
        f.runAgainst(service);
        EXPECT_EQ(f.fake.prompter.texts(), QStringList{historyRefusedText(w)});
        EXPECT_EQ(f.fake.prompter.shown.value(0).title, QStringLiteral("Error crítico"));
        EXPECT_EQ(service.server.requests().size(), 1);
        EXPECT_EQ(f.drawFile(), draws);
        EXPECT_EQ(f.prizeFile(), kept);
        // The true answer then fills the window.
        service.changed.clear();
        f.runAgainst(service);
        EXPECT_EQ(f.drawFile(), encoded(service.draws()));
        EXPECT_EQ(f.prizeFile(), encoded(service.prizes()));
    }
}

// A disk full for premios.dat: the window's draws are merged and kept, the
// message names premios.dat, and the next run asks for those prizes again.
TEST(History, APrizeFileThatCannotBeWrittenIsNamed) {
    Service service;
    auto disk = std::make_shared<PrizesDiskFull>();
    QList<DrawRecord> held = service.draws();
    const HistoryWindow w = windowOf(QDate(2008, 1, 4));
    held.removeIf([&](const DrawRecord& d) { return inside(d, w); });
    QList<PrizeRecord> prizes = service.prizes();
    prizes.removeIf([&](const PrizeRecord& p) { return inside(p, w); });
    Folder f(held, disk);
    disk->full = false;
    storePrizes(f.state.files, prizes);
    const QByteArray kept = f.prizeFile();
    disk->full = true;
    f.runAgainst(service);
    ASSERT_EQ(f.fake.prompter.shown.size(), 1);
    const QString text = f.fake.prompter.shown[0].text;
    EXPECT_EQ(f.fake.prompter.shown[0].title, QStringLiteral("Error de escritura"));
    EXPECT_TRUE(text.startsWith(QStringLiteral(
        "No se han podido guardar los premios en el archivo premios.dat (puede que el disco esté "
        "lleno")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("numeros.dat (puede")));
    EXPECT_TRUE(text.contains(QStringLiteral("sí se han guardado en el archivo numeros.dat")));
    EXPECT_EQ(f.drawFile(), encoded(service.draws()));
    EXPECT_EQ(f.prizeFile(), kept);
    EXPECT_FALSE(QFileInfo::exists(f.dir.file(QStringLiteral("premios.tmp"))));

    disk->full = false;
    f.fake.prompter.clear();
    f.runAgainst(service);
    EXPECT_EQ(f.prizeFile(), encoded(service.prizes()));
    EXPECT_EQ(f.fake.prompter.texts(),
              QStringList{QStringLiteral("No faltaba ningún sorteo; se han completado los premios "
                                         "de %1 sorteos.")
                              .arg(service.prizes().size() - prizes.size())});
}

// Whatever stops a run (a cancel, a refused answer, a failed fetch), what it
// stored is whole and the next run asks only for what is still missing.
TEST(History, StoppedRunsGoOnFromWhereTheyStopped) {
    struct Case {
        const char* name;
        std::function<void(Service&, Folder&)> stop; // set before the first run
        std::function<QString(int kept)> message;    // the first run's last message
    };
    const HistoryWindow third{kFirstDraw.addDays(200), kFirstDraw.addDays(299)};
    const Case cases[] = {
        {"cancelled after two windows",
         [](Service&, Folder& f) {
             f.onChange = [&f] {
                 if (f.run->progress().done == 2 && f.run->running()) f.run->cancel();
             };
         },
         [](int kept) {
             return QStringLiteral("Se ha cancelado la bajada de todos los sorteos. Se han "
                                   "añadido %1 sorteos al archivo numeros.dat; la próxima vez se "
                                   "seguirá desde ahí.")
                 .arg(kept);
         }},
        {"the third window's answer refused",
         [&](Service& s, Folder&) { s.refused.append(third.first); },
         [&](int) { return historyRefusedText(third); }},
        {"the third window's fetch failed",
         [&](Service& s, Folder&) { s.failing.append(third.first); },
         [&](int) { return historyFailedText(third); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Service service;
        Folder f;
        c.stop(service, f);
        f.runAgainst(service);
        // Two windows kept, in order, nothing of the third.
        const qsizetype kept = f.state.files.readAllDraws().size();
        EXPECT_EQ(f.fake.prompter.texts(), QStringList{c.message(int(kept))});
        EXPECT_EQ(f.drawFile(), encoded(service.draws().mid(0, kept)));
        EXPECT_EQ(f.prizeFile(), encoded(service.prizes().mid(0, kept)));
        EXPECT_LT(dateFromOle(f.state.files.readAllDraws().last().drawDate), third.first);

        f.onChange = nullptr;
        service.refused.clear();
        service.failing.clear();
        const qsizetype asked = service.server.requests().size();
        f.runAgainst(service);
        EXPECT_EQ(f.drawFile(), encoded(service.draws()));
        EXPECT_EQ(f.prizeFile(), encoded(service.prizes()));
        EXPECT_TRUE(service.server.requests()[asked].contains(
            QStringLiteral("fechaInicioInclusiva=") +
            third.first.toString(QStringLiteral("yyyyMMdd"))));
    }
}

// A file that already holds the newest draws and some old ones gets only the
// windows it lacks, merged into their places.
TEST(History, AHoleInTheMiddleIsFilledInPlace) {
    Service service;
    QList<DrawRecord> held = service.draws();
    const QDate holeFrom(2012, 3, 1), holeTo(2012, 9, 30);
    held.removeIf([&](const DrawRecord& d) {
        const QDate day = dateFromOle(d.drawDate);
        return day >= holeFrom && day <= holeTo;
    });
    Folder f(held);
    storePrizes(f.state.files, service.prizes());
    f.runAgainst(service);
    EXPECT_EQ(f.drawFile(), encoded(service.draws()));
    EXPECT_EQ(f.prizeFile(), encoded(service.prizes()));
    // Only windows that touch the hole were asked for.
    for (const QString& target : service.server.requests()) {
        const QUrlQuery q(target.section(QLatin1Char('?'), 1));
        const QDate first =
            eightDigitDate(q.queryItemValue(QStringLiteral("fechaInicioInclusiva")));
        const QDate last = eightDigitDate(q.queryItemValue(QStringLiteral("fechaFinInclusiva")));
        EXPECT_TRUE(last >= holeFrom && first <= holeTo) << target.toStdString();
    }
    EXPECT_GE(service.server.requests().size(), 2);
}

// The first download into an empty file offers the rest; the run goes on
// beside the window with its progress in the transfer controls, and the same
// menu entry (or "Cancelar") stops it, leaving a whole file.
TEST(History, OfferedAfterAFirstDownloadAndCancelledFromTheMenu) {
    Service service;
    TempFolder dir;
    FakePlatform fake;
    AppState state;
    dir.writeDraws({});
    qputenv("VANTIKO_OPERATOR_SITE", service.server.origin().toUtf8());
    fake.clock.set(kToday);
    MainWindow window(state, fake.platform);
    window.startUp(dir.path());
    fake.prompter.clear();
    fake.prompter.answers = {true};
    // Long enough that the checks below fall inside a pause.
    window.historyRun().setPause(1000);
    TransferPanel* panel = window.transferPanel();
    panel->startDownload();
    for (int i = 0; i < 40 && panel->timer()->isActive(); ++i)
        panel->tick();
    EXPECT_EQ(fake.prompter.texts().value(0), kHistoryQuestion);
    const int downloaded = int(state.files.readAllDraws().size());
    ASSERT_TRUE(window.historyRun().running());
    EXPECT_FALSE(panel->cancelButton()->isHidden());
    EXPECT_FALSE(panel->button()->isEnabled());
    QAction* entry = nullptr;
    for (QAction* a : window.generalMenu()->actions())
        if (a->text().remove(QLatin1Char('&')).startsWith(QStringLiteral("Cancelar"))) entry = a;
    ASSERT_NE(entry, nullptr);

    // Two windows' answers come in while the window keeps handling events.
    const QDeadlineTimer deadline(20000);
    while (window.historyRun().progress().done < 2 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(panel->progressBar()->value(), window.historyRun().progress().done);
    EXPECT_EQ(panel->progressBar()->maximum(), window.historyRun().progress().total);
    // The window asked for last; the last 100 days came with the first download.
    const int done = window.historyRun().progress().done;
    const QDate asked = kFirstDraw.addDays(kHistoryWindowDays * (done - 1));
    EXPECT_EQ(panel->statusLabel()->text(),
              historyAskingText({asked, asked.addDays(kHistoryWindowDays - 1)}));
    EXPECT_EQ(panel->progressBar()->text(), QStringLiteral("%1 de 83 tramos").arg(done));
    // "Bajar Sorteos nuevos" is inert while the run goes, as the button is.
    QAction* download = nullptr;
    for (QAction* a : window.generalMenu()->actions())
        if (shownText(a->text()) == QStringLiteral("Bajar Sorteos nuevos")) download = a;
    ASSERT_NE(download, nullptr);
    EXPECT_FALSE(download->isEnabled());
    const qsizetype requests = service.server.requests().size();
    download->trigger();
    EXPECT_EQ(service.server.requests().size(), requests);
    entry->trigger();
    EXPECT_FALSE(window.historyRun().running());
    EXPECT_TRUE(panel->cancelButton()->isHidden());
    EXPECT_TRUE(panel->button()->isEnabled());
    EXPECT_TRUE(download->isEnabled());
    EXPECT_EQ(shownText(entry->text()), kHistoryMenuText);
    // The controls say the run was cancelled, where it stopped and how many
    // draws came; the message says the next run goes on from there.
    const int came = int(state.files.readAllDraws().size()) - downloaded;
    ASSERT_GT(came, 0);
    EXPECT_EQ(panel->statusLabel()->text(), QStringLiteral("BAJADA CANCELADA"));
    EXPECT_EQ(panel->progressBar()->maximum(), 83);
    EXPECT_EQ(panel->progressBar()->value(), done);
    EXPECT_EQ(panel->receivedLabel()->text(), window.historyRun().progress().received);
    EXPECT_NE(panel->receivedLabel()->text(), kReceivedAtRest);
    EXPECT_EQ(panel->newDrawsLabel()->text(), QString());
    EXPECT_EQ(fake.prompter.texts().value(1),
              QStringLiteral("Se ha cancelado la bajada de todos los sorteos. Se han añadido %1 "
                             "sorteos al archivo numeros.dat; la próxima vez se seguirá desde "
                             "ahí.")
                  .arg(came));

    // Whole and in date order: the oldest windows, then the last 100 days.
    const QList<DrawRecord> kept = state.files.readAllDraws();
    EXPECT_EQ(state.nextDrawRecord, kept.size() + 1);
    for (qsizetype i = 1; i < kept.size(); ++i)
        ASSERT_LT(kept[i - 1].drawDate, kept[i].drawDate) << i;
    EXPECT_EQ(dateFromOle(kept.first().drawDate), QDate(2004, 2, 13));
    EXPECT_EQ(kept.last().encode(), recordOf(service.all.first()).encode());
    // The views show what was kept.
    EXPECT_EQ(window.drawsTab()->drawList()->model()->rowCount(), kept.size());

    // Cancelled by its own button, the focus stays in the transfer controls,
    // on the button that downloads, rather than jumping to the mail link.
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    entry->trigger();
    ASSERT_TRUE(window.historyRun().running());
    panel->cancelButton()->setFocus();
    ASSERT_TRUE(panel->cancelButton()->hasFocus());
    QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(window.historyRun().running());
    EXPECT_TRUE(panel->button()->hasFocus())
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "nothing");
    // The next download shows its own state again.
    panel->startDownload();
    for (int i = 0; i < 40 && panel->timer()->isActive(); ++i)
        panel->tick();
    EXPECT_EQ(panel->statusLabel()->text(), QStringLiteral("TRANSFERENCIA FINALIZADA"));
    EXPECT_EQ(panel->progressBar()->maximum(), 5);
    EXPECT_EQ(panel->progressBar()->value(), 5);
}

// Prizes written "45.123.456,00 €" (a Windows-1252 euro sign in the cache
// line): the first download keeps them, and the run it offers leaves no
// draw without its prizes.
TEST(History, AFirstDownloadAndTheRunLeaveNoDrawWithoutPrizes) {
    Service service;
    service.euros = true;
    TempFolder dir;
    FakePlatform fake;
    AppState state;
    dir.writeDraws({});
    qputenv("VANTIKO_OPERATOR_SITE", service.server.origin().toUtf8());
    fake.clock.set(kToday);
    MainWindow window(state, fake.platform);
    window.startUp(dir.path());
    fake.prompter.answers = {true};
    window.historyRun().setPause(1);
    TransferPanel* panel = window.transferPanel();
    panel->startDownload();
    for (int i = 0; i < 40 && panel->timer()->isActive(); ++i)
        panel->tick();
    EXPECT_TRUE(dir.read(QStringLiteral("www.txt")).contains(",00 \x80"));
    // The download's own draws have their prizes before the run asks for any.
    const QList<DrawRecord> downloaded = state.files.readAllDraws();
    ASSERT_GT(downloaded.size(), 25);
    const QList<PrizeRecord> first = state.files.readAllPrizes();
    ASSERT_EQ(first.size(), downloaded.size());
    EXPECT_EQ(first, service.prizes().mid(service.all.size() - downloaded.size()));

    const QDeadlineTimer deadline(60000);
    while (window.historyRun().running() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(window.historyRun().running());
    EXPECT_EQ(dir.read(QStringLiteral("numeros.dat")), encoded(service.draws()));
    EXPECT_EQ(dir.read(QStringLiteral("premios.dat")), encoded(service.prizes()));
    EXPECT_TRUE(
        missingWindows(kToday, state.files.readAllDraws(), state.files.readAllPrizes()).isEmpty());
}

// While the run stores its draws, a click on the draw list, "Borrar todos
// los sorteos" and "Añadir todos los sorteos" are refused with the reason;
// the run keeps every draw, and afterwards the click deletes just its draw.
TEST(History, DrawDeletionsAndTheImportWaitForTheRun) {
    Service service;
    TempFolder dir;
    FakePlatform fake;
    AppState state;
    const QList<DrawRecord> all = service.draws();
    dir.writeDraws(all.mid(all.size() - 20));
    qputenv("VANTIKO_OPERATOR_SITE", service.server.origin().toUtf8());
    fake.clock.set(kToday);
    MainWindow window(state, fake.platform);
    window.startUp(dir.path());
    window.show();
    DrawsTab* tab = window.drawsTab();
    window.selectTab(3);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The delete mode on, as "Borrar todos los sorteos" answered "No" twice.
    tab->deleteAllDraws();
    ASSERT_TRUE(state.view.drawDeleteMode);
    fake.prompter.clear();
    window.historyRun().setPause(50);
    window.toggleHistory();
    ASSERT_TRUE(window.historyRun().running());
    const QDeadlineTimer stored(20000);
    while (window.historyRun().progress().done < 3 && !stored.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(window.historyRun().running());

    fake.prompter.clear(); // the welcome of a folder without peñas
    fake.prompter.answers = {true, true, true};
    fake.chooser.answers = {dir.file(QStringLiteral("numeros.dat"))};
    QTreeView* list = tab->drawList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
    click(tab->deleteAllButton());
    click(tab->importButton());
    EXPECT_EQ(fake.prompter.texts(),
              (QStringList{kDeleteDuringHistoryText, kDeleteDuringHistoryText,
                           kImportDuringHistoryText}));
    EXPECT_TRUE(fake.chooser.titles.isEmpty());

    const QDeadlineTimer deadline(60000);
    while (window.historyRun().running() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(window.historyRun().running());
    EXPECT_EQ(dir.read(QStringLiteral("numeros.dat")), encoded(all));
    ASSERT_EQ(list->model()->rowCount(), all.size());

    // The newest draw, clicked once the run is over, and only it goes.
    fake.prompter.clear();
    fake.prompter.answers = {true};
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(fake.prompter.texts(),
              QStringList{QStringLiteral("¿Seguro que quieres eliminar este sorteo?")});
    EXPECT_EQ(dir.read(QStringLiteral("numeros.dat")), encoded(all.mid(0, all.size() - 1)));
    EXPECT_EQ(list->model()->rowCount(), all.size() - 1);
}
