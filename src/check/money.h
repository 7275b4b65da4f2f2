#pragma once

#include "check/breakdown.h"
#include "check/counteddraws.h"
#include "store/records.h"

#include <QByteArray>
#include <QList>
#include <array>
#include <memory>
#include <optional>
#include <stop_token>
#include <vector>

// What a peña has won and played, in euro cents, worked out from the draws,
// their prizes and the peña; nothing of it is stored. The draws that count
// are those the hit counters hold: the stored draws the peña has counted
// (check/counteddraws.h) that it plays (on its days, not before its
// CreatedOn), with the prizes their era paid.

using Cents = qint64;
// No prize reaches this; a kept amount above it is taken as unknown.
constexpr Cents kMaxPrizeCents = 1'000'000'000'000;
// Sums stop at the largest amount instead of wrapping.
Cents addCents(Cents a, Cents b);

// The prize of one winning simple bet of the program's category k at
// [k - 1] in one draw: premios.dat's official categories mapped to their hit
// patterns by the draw's era. -1 where it is not known; 0 for a pattern the
// era paid nothing for (2+0 before 10/05/2011).
using PrizeTable = std::array<Cents, kCategories>;
PrizeTable prizeTable(const PrizeRecord* prizes, double drawDate);

// What those bets come to with the known prizes; `known` is cleared when one
// of them has no known prize.
Cents prizeMoney(const CategoryCounts& bets, const PrizeTable& table, bool* known = nullptr);

struct DrawMoney {
    DrawRecord draw;
    CategoryCounts bets{}; // winning simple bets per category
    PrizeTable prizes{};
    Cents won = 0; // with the known prizes
    Cents played = 0;
    Cents balance = 0;       // the peña's balance after this draw
    bool prizesKnown = true; // false: the draw's prizes, or one the peña won, not known
};

struct PenaMoney {
    Cents won = 0;
    Cents played = 0;
    // Counted draws whose prizes are not known (each draw once).
    int unknownDraws = 0;
    QList<DrawMoney> draws; // the counted draws, oldest first
    Cents balance() const { return addCents(won, -played); }
};

// One peña with a line per counted draw. `prizes` as premios.dat keeps them
// (date order); draws in any order.
PenaMoney penaMoney(const PenaRecord& pena, const CountedDraws& counted,
                    const QList<DrawRecord>& draws, const QList<PrizeRecord>& prizes);
// The same for a peña that has counted every draw up to its LastCounted.
PenaMoney penaMoney(const PenaRecord& pena, const QList<DrawRecord>& draws,
                    const QList<PrizeRecord>& prizes);

// The amounts of every peña, kept from one change to the next: the stored
// draws are taken in blocks, and a peña's block is worked out again only when
// the block's draws or prizes, the peña's bets and days, or the draws it has
// counted in the block changed. A download's new draws cost one block per
// peña; a peña created or deleted costs only that peña.
class MoneyBook {
public:
    MoneyBook();
    ~MoneyBook();
    MoneyBook(MoneyBook&&) noexcept;
    MoneyBook& operator=(MoneyBook&&) noexcept;

    // Takes the inputs (the peñas in record order with their counted draws,
    // every stored draw, premios.dat) and works out what is left to do: cheap.
    void prepare(const QList<PenaRecord>& penas, const std::vector<CountedDraws>& counted,
                 const QList<DrawRecord>& draws, const QList<PrizeRecord>& prizes);
    // Bet checks compute() still makes.
    qint64 cost() const;
    // Works out the blocks left, shared among the cores; may run beside the
    // window (it only touches the book). False when `stop` ended it first:
    // what was done is kept.
    bool compute(std::stop_token stop = {});
    bool ready() const;

    // All peñas together, without lines (a draw whose prizes are not known is
    // told once however many peñas counted it), and one peña's totals.
    PenaMoney total() const;
    PenaMoney pena(int index) const;
    int penaCount() const;
    // The blocks worked out, as bytes to keep between runs, and back: a book
    // restored from them works out again only what changed meanwhile. Bytes
    // that are no book are taken as none.
    QByteArray saved() const;
    void restore(const QByteArray& bytes);

    // Peña `index` with a line per counted draw, from the draws the book was
    // prepared with; nothing when `record` is not the peña the book has there.
    std::optional<PenaMoney> penaLines(int index, const PenaRecord& record) const;

private:
    struct State;
    static qsizetype keptFacts(const State& s, const QList<DrawRecord>& draws,
                               const QList<PrizeRecord>& prizes);
    std::unique_ptr<State> s_;
};
