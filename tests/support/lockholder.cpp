// Takes the system lock on the file named by its argument, as start-up does
// but without writing anything into the file, says "taken" (or "held") and
// then waits to be killed: a copy of the program stopped between creating
// its lock file and writing its owner.
#include "platform/nativefile.h"

#include <QString>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    nativefile::FileLock lock;
    const auto result = lock.take(QString::fromLocal8Bit(argv[1]));
    std::puts(result == nativefile::FileLock::Result::Taken ? "taken" : "held");
    std::fflush(stdout);
    for (;;)
        ::pause();
}
