// The delivery-time index ("IPE") of suppliers: every receipt of a purchase-order item scores
// 100 less p points per day past the date the supplier first promised; receipts and the open
// balance are weighted by their share of the ordered quantity per item (level 1 to level 2),
// items by their share of the supplier's ordered quantity (level 2 to level 3), and the
// supplier's index gets its class from `Report_IPE_Classification`.
//
// Each run writes its rows under a run key of its own in `Report_IPE_N1/N2/N3`, so runs of
// several users never mix; the three levels are set-based statements, meant to run inside one
// transaction of the caller, so a failure leaves nothing of the run behind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/datetime.h"

namespace purchasing {

// What a run scores, from the index window's controls.
struct IpeParameters {
  vb::DateTime start;  // entry dates from this day ...
  vb::DateTime end;    // ... to this day, whole days
  // Supplier keys; none: every supplier.
  std::vector<std::string> suppliers;
  enum class Type { All, Undefined, One };
  Type type = Type::All;
  std::string type_key;   // with Type::One
  std::string buyer_key;  // empty: every buyer
  double points_per_day = 0;
  // Foreign suppliers (state "EX") are scored on the order item's current supplier date
  // rather than on the document's issue date (customisation "RUVO").
  bool foreign_on_supplier_date = false;
};

// One class range: a value v is in it when lower <= v <= upper.
struct IpeClassRange {
  std::int64_t upper = 0;  // in ten-thousandths
  std::int64_t lower = 0;
  std::string label;  // trimmed
};

// A value rounded to two decimals, half away from zero, on its 15 significant digits (as the
// server turns a double into a number), in hundredths.
std::int64_t ipe_round_cents(double value);

// The class ranges, read once from `Report_IPE_Classification` in descending order of the upper
// end and kept while the owner lives; an empty table is read again on the next use.
class IpeClasses {
 public:
  // The label of the first range holding the value rounded to two decimals; "" when none.
  std::string classify(db::Connection& conn, double value);
  // The ranges, loading them when needed.
  const std::vector<IpeClassRange>& ranges(db::Connection& conn);
  bool loaded() const { return loaded_; }

 private:
  std::vector<IpeClassRange> ranges_;
  bool loaded_ = false;
};

// A new run key.
std::string new_ipe_run(db::Connection& conn);
// Removes every row of the run, at all three levels.
void discard_ipe_run(db::Connection& conn, const std::string& run);

// Level 1: the receipts in the period (with the filters), the other receipts of the same order
// items (without them), then the open balance of each item, counted as delivered today.
void ipe_level_1(db::Connection& conn, const std::string& run, const IpeParameters& p);
// Level 2: one row per order item, its index the sum of its weighted level-1 indexes, at most
// 100, weighted by its share of the supplier's ordered quantity.
void ipe_level_2(db::Connection& conn, const std::string& run);
// Level 3: one row per supplier, the sum of its weighted level-2 indexes rounded to two
// decimals, and its class.
void ipe_level_3(db::Connection& conn, const std::string& run, IpeClasses& classes);

}  // namespace purchasing
