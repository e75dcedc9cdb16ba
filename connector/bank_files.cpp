/*
 * Writes the remittance text a bank receives and parses the return text it sends back, both as
 * fixed-width lines. write_remittance picks write_240 or write_400 by layout_of; these fill one
 * Record per line and keep a running counter that their trailers build on. read_return goes the
 * other way: it checks the layout, splits the content with lines_of, and read_240 or read_400
 * checks line lengths and header before cutting fields by position. Helpers reject input by
 * throwing Refused, which read_return turns into a refusal text with no records, so a file is
 * taken whole or not at all.
 */
#include "connector/bank_files.h"

#include <algorithm>

#include "platform/vb/strings.h"

namespace connector {

namespace {

// An empty text passes, because all_of holds over no characters; digits_field therefore depends on
// asking for at least one position.
bool is_digits(std::string_view t) {
  return std::all_of(t.begin(), t.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// Drops whatever is not a digit instead of rejecting it, so "12345-678" gives "12345678".
// digits_field is the strict way to read a number.
std::string only_digits(std::string_view t) {
  std::string out;
  for (char c : t)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

// Upper case, no accents, one byte per character: the banks' files are plain ASCII.
std::string plain(std::string_view text) {
  std::string out;
  // Accents go first, so that an accented letter keeps its base letter; a byte still outside 32 to
  // 126 then becomes a blank. A line break inside an address or message is blanked here too, which
  // keeps it from splitting a record in two.
  for (unsigned char c : vb::UCase(vb::remove_accents(text)))
    out += (c >= 32 && c < 127) ? static_cast<char>(c) : ' ';
  return out;
}

// "00000123450" gives "123450". All zeros, or no digits, give an empty text, which both readers
// take as a missing our-number.
std::string trim_zeros(std::string_view digits) {
  const auto first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string() : std::string(digits.substr(first));
}

// The 240 layouts: the file and batch headers' account fields, the our-number in P and T.
struct Layout240 {
  const char* bank_name;
  const char* file_version;
  const char* batch_version;
};

// The versions go into the file and batch headers of write_240. Daycoval's are empty because
// write_remittance sends that bank to write_400, so its row is not used for a file.
Layout240 layout240(BoletoBank bank) {
  switch (bank) {
    case BoletoBank::Caixa:
      return {"CAIXA ECONOMICA FEDERAL", "101", "060"};
    case BoletoBank::Sicoob:
      return {"SICOOB", "081", "040"};
    case BoletoBank::Sicredi:
      return {"SICREDI", "081", "040"};
    case BoletoBank::Sofisa:
      return {"BANCO SOFISA", "089", "045"};
    case BoletoBank::Daycoval:
      return {"BANCO DAYCOVAL", "", ""};
  }
  return {};
}

// Positions 18 to 72 of the file header (33 to 72 of the batch header, one further on): the
// company's registration, agreement, agency and account as the bank identifies them.
void account_fields(Record& r, const RemittanceAccount& a, std::size_t at) {
  // The constant 2 and the 14 digits of the registration take 15 positions, which puts the
  // agreement, agency and account block at 33 when `at` is 18. Positions that a bank's case leaves
  // out stay blank, since a Record starts blank-filled; Sicredi's 33 to 52 are an example.
  r.num(at, 1, "2").num(at + 1, 14, a.company_cnpj);
  const std::size_t conv = at + 15;  // 33 in the file header
  switch (a.bank) {
    case BoletoBank::Caixa:
      // Agreement field unused (zeros); agency, its digit, the beneficiary code of 7.
      r.num(conv, 20, "0").num(conv + 20, 5, a.agency).alpha(conv + 25, 1, a.agency_dv);
      r.num(conv + 26, 7, a.beneficiary).num(conv + 33, 7, "0");
      break;
    case BoletoBank::Sicoob:
      // With `at` 18 the agency falls in 53 to 57 and its digit in 58, the account in 59 to 70 and
      // its digit in 71, with a zero closing the block in 72.
      r.num(conv + 20, 5, a.agency).alpha(conv + 25, 1, a.agency_dv);
      r.num(conv + 26, 12, a.account).alpha(conv + 38, 1, a.account_dv).num(conv + 39, 1, "0");
      break;
    case BoletoBank::Sicredi:
      r.num(conv + 20, 5, a.agency);
      r.num(conv + 26, 13, a.beneficiary);
      break;
    case BoletoBank::Sofisa:
      r.num(conv, 20, a.agreement).num(conv + 20, 19, a.beneficiary);
      break;
    case BoletoBank::Daycoval:
      break;
  }
}

// An our-number of nine digits goes out followed by eleven blanks for Sicredi and Sicoob, and
// behind eleven zeros for Caixa and Sofisa. The scratch record gives exactly the 20 characters
// that segment P takes.
std::string our_number_field(BoletoBank bank, const std::string& our) {
  Record r(20);
  if (bank == BoletoBank::Sicredi || bank == BoletoBank::Sicoob)
    r.alpha(1, 20, our);  // left-aligned, blank-filled
  else
    r.num(1, 20, our);
  return r.text();
}

std::string write_240(const RemittanceAccount& a, const std::vector<RemittanceTitle>& titles) {
  const Layout240 l = layout240(a.bank);
  const std::string bank = bank_code(a.bank);
  std::vector<std::string> lines;
  Record h(240);
  h.num(1, 3, bank).num(4, 4, 0).num(8, 1, 0);
  account_fields(h, a, 18);
  h.alpha(73, 30, a.company_name).alpha(103, 30, l.bank_name).num(143, 1, 1);
  // The time is packed as HHMMSS: 14:05:09 gives 140509, and 09:05:00 gives 90500, which num fills
  // to 090500.
  h.date8(144, a.now).num(152, 6, a.now.hour() * 10000 + a.now.minute() * 100 + a.now.second());
  h.num(158, 6, a.file_number).num(164, 3, l.file_version).num(167, 5, 0);
  lines.push_back(h.text());

  Record b(240);
  b.num(1, 3, bank).num(4, 4, 1).num(8, 1, 1).alpha(9, 1, "R").num(10, 2, 1);
  b.num(14, 3, l.batch_version).num(18, 1, "2").num(19, 15, a.company_cnpj);
  {
    // The batch header has a 15-digit registration, so what follows sits one position later than
    // in the file header. The block is built at the file header's positions in a scratch record,
    // then 33 to 72 (offset 32, 40 characters) are copied to 34 to 73. A change in account_fields
    // thus reaches both headers.
    Record fields(240);
    account_fields(fields, a, 18);
    b.alpha(34, 40, fields.text().substr(32, 40));
  }
  b.alpha(74, 30, a.company_name).num(184, 8, a.file_number).date8(192, a.now).num(200, 8, 0);
  lines.push_back(b.text());

  // Counts the detail lines of the batch. It rises by three per title, for P, Q and R in that
  // order, and both trailers derive their totals from it.
  long long seq = 0;
  vb::Currency total;
  for (const RemittanceTitle& t : titles) {
    Record p(240);
    p.num(1, 3, bank).num(4, 4, 1).num(8, 1, 3).num(9, 5, ++seq).alpha(14, 1, "P");
    p.num(16, 2, 1).num(18, 5, a.agency).alpha(23, 1, a.agency_dv);
    p.num(24, 12, a.account).alpha(36, 1, a.account_dv);
    p.alpha(38, 20, our_number_field(a.bank, t.our_number));
    // A carteira that is not exactly one character long, such as the "RG" that Caixa boletos are
    // issued with, is written as 1 because the field has a single position.
    p.num(58, 1, a.carteira.size() == 1 ? a.carteira : "1").num(59, 1, 1).alpha(60, 1, "1");
    p.num(61, 1, 2).alpha(62, 1, "2").alpha(63, 15, t.document).date8(78, t.due);
    p.money(86, 15, t.value).num(101, 5, 0).alpha(106, 1, "0").num(107, 2, 2).alpha(109, 1, "N");
    p.date8(110, t.issued);
    // With interest, code 1 comes with the due date and the amount per day; without it, code 3
    // comes with zeros. Code, date and amount must change together.
    if (t.interest_per_day > vb::Currency())
      p.num(118, 1, 1).date8(119, t.due).money(127, 15, t.interest_per_day);
    else
      p.num(118, 1, 3).num(119, 8, 0).num(127, 15, 0);
    p.num(142, 1, 0).num(143, 8, 0).num(151, 15, 0).num(166, 15, 0).num(181, 15, 0);
    p.alpha(196, 25, t.document).num(221, 1, 3).num(222, 2, 0).num(224, 1, 0).num(225, 3, 0);
    p.num(228, 2, 9).num(230, 10, 0);
    lines.push_back(p.text());

    Record q(240);
    q.num(1, 3, bank).num(4, 4, 1).num(8, 1, 3).num(9, 5, ++seq).alpha(14, 1, "Q").num(16, 2, 1);
    q.num(18, 1, t.payer_kind == "1" ? "1" : "2").num(19, 15, t.payer_document);
    q.alpha(34, 40, t.payer_name).alpha(74, 40, t.payer_address).alpha(114, 15, t.payer_district);
    // "12345-678" is split into 12345 and 678. A zip of five digits or fewer gets 000 as its
    // second part, and an empty one gives zeros in both.
    const std::string zip = only_digits(t.payer_zip);
    q.num(129, 5, zip.substr(0, std::min<std::size_t>(5, zip.size())))
        .num(134, 3, zip.size() > 5 ? zip.substr(5) : "0");
    q.alpha(137, 15, t.payer_city).alpha(152, 2, t.payer_state).num(154, 1, 0).num(155, 15, 0);
    q.num(210, 3, 0).num(213, 20, 0);
    lines.push_back(q.text());

    Record r(240);
    r.num(1, 3, bank).num(4, 4, 1).num(8, 1, 3).num(9, 5, ++seq).alpha(14, 1, "R").num(16, 2, 1);
    r.num(18, 1, 0).num(19, 8, 0).num(27, 15, 0).num(42, 1, 0).num(43, 8, 0).num(51, 15, 0);
    // money also suits a percentage, since it writes two implied decimals: 2% goes out as 200
    // behind zeros. Code 2 accompanies the percentage, and without a fine the code, date and value
    // are all zero.
    if (t.fine_percent > vb::Currency())
      r.num(66, 1, 2).date8(67, t.due).money(75, 15, t.fine_percent);
    else
      r.num(66, 1, 0).num(67, 8, 0).num(75, 15, 0);
    r.alpha(100, 40, t.message);
    lines.push_back(r.text());
    total = total + t.value;
  }

  Record bt(240);
  // The batch counts its own header and trailer besides the details. Two titles make seq 6, so 8
  // is written here, followed by the number of titles and their total value.
  bt.num(1, 3, bank).num(4, 4, 1).num(8, 1, 5).num(18, 6, seq + 2);
  bt.num(24, 6, static_cast<long long>(titles.size())).money(30, 17, total);
  bt.num(47, 6, 0).num(53, 17, 0).num(70, 6, 0).num(76, 17, 0).num(93, 6, 0).num(99, 17, 0);
  lines.push_back(bt.text());

  Record ft(240);
  // The file adds its header and trailer to the batch's lines: two titles give 6 + 4 = 10, the
  // number of lines pushed. A new kind of line has to be reflected in this sum and in the batch
  // trailer's.
  ft.num(1, 3, bank).num(4, 4, 9999).num(8, 1, 9).num(18, 6, 1).num(24, 6, seq + 4);
  ft.num(30, 6, 0);
  lines.push_back(ft.text());

  std::string out;
  for (const std::string& line : lines) out += (out.empty() ? "" : "\r\n") + line;
  return out;
}

std::string write_400(const RemittanceAccount& a, const std::vector<RemittanceTitle>& titles) {
  std::vector<std::string> lines;
  Record h(400);
  h.num(1, 1, 0).num(2, 1, 1).alpha(3, 7, "REMESSA").num(10, 2, 1).alpha(12, 15, "COBRANCA");
  h.num(27, 20, a.agreement).alpha(47, 30, a.company_name).num(77, 3, "707");
  h.alpha(80, 15, "BANCO DAYCOVAL").date6(95, a.now).num(111, 7, a.file_number);
  h.num(395, 6, 1);
  lines.push_back(h.text());
  // The header has already taken number 1, so the details start at 2 and the trailer takes the
  // next one. Two titles give 2 and 3, then 4 for the trailer. read_400 demands the same unbroken
  // numbering of a return.
  long long seq = 1;
  for (const RemittanceTitle& t : titles) {
    Record d(400);
    d.num(1, 1, 1).num(2, 2, 2).num(4, 14, a.company_cnpj).num(18, 20, a.agreement);
    // Eleven positions hold the ten digits and check digit that Daycoval's our-number is built
    // with; read_400 cuts the same positions, 63 to 73, from the return.
    d.alpha(38, 25, t.document).num(63, 11, t.our_number).num(108, 1, 1).num(109, 2, 1);
    d.alpha(111, 10, t.document).date6(121, t.due).money(127, 13, t.value).num(140, 3, "707");
    d.num(143, 5, 0).num(148, 2, 1).alpha(150, 1, "N").date6(151, t.issued).num(157, 4, 0);
    d.money(161, 13, t.interest_per_day).num(174, 6, 0).num(180, 13, 0).num(193, 13, 0);
    d.num(206, 13, 0).num(219, 2, t.payer_kind == "1" ? "01" : "02").num(221, 14, t.payer_document);
    d.alpha(235, 30, t.payer_name).alpha(275, 40, t.payer_address).alpha(315, 12, t.payer_district);
    d.num(327, 8, only_digits(t.payer_zip))
        .alpha(335, 15, t.payer_city)
        .alpha(350, 2, t.payer_state);
    d.num(392, 2, 0).num(394, 1, 0).num(395, 6, ++seq);
    lines.push_back(d.text());
  }
  Record tr(400);
  tr.num(1, 1, 9).num(395, 6, ++seq);
  lines.push_back(tr.text());
  std::string out;
  for (const std::string& line : lines) out += (out.empty() ? "" : "\r\n") + line;
  return out;
}

// The return's lines, without their line ends; a last empty line is dropped.
std::vector<std::string> lines_of(std::string_view content) {
  std::vector<std::string> out;
  std::string line;
  for (char c : content) {
    if (c == '\n') {
      // The CR goes before the line is stored, as the readers compare the exact length and would
      // count it as one position too many.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      out.push_back(std::move(line));
      // A moved-from string has no guaranteed content, so it is cleared before the next line is
      // gathered in it.
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) {
    if (line.back() == '\r') line.pop_back();
    out.push_back(std::move(line));
  }
  return out;
}

// Carries a refusal from any depth of the reading helpers to read_return, the one place that
// catches it. It owns its text, so what() stays valid as long as the exception does.
class Refused : public std::exception {
 public:
  explicit Refused(std::string text) : text_(std::move(text)) {}
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

std::string line_name(std::size_t index) { return "linha " + std::to_string(index + 1); }

// Positions count from 1, as in Record, so 1 is taken off for substr. The line must reach `from`,
// or substr throws an exception that read_return does not catch; the readers check the lengths of
// all lines before cutting any.
std::string field(const std::string& line, std::size_t from, std::size_t width) {
  return line.substr(from - 1, width);
}

// Blanks are refused as well as letters, so a blank amount is not read as zero. The message gives
// the line and positions counted from 1: width 15 from 82 reads "82 a 96".
std::string digits_field(const std::string& line, std::size_t index, std::size_t from,
                         std::size_t width, const char* what) {
  const std::string f = field(line, from, width);
  if (!is_digits(f))
    throw Refused("O arquivo tem um valor inválido na " + line_name(index) + " (" + what +
                  ", posições " + std::to_string(from) + " a " + std::to_string(from + width - 1) +
                  "): \"" + f + "\".");
  return f;
}

// An amount in cents; above R$ 99.999.999,99 (what a boleto can carry) it is refused.
vb::Currency amount(const std::string& line, std::size_t index, std::size_t from, std::size_t width,
                    const char* what) {
  const std::string f = digits_field(line, index, from, width, what);
  // The widths passed in are at most 15 digits, which a long long holds, so the conversion cannot
  // overflow before the limit is tested.
  const long long cents = std::stoll(f);
  if (cents > 9'999'999'999LL)
    throw Refused("O valor de " + std::string(what) + " na " + line_name(index) +
                  " está fora dos limites: " + f + ".");
  // Currency's raw value has four decimals, so cents are multiplied by 100: a field ending in
  // 12345 is 123.45, raw 1234500. money does the reverse.
  return vb::Currency::from_raw(cents * 100);
}

// DDMMYYYY (or DDMMYY) as YYYY-MM-DD; zeros or blanks give an empty date.
std::string iso_date(const std::string& line, std::size_t index, std::size_t from,
                     std::size_t width, const char* what) {
  const std::string f = field(line, from, width);
  // This test comes before the digit check because a blank date is allowed, while digits_field
  // would refuse it.
  if (vb::Trim(f).empty() || f == std::string(width, '0')) return {};
  // Called for its refusal alone: the stoi calls below need pure digits.
  digits_field(line, index, from, width, what);
  const int day = std::stoi(f.substr(0, 2));
  const int month = std::stoi(f.substr(2, 2));
  int year = std::stoi(f.substr(4));
  // Two-digit years are read as 2000 to 2099, so "050324" becomes 2024-03-05. A day that does not
  // exist, such as 31 February, refuses the file.
  if (width == 6) year += 2000;
  if (!vb::DateTime::try_from_parts(year, month, day))
    throw Refused("A data de " + std::string(what) + " na " + line_name(index) + " não existe: \"" +
                  f + "\".");
  char buf[11];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
  return buf;
}

// An unlisted code gets the general text "Ocorrência" and does not refuse the file; the record
// still keeps the code itself.
const char* movement_text_240(const std::string& code) {
  static const std::pair<const char*, const char*> kCodes[] = {
      {"02", "Entrada Confirmada"},
      {"03", "Entrada Rejeitada"},
      {"04", "Transferência de Carteira/Entrada"},
      {"06", "Liquidação"},
      {"09", "Baixa"},
      {"12", "Confirmação Recebimento Instrução de Abatimento"},
      {"13", "Confirmação Recebimento Instrução de Cancelamento Abatimento"},
      {"14", "Confirmação Recebimento Instrução Alteração de Vencimento"},
      {"17", "Liquidação Após Baixa ou Liquidação Título Não Registrado"},
      {"19", "Confirmação Recebimento Instrução de Protesto"},
      {"23", "Remessa a Cartório"},
      {"25", "Protestado e Baixado"},
      {"26", "Instrução Rejeitada"},
      {"28", "Débito de Tarifas/Custas"},
      {"30", "Alteração de Dados Rejeitada"}};
  for (const auto& [c, t] : kCodes)
    if (code == c) return t;
  return "Ocorrência";
}

const char* movement_text_400(const std::string& code) {
  static const std::pair<const char*, const char*> kCodes[] = {
      {"02", "Entrada Confirmada"},
      {"03", "Entrada Rejeitada"},
      {"06", "Liquidação Normal"},
      {"09", "Baixado Automaticamente"},
      {"10", "Baixado Conforme Instruções"},
      {"12", "Abatimento Concedido"},
      {"14", "Vencimento Alterado"},
      {"15", "Liquidação em Cartório"},
      {"17", "Liquidação Após Baixa"},
      {"19", "Confirmação de Instrução de Protesto"},
      {"23", "Entrada do Título em Cartório"},
      {"28", "Débito de Tarifas/Custas"}};
  for (const auto& [c, t] : kCodes)
    if (code == c) return t;
  return "Ocorrência";
}

ReturnFile read_240(BoletoBank bank, const std::vector<std::string>& lines) {
  const std::string code = bank_code(bank);
  ReturnFile out;
  if (lines.empty()) throw Refused("O arquivo de retorno está vazio.");
  // Every line is measured before any field is cut, so the positions used below always exist.
  // Length is counted in bytes, so a character stored in two bytes makes a line too long.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].size() != 240)
      throw Refused("O arquivo não é um retorno CNAB 240: a " + line_name(i) + " tem " +
                    std::to_string(lines[i].size()) + " posições em vez de 240.");
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (field(lines[i], 1, 3) != code)
      throw Refused("A " + line_name(i) + " não é do banco " + bank_name(bank) + " (" + code +
                    "): traz o banco \"" + field(lines[i], 1, 3) + "\".");
  // Record type 0 marks the file header, and position 143 tells the direction: write_240 puts 1
  // there, so a remittance given by mistake is refused.
  if (field(lines[0], 8, 1) != "0" || field(lines[0], 143, 1) != "2")
    throw Refused("A linha 1 não é o header de um arquivo de retorno do banco " +
                  std::string(bank_name(bank)) + ".");
  bool trailer = false;
  long long count = 0;
  std::optional<ReturnRecord> open;  // a segment T waiting for its U
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    ++count;
    const std::string kind = field(l, 8, 1);
    if (trailer) throw Refused("Há registros depois do trailer do arquivo (" + line_name(i) + ").");
    if (kind == "1" || kind == "5") continue;
    if (kind == "9") {
      trailer = true;
      // The stated count covers the header and this trailer too, as in write_240, hence the
      // comparison with all the lines. It catches a file that lost lines in the middle.
      const long long stated = std::stoll(digits_field(l, i, 24, 6, "quantidade de registros"));
      if (stated != static_cast<long long>(lines.size()))
        throw Refused("O trailer do arquivo informa " + std::to_string(stated) +
                      " registros, mas o arquivo tem " + std::to_string(lines.size()) + ".");
      continue;
    }
    if (kind != "3")
      throw Refused("A " + line_name(i) + " tem um tipo de registro desconhecido: \"" + kind +
                    "\".");
    const std::string segment = field(l, 14, 1);
    if (segment == "T") {
      if (open) throw Refused("O segmento T da " + line_name(i - 1) + " não tem segmento U.");
      ReturnRecord r;
      r.occurrence = digits_field(l, i, 16, 2, "código de movimento");
      r.occurrence_text = movement_text_240(r.occurrence);
      // The field may be blank-filled or zero-filled, and both paddings go. An our-number that
      // itself begins with zeros loses them too, so it is shorter here than when it was issued.
      r.our_number = trim_zeros(only_digits(field(l, 38, 20)));
      if (r.our_number.empty())
        throw Refused("A " + line_name(i) + " não traz o nosso número do título.");
      r.document = vb::Trim(field(l, 59, 15));
      r.title_value = amount(l, i, 82, 15, "valor do título");
      r.tariff = amount(l, i, 199, 15, "tarifa");
      // The record is held back until its U brings the amounts paid and the dates; a T alone never
      // reaches the result.
      open = std::move(r);
    } else if (segment == "U") {
      if (!open) throw Refused("O segmento U da " + line_name(i) + " não segue um segmento T.");
      open->interest = amount(l, i, 18, 15, "juros/multa");
      open->discount = amount(l, i, 33, 15, "desconto");
      open->abatement = amount(l, i, 48, 15, "abatimento");
      open->paid = amount(l, i, 78, 15, "valor pago");
      open->occurrence_date = iso_date(l, i, 138, 8, "ocorrência");
      open->credit_date = iso_date(l, i, 146, 8, "crédito");
      out.records.push_back(std::move(*open));
      // Moving the record out leaves the optional engaged, so without the reset the next T would
      // be refused as following an unfinished one.
      open.reset();
    } else {
      throw Refused("A " + line_name(i) + " traz o segmento \"" + segment +
                    "\", que não é de um retorno de cobrança (T ou U).");
    }
  }
  if (open) throw Refused("O último segmento T do arquivo não tem segmento U.");
  if (!trailer) throw Refused("O arquivo não tem o trailer (registro 9); pode estar incompleto.");
  (void)count;
  return out;
}

ReturnFile read_400(const std::vector<std::string>& lines) {
  ReturnFile out;
  if (lines.empty()) throw Refused("O arquivo de retorno está vazio.");
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].size() != 400)
      throw Refused("O arquivo não é um retorno CNAB 400: a " + line_name(i) + " tem " +
                    std::to_string(lines[i].size()) + " posições em vez de 400.");
  // A remittance has 01REMESSA where the return has 02RETORNO, so the first characters settle both
  // the direction and the service; the bank code stands apart at 77.
  if (!lines[0].starts_with("02RETORNO01COBRANCA") || field(lines[0], 77, 3) != "707")
    throw Refused("A linha 1 não é o header de um arquivo de retorno do banco Daycoval (707).");
  bool trailer = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (trailer) throw Refused("Há registros depois do trailer do arquivo (" + line_name(i) + ").");
    const std::string seq = digits_field(l, i, 395, 6, "número sequencial");
    if (std::stoll(seq) != static_cast<long long>(i + 1))
      throw Refused("A " + line_name(i) + " tem o número sequencial " + seq + " fora de ordem.");
    const std::string kind = field(l, 1, 1);
    if (kind == "9") {
      trailer = true;
      continue;
    }
    if (kind != "1")
      throw Refused("A " + line_name(i) + " tem um tipo de registro desconhecido: \"" + kind +
                    "\".");
    ReturnRecord r;
    r.our_number = trim_zeros(digits_field(l, i, 63, 11, "nosso número"));
    if (r.our_number.empty())
      throw Refused("A " + line_name(i) + " não traz o nosso número do título.");
    r.occurrence = digits_field(l, i, 109, 2, "código de ocorrência");
    r.occurrence_text = movement_text_400(r.occurrence);
    r.occurrence_date = iso_date(l, i, 111, 6, "ocorrência");
    r.document = vb::Trim(field(l, 117, 10));
    r.title_value = amount(l, i, 153, 13, "valor do título");
    r.tariff = amount(l, i, 176, 13, "tarifa");
    r.abatement = amount(l, i, 228, 13, "abatimento");
    r.discount = amount(l, i, 241, 13, "desconto");
    r.paid = amount(l, i, 254, 13, "valor pago");
    r.interest = amount(l, i, 267, 13, "juros de mora");
    r.credit_date = iso_date(l, i, 296, 6, "crédito");
    out.records.push_back(std::move(r));
  }
  if (!trailer) throw Refused("O arquivo não tem o trailer (registro 9); pode estar incompleto.");
  return out;
}

}  // namespace

// The value is cut or filled to exactly `width`, so the replacement keeps the record's length. The
// field must end inside the record: beyond its end, replace would lengthen the line.
Record& Record::alpha(std::size_t from, std::size_t width, std::string_view value) {
  std::string v = plain(value);
  v.resize(width, ' ');
  text_.replace(from - 1, width, v);
  return *this;
}

// In three positions "12345" gives 345 and "7" gives 007; a value without digits gives zeros, so
// an empty text is a valid way to write 000. The field must fit in the record, as for alpha.
Record& Record::num(std::size_t from, std::size_t width, std::string_view value) {
  std::string d = only_digits(value);
  if (d.size() > width) d = d.substr(d.size() - width);
  text_.replace(from - 1, width, std::string(width - d.size(), '0') + d);
  return *this;
}

// A negative number is written as zero because the digit filter would otherwise drop the sign and
// turn -5 into 5.
Record& Record::num(std::size_t from, std::size_t width, long long value) {
  return num(from, width, std::to_string(value < 0 ? 0 : value));
}

// Raw values have four decimals, and dividing by 100 leaves cents, cutting the rest without
// rounding: 123.4567 is raw 1234567 and goes out as 12345.
Record& Record::money(std::size_t from, std::size_t width, vb::Currency value) {
  return num(from, width, value.raw() / 100);
}

Record& Record::date8(std::size_t from, vb::DateTime d) {
  return num(from, 2, d.day()).num(from + 2, 2, d.month()).num(from + 4, 4, d.year());
}

// The century is lost here (2024 gives 24); iso_date puts it back by adding 2000.
Record& Record::date6(std::size_t from, vb::DateTime d) {
  return num(from, 2, d.day()).num(from + 2, 2, d.month()).num(from + 4, 2, d.year() % 100);
}

int layout_of(BoletoBank bank) { return bank == BoletoBank::Daycoval ? 400 : 240; }

// With no titles the result still has its headers and trailers, with zero details.
std::string write_remittance(const RemittanceAccount& account,
                             const std::vector<RemittanceTitle>& titles) {
  return layout_of(account.bank) == 400 ? write_400(account, titles) : write_240(account, titles);
}

ReturnFile read_return(BoletoBank bank, int layout, std::string_view content) {
  try {
    // The layout is compared before the content is touched, so a wrong choice is reported as such
    // and not as a wrong line length.
    if (layout != layout_of(bank))
      throw Refused("O banco " + std::string(bank_name(bank)) + " não usa o layout CNAB " +
                    std::to_string(layout) + ".");
    const std::vector<std::string> lines = lines_of(content);
    return layout == 400 ? read_400(lines) : read_240(bank, lines);
  } catch (const Refused& e) {
    // Records gathered before the refusal are discarded with the reader's local result. The
    // message is copied into the returned struct, since the exception ends with this block.
    return {{}, e.what()};
  }
}

}  // namespace connector
