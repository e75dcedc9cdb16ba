// The files a count is read from: the data collector's text in its two layouts and the
// ";"-separated count file. Each line gives a product code, a quantity and, in the count file,
// a unit cost; the file is 8-bit text (or UTF-8) whose lines end with CR, with or without LF.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace stock::inventory {

enum class CountFile { CollectorV1, CollectorV2, Csv };

struct CountFileLine {
  std::string code;
  double quantity = 0;
  std::optional<double> cost;  // the count file's; the collector's lines carry none
};

// One line read by its layout. A count-file line with fewer than three fields (an empty line
// included), or a quantity or cost that is not a number of the layout (a decimal comma, four
// decimals at most, never negative, empty, NaN, an infinity, hexadecimal or an exponent),
// raises std::runtime_error naming the line's number and column.
CountFileLine read_count_line(CountFile kind, const std::string& line, int number);

// Hands each line of the file over in order, read one at a time after its size was checked
// against the limit of imported files; a line that is not UTF-8 is read as the workstation's
// 8-bit text (CP1252). A file that cannot be read raises std::runtime_error with the reason.
void read_file_lines(const std::string& path,
                     const std::function<void(const std::string& line, int number)>& each);

// One line of the ";"-separated adjustment file: code, signed quantity, document, remark.
struct AdjustmentFileLine {
  std::string code, document, remark;
  double quantity = 0;
};
// Fewer than four fields (an empty line included), or a quantity that is not a number of the
// layout (signed), raises std::runtime_error naming the line and column.
AdjustmentFileLine read_adjustment_line(const std::string& line, int number);

}  // namespace stock::inventory
