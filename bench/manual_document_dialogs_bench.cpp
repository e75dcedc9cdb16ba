// The manual document's dialog goals (item fill and validation, referable rows, subtotals), each a
// ratio of two cases of one run. The cases live in bench/manual_document_dialogs_*_cases.cpp beside
// this file, each against its bare libpq baseline in the same run.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
