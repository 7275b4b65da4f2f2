// What the amounts cost the window at 999 peñas of 24 bets with every draw's
// prizes (bench/benchfolder.h): deleting a peña (the summary follows) and
// clicking one in "Gestor de peñas" (its lines, amounts and balance chart).
// Built against the code of any commit by bench/before.sh; the download's
// tick and the start-up with their amounts are in vantiko_tick_bench.
#include "benchfolder.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_DeletePena(benchmark::State& s) {
    const BenchFolder folder(int(s.range(0)));
    BenchProgram program(folder);
    program.window->startUp(folder.path());
    settle(*program.window);
    program.prompter.yes = true;
    for (auto _ : s) {
        s.PauseTiming();
        program.state.files.closeAll();
        folder.restore();
        program.state.files.openAll(folder.path());
        program.window->refreshStatus();
        settle(*program.window);
        program.state.view.selectedPena = 500;
        s.ResumeTiming();
        program.window->deletePena();
        settle(*program.window);
    }
    s.counters["penas_after"] = program.state.nextPenaRecord - 1;
}

void BM_ClickPena(benchmark::State& s) {
    const BenchFolder folder(int(s.range(0)));
    BenchProgram program(folder);
    program.window->startUp(folder.path());
    settle(*program.window);
    int record = 1;
    for (auto _ : s) {
        program.window->showPenaDetail(record);
        QApplication::processEvents(); // the chart is painted
        record = record % 999 + 1;
    }
}

} // namespace

BENCHMARK(BM_DeletePena)
    ->Arg(2006)
    ->Arg(32766)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_ClickPena)
    ->Arg(2006)
    ->Arg(32766)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->MeasureProcessCPUTime();

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
