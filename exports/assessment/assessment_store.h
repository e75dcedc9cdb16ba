// The tax assessment's store: the only code holding the statements of the work table
// Tax_Apuration and of its summaries, and the reads of the documents, movement types, series
// and rates the assessment screen needs. Every row of the work table belongs to one
// workstation; what a station writes, replaces and reads is only its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "exports/assessment/assessment_rows.h"
#include "forms/search/generic_search_request.h"
#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace exports::assessment {

// What the run selects: the movement types (their keys), the outgoing series (none: every
// series) and the period's first and last day, both whole.
struct AssessmentFilter {
  std::vector<std::string> movement_types;
  std::vector<std::string> series;
  vb::DateTime first;
  vb::DateTime last;
  // Incoming documents by their issue date instead of their entry date.
  bool incoming_by_issue_date = false;
};

// The items of the period's documents, outgoing (numbered, neither cancelled nor denied, of
// the series) and incoming, ordered by document and item.
std::vector<AssessmentItem> assessment_items(db::Connection& conn, const AssessmentFilter& f);

// PIS, COFINS, CSLL and IR of the withholding-tax register (source + monthly percent; 0 when
// a tax is missing).
FederalRates federal_rates(db::Connection& conn);

// One computed row and the item it came from.
struct AssessedItem {
  const AssessmentItem* item;
  AssessmentRow row;
};

// Replaces the workstation's rows by these, inside the caller's transaction, after taking the
// station's lock so that two runs of one station never interleave.
void replace_station_rows(db::Connection& conn, const std::string& station,
                          const std::vector<AssessedItem>& rows, const FederalRates& rates);

// The ICMS summary of one side ("C" credits, "D" debits), per ICMS rate in ascending order.
struct IcmsLine {
  double rate = 0;
  vb::Currency icms_main;    // purchases (C) or sales (D)
  vb::Currency icms_return;  // sales returns (C) or purchase returns (D)
  vb::Currency icms_other;
  vb::Currency icms_total;
  vb::Currency nf_main, nf_return, nf_other;
  vb::Currency base_icms;
};
std::vector<IcmsLine> icms_summary(db::Connection& conn, const std::string& station,
                                   const std::string& side);

// The IPI summary of one side, per IPI rate in ascending order.
struct IpiLine {
  double rate = 0;
  vb::Currency ipi_main;    // purchases (C) or sales (D)
  vb::Currency ipi_return;  // sales returns (C) or purchase returns (D)
  vb::Currency ipi_total;
  vb::Currency total_main;  // product totals of the same rows
  vb::Currency total_return;
};
std::vector<IpiLine> ipi_summary(db::Connection& conn, const std::string& station,
                                 const std::string& side);

// The federal taxes of sales ("D") or of sales returns ("C"), summed over their documents;
// every figure 0 when there is none.
struct TaxesSummary {
  vb::Currency invoiced;
  vb::Currency pis_exempt, pis_base, pis_total;
  vb::Currency cofins_exempt, cofins_base, cofins_total;
  vb::Currency csll_total, irpj_total;
  double pis_rate = 0, cofins_rate = 0, csll_rate = 0, irpj_rate = 0;
};
TaxesSummary taxes_summary(db::Connection& conn, const std::string& station,
                           const std::string& kind);

// The rows the workstation holds (what its reports show).
long station_row_count(db::Connection& conn, const std::string& station);

// A movement type as the screen's lists show it.
struct MovementType {
  std::string key;
  std::string description;
  std::string kind;  // "E" or "S"
};
// The types that generate notes, in key order.
std::vector<MovementType> note_movement_types(db::Connection& conn);
// The search of the movement types of one kind ("E" or "S") by description.
forms::search::GenericSearch movement_type_search(const std::string& kind);
// The description of the type of that key and kind; "" when there is none.
std::string movement_type_description(db::Connection& conn, const std::string& key,
                                      const std::string& kind);

// The branch's name, CNPJ and state registration for the ICMS reports' headings.
struct SiteHeading {
  std::string name, cnpj, ie;
};
SiteHeading site_heading(db::Connection& conn, const std::string& site_key);

}  // namespace exports::assessment
