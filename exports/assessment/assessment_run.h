// The tax assessment run: the items of the period's documents, assessed one by one, replace
// the workstation's rows of the work table in one transaction, so a failure leaves the rows of
// its previous run whole and another station's rows are never touched.
#pragma once

#include <functional>
#include <string>

#include "exports/assessment/assessment_store.h"

namespace exports::assessment {

struct RunProgress {
  // Called with the number of items once they are read (before any is assessed).
  std::function<void(long total)> started;
  // Called now and then while the items are assessed, with the position reached (from 1).
  std::function<void(long current, long total)> step;
};

// Runs the assessment for the station on the connection; returns the number of rows written.
// A database failure raises and leaves the work table as it was.
long run_assessment(db::Connection& conn, const AssessmentFilter& filter,
                    const std::string& station, const RunProgress& progress = {});

}  // namespace exports::assessment
