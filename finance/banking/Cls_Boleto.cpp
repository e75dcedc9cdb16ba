/*
 * Builds the 44-digit bar code and the 47-digit typed line of a Brazilian bank slip from a
 * receivable and a bank account. Source reads the two database rows into a BoletoSource; a bank's
 * layout method then checks its inputs, joins them into a 25-digit free field and passes it to
 * assemble. The layouts first go through common, which supplies the due date factor and the value.
 * Input that does not fit its field gives nullopt, so a caller has to test the result before
 * printing. Nothing is kept between calls except two constant base dates.
 */
#include "finance/banking/Cls_Boleto.h"

#include <algorithm>

#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace finance::banking {

namespace {

// Looser than all_digits: it asks whether the text reads as a number in the VB sense, not whether
// each character is a digit. Empty text is refused first.
bool numeric(std::string_view digits) {
  return !digits.empty() && vb::IsNumeric(vb::Variant(std::string(digits)));
}

bool all_digits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// Exact width, neither shorter nor longer. The free fields are joined by position, so one digit
// too many would shift everything after it.
bool digits_of(std::string_view text, size_t width) {
  return text.size() == width && all_digits(text);
}

// The weighted sum from the rightmost character, weights 2 up to `top` and then 2 again; a
// character that is not a digit counts as 0 and still takes its weight.
int weighted_sum(std::string_view digits, int top) {
  // For "123" with top 9 the sum is 3x2 + 2x3 + 1x4 = 16. With top 9 the weights start again at
  // the ninth character from the right, with top 7 at the seventh.
  int sum = 0;
  int weight = 2;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    const int d = (*it >= '0' && *it <= '9') ? *it - '0' : 0;
    sum += d * weight;
    weight = weight == top ? 2 : weight + 1;
  }
  return sum;
}

std::string mod10(std::string_view digits) { return Marn_Generic::Modulo10(std::string(digits)); }

// The factor and the ten value digits shared by every layout; nullopt when they do not fit.
struct Common {
  std::string factor;
  std::string value;
};

// Gathers the checks the layouts share, so that they can rely on a three-digit bank code, a
// four-digit factor and a ten-digit value.
std::optional<Common> common(const BoletoSource& s) {
  if (!s.due || !s.net) return std::nullopt;
  // The raw currency holds four decimals: 108.25 is 1082500, which gives 10825 cents and then the
  // value 0000010825.
  const std::int64_t cents = s.net->raw() / 100;  // cut to the cent, as written for SQL
  if (cents <= 0) return std::nullopt;
  const std::string value = Voq_Proc::ZeroFill(std::to_string(cents), 10);
  const std::string factor = Cls_Boleto::Fator_Vencimento(*s.due);
  // Comparing as text works because the length is already known to be 4. It also refuses a
  // four-character negative factor, since '-' sorts before '1'. Due dates too far ahead reach a
  // fifth digit and fail the length test.
  if (value.size() != 10 || factor.size() != 4 || factor < "1000") return std::nullopt;
  if (!digits_of(s.bank_code, 3)) return std::nullopt;
  return Common{factor, value};
}

// The bar code and the line from the free field: the general digit is `general` over the 43
// digits; the line's three fields are cut from the free field unless `third` replaces the
// third one's ten digits.
BoletoCode assemble(const BoletoSource& s, const Common& c, const std::string& free,
                    std::string general, const std::string& third = {}) {
  // The general digit may not be 0 in the bar code. Modulo11_SANTANDER can return 0, and this is
  // where it becomes 1.
  if (general == "0" || general == "10" || general == "11") general = "1";
  BoletoCode out;
  // 3 + 1 + 1 + 4 + 10 + 25 = 44 digits. The length holds only if the free field has exactly 25,
  // which the layouts ensure through their width checks.
  out.bar_code = s.bank_code + "9" + general + c.factor + c.value + free;
  // The line carries the free field in pieces of 5, 10 and 10 digits, the first one behind the
  // bank code and the 9. With a modulo 10 digit after each piece, then the general digit, factor
  // and value, it comes to 10 + 11 + 11 + 1 + 14 = 47.
  const std::string f1 = s.bank_code + "9" + free.substr(0, 5);
  const std::string f2 = free.substr(5, 10);
  const std::string f3 = third.empty() ? free.substr(15, 10) : third;
  out.digits = f1 + mod10(f1) + f2 + mod10(f2) + f3 + mod10(f3) + general + c.factor + c.value;
  out.line = Cls_Boleto::FormatLine(out.digits);
  return out;
}

// The bar code without its general digit. The order must match the one in assemble, or the digit
// computed over this text would not verify the printed code.
std::string general_43(const BoletoSource& s, const Common& c, const std::string& free) {
  return s.bank_code + "9" + c.factor + c.value + free;
}

// "12345-6" gives "12345". A code without a dash gives empty text, not the whole code, so a caller
// can tell that the account has no separate digit.
std::string before_dash(std::string_view code) {
  const auto dash = code.find('-');
  if (dash == std::string_view::npos) return {};
  return vb::Trim(code.substr(0, dash));
}

}  // namespace

// Used as the general digit of most layouts here. For "123" the sum 16 leaves 5, so the digit is
// 6. Remainders 0 and 1 would give 11 and 10, which do not fit in one place, and become 1. Text
// that is not numeric gives an empty result.
std::string Cls_Boleto::Modulo11_ITAU_BB_BRADESCO(std::string_view digits) {
  if (!numeric(digits)) return {};
  const int r = weighted_sum(digits, 9) % 11;
  return r <= 1 ? "1" : std::to_string(11 - r);
}

// Weights run from 2 to 7. Remainder 1 would need the digit 10 and is written as the letter P, so
// the result is not always a digit.
std::string Cls_Boleto::Modulo11_Base_7_Nosso_Numero_Bradesco(std::string_view digits) {
  if (!numeric(digits)) return {};
  const int r = weighted_sum(digits, 7) % 11;
  if (r == 1) return "P";
  return r == 0 ? "0" : std::to_string(11 - r);
}

// Same weights as the Bradesco version, but remainder 1 gives 0 instead of P.
std::string Cls_Boleto::Modulo11_Base_7_Nosso_Numero_HSBC(std::string_view digits) {
  if (!numeric(digits)) return {};
  const int r = weighted_sum(digits, 7) % 11;
  return r <= 1 ? "0" : std::to_string(11 - r);
}

// Differs from Modulo11_ITAU_BB_BRADESCO only in remainders 0 and 1, which give 0 here.
std::string Cls_Boleto::Modulo11_SANTANDER(std::string_view digits) {
  if (!numeric(digits)) return {};
  const int r = weighted_sum(digits, 9) % 11;
  return r <= 1 ? "0" : std::to_string(11 - r);
}

// Weights 3, 1, 9, 7 repeat from the left over 21 digits: cooperative 4, beneficiary 10, our
// number 7. For cooperative 1, beneficiary 1 and number 2 the sum is 7 + 1 + 6 = 14, remainder 3,
// digit 8.
std::string Cls_Boleto::Get_DAC_Nosso_Numero_SICOOB(std::string_view our_number,
                                                    std::string_view cooperative,
                                                    std::string_view beneficiary) {
  static constexpr std::string_view kWeights = "319731973197319731973";
  // The order of the sequence is not the order of the parameters: our number comes first in the
  // call and last here. Swapping parts changes the weights they meet.
  const std::string sequence = Voq_Proc::ZeroFill(cooperative, 4) +
                               Voq_Proc::ZeroFill(beneficiary, 10) +
                               Voq_Proc::ZeroFill(our_number, 7);
  int sum = 0;
  for (size_t i = 0; i < kWeights.size() && i < sequence.size(); ++i) {
    const char c = sequence[i];
    const int d = (c >= '0' && c <= '9') ? c - '0' : 0;
    sum += d * (kWeights[i] - '0');
  }
  const int r = sum % 11;
  return r <= 1 ? "0" : std::to_string(11 - r);
}

// Counts days from 7 October 1997 and starts again at 1000 on 22 February 2025, because the day
// before had reached 9999. The result is not padded or limited here; common refuses what is not a
// four-digit factor of at least 1000.
std::string Cls_Boleto::Fator_Vencimento(vb::DateTime due) {
  static const std::int64_t kFirst = vb::DateTime::day_number_of(1997, 10, 7);
  static const std::int64_t kSecond = vb::DateTime::day_number_of(2025, 2, 22);
  const std::int64_t day = due.day_number();
  if (day >= kSecond) return std::to_string(1000 + (day - kSecond));
  return std::to_string(day - kFirst);
}

// Groups the 47 digits as 5.5, 5.6, 5.6, 1 and 14. Three points and four blanks make up the 54
// characters reserved. Text of another length is returned unchanged.
std::string Cls_Boleto::FormatLine(std::string_view d) {
  if (d.size() != 47) return std::string(d);
  std::string out;
  out.reserve(54);
  out.append(d.substr(0, 5)).append(".").append(d.substr(5, 5)).append(" ");
  out.append(d.substr(10, 5)).append(".").append(d.substr(15, 6)).append(" ");
  out.append(d.substr(21, 5)).append(".").append(d.substr(26, 6)).append(" ");
  out.append(d.substr(32, 1)).append(" ").append(d.substr(33, 14));
  return out;
}

std::optional<BoletoCode> Cls_Boleto::Itau(const BoletoSource& s, std::string_view carteira,
                                           std::string_view our_number) {
  const auto c = common(s);
  if (!c) return std::nullopt;
  const std::string agency = vb::Trim(s.agency);
  const std::string account = before_dash(s.account_code);
  const std::string stored = Marn_Generic::OnlyDigits(s.account_code);
  // The account must be five digits before the dash, and the whole code six digits, so one digit
  // has to follow the dash. Its presence is required, but its value is not used.
  if (!digits_of(carteira, 3) || !digits_of(our_number, 8) || !digits_of(agency, 4) ||
      !digits_of(account, 5) || stored.size() != 6)
    return std::nullopt;
  // Taken over 20 digits: agency 4, account 5, carteira 3 and our number 8.
  const std::string our_digit =
      mod10(agency + account + std::string(carteira) + std::string(our_number));
  // Free field: 3 + 8 + 1 + 4 + 5 + 1 + 3 = 25 digits.
  const std::string account_digit = mod10(agency + account);
  const std::string free = std::string(carteira) + std::string(our_number) + our_digit + agency +
                           account + account_digit + "000";
  // The line and the bar code both carry the account digit computed from agency and account: a
  // digit stored wrong on the account would give a line whose bar code fails its check digit.
  BoletoCode out = assemble(s, *c, free, Modulo11_ITAU_BB_BRADESCO(general_43(s, *c, free)));
  // Filled in by this layout alone; the others here leave the field as it was constructed.
  out.our_number_digit = our_digit;
  return out;
}

std::optional<BoletoCode> Cls_Boleto::BB(const BoletoSource& s, std::string_view carteira,
                                         std::string_view agreement, std::string_view our_number) {
  const auto c = common(s);
  if (!c || !digits_of(agreement, 7) || !digits_of(our_number, 17) || !digits_of(carteira, 2))
    return std::nullopt;
  // Six zeros, 17 digits of our number and 2 of carteira make 25. The agreement is checked for its
  // seven digits but is not written as a part of its own.
  const std::string free = "000000" + std::string(our_number) + std::string(carteira);
  return assemble(s, *c, free, Modulo11_ITAU_BB_BRADESCO(general_43(s, *c, free)));
}

// Free field: agency 4, carteira 2, our number 11, account 7 and a final 0, together 25 digits.
// Agency and account are padded with zeros, unlike in the Itau layout.
std::optional<BoletoCode> Cls_Boleto::Bradesco(const BoletoSource& s, std::string_view carteira,
                                               std::string_view our_number_with_digit) {
  const auto c = common(s);
  if (!c) return std::nullopt;
  std::string agency = vb::Trim(s.agency);
  if (const auto dash = agency.find('-'); dash != std::string::npos)
    agency = vb::Trim(agency.substr(0, dash));
  agency = Voq_Proc::ZeroFill(agency, 4);
  const std::string account = Voq_Proc::ZeroFill(before_dash(s.account_code), 7);
  // The twelfth character is the check digit and is dropped. It may be the letter P, so it counts
  // for the length but is not tested as a digit.
  if (our_number_with_digit.size() != 12) return std::nullopt;
  const std::string our_number(our_number_with_digit.substr(0, 11));
  // The dash has to be looked for separately: an account without one comes out of before_dash
  // empty, and padding would turn that into seven zeros that pass the digit test.
  if (!digits_of(agency, 4) || !digits_of(carteira, 2) || !digits_of(our_number, 11) ||
      s.account_code.find('-') == std::string::npos || !digits_of(account, 7))
    return std::nullopt;
  const std::string free = agency + std::string(carteira) + our_number + account + "0";
  return assemble(s, *c, free, Modulo11_ITAU_BB_BRADESCO(general_43(s, *c, free)));
}

std::optional<BoletoCode> Cls_Boleto::Santander(const BoletoSource& s, std::string_view carteira,
                                                std::string_view our_number_with_digit,
                                                std::string_view beneficiary) {
  const auto c = common(s);
  if (!c || !digits_of(carteira, 3) || !digits_of(our_number_with_digit, 13) ||
      !digits_of(beneficiary, 7))
    return std::nullopt;
  // 1 + 7 + 13 + 1 + 3 = 25 digits; our number goes in with its check digit.
  const std::string free = "9" + std::string(beneficiary) + std::string(our_number_with_digit) +
                           "0" + std::string(carteira);
  return assemble(s, *c, free, Modulo11_SANTANDER(general_43(s, *c, free)));
}

std::optional<BoletoCode> Cls_Boleto::Sicoob(const BoletoSource& s, std::string_view carteira,
                                             std::string_view our_number, std::string_view modality,
                                             std::string_view client_code) {
  const auto c = common(s);
  if (!c || !all_digits(carteira)) return std::nullopt;
  // Removes leading zeros, so carteira 01 becomes the single digit the free field has room for.
  // The all_digits test above keeps the conversion from meeting text it cannot read.
  const std::string wallet = std::to_string(std::stoll(std::string(carteira)));
  const std::string cooperative = vb::Trim(s.agency);
  const std::string client = Voq_Proc::ZeroFill(client_code, 7);
  const std::string number = Voq_Proc::ZeroFill(our_number, 8);
  // The agency is not padded here and must already have four digits, while client and number were
  // filled to 7 and 8.
  if (!digits_of(wallet, 1) || !digits_of(cooperative, 4) || !digits_of(modality, 2) ||
      !digits_of(client, 7) || !digits_of(number, 8))
    return std::nullopt;
  // 1 + 4 + 2 + 7 + 8 + 3 = 25 digits, ending in the fixed 001.
  const std::string free = wallet + cooperative + std::string(modality) + client + number + "001";
  return assemble(s, *c, free, Modulo11_ITAU_BB_BRADESCO(general_43(s, *c, free)));
}

// For a free field that is already complete: its content is taken as given and checked only for 25
// digits, while factor, value and check digits are computed as for the other layouts.
std::optional<BoletoCode> Cls_Boleto::FromFreeField(const BoletoSource& s,
                                                    std::string_view free_field) {
  const auto c = common(s);
  if (!c || !digits_of(free_field, 25)) return std::nullopt;
  const std::string free(free_field);
  return assemble(s, *c, free, Modulo11_ITAU_BB_BRADESCO(general_43(s, *c, free)));
}

// Returns nullopt when the title or the account does not exist. A row that exists with a null due
// date or net value still gives a source, with that member unset, and common refuses it later.
std::optional<BoletoSource> Cls_Boleto::Source(db::Connection& conn, const std::string& tore_pkey,
                                               const std::string& bacc_pkey) {
  db::Recordset title =
      conn.open("SELECT tore_due__date, tore_valu_liqu FROM Account_ToReceive WHERE tore_pkey = $1",
                {db::Value(tore_pkey)});
  if (title.EOF_()) return std::nullopt;
  db::Recordset account = conn.open(
      "SELECT bacc_bank_code, bacc_code, bacc_site FROM Bank_Account WHERE bacc_pkey = $1",
      {db::Value(bacc_pkey)});
  if (account.EOF_()) return std::nullopt;
  BoletoSource s;
  s.bank_code = vb::Trim(account.Fields("bacc_bank_code").Value().text_or_empty());
  s.account_code = account.Fields("bacc_code").Value().text_or_empty();
  s.agency = account.Fields("bacc_site").Value().text_or_empty();
  const db::Value due = title.Fields("tore_due__date").Value();
  // The time of day is cut off, since the factor counts whole days.
  if (!due.is_null() && !due.is_empty()) s.due = due.to_date().date_part();
  const db::Value net = title.Fields("tore_valu_liqu").Value();
  if (!net.is_null() && !net.is_empty()) s.net = net.to_currency();
  return s;
}

}  // namespace finance::banking
