// Placement: how a form says where its controls go, row by row, with no pixel positions and no
// grid arithmetic. A Placement writes onto one surface: the form itself, a frame (panel, picture
// box) or one page of a tab control; each call adds the next row below the previous ones. The
// renderer turns the rows into the window:
//   - a caption and its field: the captions of a surface line up in one column and the fields
//     in the next; a field keeps the width its length or mask asks for and is not stretched;
//   - several caption and field pairs on one row (row().field(...).field(...)): the pairs line
//     up as columns from row to row; the last pair of a row may run on to the right edge;
//   - a field alone: in the field column, with no caption;
//   - a wide row: one control (a grid, a list, a frame, a multi-line text) across the whole
//     width; it takes the height and width to spare when it can grow;
//   - a button row: buttons at their text's size, of equal width, aligned to the right; a
//     caption or field among them keeps its own size (a field the width its length asks for).
// A Placement over a frame or a tab page also puts the controls it places in that container.
//
//   frmExample::frmExample() : ui::Form("frmExample") {
//     ui::Placement form(*this);
//     form.field("Código", txtCodigo)                  // caption drawn by the renderer
//         .field(lblNome, txtNome)                     // a label control as the caption
//         .row().field("Início", dtpInicio).field("Fim", dtpFim);
//     form.wide(fraOpcoes).wide(grdItens).buttons({cmdOk, cmdCancelar});
//     ui::Placement options(fraOpcoes);                // inside the frame
//     options.field(chkAtivo).field(chkBloqueado);
//     ui::Placement page(tabDados, 1);                 // on the second page of a tab control
//     page.field("Observação", txtObs);
//   }
//
// A surface is laid out either by placement rows or by the old cell() hints, not by both; a
// control of a placed surface that no row mentions goes below the rows, one a row.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "platform/ui/control.h"

namespace ui {

class Form;
class Placement;

// One row of caption and field pairs, from Placement::row(); each call adds the next pair.
class PlacementRow {
 public:
  PlacementRow& field(std::string caption, Control& field);
  PlacementRow& field(Control& caption, Control& field);
  PlacementRow& field(Control& field);
  // Back to the surface, for the next rows.
  Placement& done() { return placement_; }
  // A row started from here ends this one.
  PlacementRow row();

 private:
  friend class Placement;
  PlacementRow(Placement& placement, int row) : placement_(placement), row_(row) {}
  Placement& placement_;
  int row_;
  int column_ = 0;
};

class Placement {
 public:
  // The form's own surface.
  explicit Placement(Form& form);
  // A frame, panel or picture box; for a tab control, one of its pages (from 0).
  explicit Placement(Control& container, int page = -1);

  // A row with one caption and its field; the caption is drawn by the renderer.
  Placement& field(std::string caption, Control& field);
  // A row with a label control as the caption of the field.
  Placement& field(Control& caption, Control& field);
  // A row with the field alone, in the field column (a check box, an option).
  Placement& field(Control& field);
  // A row of several caption and field pairs.
  PlacementRow row();
  // A row with one control across the whole width.
  Placement& wide(Control& control);
  // A right-aligned row of buttons (or other controls) at their natural size.
  Placement& buttons(std::initializer_list<std::reference_wrapper<Control>> buttons);

 private:
  friend class PlacementRow;
  int next_row() { return next_row_++; }
  // Puts the control on this surface with the hint.
  void place(Control& control, LayoutHint hint);

  Form& form_;
  Control* container_ = nullptr;
  int page_ = -1;
  int next_row_ = 0;
};

}  // namespace ui
