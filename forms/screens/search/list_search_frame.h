// ListSearchFrame: the handlers every list search dialog shares (customer, supplier, city and
// product searches; the pickers use a few of them). A dialog keeps one frame as a member,
// constructed with its search box, grid, count line and its own search, choose and cancel
// routines; the frame then answers the keys and clicks the same way in every dialog:
//
//   frmSearch_Customer() : ui::Form("frmSearch_Customer"),
//       frame_({*this, txtSearch, rptSearch, &lblRegistro,
//               [this] { LoadGrid(); }, [this] { cmdClose_Click(); },
//               [this] { Cust_Pkey.clear(); Hide(); }}) {
//     frame_.add_column_box(chkColuna_Codigo, 1);            // check box i drives column i
//     cmdRptPreview.Click = [this] { frame_.preview(); };
//     cmdMarcar.Click = [this] { frame_.tick_all(); };
//   }
//   void Form_Load() override { frame_.begin_set_up(" Busca de Clientes"); ...;
//                               frame_.end_set_up(); }
//   void LoadGrid() { ...; frame_.bind(rs); ...widths...; frame_.after_search(); }
//
// Keys: Enter in the search box searches, Down moves into the grid, Esc cancels; Enter in the
// grid or a double-click on a row chooses, Esc in the grid returns to the search box. The
// typed text enters a statement only as a parameter: like_prefix gives the pattern text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/search/search_pattern.h"
#include "platform/db/recordset.h"
#include "platform/ui/check_box.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

namespace forms::search {

struct ListSearchParts {
  ui::Form& form;
  ui::TextBox& search_box;
  ui::ReportControl& grid;
  ui::Label* count_line = nullptr;  // "N registros encontrados..."; null for none
  std::function<void()> search;     // runs the search and fills the grid
  std::function<void()> choose;     // takes the selected (or ticked) rows and closes
  std::function<void()> cancel;     // Esc in the search box: empty result, hide
};

class ListSearchFrame {
 public:
  explicit ListSearchFrame(ListSearchParts parts);

  // The check box shows grid column `column` when ticked; a click syncs the columns.
  void add_column_box(ui::CheckBox& box, int column);

  // Load: centre the dialog, busy "Preparando Pesquisa", count line at 0, the caption and the
  // common grid look (the main window's watermark).
  void begin_set_up(const std::string& caption);
  // Load done: the busy state ends.
  void end_set_up();

  // Replaces the grid's columns and rows with the recordset's: columns captioned by the
  // statement's aliases, each cell holding the value read; the last column (the key) hidden.
  void bind(db::Recordset& rs);
  // Multi-select: a check box in column 0 of every row, centred under a centred header.
  void add_tick_boxes();
  // After a search: column sync, redraw, focus back in the search box and the count line.
  void after_search();

  // Shows each bound column as its check box says; columns not there yet are skipped.
  void SyncColumns();
  // Ticks (clears) the column-0 box of every data row, rows out of view included.
  void tick_all();
  void clear_all();
  // The grid as shown, in a print preview titled with the dialog's caption.
  void preview();
  // Esc through the shared key handler: from the search box the shared search result is
  // emptied and the dialog unloads; elsewhere the focus returns to the search box.
  void HandleEsc();
  // The focus into the search box, its text selected.
  void focus_search_box();

  // The row count in the count line.
  void set_count(long rows);

  // The key (last item) of the first selected row, untrimmed; "" when none.
  std::string selected_key() const;
  // The trimmed keys of the rows whose column-0 box is ticked, in grid order.
  std::vector<std::string> ticked_keys() const;

 private:
  void search_box_key_down(int& KeyCode, int Shift);
  void grid_key_down(int& KeyCode, int Shift);

  ListSearchParts parts_;
  std::vector<std::pair<ui::CheckBox*, int>> column_boxes_;
};

}  // namespace forms::search
