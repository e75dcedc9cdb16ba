// The IBPT transparency-law table (Tabela_Lei_Transparencia): reading the published CSV file
// (13 fields separated by ";", no quoting, Windows-1252 text) and replacing the table by its
// lines in one transaction.
//
// A line is taken only when it holds exactly 12 ";", its first field is a number and its
// federal national rate is above 0; the header and lines with a zero rate are passed over, and
// lines with another count of fields are counted as malformed. Rates keep two decimals (16,875
// gives 16.87; "," or "." as the decimal mark); an empty exception code is "00"; the validity
// dates are read in the regional date format. The rates and the type of a line with a code are
// read strictly: a field that is no number of its column (empty, negative, above 100, NaN, an
// exponent...) raises std::runtime_error naming the line and column, and the file is refused. The
// table is emptied only when at least one line is taken, so a file without one, or an import that
// fails part-way (a date that does not read, a refused insert), leaves the previous table as it
// was.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace fiscal {

struct IbptLine {
  std::string codigo;
  std::string codigo_ex;
  int tipo = 0;
  std::string descricao;
  vb::Currency federal_nacional, federal_importado, estadual, municipal;
  vb::DateTime vigencia_inicio, vigencia_fim;
  std::string chave, versao, fonte;
};

// What becomes of one line.
enum class IbptLineKind { Taken, Passed, Malformed };
// The line's row when it is taken; `number` is its line in the file. A date field that is no
// date raises run-time error 13.
std::optional<IbptLine> parse_ibpt_line(std::string_view line, IbptLineKind* kind = nullptr,
                                        std::size_t number = 1);

struct IbptImportResult {
  long imported = 0;
  long malformed = 0;  // lines without their 13 fields
};
// Reads the file and, when a line is taken, replaces the table inside one transaction of the
// session (source "frmLei_Transparencia.Importar_CSV()"). Errors reach the caller with nothing
// changed.
IbptImportResult import_ibpt_file(const std::filesystem::path& path);

}  // namespace fiscal
