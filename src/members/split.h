#pragma once

#include "check/money.h"

#include <QList>
#include <QString>

// One member's claim on a draw's cost.
struct ShareHolder {
    qint64 id = 0;
    QString name;
    int shares = 0; // 1..99
};

// A draw's cost divided by shares to the cent: each member gets the whole
// cents of their exact part, and the cents left over go one by one to the
// largest remainders, ties by name (then by who came first), so the parts
// always add up to the cost and none is a cent or more from its exact part.
// The parts come in the holders' order; nothing for no holder.
QList<Cents> splitByShares(Cents cost, const QList<ShareHolder>& holders);
