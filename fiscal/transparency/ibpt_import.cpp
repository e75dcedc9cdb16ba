#include "fiscal/transparency/ibpt_import.h"

#include <stdexcept>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/text/strict_reader.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "platform/vb/textfile.h"

namespace fiscal {

namespace {

std::vector<std::string> split(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == ';') {
      fields.emplace_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  return fields;
}

// A rate field: "," or "." as its decimal mark, read strictly and its decimals past the second
// cut; a field that is no such number raises std::runtime_error naming the line and column.
const core::FileNumber kRate{
    .name = "Alíquota", .decimal = core::kEitherDecimal, .max = vb::Currency::from_units(100)};
vb::Currency rate(const std::string& field, std::size_t line, std::size_t column) {
  const vb::Currency read = core::number_field(field, kRate, line, column);
  return vb::Currency::from_raw(read.raw() - read.raw() % (vb::Currency::kScale / 100));
}
const core::FileNumber kKind{.name = "Tipo", .decimal = '\0', .max = vb::Currency::from_units(99)};

bool all_digits(const std::string& text) {
  const std::string t = vb::Trim(text);
  if (t.empty()) return false;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

std::optional<IbptLine> parse_ibpt_line(std::string_view line, IbptLineKind* kind,
                                        std::size_t number) {
  IbptLineKind dummy;
  IbptLineKind& k = kind ? *kind : dummy;
  const std::vector<std::string> f = split(line);
  if (f.size() != 13) {
    k = IbptLineKind::Malformed;
    return std::nullopt;
  }
  k = IbptLineKind::Passed;
  // The header and other lines without a code carry no rates to read.
  if (!all_digits(f[0])) return std::nullopt;
  const vb::Currency federal = rate(f[4], number, 5);
  if (federal <= vb::Currency()) return std::nullopt;
  IbptLine row;
  row.codigo = f[0];
  row.codigo_ex = f[1].empty() ? "00" : f[1];
  row.tipo =
      static_cast<int>(core::number_field(f[2], kKind, number, 3).raw() / vb::Currency::kScale);
  row.descricao = f[3];
  row.federal_nacional = federal;
  row.federal_importado = rate(f[5], number, 6);
  row.estadual = rate(f[6], number, 7);
  row.municipal = rate(f[7], number, 8);
  row.vigencia_inicio = vb::CDate(db::Value(f[8]));
  row.vigencia_fim = vb::CDate(db::Value(f[9]));
  row.chave = f[10];
  row.versao = f[11];
  row.fonte = f[12];
  k = IbptLineKind::Taken;
  return row;
}

IbptImportResult import_ibpt_file(const std::filesystem::path& path) {
  IbptImportResult result;
  std::vector<IbptLine> rows;
  // Measured against the limit of imported files, then read a line at a time.
  core::LineReader reader(path, core::import_file_limit());
  for (std::string raw; reader.next(raw);) {
    const std::string line = vb::convert_encoding(raw, "CP1252", "UTF-8");
    IbptLineKind kind;
    if (auto row = parse_ibpt_line(line, &kind, reader.number())) {
      rows.push_back(std::move(*row));
    } else if (kind == IbptLineKind::Malformed && !line.empty()) {
      ++result.malformed;
    }
  }
  if (!reader.problem().empty()) throw std::runtime_error(reader.problem());
  if (rows.empty()) return result;
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("frmLei_Transparencia.Importar_CSV()");
  conn.execute("DELETE FROM Tabela_Lei_Transparencia");
  for (const IbptLine& r : rows) {
    conn.execute(
        "INSERT INTO Tabela_Lei_Transparencia (ltra_codigo, ltra_codigo_ex, ltra_tipo,"
        " ltra_descricao, ltra_aliquota_federal_nacional, ltra_aliquota_federal_importado,"
        " ltra_aliquota_estadual, ltra_aliquota_municipal, ltra_vigencia_inicio,"
        " ltra_vigencia_fim, ltra_chave, ltra_versao, ltra_fonte)"
        " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13)",
        {db::Value(r.codigo), db::Value(r.codigo_ex), db::Value(r.tipo), db::Value(r.descricao),
         db::Value(r.federal_nacional), db::Value(r.federal_importado), db::Value(r.estadual),
         db::Value(r.municipal), db::Value(r.vigencia_inicio), db::Value(r.vigencia_fim),
         db::Value(r.chave), db::Value(r.versao), db::Value(r.fonte)});
    ++result.imported;
  }
  tx.commit();
  return result;
}

}  // namespace fiscal
