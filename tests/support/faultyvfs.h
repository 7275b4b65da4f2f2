#pragma once

#include <QStringList>

// SQLite's own file layer with chosen steps failing as a full disk would, for
// socios.db: installed as SQLite's default, it counts every write, sync and
// truncate of every database and journal as one step; `failAt` makes that
// step (from 1) fail, a write really writing half its bytes first.
namespace FaultyVfs {

void install();
void reset(); // no failure, the count from 0
int steps();
void failAt(int step, bool andAfter = false);
// The process is killed (SIGKILL) before that step instead.
void killAt(int step);
QStringList failed(); // "write socios.db-journal", ... one line per failed step

} // namespace FaultyVfs
