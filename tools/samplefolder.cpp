// Lays down a sample data folder: a year of draws up to a given day and a few
// peñas, for screenshots and trying the program out.
#include "check/counting.h"
#include "check/moneytext.h"
#include "members/drawcosts.h"
#include "members/memberbook.h"
#include "members/memberinput.h"
#include "store/datafiles.h"
#include "store/dates.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <random>

namespace {

DrawRecord randomDraw(std::mt19937& rng, QDate day) {
    DrawRecord d;
    std::vector<int> numbers(50), stars(12);
    for (int i = 0; i < 50; ++i)
        numbers[i] = i + 1;
    for (int i = 0; i < 12; ++i)
        stars[i] = i + 1;
    std::shuffle(numbers.begin(), numbers.end(), rng);
    std::shuffle(stars.begin(), stars.end(), rng);
    for (int k = 0; k < 5; ++k)
        d.numbers[k] = static_cast<qint16>(numbers[k]);
    for (int k = 0; k < 2; ++k)
        d.stars[k] = static_cast<qint16>(stars[k]);
    d.drawDate = oleFromDate(day);
    return d;
}

// Euro cents of one winning bet of each official category, as a draw of
// these years pays them.
const qint64 kTypicalPrizes[13] = {5439512140, 31648809, 4521258, 176631, 15626, 6178, 7164,
                                   1664,       1401,     1252,    886,    678,   420};

PenaRecord pena(const QString& name, const QString& days, QDate created, int mode,
                const std::vector<std::vector<int>>& numbers,
                const std::vector<std::vector<int>>& stars) {
    PenaRecord p;
    p.setName(name);
    p.setDayFilter(days);
    p.betMode = static_cast<qint16>(mode);
    p.createdOn = oleFromDate(created);
    for (size_t b = 0; b < numbers.size(); ++b) {
        for (size_t k = 0; k < numbers[b].size(); ++k)
            p.numbers[b][k] = static_cast<qint16>(numbers[b][k]);
        for (size_t k = 0; k < stars[b].size(); ++k)
            p.stars[b][k] = static_cast<qint16>(stars[b][k]);
    }
    return p;
}

// The members' changes dated on the sample's days.
class SampleClock : public Clock {
public:
    QDate day;
    QDate today() const override { return day; }
    QTime timeOfDay() const override { return QTime(20, 30); }
};

// LOS DEL BAR brought from paper: six members with 1 to 4 shares from its
// first day, one who left, one who took another share, and a year of
// monthly payments; most pay what they owe, one less, one a round 8 € a month.
void addMembers(DataFiles& files, const QList<DrawRecord>& draws, const QList<PrizeRecord>& prizes,
                QDate last) {
    const qint64 pena = ledgerEntryOf(files, 1);
    const PenaRecord bar = *files.readPena(1);
    const QDate start = dateFromOle(bar.createdOn);
    SampleClock clock;
    clock.day = start;
    MemberBook book(files.members(), clock);
    book.show(pena, start, drawCosts(bar, start, draws, prizes));
    struct Who {
        const char* name;
        const char* phone;
        const char* email;
        int shares;
        int paysPercent; // of what is owed each month; 0: a round amount
    };
    const Who who[] = {{"ANA", "600 111 222", "ana@correo.es", 2, 100},
                       {"BEA", "", "", 1, 100},
                       {"CARLOS", "611 333 444", "", 3, 90},
                       {"DANI", "", "dani@correo.es", 4, 100},
                       {"ELENA", "622 555 666", "", 1, 0},
                       {"FÉLIX", "", "", 2, 100}};
    for (const Who& w : who) {
        const Refusal r =
            book.addMember({QString::fromUtf8(w.name), QString::fromUtf8(w.phone),
                            QString::fromUtf8(w.email), QString::number(w.shares), start});
        if (r) std::fprintf(stderr, "%s\n", qPrintable(*r));
    }
    const auto idOf = [&](const char* name) {
        for (const MemberRecord& m : book.data().members)
            if (m.name == QString::fromUtf8(name)) return m.id;
        return qint64(0);
    };
    const QStringList ways = paymentWays();
    int month = 0;
    for (QDate pay = start.addMonths(1); pay <= last; pay = pay.addMonths(1), ++month) {
        clock.day = pay;
        book.reload();
        if (pay >= start.addMonths(6) && !book.member(idOf("BEA"))->until.isValid())
            book.leave(idOf("BEA"), pay.addDays(-1));
        if (pay >= start.addMonths(4) && book.member(idOf("FÉLIX"))->shares.size() == 1) {
            const MemberRecord& f = *book.member(idOf("FÉLIX"));
            book.changeMember(f.id, {f.name, f.phone, f.email, QStringLiteral("3"), pay});
        }
        for (const Who& w : who) {
            const qint64 id = idOf(w.name);
            const MemberAccount* a = book.accounts().of(id);
            const Cents due = w.paysPercent > 0 ? -a->balance() * w.paysPercent / 100 : 800;
            if (due <= 0) continue;
            book.addPayment({id, pay, plainEurosText(due), ways[(month + int(id)) % ways.size()],
                             month == 0 ? QStringLiteral("primer mes") : QString()});
        }
    }
    // A payment noted twice by mistake, and its cancellation.
    clock.day = last;
    book.reload();
    const qint64 ana = idOf("ANA");
    if (const Cents owed = -book.accounts().of(ana)->balance(); owed > 0)
        book.addPayment({ana, last, plainEurosText(owed), QStringLiteral("Efectivo"), QString()});
    const qint64 dani = idOf("DANI");
    book.addPayment({dani, last, QStringLiteral("20"), QStringLiteral("Bizum"), QString()});
    book.cancelPayment(book.data().payments.last().id, QStringLiteral("anotado dos veces"));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: vantiko-sample CARPETA [AAAA-MM-DD]\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + '/';
    QDir().mkpath(folder);
    const QDate last = argc > 2 ? QDate::fromString(QString::fromLatin1(argv[2]), Qt::ISODate)
                                : QDate::currentDate();
    for (const QString& f : {kPenaFile, kDrawFile, kPrizeFile, kLedgerFile})
        QFile::remove(folder + f);
    DataFiles files;
    files.openAll(folder);

    std::mt19937 rng(20260101);
    QList<DrawRecord> draws;
    for (QDate day = last.addDays(-364); day <= last; day = day.addDays(1))
        if (day.dayOfWeek() == Qt::Tuesday || day.dayOfWeek() == Qt::Friday)
            draws.append(randomDraw(rng, day));
    for (int i = 0; i < draws.size(); ++i)
        files.writeDraw(i + 1, draws[i]);
    // Prizes of the season's size for every draw but two, so the guide shows
    // both kinds.
    QList<PrizeRecord> prizes;
    for (int i = 0; i < draws.size(); ++i) {
        if (i == 20 || i == 61) continue;
        PrizeRecord p;
        p.drawDate = draws[i].drawDate;
        for (std::size_t c = 0; c < p.cents.size(); ++c)
            p.cents[c] = kTypicalPrizes[c] * std::uniform_int_distribution(70, 130)(rng) / 100;
        prizes.append(p);
    }
    files.rewritePrizes(prizes);

    const QDate created = last.addDays(-120);
    QList<PenaRecord> penas = {
        // Brought from paper: it plays since the first draw of the year.
        pena(QStringLiteral("LOS DEL BAR"), QStringLiteral("Todos"), dateFromOle(draws[0].drawDate),
             3, {{3, 17, 22, 40, 45}, {1, 2, 10, 11, 50}, {7, 14, 21, 28, 35}},
             {{2, 11}, {1, 2}, {5, 9}}),
        pena(QStringLiteral("PEÑA LA OFICINA"), QStringLiteral("Martes"), created, 2,
             {{4, 8, 15, 16, 23}, {5, 12, 19, 33, 42}}, {{4, 8}, {3, 12}}),
        pena(QStringLiteral("FAMILIA GARCÍA"), QStringLiteral("Viernes"), created, 174,
             {{2, 9, 14, 23, 31, 40, 50}}, {{3, 4, 6, 10}}),
    };
    // The totals the program would have counted, so every picture agrees.
    std::vector<bool> changed;
    countNewDraws(penas, draws, changed);
    for (int i = 0; i < penas.size(); ++i)
        files.writePena(i + 1, penas[i]);
    addMembers(files, draws, prizes, last);
    files.closeAll();
    std::printf("%lld sorteos y %lld peñas en %s\n", static_cast<long long>(draws.size()),
                static_cast<long long>(penas.size()), qPrintable(folder));
    return 0;
}
