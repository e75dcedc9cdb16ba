#include "production/orders/op_sql.h"

#include <fmt/format.h>

#include "core/settings/marn_generic_settings.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"

namespace production::sql {

db::Value scalar(const std::string& statement, std::initializer_list<db::Value> params) {
  db::Recordset rs = conn().open(statement, params);
  if (rs.EOF_()) return db::Value();
  const db::Value v = rs.Fields(0).Value();
  return v.is_null() ? db::Value() : v;
}

double scalar_number(const std::string& statement, std::initializer_list<db::Value> params) {
  const db::Value v = scalar(statement, params);
  return v.is_empty() ? 0.0 : v.to_double();
}

std::string scalar_text(const std::string& statement, std::initializer_list<db::Value> params) {
  return vb::Trim(scalar(statement, params).text_or_empty());
}

std::string new_key() {
  std::string key = scalar_text("SELECT NEWID() AS Id");
  if (!key.empty() && key.front() == '{') key = key.substr(1, key.size() - 2);
  return key;
}

db::Value key_or_null(const std::string& key) {
  const std::string t = vb::Trim(key);
  return t.empty() ? db::Value::null() : db::Value(t);
}

std::string abc_class(const std::string& cost, const std::string& total, int a, int b) {
  // Each line is classed by its own share of the order's planned cost; shares do not add up.
  const std::string share = fmt::format(
      "CASE WHEN COALESCE({1}, 0) > 0 THEN {0} / {1} * 100.0 ELSE {0} END", cost, total);
  return fmt::format(
      "CASE WHEN {0} > 100 - ${1}::numeric THEN 'A' WHEN {0} > 100 - ${1}::numeric -"
      " ${2}::numeric THEN 'B' ELSE 'C' END",
      share, a, b);
}

AbcLimits abc_limits() {
  return {taken2(vb::Val(Marn_Generic::GetSetting("PCP_CURVA_ABC_A"))),
          taken2(vb::Val(Marn_Generic::GetSetting("PCP_CURVA_ABC_B")))};
}

std::string like_escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\\' || c == '%' || c == '_') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace production::sql
