/*
 * Matches a peña's bets against one draw. PenaBets turns the record into bit sets once, one per
 * simple bet or one for the multiple bet. winning and winningBets then give per-category counts or
 * a count of winning bets, keeping only the paid categories. A regular record goes through the
 * bit-set kernels, which popcount the intersections and look the category up in kCategoryOf. A
 * damaged record keeps its raw values for countHits. Each kernel call picks between a popcnt build
 * and a plain build, and the processor check is made only once.
 */
#include "check/penabets.h"

#include "check/hits.h"

#include <algorithm>
#include <bit>
#include <span>

// The bet checks run on every draw of every peña: each body is built twice
// where the processor family allows it, once with the popcount instruction and
// once without, and the first call picks the one this processor runs. A plain
// function pointer rather than the compiler's function clones, which not every
// compiler resolves across files.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VANTIKO_POPCOUNT_DISPATCH 1
// Forced inlining puts each body's code inside its target("popcnt") wrapper, so that build uses
// the instruction instead of calling the plain one.
#define VANTIKO_KERNEL inline __attribute__((always_inline))
#else
#define VANTIKO_KERNEL inline
#endif

namespace {

VANTIKO_KERNEL unsigned categoryOf(std::uint64_t numbers, unsigned stars) {
    // The category depends only on how many numbers and how many stars were hit, and those counts
    // are the popcounts of the intersections.
    return kCategoryOf[std::size_t(std::popcount(numbers))][std::size_t(std::popcount(stars))];
}

VANTIKO_KERNEL void categoriesBody(const std::uint64_t* numbers, const std::uint16_t* stars,
                                   int bets, const NumberSet& draw, std::uint8_t* out) {
    const std::uint64_t n = draw.numbers;
    const unsigned s = draw.stars;
    for (int b = 0; b < bets; ++b)
        out[b] = std::uint8_t(categoryOf(numbers[b] & n, unsigned(stars[b]) & s));
}

VANTIKO_KERNEL qint64 winningsBody(const std::uint64_t* numbers, const std::uint16_t* stars,
                                   int bets, const NumberSet& draw,
                                   const std::array<qint64, 14>& prizes, std::uint16_t unknown,
                                   bool* hitUnknown) {
    const std::uint64_t n = draw.numbers;
    const unsigned s = draw.stars;
    qint64 sum = 0;
    unsigned hit = 0;
    for (int b = 0; b < bets; ++b) {
        const unsigned k = categoryOf(numbers[b] & n, unsigned(stars[b]) & s);
        // Every bet adds its category's prize, including category 0, whose prize is 0 by the
        // callers' contract, so the loop has no branch.
        sum += prizes[k];
        // Shifting `unknown` right by k brings bit k down to bit 0. After the loop, bit 0 of `hit`
        // is set if any bet fell in an unknown category: unknown = 0b1000 and a bet in category 3
        // sets it. Only bit 0 is read.
        hit |= unsigned(unknown) >> k;
    }
    // The flag is only ever set here, never cleared, so the caller starts it false.
    if (hit & 1u) *hitUnknown = true;
    return sum;
}

VANTIKO_KERNEL int winningSetsBody(const std::uint64_t* numbers, const std::uint16_t* stars,
                                   int bets, const NumberSet& draw, std::uint16_t paid) {
    const std::uint64_t n = draw.numbers;
    const unsigned s = draw.stars;
    // Bit k of `won` for category k; bit 0 (no prize) never set.
    const unsigned won = unsigned(paid) << 1;
    int wins = 0;
    for (int b = 0; b < bets; ++b)
        wins += int((won >> categoryOf(numbers[b] & n, unsigned(stars[b]) & s)) & 1u);
    return wins;
}

#ifdef VANTIKO_POPCOUNT_DISPATCH
#define VANTIKO_POPCNT __attribute__((target("popcnt")))

VANTIKO_POPCNT void categoriesPopcnt(const std::uint64_t* numbers, const std::uint16_t* stars,
                                     int bets, const NumberSet& draw, std::uint8_t* out) {
    categoriesBody(numbers, stars, bets, draw, out);
}

VANTIKO_POPCNT qint64 winningsPopcnt(const std::uint64_t* numbers, const std::uint16_t* stars,
                                     int bets, const NumberSet& draw,
                                     const std::array<qint64, 14>& prizes, std::uint16_t unknown,
                                     bool* hitUnknown) {
    return winningsBody(numbers, stars, bets, draw, prizes, unknown, hitUnknown);
}

VANTIKO_POPCNT int winningSetsPopcnt(const std::uint64_t* numbers, const std::uint16_t* stars,
                                     int bets, const NumberSet& draw, std::uint16_t paid) {
    return winningSetsBody(numbers, stars, bets, draw, paid);
}

bool hasPopcnt() {
    static const bool has = [] {
        // The function-local static runs this check once, on the first call; C++ makes that
        // initialisation thread-safe.
        __builtin_cpu_init();
        return __builtin_cpu_supports("popcnt") != 0;
    }();
    return has;
}
#endif

} // namespace

void simpleCategories(const std::uint64_t* numbers, const std::uint16_t* stars, int bets,
                      const NumberSet& draw, std::uint8_t* out) {
#ifdef VANTIKO_POPCOUNT_DISPATCH
    if (hasPopcnt()) return categoriesPopcnt(numbers, stars, bets, draw, out);
#endif
    categoriesBody(numbers, stars, bets, draw, out);
}

qint64 simpleWinnings(const std::uint64_t* numbers, const std::uint16_t* stars, int bets,
                      const NumberSet& draw, const std::array<qint64, 14>& prizes,
                      std::uint16_t unknown, bool* hitUnknown) {
#ifdef VANTIKO_POPCOUNT_DISPATCH
    if (hasPopcnt()) return winningsPopcnt(numbers, stars, bets, draw, prizes, unknown, hitUnknown);
#endif
    return winningsBody(numbers, stars, bets, draw, prizes, unknown, hitUnknown);
}

int countWinningSets(const std::uint64_t* numbers, const std::uint16_t* stars, int bets,
                     const NumberSet& draw, std::uint16_t paid) {
#ifdef VANTIKO_POPCOUNT_DISPATCH
    if (hasPopcnt()) return winningSetsPopcnt(numbers, stars, bets, draw, paid);
#endif
    return winningSetsBody(numbers, stars, bets, draw, paid);
}

PenaBets::PenaBets(const PenaRecord& pena)
    : mode_(pena.betMode), multiple_(isMultipleMode(pena.betMode)), dayCode_(dayFilterCode(pena)),
      createdOn_(pena.createdOn) {
    const auto add = [&](int b, std::span<const qint16> numbers, std::span<const qint16> stars) {
        const NumberSet set = betSet(numbers, stars);
        numbers_[std::size_t(b)] = set.numbers;
        stars_[std::size_t(b)] = set.stars;
        // One irregular bet sends the whole record down the raw-value path.
        regular_ = regular_ && set.regular;
    };
    if (multiple_) {
        // The clamps keep the spans below within the record's slot arrays, whatever mode the
        // record holds.
        rawNumbersPerBet_ = std::clamp(modeNumbers(mode_), 0, kBetNumberSlots);
        rawStarsPerBet_ = std::clamp(modeStars(mode_), 0, kBetStarSlots);
        add(0, std::span(pena.numbers[0]).first(std::size_t(rawNumbersPerBet_)),
            std::span(pena.stars[0]).first(std::size_t(rawStarsPerBet_)));
        count_ = 1;
        // The one row stands for cuantos(mode_) simple bets when the amount played is counted.
        played_ = cuantos(mode_);
    } else {
        rawNumbersPerBet_ = 5;
        rawStarsPerBet_ = 2;
        // In a simple mode the mode value is the number of bets, each with 5 numbers and 2 stars;
        // a value outside 0..kMaxBets is clamped.
        count_ = std::clamp(mode_, 0, kMaxBets);
        for (int b = 0; b < count_; ++b)
            add(b, std::span(pena.numbers[std::size_t(b)]).first(5),
                std::span(pena.stars[std::size_t(b)]).first(2));
        played_ = count_;
    }
    if (regular_) return;
    for (int b = 0; b < count_; ++b) {
        const auto& n = pena.numbers[std::size_t(b)];
        const auto& s = pena.stars[std::size_t(b)];
        // The raw values are packed bet after bet, so bet b starts at b * rawNumbersPerBet_, which
        // the subspans in hits() rely on.
        rawNumbers_.insert(rawNumbers_.end(), n.begin(), n.begin() + rawNumbersPerBet_);
        rawStars_.insert(rawStars_.end(), s.begin(), s.begin() + rawStarsPerBet_);
    }
}

HitPair PenaBets::hits(int bet, const DrawRecord& draw, const NumberSet& drawBits) const {
    if (regular_)
        return setHits({numbers_[std::size_t(bet)], stars_[std::size_t(bet)], true}, drawBits);
    const HitCount h = countHits(
        std::span(rawNumbers_)
            .subspan(std::size_t(bet * rawNumbersPerBet_), std::size_t(rawNumbersPerBet_)),
        std::span(rawStars_).subspan(std::size_t(bet * rawStarsPerBet_),
                                     std::size_t(rawStarsPerBet_)),
        draw);
    return {h.numbersHit, h.starsHit};
}

CategoryCounts PenaBets::winning(const DrawRecord& draw, const NumberSet& drawBits,
                                 std::uint16_t paid) const {
    CategoryCounts out{};
    if (multiple_) {
        const HitPair h = hits(0, draw, drawBits);
        // A multiple bet that wins nothing returns empty counts; otherwise breakDownMultiple
        // spreads its win over the simple bets it stands for.
        if (!multipleWins(h.numbers, h.stars)) return out;
        out = breakDownMultiple(mode_, h.numbers, h.stars);
    } else if (regular_) {
        std::array<std::uint8_t, kMaxBets> categories;
        simpleCategories(numbers_.data(), stars_.data(), count_, drawBits, categories.data());
        for (int b = 0; b < count_; ++b)
            if (const int k = categories[std::size_t(b)]) ++out[std::size_t(k - 1)];
    } else {
        for (int b = 0; b < count_; ++b) {
            const HitPair h = hits(b, draw, drawBits);
            if (const int k = kCategoryOf[std::size_t(h.numbers)][std::size_t(h.stars)])
                ++out[std::size_t(k - 1)];
        }
    }
    // The paid filter comes after every path, so all three drop the same categories; the default
    // 0x1FFF keeps all 13.
    for (int k = 0; k < kCategories; ++k)
        if (!(paid >> k & 1u)) out[std::size_t(k)] = 0;
    return out;
}

int PenaBets::winningBets(const DrawRecord& draw, const NumberSet& drawBits,
                          std::uint16_t paid) const {
    if (!multiple_ && regular_)
        return countWinningSets(numbers_.data(), stars_.data(), count_, drawBits, paid);
    const CategoryCounts c = winning(draw, drawBits, paid);
    // A multiple bet is one row, however many simple bets its breakdown wins.
    if (multiple_) return std::any_of(c.begin(), c.end(), [](int v) { return v > 0; }) ? 1 : 0;
    int wins = 0;
    for (const int v : c)
        wins += v;
    return wins;
}

int simpleBetsPlayed(const PenaRecord& pena) {
    // This gives the same value as PenaBets::simpleBetsPlayed without building the bit sets.
    return isMultipleMode(pena.betMode) ? cuantos(pena.betMode)
                                        : std::clamp(int(pena.betMode), 0, kMaxBets);
}
