/*
 * Pins down the status panel and the played-draw count against fixed calendar days. computeStatus
 * takes the stored draws, a second list that every case here leaves empty, and today's date. The
 * tests read back the record counter, the Spanish date and warning texts, and which controls are
 * enabled. countPlayedDraws takes the draws and the peñas, and its cases show how the peñas' start
 * dates and day filters combine.
 */
#include "app/status.h"
#include "store/dates.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace {

// The fixed today for the empty-file case; the next draw it yields is two days later, Friday 10
// March.
const QDate kWednesday(2023, 3, 8);

// One stored draw on the given day; the tests below look only at its date.
QList<DrawRecord> drawOn(QDate day) {
    return {makeDraw(day, {1, 2, 3, 4, 5}, {1, 2})};
}

} // namespace

// With no draws, the record counter starts at 1, the latest draw's date is the zero OLE value, and
// the controls that need draws stay off.
TEST(Status, NeverUpdated) {
    const StatusView v = computeStatus({}, {}, kWednesday);
    EXPECT_EQ(v.nextDrawRecord, 1);
    EXPECT_EQ(v.latestDraw.drawDate, 0.0);
    EXPECT_EQ(v.lastUpdate, QStringLiteral("Fichero de datos vacío."));
    EXPECT_FALSE(v.optionBoxesEnabled);
    EXPECT_FALSE(v.drawsToShowEnabled);
    EXPECT_TRUE(v.warningBlinks);
    EXPECT_EQ(v.warning, QStringLiteral("No se ha actualizado nunca"));
    EXPECT_EQ(v.nextDraw, QStringLiteral("Viernes, 10 de marzo del 2023"));
}

// Today is Tuesday 28 March. The cases pin the thresholds: a last draw 5 or 7 days old gives no
// warning, 10 or 15 days one week, 16 days two weeks, and 23 days three.
TEST(Status, WeeksMissingByAgeOfTheLastDraw) {
    const QDate today(2023, 3, 28);
    const StatusView fresh = computeStatus(drawOn(today.addDays(-5)), {}, today);
    EXPECT_FALSE(fresh.warningBlinks);
    EXPECT_TRUE(fresh.warning.isEmpty());
    EXPECT_TRUE(fresh.optionBoxesEnabled);
    EXPECT_EQ(fresh.lastUpdate, QStringLiteral("Jueves, 23 de marzo del 2023"));

    EXPECT_TRUE(computeStatus(drawOn(today.addDays(-7)), {}, today).warning.isEmpty());
    const StatusView ten = computeStatus(drawOn(today.addDays(-10)), {}, today);
    EXPECT_TRUE(ten.warningBlinks);
    EXPECT_EQ(ten.warning, QStringLiteral("Falta 1 semana por actualizar"));
    EXPECT_EQ(computeStatus(drawOn(today.addDays(-15)), {}, today).warning,
              QStringLiteral("Falta 1 semana por actualizar"));
    EXPECT_EQ(computeStatus(drawOn(today.addDays(-16)), {}, today).warning,
              QStringLiteral("Faltan 2 semanas por actualizar"));
    EXPECT_EQ(computeStatus(drawOn(today.addDays(-23)), {}, today).warning,
              QStringLiteral("Faltan 3 semanas por actualizar"));
    // A draw dated after today (clock set back) is not "missing".
    EXPECT_TRUE(computeStatus(drawOn(today.addDays(3)), {}, today).warning.isEmpty());
}

// On Friday 10 March, the next draw depends on whether that day's draw is already stored. If it
// is, the next draw is Tuesday 14; if the last draw is Tuesday 7, it is still today's.
TEST(Status, NextDrawOnFridayWithAndWithoutTodaysDraw) {
    const QDate friday(2023, 3, 10);
    const QDate tuesdayBefore(2023, 3, 7);
    EXPECT_EQ(computeStatus(drawOn(friday), {}, friday).nextDraw,
              QStringLiteral("Martes, 14 de marzo del 2023"));
    EXPECT_EQ(computeStatus(drawOn(tuesdayBefore), {}, friday).nextDraw,
              QStringLiteral("Viernes, 10 de marzo del 2023"));
    // Saturday: the coming Tuesday.
    EXPECT_EQ(computeStatus(drawOn(friday), {}, friday.addDays(1)).nextDraw,
              QStringLiteral("Martes, 14 de marzo del 2023"));
}

// Four Tuesdays, 3 to 24 January. The next record is the count plus one, 5, and the draws-to-show
// control reaches up to the count, 4.
TEST(Status, DrawsToShowFollowsTheDrawCount) {
    QList<DrawRecord> draws;
    for (int i = 0; i < 4; ++i)
        draws.append(makeDraw(QDate(2023, 1, 3).addDays(7 * i), {1, 2, 3, 4, 5}, {1, 2}));
    const StatusView v = computeStatus(draws, {}, QDate(2023, 1, 30));
    EXPECT_EQ(v.nextDrawRecord, 5);
    EXPECT_TRUE(v.drawsToShowEnabled);
    EXPECT_EQ(v.drawsToShowMaximum, 4);
    EXPECT_EQ(v.latestDraw.drawDate, draws.last().drawDate);
}

TEST(PlayedDraws, CountsDrawsThatSomePeñaPlaysFromTheEarliestStart) {
    // Ten draws alternating Tuesday / Friday from 2023-01-03 on: five Tuesdays.
    QList<DrawRecord> draws;
    QDate day(2023, 1, 3);
    for (int i = 0; i < 10; ++i) {
        draws.append(makeDraw(day, {1, 2, 3, 4, 5}, {1, 2}));
        // Tuesday plus 3 is Friday and Friday plus 4 is Tuesday, so the dates run 3, 6, 10, 13
        // January and so on up to 3 February.
        day = day.addDays(day.dayOfWeek() == Qt::Tuesday ? 3 : 4);
    }
    PenaRecord tuesdays = makeSimplePena(QStringLiteral("A"), QStringLiteral("Martes"),
                                         QDate(2022, 12, 1), {{{1, 2, 3, 4, 5}, {1, 2}}});
    EXPECT_EQ(countPlayedDraws(draws, {tuesdays}), 5);
    PenaRecord all = tuesdays;
    all.setDayFilter(QStringLiteral("Todos"));
    EXPECT_EQ(countPlayedDraws(draws, {all}), 10);
    EXPECT_EQ(countPlayedDraws(draws, {}), 0);

    // Only the earliest start matters (peña 1's while peñas are created in
    // date order); the others only add their days.
    PenaRecord lateFridays = makeSimplePena(QStringLiteral("B"), QStringLiteral("Viernes"),
                                            QDate(2030, 1, 1), {{{1, 2, 3, 4, 5}, {1, 2}}});
    // Peña B starts in 2030, yet its Fridays count from A's start in December 2022, so all ten
    // draws count.
    EXPECT_EQ(countPlayedDraws(draws, {tuesdays, lateFridays}), 10);
    PenaRecord createdMidway = tuesdays;
    createdMidway.createdOn = draws[4].drawDate; // the third Tuesday
    // From 17 January on, the Tuesdays are 17, 24 and 31 January.
    EXPECT_EQ(countPlayedDraws(draws, {createdMidway}), 3);
    // A later peña that plays from before the first ("Juega desde").
    EXPECT_EQ(countPlayedDraws(draws, {createdMidway, all}), 10);
    // Both peñas play Tuesdays. The second one's earlier start brings back 3 and 10 January,
    // giving all five.
    EXPECT_EQ(countPlayedDraws(draws, {createdMidway, tuesdays}), 5);
}
