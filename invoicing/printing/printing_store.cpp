#include "invoicing/printing/printing_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/mod_shared_branch.h"
#include "platform/db/recordset.h"
#include "platform/vb/strings.h"

namespace invoicing::printing {

namespace {

std::optional<vb::DateTime> date_of(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null()) return std::nullopt;
  return v.to_date();
}

}  // namespace

std::string billing_address_text(const std::string& street, const std::string& number,
                                 const std::string& complement, const std::string& district,
                                 const std::string& zip, const std::string& city,
                                 const std::string& state) {
  // A postal code field left as its empty mask ("_____-___") is none; a document without a
  // billing address has no text, rather than the separators of an empty one.
  const bool zip_given = vb::Trim(zip).find_first_of("0123456789") != std::string::npos;
  if (vb::Trim(street).empty() && vb::Trim(number).empty() && vb::Trim(complement).empty() &&
      vb::Trim(district).empty() && vb::Trim(city).empty() && vb::Trim(state).empty() && !zip_given)
    return {};
  std::string text = vb::Trim(street);
  if (!vb::Trim(number).empty()) text += ", " + vb::Trim(number);
  if (!vb::Trim(complement).empty()) text += " - " + vb::Trim(complement);
  if (!vb::Trim(district).empty()) text += " - " + vb::Trim(district);
  if (zip_given) text += " - CEP: " + vb::Trim(zip);
  if (!vb::Trim(city).empty() || !vb::Trim(state).empty())
    text += " - " + vb::Trim(city) + "/" + vb::Trim(state);
  return text;
}

std::string party_document_text(const std::string& text) {
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits += c;
  if (digits.size() == 14) return mod_Shared::FormatCNPJ(digits);
  if (digits.size() == 11)
    return digits.substr(0, 3) + "." + digits.substr(3, 3) + "." + digits.substr(6, 3) + "-" +
           digits.substr(9, 2);
  return vb::Trim(text);
}

std::optional<DanfeDocument> danfe_document(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT d.fiou_site, s.seri_modelo, d.fiou_nfe_chave_acesso, d.fiou_tall_memo,"
      " d.fiou_nfe_protocolo, d.fiou_cust_fkey, v.sell_alia, d.fiou_bill_adrr, d.fiou_bill_numb,"
      " d.fiou_bill_comp, d.fiou_bill_neib, d.fiou_bill_zip, d.fiou_bill_city, d.fiou_bill_stat,"
      " d.fiou_date, (SELECT site_docu_01 FROM Site WHERE site_site = d.fiou_site ORDER BY"
      " site_pkey LIMIT 1), d.fiou_cust_docu_01, d.fiou_carr_docu_01,"
      " (SELECT fiot_icms_pCredSN FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey ="
      " d.fiou_pkey AND fiot_icms_vCredICMSSN > 0 ORDER BY fiot_sequ, fiot_pkey LIMIT 1),"
      " (SELECT sum(fiot_icms_vCredICMSSN) FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey ="
      " d.fiou_pkey)"
      " FROM Fiscal_Document_Out d"
      " LEFT JOIN Fiscal_Series s ON s.seri_pkey = d.fiou_seri"
      " LEFT JOIN Seller v ON v.sell_pkey = d.fiou_sell_fkey"
      " WHERE d.fiou_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  DanfeDocument d;
  d.site = core::trimmed(rs, 0);
  d.model = core::trimmed(rs, 1);
  d.access_key = core::trimmed(rs, 2);
  d.memo = core::trimmed(rs, 3);
  d.protocol = core::trimmed(rs, 4);
  d.customer = core::trimmed(rs, 5);
  d.seller_alias = core::trimmed(rs, 6);
  d.billing_address = billing_address_text(
      core::text_of(rs, 7), core::text_of(rs, 8), core::text_of(rs, 9), core::text_of(rs, 10),
      core::text_of(rs, 11), core::text_of(rs, 12), core::text_of(rs, 13));
  d.date = date_of(rs, 14);
  d.issuer_document = party_document_text(core::text_of(rs, 15));
  d.recipient_document = party_document_text(core::text_of(rs, 16));
  d.carrier_document = party_document_text(core::text_of(rs, 17));
  const auto number = [&rs](int i) {
    const db::Value v = rs.Fields(i).Value();
    return v.is_null() ? 0.0 : v.to_double();
  };
  d.simples_credit_rate = number(18);
  d.simples_credit = number(19);
  return d;
}

std::vector<Instalment> danfe_instalments(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT t.tore_pkey, t.tore_orig_due__date, t.tore_valu, t.tore_acpa_fkey IS NOT NULL,"
      " COALESCE(p.acpa_cobr_bancaria, 0) = 1"
      " FROM Account_ToReceive t"
      " LEFT JOIN Account_Payment_Type p ON p.acpa_pkey = t.tore_acpa_fkey"
      " WHERE t.tore_fiou_fkey = $1 AND NOT EXISTS (SELECT 1 FROM"
      " Account_ToReceive_Renegotiation r WHERE r.rere_new__tore_fkey = t.tore_pkey)"
      " ORDER BY t.tore_orig_due__date NULLS LAST, t.tore_pkey",
      {db::Value(key)});
  std::vector<Instalment> out;
  for (; !rs.EOF_(); rs.MoveNext()) {
    Instalment i;
    i.key = core::text_of(rs, 0);
    i.due = date_of(rs, 1);
    i.value = rs.Fields(2).Value();
    i.has_payment_type = rs.Fields(3).Value().to_bool();
    i.bank_collection = rs.Fields(4).Value().to_bool();
    out.push_back(std::move(i));
  }
  return out;
}

std::string first_contact(db::Connection& conn, const std::string& customer) {
  db::Recordset rs = conn.open(
      "SELECT cont_desc FROM Contact WHERE cont_tabl = 'Customer' AND cont_fkey = $1"
      " ORDER BY cont_pkey LIMIT 1",
      {db::Value(customer)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

void mark_danfe_printed(db::Connection& conn, const std::string& key) {
  conn.execute("UPDATE Fiscal_Document_Out SET fiou_nfe_danfe = 1 WHERE fiou_pkey = $1",
               {db::Value(key)});
}

void mark_nfce_printed(db::Connection& conn, const std::string& key) {
  conn.execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_danfe = 1, fiou_nfe_email = 1 WHERE fiou_pkey = $1",
      {db::Value(key)});
}

std::optional<ServiceDocument> service_document(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT d.fiou_docu_numb, s.seri_nfse_rps_rpt, s.seri_nfse_rpt, s.seri_padrao_nfse,"
      " x.fiex_nfse_numero_rps, x.fiex_grupo_fiou_fkey"
      " FROM Fiscal_Document_Out d"
      " LEFT JOIN Fiscal_Series s ON s.seri_pkey = d.fiou_seri"
      " LEFT JOIN Fiscal_Document_Out_Ex x ON x.fiex_fiou_fkey = d.fiou_pkey"
      " WHERE d.fiou_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  ServiceDocument d;
  d.number = core::text_of(rs, 0);
  d.rps_report = core::trimmed(rs, 1);
  d.nfse_report = core::trimmed(rs, 2);
  d.standard = core::trimmed(rs, 3);
  d.rps_number = core::trimmed(rs, 4);
  d.group = core::trimmed(rs, 5);
  return d;
}

void mark_nfse_printed(db::Connection& conn, const std::string& key) {
  conn.execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_danfe = 1, fiou_stat = CASE WHEN"
      " COALESCE(fiou_stat, '') = '6' THEN fiou_stat ELSE '4' END WHERE fiou_pkey = $1",
      {db::Value(key)});
}

std::vector<RentalTitle> rental_titles(db::Connection& conn, const std::string& key) {
  db::Recordset rs = conn.open(
      "SELECT tore_orig_due__date, tore_valu FROM Account_ToReceive WHERE tore_fiou_fkey = $1"
      " ORDER BY tore_orig_due__date NULLS LAST, tore_pkey",
      {db::Value(key)});
  std::vector<RentalTitle> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({date_of(rs, 0), rs.Fields(1).Value()});
  return out;
}

}  // namespace invoicing::printing
