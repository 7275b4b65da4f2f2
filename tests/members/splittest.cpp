// The split of a draw's cost among members, to the cent, against a plain
// computation kept apart: exact parts as fractions, the cents left over
// handed out one at a time to the largest fraction still unserved.
#include "members/split.h"
#include "members/accounts.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Each holder's part by the plain road: the whole cents of cost * s / S,
// then every cent left goes to the holder with the largest remainder not yet
// served, ties by name without case, then by name, then by who came first.
QList<Cents> plainSplit(Cents cost, const QList<ShareHolder>& holders) {
    qint64 total = 0;
    for (const ShareHolder& h : holders)
        total += h.shares;
    QList<Cents> parts;
    QList<qint64> rest;
    Cents given = 0;
    for (const ShareHolder& h : holders) {
        parts.append(cost * h.shares / total);
        rest.append(cost * h.shares - parts.last() * total);
        given += parts.last();
    }
    QList<bool> served(holders.size(), false);
    for (Cents left = cost - given; left > 0; --left) {
        qsizetype best = -1;
        for (qsizetype i = 0; i < holders.size(); ++i) {
            if (served[i]) continue;
            if (best < 0 || rest[i] > rest[best]) {
                best = i;
                continue;
            }
            if (rest[i] < rest[best]) continue;
            const QString a = holders[i].name.toLower(), b = holders[best].name.toLower();
            if (a < b || (a == b && (holders[i].name < holders[best].name ||
                                     (holders[i].name == holders[best].name &&
                                      holders[i].id < holders[best].id))))
                best = i;
        }
        served[best] = true;
        ++parts[best];
    }
    return parts;
}

QList<ShareHolder> holders(std::initializer_list<std::pair<const char*, int>> list) {
    QList<ShareHolder> out;
    qint64 id = 0;
    for (const auto& [name, shares] : list)
        out.append({++id, QString::fromUtf8(name), shares});
    return out;
}

} // namespace

TEST(Split, NamedCases) {
    struct Case {
        const char* what;
        Cents cost;
        QList<ShareHolder> holders;
        QList<Cents> parts;
    };
    const Case cases[] = {
        {"equal shares, one cent left: to the first name",
         250,
         holders({{"CARLOS", 1}, {"ana", 1}, {"BEA", 1}}),
         {83, 84, 83}},
        {"two cents left go to the largest remainders",
         1000,
         holders({{"A", 1}, {"B", 2}, {"C", 4}}),
         {143, 286, 571}},
        {"whole parts leave nothing over", 500, holders({{"A", 1}, {"B", 4}}), {100, 400}},
        {"one member takes it all", 777, holders({{"SOLO", 7}}), {777}},
        {"a cost of nothing", 0, holders({{"A", 3}, {"B", 1}}), {0, 0}},
        {"the same name: who came first", 1, holders({{"ANA", 1}, {"ANA", 1}}), {1, 0}},
        {"more members than cents",
         2,
         holders({{"D", 1}, {"C", 1}, {"B", 1}, {"A", 1}}),
         {0, 0, 1, 1}},
        {"no member", 500, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(splitByShares(c.cost, c.holders), c.parts);
    }
}

// Random members, shares and costs: the parts add up to the cost, none is a
// cent or more from its exact part, and they are the plain road's.
TEST(Split, RandomSplitsAgreeWithThePlainRoad) {
    std::mt19937 rng(29);
    const QStringList names = {QStringLiteral("ANA"),   QStringLiteral("ana"),
                               QStringLiteral("BEA"),   QStringLiteral("Carlos"),
                               QStringLiteral("DANI"),  QStringLiteral("ÉLENA"),
                               QStringLiteral("FÉLIX"), QStringLiteral("ANA")};
    for (int round = 0; round < 20000; ++round) {
        QList<ShareHolder> hs;
        const int n = std::uniform_int_distribution(1, 12)(rng);
        for (int i = 0; i < n; ++i)
            hs.append({i + 1, names[std::uniform_int_distribution(0, 7)(rng)],
                       std::uniform_int_distribution(1, 99)(rng)});
        const Cents cost = std::uniform_int_distribution<Cents>(0, 1'000'000)(rng);
        const QList<Cents> parts = splitByShares(cost, hs);
        ASSERT_EQ(parts, plainSplit(cost, hs)) << "round " << round;
        qint64 total = 0;
        for (const ShareHolder& h : hs)
            total += h.shares;
        Cents sum = 0;
        for (qsizetype i = 0; i < hs.size(); ++i) {
            sum += parts[i];
            // |part - cost * s / S| < 1, in whole numbers.
            ASSERT_LT(std::abs(parts[i] * total - cost * hs[i].shares), total);
        }
        ASSERT_EQ(sum, cost);
    }
}

// Over members who come, change their shares and leave, and draws of
// random costs, each member owes the sum of the plain road's parts of the
// draws they were in on, and what no member was in on is told apart.
TEST(Split, AccountsOverRandomPeriodsAreThePlainPartsOfEachDraw) {
    std::mt19937 rng(2904);
    const QDate first(2024, 1, 2);
    for (int round = 0; round < 300; ++round) {
        PenaMembersData data;
        const int n = std::uniform_int_distribution(1, 8)(rng);
        for (int i = 0; i < n; ++i) {
            MemberRecord m;
            m.id = i + 1;
            m.name = QStringLiteral("SOCIO %1").arg(std::uniform_int_distribution(0, 4)(rng));
            QDate since = first.addDays(std::uniform_int_distribution(0, 200)(rng));
            for (int k = std::uniform_int_distribution(1, 3)(rng); k > 0; --k) {
                m.shares.append({since, std::uniform_int_distribution(1, 99)(rng)});
                since = since.addDays(std::uniform_int_distribution(1, 90)(rng));
            }
            if (std::uniform_int_distribution(0, 2)(rng) == 0)
                m.until = m.shares.last().since.addDays(std::uniform_int_distribution(0, 60)(rng));
            data.members.append(m);
        }
        QList<DrawCost> draws;
        for (QDate d = first; d < first.addDays(365); d = d.addDays(d.dayOfWeek() == 2 ? 3 : 4))
            draws.append({d, std::uniform_int_distribution<Cents>(0, 6000)(rng)});
        const QDate today = first.addDays(std::uniform_int_distribution(100, 400)(rng));
        const PenaAccounts accounts = accountsOf(data, draws, today);

        QList<Cents> owed(n, 0);
        Cents shared = 0, unshared = 0;
        for (const DrawCost& d : draws) {
            if (d.day > today) continue;
            QList<ShareHolder> in;
            QList<int> who;
            for (int i = 0; i < n; ++i) {
                const MemberRecord& m = data.members[i];
                if (m.shares.first().since > d.day || (m.until.isValid() && d.day > m.until))
                    continue;
                int s = 0;
                for (const ShareSpan& span : m.shares)
                    if (span.since <= d.day) s = span.shares;
                in.append({m.id, m.name, s});
                who.append(i);
            }
            if (in.isEmpty()) {
                unshared += d.cents;
                continue;
            }
            shared += d.cents;
            const QList<Cents> parts = plainSplit(d.cents, in);
            for (qsizetype k = 0; k < who.size(); ++k)
                owed[who[k]] += parts[k];
        }
        Cents total = 0;
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(accounts.members[i].owed, owed[i]) << "round " << round << ", member " << i;
            total += accounts.members[i].owed;
        }
        ASSERT_EQ(total, shared);
        ASSERT_EQ(accounts.sharedCost, shared);
        ASSERT_EQ(accounts.unsharedCost, unshared);
    }
}
