// What the two replenishment screens share: the product commands of their toolbars (product
// card, reservations, purchase orders, kardex), the product-type picker, and their grid tools
// (CSV export, print preview).
#pragma once

#include <span>
#include <string>

namespace ui {
class CommandBars;
class CommonDialog;
class ImageList;
class StatusBar;
class PersistCombo;
class ReportControl;
class TaskDialog;
}  // namespace ui

namespace purchasing::replenishment::tools {

// Runs the product command of the upper-cased key ("DETALHES", "EMPENHOS", "PEDIDO_COMPRA",
// "KARDEX") for the product; an empty product opens an empty card for "DETALHES" and nothing
// for the others. False for any other key.
bool run_product_command(const std::string& key, const std::string& product);

// The product-type picker's look-up: the search dialog (mode 0) or the typed code filled with
// zeros to five places (mode 1).
void resolve_product_type(ui::PersistCombo& picker, std::string& key, bool& found, int mode);

// Asks for a file and writes the grid to it as CSV, telling the user when it was written.
void export_csv(ui::CommonDialog& dialog, ui::TaskDialog& task, ui::ReportControl& grid);
// The grid's print preview under the title; `hide_mark` leaves its first column out.
void preview(ui::ReportControl& grid, const std::string& title, const std::string& caption,
             bool hide_mark);

// The toolbar "Necessidade" of a screen: 32 x 32 icons above the captions, one button a row.
struct ToolbarButton {
  int id;
  const char* caption;
  const char* key;
  const char* image;
  bool group;
  bool visible = true;
};
void build_toolbar(ui::CommandBars& bars, ui::ImageList& images,
                   std::span<const ToolbarButton> buttons);

// Asks to go on with a processing that may take minutes; true for Yes.
bool confirm_processing(ui::TaskDialog& task);

// "N registros..." in the status bar's first panel.
void show_count(ui::StatusBar& status, int count);

}  // namespace purchasing::replenishment::tools
