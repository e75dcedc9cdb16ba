/*
 * Finds the latest cost, price or sale for a list of products with one SQL statement per call. The
 * keys go in as one packed parameter, are unnested with their position, and a lateral subquery
 * picks a single row per key. The position that comes back indexes the caller's list, so results
 * carry the caller's spelling even though the SQL compares as citext. A key whose subquery finds
 * nothing yields no row and stays out of the map, which callers must tell apart from a zero
 * amount.
 */
#include "products/browser/product_browser_costs.h"

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/recordset.h"
#include "platform/vb/strings.h"
#include "products/store/price_logs.h"

namespace products::browser {

namespace {

// The keys unnested with their position, so that each row found names its product exactly as
// the caller gave it; `lateral` reads one row for u.prod.
template <class Each>
void per_key(const std::vector<std::string>& keys, const std::string& lateral, Each each) {
  if (keys.empty()) return;
  // Field 0 is the position and the lateral's own columns start at field 1. Only $1 is bound here,
  // so a lateral that needs further parameters cannot go through this helper.
  db::Recordset rs = Session().Connection().open(
      "SELECT u.n, x.* FROM unnest(string_to_array($1::text, chr(31))::citext[])"
      " WITH ORDINALITY AS u(prod, n) CROSS JOIN LATERAL (" +
          lateral + ") x",
      {db::Value(products::pack_list(keys))});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const auto n = static_cast<std::size_t>(rs.Fields(0).Value().as_integer());
    // Ordinality counts from 1, so n = 1 is keys[0]; the range check keeps a position outside the
    // list from indexing past it.
    if (n >= 1 && n <= keys.size()) each(keys[n - 1], rs);
  }
}

std::map<std::string, vb::Currency> amounts(const std::vector<std::string>& keys,
                                            const std::string& lateral) {
  std::map<std::string, vb::Currency> out;
  per_key(keys, lateral, [&](const std::string& key, const db::Recordset& rs) {
    const db::Value v = rs.Fields(1).Value();
    // A null amount is stored as zero, so the product is still present. A key listed twice writes
    // the same entry twice.
    out[key] = v.is_null() ? vb::Currency() : v.to_currency();
  });
  return out;
}

}  // namespace

std::map<std::string, vb::Currency> last_entry_costs(const std::vector<std::string>& keys) {
  // Latest first, a document without a date after the dated ones, ties by the document key.
  return amounts(keys,
                 "SELECT COALESCE(i.fiit_unit_cust, 0) FROM Fiscal_Document_In_Item i"
                 " JOIN Fiscal_Document_In d ON d.fiin_pkey = i.fiit_fiin_fkey"
                 " JOIN Moviment_Type m ON m.moty_pkey = d.fiin_moty_fkey AND m.moty_compra = 1"
                 " WHERE i.fiit_prod_fkey = u.prod"
                 " ORDER BY d.fiin_date DESC NULLS LAST, d.fiin_pkey DESC LIMIT 1");
}

std::map<std::string, vb::Currency> last_kardex_entry_costs(const std::vector<std::string>& keys,
                                                            const std::string& warehouse) {
  std::map<std::string, vb::Currency> out;
  if (keys.empty()) return out;
  // Written out instead of using per_key because it binds two more values. An empty warehouse
  // switches that condition off, and an empty setting splits into an empty array that matches no
  // movement type. The cut is toward zero: 12.349 becomes 12.34.
  db::Recordset rs = Session().Connection().open(
      "SELECT u.n, trunc(COALESCE(x.kard_custo, 0), 2) FROM unnest(string_to_array($1::text,"
      " chr(31))::citext[]) WITH ORDINALITY AS u(prod, n) CROSS JOIN LATERAL (SELECT k.kard_custo"
      " FROM Kardex k WHERE k.kard_prod_fkey = u.prod AND ($2 = '' OR k.kard_almx_fkey = $2)"
      " AND k.kard_moty_fkey::text = ANY(string_to_array($3::text, '|')) AND k.kard_tipo = 'E'"
      " ORDER BY k.kard_data DESC NULLS LAST, k.kard_orde DESC NULLS LAST LIMIT 1) x",
      {db::Value(products::pack_list(keys)), db::Value(warehouse),
       db::Value(Marn_Generic::GetSetting("TROSKANE_MOTY_ULT_CUSTO_KARDEX"))});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const auto n = static_cast<std::size_t>(rs.Fields(0).Value().as_integer());
    if (n >= 1 && n <= keys.size()) out[keys[n - 1]] = rs.Fields(1).Value().to_currency();
  }
  return out;
}

std::map<std::string, vb::Currency> last_quotation_prices(const std::vector<std::string>& keys) {
  // The cast drops the time of day, so of two quotations on one day the higher proq_id wins even
  // if its time is earlier.
  return amounts(keys,
                 "SELECT q.proq_unit_pric FROM Product_Quotation q"
                 " WHERE q.proq_prod_fkey = u.prod AND q.proq_unit_pric > 0"
                 " ORDER BY CAST(q.proq_data_cotacao AS date) DESC NULLS LAST,"
                 " q.proq_id DESC NULLS LAST LIMIT 1");
}

std::map<std::string, LastSale> last_sales(const std::vector<std::string>& keys) {
  std::map<std::string, LastSale> out;
  per_key(keys,
          "SELECT d.fiou_date, d.fiou_docu_numb FROM Fiscal_Document_Out_Item i"
          " JOIN Fiscal_Document_Out d ON d.fiou_pkey = i.fiot_fiou_fkey AND d.fiou_stat = '4'"
          " JOIN Moviment_Type m ON m.moty_pkey = d.fiou_moty_fkey AND m.moty_venda = 1"
          " WHERE i.fiot_prod_fkey = u.prod"
          " ORDER BY d.fiou_date DESC NULLS LAST, d.fiou_pkey DESC LIMIT 1",
          [&](const std::string& key, const db::Recordset& rs) {
            const db::Value date = rs.Fields(1).Value();
            // Undated documents sort last, so a null here means no matching sale has a date; the
            // product is then left out.
            if (date.is_null()) return;
            out[key] = {date.to_date(), vb::Trim(rs.Fields(2).Value().text_or_empty())};
          });
  return out;
}

std::map<std::string, vb::Currency> latest_average_costs(const std::vector<std::string>& keys) {
  return amounts(keys,
                 "SELECT k.kard_custo_medio FROM Kardex k WHERE k.kard_prod_fkey = u.prod"
                 " ORDER BY k.kard_data DESC NULLS LAST, k.kard_orde DESC NULLS LAST LIMIT 1");
}

}  // namespace products::browser
