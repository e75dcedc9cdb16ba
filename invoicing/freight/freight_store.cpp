#include "invoicing/freight/freight_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/data/sql_arrays.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"

namespace invoicing::freight {

namespace {

db::Connection& conn() { return Session().Connection(); }

vb::Currency money_of(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? vb::Currency() : v.to_currency();
}

// Deletes every composition holding one of the invoices, with its lines and all its invoices.
void delete_holding(const std::vector<std::string>& invoices) {
  const db::Value keys(core::text_array(invoices));
  constexpr const char* kHolding =
      " IN (SELECT ficr_pkey FROM Fiscal_Document_Out_Carrier_Detail WHERE fiou_pkey ="
      " ANY($1::citext[]))";
  conn().execute(
      std::string("DELETE FROM Fiscal_Document_Out_Carrier_Taxes WHERE fict_ficr_fkey") + kHolding,
      {keys});
  conn().execute(
      std::string("DELETE FROM Fiscal_Document_Out_Carrier_Resume WHERE ficr_pkey") + kHolding,
      {keys});
  conn().execute(
      std::string("DELETE FROM Fiscal_Document_Out_Carrier_Detail WHERE ficr_pkey") + kHolding,
      {keys});
}

}  // namespace

std::vector<Invoice> invoices(const std::vector<std::string>& keys) {
  db::Recordset rs = conn().open(
      "SELECT fiou_pkey, fiou_docu_numb, btrim(cust_alia), btrim(COALESCE(fiou_carr_fkey, '')),"
      " fiou_carr_peso_brut, fiou_valu FROM Fiscal_Document_Out INNER JOIN Customer ON"
      " fiou_cust_fkey = cust_pkey WHERE fiou_pkey = ANY($1::citext[]) ORDER BY fiou_pkey",
      {db::Value(core::text_array(keys))});
  std::vector<Invoice> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::text_of(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                   core::text_of(rs, 3), money_of(rs, 4), money_of(rs, 5)});
  return out;
}

CarrierRegions carrier_regions(const std::string& carr_pkey) {
  db::Recordset rs = conn().open(
      "SELECT care_region_name, care_pkey, carr_code, carr_desc FROM Carrier_Region INNER JOIN"
      " Carrier ON care_carr_fkey = carr_pkey WHERE care_carr_fkey = $1 ORDER BY"
      " care_region_name, care_pkey",
      {db::Value(carr_pkey)});
  CarrierRegions out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    if (out.carrier_caption.empty())
      out.carrier_caption = core::trimmed(rs, 2) + " - " + vb::UCase(core::trimmed(rs, 3));
    out.regions.push_back({vb::UCase(core::trimmed(rs, 0)), core::text_of(rs, 1)});
  }
  return out;
}

std::vector<Tax> carrier_taxes(const std::string& carr_pkey) {
  db::Recordset rs = conn().open(
      "SELECT catx_name, catx_peso_base, catx_valor_base_peso, catx_percentual_total_nota,"
      " catx_valor_minimo FROM Carrier_Taxes WHERE catx_carr_fkey = $1 ORDER BY catx_name,"
      " catx_pkey",
      {db::Value(carr_pkey)});
  std::vector<Tax> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back(
        {core::trimmed(rs, 0), money_of(rs, 1), money_of(rs, 2), money_of(rs, 3), money_of(rs, 4)});
  return out;
}

std::optional<RegionTariff> region_tariff(const std::string& care_pkey) {
  db::Recordset rs = conn().open(
      "SELECT care_valor_peso_excedente, care_valor_minimo, care_percentual_adv, care_valor_fixo"
      " FROM Carrier_Region WHERE care_pkey = $1",
      {db::Value(care_pkey)});
  if (rs.EOF_()) return std::nullopt;
  RegionTariff t;
  t.region = {money_of(rs, 0), money_of(rs, 1), money_of(rs, 2), money_of(rs, 3)};
  db::Recordset bands = conn().open(
      "SELECT creb_peso_inicial, creb_peso_final, creb_valor FROM Carrier_Region_Band WHERE"
      " creb_care_fkey = $1 ORDER BY creb_peso_inicial",
      {db::Value(care_pkey)});
  for (; !bands.EOF_(); bands.MoveNext())
    t.bands.push_back({money_of(bands, 0), money_of(bands, 1), money_of(bands, 2)});
  return t;
}

std::optional<SavedComposition> saved_composition(const std::string& fiou_pkey) {
  db::Recordset rs = conn().open(
      "SELECT r.ficr_care_fkey, t.fict_name, t.fict_valor FROM"
      " Fiscal_Document_Out_Carrier_Detail d INNER JOIN Fiscal_Document_Out_Carrier_Resume r ON"
      " d.ficr_pkey = r.ficr_pkey INNER JOIN Fiscal_Document_Out_Carrier_Taxes t ON"
      " r.ficr_pkey = t.fict_ficr_fkey WHERE d.fiou_pkey = $1 ORDER BY t.fict_pkey",
      {db::Value(fiou_pkey)});
  if (rs.EOF_()) return std::nullopt;
  SavedComposition s;
  s.region_key = core::text_of(rs, 0);
  for (; !rs.EOF_(); rs.MoveNext()) s.lines.push_back({core::trimmed(rs, 1), money_of(rs, 2)});
  return s;
}

void save_composition(const std::vector<std::string>& invoices, const std::string& region,
                      const std::vector<Line>& lines, vb::Currency invoice_freight) {
  Marn_Generic::TransactionScope tx("frmFiscal_Document_Out_Fretes.cmdSalvar_Click()");
  delete_holding(invoices);
  db::Recordset id = conn().open("SELECT NEWID()::text");
  const std::string key = core::text_of(id, 0);
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Carrier_Resume (ficr_pkey, ficr_cuse_fkey,"
      " ficr_upda_date, ficr_care_fkey) VALUES ($1, $2, GETDATE(), $3)",
      {db::Value(key), db::Value(Session().UserKey), db::Value(region)});
  // The lines keep their order through keys that grow with it.
  int order = 0;
  for (const Line& l : lines) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Carrier_Taxes (fict_pkey, fict_ficr_fkey, fict_name,"
        " fict_valor) VALUES ($1 || '-' || lpad($2::text, 4, '0'), $1, $3, $4)",
        {db::Value(key), db::Value(++order), db::Value(vb::Trim(l.description)),
         db::Value(l.value)});
  }
  for (const std::string& invoice : invoices) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Carrier_Detail (ficr_pkey, fiou_pkey) VALUES ($1, $2)",
        {db::Value(key), db::Value(invoice)});
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_frete_nosso = $2, fiou_expo_date = NULL WHERE"
        " fiou_pkey = $1",
        {db::Value(invoice), db::Value(invoice_freight)});
  }
  tx.commit();
}

void delete_compositions(const std::vector<std::string>& invoices) {
  Marn_Generic::TransactionScope tx("frmFiscal_Document_Out_Fretes.cmdRestart_Click()");
  delete_holding(invoices);
  tx.commit();
}

}  // namespace invoicing::freight
