// premios.dat: one 112-byte record per draw in date order, kept through the
// file layer like the other data files.
#include "store/prizestore.h"
#include "store/appstate.h"
#include "store/dates.h"
#include "support/tempfolder.h"

#include <QtEndian>
#include <gtest/gtest.h>
#include <limits>

namespace {

// Builds one draw's record where category k holds first / (k + 1) cents for the first `categories`
// categories, by integer division: prizes(kDay, 100) gives 100, 50, 33, 25 and so on. Categories
// past `categories` keep their default, which the layout test reads as -1, so passing 0 yields a
// record that knows no prize.
PrizeRecord prizes(QDate day, qint64 first, int categories = 13) {
    PrizeRecord r;
    r.drawDate = oleFromDate(day);
    for (int k = 0; k < categories; ++k)
        r.cents[std::size_t(k)] = first / (k + 1);
    return r;
}

const QDate kDay(2011, 5, 10);

// `stored` is written as the file image before opening, each list in `answers` goes through
// storePrizes in turn, and `lastChanges` is what the last of those calls returns.
struct Case {
    const char* name;
    QList<PrizeRecord> stored;
    QList<QList<PrizeRecord>> answers; // stored one after the other
    QList<PrizeRecord> expected;
    int lastChanges;
};

} // namespace

TEST(PrizeFile, EachDrawOnceInDateOrderWhateverTheAnswersBring) {
    // `partial` and `completed` share a day and differ only in the jackpot: unknown in one,
    // 9,900,000,000 cents in the other. Merging them either way must end with the known amount.
    PrizeRecord partial = prizes(kDay.addDays(7), 500);
    partial.cents[0] = PrizeRecord::kUnknown; // the jackpot not known yet
    PrizeRecord completed = partial;
    completed.cents[0] = 99'000'000'00;
    // In the "later answer fills" case, the first answer adds the jackpot and the second, knowing
    // less, must change nothing. That is why lastChanges is 0 there while the one-answer duplicate
    // case expects 1.
    const Case cases[] = {
        {"appended to an empty file",
         {},
         {{prizes(kDay, 100), prizes(kDay.addDays(3), 200)}},
         {prizes(kDay, 100), prizes(kDay.addDays(3), 200)},
         2},
        {"the same answer twice changes nothing",
         {},
         {{prizes(kDay, 100)}, {prizes(kDay, 100)}},
         {prizes(kDay, 100)},
         0},
        {"an older draw is merged into its place",
         {prizes(kDay, 100), prizes(kDay.addDays(7), 300)},
         {{prizes(kDay.addDays(3), 200)}},
         {prizes(kDay, 100), prizes(kDay.addDays(3), 200), prizes(kDay.addDays(7), 300)},
         1},
        {"a later answer fills what was unknown and keeps what it does not know",
         {partial},
         {{completed}, {partial}},
         {completed},
         0},
        {"the same new draw twice in one answer keeps what either knows",
         {},
         {{completed, partial}},
         {completed},
         1},
        {"a record that knows no prize is not kept",
         {prizes(kDay, 100)},
         {{prizes(kDay, 100, 0), prizes(kDay.addDays(3), 100, 0)}},
         {prizes(kDay, 100)},
         0},
        {"an amount above the bound is not kept",
         {},
         {{prizes(kDay, PrizeRecord::kMaxCents + 1, 1)}},
         {},
         0},
        {"newest first, as the service lists them",
         {},
         {{prizes(kDay.addDays(7), 3), prizes(kDay.addDays(3), 2), prizes(kDay, 1, 12)}},
         {prizes(kDay, 1, 12), prizes(kDay.addDays(3), 2), prizes(kDay.addDays(7), 3)},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        QByteArray image;
        for (const PrizeRecord& p : c.stored)
            image.append(p.encode());
        dir.write(kPrizeFile, image);
        AppState state;
        state.files.openAll(dir.path());
        // Starts at -1 so a case whose answers stored nothing would not match its expected count;
        // every case here has at least one answer.
        int changes = -1;
        for (const QList<PrizeRecord>& answer : c.answers)
            changes = storePrizes(state.files, answer);
        EXPECT_EQ(changes, c.lastChanges);
        EXPECT_EQ(state.files.readAllPrizes(), c.expected);
        // Each case must also leave a file that passes the soundness check and no work file
        // behind.
        EXPECT_TRUE(isSoundPrizeFile(state.files.readAllPrizes()));
        EXPECT_FALSE(QFile::exists(dir.file(kPrizeWorkFile)));
    }
}

// The bytes on disk: the date as an OLE double, then 13 signed 64-bit
// little-endian counts of cents, -1 where unknown.
TEST(PrizeFile, RecordLayoutByteForByte) {
    // With no categories set, every amount starts unknown; only categories 0 and 11 are filled.
    // The other eleven stay -1 on disk, as the check on category 12 shows. The size 112 is 8 bytes
    // of date plus 13 amounts of 8 bytes.
    PrizeRecord r = prizes(QDate(2004, 2, 13), 0, 0);
    r.cents[0] = 1'234'567'89;
    r.cents[11] = 8'70;
    const QByteArray bytes = r.encode();
    ASSERT_EQ(bytes.size(), 112);
    EXPECT_EQ(qFromLittleEndian<double>(bytes.constData()), 38030.0);
    EXPECT_EQ(qFromLittleEndian<qint64>(bytes.constData() + 8), 123456789);
    EXPECT_EQ(qFromLittleEndian<qint64>(bytes.constData() + 8 + 11 * 8), 870);
    EXPECT_EQ(qFromLittleEndian<qint64>(bytes.constData() + 8 + 12 * 8), -1);
    EXPECT_EQ(PrizeRecord::decode(bytes), r);
}

// Out of order, a day that is none, a prize below -1: set aside whole.
TEST(PrizeFile, ADamagedFileIsSetAsideAndEmptied) {
    PrizeRecord negative = prizes(kDay, 100);
    negative.cents[4] = -5;
    PrizeRecord noDay = prizes(kDay, 1);
    // A date value this large stands for no calendar day, so the file must be judged damaged.
    noDay.drawDate = 1e12;
    for (const QList<PrizeRecord>& damaged :
         {QList<PrizeRecord>{prizes(kDay.addDays(3), 1), prizes(kDay, 1)},
          QList<PrizeRecord>{negative}, QList<PrizeRecord>{noDay}}) {
        TempFolder dir;
        QByteArray image;
        for (const PrizeRecord& p : damaged)
            image.append(p.encode());
        dir.write(kPrizeFile, image);
        AppState state;
        state.files.openAll(dir.path());
        // ASSERT rather than EXPECT, so keepDamagedPrizeFile is only tried on an image the check
        // rejects. The set-aside copy must then match that image byte for byte.
        ASSERT_FALSE(isSoundPrizeFile(state.files.readAllPrizes()));
        const KeptDrawFile kept = keepDamagedPrizeFile(state.files);
        EXPECT_TRUE(kept.emptied);
        EXPECT_EQ(dir.read(QStringLiteral("premios-corrupto.dat")), image);
        EXPECT_TRUE(state.files.readAllPrizes().isEmpty());
        EXPECT_TRUE(damagedPrizesText(kept).contains(QStringLiteral("premios-corrupto.dat")));
    }
}

// Amounts no prize reaches (2^62 cents) read as unknown, so no sum of them
// can overflow: the file is still whole and those prizes are taken again
// from the next answer.
TEST(PrizeFile, HugeAmountsReadAsUnknown) {
    PrizeRecord huge = prizes(kDay, 500);
    huge.cents[0] = qint64(1) << 62;
    huge.cents[1] = PrizeRecord::kMaxCents + 1;
    huge.cents[2] = PrizeRecord::kMaxCents;
    PrizeRecord allHuge = prizes(kDay.addDays(3), 0, 0);
    // Every amount at the largest qint64 reads as unknown. The record then knows nothing, yet the
    // file still counts as whole.
    allHuge.cents.fill(std::numeric_limits<qint64>::max());
    TempFolder dir;
    dir.write(kPrizeFile, huge.encode() + allHuge.encode());
    AppState state;
    state.files.openAll(dir.path());
    const QList<PrizeRecord> read = state.files.readAllPrizes();
    ASSERT_EQ(read.size(), 2);
    EXPECT_TRUE(isSoundPrizeFile(read));
    EXPECT_EQ(read[0].cents[0], PrizeRecord::kUnknown);
    EXPECT_EQ(read[0].cents[1], PrizeRecord::kUnknown);
    EXPECT_EQ(read[0].cents[2], PrizeRecord::kMaxCents);
    EXPECT_EQ(read[0].cents[3], huge.cents[3]);
    EXPECT_FALSE(read[1].known());
    // The answer's prizes take their place.
    storePrizes(state.files, {prizes(kDay, 500)});
    EXPECT_EQ(state.files.readAllPrizes()[0], prizes(kDay, 500));
}
