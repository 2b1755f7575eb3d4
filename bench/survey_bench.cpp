// Cost of one survey tick (survey plus judgement) against the number of
// top-level windows on a simulated desktop. The per-window time must stay flat
// as the desktop grows.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/SurveyTick.h"
#include "mainwindow/Quellar.h"
#include "tests/support/SimServices.h"

namespace {

using namespace vantorix;

void SurveyAndJudge(benchmark::State& state) {
  const int windows = static_cast<int>(state.range(0));
  test::SimServices sim;
  Quellar app(sim.services());
  app.main.chkEnable.setValue(1);
  // One window in ten is a browser window, too large for the band, so every
  // tick judges it in full and none is ever marked or shot.
  for (int i = 0; i < windows; ++i) {
    const std::string title = i % 10 == 0
                                  ? "Page " + std::to_string(i) + " - Microsoft Internet Explorer"
                                  : "Terminal " + std::to_string(i);
    sim.desktop.open(title, i % 800, i % 600, 1024, 768);
  }
  for (auto _ : state) {
    tmrKiller_Timer(app);
    benchmark::DoNotOptimize(app.vars.colIEwindows->Count());
  }
  state.counters["per_window"] = benchmark::Counter(
      static_cast<double>(windows),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["browser_windows"] = static_cast<double>(app.vars.colIEwindows->Count());
}

BENCHMARK(SurveyAndJudge)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
