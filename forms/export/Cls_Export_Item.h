// Cls_Export_Item: one table of a table export: the database table, its friendly name, an
// optional row condition and the ordered list of (original, friendly) column names, from which
// it builds the SELECT that reads the table's rows. The names and the condition come from the
// export catalogue and the stored profiles and enter the statement as stored; friendly names
// enter it only as quoted aliases, so any text is a valid one.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The naming styles of an export: original column names, or friendly names as aliases.
inline constexpr int kExportOriginalNames = 1;
inline constexpr int kExportFriendlyNames = 2;

class Cls_Export_Item {
 public:
  // The error number GetSQL raises (vb::RuntimeError, source "GetSQL()").
  static constexpr long kGetSqlError = -1;

  const std::string& TableName() const { return table_name_; }
  void TableName(std::string name) { table_name_ = std::move(name); }
  const std::string& TableAlias() const { return table_alias_; }
  void TableAlias(std::string alias) { table_alias_ = std::move(alias); }
  // The row condition, without the word WHERE; blank for every row.
  void WHEREClause(std::string clause) { where_clause_ = std::move(clause); }
  const std::string& where_clause() const { return where_clause_; }
  // A whole statement used in place of the built one when it is not blank.
  void CUSTOM_SQLClause(std::string sql) { custom_sql_ = std::move(sql); }

  // Appends the pair; a name may be listed more than once.
  void AddField(std::string sOriginal_Name, std::string sFriend_Name);
  // Removes every pair whose original name equals the trimmed argument (case counts).
  void RemoveField(std::string_view sOriginal_Name);
  // Whether a pair has the trimmed argument as its original name, without case.
  bool Find(std::string_view sOriginal_Name) const;
  // The table or column name of the pair, as stored, at the index (from 0); "" outside the list.
  std::string GetOriginal_Name(int iIndex) const;
  int Count() const { return static_cast<int>(fields_.size()); }
  void Reset() { fields_.clear(); }

  // "SELECT a, b FROM t [WHERE c]" with style 1, "SELECT a AS "Nome", ..." with style 2, or
  // the custom statement. Raises -1 when there is no column or no table name.
  std::string GetSQL(int FieldName_Style) const;

  const std::vector<std::pair<std::string, std::string>>& fields() const { return fields_; }

 private:
  std::string table_name_;
  std::string table_alias_;
  std::string where_clause_;
  std::string custom_sql_;
  std::vector<std::pair<std::string, std::string>> fields_;
};
