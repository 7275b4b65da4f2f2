#pragma once

#include "members/memberbook.h"
#include "store/appstate.h"
#include "store/dates.h"
#include "support/fakes.h"
#include "support/tempfolder.h"

#include <QFile>

// A program folder with the draws of the first half of 2024 (Tuesdays and
// Fridays) and peñas of one simple bet playing both days from 2/1/2024, so
// each draw costs 2,50 €; its files open, and a book over peña 1.
inline QList<DrawRecord> drawsOfHalf2024() {
    QList<DrawRecord> out;
    for (QDate d(2024, 1, 2); d <= QDate(2024, 6, 28);
         d = d.addDays(d.dayOfWeek() == Qt::Tuesday ? 3 : 4))
        out.append(makeDraw(d, {1, 2, 3, 4, 5}, {1, 2}));
    return out;
}

inline PenaRecord onePena(const QString& name, QDate start = QDate(2024, 1, 2)) {
    return makeSimplePena(name, QStringLiteral("Todos"), start, {{{10, 20, 30, 40, 50}, {3, 4}}});
}

struct MembersFolder {
    explicit MembersFolder(const QList<PenaRecord>& penas = {onePena(QStringLiteral("LA PEÑA"))},
                           const QList<DrawRecord>& draws = drawsOfHalf2024()) {
        dir.writePenas(penas);
        dir.writeDraws(draws);
        open();
    }
    void open() {
        state.files.openAll(dir.path());
        state.nextPenaRecord = state.files.penas().count() + 1;
        state.nextDrawRecord = state.files.draws().count() + 1;
        book.showRecord(state.files, 1);
    }
    qint64 idOf(const QString& name) const {
        for (const MemberRecord& m : book.data().members)
            if (m.name == name) return m.id;
        return 0;
    }
    Cents balanceOf(const QString& name) const {
        const MemberAccount* a = book.accounts().of(idOf(name));
        return a ? a->balance() : 0;
    }
    QByteArray database() const { return dir.read(kLedgerFile); }

    TempFolder dir;
    AppState state;
    FixedClock clock{QDate(2024, 6, 28), QTime(19, 45)};
    MemberBook book{state.files.members(), clock};
};
