// The stand-alone manual document window's goals, each a ratio of two cases of one run: a save of
// 100 items within 2x of its statements prepared through libpq in one transaction plus bare stock
// calls; a cell edit on 200 rows with its totals within 1.5x of a bare CalculateBuffer, p95 under
// 300 ms; the opening under 500 ms. The cases live in bench/manual_document_window_*_cases.cpp
// beside this file, each against its bare libpq baseline in the same run.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
