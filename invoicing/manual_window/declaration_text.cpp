#include "invoicing/manual_window/declaration_text.h"

#include <fmt/format.h>

#include <optional>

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

// Digits with "." and "," marks, the right-most mark the decimal one; empty reads as 0.
std::optional<double> number_of(const std::string& raw) {
  const std::string text = vb::Trim(raw);
  if (text.empty()) return 0.0;
  size_t start = (text[0] == '-' || text[0] == '+') ? 1 : 0;
  const size_t mark = text.find_last_of(".,");
  std::string plain = text[0] == '-' ? "-" : "";
  bool digits = false;
  for (size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      plain += c;
      digits = true;
    } else if (c == '.' || c == ',') {
      if (i == mark) plain += '.';
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  return std::stod(plain);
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

db::Value value_of(const FieldSpec& f, const std::string& raw, int line) {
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
      const std::optional<double> n = number_of(raw);
      if (!n || (f.kind == Kind::Whole && *n != static_cast<double>(static_cast<long>(*n))))
        refuse(line, fmt::format("\"{}\" em \"{}\" não é um número.", raw, f.name));
      return f.kind == Kind::Whole ? db::Value(static_cast<long>(*n)) : db::Value(*n);
    }
  }
  return db::Value();
}

}  // namespace

std::vector<DeclarationRow> read_declaration_text(std::string_view text) {
  const std::vector<std::string> lines = lines_of(text);
  std::vector<DeclarationRow> rows;
  if (lines.empty()) return rows;
  std::vector<const FieldSpec*> header;
  for (const std::string& name : split(lines[0])) header.push_back(spec_of(name));
  for (size_t i = 1; i < lines.size(); ++i) {
    const int line = static_cast<int>(i) + 1;
    const std::vector<std::string> values = split(lines[i]);
    if (values.size() > header.size())
      refuse(line,
             fmt::format("{} campos, mais que os {} do cabeçalho.", values.size(), header.size()));
    DeclarationRow row;
    // An empty line holds no field at all: its row keeps only its key.
    if (!lines[i].empty()) {
      for (size_t k = 0; k < values.size(); ++k) {
        const FieldSpec* f = header[k];
        if (f == nullptr) continue;
        const db::Value v = value_of(*f, values[k], line);
        row[f->column] = v;
        if (f->second_column != nullptr) row[f->second_column] = v;
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace invoicing::manual
