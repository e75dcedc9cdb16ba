#include "invoicing/manual_dialogs/item/item_dialog_store.h"

#include <fmt/format.h>

#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"

namespace invoicing::manual::item_dialog {

namespace {

db::Connection& conn() { return Session().Connection(); }

// The column of price list n: the first has its own name.
std::string price_column(int n) {
  return n == 1 ? "prod_sell_price" : "prod_sell_pric" + std::to_string(n);
}

std::string price_columns() {
  std::string out;
  for (int n = 1; n <= kPriceLists; ++n) out += ", p." + price_column(n);
  return out;
}

bool exists(const db::Recordset& rs, int field) { return core::flag(rs, field); }

}  // namespace

std::optional<ProductFill> product_fill(const std::string& prod_pkey, const std::string& customer) {
  db::Recordset rs = conn().open(
      "SELECT p.prod_pkey, p.prod_bar__code, p.prod_desc, p.prod_unit, p.prod_fisc_clas,"
      " p.prod_prmo_fkey, p.Prod_Trib_Situ_A, p.Prod_Trib_Situ, p.prod_defa_tax1,"
      " p.prod_defa_tax1_base, p.prod_defa_tax2, p.prod_defa_tax3, p.prod_service,"
      " (SELECT cupr_pric FROM Customer_Price WHERE cupr_prod_fkey = p.prod_pkey"
      "   AND cupr_cust_fkey = $2 ORDER BY cupr_pric DESC LIMIT 1),"
      " c.cust_lista_padrao, c.cust_consumidor_final" +
          price_columns() +
          " FROM Product p LEFT JOIN Customer c ON c.cust_pkey = $2 WHERE p.prod_pkey = $1",
      {db::Value(prod_pkey), db::Value(customer)});
  if (rs.EOF_()) return std::nullopt;
  ProductFill f;
  f.key = core::trimmed(rs, 0);
  f.code = core::trimmed(rs, 1);
  f.description = core::trimmed(rs, 2);
  f.unit = core::trimmed(rs, 3);
  f.ncm = core::trimmed(rs, 4);
  f.structure = core::trimmed(rs, 5);
  f.origin = core::text_of(rs, 6);
  f.situation = core::text_of(rs, 7);
  f.icms = rs.Fields(8).Value();
  f.icms_base = rs.Fields(9).Value();
  f.ipi = rs.Fields(10).Value();
  f.iss = rs.Fields(11).Value();
  f.service = core::flag(rs, 12);
  f.contract_price = rs.Fields(13).Value();
  f.default_list = rs.Fields(14).Value();
  f.final_consumer = core::flag(rs, 15);
  for (int n = 0; n < kPriceLists; ++n) f.prices[n] = rs.Fields(16 + n).Value();
  return f;
}

std::optional<ProductByCode> product_by_code(const std::string& code) {
  db::Recordset rs = conn().open(
      "SELECT prod_pkey, prod_desc FROM Product WHERE prod_bar__code = $1"
      " ORDER BY prod_pkey LIMIT 1",
      {db::Value(code)});
  if (rs.EOF_()) return std::nullopt;
  return ProductByCode{core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

std::string product_code(const std::string& prod_pkey) {
  db::Recordset rs = conn().open("SELECT prod_bar__code FROM Product WHERE prod_pkey = $1",
                                 {db::Value(prod_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

std::vector<std::string> product_labels(const std::vector<std::string>& keys) {
  db::Recordset rs = conn().open(
      "SELECT TRIM(p.prod_bar__code) || ' - ' || COALESCE(p.prod_desc, '')"
      " FROM unnest($1::text[]) WITH ORDINALITY AS k(key, n)"
      " JOIN Product p ON p.prod_pkey = k.key ORDER BY k.n",
      {db::Value(core::text_array(keys))});
  return core::first_column(std::move(rs));
}

db::Value list_price(const std::string& prod_pkey, int n) {
  if (n < 1 || n > kPriceLists) return db::Value();
  db::Recordset rs =
      conn().open(fmt::format("SELECT {} FROM Product WHERE prod_pkey = $1", price_column(n)),
                  {db::Value(prod_pkey)});
  return rs.EOF_() ? db::Value() : rs.Fields(0).Value();
}

db::Value contract_price(const std::string& prod_pkey, const std::string& customer) {
  db::Recordset rs = conn().open(
      "SELECT cupr_pric FROM Customer_Price WHERE cupr_prod_fkey = $1 AND cupr_cust_fkey = $2"
      " ORDER BY cupr_pric DESC LIMIT 1",
      {db::Value(prod_pkey), db::Value(customer)});
  return rs.EOF_() ? db::Value() : rs.Fields(0).Value();
}

std::array<std::string, kPriceLists> price_list_names() {
  std::array<std::string, kPriceLists> names;
  for (int n = 1; n <= kPriceLists; ++n)
    names[n - 1] = Marn_Generic::GetSetting("PRICE_" + std::to_string(n) + "_NAME");
  return names;
}

std::string quality_report_number(const std::string& rrqd_pkey) {
  db::Recordset rs =
      conn().open("SELECT rrqd_docu_numb FROM RQD WHERE rrqd_pkey = $1", {db::Value(rrqd_pkey)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

ItemChecks item_checks(const ItemCodes& c) {
  db::Recordset rs = conn().open(
      "SELECT"
      " COALESCE((SELECT prod_service <> 0 FROM Product WHERE prod_pkey = $1), false)::int,"
      " EXISTS (SELECT 1 FROM Product WHERE prod_pkey = $1 AND TRIM(prod_type) = '4'"
      "   AND prod_fal3_fkey IS DISTINCT FROM '01999999'"
      "   AND COALESCE(prod_sc_produto, 0) = 0)::int,"
      " EXISTS (SELECT 1 FROM Situacao_Tributaria_A WHERE stra_pkey = $2 AND $2 <> '')::int,"
      " EXISTS (SELECT 1 FROM Situacao_Tributaria WHERE sitr_pkey = $3 AND $3 <> '')::int,"
      " EXISTS (SELECT 1 FROM Simples_Nacional_CSON WHERE cson_pkey = $4 AND $4 <> '')::int,"
      " EXISTS (SELECT 1 FROM Situacao_Tributaria_IPI WHERE csti_pkey = $5 AND $5 <> '')::int,"
      " EXISTS (SELECT 1 FROM Situacao_Tributaria_PIS WHERE cstp_pkey = $6 AND $6 <> '')::int,"
      " EXISTS (SELECT 1 FROM Situacao_Tributaria_COFINS WHERE cstc_pkey = $7"
      "   AND $7 <> '')::int",
      {db::Value(c.product), db::Value(c.origin), db::Value(c.situation), db::Value(c.csosn),
       db::Value(c.ipi), db::Value(c.pis), db::Value(c.cofins)});
  ItemChecks k;
  k.service = exists(rs, 0);
  k.inactive = exists(rs, 1);
  k.origin = exists(rs, 2);
  k.situation = exists(rs, 3);
  k.csosn = exists(rs, 4);
  k.ipi = exists(rs, 5);
  k.pis = exists(rs, 6);
  k.cofins = exists(rs, 7);
  return k;
}

}  // namespace invoicing::manual::item_dialog
