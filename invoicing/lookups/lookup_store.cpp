#include "invoicing/lookups/lookup_store.h"

#include "core/session/session_context.h"
#include "platform/db/recordset.h"
#include "platform/vb/strings.h"

namespace invoicing::lookups {
namespace {

db::Connection& conn() { return Session().Connection(); }

std::string text(db::Recordset& rs, const char* field) {
  return vb::Trim(rs.Fields(field).Value().text_or_empty());
}
double number(db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}
std::optional<vb::DateTime> date(db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null() || v.is_empty()) return std::nullopt;
  return v.to_date();
}
std::string scalar(std::string_view sql, std::initializer_list<db::Value> params) {
  db::Recordset rs = conn().open(sql, params);
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}
std::vector<TitleRow> titles(std::string_view sql, const std::string& key) {
  std::vector<TitleRow> out;
  for (db::Recordset rs = conn().open(sql, {key}); !rs.EOF_(); rs.MoveNext())
    out.push_back({text(rs, "k"), text(rs, "d"), number(rs, "v"), number(rs, "n")});
  return out;
}
std::optional<InvoiceFound> found(db::Recordset rs) {
  if (rs.EOF_()) return std::nullopt;
  return InvoiceFound{text(rs, "k"), text(rs, "code"), text(rs, "descr"), date(rs, "dt"),
                      number(rs, "total")};
}
std::string counter_key(const std::string& series) { return "FIOU" + series + "_ACTU_NUMBER"; }

}  // namespace

std::optional<InvoiceFound> outgoing_invoice(const std::string& series, const std::string& number) {
  return found(conn().open(
      "SELECT f.fiou_pkey AS k, c.cust_code AS code, c.cust_desc AS descr, f.fiou_date AS dt,"
      " COALESCE(f.fiou_valu, 0) AS total FROM Fiscal_Document_Out f JOIN Customer c ON"
      " f.fiou_cust_fkey = c.cust_pkey WHERE f.fiou_seri = $1 AND f.fiou_docu_numb = $2"
      " ORDER BY f.fiou_pkey LIMIT 1",
      {series, number}));
}

std::optional<InvoiceFound> inbound_invoice(const std::string& branch, const std::string& supplier,
                                            const std::string& series, const std::string& number) {
  return found(conn().open(
      "SELECT fiin_pkey AS k, '' AS code, '' AS descr, fiin_date AS dt, COALESCE(fiin_valu, 0)"
      " AS total FROM Fiscal_Document_In WHERE fiin_site = $1 AND fiin_dist_fkey = $2 AND"
      " fiin_type = $3 AND fiin_code = $4 ORDER BY fiin_pkey LIMIT 1",
      {branch, supplier, series, number}));
}

std::vector<TitleRow> receivables_of(const std::string& fiou_pkey) {
  return titles(
      "SELECT tore_pkey AS k, tore_docu_numb AS d, COALESCE(tore_valu, 0) AS v,"
      " COALESCE(tore_valu_liqu, 0) AS n FROM Account_ToReceive WHERE tore_fiou_fkey = $1"
      " ORDER BY tore_docu_numb, tore_pkey",
      fiou_pkey);
}

std::vector<TitleRow> payables_of(const std::string& fiin_pkey) {
  return titles(
      "SELECT topa_pkey AS k, topa_docu_numb AS d, COALESCE(topa_valu, 0) AS v,"
      " COALESCE(topa_valu_liqu, 0) AS n FROM Account_ToPay WHERE topa_fiin_fkey = $1"
      " ORDER BY topa_docu_numb, topa_pkey",
      fiin_pkey);
}

std::optional<TitleParty> title_party(bool payable, const std::string& key) {
  db::Recordset rs = conn().open(
      payable ? "SELECT t.topa_pkey AS k, substr(t.topa_dist_fkey::text, 3, 6) AS code,"
                " d.dist_desc AS name, COALESCE(t.topa_valu, 0) AS v, COALESCE(t.topa_valu_liqu,"
                " 0) AS n FROM Account_ToPay t JOIN Distributor d ON t.topa_dist_fkey ="
                " d.dist_pkey WHERE t.topa_pkey = $1"
              : "SELECT t.tore_pkey AS k, substr(t.tore_cust_fkey::text, 3, 6) AS code,"
                " c.cust_alia AS name, COALESCE(t.tore_valu, 0) AS v, COALESCE(t.tore_valu_liqu,"
                " 0) AS n FROM Account_ToReceive t JOIN Customer c ON t.tore_cust_fkey ="
                " c.cust_pkey WHERE t.tore_pkey = $1",
      {key});
  if (rs.EOF_()) return std::nullopt;
  return TitleParty{text(rs, "k"), text(rs, "code"), text(rs, "name"), number(rs, "v"),
                    number(rs, "n")};
}

std::string supplier_alias(const std::string& dist_pkey) {
  return scalar("SELECT dist_alia FROM Distributor WHERE dist_pkey = $1", {dist_pkey});
}
std::string supplier_code(const std::string& dist_pkey) {
  return scalar("SELECT dist_code FROM Distributor WHERE dist_pkey = $1", {dist_pkey});
}

std::optional<InboundHeader> inbound_header(const std::string& key) {
  db::Recordset rs = conn().open(
      "SELECT f.*, d.dist_desc, d.dist_docu_01, d.dist_docu_02, d.dist_adrr, d.dist_numb,"
      " d.dist_comp, d.dist_zip, d.dist_neib, d.dist_city, d.dist_stat, d.dist_phon,"
      " (SELECT clas_desc FROM Fiscal_Classification WHERE clas_pkey = f.fiin_clas_fkey) AS"
      " clas_desc, (SELECT moty_desc FROM Moviment_Type WHERE moty_pkey = f.fiin_moty_fkey) AS"
      " moty_desc FROM Fiscal_Document_In f INNER JOIN Distributor d ON f.fiin_dist_fkey ="
      " d.dist_pkey WHERE f.fiin_pkey = $1",
      {key});
  if (rs.EOF_()) return std::nullopt;
  InboundHeader h;
  h.key = text(rs, "fiin_pkey");
  h.supplier_key = text(rs, "fiin_dist_fkey");
  h.supplier_name = text(rs, "dist_desc");
  h.docu_01 = text(rs, "dist_docu_01");
  h.docu_02 = text(rs, "dist_docu_02");
  h.adrr = text(rs, "dist_adrr");
  h.numb = text(rs, "dist_numb");
  h.comp = text(rs, "dist_comp");
  h.zip = text(rs, "dist_zip");
  h.neib = text(rs, "dist_neib");
  h.city = text(rs, "dist_city");
  h.stat = text(rs, "dist_stat");
  h.phone = text(rs, "dist_phon");
  h.number = text(rs, "fiin_code");
  h.series = text(rs, "fiin_type");
  h.classification = text(rs, "fiin_clas_fkey");
  h.classification_desc = text(rs, "clas_desc");
  h.moviment_type = text(rs, "fiin_moty_fkey");
  h.moviment_desc = text(rs, "moty_desc");
  h.issued = date(rs, "fiin_date");
  h.entered = date(rs, "fiin_in___date");
  h.products = number(rs, "fiin_prod_valu");
  h.discount = number(rs, "fiin_disc_valu");
  h.freight = number(rs, "fiin_tran_valu");
  h.insurance = number(rs, "fiin_insu_valu");
  h.total = number(rs, "fiin_valu");
  const char* bases[] = {"fiin_tax1_basi", "fiin_tax2_basi", "fiin_tax3_basi", "fiin_tax4_basi"};
  const char* values[] = {"fiin_tax1_valu", "fiin_tax2_valu", "fiin_tax3_valu", "fiin_tax4_valu"};
  for (int i = 0; i < 4; ++i) {
    h.tax_base[i] = number(rs, bases[i]);
    h.tax_value[i] = number(rs, values[i]);
  }
  return h;
}

std::vector<InboundPayable> inbound_payables(const std::string& key) {
  std::vector<InboundPayable> out;
  for (db::Recordset rs = conn().open(
           "SELECT topa_pkey, topa_docu_numb, topa_due__date, COALESCE(topa_valu, 0) AS v,"
           " COALESCE(topa_valu_liqu, 0) AS n FROM Account_ToPay WHERE topa_fiin_fkey = $1"
           " ORDER BY topa_docu_numb, topa_pkey",
           {key});
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back({text(rs, "topa_pkey"), text(rs, "topa_docu_numb"), date(rs, "topa_due__date"),
                   number(rs, "v"), number(rs, "n")});
  }
  return out;
}

std::vector<InboundItem> inbound_items(const std::string& key) {
  std::vector<InboundItem> out;
  for (db::Recordset rs =
           conn().open("SELECT fiit_prod_fkey, fiit_prod_bar__code, fiit_prod_desc, fiit_buoi_fkey,"
                       " COALESCE(fiit_qty, 0) AS q, COALESCE(fiit_unit_pric, 0) AS p,"
                       " COALESCE(fiit_tax1_rate, 0) AS r1, COALESCE(fiit_tax1_redu, 0) AS d1,"
                       " COALESCE(fiit_tax2_rate, 0) AS r2, COALESCE(fiit_tax3_rate, 0) AS r3"
                       " FROM Fiscal_Document_In_Item WHERE fiit_fiin_fkey = $1 ORDER BY fiit_pkey",
                       {key});
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back({text(rs, "fiit_prod_fkey"), text(rs, "fiit_prod_bar__code"),
                   text(rs, "fiit_prod_desc"), text(rs, "fiit_buoi_fkey"), number(rs, "q"),
                   number(rs, "p"), number(rs, "r1"), number(rs, "d1"), number(rs, "r2"),
                   number(rs, "r3")});
  }
  return out;
}

std::vector<std::string> inbound_orders(const std::string& key) {
  std::vector<std::string> out;
  for (db::Recordset rs = conn().open(
           "SELECT btrim(b.buyo_docu_numb::text) FROM (SELECT DISTINCT fioi_buyo_fkey FROM"
           " Fiscal_Document_In_Item_Buy_Order_Item WHERE fioi_fiin_fkey = $1) o LEFT JOIN"
           " Buy_Order b ON b.buyo_pkey = o.fioi_buyo_fkey ORDER BY o.fioi_buyo_fkey",
           {key});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(rs.Fields(0).Value().text_or_empty());
  return out;
}

std::string series_model(const std::string& series) {
  return scalar("SELECT seri_modelo FROM Fiscal_Series WHERE seri_pkey = $1", {series});
}

std::optional<std::string> printed_number(const std::string& series) {
  db::Recordset rs = conn().open(
      "SELECT sett_valu FROM VOQ_Setting WHERE upper(sett_pkey::text) = upper($1) AND"
      " btrim(COALESCE(sett_site::text, '')) = ''",
      {counter_key(series)});
  if (rs.EOF_()) return std::nullopt;
  return rs.Fields(0).Value().text_or_empty();
}

long save_printed_number(const std::string& series, const std::string& value,
                         const std::string& description) {
  // One row per key and branch: the insert and the update are one statement.
  return static_cast<long>(conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu, sett_type, sett_desc, sett_modu)"
      " VALUES ($1, $2, 'S', $3, 'MARN') ON CONFLICT (upper(sett_pkey::text),"
      " btrim(coalesce(sett_site::text, ''))) DO UPDATE SET sett_valu = EXCLUDED.sett_valu",
      {counter_key(series), value, description}));
}

}  // namespace invoicing::lookups
