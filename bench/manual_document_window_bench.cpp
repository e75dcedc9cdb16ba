// The stand-alone manual document window's goals (save, cell edit with totals, opening), each a
// ratio of two cases of one run. The cases live in bench/manual_document_window_*_cases.cpp beside
// this file, each against its bare libpq baseline in the same run.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
