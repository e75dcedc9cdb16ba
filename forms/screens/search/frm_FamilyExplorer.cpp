#include "forms/screens/search/frm_FamilyExplorer.h"

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/forms/voq_proc_forms_results.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "forms/search/picker_tree_store.h"
#include "platform/ui/placement.h"

frm_FamilyExplorer::frm_FamilyExplorer()
    : ui::Form("frm_FamilyExplorer"),
      frame_({*this, txtFilter, tvwExplorer, [this] { ClearProducts(); },
              [](const std::string& codes) { core::form_results().sFamilyResult = codes; },
              /*rebuild_on_change=*/false, /*down_to_tree=*/false, [this] { cmdCancel.Click(); }}) {
  SetCaption("Família de Produtos");
  txtFilter.SetMaxLength(500);
  tvwExplorer.SetFontName("Courier New");
  for (const char* key : {"Root", "Open", "Closed"}) imlExplorer.Add(-1, key);
  tvwExplorer.SetIcons(&imlExplorer);
  ui::Placement form(*this);
  form.field("Filtro", txtFilter).wide(tvwExplorer).buttons({cmdClose, cmdCancel});

  cmdClose.Click = [this] { Unload(); };
  cmdCancel.Click = [this] {
    core::form_results().sFamilyResult.clear();
    Unload();
  };
  tvwExplorer.DblClick = [this] {
    ui::Node* node = tvwExplorer.SelectedItem();
    if (node && forms::search::choosable_leaf(*node)) Unload();
  };
}

void frm_FamilyExplorer::Form_Load() {
  Voq_Proc::CenterForm(*this);
  ClearProducts();
}

void frm_FamilyExplorer::Form_Activate() { Voq_Proc::SafeSetFocus(&tvwExplorer); }

void frm_FamilyExplorer::Form_KeyDown(int& KeyCode, int Shift) {
  frame_.form_key_down(KeyCode, Shift);
}

void frm_FamilyExplorer::Form_KeyPress(int& KeyAscii) { frame_.form_key_press(KeyAscii); }

void frm_FamilyExplorer::ClearProducts() {
  Marn_Generic::BusyWork busy("Preparando Pesquisa");
  tvwExplorer.Clear();
  LoadFamily();
}

void frm_FamilyExplorer::LoadFamily() {
  if (FamilyLevel < 1 || FamilyLevel > 3) FamilyLevel = 3;
  ui::Node& root = tvwExplorer.Add(nullptr, ui::tvwLast, "ROOT", "Famílias", "Root");
  root.SetExpanded(true);

  // Every level comes from one statement; the filter compares level-3 descriptions only.
  const std::string filter = frame_.trimmed_filter();
  db::Recordset rs;
  try {
    rs = forms::search::family_levels(filter);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frm_FamilyExplorer.LoadFamily()");
    return;
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string key1 = "F" + core::text_of(rs, "fal1_code");
    ui::Node* node1 = tvwExplorer.Find(key1);
    if (!node1) {
      node1 = &tvwExplorer.Add(&root, ui::tvwChild, key1, core::text_of(rs, "fal1_desc"), "Closed");
    }
    if (FamilyLevel < 2) continue;
    const std::string key2 = key1 + core::text_of(rs, "fal2_code");
    ui::Node* node2 = tvwExplorer.Find(key2);
    if (!node2) {
      node2 = &tvwExplorer.Add(node1, ui::tvwChild, key2, core::text_of(rs, "fal2_desc"), "Closed");
    }
    if (FamilyLevel < 3) continue;
    const std::string key3 = key2 + core::text_of(rs, "fal3_code");
    if (!tvwExplorer.Find(key3)) {
      tvwExplorer.Add(node2, ui::tvwChild, key3, core::text_of(rs, "fal3_desc"), "Closed");
    }
  }
}
