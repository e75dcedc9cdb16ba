#include "products/store/product_price_store.h"

#include "core/data/recordset_fields.h"
#include "platform/db/connection.h"
#include "platform/vb/currency.h"
#include "platform/vb/strings.h"

namespace products {
namespace {

db::Value text(std::string_view s) { return db::Value(std::string(s)); }

}  // namespace

std::string stored_formula_text(db::Connection& conn, std::string_view formula_key) {
  db::Recordset rs =
      conn.open("SELECT prpf_formula FROM Price_Parameters_Formula WHERE prpf_pkey = $1",
                {text(formula_key)});
  return rs.EOF_() ? std::string() : core::text_of(rs, "prpf_formula");
}

std::map<std::string, AutoCalc> formula_auto_calcs(db::Connection& conn,
                                                   std::string_view formula_key) {
  db::Recordset rs = conn.open(
      "SELECT prpr_pkey, prpr_formula_auto_calc, prpr_format_auto_calc FROM Price_Parameters "
      "WHERE prpr_prpf_fkey = $1 AND btrim(COALESCE(prpr_formula_auto_calc, '')) <> ''",
      {text(formula_key)});
  std::map<std::string, AutoCalc> calcs;
  for (; !rs.EOF_(); rs.MoveNext())
    calcs[vb::UCase(core::text_of(rs, 0))] = {core::text_of(rs, 1), core::text_of(rs, 2)};
  return calcs;
}

std::vector<FormulaGridRow> formula_grid_rows(db::Connection& conn, std::string_view formula_key,
                                              std::string_view product_key) {
  db::Recordset rs = conn.open(
      "SELECT p.prpr_name, p.prpr_format, p.prpr_pkey, p.prpr_formula_name, "
      "COALESCE(v.pppr_valor, 0) AS valor FROM Price_Parameters p "
      "LEFT JOIN Product_Price_Parameters v ON v.pppr_prpr_fkey = p.prpr_pkey "
      "AND v.pppr_prod_fkey = $2 AND $2 <> '' "
      "WHERE p.prpr_prpf_fkey = $1 ORDER BY p.prpr_order, p.prpr_pkey",
      {text(formula_key), text(product_key)});
  std::vector<FormulaGridRow> rows;
  for (; !rs.EOF_(); rs.MoveNext()) {
    rows.push_back({core::trimmed(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                    rs.Fields(4).Value().to_double(), core::trimmed(rs, 3)});
  }
  return rows;
}

std::string product_formula_key(db::Connection& conn, std::string_view product_key,
                                FormulaKind kind) {
  db::Recordset rs = conn.open(kind == FormulaKind::Cost
                                   ? "SELECT prod_cr_prpf_fkey FROM Product WHERE prod_pkey = $1"
                                   : "SELECT prod_pv_prpf_fkey FROM Product WHERE prod_pkey = $1",
                               {text(product_key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::string currency_symbol(db::Connection& conn, std::string_view currency_code) {
  db::Recordset rs =
      conn.open("SELECT mone_symb FROM Monetary WHERE mone_pkey = $1", {text(currency_code)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

void save_formula_values(db::Connection& conn, std::string_view product_key,
                         const std::vector<ParameterValue>& values,
                         const std::optional<ImportedCost>& imported) {
  conn.execute("DELETE FROM Product_Price_Parameters WHERE pppr_prod_fkey = $1",
               {text(product_key)});
  if (imported) {
    conn.execute(
        "UPDATE Product SET prod_mone_fkey = NULLIF($2, ''), prod_moqu_dia_fkey = $3, "
        "prod_nacionalizacao = $4, prod_cust_exte = $5 WHERE prod_pkey = $1",
        {text(product_key), text(imported->currency),
         imported->day ? db::Value(*imported->day) : db::Value::null(),
         db::Value(vb::Currency::from_double(imported->nationalisation)),
         db::Value(vb::Currency::from_double(imported->foreign_cost))});
  } else {
    conn.execute(
        "UPDATE Product SET prod_mone_fkey = NULL, prod_moqu_dia_fkey = NULL, "
        "prod_nacionalizacao = 0, prod_cust_exte = 0 WHERE prod_pkey = $1",
        {text(product_key)});
  }
  if (values.empty()) return;
  // One statement for every row; a parameter listed twice (both grids naming it) keeps the
  // first value, as the key of the table allows one.
  std::string sql =
      "INSERT INTO Product_Price_Parameters (pppr_prod_fkey, pppr_prpr_fkey, pppr_valor) VALUES ";
  std::vector<db::Value> params{text(product_key)};
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) sql += ", ";
    sql += "($1, $" + std::to_string(params.size() + 1) + ", $" +
           std::to_string(params.size() + 2) + "::numeric)";
    params.push_back(text(values[i].parameter_key));
    params.push_back(db::Value(vb::Currency::from_double(values[i].value)));
  }
  sql += " ON CONFLICT (pppr_prod_fkey, pppr_prpr_fkey) DO NOTHING";
  conn.execute(sql, std::span<const db::Value>(params.data(), params.size()));
}

}  // namespace products
