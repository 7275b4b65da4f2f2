// Grabs every tab and window of the program over a data folder to PNG files,
// for the user guide: vantiko-screenshots DATAFOLDER OUTFOLDER [WIDTHxHEIGHT]
// (the main window's size, 1240x760 unless given). The newest draw's report
// is laid down in the folder first, as a download leaves it (the answer in
// www.txt, the PDF in zul.pdf), and a stand-in for the operator's site on
// 127.0.0.1 serves the PDF, so the "Sorteos" tab shows a report.
#include "app/aboutbox.h"
#include "app/mainwindow.h"
#include "app/penamanagertab.h"
#include "app/penapdf.h"
#include "app/program.h"
#include "app/splash.h"
#include "app/startup.h"
#include "check/checking.h"
#include "check/penareport.h"
#include "create/betmodemenu.h"
#include "create/creationflow.h"
#include "create/creationform.h"
#include "create/namebox.h"
#include "download/cache.h"
#include "download/news.h"
#include "download/newswindow.h"
#include "download/report.h"
#include "download/reporttab.h"
#include "members/memberdialogs.h"
#include "members/sociosflow.h"
#include "members/sociospanel.h"
#include "print/printflow.h"
#include "print/printwindow.h"
#include "store/appstate.h"
#include "store/dates.h"
#include "store/folder.h"
#include "support/answers.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QLineEdit>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#ifdef VANTIKO_HAS_QTPDF
#include <QtPdf/QPdfDocument>
#endif

namespace {

// Nobody is there to answer: messages go to the terminal, questions get "No".
class QuietPrompter : public Prompter {
public:
    // Prints each message to stderr, tagged with its title, so the run never stops on a dialog and
    // leaves a log of what the program said.
    void message(const QString& text, const QString& title, MessageIcon) override {
        std::fprintf(stderr, "[%s] %s\n", qPrintable(title), qPrintable(text));
    }
    // Logs every question with "(No)" after it and answers false, so any flow that asks for
    // confirmation takes its declining branch.
    bool ask(const QString& text, const QString& title, MessageIcon) override {
        std::fprintf(stderr, "[%s] %s (No)\n", qPrintable(title), qPrintable(text));
        return false;
    }
};
class NoShell : public Shell {
public:
    // Does nothing, so no link the program asks to open leaves the process.
    void openUrl(const QString&) override {}
};
class NoFile : public FileChooser {
public:
    // Both choosers return an empty path at once, with no dialog shown.
    QString chooseOpenFile(const QString&, const QString&, const QString&) override { return {}; }
    QString chooseSaveFile(const QString&, const QString&, const QString&) override { return {}; }
};

// Pumps the event loop in bursts of five processEvents calls. With ms > 0 it keeps pumping and
// sleeps 20 ms after each burst until ms milliseconds have passed, so settle(1500) gives at most
// about 75 bursts. With the default 0 the do-while still runs one burst, which is enough for
// pending layouts and paints.
void settle(int ms = 0) {
    QElapsedTimer clock;
    clock.start();
    do {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        if (ms > 0) QThread::msleep(20);
    } while (clock.elapsed() < ms);
}

// The prizes of the 13 categories in the order the results service lists
// them, and how many won each, as a draw of the season might have them.
const QStringList kPrizes = {
    QStringLiteral("54395121.40"), QStringLiteral("316488.09"), QStringLiteral("45212.58"),
    QStringLiteral("1766.31"),     QStringLiteral("156.26"),    QStringLiteral("61.78"),
    QStringLiteral("71.64"),       QStringLiteral("16.64"),     QStringLiteral("14.01"),
    QStringLiteral("12.52"),       QStringLiteral("8.86"),      QStringLiteral("6.78"),
    QStringLiteral("4.20")};
// Indexed in step with kPrizes and kHits: for k from 0 to 12, category k+1's row draws kHits[k],
// kWinners[k] and kPrizes[k].
const int kWinners[13] = {1,    6,     9,     44,     1020,   1898,   2855,
                          6940, 45632, 95301, 186560, 694018, 1372456};
const char* const kHits[13] = {"5 + 2", "5 + 1", "5 + 0", "4 + 2", "4 + 1", "3 + 2", "4 + 0",
                               "2 + 2", "3 + 1", "3 + 0", "1 + 2", "2 + 1", "2 + 0"};

// A one-page report in the operator's manner, marked as a sample.
QByteArray reportPdf(const AnswerDraw& draw) {
    // Formats the date and every number the Spanish way, so 1372456 prints as "1.372.456" and
    // 54395121.40 prints as "54.395.121,40".
    const QLocale spanish(QLocale::Spanish, QLocale::Spain);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 72 dpi one device unit is one point, so every coordinate below is in points. An A4 page
    // is about 595 by 842, and the 515-wide banner starting at 40 sits centred on it.
    writer.setResolution(72); // points
    QPainter p(&writer);
    // Every change of size or weight goes through this helper, which builds the font and sets it
    // on the painter before the next drawText.
    const auto font = [&](int points, bool bold) {
        QFont f(QStringLiteral("Liberation Sans"), points);
        f.setBold(bold);
        p.setFont(f);
    };
    p.fillRect(QRectF(40, 40, 515, 56), QColor(0, 70, 140));
    p.setPen(Qt::white);
    font(24, true);
    p.drawText(QRectF(56, 40, 500, 56), Qt::AlignVCenter, QStringLiteral("EUROMILLONES"));
    p.setPen(Qt::black);
    font(15, true);
    p.drawText(QPointF(56, 130), QStringLiteral("Acta del escrutinio"));
    font(11, false);
    p.drawText(QPointF(56, 152),
               QStringLiteral("Sorteo del ") +
                   spanish.toString(draw.date, QStringLiteral("dddd, d 'de' MMMM 'de' yyyy")));
    QStringList numbers, stars;
    for (int n : draw.numbers)
        numbers.append(QString::number(n));
    for (int s : draw.stars)
        stars.append(QString::number(s));
    font(12, true);
    p.drawText(QPointF(56, 184),
               QStringLiteral("Combinación ganadora:  ") + numbers.join(QStringLiteral("  ")) +
                   QStringLiteral("     Estrellas:  ") + stars.join(QStringLiteral("  ")));
    // These are the x positions of the four columns. y starts at the header's baseline, and each
    // of the 13 rows adds 22, so the last row lands at 226 + 13·22 = 512 and the closing note at
    // 560.
    const double columns[4] = {56, 150, 270, 420};
    double y = 226;
    font(10, true);
    // The band starts 14 above the baseline, so the 10-point header text sits inside its 20-point
    // height.
    p.fillRect(QRectF(48, y - 14, 500, 20), QColor(220, 230, 240));
    const char* const heads[4] = {"Categoría", "Aciertos", "Acertantes", "Premio (euros)"};
    for (int c = 0; c < 4; ++c)
        p.drawText(QPointF(columns[c], y), QString::fromUtf8(heads[c]));
    font(10, false);
    for (int k = 0; k < 13; ++k) {
        y += 22;
        // Shades every odd k, which is every second row starting with category 2.
        if (k % 2) p.fillRect(QRectF(48, y - 15, 500, 22), QColor(245, 245, 245));
        p.drawText(QPointF(columns[0], y), QStringLiteral("%1ª").arg(k + 1));
        p.drawText(QPointF(columns[1], y), QString::fromLatin1(kHits[k]));
        p.drawText(QPointF(columns[2], y), spanish.toString(kWinners[k]));
        p.drawText(QPointF(columns[3], y), spanish.toString(kPrizes[k].toDouble(), 'f', 2));
    }
    font(8, false);
    p.setPen(QColor(110, 110, 110));
    p.drawText(QPointF(56, y + 48),
               QStringLiteral("Muestra para la guía de Vantiko: no es un acta del operador."));
    // end() finishes writing the PDF into the buffer, so it has to come before buffer.data() is
    // read.
    p.end();
    return buffer.data();
}

// The operator's site, as far as the report goes: every request is answered
// with the report's PDF.
class ReportSite : public QObject {
public:
    // Port 0 lets the system pick a free port, which origin() reports afterwards.
    explicit ReportSite(QByteArray pdf) : pdf_(std::move(pdf)) {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // Drains all pending connections on each signal. Each socket is parented to the site,
            // so any still open are deleted with it, and each one deletes itself once it
            // disconnects.
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString origin() const {
        return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort());
    }

private:
    void answer(QTcpSocket* socket) {
        // A request may arrive over several readyRead signals. The bytes so far are kept in a
        // dynamic property on the socket, and the answer waits for the blank line that ends the
        // headers. The path and method are never looked at.
        const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n")) return;
        // Content-Length and "Connection: close" tell the client where the PDF ends.
        // disconnectFromHost closes the connection only after the written bytes have gone out.
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/pdf\r\nContent-Length: " +
                      QByteArray::number(pdf_.size()) + "\r\nConnection: close\r\n\r\n" + pdf_);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
    QByteArray pdf_;
};

// The newest stored draw's answer in www.txt and its report in zul.pdf, as
// a download leaves them; the PDF for the site to serve.
QByteArray layDownReport(const QString& folder) {
    // Opens the folder's data files only long enough to read every stored draw.
    DataFiles files;
    files.openAll(withTrailingSeparator(folder));
    const QList<DrawRecord> draws = files.readAllDraws();
    files.closeAll();
    // An empty folder yields an empty array; main reports this and still starts the site, which
    // then serves an empty body.
    if (draws.isEmpty()) return {};
    // The last draw read is taken as the newest, so this relies on readAllDraws returning draws in
    // date order.
    const DrawRecord& newest = draws.last();
    AnswerDraw draw{dateFromOle(newest.drawDate), {}, {}};
    for (int k = 0; k < 5; ++k)
        draw.numbers[static_cast<std::size_t>(k)] = newest.numbers[k];
    for (int k = 0; k < 2; ++k)
        draw.stars[static_cast<std::size_t>(k)] = newest.stars[k];
    // The operator lists them in ascending order.
    std::sort(draw.numbers.begin(), draw.numbers.end());
    std::sort(draw.stars.begin(), draw.stars.end());
    const QByteArray pdf = reportPdf(draw);
    const QDir dir(folder);
    QFile cache(dir.filePath(QStringLiteral("www.txt")));
    QFile report(dir.filePath(kReportFile));
    if (!cache.open(QIODevice::WriteOnly) || !report.open(QIODevice::WriteOnly)) return {};
    cache.write(
        cacheLine(QLatin1Char('[') + drawJson(draw, QString(), kPrizes) + QLatin1Char(']')));
    report.write(pdf);
    return pdf;
}

// The first page of peña 1's exported report, as the PDF reader shows it.
bool saveReport(AppState& state, const QString& folder, const char* name) {
#ifdef VANTIKO_HAS_QTPDF
    // With no peña 1 stored there is nothing to render, so informe.png counts as failed.
    const auto pena = state.files.readPena(1);
    if (!pena) return false;
    // Builds the report PDF in memory and loads it from a buffer, so no file is written for it.
    const QByteArray pdf = penaPdf(penaReport(*pena, penaMoneyOf(state, *pena, 1)));
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    doc.load(&buffer);
    // The document may load asynchronously, so this waits up to 100 rounds of settle(20), about
    // two seconds, while the status stays Loading.
    for (int i = 0; i < 100 && doc.status() == QPdfDocument::Status::Loading; ++i)
        settle(20);
    const QString path = folder + QLatin1Char('/') + QString::fromLatin1(name);
    // 744 by 1052 keeps A4's ratio (1052/744 ≈ 297/210).
    if (doc.pageCount() < 1 || !doc.render(0, QSize(744, 1052)).save(path)) {
        std::fprintf(stderr, "vantiko-screenshots: no %s\n", name);
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
#else
    (void)state, (void)folder, (void)name;
    // Returns true, so a build without Qt Pdf only skips informe.png and does not fail the run.
    std::fprintf(stderr, "vantiko-screenshots: built without Qt Pdf, no %s\n", name);
    return true;
#endif
}

// Settles first so pending paints have landed. A null widget, such as a dialog that never opened,
// is logged and counts as a failure.
bool save(QWidget* w, const QString& folder, const char* name) {
    settle();
    const QString path = folder + QLatin1Char('/') + QString::fromLatin1(name);
    if (!w || !w->grab().save(path)) {
        std::fprintf(stderr, "vantiko-screenshots: no %s\n", name);
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Falls back to the offscreen platform so the tool runs with no display, but keeps any
    // QT_QPA_PLATFORM already set in the environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // These names decide where QSettings keeps its values for the program.
    QApplication::setApplicationName(QStringLiteral("Vantiko"));
    QApplication::setOrganizationName(QStringLiteral("Vantiko"));
    // The size is split before the argument check, so "1024" with no 'x' gives one part and is
    // rejected, while "1366x768" gives ["1366", "768"].
    const QStringList size =
        argc > 3 ? QString::fromLocal8Bit(argv[3]).split(QLatin1Char('x')) : QStringList();
    // The exit codes are 2 for bad arguments, 1 when any image failed and 0 when every one was
    // saved.
    if (argc < 3 || argc > 4 || (argc == 4 && size.size() != 2)) {
        std::fprintf(stderr, "usage: vantiko-screenshots DATAFOLDER OUTFOLDER [WIDTHxHEIGHT]\n");
        return 2;
    }
    installSpanish(app);
    const QString out = QString::fromLocal8Bit(argv[2]);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // The report files are written before the Program is built over the folder.
    const QByteArray pdf = layDownReport(folder);
    if (pdf.isEmpty()) std::fprintf(stderr, "vantiko-screenshots: no draw for the report\n");
    ReportSite site(pdf);
    // Set before the Program is created, so anything it reads at start already sees the local
    // origin.
    qputenv("VANTIKO_OPERATOR_SITE", site.origin().toUtf8());

    QuietPrompter prompter;
    SystemClock clock;
    NoShell shell;
    NoFile chooser;
    RandomSource random;
    // Seeded from the clock, so the random bet in creationform.png differs from run to run.
    random.seedFromTime(clock);
    // Every object bundled here is declared before program, so each one outlives it when locals
    // are destroyed in reverse order.
    Platform platform{prompter, clock, shell, chooser, random};
    Program program(platform, folder);
    program.start();
    // The splash is captured first, before enter() is called on it.
    bool ok = save(program.splash(), out, "splash.png");
    program.splash()->enter();
    MainWindow* w = program.mainWindow();
    w->resize(size.isEmpty() ? QSize(1240, 760) : QSize(size[0].toInt(), size[1].toInt()));
    const char* const tabs[] = {"tab-general.png", "tab-sorteos.png", "tab-penas.png",
                                "tab-estadisticas.png"};
    for (int i = 0; i < 4; ++i) {
        w->selectTab(i);
        // Only the Sorteos tab gets 1.5 s. If its notice is still shown afterwards, the run fails
        // even though the image was saved.
        settle(i == 1 ? 1500 : 0); // the report's page is drawn in the background
        ok = save(w, out, tabs[i]) && ok;
        if (i == 1 && w->reportTab()->noticeShown()) {
            std::fprintf(stderr, "vantiko-screenshots: the report is not shown\n");
            ok = false;
        }
    }
    // The first peña's members, then the payment and history dialogs over them.
    w->selectTab(2);
    PenaManagerTab* manager = w->penaManager();
    // Detail tab 1 is captured as tab-socios.png.
    manager->detailTabs()->setCurrentIndex(1);
    settle();
    ok = save(w, out, "tab-socios.png") && ok;
    SociosFlow* socios = w->sociosFlow();
    // Selects the third member, so the payment and history dialogs have someone chosen.
    socios->panel()->memberList()->setCurrentItem(socios->panel()->memberList()->topLevelItem(2));
    socios->addPayment();
    // If the dialog is not a PaymentDialog, the fields stay empty, but the dialog is still
    // captured.
    if (auto* pay = qobject_cast<PaymentDialog*>(socios->dialog())) {
        pay->amountBox()->setText(QStringLiteral("12,50"));
        pay->noteBox()->setText(QStringLiteral("marzo"));
    }
    ok = save(socios->dialog(), out, "socios-pago.png") && ok;
    // Each dialog is rejected before the next opens, with a check for a dialog that never
    // appeared.
    if (socios->dialog()) socios->dialog()->reject();
    socios->showHistory();
    ok = save(socios->dialog(), out, "socios-historial.png") && ok;
    if (socios->dialog()) socios->dialog()->reject();
    // Returns to the first detail tab before the later captures.
    manager->detailTabs()->setCurrentIndex(0);

    w->selectTab(0);
    ok = save(w, out, "mainwindow.png") && ok;
    ok = saveReport(program.state(), out, "informe.png") && ok;

    w->creationFlow()->openMenu();
    ok = save(w->creationFlow()->menu(), out, "betmode.png") && ok;
    // Picking a mode opens the creation form, and settle lets it appear before the fields are
    // filled.
    if (BetModeMenu* menu = w->creationFlow()->menu()) menu->sencillaBox()->click();
    settle();
    if (CreationForm* form = w->creationFlow()->form()) {
        form->nameBox()->setText(QStringLiteral("LOS DEL BAR"));
        // One bet drawn at random, as "Aleatorio" twice does.
        form->aleatorioButton()->click();
        // Steps the transition by hand, at most ten ticks while its timer runs, so the second
        // click does not wait on the timer.
        for (int i = 0; i < 10 && form->transitionTimer()->isActive(); ++i)
            form->transitionTick();
        form->aleatorioButton()->click();
    }
    ok = save(w->creationFlow()->form(), out, "creationform.png") && ok;
    if (CreationForm* form = w->creationFlow()->form()) form->close();

    // Peña 1 is selected before the print window opens on it.
    program.state().view.selectedPena = 1;
    w->printFlow()->open();
    ok = save(w->printFlow()->window(), out, "printwindow.png") && ok;
    if (PrintWindow* print = w->printFlow()->window()) print->close();

    w->showAbout();
    ok = save(w->aboutBox(), out, "about.png") && ok;
    if (AboutBox* about = w->aboutBox()) about->close();

    // The maker's news, as "Ver mensaje" shows a page fetched before.
    QFile news(QDir(folder).filePath(kNewsFile));
    // The news page is written into the folder before showNews, using HTML entities for the
    // accented letters.
    if (news.open(QIODevice::WriteOnly)) {
        news.write(
            "<h2>Noticias de Vantiko</h2><p>Ya puede bajar los sorteos nuevos y ver el "
            "informe de premios del &uacute;ltimo sorteo en la pesta&ntilde;a "
            "<b>Sorteos</b>.</p><p>Si encuentra un fallo, escr&iacute;bame: le responder&eacute; "
            "en cuanto pueda.</p>");
        news.close();
    }
    w->showNews();
    ok = save(w->newsWindow(), out, "news.png") && ok;
    // app.exec() is never called: events only run inside settle, and the exit code comes from ok
    // alone.
    w->close();
    return ok ? 0 : 1;
}
