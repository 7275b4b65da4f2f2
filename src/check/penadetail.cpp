/*
 * Builds what the peña manager shows for one peña, and picks the peña for operations on the chosen
 * one. computePenaDetail formats the bet rows and copies the stored hit counters. It counts the
 * draws played on the peña's days since its creation, which gives the effectiveness and the
 * chart's share without prize. chosenPena reads the record and tells the user why nothing can be
 * done when none is chosen or the record is damaged.
 */
#include "check/penadetail.h"

#include "check/categories.h"
#include "check/effectiveness.h"
#include "store/bettext.h"
#include "store/dayfilter.h"

QString hitCaption(int k) {
    return QStringLiteral("-Aciertos de %1+%2: ").arg(category(k).numbers).arg(category(k).stars);
}

QString numbersText(const qint16* numbers, int count) {
    return betValuesText(numbers, count, Padding::All);
}

QString starsText(const qint16* stars, int count) {
    return betValuesText(stars, count, Padding::None);
}

PenaDetailView emptyPenaDetail() {
    PenaDetailView v;
    v.empty = true;
    v.playedDraws = QStringLiteral("-");
    v.effectiveness = QStringLiteral("-");
    return v;
}

PenaDetailView computePenaDetail(const PenaRecord& pena, const QList<DrawRecord>& draws,
                                 const QLocale& locale) {
    PenaDetailView v;
    if (!isSoundPena(pena)) {
        // Nothing of another peña stays in view.
        v = emptyPenaDetail();
        v.empty = false;
        v.corrupt = true;
        return v;
    }
    const int rows = modeRows(pena.betMode);
    const int n = modeNumbers(pena.betMode);
    const int s = modeStars(pena.betMode);
    v.simple = !isMultipleMode(pena.betMode);
    // The height grows by 225 per row, less 200 past 8 rows and 200 more past 21: 10 rows give
    // 2250 - 200 = 2050.
    v.listHeightTwips = rows * 225 - (rows > 8 ? 200 : 0) - (rows > 21 ? 200 : 0);
    for (int r = 0; r < rows; ++r) {
        v.numberLines.append(numbersText(pena.numbers[r].data(), n));
        v.starLines.append(starsText(pena.stars[r].data(), s));
    }
    int total = 0;
    for (int k = 0; k < kCategories; ++k) {
        v.hits[k] = pena.hits[k];
        total += pena.hits[k];
    }
    v.chartTotal = total;
    if (draws.isEmpty()) {
        v.playedDraws = QStringLiteral("0");
        // With no stored draws, any hit shows 100 % and no hits show a dash.
        v.effectiveness = total != 0 ? QStringLiteral("100 %") : QStringLiteral("-");
        v.chartWithoutPrize = 0;
        return v;
    }
    const int filter = dayFilterCode(pena.dayFilterText());
    int played = 0;
    for (const DrawRecord& d : draws)
        if (d.drawDate >= pena.createdOn && dayCodePlays(filter, drawWeekday(d.drawDate))) ++played;
    const float e =
        played > 0 ? static_cast<float>(total) * 100.0f / static_cast<float>(played) : 0.0f;
    v.playedDraws = QString::number(played);
    v.effectiveness = roundedPercent(e, locale) + QStringLiteral(" %");
    // The share without prize is clamped at 0 when hits outnumber played draws.
    v.chartWithoutPrize = std::max(0, played - total);
    return v;
}

std::optional<PenaRecord> chosenPena(DataFiles& files, Prompter& prompter, int record) {
    // Records count from 1, so 0 or less means none is chosen and nothing is read.
    const std::optional<PenaRecord> pena = record > 0 ? files.readPena(record) : std::nullopt;
    if (!pena) {
        prompter.message(kNoPenaSelectedText, QStringLiteral("¡Nooooo!"), MessageIcon::Information);
        return std::nullopt;
    }
    if (!isSoundPena(*pena)) {
        prompter.message(kCorruptPenaFileText, QStringLiteral("¡Vaya hombre!"),
                         MessageIcon::Exclamation);
        return std::nullopt;
    }
    return pena;
}
