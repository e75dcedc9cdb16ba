/*
 * Turns a title and its account's parameters into an issued boleto: the our-number with its check
 * digit, and the barcode. build_boleto checks the account's bank, the due date, the amount and the
 * sequence, then calls the bank's builder. A builder reads its parameters as digits, fills them to
 * fixed widths, computes check digits and joins the pieces into a 25-digit free field, which done
 * hands to Cls_Boleto; Sicoob passes its pieces to Cls_Boleto separately. Failures come back as a
 * BoletoResult with a reason instead of a boleto. Other functions map banks to codes, names and
 * keys, or compute percentages.
 */
#include "connector/boleto_layouts.h"

#include <algorithm>

#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/strings.h"

namespace connector {

namespace {

using finance::banking::Cls_Boleto;

// Unlike a plain test over the characters, this one fails on an empty text, so a parameter left
// blank is refused by the same check as one with letters.
bool all_digits(std::string_view t) {
  return !t.empty() &&
         std::all_of(t.begin(), t.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// The builders that fill a sequence compare the resulting length with the width afterwards, and
// refuse a sequence that has outgrown its field.
std::string zero_fill(std::string_view t, std::size_t width) {
  return Voq_Proc::ZeroFill(std::string(t), static_cast<long>(width));
}

std::string mod10(const std::string& digits) { return Marn_Generic::Modulo10(digits); }

// A parameter as digits only, trimmed; `fits` is false when it holds anything else or is
// longer than `width` (it is then zero-filled to the width).
struct Digits {
  std::string value;
  bool fits = false;
};

// "7" with width 2 gives "07". When the value does not fit it comes back as it was, unfilled, so
// `fits` has to be tested before the value is used in a free field.
Digits digits_param(const Parameters& param, const std::string& key, std::size_t width) {
  const std::string v = vb::Trim(param(key));
  if (!all_digits(v) || v.size() > width) return {v, false};
  return {zero_fill(v, width), true};
}

std::string missing(const std::string& what, std::size_t width) {
  return "O parâmetro CNAB \"" + what + "\" da conta não está preenchido com até " +
         std::to_string(width) + " dígitos.";
}

// The general part every bank shares; an empty text when it fits.
std::string general_refusal(const BoletoInput& in) {
  const auto& s = in.source;
  if (!s.due) return "O título não tem data de vencimento.";
  if (!s.net || s.net->raw() <= 0) return "O valor líquido do título não é maior que zero.";
  // The limit is ten digits of cents: raw 999999999999 gives 9,999,999,999 cents and passes, and
  // one cent more is refused.
  if (s.net->raw() / 100 > 9'999'999'999LL)
    return "O valor do título não cabe no código de barras (até R$ 99.999.999,99).";
  const std::string factor = Cls_Boleto::Fator_Vencimento(*s.due);
  // Comparing as text matches the numeric order because the length has just been checked to be
  // four: "0999" sorts below "1000".
  if (factor.size() != 4 || factor < "1000")
    return "O vencimento do título está fora do intervalo do fator de vencimento.";
  return {};
}

// The last step of the builders that join the free field themselves. `free` must be complete, with
// its check digit; if no barcode can be formed from it, the our-number is dropped as well and only
// the reason is returned.
BoletoResult done(std::string carteira, std::string our_number, const BoletoInput& in,
                  const std::string& free) {
  const auto code = Cls_Boleto::FromFreeField(in.source, free);
  if (!code) return {std::nullopt, "Os dados do título e da conta não formam um código de barras."};
  return {IssuedBoleto{std::move(carteira), std::move(our_number), *code}, {}};
}

BoletoResult refuse(std::string reason) { return {std::nullopt, std::move(reason)}; }

// The agency of the account (`bacc_site`) as `width` digits.
Digits agency(const BoletoInput& in, std::size_t width) {
  std::string a = vb::Trim(in.source.agency);
  // The account may store the agency with its digit: "123-4" is cut to "123" and, for width 4,
  // becomes "0123".
  if (const auto dash = a.find('-'); dash != std::string::npos) a = vb::Trim(a.substr(0, dash));
  if (!all_digits(a) || a.size() > width) return {a, false};
  return {zero_fill(a, width), true};
}

// Caixa, SIGCB: our-number "14" (registered, issued by the beneficiary) and 15 digits; the free
// field holds the beneficiary code with its digit and the our-number cut in three, each piece
// followed by the two constants.
BoletoResult caixa(const BoletoInput& in, const Parameters& param) {
  const Digits benef = digits_param(param, "caixa_240_CodigoBeneficiario", 6);
  if (!benef.fits || benef.value == "000000") return refuse(missing("Código Beneficiário", 6));
  const std::string seq = zero_fill(std::to_string(in.sequence), 15);
  if (seq.size() != 15) return refuse("A sequência do nosso número da conta passou de 15 dígitos.");
  const std::string our = "14" + seq;
  // The pieces add up to 24: beneficiary 6, its digit 1, then 3, 1, 3, 1 and 9 from the
  // our-number. For sequence 12345 the our-number is 14 and 000000000012345, giving 000, 1, 000,
  // 4, 000012345. The digit over all 24 is appended in the next statement as the 25th.
  const std::string free24 = benef.value + mod11_zero_above_9(benef.value) + our.substr(2, 3) +
                             our.substr(0, 1) + our.substr(5, 3) + our.substr(1, 1) +
                             our.substr(8, 9);
  return done("RG", our + mod11_zero_above_9(our), in, free24 + mod11_zero_above_9(free24));
}

// Sicoob: carteira, cooperative, modality, client code with its digit, our-number of seven
// digits and its digit (weights 3197 over cooperative, client and number), instalment 001.
BoletoResult sicoob(const BoletoInput& in, const Parameters& param) {
  const Digits wallet = digits_param(param, "sicoob_400_Carteira", 1);
  const Digits modality = digits_param(param, "sicoob_400_Modalidade", 2);
  const std::string client_code = vb::Trim(param("sicoob_400_CodigoBenef"));
  const std::string client_dv = vb::Trim(param("sicoob_400_CodigoBenef_DV"));
  std::string coop = vb::Trim(param("sicoob_400_PrefixoCoop"));
  // `fits` is not looked at here because the test on coop further down covers both sources, the
  // parameter and the account's agency.
  if (coop.empty()) coop = agency(in, 4).value;
  if (!wallet.fits || wallet.value == "0") return refuse(missing("Carteira", 1));
  if (!modality.fits) return refuse(missing("Modalidade", 2));
  // The client code and its digit share seven positions. The digit may be blank, and the code then
  // fills them alone: "12345" with "6" gives 0123456, and without a digit 0012345.
  if (!all_digits(client_code) || client_code.size() + client_dv.size() > 7 ||
      (!client_dv.empty() && !all_digits(client_dv)))
    return refuse(missing("Código Beneficiário", 7));
  if (!all_digits(coop) || coop.size() > 4) return refuse(missing("Prefixo Cooperativa", 4));
  const std::string client = zero_fill(client_code + client_dv, 7);
  const std::string number = zero_fill(std::to_string(in.sequence), 7);
  if (number.size() != 7)
    return refuse("A sequência do nosso número da conta passou de 7 dígitos.");
  const std::string our =
      number + Cls_Boleto::Get_DAC_Nosso_Numero_SICOOB(number, zero_fill(coop, 4), client);
  // A copy is changed because the cooperative from the parameters may differ from the account's
  // agency, and the barcode must use the same one as the our-number's digit.
  finance::banking::BoletoSource source = in.source;
  source.agency = zero_fill(coop, 4);
  const auto code = Cls_Boleto::Sicoob(source, wallet.value, our, modality.value, client);
  if (!code) return refuse("Os dados do título e da conta não formam um código de barras.");
  return {IssuedBoleto{wallet.value, our, *code}, {}};
}

// Sicredi: our-number year, generation byte, five digits and its digit; the free field holds
// the kind of collection, the carteira, the our-number, cooperative, post and beneficiary.
BoletoResult sicredi(const BoletoInput& in, const Parameters& param) {
  const Digits coop = agency(in, 4);
  const Digits post = digits_param(param, "sicredi_240_UA_Posto", 2);
  // The beneficiary code, stored alone (five digits) or followed by its digit (six).
  const std::string stored = vb::Trim(param("sicredi_240_CodigoBeneficiario"));
  if (!all_digits(stored) || stored.size() < 1 || stored.size() > 6)
    return refuse(missing("Código Beneficiário", 5));
  // Six stored digits include the check digit, which is cut: "123456" gives 12345. Five or fewer
  // are the code alone, so "123" gives 00123; a short code stored with its digit cannot be told
  // apart.
  const std::string benef = zero_fill(stored.size() == 6 ? stored.substr(0, 5) : stored, 5);
  if (!coop.fits) return refuse("A agência (cooperativa) da conta não tem até 4 dígitos.");
  if (!post.fits) return refuse(missing("UA Posto", 2));
  std::string byte = vb::Trim(param("sicredi_240_Bite_Geracao"));
  if (byte.empty()) byte = "2";
  // Text comparison is enough for one character, and it also rejects letters, which sort after
  // "9".
  if (byte.size() != 1 || byte < "2" || byte > "9")
    return refuse("O parâmetro CNAB \"Bite Geração\" da conta deve ser um dígito de 2 a 9.");
  const std::string year = vb::Right(vb::Trim(in.title_year), 2);
  if (!all_digits(year) || year.size() != 2) return refuse("O título não tem ano.");
  const std::string seq = zero_fill(std::to_string(in.sequence), 5);
  if (seq.size() != 5) return refuse("A sequência do nosso número da conta passou de 5 dígitos.");
  const std::string base = year + byte + seq;
  // For year 24, byte 2 and sequence 7 the base is 24200007. The digit covers 19 digits,
  // cooperative, post and beneficiary before the base, but the our-number keeps just the base and
  // the digit.
  const std::string our = base + mod11_zero_above_9(coop.value + post.value + benef + base);
  // The widths are 2, 9, 4, 2, 5 and 2, which makes 24; the check digit added below completes the
  // 25.
  const std::string free24 = "11" + our + coop.value + post.value + benef + "10";
  return done("1", our, in, free24 + mod11_zero_above_9(free24));
}

// Daycoval's carteiras whose our-number digit covers the carteira and the number alone, without
// the agency (the bank's discounted and escrow carteiras).
bool digit_without_agency(std::string_view wallet) {
  static constexpr std::string_view kWallets[] = {"104", "105", "112", "113", "116", "117",
                                                  "119", "126", "131", "134", "135", "136",
                                                  "145", "147", "150", "166", "168", "212"};
  return std::find(std::begin(kWallets), std::end(kWallets), wallet) != std::end(kWallets);
}

// Daycoval and Sofisa: agency, carteira of three digits, the operation (Daycoval) or the
// beneficiary code (Sofisa) of seven, our-number of ten and its digit (module 10 over agency,
// carteira and number; over carteira and number for Daycoval's carteiras above).
BoletoResult agency_wallet(BoletoBank bank, const BoletoInput& in, const Parameters& param,
                           const char* wallet_key, const char* code_key, const char* code_name) {
  const Digits ag = agency(in, 4);
  const Digits wallet = digits_param(param, wallet_key, 3);
  const Digits code = digits_param(param, code_key, 7);
  if (!ag.fits) return refuse("A agência da conta não tem até 4 dígitos.");
  if (!wallet.fits || wallet.value == "000") return refuse(missing("Número Carteira", 3));
  if (!code.fits || code.value == "0000000") return refuse(missing(code_name, 7));
  const std::string number = zero_fill(std::to_string(in.sequence), 10);
  if (number.size() != 10)
    return refuse("A sequência do nosso número da conta passou de 10 dígitos.");
  // The bank is part of the test, so a Sofisa carteira with one of the listed numbers still has
  // the agency in its digit.
  const bool own_agency = !(bank == BoletoBank::Daycoval && digit_without_agency(wallet.value));
  const std::string dv = mod10((own_agency ? ag.value : std::string()) + wallet.value + number);
  // Agency 4, carteira 3, code 7, number 10 and digit 1 fill the 25 positions, so no further check
  // digit is appended here.
  return done(wallet.value, number + dv, in, ag.value + wallet.value + code.value + number + dv);
}

}  // namespace

// Accepts a decimal comma: "2,5" is read as 2.5. Text that cannot be parsed, zero and negatives
// all give zero, so a caller cannot tell a bad entry from no percentage.
vb::Currency percentage(const std::string& text) {
  std::string t = vb::Trim(text);
  for (char& c : t)
    if (c == ',') c = '.';
  const auto c = vb::Currency::parse(t);
  return c && c->raw() > 0 ? *c : vb::Currency();
}

// Multiplying first matters, as 0.5% is raw 5000 and would vanish if divided by 10000 alone. 1% of
// 1,000.00 over 30 days: 10000000 * 10000 / 10000 / 100 = 100000, over 30 is 3333, and the final /
// 100 * 100 cuts it to whole cents, 3300 or 0.33. `days` must not be zero.
vb::Currency percent_of(vb::Currency value, vb::Currency pct, int days) {
  return vb::Currency::from_raw(value.raw() * pct.raw() / 10000 / 100 / days / 100 * 100);
}

// Weights 2 to 9 repeat from the rightmost digit. For "123": 3*2 + 2*3 + 1*4 = 16, remainder 5,
// digit 6. Remainders 0 and 1 would give 11 and 10, which become 0, so the result is always one
// character. The input must be digits only.
std::string mod11_zero_above_9(std::string_view digits) {
  int sum = 0;
  int weight = 2;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    sum += (*it - '0') * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  const int dv = 11 - sum % 11;
  return std::to_string(dv > 9 ? 0 : dv);
}

// Takes the three-digit code or the name in capitals, matched exactly; blanks around it or lower
// case give no bank.
std::optional<BoletoBank> bank_of_code(std::string_view code) {
  if (code == "756" || code == "SICOOB") return BoletoBank::Sicoob;
  if (code == "748" || code == "SICREDI") return BoletoBank::Sicredi;
  if (code == "637" || code == "SOFISA") return BoletoBank::Sofisa;
  if (code == "707" || code == "DAYCOVAL") return BoletoBank::Daycoval;
  if (code == "104" || code == "CAIXA") return BoletoBank::Caixa;
  return std::nullopt;
}

const char* bank_code(BoletoBank bank) {
  switch (bank) {
    case BoletoBank::Sicoob:
      return "756";
    case BoletoBank::Sicredi:
      return "748";
    case BoletoBank::Sofisa:
      return "637";
    case BoletoBank::Daycoval:
      return "707";
    case BoletoBank::Caixa:
      return "104";
  }
  return "";
}

const char* bank_name(BoletoBank bank) {
  switch (bank) {
    case BoletoBank::Sicoob:
      return "Sicoob";
    case BoletoBank::Sicredi:
      return "Sicredi";
    case BoletoBank::Sofisa:
      return "Sofisa";
    case BoletoBank::Daycoval:
      return "Daycoval";
    case BoletoBank::Caixa:
      return "Caixa";
  }
  return "";
}

// The 240 or 400 in a key is part of the parameter's name and does not tell the layout: Sicoob's
// says 400, while layout_of gives 240 for that bank.
std::string sequence_parameter(BoletoBank bank) {
  switch (bank) {
    case BoletoBank::Sicoob:
      return "sicoob_400_SequencialNossoNum";
    case BoletoBank::Sicredi:
      return "sicredi_240_SequencialNossoNum";
    case BoletoBank::Sofisa:
      return "sofisa_240_SequencialNossoNum";
    case BoletoBank::Daycoval:
      return "Day_400_SequencialNossoNum";
    case BoletoBank::Caixa:
      return "caixa_240_SequencialNossoNum";
  }
  return {};
}

// The order sets which reason is reported when several apply: wrong bank, then date and amount,
// then sequence, then the bank's parameters. The builders rely on a sequence above zero, since a
// minus sign would end up among the digits of the our-number.
BoletoResult build_boleto(BoletoBank bank, const BoletoInput& in, const Parameters& param) {
  if (vb::Trim(in.source.bank_code) != bank_code(bank))
    return refuse(std::string("A conta de cobrança do título não é do banco ") + bank_name(bank) +
                  ".");
  if (const std::string r = general_refusal(in); !r.empty()) return refuse(r);
  if (in.sequence <= 0) return refuse("A sequência do nosso número da conta não é válida.");
  switch (bank) {
    case BoletoBank::Caixa:
      return caixa(in, param);
    case BoletoBank::Sicoob:
      return sicoob(in, param);
    case BoletoBank::Sicredi:
      return sicredi(in, param);
    case BoletoBank::Daycoval:
      return agency_wallet(bank, in, param, "Day_400_NumeroCarteira", "Day_400_Operacao",
                           "Operação");
    case BoletoBank::Sofisa:
      return agency_wallet(bank, in, param, "sofisa_240_CodigoCarteira",
                           "sofisa_240_CodigoBeneficiario", "Código Beneficiário");
  }
  return refuse("Banco sem boleto.");
}

}  // namespace connector
