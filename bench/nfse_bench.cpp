// The service-invoice and fiscal-print goals, each a ratio of two cases of one run. The cases
// live in bench/nfse_*_cases.cpp beside this file, each against its bare libpq baseline:
//   - reading 500 return files (nfse_returns_cases.cpp): within 2x of the same file reads,
//     look-ups and updates prepared through libpq, one transaction a file;
//   - an empty pass of the DSF wait: p95 under 50 ms;
//   - the RPS and remittance lists of 5,000 documents: within 1.5x of the bare SELECT of the
//     same statement reading every value, p95 under 500 ms;
//   - a text print of 1,000 lines: within 2x of one buffered write;
//   - the DANFE's data: within 1.5x of the bare SELECTs, p95 under 500 ms.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
