// TreePickerFrame: what the three tree pickers (product families, cost centres, cash-flow
// classes) share: a filter box over a tree, the keys pressed outside the box that start a new
// filter, and the choice of a leaf. A picker keeps one frame as a member and hands it its box,
// tree and its own rebuild and choose routines; the frame then answers keys and clicks alike in
// the three dialogs.
//
// Keys outside the box (the dialog previews them): Enter on the tree closes with the choice;
// Backspace drops the filter's last character; Esc returns to the box; a printable character
// becomes the whole filter, upper-cased. Arrows, Tab and function keys act on the tree as usual.
// After any of these the focus is in the box with the caret at its end. Esc in the box closes the
// dialog as its cancel button does.
#pragma once

#include <functional>
#include <string>

#include "platform/ui/form.h"
#include "platform/ui/text_box.h"
#include "platform/ui/tree_view.h"

namespace forms::search {

struct TreePickerParts {
  ui::Form& form;
  ui::TextBox& filter;
  ui::TreeView& tree;
  std::function<void()> rebuild;                  // empties the tree and fills it for the filter
  std::function<void(const std::string&)> chose;  // a leaf was clicked: its key less the kind
  bool rebuild_on_change = false;                 // every change of the filter rebuilds at once
  bool down_to_tree = false;                      // Down in the box moves to the tree
  std::function<void()> cancel;                   // the dialog's cancel button
};

class TreePickerFrame {
 public:
  explicit TreePickerFrame(TreePickerParts parts);

  // The dialog's form-level key handlers hand their keys here.
  void form_key_down(int& KeyCode, int Shift);
  void form_key_press(int& KeyAscii);

  // The filter as typed; and trimmed, the form every emptiness test uses.
  const std::string& filter_text() const { return parts_.filter.Text(); }
  std::string trimmed_filter() const;

  // The focus into the box, the caret after the last character.
  void focus_filter();

 private:
  void filter_key_down(int& KeyCode, int Shift);
  void filter_key_press(int& KeyAscii);
  void node_click(ui::Node& node);
  void set_filter(std::string text);

  TreePickerParts parts_;
};

// Whether a node is a leaf that can be chosen: no children, and not the root of a tree that
// holds nothing else.
bool choosable_leaf(const ui::Node& node);

// The typed character in upper case (accented letters included).
int upper_key_ascii(int key_ascii);

}  // namespace forms::search
