#include "stock/inventory/count_import.h"

#include <stdexcept>

#include "core/text/strict_reader.h"
#include "platform/vb/strings.h"

namespace stock::inventory {
namespace {

// The columns of the files: a decimal comma, four decimals at most.
const vb::Currency kMaxQuantity = vb::Currency::from_units(999'999'999);
const core::FileNumber kCountQuantity{.name = "Quantidade", .max = kMaxQuantity};
const core::FileNumber kCost{.name = "Custo", .max = vb::Currency::from_units(999'999'999'999)};
const core::FileNumber kAdjustmentQuantity{
    .name = "Quantidade", .negative = true, .max = kMaxQuantity};

// The field read strictly; a refusal raises std::runtime_error naming the line and column.
double number_of(const std::string& text, const core::FileNumber& column, int line,
                 std::size_t column_number) {
  return core::number_field(text, column, static_cast<std::size_t>(line), column_number)
      .to_double();
}

// Characters `from` (1-based) for `count` characters, as far as the line goes.
std::string part(const std::string& line, std::size_t from, std::size_t count) {
  return from - 1 < line.size() ? line.substr(from - 1, count) : std::string();
}

}  // namespace

CountFileLine read_count_line(CountFile kind, const std::string& line, int number) {
  CountFileLine out;
  switch (kind) {
    case CountFile::CollectorV1:
      out.code = vb::Trim(part(line, 1, 30));
      out.quantity = number_of(line.size() > 5 ? line.substr(line.size() - 5) : line,
                               kCountQuantity, number, line.size() > 5 ? line.size() - 4 : 1);
      break;
    case CountFile::CollectorV2:
      out.code = vb::Trim(part(line, 11, 30));
      out.quantity = number_of(part(line, 55, 15), kCountQuantity, number, 55);
      break;
    case CountFile::Csv: {
      const std::vector<std::string> f = vb::Split(line, ";");
      if (line.empty() || f.size() < 3)
        throw std::runtime_error("Linha " + std::to_string(number) +
                                 ": a linha deve conter os campos Código, Custo e Quantidade.");
      // Trailing blanks never make a code another one.
      out.code = vb::RTrim(f[0]);
      out.cost = number_of(f[1], kCost, number, 2);
      out.quantity = number_of(f[2], kCountQuantity, number, 3);
      break;
    }
  }
  return out;
}

AdjustmentFileLine read_adjustment_line(const std::string& line, int number) {
  const std::vector<std::string> f = vb::Split(line, ";");
  if (line.empty() || f.size() < 4)
    throw std::runtime_error(
        "Linha " + std::to_string(number) +
        ": a linha deve conter os campos Código, Quantidade, Documento e Observações.");
  return {vb::RTrim(f[0]), f[2], f[3], number_of(f[1], kAdjustmentQuantity, number, 2)};
}

void read_file_lines(const std::string& path,
                     const std::function<void(const std::string& line, int number)>& each) {
  core::each_import_line(path, "UTF-8", [&](std::string& line, std::size_t number) {
    each(line, static_cast<int>(number));
  });
}

}  // namespace stock::inventory
