// The advance release of commission on receipts: the titles settled in a period by chosen
// types (official) or the open titles (forecast), the amounts each has to release, and the
// posting of one release movement per title in one transaction. An official posting checks
// each amount again under the titles' locks, so what another workstation released meanwhile
// is not paid twice; a forecast posting replaces every forecast movement in the same
// transaction.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace finance::commissions {

// The orders a listing may take: the headers' keys, ascending or descending.
enum class ListingOrder { Document, DueDate, Paid };

struct ListingFilter {
  bool forecast = false;
  std::vector<std::string> settlement_types;  // official: the types that select the titles
  vb::DateTime from, to;                      // official: settlement dates, whole days
  std::string cash_flow;                      // `cafl_pkey`; empty: every account
  ListingOrder order = ListingOrder::Document;
  bool descending = false;
};
struct ListedTitle {
  std::string key, document, customer;
  std::optional<vb::DateTime> due;
  vb::Currency paid;  // official: the paid value; forecast: the open net value
};
std::vector<ListedTitle> listed_titles(const ListingFilter& filter);

struct ReleaseSums {
  vb::Currency add, subtract, released;
};
struct SumTypes {
  std::string release;
  std::vector<std::string> add, subtract;
};
// Per title with such movements, the sums of its movements of the types that are no forecast.
std::map<std::string, ReleaseSums> release_sums(const std::vector<std::string>& titles,
                                                const SumTypes& types);
// What a title has to release: paid − released − subtracted + added, never below 0.
vb::Currency to_release(vb::Currency paid, const ReleaseSums& sums);

struct AdvanceRelease {
  std::string title;
  vb::Currency value;
};
enum class AdvanceOutcome { Posted, AbovePending, Refused };
// Posts the movements: forecast ones (which change no title) after deleting every earlier
// forecast, or official ones checked against what each title has to release under its lock.
AdvanceOutcome apply_advance_releases(bool forecast, const SumTypes& types,
                                      const std::vector<AdvanceRelease>& releases,
                                      std::string& title);

struct CodeEntry {
  std::string key, code, description;
};
// A cash-flow account of nature "I" by key, or a financial movement type by key (of a release
// type when `release` is set).
std::optional<CodeEntry> income_cash_flow(const std::string& key);
std::optional<CodeEntry> finance_type(const std::string& key, bool release);

}  // namespace finance::commissions
