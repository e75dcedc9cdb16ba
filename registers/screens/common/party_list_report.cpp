/*
 * Prints a register's rows by building a SELECT from a fixed ListReportSource, loading the result
 * into a hidden report control and handing that control to the grid printer. Up to three combo
 * boxes set the order: sort_columns turns the visible choices into column names, and fill_listing
 * puts them in the ORDER BY. cmdImprimir_Click fills the listing again before every print, so the
 * rows follow the choices of that moment.
 */
#include "registers/screens/common/party_list_report.h"

#include <algorithm>

#include "core/data/recordset_fields.h"
#include "core/screens/grids/grid_print.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/vb/strings.h"

namespace registers {

namespace {

// The column an entry names: the text after the caption's 50 characters.
std::string column_of(const ui::ComboBox& list) {
  // With no selection the name is empty, which ends the sort in sort_columns. An entry of a
  // 50-character caption followed by "city" gives "city", as Mid counts from 1.
  if (list.ListIndex() < 0) return {};
  return vb::Trim(vb::Mid(list.List(list.ListIndex()), 51));
}

}  // namespace

PartyListReportForm::PartyListReportForm(std::string name, std::string caption,
                                         ListReportSource source)
    : ui::Form(std::move(name)), source_(std::move(source)) {
  SetCaption(std::move(caption));
  cboOrd1.Click = [this] { show_choices(); };
  cboOrd2.Click = [this] { show_choices(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdImprimir.Click = [this] { cmdImprimir_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  int i = 0;
  for (const ListReportColumn& c : source_.columns)
    rptListagem.Columns().Add(i++, c.caption, c.width);
  rptListagem.SetVisible(false);
  ui::Placement form(*this);
  form.field("&Ordenar por:", cboOrd1)
      .field("Em se&guida por:", cboOrd2)
      .field("E &depois por:", cboOrd3)
      .buttons({cmdLimpar, cmdImprimir, cmdFechar});
}

void PartyListReportForm::Form_Activate() {
  if (cboOrd1.ListCount() > 0 && cboOrd1.ListIndex() < 0) cboOrd1.SetListIndex(0);
  show_choices();
}

void PartyListReportForm::show_choices() {
  // A further list shows only once the one before it has a choice. The second line reads the
  // visibility that the first has just set, so their order matters.
  cboOrd2.SetVisible(cboOrd1.ListIndex() >= 0 && cboOrd2.ListCount() > 0);
  cboOrd3.SetVisible(cboOrd2.Visible() && cboOrd2.ListIndex() >= 0 && cboOrd3.ListCount() > 0);
}

void PartyListReportForm::cmdLimpar_Click() {
  for (ui::ComboBox* list : {&cboOrd1, &cboOrd2, &cboOrd3}) list->SetListIndex(-1);
  show_choices();
}

std::vector<std::string> PartyListReportForm::sort_columns() const {
  std::vector<std::string> out;
  for (const ui::ComboBox* list : {&cboOrd1, &cboOrd2, &cboOrd3}) {
    // A hidden list may still hold a selection, which must not count.
    if (!list->Visible() && list != &cboOrd1) break;
    const std::string column = vb::LCase(column_of(*list));
    if (column.empty()) break;
    // The name was lower-cased above, so it matches only if the source spells its columns in lower
    // case.
    const bool shown = std::any_of(source_.columns.begin(), source_.columns.end(),
                                   [&](const ListReportColumn& c) { return column == c.column; });
    if (shown && std::find(out.begin(), out.end(), column) == out.end()) out.push_back(column);
  }
  return out;
}

void PartyListReportForm::fill_listing() {
  std::string select;
  for (const ListReportColumn& c : source_.columns) {
    select += std::string(select.empty() ? "" : ", ") + c.column;
  }
  std::string order;
  for (const std::string& c : sort_columns()) order += c + ", ";
  // The key follows the last comma, so the clause is complete even with nothing chosen. With
  // "name" and "city" chosen and "code" as key it reads: name, city, code.
  order += source_.key;
  db::Recordset rs = Session().Connection().open("SELECT " + select + " FROM " + source_.table +
                                                 " ORDER BY " + order);
  rptListagem.Records().DeleteAll();
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = rptListagem.Records().Add();
    // Fields are read by position, which holds because the SELECT and the report's headings both
    // follow the order of source_.columns.
    for (std::size_t i = 0; i < source_.columns.size(); ++i) {
      record.AddItem(db::Value(core::trimmed(rs, static_cast<int>(i))));
    }
  }
  rptListagem.Populate();
}

void PartyListReportForm::cmdImprimir_Click() {
  fill_listing();
  grid_print::print_grid(rptListagem, Caption());
}

}  // namespace registers
