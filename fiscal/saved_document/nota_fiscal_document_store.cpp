#include "fiscal/saved_document/nota_fiscal_document_store.h"

#include "core/data/marn_generic_data.h"
#include "core/data/recordset_fields.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_lookup_store.h"
#include "registers/movement_type/moviment_type_lookups.h"

namespace fiscal::nf {

vb::Currency money_of(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null() || v.is_empty()) return {};
  return v.to_currency();
}

double real_of(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null() || v.is_empty()) return 0;
  return v.to_double();
}

std::optional<SavedDocument> read_saved_document(const std::string& fiou_pkey) {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT fiou_site, fiou_moty_fkey, fiou_deli_stat, fiou_deli_coun, fiou_tran_valu,"
      " fiou_insu_valu, fiou_disc_valu, fiou_desp_acce, fiou_cust_fkey, fiou_deli_city,"
      " fiou_bill_city, fiou_bill_stat, fiou_seri, fiou_nfe_tipo_emissao, fiou_dist_fkey"
      " FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  if (rs.EOF_()) return std::nullopt;
  SavedDocument d;
  d.key = fiou_pkey;
  d.fiou_site = core::text_of(rs, "fiou_site");
  d.fiou_moty_fkey = core::text_of(rs, "fiou_moty_fkey");
  d.fiou_deli_stat = core::text_of(rs, "fiou_deli_stat");
  d.fiou_deli_coun = core::text_of(rs, "fiou_deli_coun");
  d.fiou_cust_fkey = core::text_of(rs, "fiou_cust_fkey");
  d.fiou_deli_city = core::text_of(rs, "fiou_deli_city");
  d.fiou_bill_city = core::text_of(rs, "fiou_bill_city");
  d.fiou_bill_stat = core::text_of(rs, "fiou_bill_stat");
  d.fiou_seri = core::text_of(rs, "fiou_seri");
  d.fiou_nfe_tipo_emissao = core::text_of(rs, "fiou_nfe_tipo_emissao");
  d.fiou_dist_fkey = core::text_of(rs, "fiou_dist_fkey");
  d.fiou_tran_valu = money_of(rs, "fiou_tran_valu");
  d.fiou_insu_valu = money_of(rs, "fiou_insu_valu");
  d.fiou_disc_valu = money_of(rs, "fiou_disc_valu");
  d.fiou_desp_acce = money_of(rs, "fiou_desp_acce");
  return d;
}

db::Connection::Read saved_items_read(const std::string& fiou_pkey) {
  return {
      "SELECT fiot_id, fiot_pkey, fiot_prod_fkey, fiot_sequ, fiot_prod_desc, fiot_tax1_rate,"
      " fiot_tax1_redu, fiot_tax2_rate, fiot_qty, fiot_unit_pric, fiot_prod_trib_situ_a,"
      " fiot_prod_trib_situ, fiot_cson_fkey, prod_fabricado, fiot_entra_total_nf,"
      " prod_pkey IS NOT NULL AS product_exists"
      " FROM Fiscal_Document_Out_Item LEFT JOIN Product ON fiot_prod_fkey = prod_pkey"
      " WHERE fiot_fiou_fkey = $1 ORDER BY fiot_sequ NULLS FIRST, fiot_pkey",
      {db::Value(fiou_pkey)}};
}

std::vector<SavedItem> read_saved_items(const std::string& fiou_pkey) {
  const db::Connection::Read read = saved_items_read(fiou_pkey);
  return saved_items_of(Marn_Generic::ExecuteSQL(read.sql, read.params));
}

std::vector<SavedItem> saved_items_of(db::Recordset rs) {
  std::vector<SavedItem> items;
  items.reserve(static_cast<std::size_t>(rs.RecordCount()));
  for (; !rs.EOF_(); rs.MoveNext()) {
    SavedItem i;
    i.fiot_id = static_cast<long>(rs.Fields("fiot_id").Value().to_long());
    i.fiot_pkey = core::text_of(rs, "fiot_pkey");
    i.fiot_prod_fkey = core::text_of(rs, "fiot_prod_fkey");
    i.fiot_sequ = core::trimmed(rs, "fiot_sequ");
    i.fiot_prod_desc = core::trimmed(rs, "fiot_prod_desc");
    i.fiot_tax1_rate = money_of(rs, "fiot_tax1_rate");
    i.fiot_tax1_redu = money_of(rs, "fiot_tax1_redu");
    i.fiot_tax2_rate = money_of(rs, "fiot_tax2_rate");
    i.fiot_qty = money_of(rs, "fiot_qty");
    i.fiot_unit_pric = real_of(rs, "fiot_unit_pric");
    i.fiot_prod_trib_situ_a = core::trimmed(rs, "fiot_prod_trib_situ_a");
    i.fiot_prod_trib_situ = core::trimmed(rs, "fiot_prod_trib_situ");
    i.fiot_cson_fkey = core::trimmed(rs, "fiot_cson_fkey");
    i.prod_fabricado = core::flag(rs, "prod_fabricado");
    i.fiot_entra_total_nf = core::flag(rs, "fiot_entra_total_nf");
    i.product_exists = rs.Fields("product_exists").Value().to_bool();
    items.push_back(std::move(i));
  }
  return items;
}

db::Connection::Read site_iss_rate_read(const std::string& site) {
  return {"SELECT site_aliquota_issqn FROM site WHERE site_site = $1 ORDER BY site_pkey LIMIT 1",
          {db::Value(site)}};
}

vb::Currency site_iss_rate(const std::string& site) {
  const db::Connection::Read read = site_iss_rate_read(site);
  return site_iss_rate_of(Marn_Generic::ExecuteSQL(read.sql, read.params));
}

vb::Currency site_iss_rate_of(const db::Recordset& rs) {
  const db::Value v = rs.EOF_() ? db::Value() : rs.Fields(0).Value();
  return cut_to_cents(v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency());
}

vb::Currency cut_to_cents(vb::Currency value) {
  return vb::Currency::from_raw(value.raw() / 100 * 100);
}

bool customer_final_consumer(const std::string& cust_pkey) {
  return registers::customer_lookups::final_consumer(cust_pkey);
}

MovementTypeSwitches movement_type_switches(const std::string& moty_pkey) {
  return movement_type_switches_of(registers::moviment_type_invoice_switches(moty_pkey));
}

MovementTypeSwitches movement_type_switches_of(const db::Recordset& rs) {
  MovementTypeSwitches s;
  if (rs.EOF_()) return s;
  s.lei_transparencia = core::flag(rs, "moty_lei_transparencia");
  const db::Value ind = rs.Fields("moty_nfe_indFinal").Value();
  s.nfe_indFinal = ind.is_null() || ind.is_empty() ? 0 : static_cast<int>(ind.to_long());
  return s;
}

db::Connection::Read stored_total_read(const std::string& fiou_pkey) {
  return {"SELECT fiou_valu FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {db::Value(fiou_pkey)}};
}

vb::Currency stored_total(const std::string& fiou_pkey) {
  const db::Connection::Read read = stored_total_read(fiou_pkey);
  return stored_total_of(Marn_Generic::ExecuteSQL(read.sql, read.params));
}

vb::Currency stored_total_of(const db::Recordset& rs) {
  return rs.EOF_() ? vb::Currency() : money_of(rs, "fiou_valu");
}

}  // namespace fiscal::nf
