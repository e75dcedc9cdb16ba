// The page model of a rendered report: pages of positioned drawing in points from the page's
// top left corner (text runs in proportional fonts, lines, boxes, images and bar codes), free
// of any toolkit. The renderer beside the desktop draws it for the preview, PDF and printers;
// the spreadsheet and rich-text writers read the text runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/db/value.h"

namespace reports {

// A sheet of paper: its name and its size standing upright, in points.
struct PaperSize {
  std::string name;
  double width = 595.28;
  double height = 841.89;
};
// The sizes a report can be printed on, A4 first.
const std::vector<PaperSize>& paper_sizes();

struct PageSetup {
  bool landscape = false;
  double font_size = 8;         // the body text; a template's columns are measured in it
  double margin = 28.35;        // points (1 cm)
  double paper_width = 595.28;  // the sheet standing upright (A4 unless chosen)
  double paper_height = 841.89;

  double width() const { return landscape ? paper_height : paper_width; }  // points
  double height() const { return landscape ? paper_width : paper_height; }
  // The pitch of a template column and the height of a text row.
  double column_width() const { return font_size * 0.6; }
  double line_height() const { return font_size * 1.25; }
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  double right() const { return x + w; }
  double bottom() const { return y + h; }
  bool operator==(const Rect&) const = default;
};

enum class FontFamily { Sans, Serif, Mono };
enum class Align { Left, Center, Right };

struct Font {
  FontFamily family = FontFamily::Sans;
  double size = 8;
  bool bold = false;
  bool italic = false;
};

// Text drawn in its box: aligned within it, centred in its height, cut at its edges.
struct TextRun {
  Rect box;
  std::string text;  // UTF-8
  Font font;
  Align align = Align::Left;
  Rgb color;
};

struct Line {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  double width = 0.5;
  Rgb color;
};

// A rectangle: its border (none at width 0) and an optional fill.
struct Box {
  Rect box;
  double line_width = 0.5;
  Rgb stroke;
  bool filled = false;
  Rgb fill{255, 255, 255};
};

// A picture file fitted into its box, keeping its proportions.
struct Picture {
  Rect box;
  std::filesystem::path file;
};

enum class Symbology { Interleaved2of5, Code128, Ean13, QrCode };

// A bar code: its bars (or modules) already placed, as filled rectangles in page points.
struct Barcode {
  Rect box;
  Symbology symbology = Symbology::Code128;
  std::string data;
  std::vector<Rect> bars;
};

using PageItem = std::variant<TextRun, Line, Box, Picture, Barcode>;

struct Page {
  std::vector<PageItem> items;
};

// One cell of a spreadsheet: a text, or a number or date with the format it shows in.
struct SheetValue {
  enum class Kind { Empty, Text, Number, Date } kind = Kind::Empty;
  std::string text;    // Text
  double number = 0;   // Number; Date: days since 1899-12-30, the time as the fraction
  std::string format;  // Number, Date: as spreadsheets write it ("#,##0.00", "dd/mm/yyyy")
};

// The table behind the pages, as a spreadsheet takes it: one header row, the records, and
// the totals in a last row (the columns summed, or the total rows the caller printed).
struct Sheet {
  std::vector<std::string> headers;
  std::vector<std::vector<SheetValue>> rows;
  std::vector<bool> summed;                     // per column: a sum under the records
  std::vector<std::vector<SheetValue>> totals;  // rows printed as totals, after the records
  bool empty() const { return headers.empty(); }
};

// The cell for a value as it was printed (`shown`): numbers and dates keep their value and
// take the format they printed in (money with its two decimals); a text printed as a number
// ("1.234,50") becomes that number; anything else is the text shown.
SheetValue sheet_value(const db::Value& value, std::string_view shown);

struct RenderedReport {
  std::string title;
  PageSetup setup;
  std::vector<Page> pages;
  Sheet sheet;  // empty when the pages have no table behind them
};

// The text runs of one page as lines: runs whose boxes start at the same height, left to
// right, joined by two blanks; a line drawn across the page is "---". For reading a page in
// tests and logs.
std::vector<std::string> page_lines(const RenderedReport& report, int page_index);
// The first text run of the page whose text, trimmed, equals `text`; null when none does.
const TextRun* find_run(const Page& page, std::string_view text);

// Writers; each raises vb::RuntimeError 75 when the file cannot be written. PDF goes through
// the page output the program registered (page_output.h).
void write_pdf(const RenderedReport& report, const std::filesystem::path& path);
// The first page as a PNG picture of `width` × `height` pixels, through the registered output.
void write_png(const RenderedReport& report, const std::filesystem::path& path, int width,
               int height);
void write_rtf(const RenderedReport& report, const std::filesystem::path& path);
void write_xlsx(const RenderedReport& report, const std::filesystem::path& path);

}  // namespace reports
