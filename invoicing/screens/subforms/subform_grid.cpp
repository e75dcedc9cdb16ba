#include "invoicing/screens/subforms/subform_grid.h"

#include "core/screens/forms/main_window_services.h"
#include "platform/ui/picture_box.h"

namespace invoicing::subforms {

namespace {
// The grids' widths are relative; the control takes them in hundredths of its width's units.
constexpr int kWidthUnit = 100;
}  // namespace

void set_columns(ui::ReportControl& grid, std::initializer_list<GridColumn> columns) {
  grid.Columns().DeleteAll();
  int index = 0;
  for (const GridColumn& c : columns) {
    ui::ReportColumn& col = grid.Columns().Add(index++, c.header, c.width * kWidthUnit);
    col.SetAlignment(c.alignment);
    col.SetHeaderAlignment(c.alignment);
    col.SetEditable(c.editable);
  }
  grid.SetAllowEdit(true);
}

void set_watermark(ui::ReportControl& grid) {
  if (core::MainWindowServices* main = core::main_window())
    if (ui::PictureBox* logo = main->picLogo_Watermark()) grid.SetWatermark(logo->Picture(), 20);
}

}  // namespace invoicing::subforms
