#include "registers/employee/employee_lookups.h"

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace registers::employee_lookups {
namespace {

db::Connection& conn() { return Session().Connection(); }

std::vector<KeyedText> keyed(const char* sql) {
  std::vector<KeyedText> out;
  for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext()) {
    out.push_back({vb::Trim(rs.Fields(0).Value().text_or_empty()),
                   vb::Trim(rs.Fields(1).Value().text_or_empty())});
  }
  return out;
}

std::string first_text(const char* sql, const std::string& key) {
  db::Recordset rs = conn().open(sql, {key});
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

}  // namespace

std::vector<KeyedText> nationalities() {
  return keyed("SELECT nati_pkey, nati_desc FROM Nationality ORDER BY nati_pkey");
}
std::vector<KeyedText> instruction_levels() {
  return keyed("SELECT ilev_pkey, ilev_desc FROM Instruction_Level ORDER BY ilev_pkey");
}
std::vector<KeyedText> marital_states() {
  return keyed("SELECT mars_pkey, mars_desc FROM Marital_State ORDER BY mars_pkey");
}
std::vector<KeyedText> positions() {
  return keyed("SELECT posi_pkey, posi_desc FROM Position ORDER BY posi_desc, posi_pkey");
}

std::vector<std::string> projects() {
  std::vector<std::string> out;
  for (db::Recordset rs =
           conn().open("SELECT DISTINCT btrim(empl_projeto::text) AS projeto FROM Employee"
                       " WHERE btrim(COALESCE(empl_projeto::text, '')) <> '' ORDER BY 1");
       !rs.EOF_(); rs.MoveNext()) {
    out.push_back(rs.Fields(0).Value().text_or_empty());
  }
  return out;
}

std::string bank_desc(const std::string& key) {
  return first_text("SELECT bank_desc FROM Bank WHERE bank_pkey = $1", key);
}
std::string bank_code(const std::string& key) {
  return first_text("SELECT bank_code FROM Bank WHERE bank_pkey = $1", key);
}
std::string department_desc(const std::string& key) {
  return first_text("SELECT dept_desc FROM Department WHERE dept_pkey = $1", key);
}

std::string cost_centre_caption(const std::string& key, bool by_classification) {
  db::Recordset rs = conn().open(
      "SELECT acco_code, acco_classificacao, acco_desc FROM Account WHERE acco_pkey = $1", {key});
  if (rs.EOF_()) return " - ";
  const std::string code = vb::Trim(rs.Fields(0).Value().text_or_empty());
  const std::string cls = vb::Trim(rs.Fields(1).Value().text_or_empty());
  const std::string desc = vb::Trim(rs.Fields(2).Value().text_or_empty());
  return (by_classification && !cls.empty() ? cls : code) + " - " + desc;
}

long classified_cost_centres() {
  return static_cast<long>(
      conn()
          .open(
              "SELECT COUNT(0) AS Total FROM Account WHERE LEN(ISNULL(acco_classificacao, '')) > 0")
          .Fields(0)
          .Value()
          .to_long());
}

bool employee_code_and_name(const std::string& key, std::string& code, std::string& name) {
  db::Recordset rs = conn().open(
      "SELECT empl_code, empl_desc FROM Employee WHERE empl_code = $1 AND empl_ente = $2"
      " ORDER BY empl_pkey LIMIT 1",
      {db::Value(vb::Right(key, 7)), db::Value(Session().CompanyCode)});
  if (rs.EOF_()) return false;
  code = rs.Fields(0).Value().text_or_empty();
  name = rs.Fields(1).Value().text_or_empty();
  return true;
}

}  // namespace registers::employee_lookups
