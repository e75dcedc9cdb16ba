/*
 * Runs fixed, read-only statements over the session's connection and hands their rows to the
 * caller as text and key pairs or as plain strings. Most lists go through one local reader, so a
 * statement's column order decides which value is shown and which is the key. Nothing is kept
 * between calls: each call queries the database again.
 */
#include "analytics/report_selection/report_lists_store.h"

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace analytics::report_selection {

namespace {

// Column 0 becomes the text and column 1 the key, so a statement passed here must select them in
// that order.
std::vector<ListEntry> entries(const char* sql) {
  std::vector<ListEntry> out;
  for (db::Recordset rs = Session().Connection().open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back({vb::Trim(rs.Fields(0).Value().text_or_empty()),
                   vb::Trim(rs.Fields(1).Value().text_or_empty())});
  return out;
}

}  // namespace

std::vector<ListEntry> customer_statuses() {
  return entries(
      "SELECT stde_desc, stde_stat FROM VOQ_StatusDescription WHERE stde_tabl = 'cust'"
      " ORDER BY stde_stat");
}

std::vector<ListEntry> customer_types() {
  return entries("SELECT cuty_desc, cuty_pkey FROM Customer_Type ORDER BY cuty_desc, cuty_pkey");
}

std::vector<std::string> employee_projects() {
  std::vector<std::string> out;
  for (db::Recordset rs = Session().Connection().open(
           "SELECT DISTINCT btrim(empl_projeto::text) FROM Employee"
           " WHERE btrim(COALESCE(empl_projeto::text, '')) <> '' ORDER BY 1");
       !rs.EOF_(); rs.MoveNext())
    out.push_back(rs.Fields(0).Value().text_or_empty());
  return out;
}

std::vector<ListEntry> budget_positions() {
  // In PostgreSQL a NULL operand makes the whole `||` result NULL; the COALESCE keeps a position
  // with no code or no description visible by its other half.
  return entries(
      "SELECT COALESCE(bupo_code::text, '') || ' - ' || COALESCE(bupo_desc::text, ''), bupo_pkey"
      " FROM Budget_Position ORDER BY bupo_code, bupo_pkey");
}

std::vector<ListEntry> competitors() {
  return entries("SELECT cconc_nome, cconc_id FROM CRM_Concorrentes ORDER BY cconc_nome, cconc_id");
}

// `to_regclass` gives NULL for a table that does not exist, whereas selecting from it would raise
// an error.
std::vector<ListEntry> loss_reasons() {
  // The reasons are the CRM's register; without it there is none to choose.
  if (Session()
          .Connection()
          .open("SELECT to_regclass('crm_vendas_motivos_perda') IS NULL")
          .Fields(0)
          .Value()
          .to_bool())
    return {};
  return entries(
      "SELECT cvmpr_descricao, cvmpr_id FROM CRM_Vendas_Motivos_Perda"
      " ORDER BY cvmpr_descricao, cvmpr_id");
}

std::string budget_key_by_number(const std::string& number) {
  // A number held by several budgets gives the lowest key, so repeated calls agree.
  db::Recordset rs = Session().Connection().open(
      "SELECT sebu_pkey FROM Sell_Order_Budget WHERE sebu_docu_numb = $1 ORDER BY sebu_pkey"
      " LIMIT 1",
      {number});
  return rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
}

}  // namespace analytics::report_selection
