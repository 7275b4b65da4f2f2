#pragma once

#include "check/counteddraws.h"
#include "store/records.h"

#include <QList>
#include <vector>

// Keeping the peñas' totals. Every stored draw a peña has not dealt with
// yet (check/counteddraws.h) adds, when it is held on one of the peña's days
// and not before its CreatedOn, the prizes its era paid to the peña's Hits;
// then it is dealt with and never counts again, whenever it came into the
// file and whatever was deleted or imported meanwhile. LastCounted then
// names the newest stored draw.

// Counts into `penas` (record order) the draws of `draws` (every stored
// draw, in any order a damaged file may hold them) that `counted` (one set
// per peña, grown here) does not hold yet. changed[p] is set for each peña
// whose record or set changed; returns how many.
enum class LastCounted { FollowsNewest, NeverBack };
int countNewDraws(QList<PenaRecord>& penas, std::vector<CountedDraws>& counted,
                  const QList<DrawRecord>& draws, std::vector<bool>& changed,
                  LastCounted last = LastCounted::FollowsNewest);
// The same for peñas whose sets are those of their LastCounted (a folder
// without its ledger); LastCounted never moves back.
int countNewDraws(QList<PenaRecord>& penas, const QList<DrawRecord>& draws,
                  std::vector<bool>& changed);
