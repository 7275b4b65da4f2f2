#pragma once

#include "check/breakdown.h"
#include "check/numbersets.h"
#include "store/records.h"

#include <array>
#include <cstdint>
#include <vector>

// A peña's bets as bit sets and the draws it plays, made once and shared by
// the results lists, the counting of hits and the amounts, so that all three
// agree on what a bet won and on which draws count.
class PenaBets {
public:
    PenaBets() = default;
    explicit PenaBets(const PenaRecord& pena);

    bool multiple() const { return multiple_; }
    int mode() const { return mode_; }
    // Simple bets of the record (1 for a multiple bet); 0 for a mode that is none.
    int count() const { return count_; }
    // Every bet a set; a damaged record's bets are compared value by value.
    bool regular() const { return regular_; }
    int dayCode() const { return dayCode_; }
    double createdOn() const { return createdOn_; }
    const std::uint64_t* numberSets() const { return numbers_.data(); }
    const std::uint16_t* starSets() const { return stars_.data(); }

    // The draw is held on one of the peña's days and, unless the history
    // view asks for earlier ones, not before its creation. A draw counts
    // toward the hits and the amounts on these terms, once.
    bool plays(double drawDate, int weekday, bool history = false) const {
        return (history || drawDate >= createdOn_) && dayCodePlays(dayCode_, weekday);
    }

    HitPair hits(int bet, const DrawRecord& draw, const NumberSet& drawBits) const;
    // The winning simple bets per category in one draw (a multiple bet broken
    // down), keeping only the categories in `paid` (bit k - 1 for category k).
    CategoryCounts winning(const DrawRecord& draw, const NumberSet& drawBits,
                           std::uint16_t paid = 0x1FFF) const;
    // How many of the simple bets win something in `paid` (the lists' rows).
    int winningBets(const DrawRecord& draw, const NumberSet& drawBits,
                    std::uint16_t paid = 0x1FFF) const;
    // Simple bets played in one draw: a multiple bet stands for cuantos.
    int simpleBetsPlayed() const { return played_; }

private:
    int mode_ = 0;
    bool multiple_ = false;
    int count_ = 0;
    int played_ = 0;
    bool regular_ = true;
    int dayCode_ = 0;
    double createdOn_ = 0;
    std::array<std::uint64_t, kMaxBets> numbers_{};
    std::array<std::uint16_t, kMaxBets> stars_{};
    // Only for a damaged record: its values, as countHits compares them.
    std::vector<qint16> rawNumbers_, rawStars_;
    int rawNumbersPerBet_ = 0, rawStarsPerBet_ = 0;
};

// The category (1..13, 0 for none) of each of `bets` simple bets given as bit
// sets against one draw, written to out[0 .. bets - 1]; one popcount
// instruction per value where the processor has it.
void simpleCategories(const std::uint64_t* numbers, const std::uint16_t* stars, int bets,
                      const NumberSet& draw, std::uint8_t* out);
// What they won in euro cents: `prizes` holds each category's prize at [k]
// ([0] = 0, unpaid and unknown categories 0), `unknown` bit k the categories
// whose prize is not known; *hitUnknown is set when a bet won one of those.
qint64 simpleWinnings(const std::uint64_t* numbers, const std::uint16_t* stars, int bets,
                      const NumberSet& draw, const std::array<qint64, 14>& prizes,
                      std::uint16_t unknown, bool* hitUnknown);
// How many of them win a category in `paid`.
int countWinningSets(const std::uint64_t* numbers, const std::uint16_t* stars, int bets,
                     const NumberSet& draw, std::uint16_t paid);

// Simple bets a peña plays in one draw (a multiple bet stands for cuantos).
int simpleBetsPlayed(const PenaRecord& pena);
