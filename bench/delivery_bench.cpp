// The delivery scheduling, shipping list, order check and return goals, each a ratio of two cases
// of one run. The cases live in bench/delivery_*_cases.cpp beside this file, each against its bare
// libpq baseline in the same run: the shipping lists' browser, summaries and save, the
// application of order changes and the check list's save in delivery_lists_cases.cpp, the
// schedule in delivery_schedule_cases.cpp.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
