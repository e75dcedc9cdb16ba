/*
 * Routes the keys and clicks of a dialog that has a filter box over a tree. Keys pressed in the
 * box go to the filter handlers; the form handlers take those pressed elsewhere and return at once
 * while the box has the focus, so that no key is handled twice. A filter set from outside the box
 * passes through set_filter, whose Change event rebuilds the tree if rebuild_on_change is set. The
 * choice itself is handed to the chose routine and not kept here.
 */
#include "forms/screens/search/tree_picker_frame.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "forms/screens/search/list_search_frame.h"
#include "platform/ui/constants.h"
#include "platform/ui/utf8.h"
#include "platform/vb/strings.h"

namespace forms::search {

TreePickerFrame::TreePickerFrame(TreePickerParts parts) : parts_(std::move(parts)) {
  // Key preview lets the form see keys pressed on the tree; form_key_down and form_key_press
  // depend on it.
  parts_.form.SetKeyPreview(true);
  parts_.filter.KeyDown = [this](int& KeyCode, int Shift) { filter_key_down(KeyCode, Shift); };
  parts_.filter.KeyPress = [this](int& KeyAscii) { filter_key_press(KeyAscii); };
  parts_.filter.Change = [this] {
    if (parts_.rebuild_on_change && parts_.rebuild) parts_.rebuild();
  };
  parts_.tree.NodeClick = [this](ui::Node& node) { node_click(node); };
}

std::string TreePickerFrame::trimmed_filter() const { return vb::Trim(parts_.filter.Text()); }

void TreePickerFrame::focus_filter() {
  Voq_Proc::SafeSetFocus(&parts_.filter);
  // Set after the focus, because taking the focus can select the text, and the next key typed
  // would then replace it.
  parts_.filter.SetSelStart(static_cast<int>(vb::Len(parts_.filter.Text())));
}

void TreePickerFrame::set_filter(std::string text) {
  parts_.filter.SetText(std::move(text));  // Change rebuilds the live pickers
  focus_filter();
}

void TreePickerFrame::form_key_down(int& KeyCode, int Shift) {
  (void)Shift;
  if (parts_.form.ActiveControl() == &parts_.filter) return;
  if (KeyCode == ui::vbKeyReturn) {
    // Enter on another control, such as a button, is left untouched to act as usual.
    if (parts_.form.ActiveControl() == &parts_.tree) {
      KeyCode = 0;
      parts_.form.Unload();
    }
    return;
  }
  if (KeyCode == ui::vbKeyBack) {
    KeyCode = 0;
    const std::string trimmed = trimmed_filter();
    // The trimmed text is shortened, so "AB " becomes "A". An empty filter stays empty instead of
    // asking for a negative length.
    set_filter(vb::Left(trimmed, vb::Len(trimmed) > 0 ? vb::Len(trimmed) - 1 : 0));
  } else if (KeyCode == ui::vbKeyEscape) {
    KeyCode = 0;
    focus_filter();
  }
}

void TreePickerFrame::form_key_press(int& KeyAscii) {
  if (parts_.form.ActiveControl() == &parts_.filter) return;
  if (KeyAscii < 32 || KeyAscii == 127) return;
  const int upper = upper_key_ascii(KeyAscii);
  // The character now belongs to the filter, so it is cleared to keep the tree from using it too.
  KeyAscii = 0;
  set_filter(ui::utf8::encode(static_cast<char32_t>(upper)));
}

void TreePickerFrame::filter_key_down(int& KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode == ui::vbKeyReturn) {
    KeyCode = 0;
    if (parts_.rebuild) parts_.rebuild();
    Voq_Proc::SafeSetFocus(&parts_.tree);
  } else if (KeyCode == ui::vbKeyDown && parts_.down_to_tree) {
    KeyCode = 0;
    Voq_Proc::SafeSetFocus(&parts_.tree);
  } else if (KeyCode == ui::vbKeyEscape && parts_.cancel) {
    KeyCode = 0;
    parts_.cancel();
  }
}

void TreePickerFrame::filter_key_press(int& KeyAscii) { KeyAscii = upper_key_ascii(KeyAscii); }

void TreePickerFrame::node_click(ui::Node& node) {
  if (!choosable_leaf(node)) return;
  // Drops the one-character kind mark: a key "X12" is passed on as "12". choosable_leaf has made
  // sure that something follows the mark.
  if (parts_.chose) parts_.chose(node.Key().substr(1));
}

bool choosable_leaf(const ui::Node& node) {
  return node.Children() == 0 && node.Parent() != nullptr && node.Key().size() > 1;
}

int upper_key_ascii(int key_ascii) {
  // Control codes such as Backspace (8) and Enter (13) pass through unchanged.
  if (key_ascii < 32) return key_ascii;
  const std::u32string upper =
      ui::utf8::decode(vb::UCase(ui::utf8::encode(static_cast<char32_t>(key_ascii))));
  // "ç" (231) becomes "Ç" (199). Where the upper case is not exactly one character the typed one
  // is kept, as a key code holds only one.
  return upper.size() == 1 ? static_cast<int>(upper[0]) : key_ascii;
}

}  // namespace forms::search
