// Cls_Product: the children of a grade parent, one per active entry of a one-level model or
// per combination of one entry of each level, created as copies of the parent or refreshed.
#include <algorithm>
#include <map>
#include <optional>

#include "core/marn_generic_settings.h"
#include "core/marn_generic_transaction.h"
#include "core/session_context.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "products/pricing/product_copy.h"
#include "products/pricing/product_keys.h"

namespace products {

namespace {

constexpr const char* kGradeSource = "Cls_Product.Gerar_Grade()";

struct Variant {
  std::optional<int> split_id;  // the split row of a one-level model; none for a combination
  std::string code;
  std::string desc;
};

bool participates(const std::string& code, const std::string& desc) {
  const std::string c = vb::UCase(vb::Trim(code));
  const std::string d = vb::UCase(vb::Trim(desc));
  return !c.empty() && !d.empty() && c != "(NOVO)" && d != "(NOVO)";
}

// The variants of the model, ordered by their (composed) code complement.
std::vector<Variant> variants_of(db::Connection& conn, int model) {
  db::Recordset rs = conn.open(
      "SELECT COALESCE(MAX(pgdsd_nivel), 0) FROM Produto_Grade_Desdobramento"
      " WHERE pgdsd_progr_id = $1",
      {db::Value(model)});
  const int levels = static_cast<int>(rs.Fields(0).Value().to_double());
  if (levels <= 0) return {};
  std::map<int, std::vector<Variant>> by_level;
  rs = conn.open(
      "SELECT pgdsd_nivel, pgdsd_id, COALESCE(pgdsd_complemento_codigo, ''),"
      " COALESCE(pgdsd_complemento_descricao, '') FROM Produto_Grade_Desdobramento"
      " WHERE pgdsd_progr_id = $1 AND pgdsd_inativo = 0 ORDER BY pgdsd_nivel, pgdsd_id",
      {db::Value(model)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string code = rs.Fields(2).Value().text_or_empty();
    const std::string desc = rs.Fields(3).Value().text_or_empty();
    if (!participates(code, desc)) continue;
    by_level[static_cast<int>(rs.Fields(0).Value().to_double())].push_back(
        {static_cast<int>(rs.Fields(1).Value().to_double()), code, desc});
  }
  std::vector<Variant> list;
  if (levels == 1) {
    list = by_level[1];
  } else {
    list = {{std::nullopt, "", ""}};
    for (int level = 1; level <= levels; ++level) {
      const std::vector<Variant>& entries = by_level[level];
      std::vector<Variant> next;
      for (const Variant& head : list) {
        for (const Variant& e : entries) {
          next.push_back(
              {std::nullopt, head.code + e.code, level == 1 ? e.desc : head.desc + " " + e.desc});
        }
      }
      list = std::move(next);  // a level without entries empties the list
    }
  }
  std::stable_sort(list.begin(), list.end(), [](const Variant& a, const Variant& b) {
    return vb::UCase(a.code) < vb::UCase(b.code);
  });
  return list;
}

std::string text(const db::Recordset& rs, int field) {
  return vb::Trim(rs.Fields(field).Value().text_or_empty());
}

// The child of the parent for the variant, first match wins; empty when none.
std::string existing_child(db::Connection& conn, const std::string& parent, const Variant& v,
                           const std::string& code) {
  if (v.split_id) {
    db::Recordset rs = conn.open(
        "SELECT prod_pkey FROM Product WHERE prod_pgdsd_id = $1 AND prod_grade_pai_prod_fkey = $2"
        " ORDER BY prod_pkey LIMIT 1",
        {db::Value(*v.split_id), db::Value(parent)});
    if (!rs.EOF_()) return rs.Fields(0).Value().text_or_empty();
  }
  db::Recordset rs = conn.open(
      "SELECT prod_pkey FROM Product WHERE prod_bar__code = $1 AND prod_grade_pai_prod_fkey = $2"
      " ORDER BY prod_pkey LIMIT 1",
      {db::Value(code), db::Value(parent)});
  if (!rs.EOF_()) return rs.Fields(0).Value().text_or_empty();
  rs = conn.open(
      "SELECT prod_pkey FROM Product WHERE prod_bar__code = $1 AND prod_grade_pai_prod_fkey IS"
      " NULL ORDER BY prod_pkey LIMIT 1",
      {db::Value(code)});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

}  // namespace

void Cls_Product::Gerar_Grade(const std::string& sPai_Prod_Pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs = conn.open(
      "SELECT prod_grade_pai_prod_fkey, prod_progr_id, trunc(COALESCE(prod_sell_price, 0), 2),"
      " trunc(COALESCE(prod_gain_perc, 0), 2), prod_desc, prod_bar__code, prod_alia,"
      " prod_desc_ecf, prod_fisc_clas, prod_fact_fkey, prod_fal3_fkey"
      " FROM Product WHERE prod_pkey = $1",
      {db::Value(sPai_Prod_Pkey)});
  if (rs.EOF_()) return;
  if (!text(rs, 0).empty() || rs.Fields(1).Value().is_null()) return;
  const int model = static_cast<int>(rs.Fields(1).Value().to_double());
  const db::Value sell_price = rs.Fields(2).Value();
  const db::Value markup = rs.Fields(3).Value();
  const std::string desc = rs.Fields(4).Value().text_or_empty();
  const std::string parent_code = text(rs, 5);
  const std::string alia = left_chars(text(rs, 6), 240);
  const std::string desc_ecf = text(rs, 7), ncm = text(rs, 8), maker = text(rs, 9),
                    family = text(rs, 10);
  const std::vector<Variant> variants = variants_of(conn, model);
  if (variants.empty()) return;
  const bool copy_prices = vb::Trim(Marn_Generic::GetSetting("ERP_GRADE_UPT_PRECO")) == "1";

  Marn_Generic::TransactionScope tx(kGradeSource);
  ProductCopy copy(conn);
  for (const Variant& v : variants) {
    const std::string code = parent_code + vb::Trim(v.code);
    const std::string child_desc = left_chars(desc + " " + vb::Trim(v.desc), 240);
    std::string child = existing_child(conn, sPai_Prod_Pkey, v, code);
    if (child.empty()) {
      child = next_generated_product_key(conn);
      copy.insert(sPai_Prod_Pkey,
                  {{"prod_pkey", db::Value(child)},
                   {"prod_grade_pai_prod_fkey", db::Value(sPai_Prod_Pkey)},
                   {"prod_pgdsd_id", v.split_id ? db::Value(*v.split_id) : db::Value(),
                    v.split_id ? "" : "NULL"},
                   {"prod_bar__code", db::Value(code)},
                   {"prod_desc", db::Value(child_desc)},
                   {"prod_alia", db::Value(alia)},
                   {"prod_progr_id", {}, "NULL"},
                   {"prod_prmo_fkey", {}, "NULL"},
                   {"prod_prco_fkey", {}, "NULL"},
                   {"prod_extin_grade_prod_fkey", {}, "NULL"},
                   {"prod_extin_grade_oper_fkey", {}, "NULL"},
                   {"prod_regi_date", {}, "GETDATE()"},
                   {"prod_upda_date", {}, "GETDATE()"},
                   {"prod_codigo_resumido", {}, "dbo.Fc_VOQ_GetProd_Codigo_Resumido()"}});
    } else {
      conn.execute(
          "UPDATE Product SET prod_bar__code = $2, prod_desc = $3, prod_alia = $4,"
          " prod_desc_ecf = $5, prod_fisc_clas = $6, prod_fact_fkey = $7, prod_fal3_fkey = $8,"
          " prod_sell_price = CASE WHEN $9 THEN $10::numeric ELSE prod_sell_price END,"
          " prod_gain_perc = CASE WHEN $9 THEN $11::numeric ELSE prod_gain_perc END"
          " WHERE prod_pkey = $1",
          {db::Value(child), db::Value(code), db::Value(child_desc), db::Value(alia),
           db::Value(desc_ecf), db::Value(ncm), db::Value(maker), db::Value(family),
           db::Value(copy_prices), sell_price, markup});
      conn.execute("DELETE FROM Distributor_Product WHERE disp_prod_fkey = $1", {db::Value(child)});
    }
    conn.execute(
        "INSERT INTO Distributor_Product (disp_pkey, disp_prod_fkey, disp_dist_fkey, disp_refe,"
        " disp_prod_desc) SELECT NEWID(), $2, disp_dist_fkey, disp_refe, disp_prod_desc"
        " FROM Distributor_Product WHERE disp_prod_fkey = $1 ORDER BY disp_pkey",
        {db::Value(sPai_Prod_Pkey), db::Value(child)});
  }
  tx.commit();
}

}  // namespace products
