#pragma once

#include "members/accounts.h"
#include "store/records.h"

#include <QDate>
#include <QList>

// The draws a peña played from `start` on, each with its cost ("Jugado:" for
// that draw): every stored draw on the peña's days, oldest first. Its hit
// counters are not asked: the reset of the hits moves CreatedOn to today, and
// what the members owe for the draws before it stays owed.
QList<DrawCost> drawCosts(const PenaRecord& pena, QDate start, const QList<DrawRecord>& draws,
                          const QList<PrizeRecord>& prizes);
