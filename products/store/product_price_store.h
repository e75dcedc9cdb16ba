// The reads and writes of the product card's price tab: a formula's stored text, the parameter
// rows of a formula with a product's values, the product's formula keys, a currency's symbol,
// and the save of the product's parameter values and imported-cost columns. Every key and value
// is a parameter; the save runs inside the caller's transaction.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/vb/datetime.h"

namespace db {
class Connection;
}

namespace products {

// One parameter of a formula as its grid lists it.
struct FormulaGridRow {
  std::string name;         // prpr_name, trimmed
  std::string format;       // prpr_format
  std::string key;          // prpr_pkey
  double value = 0;         // the product's pppr_valor, or 0
  std::string placeholder;  // prpr_formula_name
};

// The stored text of the formula (prpf_formula); empty when there is no such formula.
std::string stored_formula_text(db::Connection& conn, std::string_view formula_key);

// The computed parameter's expression and format; nothing when the parameter has none.
struct AutoCalc {
  std::string formula;
  std::string format;
};
// The computed parameters of a formula in one read: parameter key and its expression and format.
std::map<std::string, AutoCalc> formula_auto_calcs(db::Connection& conn,
                                                   std::string_view formula_key);

// The parameters of the formula in their order; with a product key, each with the product's
// stored value (0 where it has none), else every value 0.
std::vector<FormulaGridRow> formula_grid_rows(db::Connection& conn, std::string_view formula_key,
                                              std::string_view product_key);

enum class FormulaKind { Cost, Sale };
// The product's cost (prod_cr_prpf_fkey) or sale-price (prod_pv_prpf_fkey) formula; empty when
// none.
std::string product_formula_key(db::Connection& conn, std::string_view product_key,
                                FormulaKind kind);

// The trimmed symbol of the currency; empty when unknown.
std::string currency_symbol(db::Connection& conn, std::string_view currency_code);

// One saved parameter value.
struct ParameterValue {
  std::string parameter_key;
  double value = 0;
};

// The imported cost of a product; nullopt for a product costed on the national page.
struct ImportedCost {
  std::string currency;             // three letters; empty writes NULL
  std::optional<vb::DateTime> day;  // the quotation day; none writes NULL
  double nationalisation = 0;
  double foreign_cost = 0;
};

// Inside the caller's transaction: the product's parameter rows become exactly `values` (one
// multi-row insert), and the imported-cost columns are written, or cleared when `imported` is
// empty.
void save_formula_values(db::Connection& conn, std::string_view product_key,
                         const std::vector<ParameterValue>& values,
                         const std::optional<ImportedCost>& imported);

}  // namespace products
