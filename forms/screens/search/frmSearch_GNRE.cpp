/*
 * Shows the tax collection payables still free to be linked and hands back the key of the chosen
 * one. VoqLoad fetches the rows and show_tax_documents formats them in the grid. The buttons only
 * set Topa_Pkey and Sucess and hide the form; the link is written when the caller uses
 * link_to_outgoing_document.
 */
#include "forms/screens/search/frmSearch_GNRE.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "forms/screens/search/picker_grid.h"
#include "forms/search/tax_document_store.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"

frmSearch_GNRE::frmSearch_GNRE() : ui::Form("frmSearch_GNRE") {
  SetCaption(" Selecione um Documento de Arrecadação Pendente de Atrelamento");
  ui::Placement group(grpLabel);
  group.wide(rptGeneric);
  ui::Placement form(*this);
  form.wide(grpLabel).buttons({cmdAlter_Remove, cmdOk, cmdFechar});
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  // What removing a row from the list should do is not settled: the button only reads the
  // selected key, as choosing does, and changes nothing.
  cmdAlter_Remove.Click = [this] { (void)forms::search::first_selected_key(rptGeneric); };
}

void frmSearch_GNRE::Form_Load() {
  Voq_Proc::CenterForm(*this);
  forms::search::shared_grid_look(rptGeneric);
}

// Reads columns 3 and 4 as a date and an amount, so any recordset passed in must keep that order.
void forms::search::show_tax_documents(ui::ReportControl& grid, db::Recordset& rs) {
  bind_rows(grid, rs);
  set_widths(grid, {30, 10, 20, 20, 20});
  for (int i = 0; i < grid.Records().Count(); ++i) {
    ui::ReportRecord& record = grid.Records().Record(i);
    // Only the caption is replaced; the cell's value stays the original date or amount.
    record.Item(3).SetCaption(vb::Format(record.Item(3).Value(), "dd/mm/yyyy"));
    record.Item(4).SetCaption(vb::Format(record.Item(4).Value(), "Currency"));
  }
  grid.Populate();
}

void frmSearch_GNRE::VoqLoad() {
  db::Recordset rs = forms::search::free_tax_documents();
  forms::search::show_tax_documents(rptGeneric, rs);
}

bool frmSearch_GNRE::link_to_outgoing_document(const std::string& topa_pkey,
                                               const std::string& fiou_pkey) {
  return forms::search::link_tax_document(topa_pkey, fiou_pkey);
}

void frmSearch_GNRE::cmdOk_Click() {
  // Assigned before the test, so a failed attempt also clears an earlier key; the dialog then
  // stays open.
  Topa_Pkey = forms::search::first_selected_key(rptGeneric);
  if (Topa_Pkey.empty()) {
    ui::MsgBox("Selecione um registro primeiro.", ui::vbExclamation, Voq_Proc::kMessageTitle);
    return;
  }
  Sucess = true;
  Hide();
}

// Clears both results, so a choice from an earlier showing is not read again.
void frmSearch_GNRE::cmdFechar_Click() {
  Topa_Pkey.clear();
  Sucess = false;
  Hide();
}
