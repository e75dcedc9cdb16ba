// Opening and closing a form of 100 controls through the headless Host, against building the
// same form and calling its load handler directly: what the Host adds to a form's life.
#include <benchmark/benchmark.h>

#include <deque>
#include <string>

#include "bench/big_form.h"
#include "platform/ui_test/test_host.h"

namespace {

using bench::BigForm;

void BM_OpenCloseThroughHeadlessHost(benchmark::State& state) {
  ui_test::TestHost host;
  for (auto _ : state) {
    BigForm form;
    form.Show();
    form.buttons[3].user_click();
    form.Unload();
    benchmark::DoNotOptimize(form.changes);
  }
}
BENCHMARK(BM_OpenCloseThroughHeadlessHost)->Unit(benchmark::kMicrosecond);

void BM_HandlersCalledDirectly(benchmark::State& state) {
  ui_test::TestHost host;
  for (auto _ : state) {
    BigForm form;
    form.fill();
    form.buttons[3].Click();
    benchmark::DoNotOptimize(form.changes);
  }
}
BENCHMARK(BM_HandlersCalledDirectly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
