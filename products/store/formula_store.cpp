#include "products/store/formula_store.h"

#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace products {

namespace {

std::string text_of(const db::Recordset& rs, const char* field) {
  return vb::Trim(rs.Fields(field).Value().text_or_empty());
}

}  // namespace

db::Recordset FormulaStore::list_rows() {
  return Session().Connection().open(
      "SELECT prpf_formula_name AS \"Fórmula\", CASE prpf_tipo_formula"
      " WHEN 'CR' THEN 'Custo Reposição' WHEN 'PV' THEN 'Pedido de Venda' ELSE '!ERRO!' END"
      " AS \"Tipo\", prpf_pkey FROM Price_Parameters_Formula"
      " ORDER BY prpf_formula_name, prpf_pkey");
}

std::optional<FormulaRecord> FormulaStore::load(const std::string& key) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs = conn.open(
      "SELECT prpf_pkey, prpf_formula_name, prpf_tipo_formula, prpf_padrao, prpf_formula"
      " FROM Price_Parameters_Formula WHERE prpf_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  FormulaRecord r;
  r.key = text_of(rs, "prpf_pkey");
  r.name = text_of(rs, "prpf_formula_name");
  r.type = vb::UCase(text_of(rs, "prpf_tipo_formula"));
  const db::Value padrao = rs.Fields("prpf_padrao").Value();
  r.is_default = !padrao.is_null() && padrao.to_long() != 0;
  r.formula = text_of(rs, "prpf_formula");
  rs = conn.open(
      "SELECT prpr_pkey, prpr_name, prpr_formula_name, prpr_format, prpr_formula_auto_calc,"
      " prpr_format_auto_calc FROM Price_Parameters WHERE prpr_prpf_fkey = $1"
      " ORDER BY prpr_order, prpr_pkey",
      {db::Value(r.key)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    r.parameters.push_back({text_of(rs, "prpr_name"), vb::UCase(text_of(rs, "prpr_formula_name")),
                            text_of(rs, "prpr_format"), text_of(rs, "prpr_formula_auto_calc"),
                            text_of(rs, "prpr_format_auto_calc"), text_of(rs, "prpr_pkey")});
  }
  return r;
}

void FormulaStore::save(FormulaRecord& record, const std::string& user_key) {
  db::Connection& conn = Session().Connection();
  const std::vector<db::Value> fields{db::Value(record.name), db::Value(record.type),
                                      db::Value(record.formula), db::Value(user_key),
                                      db::Value(record.is_default ? 1 : 0)};
  if (record.key.empty()) {
    db::Recordset rs = conn.open("SELECT NEWID() AS Id");
    record.key = rs.Fields(0).Value().text_or_empty();
    std::vector<db::Value> params = fields;
    params.emplace_back(record.key);
    conn.execute(
        "INSERT INTO Price_Parameters_Formula (prpf_formula_name, prpf_tipo_formula,"
        " prpf_formula, prpf_cuse_fkey, prpf_padrao, prpf_pkey, prpf_regi_date, prpf_upda_date)"
        " VALUES ($1, $2, $3, $4, $5, $6, GETDATE(), GETDATE())",
        params);
  } else {
    std::vector<std::string> kept;
    for (const FormulaParameter& p : record.parameters) {
      if (!p.key.empty()) kept.push_back(p.key);
    }
    db::Recordset rs = conn.open(
        "SELECT prpr_pkey FROM Price_Parameters WHERE prpr_prpf_fkey = $1 ORDER BY prpr_pkey",
        {db::Value(record.key)});
    for (; !rs.EOF_(); rs.MoveNext()) {
      const std::string k = rs.Fields(0).Value().text_or_empty();
      bool listed = false;
      for (const std::string& x : kept)
        listed = listed || vb::UCase(vb::Trim(x)) == vb::UCase(vb::Trim(k));
      if (listed) continue;
      conn.execute("DELETE FROM Product_Price_Parameters WHERE pppr_prpr_fkey = $1",
                   {db::Value(k)});
      conn.execute("DELETE FROM Price_Parameters WHERE prpr_pkey = $1", {db::Value(k)});
    }
    std::vector<db::Value> params = fields;
    params.emplace_back(record.key);
    conn.execute(
        "UPDATE Price_Parameters_Formula SET prpf_formula_name = $1, prpf_tipo_formula = $2,"
        " prpf_formula = $3, prpf_cuse_fkey = $4, prpf_padrao = $5, prpf_upda_date = GETDATE()"
        " WHERE prpf_pkey = $6",
        params);
  }
  int order = 0;
  for (FormulaParameter& p : record.parameters) {
    ++order;
    if (p.key.empty()) {
      db::Recordset rs = conn.open("SELECT NEWID() AS Id");
      p.key = rs.Fields(0).Value().text_or_empty();
      conn.execute(
          "INSERT INTO Price_Parameters (prpr_pkey, prpr_prpf_fkey, prpr_name, prpr_formula_name,"
          " prpr_format, prpr_order) VALUES ($1, $2, $3, $4, $5, $6)",
          {db::Value(p.key), db::Value(record.key), db::Value(p.name), db::Value(p.placeholder),
           db::Value(p.format), db::Value(order)});
    } else {
      conn.execute(
          "UPDATE Price_Parameters SET prpr_name = $2, prpr_formula_name = $3, prpr_format = $4,"
          " prpr_order = $5 WHERE prpr_pkey = $1",
          {db::Value(p.key), db::Value(p.name), db::Value(p.placeholder), db::Value(p.format),
           db::Value(order)});
    }
  }
}

void FormulaStore::remove(const std::string& key) {
  db::Connection& conn = Session().Connection();
  conn.execute("DELETE FROM Price_Parameters WHERE prpr_prpf_fkey = $1", {db::Value(key)});
  conn.execute("DELETE FROM Price_Parameters_Formula WHERE prpf_pkey = $1", {db::Value(key)});
}

}  // namespace products
