#include "invoicing/manual_window/declaration_text.h"

#include <fmt/format.h>

#include <optional>

#include "core/text/strict_reader.h"
#include "platform/vb/datetime.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace invoicing::manual {

namespace {

enum class Kind { Text, Date, Whole, Number };

struct FieldSpec {
  const char* name;
  const char* column;
  const char* second_column;  // "Base Pis/Cofins" fills two columns
  Kind kind;
};

const FieldSpec kFields[] = {
    {"Nr.DI", "nfpm_di", nullptr, Kind::Text},
    {"Data DI", "nfpm_data_di", nullptr, Kind::Date},
    {"Descricao", "nfpm_produto_descricao", nullptr, Kind::Text},
    {"Adicao", "nfpm_adicao", nullptr, Kind::Whole},
    {"NCM", "nfpm_ncm", nullptr, Kind::Text},
    {"Fob", "nfpm_fob", nullptr, Kind::Number},
    {"Frete", "nfpm_frete", nullptr, Kind::Number},
    {"Seguro", "nfpm_seguro", nullptr, Kind::Number},
    {"Acrescimo", "nfpm_acrescimo", nullptr, Kind::Number},
    {"Deducao", "nfpm_deducao", nullptr, Kind::Number},
    {"Qtde", "nfpm_qtde", nullptr, Kind::Number},
    {"CIF Unitario", "nfpm_cif_unitario", nullptr, Kind::Number},
    {"CIF Total", "nfpm_cit_total", nullptr, Kind::Number},
    {"II Recolhido", "nfpm_ii_recolhido", nullptr, Kind::Number},
    {"% II", "nfpm_ii_perc", nullptr, Kind::Number},
    {"Base do IPI", "nfpm_ipi_valor_base", nullptr, Kind::Number},
    {"% IPI", "nfpm_ipi_perc", nullptr, Kind::Number},
    {"IPI Recolhido", "nfpm_ipi_recolhido", nullptr, Kind::Number},
    {"Base do ICMS", "nfpm_icms_valor_base", nullptr, Kind::Number},
    {"Base Final do ICMS", "nfpm_icms_valor_base_final", nullptr, Kind::Number},
    {"% ICMS", "nfpm_icms_perc", nullptr, Kind::Number},
    {"ICMS", "nfpm_icms_valor", nullptr, Kind::Number},
    {"Base Pis/Cofins", "nfpm_pis_valor_base", "nfpm_cofins_valor_base", Kind::Number},
    {"% Pis", "nfpm_pis_perc", nullptr, Kind::Number},
    {"PIS Recolhido", "nfpm_pis_recolhido", nullptr, Kind::Number},
    {"% Cofins", "nfpm_cofins_perc", nullptr, Kind::Number},
    {"COFINS Recolhido", "nfpm_cofins_recolhido", nullptr, Kind::Number},
    {"Tx. Siscomex", "nfpm_tx_siscomex", nullptr, Kind::Number},
    {"II Unitario", "nfpm_ii_unitario", nullptr, Kind::Number},
};

const FieldSpec* spec_of(const std::string& name) {
  const std::string upper = vb::UCase(name);
  for (const FieldSpec& f : kFields)
    if (vb::UCase(f.name) == upper) return &f;
  return nullptr;
}

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::string current;
  bool open = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(std::move(current));
      current.clear();
      open = false;
    } else {
      current += c;
      open = true;
    }
  }
  if (open) lines.push_back(std::move(current));
  return lines;
}

std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t end = line.find(';', start);
    out.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return out;
    start = end + 1;
  }
}

std::optional<vb::DateTime> date_of(const std::string& raw) {
  const std::string text = vb::Trim(raw);
  int d = 0, m = 0, y = 0;
  char extra = 0;
  if (std::sscanf(text.c_str(), "%2d/%2d/%4d%c", &d, &m, &y, &extra) != 3 || y < 1000)
    return std::nullopt;
  return vb::DateTime::try_from_parts(y, m, d);
}

[[noreturn]] void refuse(int line, const std::string& text) {
  throw vb::RuntimeError(vb::kTypeMismatch, fmt::format("Linha {} do arquivo: {}", line, text),
                         "Importar_TXT_DI");
}

db::Value value_of(const FieldSpec& f, const std::string& raw, int line,
                   std::size_t column_number) {
  switch (f.kind) {
    case Kind::Text:
      return db::Value(raw);
    case Kind::Date: {
      if (vb::Trim(raw).empty()) return db::Value::null();
      const std::optional<vb::DateTime> d = date_of(raw);
      if (!d) refuse(line, fmt::format("\"{}\" em \"{}\" não é uma data.", raw, f.name));
      return db::Value(*d);
    }
    case Kind::Whole:
    case Kind::Number: {
      // Never negative nor empty; an amount's right-most "," or "." is its decimal mark, the
      // other one grouping the thousands.
      const core::FileNumber column{
          .name = f.name,
          .decimal = f.kind == Kind::Whole ? '\0' : core::kEitherDecimal,
          .max = vb::Currency::from_units(f.kind == Kind::Whole ? 999'999 : 999'999'999'999)};
      const core::NumberRead n =
          core::read_number(raw, column, static_cast<std::size_t>(line), column_number);
      if (!n.value) throw vb::RuntimeError(vb::kTypeMismatch, n.problem, "Importar_TXT_DI");
      return f.kind == Kind::Whole
                 ? db::Value(static_cast<long>(n.value->raw() / vb::Currency::kScale))
                 : db::Value(n.value->to_double());
    }
  }
  return db::Value();
}

// The rows of the lines handed over one at a time: the first names the fields.
class DeclarationReader {
 public:
  void line(const std::string& text, int number) {
    if (number == 1) {
      for (const std::string& name : split(text)) header_.push_back(spec_of(name));
      return;
    }
    const std::vector<std::string> values = split(text);
    if (values.size() > header_.size())
      refuse(number,
             fmt::format("{} campos, mais que os {} do cabeçalho.", values.size(), header_.size()));
    DeclarationRow row;
    // An empty line holds no field at all: its row keeps only its key.
    if (!text.empty()) {
      for (size_t k = 0; k < values.size(); ++k) {
        const FieldSpec* f = header_[k];
        if (f == nullptr) continue;
        const db::Value v = value_of(*f, values[k], number, k + 1);
        row[f->column] = v;
        if (f->second_column != nullptr) row[f->second_column] = v;
      }
    }
    rows_.push_back(std::move(row));
  }
  std::vector<DeclarationRow> rows() { return std::move(rows_); }

 private:
  std::vector<const FieldSpec*> header_;
  std::vector<DeclarationRow> rows_;
};

}  // namespace

std::vector<DeclarationRow> read_declaration_text(std::string_view text) {
  DeclarationReader reader;
  int number = 0;
  for (const std::string& line : lines_of(text)) reader.line(line, ++number);
  return reader.rows();
}

std::vector<DeclarationRow> read_declaration_file(const std::filesystem::path& path) {
  DeclarationReader reader;
  core::each_import_line(path, "CP1252", [&](std::string& line, std::size_t number) {
    reader.line(line, static_cast<int>(number));
  });
  return reader.rows();
}

}  // namespace invoicing::manual
