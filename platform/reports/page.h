// The page model of a rendered report: pages of text runs and rules placed on a grid of
// fixed-pitch character cells, which the PDF, RTF and spreadsheet writers and the preview read.
// Positions are kept both in grid cells (row, column) and in points from the page's top left.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace reports {

struct PageSetup {
  bool landscape = false;
  double font_size = 8;
  double margin = 28.35;  // points (1 cm)

  double width() const { return landscape ? 841.89 : 595.28; }  // A4, points
  double height() const { return landscape ? 595.28 : 841.89; }
  double char_width() const { return font_size * 0.6; }  // Courier's advance
  double line_height() const { return font_size * 1.25; }
  int columns() const { return static_cast<int>((width() - 2 * margin) / char_width()); }
  int rows() const { return static_cast<int>((height() - 2 * margin) / line_height()); }
};

struct PageItem {
  enum class Kind { Text, Rule } kind = Kind::Text;
  int row = 0;
  int column = 0;
  std::string text;  // Text: already fitted to its cell
  bool bold = false;
};

struct Page {
  std::vector<PageItem> items;
};

struct RenderedReport {
  std::string title;
  PageSetup setup;
  std::vector<Page> pages;
};

// One page as lines of text, rules drawn with "-", trailing blanks dropped.
std::string page_text(const RenderedReport& report, int page_index);

// Writers; each raises vb::RuntimeError 75 when the file cannot be written.
void write_pdf(const RenderedReport& report, const std::filesystem::path& path);
void write_rtf(const RenderedReport& report, const std::filesystem::path& path);
void write_spreadsheet(const RenderedReport& report, const std::filesystem::path& path);

}  // namespace reports
