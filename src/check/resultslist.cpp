/*
 * Lays out a results list without storing its rows. layOut runs prepare() to cache each listed
 * peña's bets and each draw's bit set, weekday and paid categories. It then counts the rows of
 * every draw, possibly across several threads, and stores the running totals in drawStart_. A row
 * is rebuilt on request by rowAt: it finds the draw by binary search, gets that draw's blocks from
 * a small least-recently-used cache (blocksOf), and works out the head, bet or prize-line row
 * inside the block. layOut must run before rows are read, and rows are read from one thread only
 * because blocksOf writes the mutable cache.
 */
#include "check/resultslist.h"

#include "check/breakdown.h"
#include "check/gamerules.h"
#include "check/hits.h"

#include <bit>

#include <algorithm>
#include <thread>

namespace {

// Past this many bet checks a lay-out is shared among the cores.
constexpr qint64 kSharedCost = 4'000'000;

// Sets bit k when index k (category k + 1) has a positive count. For example, counts 2 at index 1
// and 1 at index 5 give 0x22.
std::uint16_t categoryMask(const CategoryCounts& c) {
    std::uint16_t mask = 0;
    for (int k = 0; k < kCategories; ++k)
        if (c[std::size_t(k)] > 0) mask |= std::uint16_t(1u << k);
    return mask;
}

} // namespace

// For a simple peña the mode holds its number of bets (saveNewPena stores completeBets_ there), so
// clamping gives the bet rows to list.
int simpleBetCount(int betMode) {
    return std::clamp(betMode, 0, kMaxBets);
}

std::size_t ResultsList::Rows::size() const {
    // The last entry of drawStart_ is the total row count; before any layOut, or after a stopped
    // one reset it, the list is empty.
    return list_.drawStart_.empty() ? 0 : std::size_t(list_.drawStart_.back());
}

ResultRow ResultsList::Rows::operator[](std::size_t i) const {
    return list_.rowAt(i);
}

// Listed peñas are only those whose mode matches the list kind; `pena` keeps their index into
// penas. For a multiple peña, every (numbers, stars) hit pair that wins gets the mask of
// categories its breakdown fills, so blockRows needs only one lookup per draw. The cache of blocks
// is emptied at the end, because block sizes depend on the options and peñas just set.
void ResultsList::prepare() {
    listed_.clear();
    const bool multiple = kind == ListKind::Multiple;
    for (int p = 0; p < int(penas.size()); ++p) {
        const PenaRecord& pena = penas[p];
        if (isMultipleMode(pena.betMode) != multiple) continue;
        Listed l;
        l.pena = p;
        l.bets = PenaBets(pena);
        if (multiple)
            for (int a = 0; a <= 5; ++a)
                for (int b = 0; b <= 2; ++b)
                    if (multipleWins(a, b))
                        l.lines[std::size_t(a)][std::size_t(b)] =
                            categoryMask(breakDownMultiple(pena.betMode, a, b));
        listed_.push_back(l);
    }
    drawBits_.clear();
    weekdays_.clear();
    paid_.clear();
    for (const DrawRecord& d : draws) {
        drawBits_.push_back(drawSet(d));
        weekdays_.push_back(drawWeekday(d));
        paid_.push_back(paidCategories(d.drawDate));
    }
    for (DrawBlocks& r : recent_)
        r = DrawBlocks{};
}

// The weekday comes from the cache that prepare() builds, so prepare() must have run for the
// current draws.
bool ResultsList::plays(const Listed& l, int d) const {
    return l.bets.plays(draws[d].drawDate, weekdays_[std::size_t(d)], options_.showHistory);
}

// Rows of one peña in one draw, or 0 when it has no block. A simple block has three head rows plus
// one row per bet, or one per winning bet under the prize filter. A multiple block has three head
// rows plus the bet row, which carries the first paid prize line, plus one row per further line.
// For example, hits whose mask has three paid categories give 4 + 2 = 6 rows, and no paid line
// gives 4 rows, or 0 under the filter.
int ResultsList::blockRows(const Listed& l, int d) const {
    if (!plays(l, d)) return 0;
    const std::size_t at = std::size_t(d);
    if (kind == ListKind::Simple) {
        if (!options_.onlyWithPrize) return 3 + l.bets.count();
        const int wins = l.bets.winningBets(draws[d], drawBits_[at], paid_[at]);
        return wins ? 3 + wins : 0;
    }
    const HitPair h = l.bets.hits(0, draws[d], drawBits_[at]);
    const int lines =
        std::popcount(unsigned(l.lines[std::size_t(h.numbers)][std::size_t(h.stars)] & paid_[at]));
    if (lines == 0 && options_.onlyWithPrize) return 0;
    return 4 + std::max(0, lines - 1);
}

// A simple list that must look at each bet (prize filter or prize search) costs one check per bet.
// Every other listed peña costs one check per draw. The sum is multiplied by the window size.
qint64 ResultsList::layOutCost(const PassOptions& options, bool wantPrize) const {
    qint64 bets = 0;
    for (const PenaRecord& p : penas)
        if (isMultipleMode(p.betMode) == (kind == ListKind::Multiple))
            bets += kind == ListKind::Simple && (options.onlyWithPrize || wantPrize)
                        ? simpleBetCount(p.betMode)
                        : 1;
    return bets * qint64(draws.size());
}

PassResult ResultsList::layOut(const PassOptions& options, bool wantPrize, std::stop_token stop,
                               std::atomic<int>* drawsDone) {
    options_ = options;
    prepare();
    PassResult result;
    const int window = int(draws.size());
    // multipleSeen is only reported for a simple list with at least one draw.
    if (kind == ListKind::Simple && window > 0)
        result.multipleSeen = std::any_of(penas.begin(), penas.end(), [](const PenaRecord& p) {
            return isMultipleMode(p.betMode);
        });
    std::vector<std::int64_t> rows(std::size_t(window), 0);
    std::atomic<bool> prize = false;
    std::atomic<bool> stopped = false;
    // Counts the rows of draws [from, to), one entry of `rows` per draw, so threads on disjoint
    // ranges never write the same entry. `found` is local to each call and only reaches the shared
    // atomic at the end. A stop request is checked before each draw and leaves the remaining
    // entries at 0.
    const auto work = [&](int from, int to) {
        bool found = false;
        for (int d = from; d < to; ++d) {
            if (stop.stop_requested()) {
                stopped = true;
                return;
            }
            std::int64_t total = 0;
            for (const Listed& l : listed_) {
                const int n = blockRows(l, d);
                total += n;
                // After a prize is found in this range, the rows are still counted but no more
                // bets are checked.
                if (found || !(wantPrize || options_.onlyWithPrize) || n == 0) continue;
                // A block kept by the prize filter holds a prize; without the
                // filter the bets are looked at only until one wins.
                if (options_.onlyWithPrize) {
                    found = true;
                } else {
                    // Without the filter, blockRows did not look at wins, so the block's bets are
                    // checked here.
                    found = l.bets.winningBets(draws[d], drawBits_[std::size_t(d)],
                                               paid_[std::size_t(d)]) > 0;
                }
            }
            rows[std::size_t(d)] = total;
            if (drawsDone) drawsDone->fetch_add(1, std::memory_order_relaxed);
        }
        if (found) prize = true;
    };
    const qint64 cost = layOutCost(options, wantPrize);
    // The worker count is the hardware thread count, held to 1..8; a reported 0 becomes 1.
    const int cores = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    // Stays on the calling thread when the work is cheap, when there is one core, or when there
    // would be fewer than two draws per core.
    if (cost < kSharedCost || cores == 1 || window < 2 * cores) {
        work(0, window);
    } else {
        std::vector<std::jthread> helpers;
        // Ceiling share. For example, 100 draws on 8 cores give 13 per chunk: helpers take [13,26)
        // up to [91,100), and the calling thread takes [0,13).
        const int share = (window + cores - 1) / cores;
        for (int c = 1; c < cores; ++c)
            helpers.emplace_back(work, std::min(window, c * share),
                                 std::min(window, (c + 1) * share));
        // The helpers are jthreads, so leaving this block joins them all before drawStart_ reads
        // `rows`.
        work(0, std::min(window, share));
    }
    drawStart_.assign(std::size_t(window) + 1, 0);
    for (int d = 0; d < window; ++d)
        drawStart_[std::size_t(d) + 1] = drawStart_[std::size_t(d)] + rows[std::size_t(d)];
    result.prizeFound = prize;
    result.complete = !stopped;
    // A stopped pass lists no rows, rather than partial counts.
    if (stopped) drawStart_.assign(1, 0);
    return result;
}

// Uses a 16-slot cache of block tables keyed by draw. A hit refreshes the slot's use stamp. A miss
// overwrites the slot with the smallest stamp: empty slots have stamp 0, so they go first. Each
// block records the listed index and its first row offset within the draw, and skips peñas with no
// rows.
const std::vector<ResultsList::Block>& ResultsList::blocksOf(int d) const {
    DrawBlocks* slot = &recent_[0];
    for (DrawBlocks& r : recent_) {
        if (r.draw == d) {
            r.used = ++uses_;
            return r.blocks;
        }
        if (r.used < slot->used) slot = &r;
    }
    slot->draw = d;
    slot->used = ++uses_;
    slot->blocks.clear();
    int start = 0;
    for (int l = 0; l < int(listed_.size()); ++l) {
        const int n = blockRows(listed_[std::size_t(l)], d);
        if (n == 0) continue;
        slot->blocks.push_back({l, start});
        start += n;
    }
    return slot->blocks;
}

ResultRow ResultsList::rowAt(std::size_t i) const {
    // upper_bound passes over equal starts, so draws with no rows are skipped. For example,
    // drawStart_ {0,7,7,12} and i = 9 find 12 at index 3, so d = 2 and the offset is 2.
    const auto at = std::upper_bound(drawStart_.begin(), drawStart_.end(), std::int64_t(i));
    const int d = int(at - drawStart_.begin()) - 1;
    const int offset = int(std::int64_t(i) - drawStart_[std::size_t(d)]);
    const std::vector<Block>& blocks = blocksOf(d);
    // This finds the last block starting at or before the offset. Block 0 always starts at 0, and
    // a draw reached here has rows, so the minus one stays in range.
    const auto block = std::upper_bound(blocks.begin(), blocks.end(), offset,
                                        [](int o, const Block& b) { return o < b.start; }) -
                       1;
    const Listed& l = listed_[std::size_t(block->listed)];
    const int within = offset - block->start;
    // The first three rows of a block are the head rows, and their RowKind values are 0, 1 and 2.
    if (within < 3) return makeRow(RowKind(within), l.pena, d);

    const PenaRecord& pena = penas[l.pena];
    const DrawRecord& draw = draws[d];
    const std::uint16_t paid = paid_[std::size_t(d)];
    // Category k (1-based) is paid when bit k - 1 of the draw's mask is set; 0 means no category.
    const auto isPaid = [paid](int k) { return k > 0 && (paid >> (k - 1) & 1u); };
    if (kind == ListKind::Simple) {
        int bet = within - 3;
        if (options_.onlyWithPrize) {
            // The (within - 3)-th winning bet.
            for (int b = 0, seen = -1; b < l.bets.count(); ++b) {
                const HitPair h = l.bets.hits(b, draw, drawBits_[std::size_t(d)]);
                if (isPaid(kCategoryOf[std::size_t(h.numbers)][std::size_t(h.stars)]) &&
                    ++seen == within - 3) {
                    bet = b;
                    break;
                }
            }
        }
        const HitCount h = countHits(std::span(pena.numbers[std::size_t(bet)]).first(5),
                                     std::span(pena.stars[std::size_t(bet)]).first(2), draw);
        ResultRow row = makeRow(RowKind::Bet, l.pena, d);
        row.aux = std::uint64_t(bet);
        row.hits = h.numberPositions | unsigned(h.starPositions) << kStarHitShift;
        const int k = classifyHits(h);
        // A category the draw's era did not pay is shown as 0.
        row.category = std::uint64_t(isPaid(k) ? k : 0);
        return row;
    }
    // The bet mode's counts are clamped to the record's slot sizes before the spans are cut.
    const int n = std::clamp(modeNumbers(pena.betMode), 0, kBetNumberSlots);
    const int s = std::clamp(modeStars(pena.betMode), 0, kBetStarSlots);
    const HitCount h = countHits(std::span(pena.numbers[0]).first(std::size_t(n)),
                                 std::span(pena.stars[0]).first(std::size_t(s)), draw);
    // Row 3 is the bet row with the hit positions; later rows are prize lines and carry no hits.
    ResultRow row = makeRow(within == 3 ? RowKind::Bet : RowKind::PrizeLine, l.pena, d);
    if (within == 3) row.hits = h.numberPositions | unsigned(h.starPositions) << kStarHitShift;
    if (!multipleWins(h.numbersHit, h.starsHit)) return row;
    const CategoryCounts counts = breakDownMultiple(pena.betMode, h.numbersHit, h.starsHit);
    // Prize line within - 3, in category order; the first sits in the bet row.
    for (int k = 1, line = -1; k <= kCategories; ++k) {
        const int c = counts[std::size_t(k - 1)];
        if (c <= 0 || !isPaid(k) || ++line != within - 3) continue;
        row.category = std::uint64_t(k);
        row.aux = std::uint64_t(std::min<unsigned>(unsigned(c), kMaxRowCount));
        break;
    }
    return row;
}
