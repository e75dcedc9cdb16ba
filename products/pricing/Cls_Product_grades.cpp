// Cls_Product: the children of a grade parent, one per active entry of a one-level model or
// per combination of one entry of each level, created as copies of the parent or refreshed.
#include <algorithm>
#include <map>
#include <optional>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "products/pricing/product_keys.h"
#include "products/store/party_product_store.h"
#include "products/store/product_copy.h"
#include "products/store/product_grade_store.h"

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
  const int levels = grade_model_levels(conn, model);
  if (levels <= 0) return {};
  std::map<int, std::vector<Variant>> by_level;
  for (const GradeEntry& e : active_grade_entries(conn, model)) {
    if (!participates(e.code, e.desc)) continue;
    by_level[e.level].push_back({e.id, e.code, e.desc});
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

}  // namespace

void Cls_Product::Gerar_Grade(const std::string& sPai_Prod_Pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs = read_grade_parent(conn, sPai_Prod_Pkey);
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
    std::string child = find_grade_child(conn, sPai_Prod_Pkey, v.split_id, code);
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
      refresh_grade_child(conn, {child, code, child_desc, alia, desc_ecf, ncm, maker, family,
                                 copy_prices, sell_price, markup});
      delete_supplier_codes(conn, child);
    }
    copy_supplier_codes(conn, sPai_Prod_Pkey, child);
  }
  tx.commit();
}

}  // namespace products
