/*
 * Edit settings for each column of a FlexGrid, and the path by which a user's edit reaches a cell.
 * The settings sit in a vector that grows when a setter touches a column, so readers get a shared
 * "not editable" default for columns beyond it. user_edit checks the position and fits the text
 * first, throwing to its caller; focus, validation, storing and AfterEdit then run as one event.
 */
#include "platform/ui/edit_flex.h"

#include "platform/ui/dispatch.h"
#include "platform/vb/error.h"

namespace ui {

EditFlex::EditFlex(Form* form, std::string name, int rows, int cols)
    : FlexGrid(form, std::move(name), rows, cols, ControlKind::EditFlex) {
  SetFixedCols(0);
}

const EditFlex::EditInfo& EditFlex::info(int col) const {
  static const EditInfo none;
  if (col < 0 || col >= Cols()) throw vb::RuntimeError(381, "Subscript out of range");
  return col < static_cast<int>(edit_.size()) ? edit_[col] : none;
}

EditFlex::EditInfo& EditFlex::info_ref(int col) {
  if (col < 0 || col >= Cols()) throw vb::RuntimeError(381, "Subscript out of range");
  // Setting column 4 first makes five entries, of which 0 to 3 stay not editable. Growing may move
  // the entries, so a reference taken from info earlier must not be used afterwards.
  if (col >= static_cast<int>(edit_.size())) edit_.resize(col + 1);
  return edit_[col];
}

CellEdit EditFlex::ColEdit(int col) const { return info(col).edit; }

void EditFlex::SetColEdit(int col, CellEdit edit) {
  info_ref(col).edit = edit;
  changed(Prop::Columns);
}

const std::string& EditFlex::ColMask(int col) const { return info(col).mask; }

void EditFlex::SetColMask(int col, std::string mask) {
  EditInfo& i = info_ref(col);
  i.mask = std::move(mask);
  i.edit = CellEdit::Mask;
  changed(Prop::Columns);
}

const std::string& EditFlex::ColFormat(int col) const { return info(col).format; }

void EditFlex::SetColFormat(int col, std::string format) {
  info_ref(col).format = std::move(format);
  changed(Prop::Columns);
}

const std::vector<ListChoice>& EditFlex::ColList(int col) const { return info(col).choices; }

void EditFlex::SetColList(int col, std::vector<ListChoice> choices) {
  EditInfo& i = info_ref(col);
  i.choices = std::move(choices);
  i.edit = CellEdit::List;
  changed(Prop::Columns);
}

// Compares by the text shown, so where two choices share a text the key of the first is returned.
std::string EditFlex::CellKey(int row, int col) const {
  const std::string& text = TextMatrix(row, col);
  for (const ListChoice& choice : info(col).choices) {
    if (choice.text == text) return choice.key;
  }
  return {};
}

bool EditFlex::user_edit(int row, int col, std::string_view text) {
  require_usable("edit a cell of");
  if (row < FixedRows() || row >= Rows() || col < 0 || col >= Cols()) {
    throw UserActionError(Name() + ": no editable cell at " + std::to_string(row) + "," +
                          std::to_string(col));
  }
  // This reference is used only before the event runs: a handler that configures a further column
  // can resize edit_ and leave it dangling.
  const EditInfo& i = info(col);
  std::string new_text(text);
  switch (i.edit) {
    case CellEdit::None:
      throw UserActionError(Name() + ": column " + std::to_string(col) + " is not editable");
    case CellEdit::Mask: {
      // A short text is accepted and padded: "12" in the mask "##/##" becomes "12/__". Only
      // misfitting or surplus characters are refused.
      auto filled = EditMask(i.mask).fill(text);
      if (!filled) throw UserActionError(Name() + ": \"" + new_text + "\" does not fit the mask");
      new_text = *filled;
      break;
    }
    case CellEdit::List: {
      bool listed = false;
      for (const ListChoice& choice : i.choices) listed = listed || choice.text == new_text;
      if (!listed) throw UserActionError(Name() + ": \"" + new_text + "\" is not a choice");
      break;
    }
    case CellEdit::Free:
      break;
  }
  // Stays false when the focus is not taken, the handler refuses, or an error ends the event
  // before the text is stored. An error raised in AfterEdit still leaves it true, as the cell has
  // changed by then.
  bool stored = false;
  run_event([&] {
    if (!take_user_focus()) return;
    move_to(row, col);
    bool accept = true;
    // The handler gets new_text and accept by reference; what it leaves in new_text is stored as
    // it is, without another pass through the mask or the list. The cell is already the current
    // one, even if the edit is refused.
    raise(ValidateCell, row, col, new_text, accept);
    if (!accept) return;
    SetTextMatrix(row, col, new_text);
    stored = true;
    raise(AfterEdit, row, col);
  });
  return stored;
}

}  // namespace ui
