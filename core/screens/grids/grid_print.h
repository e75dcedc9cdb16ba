// Grid printing ("Imprimir Listagem"): a report grid printed as it is shown. The visible
// columns in their order and widths (as shares of the page), the rows as listed (group rows
// with their captions, totals included, indented by level; collapsed groups without their
// rows) and the footer rows after a rule, under a page header of the title, the date and the
// page count, with the column headers repeated on every page.
#pragma once

#include <optional>
#include <string>

#include "platform/reports/page.h"
#include "platform/ui/report_control.h"

namespace grid_print {

struct GridPrintOptions {
  std::string title;
  // Landscape when the grid's columns are wider than a portrait page holds.
  bool allow_landscape = true;
  // The orientation the user chose, in place of the one the width asks for.
  std::optional<bool> landscape;
  // A line under the title (a period, a filter); none when empty.
  std::string subtitle;
  // The preview window's caption; the title's when empty.
  std::string preview_caption;
};

// The pages of the grid as last populated.
reports::RenderedReport layout_grid(ui::ReportControl& grid, const GridPrintOptions& options);

// Lays the grid out and shows it in a report preview window, from where it prints, exports
// and mails like any report.
void print_grid(ui::ReportControl& grid, std::string title);
void print_grid(ui::ReportControl& grid, const GridPrintOptions& options);

// Shows pages laid out by the caller in a report preview window under `caption`; exported
// files are named after `file_name`. The preview opens inside the main window, or as a modal
// window of its own over the window that asked for it.
void show_pages(reports::RenderedReport pages, const std::string& caption,
                const std::string& file_name, bool modal_window = false);

// Makes print_grid the core's grid printer, which the "Imprimir Listagem" buttons call.
void register_listing_printer();

}  // namespace grid_print
