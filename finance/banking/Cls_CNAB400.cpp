/*
 * Builds the text of a bank's collection remittance, in which every record written here has 400
 * columns. MakeFile is the entry: it loads the collecting account's parameters, then picks the
 * routine by bank code, so the builders depend on it having run and on the account, company and
 * title fields being set beforehand. Five banks have their records laid out here from fixed-width
 * fields; for the others the title keys go to the connector, whose answer becomes the file.
 * Records are joined by CR LF with none after the trailer, and a running number closes each one.
 * The text is returned, not written to disk.
 */
#include "finance/banking/Cls_CNAB400.h"

#include <cmath>
#include <cstdio>

#include "core/interop/Cls_Interop.h"
#include "core/session/app_title.h"
#include "finance/banking/cnab_file_store.h"
#include "finance/banking/cnab_parameters_store.h"
#include "fiscal/nfe/mod_NotaFiscal_Generic.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace finance::banking {

namespace {

// Goes between records and is no part of their 400 columns.
constexpr const char* kCrLf = "\r\n";

// N fills with zeros on the left and A with blanks on the right, so N("", 6) is six zeros and
// A("", 6) six blanks. That is how unused positions are held open; dropping one would shift every
// field after it.
std::string N(const std::string& v, int w) { return Cls_CNAB400::Formatar_Campo(v, w, 1); }
std::string A(const std::string& v, int w) { return Cls_CNAB400::Formatar_Campo(v, w, 0); }

// Six digits in the last columns of a record. The header is always 000001, so the builders start
// counting at 2 and must advance once per record written, extra records included.
std::string sequence(int n) { return N(std::to_string(n), 6); }

// A decimal text ("2", "2,00", "0,0333", "1.5") in cents, the further decimals cut.
std::int64_t cents_cut(const std::string& text) {
  // Commas become points before parsing, so the text may carry a decimal separator but no
  // thousands separator. Empty or unreadable text counts as zero, which the callers take as "no
  // fine" or "no interest".
  std::string t = vb::Trim(text);
  for (char& c : t)
    if (c == ',') c = '.';
  const std::optional<vb::Currency> c = vb::Currency::parse(t);
  // The raw currency value counts ten-thousandths, so dividing by 100 leaves cents: "0,0333" is
  // 333 raw and gives 3. A percentage read this way is in hundredths of a percent.
  return c ? c->raw() / 100 : 0;
}

// Drops the sign, since the amount fields have no place for one.
std::string cents_text(std::int64_t cents) { return std::to_string(cents < 0 ? -cents : cents); }

}  // namespace

// Fits a value to an exact width. Kind 1 is numeric: separators are removed, zeros are added on
// the left and an overlong value keeps its rightmost characters. Any other kind is text: blanks
// are added on the right and an overlong value keeps its beginning.
std::string Cls_CNAB400::Formatar_Campo(const std::string& value, int width, int kind) {
  std::string v = vb::Trim(value);
  // The decimal separator is removed, not interpreted, so "1.234,56" in 13 columns becomes
  // 0000000123456. An amount must therefore arrive with both decimals written out. Letters and
  // inner blanks are not filtered.
  if (kind == 1) {
    std::string digits;
    for (char c : v)
      if (c != '.' && c != ',' && c != '\\' && c != '/' && c != '-') digits += c;
    v = digits;
  }
  const long length = vb::Len(v);
  if (length == width) return v;
  // Cutting differs by kind: "12345678" in six columns gives "345678" as a number but "123456" as
  // text.
  if (kind == 1) return length < width ? std::string(width - length, '0') + v : vb::Right(v, width);
  return length < width ? v + std::string(width - length, ' ') : vb::Left(v, width);
}

// A key that is not configured reads as empty text, not as an error. The result is a reference
// into the map, or to the shared empty string, and the builders hold on to it; the map must not be
// cleared while one of them runs.
const std::string& Cls_CNAB400::parameter(const std::string& key) const {
  static const std::string kEmpty;
  const auto it = parameters_.find(key);
  return it == parameters_.end() ? kEmpty : it->second;
}

std::string Cls_CNAB400::MakeFile() {
  // Starts from an empty map so that parameters of an account used earlier on the same object
  // cannot leak into this file.
  parameters_.clear();
  for (auto& [key, value] : CnabParametersStore(*conn_).all(mvarBankAccountPKEY))
    parameters_[key] = value;
  // Folded to upper case once here, because the builders compare the flags with a capital "S" and
  // print the two messages as they stand. A key that was absent gets an empty entry.
  for (const char* key : {"itau_400_Msg_Boleto_30_Pos", "itau_400_Msg_Boleto_40_Pos",
                          "itau_400_PrintBoletoLocal", "itau_400_EnvioPorEmail"})
    parameters_[key] = vb::UCase(parameter(key));
  parameters_["bdc_400_PrintBoletoLocal"] = vb::UCase(parameter("bdc_400_PrintBoletoLocal"));
  // The code is compared as three-character text, leading zeros included: "001" matches, "1" does
  // not.
  if (mvarBankCode == "341") return Gerar_Arquivo_Itau();
  if (mvarBankCode == "237") return Gerar_Arquivo_Bradesco();
  if (mvarBankCode == "001") return Gerar_Arquivo_BB();
  if (mvarBankCode == "399") return Gerar_Arquivo_HSBC();
  if (mvarBankCode == "033") return Gerar_Arquivo_Santander();
  if (mvarBankCode == "756") return Gerar_Arquivo_Conector_SICOOB();
  if (mvarBankCode == "748") return Gerar_Arquivo_Conector_SICREDI();
  if (mvarBankCode == "637") return Gerar_Arquivo_Conector_SOFISA();
  if (mvarBankCode == "707") return Gerar_Arquivo_Conector_DAYCOVAL();
  if (mvarBankCode == "104") return Gerar_Arquivo_Conector_CAIXA();
  // A bank without a routine yields empty text, with no message shown.
  return {};
}

// The subject names the request the connector is asked to carry out. The result is null for a bank
// that the connector does not serve here, so it must be tested before use.
const char* Cls_CNAB400::connector_subject(const std::string& bank_code) {
  static const std::map<std::string, const char*> kSubjects = {{"756", "SICOOB_REMESSA_240"},
                                                               {"748", "SICREDI_REMESSA_240"},
                                                               {"637", "SOFISA_REMESSA_240"},
                                                               {"707", "DAYCOVAL_REMESSA_400"},
                                                               {"104", "CAIXA_REMESSA_240"}};
  const auto it = kSubjects.find(bank_code);
  return it == kSubjects.end() ? nullptr : it->second;
}

std::string Cls_CNAB400::Gerar_Arquivo_Conector(const char* subject) {
  std::string keys;
  // Every key is followed by ";", the last one too: two titles give "A;B;".
  for (const cls_Bank_Services_Tore& t : mvarAccountToReceive) keys += t.Tore_Pkey + ";";
  Cls_Interop interop;
  std::string id, error;
  // On failure the user sees the connector's error and the caller gets empty text. On success `id`
  // identifies the message whose answer is read below, so the send has to come first.
  if (!interop.Send_Message(Cls_Interop::kModuloConector, subject, id, "", keys, error, "", true)) {
    vb::MsgBox("Não foi possível gerar o arquivo:\r\n\r\n" + error, vb::vbOKOnly | vb::vbCritical,
               core::kAppTitle);
    return {};
  }
  // The connector's text as it answered it, line breaks inside it included.
  return RemittanceStore(*conn_).connector_response(id);
}

std::string Cls_CNAB400::Proxima_Sequencia(const std::string& bacc_pkey) {
  return std::to_string(CnabFileStore(*conn_).next_sequence(bacc_pkey));
}

std::string Cls_CNAB400::Gerar_Arquivo_Bradesco() {
  // Tells whether the boleto is printed here. It drives two fields of the detail record that must
  // agree: our-number with "2" when it is, twelve zeros with "1" when it is not.
  const bool local = parameter("bdc_400_PrintBoletoLocal") == "S";
  const std::string header =
      N("0", 1) + N("1", 1) + A("REMESSA", 7) + N("01", 2) + A("COBRANCA", 15) +
      N(parameter("bcd_400_codempresa"), 20) + A(mvarEnterprise_Desc, 30) + N("237", 3) +
      A("BRADESCO", 15) + N(mvarFile_Date, 6) + A("", 8) + A("MX", 2) +
      N(vb::Right(Proxima_Sequencia(mvarBankAccountPKEY), 7), 7) + A("", 277) + A("000001", 6);
  // Both percentages are in hundredths of a percent, so 2,00 is 200.
  const std::int64_t fine = cents_cut(parameter("bdc_400_PercentualMulta"));
  const std::int64_t rate = cents_cut(parameter("bdc_400_PercDiasAtraso"));
  std::string out = header;
  int record = 2;
  for (const cls_Bank_Services_Tore& t : mvarAccountToReceive) {
    // The daily charge: value times the percentage, rounded to the cent.
    const std::int64_t daily = (cents_cut(t.Value) * rate + 5000) / 10000;
    // Type "2" passes its 14-digit number whole. The other branch expects eleven bare digits and
    // widens them to 14: "12345678901" becomes "00012345678901". Punctuation would upset the cut
    // at nine characters.
    const std::string docu = t.Customer_Type == "2" ? t.Customer_Docu
                                                    : "000" + vb::Left(t.Customer_Docu, 9) +
                                                          vb::Right(t.Customer_Docu, 2);
    // Street, complement, district, city and state share one 40-column field, for example "Rua A
    // 10 Sala 2-Centro-Campinas/SP". A long address loses its end, so the state and city go first.
    std::string address = vb::Trim(t.Customer_Adrr);
    if (!vb::Trim(t.Customer_Compl).empty()) address += " " + t.Customer_Compl;
    address += "-" + vb::Trim(t.Customer_Neib) + "-" + vb::Trim(t.Customer_City) + "/" +
               vb::Trim(t.Customer_Stat);
    out += kCrLf;
    // The fine takes five columns either way: "2" and four digits, or five zeros. A change to one
    // branch has to keep that width.
    out += N("1", 1) + N("", 5) + A("0", 1) + N("", 5) + N("", 7) + A("0", 1) +
           A(parameter("bdc_400_idempresa"), 17) + A(t.Tore_Pkey, 25) + N("", 3) +
           (fine != 0 ? "2" + N(parameter("bdc_400_PercentualMulta"), 4) : N("", 5)) +
           A(local ? t.Nosso_Numero : "000000000000", 12) + N("", 10) + A(local ? "2" : "1", 1) +
           A("N", 1) + A("", 10) + A("", 1) + N("0", 1) + A("", 2) + N("01", 2) +
           A(vb::Right(t.Docu_numb, 10), 10) + N(t.ExpireDate, 6) + N(t.Value, 13) + N("", 3) +
           N("", 5) + N("01", 2) + A("N", 1) + N(t.Emissao_Titulo, 6) +
           N(parameter("bdc_400_priInstrucao"), 2) + N(parameter("bdc_400_segInstrucao"), 2) +
           N(cents_text(daily), 13) + N("", 6) + N("", 13) + N("", 13) + N("", 13) +
           N(t.Customer_Type == "2" ? "02" : "01", 2) + N(docu, 14) + A(t.Customer_Desc, 40) +
           A(address, 40) + A("", 12) + N(vb::Left(t.Customer_Zip, 5), 5) +
           N(vb::Right(t.Customer_Zip, 3), 3) + A(parameter("bdc_400_msgboleto"), 60) +
           sequence(record);
    ++record;
  }
  // `record` already holds the next free number, so the trailer uses it as is: three titles end
  // with 000005.
  return out + kCrLf + N("9", 1) + A("", 393) + sequence(record);
}

std::string Cls_CNAB400::Gerar_Arquivo_BB() {
  const auto plain = [](const std::string& text) {
    return mod_NotaFiscal_Generic::Remover_Acentos(text, true, true);
  };
  const std::string& agreement = parameter("bb_400_NumConvenio");
  const std::string header =
      N("0", 1) + N("1", 1) + A("REMESSA", 7) + N("01", 2) + A("COBRANCA", 8) + A("", 7) +
      N(mvarBankAgencia, 4) + A(mvarBankAgencia_DV, 1) + N(mvarBankAccount, 8) +
      A(mvarBankAccount_DV, 1) + N("", 6) + A(plain(mvarEnterprise_Desc), 30) +
      A("001BANCO DO BRASIL", 18) + N(mvarFile_Date, 6) + N("", 7) + A("", 22) + N(agreement, 7) +
      A("", 258) + A("000001", 6);
  const std::string& wallet = parameter("bb_400_DisplayCarteira");
  // Wallets 11, 31 and 51 send zeros for our-number even when local printing is switched on; the
  // flag counts only for the others.
  const bool local = wallet != "11" && wallet != "31" && wallet != "51" &&
                     parameter("bb_400_PrintBoletoLocal") == "S";
  // The daily interest is a percentage the layout cannot go without.
  const std::string interest_text = vb::Trim(parameter("bb_400_JurosMora"));
  // Checked before any record is built, so a bad parameter stops the whole file. A written zero
  // passes; empty text does not.
  if (interest_text.empty() || !vb::Currency::parse(vb::Replace(interest_text, ",", ".")))
    throw vb::RuntimeError(vb::kTypeMismatch,
                           "O parâmetro de juros de mora do Banco do Brasil não é um número.");
  const std::int64_t rate = cents_cut(interest_text);
  const std::int64_t fine = cents_cut(parameter("bb_400_PercentualMulta"));
  std::string out = header;
  int record = 2;
  for (const cls_Bank_Services_Tore& t : mvarAccountToReceive) {
    // Rounded to the cent: 250,00 at 0,10 is (25000 * 10 + 5000) / 10000 = 25, or 0,25 a day.
    const std::int64_t interest = (cents_cut(t.Value) * rate + 5000) / 10000;
    out += kCrLf;
    // Our-number is 17 columns in both forms, as text when printed locally and as zeros otherwise.
    // Here a customer type other than "1" goes as "02", while the other banks' records test for
    // "2" and fall back to "01".
    out +=
        N("7", 1) + N(mvarEnterprise_Type, 2) + N(mvarEnterprise_Numb, 14) + N(mvarBankAgencia, 4) +
        A(mvarBankAgencia_DV, 1) + N(mvarBankAccount, 8) + A(mvarBankAccount_DV, 1) +
        N(agreement, 7) + A(t.Tore_Pkey, 25) + (local ? A(t.Nosso_Numero, 17) : N("", 17)) + "00" +
        "00" + A("", 3) + A("", 1) + A("", 3) + N(parameter("bb_400_VariacaoCarteira"), 3) + "0" +
        N(parameter("bb_400_NumBordero"), 6) + A(parameter("bb_400_TipoCobranca"), 5) +
        N(wallet, 2) + N(parameter("bb_400_DisplayComando"), 2) +
        A(vb::Right(t.Docu_numb, 10), 10) + N(t.ExpireDate, 6) + N(t.Value, 13) + "001" + "0000" +
        A("", 1) + N(parameter("bb_400_DisplayEspTitulo"), 2) + A(parameter("bb_400_aceite"), 1) +
        N(t.Emissao_Titulo, 6) + N(parameter("bb_400_DisplayPriInstCod"), 2) +
        N(parameter("bb_400_DisplaySegInstCod"), 2) + N(cents_text(interest), 13) + N("", 6) +
        N("", 13) + N("", 13) + N("", 13) + (t.Customer_Type == "1" ? "01" : "02") +
        N(t.Customer_Docu, 14) + A(plain(t.Customer_Desc), 37) + A("", 3) +
        A(plain(t.Customer_Adrr), 40) + A(plain(t.Customer_Neib), 12) + N(t.Customer_Zip, 8) +
        A(plain(t.Customer_City), 15) + A(t.Customer_Stat, 2) +
        A(plain(parameter("bb_400_Obs")), 40) + N(parameter("bb_400_DiasProtesto"), 2) + A("", 1) +
        sequence(record);
    ++record;
    // The fine goes in a second record right after its title. It needs a six-character DDMMYY due
    // date, because the date is taken apart by position; with any other length the record is left
    // out.
    if (fine > 0 && t.ExpireDate.size() == 6) {
      const auto due = vb::DateTime::try_from_parts(2000 + std::stoi(t.ExpireDate.substr(4, 2)),
                                                    std::stoi(t.ExpireDate.substr(2, 2)),
                                                    std::stoi(t.ExpireDate.substr(0, 2)));
      // Stays at zeros when the parts do not form a real date.
      std::string day = "000000";
      if (due) {
        // The fine applies from the day after the due date. Calendar arithmetic carries month and
        // year: 311225 gives 010126.
        const vb::DateTime next = vb::DateAdd("d", 1, *due);
        char b[8];
        std::snprintf(b, sizeof b, "%02d%02d%02d", next.day(), next.month(), next.year() % 100);
        day = b;
      }
      out += kCrLf;
      // The fine is a percentage in hundredths, so 2,00 is written 000000000200.
      out += "5" + std::string("99") + "2" + N(day, 6) + N(cents_text(fine), 12) + "090" +
             A("", 369) + sequence(record);
      ++record;
    }
  }
  return out + kCrLf + N("9", 1) + A("", 393) + sequence(record);
}

std::string Cls_CNAB400::Gerar_Arquivo_Santander() {
  const auto plain = [](const std::string& text) {
    return mod_NotaFiscal_Generic::Remover_Acentos(vb::Trim(text), true, true);
  };
  const std::string interest_text = vb::Trim(parameter("bnp_400_VlrJurosPerPorDia"));
  if (interest_text.empty() || !vb::Currency::parse(vb::Replace(interest_text, ",", ".")))
    throw vb::RuntimeError(vb::kTypeMismatch,
                           "O parâmetro de juros por dia do Santander não é um número.");
  // The complement stands in fixed positions: anything but three characters would shift them.
  std::string complement = vb::Trim(parameter("bnp_400_Complemento"));
  // An empty parameter falls back to "I00". The value is appended without going through a field
  // formatter, which is why its length is checked here.
  if (complement.empty()) complement = "I00";
  if (vb::Len(complement) != 3)
    throw vb::RuntimeError(vb::kInvalidProcedureCall,
                           "O parâmetro Complemento do Santander deve ter 3 caracteres.");
  const std::string& transmission = parameter("bnp_400_CodTransmissao");
  std::string out = N("0", 1) + N("1", 1) + A("REMESSA", 7) + N("01", 2) + A("COBRANCA", 15) +
                    N(transmission, 20) + A(mvarEnterprise_Desc, 30) + A(mvarBankCode, 3) +
                    A("SANTANDER", 15) + N(mvarFile_Date, 6) + N("", 16) + A("", 275) + "000" +
                    "000001";
  // Interest as a share of the value rounded to the cent; the fine percentage in cents.
  const std::int64_t rate = std::llround(std::stod(vb::Replace(interest_text, ",", ".")) * 10000);
  const std::int64_t fine = cents_cut(parameter("bnp_400_PercentualMultaAtraso"));
  const bool local = vb::UCase(parameter("bnp_400_PrintBoletoLocal")) == "S";
  const bool pix = vb::UCase(parameter("bnp_400_SX_Pix_Habilitado")) == "S";
  // Only filled messages are kept, so when the first parameter is empty the second moves into the
  // first position of the message record.
  std::vector<std::string> messages;
  for (const char* key : {"bnp_400_Msg_Boleto_Juros", "bnp_400_Msg_Boleto_Local"})
    if (!vb::Trim(parameter(key)).empty()) messages.push_back(vb::Trim(parameter(key)));
  std::int64_t total = 0;
  int record = 2;
  for (const cls_Bank_Services_Tore& t : mvarAccountToReceive) {
    const std::int64_t value = cents_cut(t.Value);
    // The trailer total is summed from parsed values, while the detail prints the digits of the
    // text. The two agree when the value has two decimals and no thousands separator: "150,00" is
    // 15000 in both.
    total += value;
    // The extra division by 100 takes away the two additional decimals of `rate`. For 1000,00 at
    // 0,0333 it is 100000 * 333 / 100 = 333000, plus 5000, over 10000 = 33, or 0,33 a day.
    const std::int64_t interest = (value * rate / 100 + 5000) / 10000;
    out += kCrLf;
    // Our-number is reduced to its last eight characters when printed locally and is eight zeros
    // otherwise. `complement` must match the one in the message record, so both use the same
    // variable.
    out += N("1", 1) + N(mvarEnterprise_Type, 2) + N(mvarEnterprise_Numb, 14) +
           N(transmission, 20) + A(t.Tore_Pkey, 25) +
           N(local ? vb::Right(t.Nosso_Numero, 8) : "", 8) + N("", 6) + A("", 1) +
           (fine > 0 ? "4" : "0") + N(cents_text(fine), 4) + "00" + N("", 13) + A("", 4) +
           N("", 6) + N(parameter("bnp_400_CodCarteira"), 1) + "01" +
           A(vb::Right(t.Docu_numb, 10), 10) + N(t.ExpireDate, 6) + N(t.Value, 13) +
           N(mvarBankCode, 3) + N("", 5) + A(parameter("bnp_400_EspTitulo"), 2) + "N" +
           N(mvarFile_Date, 6) + N(parameter("bnp_400_PriInstCobr"), 2) +
           N(parameter("bnp_400_SegInstCobr"), 2) + N(cents_text(interest), 13) + N("", 6) +
           N("", 13) + N("", 13) + N("", 13) + N(t.Customer_Type == "2" ? "02" : "01", 2) +
           N(t.Customer_Docu, 14) + A(plain(t.Customer_Desc), 40) + A(plain(t.Customer_Adrr), 40) +
           A(plain(t.Customer_Neib), 12) + N(t.Customer_Zip, 8) + A(plain(t.Customer_City), 15) +
           A(t.Customer_Stat, 2) + A("", 30) + A("", 1) + complement + A("", 6) +
           N(parameter("bnp_400_ProtestarDiasCorridos"), 2) + A("", 1) + sequence(record);
    ++record;
    // With Pix enabled, each title gets a further record carrying the configured key type and key.
    // It follows the title's detail and takes its own sequence number.
    if (pix) {
      out += kCrLf;
      out += "8" + std::string("00") + "01" + "2" + "0000000000000" + "00000" + "0000000000000" +
             "00000" + A(parameter("bnp_400_SX_Pix_Tp_Chave_DICT"), 1) +
             A(parameter("bnp_400_SX_Pix_Cod_Chave_DICT"), 77) +
             A(t.Tore_Pkey + "VOQMARNZIROK", 35) + A("", 239) + sequence(record);
      ++record;
    }
    // The messages repeat for each title, after its Pix record if there is one. The three
    // 50-column slots are always present, numbered 01 to 03, with the unused ones blank.
    if (!messages.empty()) {
      out += kCrLf;
      out += "2" + A("", 16) + N(transmission, 20) + A("", 10) + "01" +
             A(vb::Left(plain(messages[0]), 50), 50) + "02" +
             A(messages.size() > 1 ? messages[1] : "", 50) + "03" + A("", 50) + A("", 179) +
             complement + A("", 9) + sequence(record);
      ++record;
    }
  }
  // `record` serves twice: as the trailer's own number and as the count of records, since
  // numbering starts at the header. One title without extra records gives 3 for both.
  return out + kCrLf + "9" + N(std::to_string(record), 6) + N(std::to_string(total), 13) +
         std::string(374, '0') + sequence(record);
}

std::string Cls_CNAB400::Gerar_Arquivo_HSBC() {
  // Agency, account and digit share an 11-column field, so together they should make eleven
  // digits. The header formats them as a number and the details as text, and a shorter value would
  // be filled differently in each.
  const std::string joined = mvarBankAgencia + mvarBankAccount + mvarBankAccount_DV;
  std::string out = N("0", 1) + N("1", 1) + A("REMESSA", 7) + N("01", 2) + A("COBRANCA", 15) +
                    N("0", 1) + N(mvarBankAgencia, 4) + N("55", 2) + N(joined, 11) + A("", 2) +
                    A(mvarEnterprise_Desc, 30) + N("399", 3) + A("HSBC", 15) + N(mvarFile_Date, 6) +
                    A("01600", 5) + A("BPI", 3) + A("", 2) + A("LANCV08", 7) + A("", 277) +
                    A("000001", 6);
  // A monthly rate, not an amount: 1,50 is sent as "T0150". With the eight blanks before it, it
  // fills the 13 columns where the other banks carry daily interest, so nothing is computed per
  // title.
  const std::int64_t monthly = cents_cut(parameter("hsbc_400_TaxaJurosMensal"));
  const std::string& protest = parameter("hsbc_400_PrazoProtesto");
  int record = 2;
  for (const cls_Bank_Services_Tore& t : mvarAccountToReceive) {
    out += kCrLf;
    // The protest term is two digits only when it reads as a number other than zero; otherwise its
    // columns stay blank.
    out += N("1", 1) + N("02", 2) + N(mvarEnterprise_Numb, 14) + N("0", 1) + N(mvarBankAgencia, 4) +
           N("55", 2) + A(joined, 11) + A("", 2) + A(t.Tore_Pkey, 25) + N("", 11) + N("", 6) +
           N("", 11) + N("", 6) + N("", 11) + A("1", 1) + N("01", 2) +
           A(vb::Right(t.Docu_numb, 10), 10) + N(t.ExpireDate, 6) + N(t.Value, 13) + N("399", 3) +
           N("", 5) + N("01", 2) + A("N", 1) + N(t.Emissao_Titulo, 6) +
           A(parameter("hsbc_400_PrimInstrucaoCobranca"), 2) +
           A(parameter("hsbc_400_SegInstrucaoCobranca"), 2) + A("", 8) + A("T", 1) +
           N(cents_text(monthly), 4) + A("999999", 6) + N("", 13) + N("", 13) + N("", 13) +
           N(t.Customer_Type == "2" ? "02" : "01", 2) + N(t.Customer_Docu, 14) +
           A(t.Customer_Desc, 40) + A(t.Customer_Adrr + " " + t.Customer_Compl, 38) + A("", 2) +
           A(t.Customer_Neib, 12) + N(t.Customer_Zip, 8) + A(t.Customer_City, 15) +
           A(t.Customer_Stat, 2) + A("", 39) + A("S", 1) +
           (cents_cut(protest) != 0 ? N(protest, 2) : A("", 2)) + N("9", 1) + sequence(record);
    ++record;
  }
  return out + kCrLf + N("9", 1) + A("", 393) + sequence(record);
}

std::string Cls_CNAB400::Gerar_Arquivo_Itau() {
  // The details advance the counter by reference, so they are built into a variable before the
  // trailer reads it. Calling both inside one expression would make the trailer's number depend on
  // evaluation order.
  int counter = 2;
  const std::string details = Gerar_Detalhe_Itau(counter);
  return Gerar_Header_Itau() + kCrLf + details + kCrLf + Gerar_Trailer_Itau(counter);
}

std::string Cls_CNAB400::Gerar_Header_Itau() {
  // When a guarantor is filled in, its name replaces the company's in the header, and the details
  // move the company's own name to the drawer field.
  const std::string name = vb::Trim(mvarEnterprise_AVALISTA_Desc).empty()
                               ? mvarEnterprise_Desc
                               : mvarEnterprise_AVALISTA_Desc;
  return N("0", 1) + N("1", 1) + A("REMESSA", 7) + N("01", 2) + A("COBRANCA", 15) +
         N(mvarBankAgencia, 4) + N("00", 2) + N(mvarBankAccount, 5) + N(mvarBankAccount_DV, 1) +
         A("", 8) + A(name, 30) + N("341", 3) + A("BANCO ITAU SA", 15) + N(mvarFile_Date, 6) +
         A("", 294) + A("000001", 6);
}

std::string Cls_CNAB400::Gerar_Detalhe_Itau(int& counter) {
  RemittanceStore store(*conn_);
  const bool assignee = !vb::Trim(mvarEnterprise_AVALISTA_Desc).empty();
  // The registration number falls back on its own, independently of the name, so both guarantor
  // fields should be filled together.
  const std::string cnpj = vb::Trim(mvarEnterprise_AVALISTA_CNPJ).empty()
                               ? mvarEnterprise_Numb
                               : mvarEnterprise_AVALISTA_CNPJ;
  const std::int64_t fine = cents_cut(parameter("itau_400_Perc_Multa"));
  const std::int64_t interest_rate = cents_cut(parameter("itau_400_JurosPorDiaAtraso"));
  const std::string& second = parameter("itau_400_SegInstrucaoCobranca");
  std::vector<std::string> records;
  for (const cls_Bank_Services_Tore& t : mvarAccountToReceive) {
    // Interest per day: value times the daily percentage, cut to the cent.
    const std::int64_t interest = cents_cut(t.Value) * interest_rate / 10000;
    std::string drawer;
    // The second instruction decides what these 40 columns hold: 94 a message of 40, 93 a message
    // of 30, anything else the drawer's name or blanks. The shorter forms add four blanks and six
    // zeros to keep the width.
    if (second == "94") {
      drawer = A(parameter("itau_400_Msg_Boleto_40_Pos"), 40);
    } else if (second == "93") {
      drawer = A(parameter("itau_400_Msg_Boleto_30_Pos"), 30) + A("", 4) + N("", 6);
    } else {
      drawer = A(assignee ? mvarEnterprise_Desc : "", 30) + A("", 4) + N("", 6);
    }
    // The due date appears twice: as the title's due date and, after the daily interest, in a
    // six-column date field that the other banks' records fill differently.
    records.push_back(N("1", 1) + N("02", 2) + N(cnpj, 14) + N(mvarBankAgencia, 4) + N("00", 2) +
                      N(mvarBankAccount, 5) + N(mvarBankAccount_DV, 1) + A("", 4) + N("", 4) +
                      A(t.Tore_Pkey, 25) +
                      N(parameter("itau_400_PrintBoletoLocal") == "S" ? t.Nosso_Numero : "", 8) +
                      N("", 13) + N(parameter("itau_400_NumeroCarteira"), 3) + A("", 21) +
                      A(parameter("itau_400_CodigoCarteira"), 1) + N("01", 2) +
                      A(vb::Right(t.Docu_numb, 10), 10) + N(t.ExpireDate, 6) + N(t.Value, 13) +
                      N("341", 3) + N("", 5) + N("01", 2) + A(parameter("itau_400_Aceite"), 1) +
                      N(t.Emissao_Titulo, 6) + A(parameter("itau_400_PrimInstrucaoCobranca"), 2) +
                      A(second, 2) + N(cents_text(interest), 13) + N(t.ExpireDate, 6) + N("", 13) +
                      N("", 13) + N("", 13) + N(t.Customer_Type == "2" ? "02" : "01", 2) +
                      N(t.Customer_Docu, 14) + A(t.Customer_Desc, 30) + A("", 10) +
                      A(t.Customer_Adrr + " " + t.Customer_Compl, 40) + A(t.Customer_Neib, 12) +
                      N(t.Customer_Zip, 8) + A(t.Customer_City, 15) + A(t.Customer_Stat, 2) +
                      drawer + N(parameter("itau_400_PrazoProtesto"), 2) + A("", 1) +
                      sequence(counter));
    ++counter;
    if (fine > 0) {
      // This record wants a four-digit year, so the century is inserted: 311225 becomes 31122025.
      const std::string day = t.ExpireDate.substr(0, 4) + "20" + vb::Right(t.ExpireDate, 2);
      records.push_back("22" + N(day, 8) + N(cents_text(fine), 13) + A("", 371) +
                        sequence(counter));
      ++counter;
    }
    const std::string email = store.collection_email(t.Tore_Pkey);
    // The e-mail record needs both an address for the title and the account's flag. It follows the
    // fine record when there is one and uses the next number.
    if (!email.empty() && parameter("itau_400_EnvioPorEmail") == "S") {
      records.push_back("5" + A(email, 120) + "00" + "00000000000000" + A("", 40) + A("", 12) +
                        A("", 8) + A("", 15) + A("", 2) + A("", 180) + sequence(counter));
      ++counter;
    }
  }
  std::string out;
  // Separators go only between records, because Gerar_Arquivo_Itau adds those next to the header
  // and the trailer.
  for (size_t i = 0; i < records.size(); ++i) {
    if (i) out += kCrLf;
    out += records[i];
  }
  return out;
}

// Expects the counter as the details left it, already at the trailer's number.
std::string Cls_CNAB400::Gerar_Trailer_Itau(int counter) {
  return N("9", 1) + A("", 393) + sequence(counter);
}

}  // namespace finance::banking
