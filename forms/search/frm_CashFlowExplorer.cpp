#include "forms/search/frm_CashFlowExplorer.h"

#include <string>

#include "core/data/marn_generic_work.h"
#include "core/forms/voq_proc_forms.h"
#include "forms/search/grouped_tree.h"
#include "forms/search/picker_tree_store.h"
#include "platform/ui/placement.h"

frm_CashFlowExplorer::frm_CashFlowExplorer()
    : ui::Form("frm_CashFlowExplorer"),
      frame_({*this, txtFilter, tvwExplorer, [this] { ClearProducts(); },
              [this](const std::string& key) { Cafl_Pkey = key; },
              /*rebuild_on_change=*/true, /*down_to_tree=*/true}) {
  SetCaption("Contas Fluxo de Caixa");
  txtFilter.SetMaxLength(500);
  tvwExplorer.SetFontName("Courier New");
  for (const char* key : {"Root_Node", "BOpenFolder", "BClosedFolder", "Folha"}) {
    imlExplorer.Add(-1, key);
  }
  tvwExplorer.SetIcons(&imlExplorer);
  forms::search::bind_folder_pictures(tvwExplorer);
  ui::Placement form(*this);
  form.field("Filtro", txtFilter).wide(tvwExplorer).buttons({cmdClose, cmdCancel});

  cmdClose.Click = [this] { Unload(); };
  cmdCancel.Click = [this] {
    Cafl_Pkey.clear();
    Unload();
  };
  tvwExplorer.DblClick = [this] {
    ui::Node* node = tvwExplorer.SelectedItem();
    if (node && forms::search::choosable_leaf(*node)) Unload();
  };
}

void frm_CashFlowExplorer::Form_Load() {
  Cafl_Pkey.clear();  // a choice is made in this use of the dialog or not at all
  Voq_Proc::CenterForm(*this);
  ClearProducts();
}

void frm_CashFlowExplorer::Form_Activate() { frame_.focus_filter(); }

void frm_CashFlowExplorer::Form_KeyDown(int& KeyCode, int Shift) {
  frame_.form_key_down(KeyCode, Shift);
}

void frm_CashFlowExplorer::Form_KeyPress(int& KeyAscii) { frame_.form_key_press(KeyAscii); }

void frm_CashFlowExplorer::ClearProducts() {
  Marn_Generic::BusyWork busy("Preparando Pesquisa");
  tvwExplorer.Clear();
  LoadCash();
}

void frm_CashFlowExplorer::LoadCash() {
  const std::string filter = frame_.trimmed_filter().empty() ? std::string() : frame_.filter_text();
  const int nature = Natureza;
  forms::search::fill_grouped_tree(
      tvwExplorer,
      {"Fluxo de Caixa", [&] { return forms::search::cash_flows_by_group(filter, nature); },
       "frm_CashFlowExplorer.LoadCash()"});
}
