// The component lists a technical sheet imports: lines of a CSV file (a code, ";" and a
// quantity) or cells pasted from a spreadsheet (a code, a tab and a quantity, one row a line),
// read into codes and quantities, and the products those codes name looked up at once.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace products::technical_sheet {

struct ListedLine {
  std::string code;
  double qty = 0;
};

// A number typed with either mark ("2,5", "1.234,5", "2.5"): the right-most "," or "." is the
// decimal mark; every decimal is kept. 0 for a text that is not a number.
double typed_number(std::string_view text, bool* numeric = nullptr);

// The lines of a CSV file, read one at a time after the file was measured against the limit of
// imported files (8-bit text): double quotes removed; a line without ";" after its first
// character is skipped; the text after the first ";" is the quantity, a number above zero whose
// right-most "," or "." is the decimal mark. A first line whose quantity holds no digit names the
// columns and is skipped; any other quantity that is not such a number raises
// std::runtime_error naming the line and column, and the file gives no line.
std::vector<ListedLine> read_csv_file(const std::filesystem::path& path);
// Pasted cells: rows end in CR LF (the last one may not); a row without a tab ends the list; a
// row whose quantity is not a number above zero is skipped.
std::vector<ListedLine> parse_pasted(std::string_view text);

struct ListedProduct {
  std::string code;
  std::string description;
  std::string unit;
  double qty = 0;
  std::string key;
};
// The lines whose code names a product (the first product of the code), in the order of the
// lines; one statement for the whole list.
std::vector<ListedProduct> look_up(db::Connection& conn, const std::vector<ListedLine>& lines);

}  // namespace products::technical_sheet
