/*
 * Lists the delivery places of a document's customer in a grid and assigns the selected one to the
 * document. The free functions at the end are the way in: they build a dialog, load it and show it
 * modally. VoqLoad keeps the document key and fills the rows, and cmdSave_Click reads the place's
 * id back from a hidden column of the selected row.
 */
#include "invoicing/screens/workbench/dialogs/frmFaturamento_Enderecos.h"

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "invoicing/workbench/dialogs/delivery_place_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_row.h"

namespace invoicing {

namespace {

// These values number the grid's columns and also the items of each record, so their order must
// match the order in which VoqLoad adds the items.
enum Column : int { kNome, kDocumento, kEndereco, kNumero, kCidade, kUF, kId };

}  // namespace

frmFaturamento_Enderecos::frmFaturamento_Enderecos() : ui::Form("frmFaturamento_Enderecos") {
  SetCaption(
      "Endereços e Locais Adicionais - Selecione um endereço para atribuição automática no "
      "Endereço de Entrega");
  struct ColumnDef {
    int index;
    const char* caption;
    int width;
  };
  static constexpr ColumnDef kColumns[] = {
      {kNome, "Nome do Local", 25}, {kDocumento, "CNPJ/CPF", 16}, {kEndereco, "Endereço", 30},
      {kNumero, "Numero", 8},       {kCidade, "Cidade", 18},      {kUF, "UF", 4},
  };
  // The widths in the table are scaled by ten, so 25 becomes 250.
  for (const ColumnDef& c : kColumns) rptEndereco.Columns().Add(c.index, c.caption, c.width * 10);
  rptEndereco.Columns().Add(kId, "clend_id", 0, false).SetVisible(false);
  ui::Placement(*this).wide(rptEndereco).buttons({cmdSave, cmdSair});
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
}

void frmFaturamento_Enderecos::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmFaturamento_Enderecos::VoqLoad(const std::string& fiou_pkey) {
  fiou_pkey_ = fiou_pkey;
  rptEndereco.Records().DeleteAll();
  for (const workbench::DeliveryPlace& p :
       workbench::delivery_places(workbench::document_customer(fiou_pkey))) {
    ui::ReportRecord& r = rptEndereco.Records().Add();
    // Six texts go in as items 0 to 5, which makes the id added next item 6, the value of kId. A
    // text added or moved here without changing Column would make the save read the wrong item.
    for (const std::string* text : {&p.name, &p.document, &p.street, &p.number, &p.city, &p.state})
      r.AddItem(*text);
    r.AddItem(p.id);
  }
  rptEndereco.Populate();
}

void frmFaturamento_Enderecos::cmdSave_Click() {
  // Only the first selected row counts; with no selection the pointer stays null and the user is
  // told to choose.
  ui::ReportRecord* chosen =
      rptEndereco.SelectedRows().Count() > 0 ? rptEndereco.SelectedRows().Row(0).Record() : nullptr;
  if (!chosen) {
    ui::MsgBox(kDeliveryChooseFirst, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  if (ui::MsgBox(kDeliveryConfirm, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  // Declared outside the block so that the busy state has ended before the closing message
  // appears.
  bool assigned = false;
  {
    Marn_Generic::BusyWork busy("Aguarde...");
    assigned = workbench::assign_delivery_place(
        fiou_pkey_, static_cast<long>(chosen->Item(kId).Value().to_long()),
        chosen->Item(kNome).Value().text_or_empty());
  }
  if (!assigned) return;  // the place went meanwhile: nothing written, choose again
  ui::MsgBox(kDeliveryAssigned, ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  Unload();
}

void frmFaturamento_Enderecos::cmdSair_Click() { Unload(); }

void offer_delivery_place(const std::string& fiou_pkey) {
  if (workbench::delivery_place_wanted(fiou_pkey)) show_delivery_place_dialog(fiou_pkey);
}

void show_delivery_place_dialog(const std::string& fiou_pkey) {
  Marn_Generic::EndWork();
  frmFaturamento_Enderecos dialog;
  dialog.VoqLoad(fiou_pkey);
  dialog.ShowModal();
  // Both buttons may already have unloaded the form, so it is unloaded here only if still loaded.
  if (dialog.loaded()) dialog.Unload();
}

}  // namespace invoicing
