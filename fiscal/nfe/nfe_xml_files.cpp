// Writing the stored XML of fiscal documents to files (a supplier's XML is attached to an
// inbound document by purchasing/screens/inbound/inbound_xml.h, after its proof).
#include <fstream>
#include <stdexcept>

#include "core/data/marn_generic_sql.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/nfe/nfe_xml.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace fiscal {
namespace {

constexpr std::string_view kMarker = "##QIX##";

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Position of `what` in `text` at or after `from`, letters without regard to case.
std::size_t find_nocase(const std::string& text, std::string_view what, std::size_t from = 0) {
  return lower(text).find(lower(what), from);
}

void replace_all_nocase(std::string& text, std::string_view what, const std::string& with) {
  for (std::size_t at = find_nocase(text, what); at != std::string::npos;
       at = find_nocase(text, what, at + with.size()))
    text.replace(at, what.size(), with);
}

// The value of the first <tag> after the marker's first occurrence, up to the next "</".
std::string Pegar_Valor_Tag(const std::string& text, const std::string& marker,
                            const std::string& tag) {
  const std::size_t p = find_nocase(text, marker);
  if (p == std::string::npos) return {};
  const std::string open = "<" + tag + ">";
  const std::size_t o = find_nocase(text, open, p);
  if (o == std::string::npos) return {};
  const std::size_t c = text.find("</", o + open.size());
  if (c == std::string::npos) return {};
  return vb::Trim(text.substr(o + open.size(), c - o - open.size()));
}

// One supplier code of an item: its code becomes the own code (marked), and the unit,
// quantities and prices after the first marked own code take the item's own values.
void invert_item(std::string& text, const std::string& refe, const std::string& own,
                 const std::string& unit, const std::string& qty, const std::string& price) {
  const std::string from = "<cProd>" + refe + "</cProd>";
  if (find_nocase(text, from) == std::string::npos) return;
  const std::string marked = "<cProd>" + std::string(kMarker) + own + "</cProd>";
  replace_all_nocase(text, from, marked);
  const std::size_t p = find_nocase(text, marked);
  const std::pair<const char*, const std::string*> fields[] = {
      {"uCom", &unit}, {"uTrib", &unit},   {"qCom", &qty},
      {"qTrib", &qty}, {"vUnCom", &price}, {"vUnTrib", &price}};
  for (const auto& [tag, value] : fields) {
    const std::string old_value = Pegar_Valor_Tag(text, marked, tag);
    const std::string t(tag);
    const std::string old_element = "<" + t + ">" + old_value + "</" + t + ">";
    const std::size_t at = find_nocase(text, old_element, p);
    if (at != std::string::npos)
      text.replace(at, old_element.size(),
                   "<" + t + ">" + std::string(kMarker) + *value + "</" + t + ">");
  }
}

void write_xml(const std::string& path, const std::string& xml) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("Não foi possível criar o arquivo " + path);
  out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>" << xml << "\r\n";
}

}  // namespace

bool Cls_NotaFiscal::Get_XML_File_Invertido(const std::string& sFiin_Pkey,
                                            const std::string& sPath) {
  db::Connection& conn = Session().Connection();
  db::Recordset doc = conn.open(
      "SELECT fiin_nfe_xml_filename, fiin_nfe_xml, fiin_dist_fkey FROM Fiscal_Document_In"
      " WHERE fiin_pkey = $1",
      {db::Value(sFiin_Pkey)});
  if (doc.EOF_() || doc.Fields(0).Value().is_null() || doc.Fields(1).Value().is_null())
    return false;
  const std::string name = vb::Trim(doc.Fields(0).Value().text_or_empty());
  if (name.empty()) return false;
  std::string text = doc.Fields(1).Value().text_or_empty();
  db::Recordset items = conn.open(
      "SELECT i.fiit_prod_fkey, btrim(i.fiit_prod_unit),"
      " to_char(trunc(coalesce(i.fiit_qty, 0), 2), 'FM999999999999990.00'),"
      " to_char(trunc(coalesce(i.fiit_unit_pric, 0), 2), 'FM999999999999990.00'),"
      " btrim(d.disp_refe), btrim(p.prod_bar__code) FROM Fiscal_Document_In_Item i"
      " JOIN Distributor_Product d ON d.disp_dist_fkey = $2 AND d.disp_prod_fkey ="
      " i.fiit_prod_fkey JOIN Product p ON p.prod_pkey = i.fiit_prod_fkey"
      " WHERE i.fiit_fiin_fkey = $1 ORDER BY i.fiit_pkey, d.disp_refe",
      {db::Value(sFiin_Pkey), doc.Fields(2).Value()});
  for (; !items.EOF_(); items.MoveNext()) {
    invert_item(text, items.Fields(4).Value().text_or_empty(),
                items.Fields(5).Value().text_or_empty(), items.Fields(1).Value().text_or_empty(),
                items.Fields(2).Value().text_or_empty(), items.Fields(3).Value().text_or_empty());
  }
  for (const char* tag : {"cProd", "uCom", "uTrib", "qCom", "qTrib", "vUnCom", "vUnTrib", "CFOP"})
    replace_all_nocase(text, "<" + std::string(tag) + ">" + std::string(kMarker),
                       "<" + std::string(tag) + ">");
  write_xml(sPath + name, text);
  return true;
}

bool Cls_NotaFiscal::Get_XML_File(int eTipo_NF, const std::string& sPkey,
                                  const std::string& sPath) {
  const char* sql =
      eTipo_NF == 0   ? "SELECT fiou_nfe_xml_filename, fiou_nfe_xml FROM Fiscal_Document_Out"
                        " WHERE fiou_pkey = $1"
      : eTipo_NF == 1 ? "SELECT fiin_nfe_xml_filename, fiin_nfe_xml FROM Fiscal_Document_In"
                        " WHERE fiin_pkey = $1"
                      : nullptr;
  if (!sql) return false;
  db::Recordset rs = Session().Connection().open(sql, {db::Value(sPkey)});
  if (rs.EOF_() || rs.Fields(0).Value().is_null() || rs.Fields(1).Value().is_null()) return false;
  const std::string name = vb::Trim(rs.Fields(0).Value().text_or_empty());
  // A blank stored name would name the folder itself.
  if (name.empty()) return false;
  write_xml(sPath + name, rs.Fields(1).Value().text_or_empty());
  return true;
}

bool Cls_NotaFiscal::Get_Cancel_XML_File(const std::string& sFiou_Pkey, const std::string& sPath) {
  db::Recordset rs = Session().Connection().open(
      "SELECT fiou_nfe_canc_xml_filename, fiou_nfe_canc_xml FROM Fiscal_Document_Out"
      " WHERE fiou_pkey = $1",
      {db::Value(sFiou_Pkey)});
  if (rs.EOF_() || rs.Fields(0).Value().is_null() || rs.Fields(1).Value().is_null()) return false;
  const std::string name = vb::Trim(rs.Fields(0).Value().text_or_empty());
  if (name.empty()) return false;
  write_xml(sPath + name, rs.Fields(1).Value().text_or_empty());
  return true;
}

}  // namespace fiscal
