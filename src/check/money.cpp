#include "check/money.h"

#include "check/betprice.h"
#include "check/gamerules.h"
#include "check/hits.h"
#include "check/penabets.h"
#include "store/dates.h"
#include "store/prizestore.h"

#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <limits>
#include <map>
#include <numeric>
#include <thread>
#include <unordered_map>

namespace {

// Draws per block of the book: a download's new draws touch one block.
constexpr int kBlock = 256;
using UnknownMask = std::array<std::uint64_t, kBlock / 64>;
// Past this many bet checks the work is shared among the cores.
constexpr qint64 kSharedCost = 4'000'000;

// What every peña needs of one draw, worked out once.
struct DrawFacts {
    DrawRecord draw;
    CountedDraws::Day day;
    NumberSet bits;
    int weekday;
    std::uint16_t paid;
    PrizeTable prizes;
    bool recordKnown; // premios.dat holds some prize of it
    Cents price;
    // For the bet checks: the prize of category k at [k] (0 where unpaid or
    // unknown), and bit k for the categories paid but unknown.
    std::array<Cents, 14> byCategory{};
    std::uint16_t unknownMask = 0;
};

DrawFacts factOf(const DrawRecord& d, CountedDraws::Day day, const PrizeRecord* record) {
    DrawFacts f{d,
                day,
                drawSet(d),
                drawWeekday(d.drawDate),
                paidCategories(d.drawDate),
                prizeTable(record, d.drawDate),
                record && record->known(),
                betPriceCents(d.drawDate)};
    for (int k = 1; k <= kCategories; ++k) {
        if (!(f.paid >> (k - 1) & 1u)) continue;
        const Cents prize = f.prizes[std::size_t(k - 1)];
        if (prize < 0)
            f.unknownMask |= std::uint16_t(1u << k);
        else
            f.byCategory[std::size_t(k)] = prize;
    }
    return f;
}

std::vector<DrawFacts> factsOf(const QList<DrawRecord>& draws, const QList<PrizeRecord>& prizes) {
    const DrawsByDay byDay = drawsByDay(draws);
    std::vector<DrawFacts> out;
    // Room for the next downloads' draws, so that appending them moves nothing.
    out.reserve(byDay.order.size() + 256);
    for (const qsizetype i : byDay.order) {
        const DrawRecord& d = draws[i];
        out.push_back(factOf(d, byDay.days[std::size_t(i)], prizesOf(prizes, d.drawDate)));
    }
    return out;
}

struct Sum {
    Cents won = 0;
    Cents played = 0;
    UnknownMask unknown{}; // the block's draws whose prizes are not known to this peña
};

// One peña over n draws: its sums and, when asked, a line per draw. The
// mask of draws with unknown prizes is kept for a block (n <= kBlock) only.
Sum sumOver(const PenaBets& bets, const CountedDraws& counted, const DrawFacts* facts, int n,
            QList<DrawMoney>* lines, Cents* balance) {
    Sum sum;
    const Cents betsPlayed = bets.simpleBetsPlayed();
    // Without lines, simple bets are summed in euros straight from the checks.
    const bool straight = !lines && !bets.multiple() && bets.regular();
    for (int i = 0; i < n; ++i) {
        const DrawFacts& f = facts[i];
        if (!bets.plays(f.draw.drawDate, f.weekday) || !counted.contains(f.day)) continue;
        if (straight) {
            bool hitUnknown = false;
            const Cents won = simpleWinnings(bets.numberSets(), bets.starSets(), bets.count(),
                                             f.bits, f.byCategory, f.unknownMask, &hitUnknown);
            sum.won = addCents(sum.won, won);
            sum.played = addCents(sum.played, betsPlayed * f.price);
            if ((hitUnknown || !f.recordKnown) && i < kBlock)
                sum.unknown[std::size_t(i / 64)] |= std::uint64_t(1) << (i % 64);
            continue;
        }
        DrawMoney m;
        m.bets = bets.winning(f.draw, f.bits, f.paid);
        m.prizesKnown = f.recordKnown;
        m.won = prizeMoney(m.bets, f.prizes, &m.prizesKnown);
        m.played = betsPlayed * f.price;
        sum.won = addCents(sum.won, m.won);
        sum.played = addCents(sum.played, m.played);
        if (!m.prizesKnown && i < kBlock)
            sum.unknown[std::size_t(i / 64)] |= std::uint64_t(1) << (i % 64);
        if (lines) {
            *balance = addCents(*balance, addCents(m.won, -m.played));
            m.balance = *balance;
            m.draw = f.draw;
            m.prizes = f.prizes;
            lines->append(m);
        }
    }
    return sum;
}

int unknownCount(const UnknownMask& mask) {
    int n = 0;
    for (const std::uint64_t w : mask)
        n += std::popcount(w);
    return n;
}

// The book's keys are the same from one run to the next (the book is kept
// between runs): a plain multiply-and-shift hash of the bytes, no seed.
std::uint64_t hashBytes(const void* data, std::size_t n, std::uint64_t h) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (; n >= 8; n -= 8, p += 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h = (h ^ w) * 0x9E3779B97F4A7C15ULL;
        h ^= h >> 29;
    }
    for (; n > 0; --n, ++p)
        h = (h ^ *p) * 0x100000001B3ULL;
    return h;
}

std::uint64_t mix(std::uint64_t seed, std::uint64_t value) {
    return hashBytes(&value, sizeof value, seed);
}

} // namespace

Cents addCents(Cents a, Cents b) {
    constexpr Cents high = std::numeric_limits<Cents>::max();
    constexpr Cents low = std::numeric_limits<Cents>::min();
    if (b > 0 && a > high - b) return high;
    if (b < 0 && a < low - b) return low;
    return a + b;
}

PrizeTable prizeTable(const PrizeRecord* prizes, double drawDate) {
    PrizeTable table{};
    const GameEra& era = gameEra(dateFromOle(drawDate));
    for (int k = 1; k <= kCategories; ++k) {
        const int c = officialCategory(era, k);
        Cents& at = table[std::size_t(k - 1)];
        if (c == 0)
            at = 0;
        else
            at = prizes ? prizes->cents[std::size_t(c - 1)] : PrizeRecord::kUnknown;
        if (at < 0 || at > kMaxPrizeCents) at = PrizeRecord::kUnknown;
    }
    return table;
}

Cents prizeMoney(const CategoryCounts& bets, const PrizeTable& table, bool* known) {
    Cents sum = 0;
    for (std::size_t k = 0; k < bets.size(); ++k) {
        if (bets[k] <= 0) continue;
        if (table[k] < 0) {
            if (known) *known = false;
            continue;
        }
        // At most 1,200 bets of one category, each below kMaxPrizeCents: no
        // product overflows.
        sum = addCents(sum, Cents(bets[k]) * std::min(table[k], kMaxPrizeCents));
    }
    return sum;
}

namespace {

PenaMoney linesOver(const PenaRecord& pena, const CountedDraws& counted,
                    const std::vector<DrawFacts>& facts) {
    PenaMoney out;
    if (!isValidBetMode(pena.betMode)) return out;
    out.draws.reserve(qsizetype(facts.size()));
    Cents balance = 0;
    const Sum sum =
        sumOver(PenaBets(pena), counted, facts.data(), int(facts.size()), &out.draws, &balance);
    out.won = sum.won;
    out.played = sum.played;
    for (const DrawMoney& m : out.draws)
        out.unknownDraws += m.prizesKnown ? 0 : 1;
    return out;
}

} // namespace

PenaMoney penaMoney(const PenaRecord& pena, const CountedDraws& counted,
                    const QList<DrawRecord>& draws, const QList<PrizeRecord>& prizes) {
    return linesOver(pena, counted, factsOf(draws, prizes));
}

PenaMoney penaMoney(const PenaRecord& pena, const QList<DrawRecord>& draws,
                    const QList<PrizeRecord>& prizes) {
    return penaMoney(pena, CountedDraws::upTo(pena.lastCounted), draws, prizes);
}

// ---- The book -----------------------------------------------------------------

struct MoneyBook::State {
    struct Entry {
        std::uint64_t key = 0; // what the sum was worked out from; 0: nothing yet
        int covered = 0;       // the block's first draws the sum covers
        Sum sum;
    };
    struct Task {
        int pena;
        int block;
        int from; // 0, or the draws the entry's sum already covers
    };

    std::vector<DrawFacts> facts;
    std::vector<std::uint64_t> blockKeys;
    // What the facts were worked out from: unchanged files hand out the same lists.
    QList<DrawRecord> draws;
    QList<PrizeRecord> prizes;
    std::vector<PenaBets> bets;
    QList<PenaRecord> penas;
    std::vector<bool> valid; // a bet mode that is one
    std::vector<CountedDraws> counted;
    std::vector<std::uint64_t> keys; // per peña
    int blocks = 0;
    // Kept between changes, by peña key: a deleted peña's blocks go, the
    // others stay whatever their record number.
    std::unordered_map<std::uint64_t, std::vector<Entry>> kept;
    std::vector<std::vector<Entry>*> entries; // per peña, into `kept`
    std::vector<Task> todo;
    std::vector<std::uint64_t> wanted; // per task: the key its entry will hold
    qint64 cost = 0;
};

MoneyBook::MoneyBook() : s_(std::make_unique<State>()) {}
MoneyBook::~MoneyBook() = default;
MoneyBook::MoneyBook(MoneyBook&&) noexcept = default;
MoneyBook& MoneyBook::operator=(MoneyBook&&) noexcept = default;

namespace {

bool sameDraw(const DrawRecord& a, const DrawRecord& b) {
    return a.numbers == b.numbers && a.stars == b.stars && a.drawDate == b.drawDate;
}

} // namespace

// How many of the facts worked out last time still hold: all of them when
// the draws were only appended after the newest (in date order) and the
// prizes kept before are unchanged; none otherwise.
qsizetype MoneyBook::keptFacts(const State& s, const QList<DrawRecord>& draws,
                               const QList<PrizeRecord>& prizes) {
    const qsizetype n = s.draws.size();
    if (n == 0 || qsizetype(s.facts.size()) != n || draws.size() < n ||
        prizes.size() < s.prizes.size())
        return 0;
    for (qsizetype i = 0; i < n; ++i)
        if (!sameDraw(s.facts[std::size_t(i)].draw, draws[i])) return 0;
    CountedDraws::Day last = s.facts.back().day;
    for (qsizetype i = n; i < draws.size(); ++i) {
        const CountedDraws::Day day = CountedDraws::dayOf(draws[i].drawDate);
        if (day <= last) return 0;
        last = day;
    }
    for (qsizetype i = 0; i < s.prizes.size(); ++i)
        if (!(s.prizes[i] == prizes[i])) return 0;
    return n;
}

void MoneyBook::prepare(const QList<PenaRecord>& penas, const std::vector<CountedDraws>& counted,
                        const QList<DrawRecord>& draws, const QList<PrizeRecord>& prizes) {
    State& s = *s_;
    const bool sameDraws = s.draws.constData() == draws.constData() &&
                           s.draws.size() == draws.size() && !s.facts.empty();
    const bool samePrizes =
        s.prizes.constData() == prizes.constData() && s.prizes.size() == prizes.size();
    if (!sameDraws || !samePrizes) {
        const qsizetype kept = keptFacts(s, draws, prizes);
        if (kept > 0) {
            // A download's new draws: only theirs are worked out, and only
            // the blocks they fall in are told again.
            s.facts.resize(std::size_t(kept));
            for (qsizetype i = kept; i < draws.size(); ++i)
                s.facts.push_back(factOf(draws[i], CountedDraws::dayOf(draws[i].drawDate),
                                         prizesOf(prizes, draws[i].drawDate)));
            s.blockKeys.resize(std::min(s.blockKeys.size(), std::size_t(kept / kBlock)));
        } else {
            s.facts = factsOf(draws, prizes);
            s.blockKeys.clear();
        }
        s.draws = draws;
        s.prizes = prizes;
    }
    s.blocks = int((s.facts.size() + kBlock - 1) / kBlock);
    // The key of a block's first `count` draws; a block's whole key is kept.
    const auto blockKey = [&s](int b, int count) {
        std::uint64_t h = 0x5eed;
        const int from = b * kBlock;
        for (int i = from; i < from + count; ++i) {
            const DrawFacts& f = s.facts[std::size_t(i)];
            h = hashBytes(f.draw.numbers.data(), sizeof f.draw.numbers, h);
            h = hashBytes(f.draw.stars.data(), sizeof f.draw.stars, h);
            h = mix(h, std::uint64_t(f.day));
            h = hashBytes(f.prizes.data(), sizeof f.prizes, h);
            h = mix(h, std::uint64_t(f.recordKnown));
        }
        return h == 0 ? std::uint64_t(1) : h;
    };
    const auto blockSize = [&s](int b) {
        return std::min(int(s.facts.size()) - b * kBlock, kBlock);
    };
    std::vector<std::uint64_t>& blockKeys = s.blockKeys;
    blockKeys.resize(std::size_t(s.blocks), 0);
    for (int b = 0; b < s.blocks; ++b)
        if (blockKeys[std::size_t(b)] == 0) blockKeys[std::size_t(b)] = blockKey(b, blockSize(b));
    // Keys of the first draws of a block, asked for when a block only grew.
    std::map<std::pair<int, int>, std::uint64_t> prefixKeys;
    const auto prefixKey = [&](int b, int count) {
        const auto at = prefixKeys.find({b, count});
        if (at != prefixKeys.end()) return at->second;
        return prefixKeys[{b, count}] = blockKey(b, count);
    };
    s.bets.clear();
    s.valid.clear();
    s.keys.clear();
    s.entries.clear();
    s.todo.clear();
    s.wanted.clear();
    s.cost = 0;
    s.counted = counted;
    s.counted.resize(std::size_t(penas.size()));
    s.penas = penas;
    // Equal peñas (same record but for the totals) are told apart by their order.
    std::unordered_map<std::uint64_t, int> seen;
    std::unordered_map<std::uint64_t, std::vector<State::Entry>> kept;
    for (qsizetype p = 0; p < penas.size(); ++p) {
        const PenaRecord& pena = penas[p];
        s.bets.emplace_back(pena);
        s.valid.push_back(isValidBetMode(pena.betMode));
        PenaRecord identity = pena;
        identity.hits.fill(0);
        identity.lastCounted = 0;
        const QByteArray bytes = identity.encode();
        std::uint64_t key = hashBytes(bytes.constData(), std::size_t(bytes.size()), 0x9e37);
        key = mix(key, std::uint64_t(seen[key]++));
        s.keys.push_back(key);
        auto found = s.kept.find(key);
        std::vector<State::Entry> entries =
            found != s.kept.end() ? std::move(found->second) : std::vector<State::Entry>();
        entries.resize(std::size_t(s.blocks));
        kept[key] = std::move(entries);
    }
    s.kept = std::move(kept);
    for (qsizetype p = 0; p < penas.size(); ++p) {
        std::vector<State::Entry>& entries = s.kept[s.keys[std::size_t(p)]];
        s.entries.push_back(&entries);
        if (!s.valid[std::size_t(p)]) continue;
        const std::vector<CountedDraws::Run>& runs = s.counted[std::size_t(p)].runs();
        // What an entry covering the block's first `count` draws is keyed by:
        // the peña, those draws and the peña's counted days among them.
        const auto entryKey = [&](int b, int count, std::uint64_t drawsKey) {
            const int from = b * kBlock;
            const CountedDraws::Day lo = s.facts[std::size_t(from)].day;
            const CountedDraws::Day hi = s.facts[std::size_t(from + count - 1)].day;
            std::uint64_t h = mix(mix(s.keys[std::size_t(p)], drawsKey), std::uint64_t(count));
            for (const CountedDraws::Run& r : runs) {
                if (r.last < lo) continue;
                if (r.first > hi) break;
                h = mix(h, std::uint64_t(std::int64_t(std::max(r.first, lo))));
                h = mix(h, std::uint64_t(std::int64_t(std::min(r.last, hi))));
            }
            return h == 0 ? std::uint64_t(1) : h;
        };
        for (int b = 0; b < s.blocks; ++b) {
            const int n = blockSize(b);
            const std::uint64_t want = entryKey(b, n, blockKeys[std::size_t(b)]);
            State::Entry& e = entries[std::size_t(b)];
            if (e.key == want) continue;
            // A block that only grew (a download's new draws) adds its new
            // draws to what it had.
            int from = 0;
            if (e.key != 0 && e.covered > 0 && e.covered < n &&
                e.key == entryKey(b, e.covered, prefixKey(b, e.covered)))
                from = e.covered;
            s.todo.push_back({int(p), b, from});
            s.wanted.push_back(want);
            s.cost += qint64(s.bets[std::size_t(p)].count()) * (n - from);
        }
    }
}

qint64 MoneyBook::cost() const {
    return s_->cost;
}

bool MoneyBook::ready() const {
    return s_->todo.empty();
}

bool MoneyBook::compute(std::stop_token stop) {
    State& s = *s_;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stopped{false};
    const auto work = [&] {
        for (;;) {
            if (stop.stop_requested()) {
                stopped = true;
                return;
            }
            const std::size_t t = next.fetch_add(1);
            if (t >= s.todo.size()) return;
            const State::Task task = s.todo[t];
            const int start = task.block * kBlock;
            const int n = std::min(int(s.facts.size()) - start, kBlock);
            State::Entry& e = (*s.entries[std::size_t(task.pena)])[std::size_t(task.block)];
            const Sum more =
                sumOver(s.bets[std::size_t(task.pena)], s.counted[std::size_t(task.pena)],
                        s.facts.data() + start + task.from, n - task.from, nullptr, nullptr);
            if (task.from == 0) {
                e.sum = more;
            } else {
                e.sum.won = addCents(e.sum.won, more.won);
                e.sum.played = addCents(e.sum.played, more.played);
                // The new draws' bits, moved to their places in the block.
                for (int i = 0; i < n - task.from; ++i)
                    if (more.unknown[std::size_t(i / 64)] >> (i % 64) & 1u) {
                        const int at = task.from + i;
                        e.sum.unknown[std::size_t(at / 64)] |= std::uint64_t(1) << (at % 64);
                    }
            }
            e.covered = n;
            e.key = s.wanted[t];
        }
    };
    const int cores = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    if (s.cost < kSharedCost || cores == 1) {
        work();
    } else {
        std::vector<std::jthread> helpers;
        for (int c = 1; c < cores; ++c)
            helpers.emplace_back(work);
        work();
    }
    if (stopped) {
        // What is done stays done; the rest is asked again by the next prepare.
        std::vector<State::Task> left;
        std::vector<std::uint64_t> wanted;
        for (std::size_t t = 0; t < s.todo.size(); ++t) {
            const State::Task& task = s.todo[t];
            if ((*s.entries[std::size_t(task.pena)])[std::size_t(task.block)].key != s.wanted[t]) {
                left.push_back(task);
                wanted.push_back(s.wanted[t]);
            }
        }
        s.todo = std::move(left);
        s.wanted = std::move(wanted);
        return false;
    }
    s.todo.clear();
    s.wanted.clear();
    s.cost = 0;
    return true;
}

int MoneyBook::penaCount() const {
    return int(s_->entries.size());
}

PenaMoney MoneyBook::pena(int index) const {
    PenaMoney out;
    if (index < 0 || index >= penaCount() || !s_->valid[std::size_t(index)]) return out;
    for (const State::Entry& e : *s_->entries[std::size_t(index)]) {
        out.won = addCents(out.won, e.sum.won);
        out.played = addCents(out.played, e.sum.played);
        out.unknownDraws += unknownCount(e.sum.unknown);
    }
    return out;
}

std::optional<PenaMoney> MoneyBook::penaLines(int index, const PenaRecord& record) const {
    const State& s = *s_;
    if (index < 0 || index >= s.penas.size() || s.penas[index].encode() != record.encode())
        return std::nullopt;
    return linesOver(record, s.counted[std::size_t(index)], s.facts);
}

PenaMoney MoneyBook::total() const {
    PenaMoney out;
    std::vector<UnknownMask> unknown(std::size_t(s_->blocks));
    for (std::size_t p = 0; p < s_->entries.size(); ++p) {
        if (!s_->valid[p]) continue;
        const std::vector<State::Entry>& entries = *s_->entries[p];
        for (std::size_t b = 0; b < entries.size(); ++b) {
            out.won = addCents(out.won, entries[b].sum.won);
            out.played = addCents(out.played, entries[b].sum.played);
            for (std::size_t w = 0; w < UnknownMask().size(); ++w)
                unknown[b][w] |= entries[b].sum.unknown[w];
        }
    }
    for (const UnknownMask& m : unknown)
        out.unknownDraws += unknownCount(m);
    return out;
}

// Saved as: "VTKM", a format byte, then per peña its key, its block count and
// each block's key, draws covered, won, played and unknown mask, all
// little-endian.
namespace {
constexpr char kBookMagic[] = "VTKM\x02";
constexpr qsizetype kEntryBytes = 8 * 4 + 8 * 4;
} // namespace

QByteArray MoneyBook::saved() const {
    QByteArray out(kBookMagic, 5);
    const auto put = [&out](std::uint64_t v) {
        char b[8];
        qToLittleEndian(v, b);
        out.append(b, 8);
    };
    for (const auto& [key, entries] : s_->kept) {
        put(key);
        put(entries.size());
        for (const State::Entry& e : entries) {
            put(e.key);
            put(std::uint64_t(e.covered));
            put(std::uint64_t(e.sum.won));
            put(std::uint64_t(e.sum.played));
            for (const std::uint64_t w : e.sum.unknown)
                put(w);
        }
    }
    return out;
}

void MoneyBook::restore(const QByteArray& bytes) {
    if (!bytes.startsWith(QByteArray(kBookMagic, 5))) return;
    std::unordered_map<std::uint64_t, std::vector<State::Entry>> kept;
    const char* p = bytes.constData() + 5;
    const char* const end = bytes.constData() + bytes.size();
    const auto get = [&](std::uint64_t& v) {
        if (end - p < 8) return false;
        v = qFromLittleEndian<std::uint64_t>(p);
        p += 8;
        return true;
    };
    while (p < end) {
        std::uint64_t key = 0, count = 0;
        if (!get(key) || !get(count) || count > std::uint64_t((end - p) / kEntryBytes)) return;
        std::vector<State::Entry> entries(count);
        for (State::Entry& e : entries) {
            std::uint64_t won = 0, played = 0, covered = 0;
            get(e.key);
            get(covered);
            e.covered = int(std::min<std::uint64_t>(covered, kBlock));
            get(won);
            get(played);
            e.sum.won = Cents(won);
            e.sum.played = Cents(played);
            for (std::uint64_t& w : e.sum.unknown)
                get(w);
        }
        kept[key] = std::move(entries);
    }
    // Only into a book that has nothing of its own yet.
    if (s_->kept.empty()) s_->kept = std::move(kept);
}
