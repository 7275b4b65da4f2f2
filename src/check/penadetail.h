#pragma once

#include "platform/prompter.h"
#include "store/datafiles.h"
#include "store/records.h"

#include <QList>
#include <QLocale>
#include <QStringList>
#include <array>
#include <optional>

// What ShowPenaDetail fills on the right of the "Gestor de peñas" tab.
struct PenaDetailView {
    bool empty = false;   // no peñas: played and effectiveness read "-"
    bool corrupt = false; // a damaged record: only the message is shown
    bool simple = true;   // Courier 10 bold; a multiple bet uses Courier New 9
    QStringList numberLines;
    QStringList starLines;
    int listHeightTwips = 0;
    std::array<int, kCategories> hits{};
    QString playedDraws;
    QString effectiveness;
    int chartWithoutPrize = 0;
    int chartTotal = 0;
};

inline const QString kCorruptPenaFileText =
    QStringLiteral("Error crítico: fichero apuestas.dat corrupto.");
inline const QString kNoPenaSelectedText = QStringLiteral("Seleccione una peña primero...");

// The peña of record `record` (from 1) for an operation on the chosen peña
// ("Imprimir", "Exportar..."): nothing, once the user is told why, when none
// is chosen (0) or its record is damaged.
std::optional<PenaRecord> chosenPena(DataFiles& files, Prompter& prompter, int record);

// "%2d" numbers joined by "-", e.g. " 1- 2-10-11-50"; stars plain, e.g. "2-11".
// "-Aciertos de 5+2: ": the caption of category k = 1..13's counter.
QString hitCaption(int k);
QString numbersText(const qint16* numbers, int count);
QString starsText(const qint16* stars, int count);

PenaDetailView emptyPenaDetail();
PenaDetailView computePenaDetail(const PenaRecord& pena, const QList<DrawRecord>& draws,
                                 const QLocale& locale);
