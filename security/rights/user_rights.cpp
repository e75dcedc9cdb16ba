#include "security/rights/user_rights.h"

#include <exception>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/reports/Cls_CodeJock.h"
#include "platform/ui/report_control.h"
#include "platform/vb/strings.h"

namespace security {
using core::trimmed;

void setup_directives_columns(ui::ReportControl& list) {
  list.Records().DeleteAll();
  list.GroupsOrder().DeleteAll();
  list.Columns().DeleteAll();
  ui::ReportColumns& c = list.Columns();
  c.Add(kDirectiveName, "Diretiva", 40, true);
  c.Add(kDirectiveDescription, "Descrição da Função", 60, true);
  c.Add(kDirectiveGroup, "Função", 0, false).SetVisible(false);
  c.Add(kDirectiveForm, "", 0, false).SetVisible(false);
  c.Add(kDirectiveKey, "", 0, false).SetVisible(false);
  for (int i = 0; i < c.Count(); ++i) {
    c.Column(i).SetEditable(i == kDirectiveName);  // only the box is ticked
    c.Column(i).SetAlignment(ui::vbLeftJustify);
    c.Column(i).SetHeaderAlignment(ui::vbLeftJustify);
  }
}

void load_directives(ui::ReportControl& list, std::string_view user_key) {
  setup_directives_columns(list);
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT fuse_pkey, fuse_function_name, fuse_desc, fuse_form_name, fscu_cuse_fkey,"
      " CASE WHEN msch_pkey IS NOT NULL THEN msch_menu_name"
      " WHEN fuse_modulo_coletor = 1 THEN $2 ELSE $3 END AS Grupo"
      " FROM VOQ_Function_Security"
      " LEFT JOIN VOQ_Function_Security_User ON fscu_fuse_fkey = fuse_pkey AND fscu_cuse_fkey = $1"
      " LEFT JOIN VOQ_Menu_Schema ON fuse_msch_fkey = msch_pkey"
      " ORDER BY Grupo, fuse_function_name, fuse_pkey",
      {db::Value(user_key), db::Value(kCollectorGroup), db::Value(kProductGroup)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = list.Records().Add();
    ui::ReportRecordItem& name = record.AddItem(trimmed(rs, "fuse_function_name"));
    name.SetHasCheckbox(true);
    name.SetChecked(!rs.Fields("fscu_cuse_fkey").Value().is_null());
    record.AddItem(trimmed(rs, "fuse_desc"));
    record.AddItem(trimmed(rs, "Grupo"));
    record.AddItem(trimmed(rs, "fuse_form_name"));
    record.AddItem(trimmed(rs, "fuse_pkey"));
  }
  ui::ReportColumn* group = list.Columns().Find(kDirectiveGroup);
  group->SetSortAscending(true);
  list.GroupsOrder().Add(*group);
  list.Populate();
  collapse_rows(list);
}

void collapse_rows(ui::ReportControl& list) {
  // Collapsing a row changes the shown list: take the rows first.
  const std::vector<ui::ReportRow*> rows = list.Rows().rows();
  for (ui::ReportRow* row : rows) row->SetExpanded(false);
}

std::vector<std::string> ticked_directives(ui::ReportControl& list) {
  Cls_CodeJock().Report_ExpandGroups(list);
  std::vector<std::string> keys;
  for (ui::ReportRow* row : list.Rows()) {
    if (row->GroupRow()) continue;
    const ui::ReportRecord& record = *row->Record();
    if (!record.Item(kDirectiveName).Checked()) continue;
    keys.push_back(record.Item(kDirectiveKey).Value().text_or_empty());
  }
  return keys;
}

void write_directives(std::string_view user_key, const std::vector<std::string>& function_keys) {
  // One unit: a grant that fails (a directive removed meanwhile) leaves the user's grants as
  // they were, never only the first ones written.
  constexpr const char* kSource = "frmUsers.Save_Directives()";
  Marn_Generic::TransactionScope tx(kSource);
  Marn_Generic::ExecuteSQL("DELETE FROM VOQ_Function_Security_User WHERE fscu_cuse_fkey = $1",
                           {db::Value(user_key)}, nullptr, Marn_Generic::adExecuteNoRecords);
  for (const std::string& key : function_keys) {
    Marn_Generic::ExecuteSQL(
        "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey)"
        " VALUES ($1, $2)",
        {db::Value(user_key), db::Value(key)}, nullptr, Marn_Generic::adExecuteNoRecords);
  }
  tx.commit();
}

std::set<std::string> items_with_directives() {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT DISTINCT btrim(fuse_msch_fkey) AS k FROM VOQ_Function_Security"
      " WHERE fuse_msch_fkey IS NOT NULL");
  std::set<std::string> keys;
  for (; !rs.EOF_(); rs.MoveNext()) keys.insert(vb::UCase(trimmed(rs, "k")));
  return keys;
}

std::vector<CopyDestination> copy_destinations() {
  db::Recordset rs = Marn_Generic::ExecuteSQL(
      "SELECT cuse_pkey, cuse_desc FROM VOQ_User WHERE cuse_pkey <> $1 AND cuse_stat = 0"
      " ORDER BY cuse_desc, cuse_pkey",
      {db::Value(kInternalUserKey)});
  std::vector<CopyDestination> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({trimmed(rs, "cuse_pkey"), rs.Fields("cuse_desc").Value().text_or_empty()});
  return out;
}

}  // namespace security
