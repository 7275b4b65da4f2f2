#pragma once

#include <QByteArray>
#include <QImage>
#include <functional>

struct PenaMoney;
struct PenaReport;

// The peña's report as an A4 PDF: who it is, a line per counted draw, the
// totals and the balance chart.

// The balance chart's picture, as the peña manager shows it. On the window's
// thread (it is drawn by a widget); quick at any number of draws.
QImage penaChartPicture(const PenaMoney& money);
// The PDF with `chart` as its picture, on any thread. `progress` is told how
// many draws' lines are laid out so far; when it returns false the PDF is
// given up and the result is empty.
QByteArray penaPdf(const PenaReport& report, const QImage& chart,
                   const std::function<bool(int lines)>& progress = {});
// Both, on the window's thread.
QByteArray penaPdf(const PenaReport& report);
