// EditFlex: the editable grid, a FlexGrid whose row 0 holds the captions and whose columns may
// be edited freely, through a mask, or by choosing from a keyed list. An edit runs ValidateCell,
// whose handler may change the new text or refuse it (Accept = false); an accepted text is
// stored and AfterEdit follows.
#pragma once

#include <vector>

#include "platform/ui/edit_mask.h"
#include "platform/ui/flex_grid.h"

namespace ui {

enum class CellEdit { None, Free, Mask, List };

struct ListChoice {
  std::string key;
  std::string text;
};

class EditFlex : public FlexGrid {
 public:
  EditFlex(Form* form, std::string name, int rows = 1, int cols = 1);

  CellEdit ColEdit(int col) const;
  void SetColEdit(int col, CellEdit edit);
  const std::string& ColMask(int col) const;
  void SetColMask(int col, std::string mask);  // also makes the column a masked one
  // The number format of the column's texts ("#,##0.00"), kept for the renderer and forms.
  const std::string& ColFormat(int col) const;
  void SetColFormat(int col, std::string format);
  const std::vector<ListChoice>& ColList(int col) const;
  void SetColList(int col, std::vector<ListChoice> choices);  // also makes it a list column
  // The key of the list choice whose text the cell holds ("" when none).
  std::string CellKey(int row, int col) const;

  std::function<void(int Row, int Col, std::string& NewText, bool& Accept)> ValidateCell;
  std::function<void(int Row, int Col)> AfterEdit;

  // The user edits a cell (not fixed, column editable, else UserActionError): focus, the cell
  // becomes current, the text is fitted to the column's mask or must be one of its choices,
  // ValidateCell; when accepted the text is stored and AfterEdit runs. Returns whether stored.
  bool user_edit(int row, int col, std::string_view text);

 private:
  struct EditInfo {
    CellEdit edit = CellEdit::None;
    std::string mask;
    std::string format;
    std::vector<ListChoice> choices;
  };
  const EditInfo& info(int col) const;
  EditInfo& info_ref(int col);

  std::vector<EditInfo> edit_;
};

}  // namespace ui
