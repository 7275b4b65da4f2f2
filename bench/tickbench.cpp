// A download's tick and the start-up at 999 peñas of 24 bets (bench/benchfolder.h): everything the
// program does once the answer has come (cache it, parse it, append the new
// draws, count and store the totals, refresh the lists, the status, the
// summary, the peña list and the draw list), and the whole start-up over the
// same folder. The answer comes from a results service on 127.0.0.1; only
// the ticks are timed. Built against the code of any commit by
// bench/before.sh, so the figures of the code before a change are measured
// in the same run.
#include "benchfolder.h"
#include "download/transferpanel.h"

#include <QApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

void BM_DownloadTick(benchmark::State& s) {
    const BenchFolder folder(int(s.range(0)));
    BenchProgram program(folder);
    program.window->startUp(folder.path());
    settle(*program.window);
    program.window->show();
    QApplication::processEvents();
    TransferPanel* transfer = program.window->transferPanel();
    int ticks = 0;
    for (auto _ : s) {
        s.PauseTiming();
        program.state.files.closeAll();
        folder.restore();
        program.state.files.openAll(folder.path());
        program.window->refreshStatus();
        settle(*program.window);
        transfer->startDownload(); // the fetch, not timed
        s.ResumeTiming();
        while (transfer->timer()->isActive()) {
            transfer->tick();
            ++ticks;
        }
        settle(*program.window);
    }
    s.counters["ticks"] = double(ticks) / double(s.iterations());
    s.counters["draws_after"] = program.state.nextDrawRecord - 1;
}

// Mode 0: until the window is shown; 1: until its amounts are worked out
// too; both after a run that ended as the user ends it (closing the window),
// as every day. Mode 2: the amounts of a first start, with nothing kept from
// an earlier run (after an upgrade or with a new folder).
void BM_StartUp(benchmark::State& s) {
    const BenchFolder folder(int(s.range(0)));
    const int mode = int(s.range(1));
    const auto run = [&] {
        auto program = std::make_unique<BenchProgram>(folder);
        program->window->startUp(folder.path());
        settle(*program->window);
        program->window->close();
    };
    run();
    for (auto _ : s) {
        s.PauseTiming();
        if (mode == 2) QFile::remove(folder.path() + QStringLiteral("importes.cache"));
        auto program = std::make_unique<BenchProgram>(folder);
        s.ResumeTiming();
        program->window->startUp(folder.path());
        if (mode > 0) settle(*program->window);
        s.PauseTiming();
        settle(*program->window);
        program->window->close();
        program.reset();
        s.ResumeTiming();
    }
}

} // namespace

// Work is the CPU time of the whole process: what runs beside the window counts.
BENCHMARK(BM_DownloadTick)
    ->Arg(2000)
    ->Arg(32764)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_StartUp)
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Args({2000, 2})
    ->Args({32766, 0})
    ->Args({32766, 1})
    ->Args({32766, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->MeasureProcessCPUTime();

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
