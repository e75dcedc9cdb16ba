#include "registers/supplier/supplier_report_detail.h"

#include <algorithm>

#include "core/data/marn_generic_data.h"
#include "core/session/session_context.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace registers::supplier_detail {

// Trailing blanks of the key are not part of it, as the windows that pass it rely on.
std::optional<db::Recordset> supplier(const std::string& key) {
  db::Recordset rs = Session().Connection().open("SELECT * FROM Distributor WHERE dist_pkey = $1",
                                                 {db::Value(vb::RTrim(key))});
  if (rs.EOF_()) return std::nullopt;
  return rs;
}

std::string status_description(const std::string& code) {
  const std::string alias = Marn_Generic::GetTableInfo("Distributor", "alia");
  db::Recordset rs = Session().Connection().open(
      "SELECT stde_desc FROM VOQ_StatusDescription WHERE stde_stat = $1 AND stde_tabl = $2"
      " ORDER BY stde_tabl, stde_stat LIMIT 1",
      {db::Value(vb::Trim(code)), db::Value(alias)});
  return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
}

std::vector<Contact> contacts(const std::string& key) {
  std::vector<Contact> out;
  db::Recordset rs = Session().Connection().open(
      "SELECT cont_desc, cont_fone, cont_emai, cont_id FROM Contact"
      " WHERE cont_tabl = 'Distributor' AND cont_fkey = $1 ORDER BY cont_sequ, cont_pkey",
      {db::Value(vb::Trim(key))});
  for (; !rs.EOF_(); rs.MoveNext()) {
    auto text = [&rs](int i) { return vb::Trim(rs.Fields(i).Value().text_or_empty()); };
    out.push_back({text(0), text(1), text(2), text(3)});
  }
  return out;
}

std::string display_mask(const std::string& setting_mask, const std::string& placeholders) {
  std::string mask = setting_mask;
  for (char& c : mask)
    if (placeholders.find(c) != std::string::npos) c = '@';
  return "!" + mask;
}

namespace {

// The bytes of the UTF-8 character that starts at `i`.
std::size_t char_length(const std::string& text, std::size_t i) {
  const unsigned char c = static_cast<unsigned char>(text[i]);
  const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  return std::min(n, text.size() - i);
}

}  // namespace

std::string format_masked(const std::string& value, const std::string& mask) {
  if (mask.find('@') == std::string::npos) return value;
  std::string out;
  std::size_t next = 0;
  const std::size_t placeholders = std::count(mask.begin(), mask.end(), '@');
  std::size_t seen = 0;
  for (std::size_t i = 1; i < mask.size(); ++i) {
    if (mask[i] != '@') {
      out += mask[i];
      continue;
    }
    ++seen;
    if (next >= value.size()) {
      out += ' ';
      continue;
    }
    // The last placeholder takes whatever of the value is left, so nothing is lost.
    const std::size_t take = seen == placeholders ? value.size() - next : char_length(value, next);
    out += value.substr(next, take);
    next += take;
  }
  return out;
}

}  // namespace registers::supplier_detail
