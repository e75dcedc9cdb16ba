#include "forms/screens/search/grouped_tree_picker_form.h"

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/placement.h"

namespace forms::search {

GroupedTreePickerForm::GroupedTreePickerForm(const char* name, const char* caption)
    : ui::Form(name),
      frame_({*this, txtFilter, tvwExplorer, [this] { ClearProducts(); },
              [this](const std::string& key) { chosen_ = key; },
              /*rebuild_on_change=*/true, /*down_to_tree=*/true, [this] { cmdCancel.Click(); }}) {
  SetCaption(caption);
  txtFilter.SetMaxLength(500);
  tvwExplorer.SetFontName("Courier New");
  for (const char* key : {"Root_Node", "BOpenFolder", "BClosedFolder", "Folha"}) {
    imlExplorer.Add(-1, key);
  }
  tvwExplorer.SetIcons(&imlExplorer);
  bind_folder_pictures(tvwExplorer);
  ui::Placement form(*this);
  form.field("Filtro", txtFilter).wide(tvwExplorer).buttons({cmdClose, cmdCancel});

  cmdClose.Click = [this] { Unload(); };
  cmdCancel.Click = [this] {
    chosen_.clear();
    Unload();
  };
  tvwExplorer.DblClick = [this] {
    ui::Node* node = tvwExplorer.SelectedItem();
    if (node && choosable_leaf(*node)) Unload();
  };
}

void GroupedTreePickerForm::Form_Load() {
  chosen_.clear();  // a choice is made in this use of the dialog or not at all
  Voq_Proc::CenterForm(*this);
  ClearProducts();
}

void GroupedTreePickerForm::Form_Activate() { frame_.focus_filter(); }

void GroupedTreePickerForm::Form_KeyDown(int& KeyCode, int Shift) {
  frame_.form_key_down(KeyCode, Shift);
}

void GroupedTreePickerForm::Form_KeyPress(int& KeyAscii) { frame_.form_key_press(KeyAscii); }

void GroupedTreePickerForm::ClearProducts() {
  Marn_Generic::BusyWork busy("Preparando Pesquisa");
  tvwExplorer.Clear();
  fill_tree();
}

void GroupedTreePickerForm::fill_tree() {
  fill_grouped_tree(tvwExplorer, tree_for(frame_.trimmed_filter().empty() ? std::string()
                                                                          : frame_.filter_text()));
}

}  // namespace forms::search
