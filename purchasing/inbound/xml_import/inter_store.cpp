/*
 * Reads another company's database through the connection the caller passes in, and changes
 * nothing there. The functions narrow down step by step: a branch code and a series key picked
 * from the two lists, plus a number, go to find_document, and the key it returns is what
 * stored_xml takes. No state is kept between calls, and a lookup that matches no row gives an
 * empty optional, not an error.
 */
#include "purchasing/inbound/xml_import/inter_store.h"

#include "core/data/recordset_fields.h"
#include "platform/db/connection.h"

namespace purchasing::xml_import::inter {
namespace {

using core::trimmed;

}  // namespace

std::vector<Branch> branches(db::Connection& other) {
  // Columns are read by position below, so the SELECT order must match the field order of Branch.
  db::Recordset rs = other.open(
      "SELECT site_code, site_alia, dbo.Fc_QIX_Pegar_Numeros(site_docu_01) FROM Site"
      " ORDER BY site_code");
  std::vector<Branch> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({trimmed(rs, 0), trimmed(rs, 1), trimmed(rs, 2)});
  return out;
}

std::vector<Series> nfe_series(db::Connection& other) {
  // A null seri_inativo counts as active. Model 55 is the NF-e, the same filter find_document
  // applies.
  db::Recordset rs = other.open(
      "SELECT seri_pkey, seri_name FROM Fiscal_Series WHERE COALESCE(seri_inativo, 0) = 0"
      " AND seri_modelo = '55' ORDER BY seri_pkey");
  std::vector<Series> out;
  for (; !rs.EOF_(); rs.MoveNext()) out.push_back({trimmed(rs, 0), trimmed(rs, 1)});
  return out;
}

std::optional<OutboundDocument> find_document(db::Connection& other, const std::string& site,
                                              const std::string& series,
                                              const std::string& number) {
  // The join repeats the model filter, so a key of a series of another model finds nothing. Should
  // several rows match, the lowest fiou_pkey wins.
  db::Recordset rs = other.open(
      "SELECT o.fiou_pkey, o.fiou_nfe_chave_acesso, o.fiou_cust_desc, o.fiou_cust_docu_01,"
      " o.fiou_deli_adrr, o.fiou_deli_numb, o.fiou_deli_neib, o.fiou_deli_city,"
      " o.fiou_deli_stat, o.fiou_deli_zip, o.fiou_date, o.fiou_valu"
      " FROM Fiscal_Document_Out o JOIN Fiscal_Series s ON s.seri_pkey = o.fiou_seri"
      " WHERE o.fiou_site = $1 AND o.fiou_seri = $2 AND o.fiou_docu_numb = $3"
      " AND o.fiou_stat = '4' AND s.seri_modelo = '55' ORDER BY o.fiou_pkey LIMIT 1",
      {db::Value(site), db::Value(series), db::Value(number)});
  if (rs.EOF_()) return std::nullopt;
  OutboundDocument d;
  // The order here mirrors the first ten SELECT columns; moving one without the other would
  // silently swap fields.
  std::string* texts[] = {&d.key,    &d.access_key, &d.customer, &d.customer_document,
                          &d.street, &d.number,     &d.district, &d.city,
                          &d.state,  &d.zip};
  for (int i = 0; i < 10; ++i) *texts[i] = trimmed(rs, i);
  // Date and value stay db::Value, not text.
  d.issued = rs.Fields(10).Value();
  d.value = rs.Fields(11).Value();
  return d;
}

std::optional<StoredXml> stored_xml(db::Connection& other, const std::string& document_key) {
  db::Recordset rs = other.open(
      "SELECT fiou_nfe_xml_filename, fiou_nfe_xml FROM Fiscal_Document_Out WHERE fiou_pkey = $1"
      " AND fiou_nfe_xml_filename IS NOT NULL AND fiou_nfe_xml IS NOT NULL",
      {db::Value(document_key)});
  // No such document, no file name and no XML all end here alike.
  if (rs.EOF_()) return std::nullopt;
  return StoredXml{trimmed(rs, 0), core::text_of(rs, 1)};
}

}  // namespace purchasing::xml_import::inter
