/*
 * Draws a peña's balance after each draw as a line over dates, with a dashed grey line at zero, in
 * a chart view that fills the widget. The constructor builds both series and both axes and ends
 * with setDraws({}), so the axes have ranges before any data arrives. setDraws turns each
 * DrawMoney into a point (x is noon of the draw day in milliseconds since 1970, y is its balance
 * divided by 100), thins long lists through chartPoints and then sets both axis ranges.
 */
#include "app/balancechart.h"

#include "store/dates.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QLineSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace {

// Noon of the draw's day, from its day number: no time zone is looked up
// for each of thousands of draws.
qint64 msecsOf(double drawDate) {
    constexpr qint64 kDay = 86'400'000;
    constexpr qint64 kUnixEpochOle = 25569; // 1970-01-01
    const QDate day = dateFromOle(drawDate);
    // The floored day number less 25569 counts days since 1970: 25570.75 gives 1 day, so
    // 86,400,000 + 43,200,000 = 129,600,000 ms, noon of 1970-01-02. An invalid date falls back to
    // noon of 1970-01-01.
    const qint64 days = day.isValid() ? qint64(std::floor(drawDate)) - kUnixEpochOle : 0;
    return days * kDay + kDay / 2;
}

} // namespace

BalanceChart::BalanceChart(QWidget* parent) : QWidget(parent) {
    setToolTip(QStringLiteral("Balance de la peña tras cada sorteo."));
    series_ = new QLineSeries;
    series_->setName(QStringLiteral("Balance"));
    series_->setPointsVisible(true);
    QPen line(QColor(0, 0, 160));
    line.setWidth(2);
    series_->setPen(line);
    zero_ = new QLineSeries;
    zero_->setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
    auto* chart = new QChart;
    chart->addSeries(zero_);
    chart->addSeries(series_);
    dates_ = new QDateTimeAxis;
    dates_->setFormat(QStringLiteral("dd/MM"));
    dates_->setTickCount(4);
    values_ = new QValueAxis;
    values_->setLabelFormat(QStringLiteral("%.0f"));
    values_->setTitleText(QStringLiteral("euros"));
    chart->addAxis(dates_, Qt::AlignBottom);
    chart->addAxis(values_, Qt::AlignLeft);
    for (QLineSeries* s : {series_, zero_}) {
        s->attachAxis(dates_);
        s->attachAxis(values_);
    }
    QFont small = chart->font();
    small.setPointSize(7);
    dates_->setLabelsFont(small);
    values_->setLabelsFont(small);
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    chart->setBackgroundRoundness(0);
    view_ = new QChartView(chart);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setToolTip(toolTip());
    view_->setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    // With no draws the date axis spans a week from today and the value axis starts as 0 to 1.
    setDraws({});
}

namespace {

// More draws than a chart has columns of pixels: each of kColumns columns
// keeps its first, lowest, highest and last point, which draw the same line.
QList<QPointF> chartPoints(const QList<DrawMoney>& draws) {
    constexpr qsizetype kColumns = 1000;
    const qsizetype n = draws.size();
    const auto point = [&](qsizetype i) {
        return QPointF(double(msecsOf(draws[i].draw.drawDate)), double(draws[i].balance) / 100.0);
    };
    QList<QPointF> out;
    out.reserve(std::min(n, 4 * kColumns));
    // Up to 4,000 draws, every point is kept.
    if (n <= 4 * kColumns) {
        for (qsizetype i = 0; i < n; ++i)
            out.append(point(i));
        return out;
    }
    qsizetype last = -1;
    for (qsizetype column = 0; column < kColumns; ++column) {
        // Column c covers draws n·c/1000 up to n·(c+1)/1000, so with 10,000 draws column 0 holds
        // draws 0 to 9 and keeps at most four of them.
        const qsizetype from = n * column / kColumns, to = n * (column + 1) / kColumns;
        if (from >= to) continue;
        qsizetype low = from, high = from;
        for (qsizetype i = from; i < to; ++i) {
            if (draws[i].balance < draws[low].balance) low = i;
            if (draws[i].balance > draws[high].balance) high = i;
        }
        // The four indices never decrease, so x never goes back and a repeat can only follow its
        // twin: if the lowest draw is the first one, the sequence is from, from, high, to-1, and
        // `last` drops the second from.
        for (const qsizetype i : {from, std::min(low, high), std::max(low, high), to - 1}) {
            if (i == last) continue;
            out.append(point(i));
            last = i;
        }
    }
    return out;
}

} // namespace

void BalanceChart::setDraws(const QList<DrawMoney>& draws) {
    const QList<QPointF> points = chartPoints(draws);
    // Both limits start at 0, so zero stays inside the value range even when every balance lies on
    // one side of it.
    double low = 0, high = 0;
    for (const QPointF& p : points) {
        low = std::min(low, p.y());
        high = std::max(high, p.y());
    }
    // A dot per draw while they can be told apart.
    series_->setPointsVisible(points.size() <= 150);
    series_->replace(points);
    const qint64 first = draws.isEmpty() ? msecsOf(oleFromDate(QDate::currentDate()))
                                         : msecsOf(draws.first().draw.drawDate);
    qint64 last = draws.isEmpty() ? first : msecsOf(draws.last().draw.drawDate);
    // One draw, or none, would give an empty date range, so the axis is made a week wide.
    if (last == first) last = first + qint64(86400000) * 7;
    dates_->setRange(QDateTime::fromMSecsSinceEpoch(first), QDateTime::fromMSecsSinceEpoch(last));
    zero_->replace({QPointF(double(first), 0), QPointF(double(last), 0)});
    // Round limits a little beyond the line, zero always in view.
    const double span = std::max(1.0, high - low);
    // step is the power of ten at or below the span. Low -37.5 and high 120 give span 157.5, step
    // 100 and a range of -100 to 200. Low -37.5 and high 0 give step 10 and a range of -40 to 10,
    // the extra step keeping zero off the top edge.
    const double step = std::pow(10.0, std::floor(std::log10(span)));
    values_->setRange(std::floor(low / step) * step,
                      std::ceil(high / step) * step + (high == 0 ? step : 0));
    values_->applyNiceNumbers();
}
