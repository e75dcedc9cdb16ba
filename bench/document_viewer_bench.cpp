// The outgoing document viewer's goals, each a ratio of two cases of one run. The cases live in
// bench/document_viewer_*_cases.cpp beside this file, each against its bare libpq baseline in the
// same run:
// - the load of a 50-item document within 2x of the same header, item and list SELECTs prepared
//   through libpq, p95 under 300 ms;
// - the header totals refresh after an item was added (sums, header writes and the reload),
//   p95 under 100 ms, against the bare sums, writes and load SELECTs;
// - the recalculation of a 100-item document within 1.2x of the bare invoice model's
//   Recalcular, p95 under 1 s.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
