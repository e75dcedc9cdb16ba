// The statements of the product mass change: the choice lists its form offers, the look-ups of
// its searches and checks, and the run that gives every listed product the same new values.
// The run is one transaction: the products are locked in key order before anything is written,
// so two workstations changing or editing the same products never interleave, and a failure
// leaves every product as it was. Column names come only from the fixed catalogue below;
// every value is bound.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"

namespace products::mass_change {

// One entry of a choice list: the text shown and the key it stands for.
struct Choice {
  std::string text;
  std::string key;
};

struct ChoiceLists {
  std::vector<Choice> units, product_types, turnover_types, origins, icms_situations,
      pis_situations, cofins_situations, ipi_situations, sped_types, csosn, tools, sale_moves,
      histories, formulas;
};
ChoiceLists load_choice_lists(db::Connection& conn);

// The installation's names of the extension fields, by column ("prext_varchar_01").
std::map<std::string, std::string> extension_names(db::Connection& conn);

// A parameter of a sale-price formula, in the formula's order.
struct FormulaParameter {
  std::string key;
  std::string name;
  std::string format;
  std::string formula_name;
};
std::vector<FormulaParameter> formula_parameters(db::Connection& conn,
                                                 const std::string& formula_key);

// A register row found by its key: its code and description, trimmed.
struct Found {
  std::string key, code, description;
};
std::optional<Found> find_factory(db::Connection& conn, const std::string& key);
std::optional<Found> find_family(db::Connection& conn, const std::string& key);
std::optional<Found> find_supplier(db::Connection& conn, const std::string& key);

// The listed products that exist, with code and description, in the order of `keys`.
std::vector<Found> product_labels(db::Connection& conn, const std::vector<std::string>& keys);

// A value for one column of the catalogue.
struct ColumnValue {
  enum class Kind { Text, Number, Integer, Null };
  std::string column;
  Kind kind = Kind::Text;
  std::string value;  // text as written; a number in "." notation
};
// Whether the column may be written by the run (the product's and the extension fields').
bool is_product_column(const std::string& column);
bool is_extension_column(const std::string& column);

// A sale-price list (1 to 4) given the same price on every product; with `sync_markup` its
// markup is recomputed from each product's own pre sale price.
struct PriceList {
  int list = 1;
  vb::Currency price;
  bool sync_markup = false;
};

struct HistoryLink {
  int history = 0;
  std::string use;        // "S", "D", "F" or a state code
  std::string move_type;  // company code and movement type code; empty for any
};

struct FormulaValue {
  std::string parameter;
  std::string value;  // a number in "." notation
};

struct Change {
  bool product_group = false;  // the product's own columns and the steps that go with them
  std::vector<ColumnValue> columns;
  std::vector<PriceList> prices;
  // Sale-price parameter values replacing the products' own; none: left alone.
  std::optional<std::vector<FormulaValue>> formula_values;
  // Fiscal-history links replacing the products' own (empty: every link removed); none: left.
  std::optional<std::vector<HistoryLink>> histories;
  std::string preferred_supplier;  // empty: the quotations are left alone
  std::string log_text;            // empty: no descriptive-log line
  std::vector<ColumnValue> extension;
};

// Runs the change on the listed products (a key listed twice is changed once; a key without a
// product row is passed over) in one transaction on `conn`, as the session user. `progress`
// is told the products done so far. Returns the number of products changed; raises what the
// server raises, everything undone.
int apply(db::Connection& conn, const std::vector<std::string>& keys, const Change& change,
          const std::function<void(int)>& progress = {});

}  // namespace products::mass_change
