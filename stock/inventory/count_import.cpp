#include "stock/inventory/count_import.h"

#include <stdexcept>

#include "core/data/marn_generic_sql.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

namespace stock::inventory {
namespace {

double number_of(const std::string& text) {
  return vb::Val(Marn_Generic::SqlNumber(db::Value(vb::Trim(text)), 2));
}

// Characters `from` (1-based) for `count` characters, as far as the line goes.
std::string part(const std::string& line, std::size_t from, std::size_t count) {
  return from - 1 < line.size() ? line.substr(from - 1, count) : std::string();
}

}  // namespace

std::vector<std::string> text_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::string current;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\r' && c != '\n') {
      current += c;
      continue;
    }
    lines.push_back(std::move(current));
    current.clear();
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  if (!current.empty()) lines.push_back(std::move(current));
  return lines;
}

CountFileLine read_count_line(CountFile kind, const std::string& line, int number) {
  CountFileLine out;
  switch (kind) {
    case CountFile::CollectorV1:
      out.code = vb::Trim(part(line, 1, 30));
      out.quantity = number_of(line.size() > 5 ? line.substr(line.size() - 5) : line);
      break;
    case CountFile::CollectorV2:
      out.code = vb::Trim(part(line, 11, 30));
      out.quantity = number_of(part(line, 55, 15));
      break;
    case CountFile::Csv: {
      const std::vector<std::string> f = vb::Split(line, ";");
      if (line.empty() || f.size() < 3)
        throw std::runtime_error("Linha " + std::to_string(number) +
                                 ": a linha deve conter os campos Código, Custo e Quantidade.");
      // Trailing blanks never make a code another one.
      out.code = vb::RTrim(f[0]);
      out.cost = number_of(f[1]);
      out.quantity = number_of(f[2]);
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
  return {vb::RTrim(f[0]), f[2], f[3], number_of(f[1])};
}

std::string read_count_file(const std::string& path) {
  try {
    return vb::read_text_file(path, "UTF-8");
  } catch (const std::exception&) {
    return vb::read_text_file(path, "CP1252");
  }
}

}  // namespace stock::inventory
