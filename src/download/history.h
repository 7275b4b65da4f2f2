#pragma once

#include "check/gamerules.h"
#include "download/answer.h"
#include "store/records.h"

#include <QDate>
#include <QList>
#include <QStringView>

// The draws since the first one, asked of the service a window at a time.
using HistoryWindow = DayWindow;

constexpr int kHistoryWindowDays = 100;

// The windows of at most 100 days from the first draw to `today`, oldest
// first, that still lack something: a draw day before today whose draw is
// not in numeros.dat or whose prizes are not in premios.dat (a record that
// knows no prize at all is none). A file that is up to date lacks none.
QList<HistoryWindow> missingWindows(QDate today, const QList<DrawRecord>& draws,
                                    const QList<PrizeRecord>& prizes);

// One window's answer: every draw in it, oldest first, and the prizes of
// those draws (only of those, and only where some prize is known).
struct WindowAnswer {
    QList<DrawRecord> draws;
    QList<PrizeRecord> prizes;
};

// Reads a window's answer, the text as received; the answer is taken whole
// or not at all. Throws ParseError when it breaks what a download relies on:
// a date that is not one, outside the window or not a draw day of its time
// (Fridays only before 10/05/2011), the dates not newest first, a date
// twice, a combination that is not five different numbers from 1 to 50 and
// two different stars within the stars of its time, dates and combinations
// that do not pair up, a draw key out of place or a breakdown that gives a
// category twice.
WindowAnswer readWindowAnswer(QStringView answer, const HistoryWindow& window);
