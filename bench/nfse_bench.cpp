// The service-invoice and fiscal-print goals, each a ratio of two cases of one run. The cases
// live in bench/nfse_*_cases.cpp beside this file: the return readers, the RPS and remittance
// lists, the text prints and the DANFE's data, each against its bare libpq baseline.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
