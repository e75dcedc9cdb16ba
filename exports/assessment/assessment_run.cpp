#include "exports/assessment/assessment_run.h"

#include "core/data/marn_generic_transaction.h"

namespace exports::assessment {

long run_assessment(db::Connection& conn, const AssessmentFilter& filter,
                    const std::string& station, const RunProgress& progress) {
  const std::vector<AssessmentItem> items = assessment_items(conn, filter);
  const long total = static_cast<long>(items.size());
  if (progress.started) progress.started(total);
  const FederalRates rates = federal_rates(conn);
  std::vector<AssessedItem> rows;
  rows.reserve(items.size());
  // The screen shows the position every so many items, so a long run stays responsive without
  // paying a repaint per item.
  constexpr long kStep = 250;
  for (long i = 0; i < total; ++i) {
    rows.push_back({&items[static_cast<std::size_t>(i)], assess_item(items[i], rates)});
    if (progress.step && ((i + 1) % kStep == 0 || i + 1 == total)) progress.step(i + 1, total);
  }
  Marn_Generic::TransactionScope tx(conn, "frmApuracao.Process_Assessment");
  replace_station_rows(conn, station, rows, rates);
  tx.commit();
  return total;
}

}  // namespace exports::assessment
