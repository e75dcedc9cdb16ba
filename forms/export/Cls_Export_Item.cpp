#include "forms/export/Cls_Export_Item.h"

#include <algorithm>

#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace {

constexpr const char* kGetSqlSource = "GetSQL()";

// A friendly name as a quoted alias: its own case kept, a quote inside doubled.
std::string quoted_alias(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

}  // namespace

void Cls_Export_Item::AddField(std::string sOriginal_Name, std::string sFriend_Name) {
  fields_.emplace_back(std::move(sOriginal_Name), std::move(sFriend_Name));
}

void Cls_Export_Item::RemoveField(std::string_view sOriginal_Name) {
  const std::string name = vb::Trim(sOriginal_Name);
  std::erase_if(fields_, [&](const auto& pair) { return pair.first == name; });
}

bool Cls_Export_Item::Find(std::string_view sOriginal_Name) const {
  const std::string name = vb::UCase(vb::Trim(sOriginal_Name));
  return std::any_of(fields_.begin(), fields_.end(),
                     [&](const auto& pair) { return vb::UCase(pair.first) == name; });
}

std::string Cls_Export_Item::GetOriginal_Name(int iIndex) const {
  if (iIndex < 0 || iIndex >= Count()) return {};
  return fields_[static_cast<size_t>(iIndex)].first;
}

std::string Cls_Export_Item::GetSQL(int FieldName_Style) const {
  if (fields_.empty())
    throw vb::RuntimeError(kGetSqlError, "Nenhum campo foi adicionado à coleção.", kGetSqlSource);
  if (vb::Trim(table_name_).empty())
    throw vb::RuntimeError(kGetSqlError, "O nome da tabela não foi especificado.", kGetSqlSource);
  if (!vb::Trim(custom_sql_).empty()) return custom_sql_;
  std::string sql = "SELECT ";
  for (const auto& [original, friendly] : fields_) {
    sql += original;
    if (FieldName_Style == kExportFriendlyNames) sql += " AS " + quoted_alias(friendly);
    sql += ", ";
  }
  sql.resize(sql.size() - 2);
  sql += " FROM " + table_name_;
  const std::string where = vb::Trim(where_clause_);
  if (!where.empty()) sql += " WHERE " + where;
  return sql;
}
