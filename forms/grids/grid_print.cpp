#include "forms/grids/grid_print.h"

#include <algorithm>

#include "core/marn_generic_forms_reports.h"
#include "forms/base/frmPreview_Crystal.h"
#include "platform/ui/constants.h"
#include "platform/ui/report_record.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace grid_print {

namespace {

constexpr double kBodySize = 8;
constexpr double kTitleSize = 12;
constexpr double kIndent = 8;  // points a grouping level

struct PrintColumn {
  int item_index;
  std::string caption;
  reports::Align align;
  double x;
  double w;
};

reports::Align align_of(int alignment) {
  return alignment == ui::vbRightJustify ? reports::Align::Right
         : alignment == ui::vbCenter     ? reports::Align::Center
                                         : reports::Align::Left;
}

class GridLayout {
 public:
  GridLayout(ui::ReportControl& grid, const GridPrintOptions& options)
      : grid_(grid), options_(options) {}

  reports::RenderedReport run() {
    choose_columns();
    out_.title = options_.title;
    new_page();
    if (grid_.ShowHeaderRows()) {
      for (ui::ReportRow* row : grid_.HeaderRows()) record_row(*row, true);
    }
    for (ui::ReportRow* row : grid_.Rows()) {
      if (row->GroupRow()) {
        group_row(*row);
      } else {
        record_row(*row, false);
      }
    }
    if (grid_.ShowFooterRows() && grid_.FooterRows().Count() > 0) {
      rule();
      for (ui::ReportRow* row : grid_.FooterRows()) record_row(*row, true);
    }
    number_pages();
    return out_;
  }

 private:
  double left() const { return out_.setup.margin; }
  double content_width() const { return out_.setup.width() - 2 * out_.setup.margin; }
  double line() const { return kBodySize * 1.4; }
  double bottom() const { return out_.setup.height() - out_.setup.margin; }

  void choose_columns() {
    std::vector<ui::ReportColumn*> shown;
    double total = 0;
    for (int i = 0; i < grid_.Columns().Count(); ++i) {
      ui::ReportColumn& c = grid_.Columns().Column(i);
      if (!c.Visible()) continue;
      shown.push_back(&c);
      total += std::max(1, c.Width());
    }
    // The grid's widths are pixels of the screen: 0.75 of a point each.
    out_.setup.font_size = kBodySize;
    out_.setup.landscape = options_.allow_landscape && total * 0.75 > content_width();
    double x = left();
    for (ui::ReportColumn* c : shown) {
      const double w = content_width() * std::max(1, c->Width()) / std::max(1.0, total);
      columns_.push_back({c->ItemIndex(), c->Caption(), align_of(c->Alignment()), x, w});
      x += w;
    }
  }

  reports::Page& page() { return out_.pages.back(); }

  void text(double x, double y, double w, std::string s, double size, bool bold,
            reports::Align align) {
    if (vb::Trim(s).empty()) return;
    reports::TextRun run;
    run.box = {x, y, w, size * 1.4};
    run.text = std::move(s);
    run.font.size = size;
    run.font.bold = bold;
    run.align = align;
    page().items.push_back(std::move(run));
  }

  void rule() {
    room(line() / 2);
    page().items.push_back(
        reports::Line{left(), y_ + line() / 4, left() + content_width(), y_ + line() / 4, 0.5, {}});
    y_ += line() / 2;
  }

  void new_page() {
    out_.pages.emplace_back();
    y_ = out_.setup.margin;
    text(left(), y_, content_width() * 0.7, options_.title, kTitleSize, true, reports::Align::Left);
    page_number_runs_.push_back(page().items.size());
    text(left(), y_, content_width(), "Página", kBodySize, false, reports::Align::Right);
    y_ += kTitleSize * 1.4;
    text(left(), y_, content_width(), "Emitido em " + vb::Format(vb::Now(), "dd/mm/yyyy hh:nn"),
         kBodySize, false, reports::Align::Right);
    y_ += line();
    page().items.push_back(reports::Line{left(), y_, left() + content_width(), y_, 0.5, {}});
    y_ += 2;
    for (const PrintColumn& c : columns_) {
      text(c.x + 1, y_, c.w - 2, c.caption, kBodySize, true, c.align);
    }
    y_ += line();
    page().items.push_back(reports::Line{left(), y_, left() + content_width(), y_, 0.5, {}});
    y_ += 2;
  }

  void room(double height) {
    if (y_ + height > bottom()) new_page();
  }

  void group_row(const ui::ReportRow& row) {
    room(line());
    const double indent = kIndent * row.GroupLevel();
    reports::Box shade;
    shade.box = {left() + indent, y_, content_width() - indent, line()};
    shade.line_width = 0;
    shade.filled = true;
    shade.fill = {235, 235, 235};
    page().items.push_back(shade);
    text(left() + indent + 2, y_, content_width() - indent - 4, row.Caption(), kBodySize, true,
         reports::Align::Left);
    y_ += line();
  }

  void record_row(const ui::ReportRow& row, bool bold) {
    const ui::ReportRecord* record = row.Record();
    if (!record) return;
    room(line());
    const double indent = kIndent * row.GroupLevel();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      const PrintColumn& c = columns_[i];
      const ui::ReportRecordItem* item = record->find_item(c.item_index);
      if (!item) continue;
      std::string s = item->HasCheckbox() ? (item->Checked() ? "X" : "") : item->display_text();
      const reports::Align align = item->Alignment() >= 0 ? align_of(item->Alignment()) : c.align;
      const double shift = i == 0 ? std::min(indent, c.w / 2) : 0;
      text(c.x + 1 + shift, y_, c.w - 2 - shift, std::move(s), kBodySize, bold || item->Bold(),
           align);
    }
    y_ += line();
  }

  // Every page says its number and the count, known once the last page is laid out.
  void number_pages() {
    const std::size_t total = out_.pages.size();
    for (std::size_t i = 0; i < total; ++i) {
      auto& run = std::get<reports::TextRun>(out_.pages[i].items[page_number_runs_[i]]);
      run.text = "Página " + std::to_string(i + 1) + " de " + std::to_string(total);
    }
  }

  ui::ReportControl& grid_;
  const GridPrintOptions& options_;
  reports::RenderedReport out_;
  std::vector<PrintColumn> columns_;
  std::vector<std::size_t> page_number_runs_;
  double y_ = 0;
};

}  // namespace

reports::RenderedReport layout_grid(ui::ReportControl& grid, const GridPrintOptions& options) {
  return GridLayout(grid, options).run();
}

void print_grid(ui::ReportControl& grid, std::string title) {
  GridPrintOptions options;
  options.title = std::move(title);
  reports::RenderedReport pages = layout_grid(grid, options);
  frmPreview_Crystal& preview = frmPreview_Crystal::create();
  preview.SetCaption(options.title + " - PREVIEW");
  preview.SetWindowState(2);
  preview.Export_FileName(options.title);
  preview.Load();
  preview.set_pages(std::move(pages));
  preview.Show();
  preview.tbrCrystal_C.SetVisible(true);
  preview.set_zoom(ui::pvZoomPageWidth);
}

void register_listing_printer() {
  Marn_Generic::register_grid_printer(
      [](ui::ReportControl& grid, const std::string& title) { print_grid(grid, title); });
}

}  // namespace grid_print
