#include "products/browser/scale_import.h"

#include <algorithm>
#include <map>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/text/marn_generic_validators.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "products/codes/scale_store.h"
#include "products/store/product_record_store.h"

namespace products::browser {

namespace {

constexpr int kBatch = 200;

std::string text(const db::Recordset& rs, const char* name) {
  return rs.Fields(name).Value().text_or_empty();
}

double number(const db::Recordset& rs, const char* name) {
  const db::Value v = rs.Fields(name).Value();
  if (v.is_null()) return 0;
  try {
    return v.to_double();
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

std::optional<std::vector<LegacyScaleProduct>> legacy_scale_products(db::Connection& conn) {
  db::Recordset present = conn.open(
      "SELECT (to_regclass('toledo_produtos') IS NOT NULL AND to_regclass('toledo_receitas') IS"
      " NOT NULL)::int");
  if (present.Fields(0).Value().to_long() != 1) return std::nullopt;
  // The recipe is the first of its code, so that a code written twice lists the product once.
  db::Recordset rs = conn.open(
      "SELECT p.*, r.recipe_text FROM toledo_produtos p LEFT JOIN LATERAL (SELECT"
      " btrim(t.descricao::text) AS recipe_text FROM toledo_receitas t"
      " WHERE t.codigo::text = COALESCE(p.receita::text, '') LIMIT 1) r ON true");
  std::vector<LegacyScaleProduct> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    LegacyScaleProduct p;
    p.code = text(rs, "codigo");
    p.portion = vb::Trim(text(rs, "porcao"));
    p.description = vb::Trim(text(rs, "descricao"));
    p.recipe = vb::Trim(text(rs, "recipe_text"));
    p.shelf_days = static_cast<int>(number(rs, "validade"));
    for (const char* n : {"valorcalorico", "carboidratos", "proteinas", "gordurastotais",
                          "gordurassaturadas", "fibraalimentar", "sodio"})
      p.nutrients.push_back(number(rs, n));
    out.push_back(std::move(p));
  }
  return out;
}

bool portion_in_grams(const std::string& portion) {
  return (!portion.empty() && portion.back() == 'G') || vb::InStr(vb::LCase(portion), "gr") > 0;
}

int portion_quantity(const std::string& portion) {
  const std::string digits = Marn_Generic::OnlyDigits(db::Value(portion));
  if (digits.empty()) return 0;
  return static_cast<int>(vb::Val(Marn_Generic::SqlNumber(db::Value(digits), 2)));
}

ScaleImportResult import_scale_products(db::Connection& conn,
                                        const std::function<void(int, int)>& progress) {
  ScaleImportResult result;
  const std::optional<std::vector<LegacyScaleProduct>> legacy = legacy_scale_products(conn);
  if (!legacy) return result;
  const int count = static_cast<int>(legacy->size());
  // The products are written in batches, each one transaction: a failure undoes its batch
  // whole (no nutrition or recipe record is left without its product) and keeps the batches
  // before it, without one commit per product.
  // The products are written in batches, each one transaction: a failure undoes its batch
  // whole (no nutrition or recipe record is left without its product) and keeps the batches
  // before it. A batch's products are looked up and written in a few set statements.
  for (int from = 0; from < count; from += kBatch) {
    const int to = std::min(count, from + kBatch);
    Marn_Generic::TransactionScope tx(conn, "Produto_Balanca_Toledo.Import()");
    std::vector<std::string> codes;
    for (int i = from; i < to; ++i) codes.push_back((*legacy)[i].code);
    const std::map<std::string, std::string> keys = products::product_keys_by_codes(conn, codes);
    std::vector<codes::FirstScaleParameters> batch;
    for (int i = from; i < to; ++i) {
      if (progress) progress(i + 1, count);
      const LegacyScaleProduct& l = (*legacy)[i];
      const auto key = keys.find(l.code);
      if (key == keys.end() || key->second.empty()) {
        ++result.skipped;
        continue;
      }
      const bool grams = portion_in_grams(l.portion);
      codes::FirstScaleParameters f;
      f.product = key->second;
      codes::ScaleParameters& p = f.parameters;
      p.department = "01";
      p.sale_type = grams ? "0" : "1";
      p.shelf_days = l.shelf_days;
      p.print_packing = true;
      p.print_validity = true;
      p.lines[0] = l.description;
      codes::Nutrition& n = f.nutrition;
      n.portion = portion_quantity(l.portion);
      n.portion_unit = grams ? 0 : 2;
      // The legacy system keeps no trans fats: energy, carbohydrates, proteins, total and
      // saturated fats, then 0, fibre and sodium.
      n.nutrients = {l.nutrients[0], l.nutrients[1], l.nutrients[2],
                     l.nutrients[3], l.nutrients[4], 0,
                     l.nutrients[5], l.nutrients[6]};
      if (!l.recipe.empty()) f.extra = codes::ExtraInfo{l.description, l.recipe};
      batch.push_back(std::move(f));
    }
    for (bool written : codes::add_first_scale_parameters(batch))
      ++(written ? result.imported : result.skipped);
    tx.commit();
  }
  return result;
}

}  // namespace products::browser
