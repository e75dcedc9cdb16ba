#include "forms/search/frm_AccountExplorer.h"

#include <string>

#include "core/data/marn_generic_work.h"
#include "core/forms/voq_proc_forms.h"
#include "forms/search/grouped_tree.h"
#include "forms/search/picker_tree_store.h"
#include "platform/ui/placement.h"

frm_AccountExplorer::frm_AccountExplorer()
    : ui::Form("frm_AccountExplorer"),
      frame_({*this, txtFilter, tvwExplorer, [this] { ClearProducts(); },
              [this](const std::string& key) { Acco_Pkey = key; },
              /*rebuild_on_change=*/true, /*down_to_tree=*/true}) {
  SetCaption("Centros de Custo");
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
    Acco_Pkey.clear();
    Unload();
  };
  tvwExplorer.DblClick = [this] {
    ui::Node* node = tvwExplorer.SelectedItem();
    if (node && forms::search::choosable_leaf(*node)) Unload();
  };
}

void frm_AccountExplorer::Form_Load() {
  Acco_Pkey.clear();  // a choice is made in this use of the dialog or not at all
  Voq_Proc::CenterForm(*this);
  ClearProducts();
}

void frm_AccountExplorer::Form_Activate() { frame_.focus_filter(); }

void frm_AccountExplorer::Form_KeyDown(int& KeyCode, int Shift) {
  frame_.form_key_down(KeyCode, Shift);
}

void frm_AccountExplorer::Form_KeyPress(int& KeyAscii) { frame_.form_key_press(KeyAscii); }

void frm_AccountExplorer::ClearProducts() {
  Marn_Generic::BusyWork busy("Preparando Pesquisa");
  tvwExplorer.Clear();
  LoadAccount();
}

void frm_AccountExplorer::LoadAccount() {
  const std::string filter = frame_.trimmed_filter().empty() ? std::string() : frame_.filter_text();
  forms::search::fill_grouped_tree(
      tvwExplorer, {"Centro de Custo", [&] { return forms::search::cost_centres_by_group(filter); },
                    "frm_AccountExplorer.LoadAccount()"});
}
