/*
 * Shows the open items of one note in a modal grid and hands back the keys of the rows left
 * ticked. choose_return_items drives it: load the form, fill the grid through VoqLoad, show it,
 * then read the ticks while the hidden form still holds them. The two closing buttons only set
 * sucess_ and hide, and that flag decides between a list of keys and nullopt.
 */
#include "invoicing/screens/return_items/frmManutNF_Retorno.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "invoicing/return_items/return_items_store.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_row.h"
#include "platform/vb/format.h"

namespace invoicing {

frmManutNF_Retorno::frmManutNF_Retorno() : ui::Form("frmManutNF_Retorno") {
  SetCaption("Seleção de Itens");
  struct ColumnDef {
    const char* caption;
    int width;
    int alignment;
  };
  static constexpr ColumnDef kColumns[] = {{"S", 5, ui::vbLeftJustify},
                                           {"Código", 15, ui::vbLeftJustify},
                                           {"Produto", 35, ui::vbLeftJustify},
                                           {"UN", 10, ui::vbCenter},
                                           {"Qtde Pendente", 15, ui::vbRightJustify}};
  int i = 0;
  // The post-increment in SetEditable is the loop's step: the comparison still sees the column
  // just added, so index 0 becomes editable and 1 to 4 do not.
  for (const ColumnDef& c : kColumns) {
    ui::ReportColumn& column = rptProdutos.Columns().Add(i, c.caption, c.width * 10);
    column.SetAlignment(c.alignment);
    column.SetEditable(i++ == kColCheck);  // only the tick is the user's
  }
  rptProdutos.SetAllowEdit(true);
  // Added after the five visible columns so that it lands on index 5, the position VoqLoad fills
  // last in each record.
  rptProdutos.Columns().Add(kColPkey, "fiot_pkey", 0, false).SetVisible(false);
  cmdMarcar.SetToolTipText("Marcar Todos os Registros");
  cmdDesmarcar.SetToolTipText("Desmarcar Todos os Registros");
  ui::Placement(*this)
      .wide(rptProdutos)
      .buttons({cmdMarcar, cmdDesmarcar, cmdReferenciar, cmdFechar});
  cmdMarcar.Click = [this] { tick_all(true); };
  cmdDesmarcar.Click = [this] { tick_all(false); };
  cmdReferenciar.Click = [this] { cmdReferenciar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmManutNF_Retorno::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmManutNF_Retorno::VoqLoad(const std::string& fiou_pkey) {
  rptProdutos.Records().DeleteAll();
  for (const return_items::PendingItem& p : return_items::pending_items(fiou_pkey)) {
    ui::ReportRecord& r = rptProdutos.Records().Add();
    ui::ReportRecordItem& check = r.AddItem("");
    check.SetHasCheckbox(true);
    check.SetChecked(true);
    r.AddItem(p.code);
    r.AddItem(p.description);
    r.AddItem(p.unit);
    r.AddItem(p.pending).SetCaption(vb::Format(p.pending, "Standard"));
    r.AddItem(p.fiot_pkey);
  }
  // ticked_items walks rows, not records, so the records must be turned into rows before the
  // dialog is shown.
  rptProdutos.Populate();
}

void frmManutNF_Retorno::tick_all(bool ticked) {
  const ui::BusyPointer busy;
  for (int i = 0; i < rptProdutos.Records().Count(); ++i)
    rptProdutos.Records().Record(i).Item(kColCheck).SetChecked(ticked);
  rptProdutos.Redraw();
}

std::vector<std::string> frmManutNF_Retorno::ticked_items() const {
  std::vector<std::string> out;
  for (const ui::ReportRow* row : rptProdutos.Rows()) {
    const ui::ReportRecord* r = row->Record();
    // A row may have no record behind it; such a row is skipped.
    if (r != nullptr && r->Item(kColCheck).Checked())
      out.push_back(r->Item(kColPkey).Value().text_or_empty());
  }
  return out;
}

void frmManutNF_Retorno::cmdReferenciar_Click() {
  if (ticked_items().empty()) {
    ui::MsgBox(kReturnNothingTicked, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  // Set only once something is ticked, so choose_return_items does not return an empty list.
  sucess_ = true;
  Hide();
}

void frmManutNF_Retorno::cmdFechar_Click() {
  sucess_ = false;
  Hide();
}

std::optional<std::vector<std::string>> choose_return_items(const std::string& fiou_pkey) {
  frmManutNF_Retorno dialog;  // a fresh one for each note
  dialog.Load();
  dialog.VoqLoad(fiou_pkey);
  dialog.ShowModal();
  std::optional<std::vector<std::string>> out;
  if (dialog.Sucess()) out = dialog.ticked_items();
  // Unloading comes last because the ticks live in the form's grid.
  if (dialog.loaded()) dialog.Unload();
  return out;
}

}  // namespace invoicing
