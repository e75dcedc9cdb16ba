#include "core/screens/grids/grid_print.h"

#include <algorithm>
#include <cmath>

#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "platform/reports/page_output.h"
#include "platform/ui/constants.h"
#include "platform/ui/report_record.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace grid_print {

namespace {

constexpr double kBodySize = 8;
constexpr double kTitleSize = 12;
constexpr double kIndent = 8;     // points a grouping level
constexpr double kPadding = 2;    // points on each side of a cell's text
constexpr double kSmallest = 6;   // a text shrinks down to this size, then wraps
constexpr double kWidest = 220;   // a column's content asks for no more; longer texts wrap
constexpr double kLeading = 1.4;  // a row's height for its text size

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

reports::Font font_of(double size, bool bold) {
  reports::Font f;
  f.size = size;
  f.bold = bold;
  return f;
}

// A text laid into a width: at its size when it fits, else shrunk to fit, and below the
// smallest size wrapped into lines of that size; no character is ever cut.
struct FittedText {
  double size = kBodySize;
  std::vector<std::string> lines;
  double height() const { return static_cast<double>(lines.size()) * size * kLeading; }
};

// The UTF-8 characters of a text, each as its bytes.
std::vector<std::string> characters(const std::string& s) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = 1;
    while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}

std::vector<std::string> wrap(const std::string& s, const reports::Font& font, double width) {
  std::vector<std::string> lines;
  std::string line;
  auto fits = [&](const std::string& t) { return reports::text_width(font, t) <= width; };
  auto push_word = [&](const std::string& word) {
    const std::string joined = line.empty() ? word : line + " " + word;
    if (fits(joined)) {
      line = joined;
      return;
    }
    if (!line.empty()) lines.push_back(line);
    line.clear();
    // A word wider than the column is broken between its characters.
    for (const std::string& c : characters(word)) {
      if (!line.empty() && !fits(line + c)) {
        lines.push_back(line);
        line.clear();
      }
      line += c;
    }
  };
  std::string word;
  for (char c : s) {
    if (c == ' ') {
      if (!word.empty()) push_word(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) push_word(word);
  if (!line.empty()) lines.push_back(line);
  return lines;
}

FittedText fit_text(const std::string& s, double size, bool bold, double width) {
  FittedText out;
  out.size = size;
  const double wide = reports::text_width(font_of(size, bold), s);
  if (wide <= width) {
    out.lines = {s};
    return out;
  }
  // The width follows the size: the size that fits, rounded down to a tenth of a point.
  const double shrunk = std::floor(size * width / wide * 10) / 10;
  if (shrunk >= kSmallest) {
    out.size = shrunk;
    out.lines = {s};
    return out;
  }
  out.size = kSmallest;
  out.lines = wrap(s, font_of(kSmallest, bold), width);
  return out;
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
    fill_sheet();
    return out_;
  }

 private:
  double left() const { return out_.setup.margin; }
  double content_width() const { return out_.setup.width() - 2 * out_.setup.margin; }
  double line() const { return kBodySize * kLeading; }
  double bottom() const { return out_.setup.height() - out_.setup.margin; }

  static std::string cell_text(const ui::ReportRecordItem& item) {
    return item.HasCheckbox() ? (item.Checked() ? "X" : "") : item.display_text();
  }

  // The width a column's header and content ask for, up to a limit.
  double needed_width(const ui::ReportColumn& c, bool first) const {
    double need = reports::text_width(font_of(kBodySize, true), c.Caption());
    auto rows = [&](const ui::ReportRows& list, bool bold) {
      for (ui::ReportRow* row : list) {
        const ui::ReportRecord* record = row->Record();
        if (row->GroupRow() || !record) continue;
        const ui::ReportRecordItem* item = record->find_item(c.ItemIndex());
        if (!item) continue;
        const double indent = first ? kIndent * row->GroupLevel() : 0;
        need = std::max(need, indent + reports::text_width(font_of(kBodySize, bold || item->Bold()),
                                                           cell_text(*item)));
      }
    };
    if (grid_.ShowHeaderRows()) rows(grid_.HeaderRows(), true);
    rows(grid_.Rows(), false);
    if (grid_.ShowFooterRows()) rows(grid_.FooterRows(), true);
    return std::min(need, kWidest) + 2 * kPadding;
  }

  // The grid's widths are shares: the columns share the page's width in their proportions,
  // each never narrower than its header and content need. A grid whose needs pass a portrait
  // page prints landscape; one wider still is narrowed in proportion, and its cells fit
  // their text by shrinking or wrapping it.
  void choose_columns() {
    std::vector<ui::ReportColumn*> shown;
    std::vector<double> need, share;
    double needed = 0;
    for (int i = 0; i < grid_.Columns().Count(); ++i) {
      ui::ReportColumn& c = grid_.Columns().Column(i);
      if (!c.Visible()) continue;
      shown.push_back(&c);
      need.push_back(needed_width(c, shown.size() == 1));
      share.push_back(std::max(1, c.Width()));
      needed += need.back();
    }
    out_.setup.font_size = kBodySize;
    out_.setup.landscape =
        options_.landscape.value_or(options_.allow_landscape && needed > content_width());
    const double room = content_width();
    std::vector<double> width(shown.size(), 0);
    if (needed >= room) {
      // Narrowed in proportion to what each needs beyond the least a column holds: a
      // character at the smallest size.
      const double least = 2 * kPadding + kSmallest;
      double beyond = 0;
      for (double n : need) beyond += std::max(0.0, n - least);
      const double spare = std::max(0.0, room - least * static_cast<double>(shown.size()));
      for (std::size_t i = 0; i < shown.size(); ++i) {
        width[i] = least + (beyond > 0 ? std::max(0.0, need[i] - least) * spare / beyond : 0);
      }
    } else {
      // Columns whose share is below their need keep their need; the rest share what is left.
      std::vector<bool> at_need(shown.size(), false);
      for (bool changed = true; changed;) {
        changed = false;
        double left_over = room, shares = 0;
        for (std::size_t i = 0; i < shown.size(); ++i) {
          if (at_need[i]) {
            left_over -= need[i];
          } else {
            shares += share[i];
          }
        }
        for (std::size_t i = 0; i < shown.size(); ++i) {
          width[i] = at_need[i] ? need[i] : left_over * share[i] / shares;
          if (!at_need[i] && width[i] < need[i]) {
            at_need[i] = true;
            changed = true;
          }
        }
      }
    }
    double x = left();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      ui::ReportColumn* c = shown[i];
      columns_.push_back({c->ItemIndex(), c->Caption(), align_of(c->Alignment()), x, width[i]});
      x += width[i];
    }
  }

  reports::Page& page() { return out_.pages.back(); }

  void text(double x, double y, double w, std::string s, double size, bool bold,
            reports::Align align) {
    if (vb::Trim(s).empty()) return;
    reports::TextRun run;
    run.box = {x, y, w, size * kLeading};
    run.text = std::move(s);
    run.font = font_of(size, bold);
    run.align = align;
    page().items.push_back(std::move(run));
  }

  // A text fitted to its box, its lines one under the other from y.
  void fitted(double x, double y, double w, const FittedText& f, bool bold, reports::Align align) {
    for (std::size_t i = 0; i < f.lines.size(); ++i) {
      text(x, y + static_cast<double>(i) * f.size * kLeading, w, f.lines[i], f.size, bold, align);
    }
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
    const FittedText title = fit_text(options_.title, kTitleSize, true, content_width() * 0.7);
    fitted(left(), y_, content_width() * 0.7, title, true, reports::Align::Left);
    page_number_runs_.push_back(page().items.size());
    text(left(), y_, content_width(), "Página", kBodySize, false, reports::Align::Right);
    y_ += std::max(kTitleSize * kLeading, title.height());
    if (!options_.subtitle.empty()) {
      text(left(), y_, content_width() * 0.7, options_.subtitle, kBodySize, true,
           reports::Align::Left);
    }
    text(left(), y_, content_width(), "Emitido em " + vb::Format(vb::Now(), "dd/mm/yyyy hh:nn"),
         kBodySize, false, reports::Align::Right);
    y_ += line();
    page().items.push_back(reports::Line{left(), y_, left() + content_width(), y_, 0.5, {}});
    y_ += 2;
    double height = line();
    std::vector<FittedText> captions;
    for (const PrintColumn& c : columns_) {
      captions.push_back(fit_text(c.caption, kBodySize, true, c.w - 2 * kPadding));
      height = std::max(height, captions.back().height());
    }
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      const PrintColumn& c = columns_[i];
      fitted(c.x + kPadding, y_, c.w - 2 * kPadding, captions[i], true, c.align);
    }
    y_ += height;
    page().items.push_back(reports::Line{left(), y_, left() + content_width(), y_, 0.5, {}});
    y_ += 2;
  }

  void room(double height) {
    if (y_ + height > bottom()) new_page();
  }

  void group_row(const ui::ReportRow& row) {
    const double indent = kIndent * row.GroupLevel();
    const double w = content_width() - indent - 2 * kPadding;
    const FittedText caption = fit_text(row.Caption(), kBodySize, true, w);
    const double height = std::max(line(), caption.height());
    room(height);
    reports::Box shade;
    shade.box = {left() + indent, y_, content_width() - indent, height};
    shade.line_width = 0;
    shade.filled = true;
    shade.fill = {235, 235, 235};
    page().items.push_back(shade);
    fitted(left() + indent + kPadding, y_, w, caption, true, reports::Align::Left);
    y_ += height;
  }

  void record_row(const ui::ReportRow& row, bool bold) {
    const ui::ReportRecord* record = row.Record();
    if (!record) return;
    const double indent = kIndent * row.GroupLevel();
    struct Placed {
      double x, w;
      FittedText text;
      bool bold;
      reports::Align align;
    };
    std::vector<Placed> cells;
    double height = line();
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      const PrintColumn& c = columns_[i];
      const ui::ReportRecordItem* item = record->find_item(c.item_index);
      if (!item) continue;
      const std::string s = cell_text(*item);
      if (vb::Trim(s).empty()) continue;
      const reports::Align align = item->Alignment() >= 0 ? align_of(item->Alignment()) : c.align;
      const double shift = i == 0 ? std::min(indent, c.w / 2) : 0;
      const double w = c.w - 2 * kPadding - shift;
      const bool strong = bold || item->Bold();
      cells.push_back(
          {c.x + kPadding + shift, w, fit_text(s, kBodySize, strong, w), strong, align});
      height = std::max(height, cells.back().text.height());
    }
    room(height);
    for (const Placed& p : cells) fitted(p.x, y_, p.w, p.text, p.bold, p.align);
    y_ += height;
  }

  // The grid as a spreadsheet takes it: the shown columns' captions, the records as listed (no
  // group rows), the footer rows as its totals.
  void fill_sheet() {
    reports::Sheet& sheet = out_.sheet;
    for (const PrintColumn& c : columns_) sheet.headers.push_back(c.caption);
    auto values = [&](const ui::ReportRow& row) {
      std::vector<reports::SheetValue> out;
      const ui::ReportRecord* record = row.Record();
      for (const PrintColumn& c : columns_) {
        const ui::ReportRecordItem* item = record ? record->find_item(c.item_index) : nullptr;
        out.push_back(item ? reports::sheet_value(item->Value(), cell_text(*item))
                           : reports::SheetValue{});
      }
      return out;
    };
    auto records = [&](const ui::ReportRows& rows,
                       std::vector<std::vector<reports::SheetValue>>& to) {
      for (ui::ReportRow* row : rows) {
        if (!row->GroupRow() && row->Record()) to.push_back(values(*row));
      }
    };
    if (grid_.ShowHeaderRows()) records(grid_.HeaderRows(), sheet.rows);
    records(grid_.Rows(), sheet.rows);
    if (grid_.ShowFooterRows()) records(grid_.FooterRows(), sheet.totals);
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
  print_grid(grid, options);
}

void print_grid(ui::ReportControl& grid, const GridPrintOptions& options) {
  show_pages(
      layout_grid(grid, options),
      (options.preview_caption.empty() ? options.title : options.preview_caption) + " - PREVIEW",
      options.title);
}

void show_pages(reports::RenderedReport pages, const std::string& caption,
                const std::string& file_name, bool modal_window) {
  frmPreview_Crystal& preview = frmPreview_Crystal::create();
  preview.SetCaption(caption);
  if (modal_window)
    preview.set_inside_main_window(false);
  else
    preview.SetWindowState(2);
  preview.Export_FileName(file_name);
  preview.Load();
  preview.set_pages(std::move(pages));
  preview.tbrCrystal_C.SetVisible(true);
  if (modal_window) {
    preview.set_zoom(ui::pvZoomWholePage);
    preview.Show(ui::vbModal);
    return;
  }
  preview.Show();
  preview.set_zoom(ui::pvZoomPageWidth);
}

void register_listing_printer() {
  Marn_Generic::register_grid_printer(
      [](ui::ReportControl& grid, const std::string& title) { print_grid(grid, title); });
}

}  // namespace grid_print
