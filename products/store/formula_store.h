// The price formulas as their list and editor read and write them: Price_Parameters_Formula
// with its Price_Parameters, and the products' values of a removed parameter.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/recordset.h"

namespace products {

struct FormulaParameter {
  std::string name;          // prpr_name, "Nome Literal"
  std::string placeholder;   // prpr_formula_name, "@..." in upper case
  std::string format;        // prpr_format
  std::string auto_formula;  // prpr_formula_auto_calc, as stored (never written here)
  std::string auto_format;   // prpr_format_auto_calc
  std::string key;           // prpr_pkey; empty for a parameter not saved yet
};

struct FormulaRecord {
  std::string key;   // prpf_pkey; empty for a new formula
  std::string name;  // as typed
  std::string type;  // "CR" or "PV"
  bool is_default = false;
  std::string formula;                       // as typed
  std::vector<FormulaParameter> parameters;  // in their order
};

class FormulaStore {
 public:
  // The formulas for the list: "Fórmula", "Tipo" ("Custo Reposição", "Pedido de Venda" or
  // "!ERRO!") and the key last, by name and key.
  db::Recordset list_rows();
  // The formula and its parameters in their order (texts trimmed, placeholders upper-cased);
  // nullopt when there is no such formula.
  std::optional<FormulaRecord> load(const std::string& key);
  // Inside the caller's transaction: a new formula gets a server key (written back into
  // `record`); parameters no longer listed are deleted with the products' values of them; the
  // rest are inserted or updated with their position as order.
  void save(FormulaRecord& record, const std::string& user_key);
  // Inside the caller's transaction: the formula's parameters and the formula; the products'
  // values are left.
  void remove(const std::string& key);
};

}  // namespace products
