/*
 * Shows the components of one product with checkboxes and turns the checked ones into the
 * component list of frmCritical_Process_Flow. VoqLoad reads that list to decide which lines start
 * checked, so the editor's list has to be filled before it is called. cmdSalvar_Click works in the
 * other direction, emptying the editor's list and rebuilding it from this grid. Both forms carry
 * the same three keys per line, each under its own column constants. A save hides the form and
 * leaves the flag behind Sucess readable, while cmdFechar unloads it.
 */
#include "production/screens/routings/frmCritical_Process_Flow_AddRemove.h"

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "production/routings/critical_route_store.h"
#include "production/screens/routings/frmCritical_Process_Flow.h"

namespace routings = production::routings;

frmCritical_Process_Flow_AddRemove::frmCritical_Process_Flow_AddRemove()
    : ui::Form("frmCritical_Process_Flow_AddRemove") {
  SetCaption("Adicionar/Remover Componente");
  lvwProduct.SetView(ui::lvwReport);
  lvwProduct.SetFullRowSelect(true);
  lvwProduct.SetCheckboxes(true);
  lvwProduct.AddColumn(-1, {}, "Código", 1500);
  lvwProduct.AddColumn(-1, {}, "Descrição", 4000);
  lvwProduct.AddColumn(-1, {}, "Qtde", 1000, ui::lvwColumnRight);
  // Zero-width columns that carry the keys. They follow the three visible ones (0 to 2), so they
  // land on 3, 4 and 5, which are kProduct, kCompositionItem and kSheetItem; a column inserted
  // before them means changing those constants.
  for (const char* hidden : {"prod_pkey", "prit_pkey", "prmi_pkey"}) {
    lvwProduct.AddColumn(-1, {}, hidden, 0);
  }
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  ui::Placement(*this).wide(lvwProduct).buttons({cmdSalvar, cmdFechar});
}

void frmCritical_Process_Flow_AddRemove::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmCritical_Process_Flow_AddRemove::VoqLoad(const std::string& product) {
  lvwProduct.ClearItems();
  try {
    for (const routings::MadeOfComponent& c : routings::product_components(product)) {
      ui::ListItem& item = lvwProduct.AddItem(-1, {}, c.code);
      item.SetSubItems(1, c.desc);
      item.SetSubItems(2, c.quantity);
      item.SetSubItems(kProduct, c.product);
      item.SetSubItems(kCompositionItem, c.composition_item);
      item.SetSubItems(kSheetItem, c.sheet_item);
    }
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmCritical_Process_Flow_AddRemove.VoqLoad()");
  }
  ui::ListView& listed = Forms().get<frmCritical_Process_Flow>().lvwItens;
  // Items count from 1 in both lists. A component of the editor that is no longer among the
  // product's components matches no line here, so a save drops it.
  for (int i = 1; i <= listed.ItemCount(); ++i) {
    const std::string& component = listed.Item(i).SubItems(frmCritical_Process_Flow::kProduct);
    for (int j = 1; j <= lvwProduct.ItemCount(); ++j) {
      if (lvwProduct.Item(j).SubItems(kProduct) == component) {
        lvwProduct.Item(j).SetChecked(true);
        break;
      }
    }
  }
}

void frmCritical_Process_Flow_AddRemove::cmdSalvar_Click() {
  if (ui::MsgBox("Confirma seleção? ATENÇÃO: Os itens removidos terão sua rota crítica apagada.",
                 ui::vbYesNo + ui::vbQuestion, core::kAppTitle) != ui::vbYes) {
    return;
  }
  frmCritical_Process_Flow& editor = Forms().get<frmCritical_Process_Flow>();
  // Reached only after Yes: any other answer leaves the editor's list as it was.
  editor.lvwItens.ClearItems();
  editor.ClearItem();
  for (int i = 1; i <= lvwProduct.ItemCount(); ++i) {
    ui::ListItem& line = lvwProduct.Item(i);
    if (!line.Checked()) continue;
    // The editor's line gets the description as its text, not the code; code and quantity stay
    // behind in this grid.
    ui::ListItem& item = editor.lvwItens.AddItem(-1, {}, line.SubItems(1));
    item.SetSubItems(frmCritical_Process_Flow::kProduct, line.SubItems(kProduct));
    item.SetSubItems(frmCritical_Process_Flow::kCompositionItem, line.SubItems(kCompositionItem));
    item.SetSubItems(frmCritical_Process_Flow::kSheetItem, line.SubItems(kSheetItem));
  }
  sucess_ = true;
  Hide();
}
