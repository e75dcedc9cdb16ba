#include "registers/simple/simple_register_store.h"

#include <stdexcept>

#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/db/literal.h"
#include "platform/vb/strings.h"

namespace registers {

namespace {

const std::string& checked_name(const std::string& name) {
  if (!db::is_plain_identifier(name)) throw std::logic_error("not a column name: " + name);
  return name;
}

}  // namespace

std::string filled_code(const std::string& code, int width) {
  return Voq_Proc::ZeroFill(vb::Trim(code), width);
}

SimpleRegisterStore::SimpleRegisterStore(SimpleRegister reg) : reg_(std::move(reg)) {
  checked_name(reg_.table);
  checked_name(reg_.key_column);
}

std::string SimpleRegisterStore::key_of(const std::string& code) const {
  std::string prefix;
  if (reg_.scope != KeyScope::Code) prefix = Session().CompanyCode;
  if (reg_.scope == KeyScope::CompanySite) prefix += Session().SiteCode;
  return prefix + filled_code(code, reg_.code_width);
}

std::optional<db::Recordset> SimpleRegisterStore::load(const std::string& key) const {
  db::Recordset rs = Session().Connection().open(
      "SELECT * FROM " + reg_.table + " WHERE " + reg_.key_column + " = $1", {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return rs;
}

bool SimpleRegisterStore::insert(const std::string& key, const ColumnValues& values) const {
  std::string columns = reg_.key_column;
  std::string marks = "$1";
  std::vector<db::Value> params{db::Value(key)};
  for (const auto& [column, value] : values) {
    columns += ", " + checked_name(column);
    params.push_back(value);
    marks += ", $" + std::to_string(params.size());
  }
  return Session().Connection().execute(
             "INSERT INTO " + reg_.table + " (" + columns + ") VALUES (" + marks + ")", params) > 0;
}

bool SimpleRegisterStore::update(const std::string& key, const ColumnValues& values) const {
  std::string sets;
  std::vector<db::Value> params;
  for (const auto& [column, value] : values) {
    params.push_back(value);
    if (!sets.empty()) sets += ", ";
    sets += checked_name(column) + " = $" + std::to_string(params.size());
  }
  params.emplace_back(key);
  return Session().Connection().execute("UPDATE " + reg_.table + " SET " + sets + " WHERE " +
                                            reg_.key_column + " = $" +
                                            std::to_string(params.size()),
                                        params) > 0;
}

bool SimpleRegisterStore::remove(const std::string& key) const {
  if (key.empty()) return false;
  if (refuse_delete_when_referenced(key, reg_.references)) return false;
  return Session().Connection().execute(
             "DELETE FROM " + reg_.table + " WHERE " + reg_.key_column + " = $1",
             {db::Value(key)}) > 0;
}

}  // namespace registers
