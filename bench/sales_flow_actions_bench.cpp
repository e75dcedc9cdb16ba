// The sales flow screen's actions and analyses goals, each a ratio of two cases of one run. The
// cases live in bench/sales_flow_actions_*_cases.cpp beside this file, each against its bare libpq
// baseline in the same run.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
