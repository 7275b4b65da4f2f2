/*
 * Lays out a peña report as an A4 PDF in memory. The report holds the title and bets, then a table
 * with one row per counted draw and a coloured balance, then the totals. It ends with the balance
 * chart, drawn from a picture grabbed from a BalanceChart widget. Page keeps the writing position
 * y in points and starts a new page when a line would pass kBottom. The caller's progress callback
 * is asked every 64 table rows and can stop the work, which then returns an empty array.
 */
#include "app/penapdf.h"

#include "app/balancechart.h"
#include "app/moneybox.h"
#include "check/penareport.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <algorithm>

namespace {

// A4 in points.
constexpr double kLeft = 40, kTop = 48, kWidth = 515, kBottom = 800;

// The columns run edge to edge: 40+58=98, 98+112=210, and so on up to 485+70=555, which is
// kLeft+kWidth.
struct Column {
    double x, width;
    Qt::Alignment align;
};
// Fecha, Combinación, Premios, Jugado, Ganado, Balance.
const Column kColumns[6] = {{40, 58, Qt::AlignLeft},   {98, 112, Qt::AlignLeft},
                            {210, 150, Qt::AlignLeft}, {360, 60, Qt::AlignRight},
                            {420, 65, Qt::AlignRight}, {485, 70, Qt::AlignRight}};

class Page {
public:
    Page(QPdfWriter& writer) : writer_(writer), p_(&writer) {}
    QPainter& painter() { return p_; }
    double y = kTop;

    void font(int points, bool bold = false) {
        QFont f(QStringLiteral("Liberation Sans"), points);
        f.setBold(bold);
        p_.setFont(f);
    }
    // Room for `height` more points, or a new page.
    void need(double height) {
        // For example, at y=790 a 15-point line would end at 805, past kBottom=800, so it goes to
        // the top of a new page at y=48.
        if (y + height <= kBottom) return;
        writer_.newPage();
        y = kTop;
    }
    void text(double x, double width, const QString& s, Qt::Alignment align = Qt::AlignLeft) {
        // The text is centred in a 14-point box that starts 11 points above y.
        p_.drawText(QRectF(x, y - 11, width, 14), int(align | Qt::AlignVCenter), s);
    }
    void line(const QString& s, double height = 15) {
        need(height);
        text(kLeft, kWidth, s);
        y += height;
    }
    void row(const QStringList& cells) {
        need(13);
        // Cells past the sixth are ignored, and each cell leaves 4 points of its column free as a
        // gap.
        for (int c = 0; c < 6 && c < cells.size(); ++c)
            text(kColumns[c].x, kColumns[c].width - 4, cells[c], kColumns[c].align);
        y += 13;
    }

private:
    QPdfWriter& writer_;
    QPainter p_;
};

QStringList headings() {
    return {kDateHeading,
            kCombinationHeading,
            kPrizesHeading,
            QStringLiteral("Jugado"),
            QStringLiteral("Ganado"),
            QStringLiteral("Balance")};
}

} // namespace

QImage penaChartPicture(const PenaMoney& money) {
    constexpr int kWidthPx = 1030, kHeightPx = 500;
    BalanceChart chart;
    chart.resize(kWidthPx, kHeightPx);
    chart.setDraws(money.draws);
    // Being a widget, the chart has to be made on the GUI thread. 1030 pixels is twice the
    // 515-point width, so there are two pixels per point.
    return chart.grab().toImage();
}

QByteArray penaPdf(const PenaReport& r) {
    return penaPdf(r, penaChartPicture(r.money));
}

QByteArray penaPdf(const PenaReport& r, const QImage& picture,
                   const std::function<bool(int lines)>& progress) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // At 72 dots per inch one unit is one point, so the layout constants are in points.
    writer.setResolution(72);
    writer.setTitle(kReportTitle + QLatin1Char(' ') + r.name);
    writer.setCreator(QStringLiteral("Vantiko"));
    {
        Page page(writer);
        QPainter& p = page.painter();
        page.font(16, true);
        page.line(kReportTitle + QStringLiteral(" ") + r.name, 26);
        page.font(10);
        page.line(QStringLiteral("Apuestas: ") + r.betsCount);
        for (const QString& bet : r.bets)
            page.line(QStringLiteral("     ") + bet, 13);
        page.line(QStringLiteral("Días: ") + r.days);
        page.line(QStringLiteral("Fecha de creación: ") + r.createdOn, 24);

        page.font(9, true);
        page.need(30);
        p.fillRect(QRectF(kLeft - 4, page.y - 12, kWidth + 8, 16), QColor(220, 230, 240));
        page.row(headings());
        page.y += 3;
        page.font(9);
        bool unknown = false;
        int done = 0;
        for (const PenaReport::Line& l : r.lines) {
            // The callback is asked at rows 0, 64, 128 and so on; a false answer gives up and
            // returns an empty array.
            if (progress && done % 64 == 0 && !progress(done)) return {};
            ++done;
            const QString mark = l.prizesKnown ? QString() : QStringLiteral(" *");
            unknown = unknown || !l.prizesKnown;
            p.setPen(Qt::black);
            page.row({l.date + mark, l.combination, l.prizes, eurosText(l.played), eurosText(l.won),
                      QString()});
            // The row is written with an empty balance cell, then y steps back to write the
            // balance alone in red or green. If row() started a new page, the step back lands on
            // that page.
            page.y -= 13;
            p.setPen(QColor(QRgb(l.balance < 0 ? kBalanceRed : kBalanceGreen)));
            page.text(kColumns[5].x, kColumns[5].width - 4, eurosText(l.balance), Qt::AlignRight);
            page.y += 13;
        }
        p.setPen(Qt::black);
        if (r.lines.isEmpty()) page.line(QStringLiteral("Ningún sorteo contado todavía."));
        if (unknown) {
            page.font(8);
            page.line(QStringLiteral("* Sorteo sin premios conocidos: lo ganado en él no se "
                                     "ha sumado."),
                      13);
        }
        page.y += 10;
        page.font(11, true);
        const MoneyLines totals = moneyLines(r.money);
        page.line(kWonCaption + QLatin1Char(' ') + totals.won);
        page.line(kPlayedCaption + QLatin1Char(' ') + totals.played);
        page.need(15);
        page.text(kLeft, 70, kBalanceCaption);
        p.setPen(QColor(QRgb(totals.balanceNegative ? kBalanceRed : kBalanceGreen)));
        page.text(kLeft + 70, 200, totals.balance);
        p.setPen(Qt::black);
        page.y += 15;
        if (!totals.unknownNote.isEmpty()) {
            page.font(9);
            page.line(totals.unknownNote);
        }

        // The balance chart, as the peña manager shows it.
        page.y += 10;
        // The picture is drawn 515 wide and 515*500/1030 = 250 high; the 267.5 points asked for
        // cover it plus a margin.
        page.need(kWidth / 2 + 10);
        p.drawImage(QRectF(kLeft, page.y, kWidth, kWidth * 500 / 1030), picture,
                    QRectF(picture.rect()));
    }
    // The Page and its painter end at the brace above, which finishes the PDF in the buffer. This
    // last call reports every line as done, and its answer is not used.
    if (progress) progress(int(r.lines.size()));
    return buffer.data();
}
