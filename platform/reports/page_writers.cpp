/*
 * Writes rendered reports as RTF and workbooks, and hands PDF and PNG to the registered page
 * output. A workbook takes one of two paths: a report with a table behind it is written from its
 * typed cells, and one without is rebuilt from the positions of its text runs. The second path and
 * page_lines both group runs into rows through text_rows. printed_number decides which printed
 * texts count as numbers, for the page-based workbook and for the cells that sheet_value builds. A
 * file that cannot be opened or closed properly raises error 75.
 */
#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>

#include "platform/reports/page.h"
#include "platform/reports/page_output.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace reports {

namespace {

// Decodes UTF-8 into code points; a broken sequence gives U+FFFD.
std::vector<char32_t> code_points(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      out.push_back(c);
      ++i;
      continue;
    }
    // Trailing bytes announced by the lead byte: 110xxxxx gives 1, 1110xxxx gives 2, 11110xxx
    // gives 3. A stray continuation byte gives -1 and becomes one U+FFFD.
    const int extra = (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (extra < 0) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte, 0x1F, 0x0F or 0x07. For "é" (C3 A9) cp
    // starts as 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
    char32_t cp = c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the lead byte is skipped, so a valid character right after a cut sequence is still
      // decoded.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// Opening empties an existing file, so callers should have their content ready first.
std::ofstream open_out(const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw vb::RuntimeError(75, "Não foi possível gravar o arquivo " + path.string());
  return out;
}

// Closing flushes the buffer, and the stream remembers earlier failures, so this one check also
// catches writes that failed along the way, such as on a full disk. Without it a short file would
// pass as written.
void close_out(std::ofstream& out, const std::filesystem::path& path) {
  out.close();
  if (!out) throw vb::RuntimeError(75, "Não foi possível gravar o arquivo " + path.string());
}

std::string rtf_text(std::string_view text) {
  std::string out;
  for (char32_t cp : code_points(text)) {
    if (cp == '\\' || cp == '{' || cp == '}') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else {
      const int signed_cp = cp > 0x7FFF ? static_cast<int>(cp) - 0x10000 : static_cast<int>(cp);
      out += "\\u" + std::to_string(signed_cp) + "?";
    }
  }
  return out;
}

// A twip is a twentieth of a point: 595.28 points give 11906.
long twips(double points) { return std::lround(points * 20); }

// The rows of a page: its text runs by the height of their boxes' tops, left to right.
std::map<long, std::vector<const TextRun*>> text_rows(const Page& page) {
  // Keys are tenths of a point, so tops of 100.01 and 100.04 share row 1000 despite small rounding
  // differences. The map's order runs down the page. The pointers refer into `page`, which must
  // outlive the result.
  std::map<long, std::vector<const TextRun*>> rows;
  for (const PageItem& item : page.items) {
    if (const auto* run = std::get_if<TextRun>(&item))
      rows[std::lround(run->box.y * 10)].push_back(run);
  }
  for (auto& [y, runs] : rows) {
    // Stable, so runs that start at the same x stay in drawing order.
    std::stable_sort(runs.begin(), runs.end(),
                     [](const TextRun* a, const TextRun* b) { return a->box.x < b->box.x; });
  }
  return rows;
}

// A number as the report prints it ("1.234,50", "-7,25"): its value and its decimals.
bool printed_number(const std::string& text, double& value, int& decimals) {
  // The decimal comma is required and thousands must be grouped with dots: "12" and "1234,50" do
  // not match. Whole numbers such as codes therefore stay text and keep their leading zeros. On a
  // mismatch the output arguments are left untouched.
  static const std::regex pattern(R"(^-?\d{1,3}(\.\d{3})*,\d+$)");
  if (!std::regex_match(text, pattern)) return false;
  std::string plain;
  for (char c : text) {
    if (c == '.') continue;
    plain += c == ',' ? '.' : c;
  }
  value = std::stod(plain);
  // For "1.234,50" the comma is at index 5 of 8 characters, which leaves 2 decimals.
  decimals = static_cast<int>(text.size() - text.find(',') - 1);
  return true;
}

// The numbers must match the order of the font table in write_rtf's header.
const char* rtf_font(FontFamily family) {
  switch (family) {
    case FontFamily::Serif:
      return "\\f1";
    case FontFamily::Mono:
      return "\\f2";
    default:
      return "\\f0";
  }
}

// Two decimals give "#,##0.00", none gives "#,##0". Masks use "," and "." in this fixed role; the
// spreadsheet shows the separators of its own locale.
std::string decimals_mask(int decimals) {
  return "#,##0" + (decimals > 0 ? "." + std::string(decimals, '0') : std::string());
}

using Workbook = std::unique_ptr<lxw_workbook, void (*)(lxw_workbook*)>;

// The deleter closes the workbook when an exception leaves a writer early, which frees the
// library's memory. The normal path ends in close_workbook, because a deleter cannot report a
// failure.
Workbook open_workbook(const std::filesystem::path& path) {
  Workbook book(workbook_new(path.string().c_str()), [](lxw_workbook* b) {
    if (b) workbook_close(b);
  });
  if (!book) throw vb::RuntimeError(75, "Não foi possível gravar o arquivo " + path.string());
  return book;
}

lxw_worksheet* add_sheet(lxw_workbook* book, const std::string& title,
                         const std::filesystem::path& path) {
  // Spreadsheets limit a sheet name to 31 characters and forbid the ones replaced below. Those are
  // all ASCII, so the byte-wise loop cannot hit part of an accented letter.
  std::string sheet_name = title.empty() ? "Relatório" : vb::Left(title, 31);
  for (char& c : sheet_name) {
    if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos) c = ' ';
  }
  lxw_worksheet* sheet = workbook_add_worksheet(book, sheet_name.c_str());
  // A name the library still refuses falls back to its default one, so an odd title does not stop
  // the export.
  if (!sheet) sheet = workbook_add_worksheet(book, nullptr);
  if (!sheet) throw vb::RuntimeError(75, "Não foi possível gravar o arquivo " + path.string());
  return sheet;
}

void close_workbook(Workbook& book, const std::filesystem::path& path) {
  // workbook_close also frees the workbook, so ownership is released first; otherwise the deleter
  // would close it a second time. The library writes the file only here, so an unwritable path
  // shows up at this point.
  lxw_workbook* raw = book.release();
  if (workbook_close(raw) != LXW_NO_ERROR) {
    throw vb::RuntimeError(75, "Não foi possível gravar o arquivo " + path.string());
  }
}

// A1 name of a column (0 is "A").
std::string column_name(int col) {
  // Letters count from 1 with no zero digit, hence the c - 1. Column 27 starts as c = 28: it gives
  // "B", then c = 1 gives "A" in front, so "AB".
  std::string name;
  for (int c = col + 1; c > 0; c = (c - 1) / 26)
    name.insert(name.begin(), char('A' + (c - 1) % 26));
  return name;
}

// The workbook of a table: the header row (bold, kept in view), the records, then the sums
// of the summed columns as formulas and the total rows as values, in bold.
void write_sheet(const RenderedReport& report, const std::filesystem::path& path) {
  const Sheet& table = report.sheet;
  Workbook book = open_workbook(path);
  lxw_worksheet* sheet = add_sheet(book.get(), report.title, path);
  // One format per mask and weight, shared by all cells that need it. The workbook owns them, so
  // they are not freed here.
  std::map<std::pair<std::string, bool>, lxw_format*> formats;
  auto format = [&](const std::string& mask, bool bold) {
    auto& f = formats[{mask, bold}];
    if (!f) {
      f = workbook_add_format(book.get());
      if (!mask.empty()) format_set_num_format(f, mask.c_str());
      if (bold) format_set_bold(f);
    }
    return f;
  };
  // Widths are in characters and grow with the content; cells beyond the last header are written
  // but do not widen anything.
  std::vector<double> widths(table.headers.size(), 8);
  auto put = [&](lxw_row_t row, std::size_t col, const SheetValue& v, bool bold) {
    const auto c = static_cast<lxw_col_t>(col);
    switch (v.kind) {
      case SheetValue::Kind::Empty:
        return;
      case SheetValue::Kind::Text:
        worksheet_write_string(sheet, row, c, v.text.c_str(), bold ? format("", true) : nullptr);
        if (col < widths.size()) widths[col] = std::max(widths[col], 1.1 * v.text.size());
        return;
      case SheetValue::Kind::Number:
        worksheet_write_number(sheet, row, c, v.number, format(v.format, bold));
        if (col < widths.size()) widths[col] = std::max(widths[col], 14.0);
        return;
      case SheetValue::Kind::Date: {
        lxw_datetime when{};
        const vb::DateTime d = vb::DateTime::from_serial(v.number);
        when.year = vb::Year(d);
        when.month = vb::Month(d);
        when.day = vb::Day(d);
        when.hour = vb::Hour(d);
        when.min = vb::Minute(d);
        when.sec = vb::Second(d);
        worksheet_write_datetime(sheet, row, c, &when, format(v.format, bold));
        if (col < widths.size()) widths[col] = std::max(widths[col], v.format.size() + 2.0);
        return;
      }
    }
  };
  for (std::size_t col = 0; col < table.headers.size(); ++col) {
    worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(col), table.headers[col].c_str(),
                           format("", true));
    // A larger factor than for record texts, since headers are bold.
    widths[col] = std::max(widths[col], 1.2 * table.headers[col].size());
  }
  worksheet_freeze_panes(sheet, 1, 0);
  lxw_row_t row = 1;
  for (const auto& record : table.rows) {
    for (std::size_t col = 0; col < record.size(); ++col) put(row, col, record[col], false);
    ++row;
  }
  // `row` is the 0-based row after the last record, which equals the 1-based number of that
  // record's row. With three records it is 4, and the sums cover rows 2 to 4.
  const lxw_row_t last_record = row;  // one past, 1-based in A1 names
  bool any_sum = false;
  for (bool s : table.summed) any_sum = any_sum || s;
  // Without records the range would run backwards, from row 2 to row 1, so no sum row is written.
  if (any_sum && !table.rows.empty()) {
    for (std::size_t col = 0; col < table.summed.size(); ++col) {
      if (!table.summed[col]) continue;
      std::string mask;
      double total = 0;
      for (const auto& record : table.rows) {
        if (col < record.size() && record[col].kind == SheetValue::Kind::Number) {
          total += record[col].number;
          // The sum takes the format of the column's first numeric cell.
          if (mask.empty()) mask = record[col].format;
        }
      }
      const std::string name = column_name(static_cast<int>(col));
      const std::string sum = "=SUM(" + name + "2:" + name + std::to_string(last_record) + ")";
      // The total computed here is stored as the formula's result, so programs that do not
      // recalculate still show it.
      worksheet_write_formula_num(sheet, row, static_cast<lxw_col_t>(col), sum.c_str(),
                                  format(mask, true), total);
    }
    // The label goes in the first column only when no sum stands there.
    if (!table.summed.empty() && !table.summed[0])
      worksheet_write_string(sheet, row, 0, "Total", format("", true));
    ++row;
  }
  for (const auto& record : table.totals) {
    for (std::size_t col = 0; col < record.size(); ++col) put(row, col, record[col], true);
    ++row;
  }
  for (std::size_t col = 0; col < widths.size(); ++col) {
    worksheet_set_column(sheet, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col),
                         std::clamp(widths[col], 6.0, 60.0), nullptr);
  }
  close_workbook(book, path);
}

}  // namespace

const std::vector<PaperSize>& paper_sizes() {
  static const std::vector<PaperSize> sizes = [] {
    // 72 points to the inch and 25.4 mm to the inch: 215.9 × 279.4 mm gives 612 × 792.
    auto mm = [](double w, double h) { return std::make_pair(w * 72 / 25.4, h * 72 / 25.4); };
    std::vector<PaperSize> out;
    // A4 repeats the default numbers of PaperSize and PageSetup; converting 210 mm would give
    // 595.2756, which differs from them.
    for (const auto& [name, size] : std::vector<std::pair<std::string, std::pair<double, double>>>{
             {"A4", {595.28, 841.89}},
             {"Carta", mm(215.9, 279.4)},
             {"Ofício", mm(215.9, 355.6)},
             {"A5", mm(148, 210)},
             {"A3", mm(297, 420)}})
      out.push_back({name, size.first, size.second});
    return out;
  }();
  return sizes;
}

// The value's type decides the kind of cell and the printed text mostly its format, so a number
// keeps digits that printing rounded away. Values of other types, null included, are judged by the
// printed text alone, and a blank text leaves the cell Empty.
SheetValue sheet_value(const db::Value& value, std::string_view shown_text) {
  SheetValue out;
  const std::string shown = vb::Trim(shown_text);
  double printed = 0;
  int decimals = 0;
  const bool number_printed = printed_number(shown, printed, decimals);
  switch (value.kind()) {
    case db::Value::Kind::Integer:
      out.kind = SheetValue::Kind::Number;
      out.number = value.to_double();
      // Integers printed without decimals get no thousands separator: 1234 shows as 1234.
      out.format = number_printed ? decimals_mask(decimals) : "0";
      return out;
    case db::Value::Kind::Double:
    case db::Value::Kind::Currency:
      out.kind = SheetValue::Kind::Number;
      out.number = value.to_double();
      out.format = decimals_mask(number_printed ? decimals : 2);
      return out;
    case db::Value::Kind::Date: {
      const vb::DateTime d = value.as_date();
      out.kind = SheetValue::Kind::Date;
      out.number = d.to_serial();
      // The time is shown only when the value is not exactly midnight.
      out.format =
          d.micros() % vb::DateTime::kMicrosPerDay == 0 ? "dd/mm/yyyy" : "dd/mm/yyyy hh:mm:ss";
      return out;
    }
    default:
      break;
  }
  if (number_printed) {
    out.kind = SheetValue::Kind::Number;
    out.number = printed;
    out.format = decimals_mask(decimals);
  } else if (!shown.empty()) {
    out.kind = SheetValue::Kind::Text;
    out.text = shown;
  }
  return out;
}

std::vector<std::string> page_lines(const RenderedReport& report, int page_index) {
  std::vector<std::string> lines;
  if (page_index < 0 || page_index >= static_cast<int>(report.pages.size())) return lines;
  const Page& page = report.pages[page_index];
  std::map<long, std::string> by_height;
  for (const auto& [y, runs] : text_rows(page)) {
    std::string line;
    for (const TextRun* run : runs) {
      const std::string text = vb::Trim(run->text);
      if (text.empty()) continue;
      line += (line.empty() ? "" : "  ") + text;
    }
    by_height[y] = line;
  }
  // Nine tenths of the width between the margins: on upright A4 with default margins, (595.28 -
  // 56.7) × 0.9, about 485 points. Shorter lines, such as those over a total, are ignored.
  const double across = (report.setup.width() - 2 * report.setup.margin) * 0.9;
  for (const PageItem& item : page.items) {
    const auto* rule = std::get_if<Line>(&item);
    if (rule && rule->y1 == rule->y2 && std::abs(rule->x2 - rule->x1) >= across) {
      // A rule sits in the middle of its row: it reads before the row that follows.
      by_height[std::lround(rule->y1 * 10)] = "---";
    }
  }
  for (auto& [y, line] : by_height) {
    // Rows holding only blank runs were kept as empty texts and drop out here.
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

// Only the run's text is trimmed, so a `text` with outer blanks matches nothing. The pointer
// refers into the page's items and is invalidated when they change.
const TextRun* find_run(const Page& page, std::string_view text) {
  for (const PageItem& item : page.items) {
    const auto* run = std::get_if<TextRun>(&item);
    if (run && vb::Trim(run->text) == text) return run;
  }
  return nullptr;
}

void write_pdf(const RenderedReport& report, const std::filesystem::path& path) {
  PageOutput* output = page_output();
  if (!output) {
    throw vb::RuntimeError(75, "Não foi possível gravar o arquivo " + path.string() +
                                   ": nenhum gerador de PDF está disponível.");
  }
  output->write_pdf(report, path);
}

// The default for outputs that draw no pictures; a renderer that can draw them overrides it.
void PageOutput::write_png(const RenderedReport&, const std::filesystem::path& path, int, int) {
  throw vb::RuntimeError(75, "Não foi possível gravar o arquivo " + path.string() +
                                 ": nenhum gerador de imagens está disponível.");
}

void write_png(const RenderedReport& report, const std::filesystem::path& path, int width,
               int height) {
  PageOutput* output = page_output();
  // An empty report or a size without pixels fails here, so the output can count on a first page
  // and a positive size.
  if (!output || report.pages.empty() || width <= 0 || height <= 0) {
    throw vb::RuntimeError(75, "Não foi possível gravar o arquivo " + path.string() +
                                   ": nenhum gerador de imagens está disponível.");
  }
  output->write_png(report, path, width, height);
}

// Rich text that word processors open as the printed page: every text run in a frame at its
// place on the page, rules and boxes as framed borders.
void write_rtf(const RenderedReport& report, const std::filesystem::path& path) {
  const PageSetup& s = report.setup;
  std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New "
      "Roman;}{\\f2\\fmodern Courier New;}}\n";
  rtf += "\\paperw" + std::to_string(twips(s.width())) + "\\paperh" +
         std::to_string(twips(s.height()));
  if (s.landscape) rtf += "\\landscape";
  // Frames are placed from the page's edges, so the margins are zero.
  rtf += "\\margl0\\margr0\\margt0\\margb0\n";
  // Position and size of a paragraph frame, measured from the page. The minus after \absh makes
  // the height exact instead of a minimum. Sizes stay at 1 twip or more because 0 would mean
  // automatic.
  auto frame = [](const Rect& r) {
    return "\\pard\\plain\\phpg\\pvpg\\posx" + std::to_string(twips(r.x)) + "\\posy" +
           std::to_string(twips(r.y)) + "\\absw" + std::to_string(std::max(1L, twips(r.w))) +
           "\\absh-" + std::to_string(std::max(1L, twips(r.h)));
  };
  for (std::size_t i = 0; i < report.pages.size(); ++i) {
    // The break goes before each page but the first, so no blank page follows the last.
    if (i > 0) rtf += "\\page\n";
    // An empty paragraph anchors the page's frames.
    rtf += "\\pard\\plain\\fs2\\par\n";
    for (const PageItem& item : report.pages[i].items) {
      if (const auto* run = std::get_if<TextRun>(&item)) {
        // \fs counts half points, so size 8 is \fs16. The blank before the text ends the last
        // control word; without it a leading letter or digit would be read as part of that word.
        // The braces keep the formatting from reaching the next item.
        rtf += "{" + frame(run->box) +
               (run->align == Align::Right    ? "\\qr"
                : run->align == Align::Center ? "\\qc"
                                              : "\\ql") +
               rtf_font(run->font.family) + "\\fs" +
               std::to_string(std::lround(run->font.size * 2)) + (run->font.bold ? "\\b" : "") +
               (run->font.italic ? "\\i" : "") + " " + rtf_text(run->text) + "\\par}\n";
      } else if (const auto* line = std::get_if<Line>(&item); line && line->y1 == line->y2) {
        // A frame 1 point high whose bottom edge lies on the rule, drawn as its bottom border.
        // Lines that are not horizontal, pictures and bar codes match no branch and write nothing.
        const Rect r{std::min(line->x1, line->x2), line->y1 - 1, std::abs(line->x2 - line->x1), 1};
        rtf += "{" + frame(r) + "\\brdrb\\brdrs\\brdrw" +
               std::to_string(std::max(1L, twips(line->width))) + "\\fs2\\par}\n";
      } else if (const auto* box = std::get_if<Box>(&item); box && box->line_width > 0) {
        rtf += "{" + frame(box->box) + "\\box\\brdrs\\brdrw" +
               std::to_string(std::max(1L, twips(box->line_width))) + "\\fs2\\par}\n";
      }
    }
  }
  rtf += "}\n";
  // The file is opened only once the whole text is built, so a failure while building leaves an
  // existing file intact.
  std::ofstream out = open_out(path);
  out << rtf;
  close_out(out, path);
}

// A workbook with one sheet: a row per printed row, a column per place where the report's
// texts start; printed numbers become numbers with their decimals.
void write_xlsx(const RenderedReport& report, const std::filesystem::path& path) {
  if (!report.sheet.empty()) {
    write_sheet(report, path);
    return;
  }
  // Starts are collected over all pages before anything is written, so texts at the same x, to the
  // nearest point, share a column throughout.
  std::set<long> starts;
  for (const Page& page : report.pages) {
    for (const PageItem& item : page.items) {
      if (const auto* run = std::get_if<TextRun>(&item)) starts.insert(std::lround(run->box.x));
    }
  }
  std::map<long, int> column_of;
  // The set is sorted, so columns number from left to right: starts at 28, 120 and 300 become 0, 1
  // and 2.
  for (long x : starts) column_of.emplace(x, static_cast<int>(column_of.size()));

  Workbook book = open_workbook(path);
  lxw_worksheet* sheet = add_sheet(book.get(), report.title, path);
  lxw_format* bold = workbook_add_format(book.get());
  format_set_bold(bold);
  std::map<std::pair<int, bool>, lxw_format*> number_formats;
  auto number_format = [&](int decimals, bool is_bold) {
    auto& f = number_formats[{decimals, is_bold}];
    if (!f) {
      f = workbook_add_format(book.get());
      format_set_num_format(f, decimals_mask(decimals).c_str());
      if (is_bold) format_set_bold(f);
    }
    return f;
  };
  std::map<int, double> widths;
  lxw_row_t row = 0;
  for (const Page& page : report.pages) {
    for (const auto& [y, runs] : text_rows(page)) {
      for (const TextRun* run : runs) {
        const std::string text = vb::Trim(run->text);
        if (text.empty()) continue;
        const int col = column_of[std::lround(run->box.x)];
        // Widths come from the boxes, in points, and the widest box of a column wins.
        widths[col] = std::max(widths[col], run->box.w);
        double value = 0;
        int decimals = 0;
        if (printed_number(text, value, decimals)) {
          worksheet_write_number(sheet, row, static_cast<lxw_col_t>(col), value,
                                 number_format(decimals, run->font.bold));
        } else {
          worksheet_write_string(sheet, row, static_cast<lxw_col_t>(col), text.c_str(),
                                 run->font.bold ? bold : nullptr);
        }
      }
      // Rows run on from page to page with no gap.
      ++row;
    }
  }
  for (const auto& [col, w] : widths) {
    worksheet_set_column(sheet, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col),
                         std::clamp(w / 5.5, 4.0, 80.0), nullptr);
  }
  close_workbook(book, path);
}

}  // namespace reports
