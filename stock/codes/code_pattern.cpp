#include "stock/codes/code_pattern.h"

#include <algorithm>
#include <vector>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "stock/posting/Cls_Stock.h"

namespace stock {

namespace {

constexpr long kInvalidArgument = 5;
constexpr const char* kSource = "Cls_Stock.GetCode_Schema()";

// Characters of a UTF-8 text, so that positions count characters as the mask's user sees them.
std::vector<std::string> characters(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = 1;
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0xF0)
      len = 4;
    else if (c >= 0xE0)
      len = 3;
    else if (c >= 0xC0)
      len = 2;
    out.push_back(text.substr(i, len));
    i += len;
  }
  return out;
}

std::string join(const std::vector<std::string>& chars, std::size_t from, std::size_t count) {
  std::string out;
  for (std::size_t i = from; i < chars.size() && i < from + count; ++i) out += chars[i];
  return out;
}

}  // namespace

std::string GetCode_Schema(const std::string& sPaco_Pkey, std::string& sDesc, std::string& sAlia) {
  db::Connection& conn = Session().Connection();
  db::Recordset pattern = conn.open(
      "SELECT paco_init_posi, paco_posi_leng, paco_mask, paco_use_descartavel, paco_desc_sugerida,"
      " paco_alia_sugerida FROM Product_Code_Schema WHERE paco_pkey = $1",
      {db::Value(sPaco_Pkey)});
  if (pattern.EOF_())
    throw vb::RuntimeError(kInvalidArgument, "Padrão de código de produto não encontrado.",
                           kSource);
  const long s = pattern.Fields(0).Value().is_null() ? 0 : pattern.Fields(0).Value().to_long();
  const long n = pattern.Fields(1).Value().is_null() ? 0 : pattern.Fields(1).Value().to_long();
  const std::string mask = core::trimmed(pattern, 2);
  const bool direct_sale = core::flag(pattern, 3);
  sDesc = core::trimmed(pattern, 4);
  sAlia = core::trimmed(pattern, 5);

  const std::vector<std::string> chars = characters(mask);
  const std::size_t length = chars.size();
  if (s < 1 || n < 1 || static_cast<std::size_t>(s - 1 + n) > length)
    throw vb::RuntimeError(kInvalidArgument,
                           "O padrão de código de produto tem uma máscara inválida.", kSource);
  const std::string prefix = join(chars, 0, s - 1);
  const std::string numbered = join(chars, s - 1, n);
  const std::string suffix = join(chars, s - 1 + n, length);

  // The highest number of the codes that fit the mask; a numbered part with anything but
  // digits (a point, a comma, an exponent) is no number of this pattern.
  std::string sql =
      "SELECT max(btrim(substring(prod_bar__code::text from $1::int for $2::int))::numeric)"
      " FROM Product WHERE btrim(substring(prod_bar__code::text from $1::int for $2::int))"
      " ~ '^[0-9]+$'";
  std::vector<db::Value> params{db::Value(s), db::Value(n)};
  if (!direct_sale) {
    params.emplace_back(kDirectSaleFamily);
    sql += " AND COALESCE(prod_fal3_fkey, '') <> $" + std::to_string(params.size());
  }
  if (s >= 2) {
    params.emplace_back(prefix);
    sql += " AND left(prod_bar__code::text, $1::int - 1)::citext = $" +
           std::to_string(params.size()) + "::citext";
  }
  if (!suffix.empty()) {
    params.emplace_back(suffix);
    sql += " AND substring(prod_bar__code::text from $1::int + $2::int for " +
           std::to_string(chars.size() - (s - 1 + n)) + ")::citext = $" +
           std::to_string(params.size()) + "::citext";
  }
  db::Recordset highest = conn.open(sql, params);
  std::string digits = "0";
  if (!highest.EOF_() && !highest.Fields(0).Value().is_null())
    digits = highest.Fields(0).Value().text_or_empty();

  // digits + 1, in decimal text, however long.
  std::string next = digits;
  int i = static_cast<int>(next.size()) - 1;
  for (; i >= 0; --i) {
    if (next[i] == '9') {
      next[i] = '0';
    } else {
      ++next[i];
      break;
    }
  }
  if (i < 0) next.insert(next.begin(), '1');
  next.erase(0, std::min(next.find_first_not_of('0'), next.size() - 1));

  const std::vector<std::string> part = characters(numbered);
  const std::size_t places = std::count(part.begin(), part.end(), std::string("?"));
  if (next.size() > places)
    throw vb::RuntimeError(kInvalidArgument,
                           "O padrão de código de produto não tem mais números livres.", kSource);
  next.insert(0, places - next.size(), '0');

  std::string filled;
  std::size_t d = 0;
  for (const std::string& c : part) filled += c == "?" ? std::string(1, next[d++]) : c;
  return prefix + filled + suffix;
}

}  // namespace stock
