#include "core/data/mod_general_trevandolio_sql.h"

#include "platform/db/literal.h"
#include "platform/vb/strings.h"

namespace mod_General_Trevandolio {
namespace {

std::string double_quotes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    out.push_back(c);
    if (c == '\'') out.push_back('\'');
  }
  return out;
}

bool is_hex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

std::string SqlQuote(std::string_view text) {
  if (auto guid = db::bare_guid(text)) return *guid;
  return double_quotes(text);
}

std::string AccentInsensitivePattern(std::string_view text) {
  // LIKE on our server takes a backslash as its escape character; doubled, it stands for
  // itself, so a backslash the user typed matches a backslash.
  std::string folded = vb::LCase(vb::remove_accents(vb::Replace(text, "ÿ", " ")));
  return vb::Replace(folded, "\\", "\\\\");
}

std::string accent_blind_like(std::string_view column, std::string_view pattern) {
  return "voq_unaccent(" + std::string(column) + ") LIKE voq_unaccent('" +
         double_quotes(AccentInsensitivePattern(pattern)) + "')";
}

std::string LikeLiteral(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\\' || c == '%' || c == '_') out += '\\';
    out += c;
  }
  return out;
}

bool IsGuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? text[i] != '-' : !is_hex(text[i])) return false;
  }
  return true;
}

}  // namespace mod_General_Trevandolio
