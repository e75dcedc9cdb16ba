#include "core/text/strict_reader.h"

#include <stdexcept>
#include <system_error>

#include "core/settings/marn_generic_settings.h"
#include "platform/vb/textfile.h"

namespace core {
namespace {

namespace fs = std::filesystem;

std::string where(std::size_t line, std::size_t column, std::string_view name) {
  std::string out = "Linha " + std::to_string(line) + ", coluna " + std::to_string(column);
  if (!name.empty()) out += " (" + std::string(name) + ")";
  return out + ": ";
}

bool digit(char c) { return c >= '0' && c <= '9'; }

std::string megabytes(std::uintmax_t bytes) {
  return std::to_string((bytes + 1024 * 1024 - 1) / (1024 * 1024));
}

}  // namespace

std::uintmax_t import_file_limit(db::Connection* conn) {
  const std::string text = Marn_Generic::GetSetting(kImportLimitSetting, conn);
  std::uintmax_t mb = 0;
  bool ok = !text.empty() && text.size() <= 4;
  for (char c : text) {
    ok = ok && digit(c);
    if (ok) mb = mb * 10 + static_cast<std::uintmax_t>(c - '0');
  }
  if (!ok || mb == 0 || mb > 4096) mb = kImportLimitDefaultMb;
  return mb * 1024 * 1024;
}

std::string import_file_problem(const fs::path& path, std::uintmax_t limit) {
  std::error_code ec;
  const std::string name = path.filename().string();
  if (!fs::is_regular_file(path, ec))
    return "O arquivo " + name + " não existe ou não é um arquivo.";
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return "O arquivo " + name + " não pode ser lido.";
  if (size == 0) return "O arquivo " + name + " está vazio.";
  if (size > limit)
    return "O arquivo " + name + " tem " + megabytes(size) + " MB, acima do limite de " +
           megabytes(limit) + " MB dos arquivos importados (configuração \"" + kImportLimitSetting +
           "\"). Nada foi lido.";
  return {};
}

bool each_import_block(const fs::path& path, std::uintmax_t limit,
                       const std::function<void(std::string_view block)>& each,
                       std::string& problem) {
  problem = import_file_problem(path, limit);
  if (!problem.empty()) return false;
  std::ifstream in(path, std::ios::binary);
  std::uintmax_t read = 0;
  char buffer[64 * 1024];
  // Read by blocks up to the limit: a file that grew since it was measured is refused too.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    read += static_cast<std::uintmax_t>(in.gcount());
    if (read > limit) {
      problem = "O arquivo " + path.filename().string() + " passou do limite de " +
                megabytes(limit) + " MB dos arquivos importados enquanto era lido.";
      return false;
    }
    each(std::string_view(buffer, static_cast<std::size_t>(in.gcount())));
  }
  if (in.bad()) {
    problem = "O arquivo " + path.filename().string() + " não pode ser lido.";
    return false;
  }
  return true;
}

std::optional<std::string> read_import_file(const fs::path& path, std::uintmax_t limit,
                                            std::string& problem) {
  std::string out;
  if (!each_import_block(
          path, limit, [&](std::string_view block) { out.append(block); }, problem))
    return std::nullopt;
  return out;
}

bool is_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80         ? 1
                          : (c >> 5) == 6  ? 2
                          : (c >> 4) == 14 ? 3
                          : (c >> 3) == 30 ? 4
                                           : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

std::string read_import_text(const fs::path& path, std::string_view encoding) {
  std::string problem;
  std::optional<std::string> bytes = read_import_file(path, import_file_limit(), problem);
  if (!bytes) throw std::runtime_error(problem);
  if (encoding == "UTF-8") {
    if (bytes->rfind("\xEF\xBB\xBF", 0) == 0) bytes->erase(0, 3);
    if (is_utf8(*bytes)) return *bytes;
    encoding = "CP1252";
  }
  return vb::convert_encoding(*bytes, encoding, "UTF-8");
}

std::vector<std::string> read_import_lines(const fs::path& path, std::string_view encoding) {
  std::vector<std::string> lines;
  each_import_line(path, encoding,
                   [&](std::string& line, std::size_t) { lines.push_back(std::move(line)); });
  return lines;
}

void each_import_line(const fs::path& path, std::string_view encoding,
                      const std::function<void(std::string& line, std::size_t number)>& each,
                      std::size_t max_line) {
  LineReader reader(path, import_file_limit(), max_line);
  const bool utf8 = encoding == "UTF-8";
  for (std::string line; reader.next(line);) {
    if (utf8) {
      if (reader.number() == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
      if (!is_utf8(line)) line = vb::convert_encoding(line, "CP1252", "UTF-8");
    } else {
      line = vb::convert_encoding(line, encoding, "UTF-8");
    }
    each(line, reader.number());
  }
  if (!reader.problem().empty()) throw std::runtime_error(reader.problem());
}

LineReader::LineReader(const fs::path& path, std::uintmax_t limit, std::size_t max_line)
    : max_line_(max_line) {
  problem_ = import_file_problem(path, limit);
  if (problem_.empty()) {
    in_.open(path, std::ios::binary);
    if (!in_) problem_ = "O arquivo " + path.filename().string() + " não pode ser lido.";
  }
}

bool LineReader::next(std::string& line) {
  line.clear();
  if (!problem_.empty() || !in_) return false;
  std::streambuf* buf = in_.rdbuf();
  bool any = false;
  for (;;) {
    const int c = buf->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in_.setstate(std::ios::eofbit);
      if (!any) return false;
      break;
    }
    any = true;
    if (c == '\n') break;
    if (c == '\r') {
      if (buf->sgetc() == '\n') buf->sbumpc();
      break;
    }
    if (line.size() >= max_line_) {
      problem_ = "Linha " + std::to_string(number_ + 1) + ": a linha passa de " +
                 std::to_string(max_line_) + " caracteres; o arquivo não é do formato esperado.";
      return false;
    }
    line += static_cast<char>(c);
  }
  ++number_;
  return true;
}

NumberRead read_number(std::string_view text, const FileNumber& col, std::size_t line,
                       std::size_t column_number) {
  NumberRead r;
  const auto refuse = [&](const std::string& why) {
    r.problem = where(line, column_number, col.name) + why;
    return r;
  };
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return refuse("o campo está vazio.");
  const std::string shown = "\"" + std::string(text.substr(0, 40)) + "\"";
  bool negative = false;
  std::string_view body = text;
  if (body.front() == '-' || body.front() == '+') {
    if (body.front() == '-' && !col.negative)
      return refuse(shown + " é negativo; a coluna não aceita valores negativos.");
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  // A spreadsheet's number: its right-most mark is the decimal one, the other groups by threes.
  char decimal = col.decimal;
  std::string plain;
  if (decimal == kEitherDecimal) {
    const std::size_t mark = body.find_last_of(",.");
    decimal = mark == std::string_view::npos ? ',' : body[mark];
    const char grouping = decimal == ',' ? '.' : ',';
    const std::size_t end = mark == std::string_view::npos ? body.size() : mark;
    std::size_t run = 0;
    bool grouped = false;
    for (std::size_t i = 0; i < end; ++i) {
      if (body[i] != grouping) {
        ++run;
        plain += body[i];
        continue;
      }
      // Each group follows one to three digits (three after a first group) and holds three.
      if (run == 0 || run > 3 || (grouped && run != 3))
        return refuse(shown + " não é um número: a separação dos milhares está errada.");
      grouped = true;
      run = 0;
    }
    if (grouped && run != 3)
      return refuse(shown + " não é um número: a separação dos milhares está errada.");
    plain += body.substr(end);
    body = plain;
  }
  std::string whole, fraction;
  bool separator = false;
  for (char c : body) {
    if (digit(c)) {
      (separator ? fraction : whole) += c;
    } else if (decimal != '\0' && c == decimal && !separator && col.implied_decimals == 0) {
      separator = true;
    } else {
      const char* form = col.implied_decimals > 0 ? "só dígitos"
                         : col.decimal == '\0'    ? "só dígitos (um número inteiro)"
                         : col.decimal == kEitherDecimal
                             ? "dígitos e uma só vírgula ou ponto decimal"
                         : col.decimal == ',' ? "dígitos e uma só vírgula decimal"
                                              : "dígitos e um só ponto decimal";
      return refuse(shown + " não é um número: a coluna aceita " + std::string(form) + ".");
    }
  }
  if (whole.empty() && fraction.empty()) return refuse(shown + " não é um número.");
  if (col.implied_decimals > 0) {
    const std::size_t n = static_cast<std::size_t>(col.implied_decimals);
    if (whole.size() < n) whole.insert(0, n - whole.size(), '0');
    fraction = whole.substr(whole.size() - n);
    whole.erase(whole.size() - n);
  }
  if (static_cast<int>(fraction.size()) > col.decimals)
    return refuse(shown + " tem mais de " + std::to_string(col.decimals) + " casas decimais.");
  const std::size_t lead = whole.find_first_not_of('0');
  whole = lead == std::string::npos ? std::string() : whole.substr(lead);
  // Fifteen whole digits would overflow the four decimals of the Currency held beside them.
  if (whole.size() > 14) return refuse(shown + " passa do maior valor aceito pela coluna.");
  std::int64_t raw = 0;
  for (char c : whole) raw = raw * 10 + (c - '0');
  for (int i = 0; i < 4; ++i)
    raw = raw * 10 + (i < static_cast<int>(fraction.size()) ? fraction[i] - '0' : 0);
  const vb::Currency magnitude = vb::Currency::from_raw(raw);
  if (magnitude > col.max) return refuse(shown + " passa do maior valor aceito pela coluna.");
  const bool nothing = whole.empty() && fraction.find_first_not_of('0') == std::string::npos;
  if (nothing && !col.zero) return refuse("o valor deve ser maior que zero.");
  r.value = vb::Currency::from_raw(negative && !nothing ? -raw : raw);
  r.exact = (negative && !nothing ? "-" : "") + (whole.empty() ? std::string("0") : whole);
  if (!fraction.empty()) r.exact += "." + fraction;
  return r;
}

vb::Currency number_field(std::string_view text, const FileNumber& column, std::size_t line,
                          std::size_t column_number) {
  NumberRead r = read_number(text, column, line, column_number);
  if (!r.value) throw std::runtime_error(r.problem);
  return *r.value;
}

}  // namespace core
