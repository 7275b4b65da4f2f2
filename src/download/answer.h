#pragma once

#include "store/records.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// The results service's answer as the program received it (before it becomes
// the Windows-1252 cache line), read once for the download, the history run
// and the prizes: each draw's date, combination and prizes. Keys are found
// whatever their letter case, with blanks (spaces, tabs, line breaks) allowed
// before and after their colon.

// A window of days asked of the service, both ends included.
struct DayWindow {
    QDate first;
    QDate last;
    bool operator==(const DayWindow&) const = default;
    bool contains(QDate day) const { return day >= first && day <= last; }
};

// The date rule of every reader of the answer: year, month and day as plain
// digits (one to four each, blanks around them allowed, the year from 100 on)
// that make a real day.
std::optional<QDate> answerDate(QStringView year, QStringView month, QStringView day);
// A "fecha_sorteo" value, "2026-12-08 21:00:00" or "2026-12-8 21:00": the
// date rule over year, month and day, the day up to the space before the
// time, as the download's search reads them; the time is never read.
std::optional<QDate> drawDateOf(QStringView value);

// A prize as the service or the report writes it, in euro cents:
// "1.234.567,89 €" (dots between thousands, a comma before the cents, the
// euro sign and any blank, no-break ones too, left out) or a plain
// "1234567.89". Nothing for any other text, a negative amount or one above
// PrizeRecord::kMaxCents.
std::optional<qint64> prizeCents(QStringView text);

// One draw of the answer: what follows its "fecha_sorteo" up to the next one.
struct AnswerEntry {
    std::optional<QDate> date; // by the date rule; nothing when it is no date
    QStringList combinations;  // each "combinacion" of the draw: one in a sound answer
    // Its prizes by their own category number ("categoria"), not by where
    // they stand; unknown where the answer gives none, the draw's era had no
    // such category or the date is no date. drawDate is the draw's date.
    PrizeRecord prizes;
    // A category given twice, or an entry of the breakdown that is not one
    // category and one prize: those categories are left unknown.
    bool doubtfulPrizes = false;
};

struct AnswerRead {
    QList<AnswerEntry> draws; // in the answer's order, newest first
    // Draw keys that belong to no draw: a "fecha_sorteo" text not followed
    // by a colon, a "combinacion" or a "categoria" before the first date.
    int strayKeys = 0;
};

AnswerRead readAnswer(QStringView answer);
