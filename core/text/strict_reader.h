// The one reader of the files a user or a bank hands the program (bank returns and statements,
// counts, adjustments, CSV and XML files, table packages): a file is measured before anything
// of it is read and refused above the limit of the setting "ARQUIVO_IMPORTACAO_LIMITE_MB";
// lines are read one at a time, never the whole file at once, and a line longer than its
// layout allows is refused; and a number field is read strictly: digits, at most one decimal
// separator of the layout's kind and no more decimals than it has, a sign only where the column
// takes one, within the column's range. NaN, infinities, hexadecimal, exponents, thousands
// separators and empty fields are refused, the message naming the line and the column.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/vb/currency.h"

namespace core {

// The setting of the limit, in megabytes, and its default.
inline constexpr const char* kImportLimitSetting = "ARQUIVO_IMPORTACAO_LIMITE_MB";
inline constexpr std::uintmax_t kImportLimitDefaultMb = 32;

// The limit in bytes: the setting read on `conn` (the session's when null); the default when
// it is blank or not a whole number of megabytes from 1 to 4096.
std::uintmax_t import_file_limit(db::Connection* conn = nullptr);

// Why the file cannot be read, measured before reading: missing, not a file, empty or larger
// than `limit` bytes; empty when it can.
std::string import_file_problem(const std::filesystem::path& path, std::uintmax_t limit);

// The whole content of a file that passed import_file_problem (for files whose content is kept,
// as a bank return is); nullopt with `problem` set when it does not.
std::optional<std::string> read_import_file(const std::filesystem::path& path, std::uintmax_t limit,
                                            std::string& problem);

// Hands the bytes of a file over in blocks of at most 64 KB, after the file's size was checked
// against `limit` (also while it is read: a file that grew past it stops); false, with `problem`
// set, when it cannot be read.
bool each_import_block(const std::filesystem::path& path, std::uintmax_t limit,
                       const std::function<void(std::string_view block)>& each,
                       std::string& problem);

// Whether the text is well-formed UTF-8.
bool is_utf8(std::string_view text);

// The whole text of an imported file, measured first against the limit (the session's
// setting), as UTF-8: with `encoding` "UTF-8" a file that is UTF-8 is taken as it is and any
// other as the workstation's 8-bit text (CP1252); with another encoding the file is read in it.
// A file that cannot be taken raises std::runtime_error with the reason.
std::string read_import_text(const std::filesystem::path& path, std::string_view encoding);
// Its lines: CR LF, LF or CR ending each; a last line end adds no line. Read through
// each_import_line, so the file's text is never held whole beside its lines.
std::vector<std::string> read_import_lines(const std::filesystem::path& path,
                                           std::string_view encoding);

// Hands each line of an imported file over in order (its 1-based number beside it), read one at
// a time after the file's size was checked against the limit (the session's setting): with
// `encoding` "UTF-8" a line that is UTF-8 is taken as it is (a leading byte-order mark dropped)
// and any other as the workstation's 8-bit text (CP1252); with another encoding each line is
// converted from it. A file that cannot be read, or a line longer than `max_line`, raises
// std::runtime_error with the reason.
void each_import_line(const std::filesystem::path& path, std::string_view encoding,
                      const std::function<void(std::string& line, std::size_t number)>& each,
                      std::size_t max_line = 64 * 1024);

// A file's lines one at a time (CR LF, LF or CR ending each; a last line end adds no line),
// with the file's size checked against the limit before the first is read.
class LineReader {
 public:
  LineReader(const std::filesystem::path& path, std::uintmax_t limit,
             std::size_t max_line = 64 * 1024);
  // Why the file or the last line cannot be taken; empty while all is well.
  const std::string& problem() const { return problem_; }
  // The next line into `line`; false at the end or on a problem.
  bool next(std::string& line);
  // The 1-based number of the line last read.
  std::size_t number() const { return number_; }

 private:
  std::ifstream in_;
  std::size_t max_line_;
  std::size_t number_ = 0;
  std::string problem_;
};

// The decimal separator of a layout written as the workstation's spreadsheets write numbers:
// the right-most "," or "." is the decimal mark, and the other one may group the whole digits
// by threes ("1.234,56", "1,234.56", "2.5").
inline constexpr char kEitherDecimal = '*';

// How a number column of a file is written.
struct FileNumber {
  std::string_view name;  // the column's caption in the message
  // The layout's one decimal separator (',' or '.'); kEitherDecimal; '\0' for whole numbers.
  char decimal = ',';
  int decimals = 4;          // the most decimals it takes (beyond 4 the Currency value cuts them)
  int implied_decimals = 0;  // a fixed-width digits field: this many decimals implied
  bool negative = false;     // a leading "-" allowed
  bool zero = true;          // zero allowed
  vb::Currency max = vb::Currency::from_units(999'999'999'999);  // the largest magnitude
};

struct NumberRead {
  std::optional<vb::Currency> value;
  std::string exact;    // the number with every decimal it was written with ("-1234.5"), when read
  std::string problem;  // "Linha 3, coluna 2 (Quantidade): ..." when refused
};

// Reads `text` (blanks around it ignored) as the column says; `line` and `column` (1-based)
// name where it stands.
NumberRead read_number(std::string_view text, const FileNumber& column, std::size_t line,
                       std::size_t column_number);

// The value read_number gives; a refusal raises std::runtime_error with its problem.
vb::Currency number_field(std::string_view text, const FileNumber& column, std::size_t line,
                          std::size_t column_number);

}  // namespace core
