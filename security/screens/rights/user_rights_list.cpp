/*
 * Shows a user's directives as rows with tick boxes, grouped by function, and gives back the keys
 * of the ticked ones. The hidden key column carries each directive's key from loading to reading,
 * so changed ticks live in the grid alone until the caller asks for them.
 */
#include "security/screens/rights/user_rights_list.h"

#include "core/screens/reports/Cls_CodeJock.h"
#include "platform/ui/report_control.h"
#include "security/rights/user_rights.h"

namespace security {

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
  for (const Directive& d : directives_of(user_key)) {
    // Cells follow the order in which the columns were added.
    ui::ReportRecord& record = list.Records().Add();
    ui::ReportRecordItem& name = record.AddItem(d.function_name);
    name.SetHasCheckbox(true);
    name.SetChecked(d.held);
    record.AddItem(d.description);
    record.AddItem(d.group);
    record.AddItem(d.form_name);
    record.AddItem(d.key);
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
  // Loading leaves the groups collapsed, and the loop below walks the shown rows, so ticks in a
  // collapsed group would be missed. The groups stay open afterwards.
  Cls_CodeJock().Report_ExpandGroups(list);
  std::vector<std::string> keys;
  for (ui::ReportRow* row : list.Rows()) {
    // Group rows stand for no directive, so they are passed over before Record() is dereferenced.
    if (row->GroupRow()) continue;
    const ui::ReportRecord& record = *row->Record();
    if (!record.Item(kDirectiveName).Checked()) continue;
    keys.push_back(record.Item(kDirectiveKey).Value().text_or_empty());
  }
  return keys;
}

}  // namespace security
