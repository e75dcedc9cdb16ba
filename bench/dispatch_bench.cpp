// The dispatch, sales return and prescription goals of the invoicing area, each a ratio of two
// cases of one run against a bare libpq baseline in the same run (statements prepared once):
// - a sales return of 100 items within 2x of the same inserts and stock calls in one
//   transaction, p95 under 2 s;
// - a dispatch save of 200 items, with the stock posting at the real exit, within 2x of the
//   same updates and kardex inserts in one transaction (dispatch_save_cases.cpp);
// - the query of a remittance's items pending return within 1.5x of the bare one
//   (dispatch_save_cases.cpp);
// - the prescription list of 10,000 rows within 1.5x of the bare SELECT.
// The cases live in bench/dispatch_*_cases.cpp beside this file.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
