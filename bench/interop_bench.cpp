// One request to a companion program and its answer, end to end: the REQUEST row, starting the
// program (the build tree's stand-in as the connector, build/standin/ZIROK, chosen here so that
// no outside service is asked), its connection, its RESPONSE row, and
// reading the answer. Repetitions give the median of a round trip.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "bench/bench_support.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/mod_api.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace {

void fixture() {
  static const bool ready = [] {
    bench_support::use_database(bench_support::new_database());
    Session().UserKey = "BENCH";
    Cls_Interop::set_default_program_folder(mod_API::program_folder().parent_path() / "standin" /
                                            "app");
    return true;
  }();
  (void)ready;
}

void BM_SendMessage_RoundTrip(benchmark::State& state) {
  fixture();
  Cls_Interop interop;
  std::string id, error;
  for (auto _ : state) {
    const bool ok = interop.Send_Message(Cls_Interop::kModuloConector, "CEPSOAWS", id, "",
                                         "01310100", error, "", true);
    if (!ok) {
      state.SkipWithError(("sem resposta: " + error).c_str());
      break;
    }
    benchmark::DoNotOptimize(interop.Get_Simple_Response(id));
  }
}

BENCHMARK(BM_SendMessage_RoundTrip)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
