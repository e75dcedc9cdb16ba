/*
 * Prints the fiscal histories sorted by up to three chosen columns. A choice in the first or
 * second list decides whether the later lists are shown; printing turns the visible choices into a
 * checked list of columns, refills the hidden grid in that order and sends it to the grid printer
 * under the form's caption. The sort lists are filled from outside, and sTable must be set before
 * activation, because the caption is looked up by it.
 */
#include "registers/screens/fiscal_history/frmHistoricos_Fiscais_Listagem.h"

#include <algorithm>

#include "core/data/marn_generic_data.h"
#include "core/screens/grids/grid_print.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/fiscal_history/historico_fiscal_store.h"

namespace {

// The column an entry names: the text after the caption's 50 characters.
std::string column_of(const ui::ComboBox& list) {
  if (list.ListIndex() < 0) return {};
  // Mid counts from 1, so 51 skips exactly the 50 caption characters: "Código" padded to 50 and
  // followed by "hifs_code" gives "hifs_code". An entry of 50 characters or fewer gives an empty
  // column.
  return vb::Trim(vb::Mid(list.List(list.ListIndex()), 51));
}

}  // namespace

frmHistoricos_Fiscais_Listagem::frmHistoricos_Fiscais_Listagem()
    : ui::Form("frmHistoricos_Fiscais_Listagem") {
  SetCaption("Históricos e Exceções Fiscais");
  cboOrd1.Click = [this] { show_choices(); };
  cboOrd2.Click = [this] { show_choices(); };
  cmdImprimir.Click = [this] { cmdImprimir_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  rptListagem.Columns().Add(0, "Código", 80);
  rptListagem.Columns().Add(1, "Nome", 200);
  rptListagem.Columns().Add(2, "Histórico", 400);
  rptListagem.SetVisible(false);
  ui::Placement form(*this);
  form.field("&Ordenar por:", cboOrd1)
      .field("Em se&guida por:", cboOrd2)
      .field("E &depois por:", cboOrd3)
      .buttons({cmdImprimir, cmdFechar});
}

void frmHistoricos_Fiscais_Listagem::Form_Load() { show_choices(); }

// Each showing: the caption of the table handed over, and the first sort choice when the
// register has just filled the lists.
void frmHistoricos_Fiscais_Listagem::Form_Activate() {
  const std::string caption = vb::Trim(Marn_Generic::GetTableInfo(sTable, "user_name"));
  if (!caption.empty()) SetCaption(caption);
  // Selects only when nothing is chosen yet, so a choice survives later activations.
  if (cboOrd1.ListCount() > 0 && cboOrd1.ListIndex() < 0) cboOrd1.SetListIndex(0);
  show_choices();
}

void frmHistoricos_Fiscais_Listagem::show_choices() {
  cboOrd2.SetVisible(cboOrd1.ListIndex() >= 0 && cboOrd2.ListCount() > 0);
  cboOrd3.SetVisible(cboOrd2.Visible() && cboOrd2.ListIndex() >= 0 && cboOrd3.ListCount() > 0);
}

std::vector<std::string> frmHistoricos_Fiscais_Listagem::sort_columns() const {
  // Only the columns the lists offer reach the statement.
  const std::vector<std::string> allowed = {"hifs_code", "hifs_desc", "hifs_nome"};
  std::vector<std::string> out;
  for (const ui::ComboBox* list : {&cboOrd1, &cboOrd2, &cboOrd3}) {
    // A hidden list ends the chain. The first list is exempt because show_choices() never controls
    // its visibility.
    if (!list->Visible() && list != &cboOrd1) break;
    const std::string column = vb::LCase(column_of(*list));
    if (column.empty()) break;
    // An unknown column is skipped without ending the chain, while an empty one above ends it.
    if (std::find(allowed.begin(), allowed.end(), column) == allowed.end()) continue;
    // Keeps the first use of a column: name, name, code becomes name, code.
    if (std::find(out.begin(), out.end(), column) == out.end()) out.push_back(column);
  }
  return out;
}

void frmHistoricos_Fiscais_Listagem::fill_listing() {
  // Emptied first, since printing again would otherwise append a second copy of the list.
  rptListagem.Records().DeleteAll();
  for (const registers::HistoricoListingRow& row : registers::historico_listing(sort_columns())) {
    ui::ReportRecord& record = rptListagem.Records().Add();
    for (const std::string* text : {&row.code, &row.name, &row.text}) {
      record.AddItem(db::Value(*text));
    }
  }
  rptListagem.Populate();
}

void frmHistoricos_Fiscais_Listagem::cmdImprimir_Click() {
  fill_listing();
  grid_print::print_grid(rptListagem, Caption());
}
