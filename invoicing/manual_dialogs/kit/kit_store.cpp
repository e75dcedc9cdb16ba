#include "invoicing/manual_dialogs/kit/kit_store.h"

#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace invoicing::kit {

namespace {

db::Connection& conn() { return Session().Connection(); }

std::vector<KitEntry> entries(db::Recordset rs) {
  std::vector<KitEntry> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({core::text_of(rs, 0), core::trimmed(rs, 1)});
  return out;
}

std::optional<double> rate_of(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return v.to_double();
}

std::string upper_trimmed(const db::Recordset& rs, const char* field) {
  return vb::UCase(core::trimmed(rs, field));
}

}  // namespace

std::vector<KitEntry> note_movement_types() {
  return entries(conn().open(
      "SELECT moty_code || ' - ' || btrim(COALESCE(moty_desc, '')), moty_code FROM Moviment_Type"
      " WHERE moty_gera_nota = 1 ORDER BY moty_code, moty_pkey"));
}

std::vector<KitEntry> tax_situations(const std::string& tax) {
  const char* sql =
      tax == "IPI"   ? "SELECT csti_pkey || ' - ' || COALESCE(csti_descricao, ''), csti_pkey"
                       " FROM Situacao_Tributaria_IPI ORDER BY csti_pkey"
      : tax == "PIS" ? "SELECT cstp_pkey || ' - ' || COALESCE(cstp_descricao, ''), cstp_pkey"
                       " FROM Situacao_Tributaria_PIS ORDER BY cstp_pkey"
                     : "SELECT cstc_pkey || ' - ' || COALESCE(cstc_descricao, ''), cstc_pkey"
                       " FROM Situacao_Tributaria_COFINS ORDER BY cstc_pkey";
  return entries(conn().open(sql));
}

std::vector<KitEntry> product_types() {
  return entries(conn().open(
      "SELECT COALESCE(tipr_desc, ''), tipr_code FROM Product_Type ORDER BY tipr_desc, tipr_code"));
}

std::string proposed_cfop(const std::string& moty_pkey, const std::string& cust_pkey,
                          const std::string& dist_pkey) {
  const bool supplier = !dist_pkey.empty();
  db::Recordset party = supplier
                            ? conn().open(
                                  "SELECT dist_coun AS coun, dist_stat AS stat FROM Distributor"
                                  " WHERE dist_pkey = $1",
                                  {db::Value(dist_pkey)})
                            : conn().open(
                                  "SELECT cust_coun AS coun, cust_stat AS stat FROM Customer"
                                  " WHERE cust_pkey = $1",
                                  {db::Value(cust_pkey)});
  const std::string country = party.EOF_() ? std::string() : upper_trimmed(party, "coun");
  const char* column = "moty_cfop_code";
  if (!country.empty() && country != "BRASIL") {
    column = "moty_cfop_ouco";
  } else if (country == "BRASIL" &&
             upper_trimmed(party, "stat") != vb::UCase(vb::Trim(Session().BranchState))) {
    column = "moty_cfop_oust";
  }
  db::Recordset rs = conn().open(std::string("SELECT btrim(COALESCE(") + column +
                                     ", '')) FROM Moviment_Type WHERE moty_pkey = $1",
                                 {db::Value(moty_pkey)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

std::optional<KitParty> supplier(const std::string& dist_pkey) {
  db::Recordset rs = conn().open(
      "SELECT dist_code, dist_desc FROM Distributor WHERE dist_pkey = $1", {db::Value(dist_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return KitParty{core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

std::optional<KitParty> cfop(const std::string& clas_pkey) {
  db::Recordset rs = conn().open(
      "SELECT clas_code, clas_desc FROM Fiscal_Classification WHERE clas_pkey = $1"
      " OR clas_code = $1 ORDER BY clas_pkey <> $1, clas_pkey LIMIT 1",
      {db::Value(clas_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return KitParty{core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

std::optional<InboundNote> inbound_note(const std::string& dist_pkey, const std::string& series,
                                        const std::string& number) {
  db::Recordset rs = conn().open(
      "SELECT fiin_pkey, fiin_date, fiin_valu FROM Fiscal_Document_In WHERE fiin_dist_fkey = $1"
      " AND fiin_type = $2 AND fiin_code = $3 ORDER BY fiin_pkey LIMIT 1",
      {db::Value(dist_pkey), db::Value(series), db::Value(number)});
  if (rs.EOF_()) return std::nullopt;
  InboundNote note;
  note.key = core::trimmed(rs, 0);
  const db::Value date = rs.Fields(1).Value();
  if (!date.is_null()) note.date = date.to_date();
  const db::Value value = rs.Fields(2).Value();
  if (!value.is_null()) note.value = value.to_currency();
  return note;
}

std::optional<KitMovementDefaults> movement_defaults(const std::string& moty_pkey) {
  db::Recordset rs = conn().open(
      "SELECT moty_movi_esto, btrim(COALESCE(moty_cfop_boom, '')), moty_movi_esto_boom"
      " FROM Moviment_Type WHERE moty_pkey = $1",
      {db::Value(moty_pkey)});
  if (rs.EOF_()) return std::nullopt;
  KitMovementDefaults d;
  d.moves_stock = core::flag(rs, 0);
  d.cfop = core::text_of(rs, 1);
  const db::Value mode = rs.Fields(2).Value();
  if (!mode.is_null() && !mode.is_empty()) d.stock_mode = static_cast<int>(mode.to_long());
  return d;
}

std::map<std::string, KitProduct> kit_products(const std::vector<std::string>& keys) {
  db::Recordset rs = conn().open(
      "SELECT prod_pkey, prod_bar__code, prod_desc, prod_unit, Prod_Trib_Situ_A, Prod_Trib_Situ,"
      " prod_fisc_clas, prod_desc_tecn, prod_prmo_fkey, prod_csti_fkey, prod_cstp_fkey,"
      " prod_cstc_fkey, prod_spcei_id, prod_defa_tax1, prod_defa_tax1_base, prod_defa_tax2,"
      " prod_defa_tax3, prod_aliquota_pis, prod_aliquota_cofins, prod_sell_price FROM Product"
      " WHERE prod_pkey = ANY($1::citext[])",
      {db::Value(core::text_array(keys))});
  std::map<std::string, KitProduct> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    KitProduct p;
    std::string* texts[] = {&p.bar_code,  &p.description, &p.unit,       &p.origin,
                            &p.situation, &p.ncm,         &p.technical,  &p.sheet,
                            &p.cst_ipi,   &p.cst_pis,     &p.cst_cofins, &p.ipi_framework};
    for (int i = 0; i < 12; ++i) *texts[i] = core::trimmed(rs, i + 1);
    std::optional<double>* rates[] = {&p.icms, &p.icms_base, &p.ipi, &p.iss, &p.pis, &p.cofins};
    for (int i = 0; i < 6; ++i) *rates[i] = rate_of(rs, i + 13);
    const db::Value price = rs.Fields(19).Value();
    if (!price.is_null()) p.sell_price = price.to_currency();
    out.emplace(vb::UCase(core::trimmed(rs, 0)), std::move(p));
  }
  return out;
}

std::map<std::string, vb::Currency> inbound_prices(const std::string& fiin_pkey,
                                                   const std::vector<std::string>& keys) {
  std::map<std::string, vb::Currency> out;
  if (fiin_pkey.empty()) return out;
  db::Recordset rs = conn().open(
      "SELECT DISTINCT ON (upper(fiit_prod_fkey)) upper(fiit_prod_fkey), fiit_unit_pric"
      " FROM Fiscal_Document_In_Item WHERE fiit_fiin_fkey = $1"
      " AND fiit_prod_fkey = ANY($2::citext[]) AND fiit_unit_pric IS NOT NULL"
      " ORDER BY upper(fiit_prod_fkey), fiit_pkey",
      {db::Value(fiin_pkey), db::Value(core::text_array(keys))});
  for (; !rs.EOF_(); rs.MoveNext())
    out.emplace(core::trimmed(rs, 0), rs.Fields(1).Value().to_currency());
  return out;
}

}  // namespace invoicing::kit
