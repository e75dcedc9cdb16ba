/*
 * Turns a bank's return file into title records by way of the connector program. The header line
 * first yields a bank code, which then picks the message subject, the columns holding the
 * company's codes and the way occurrences are looked up. Accounts and occurrences come from the
 * `BankReturnStore` passed in, while the answer to a sent message is read back through
 * `RemittanceStore` over the session's connection. That answer is plain text until
 * `parse_connector_answer` cuts it into records, whose codes `connector_occurrence` can then
 * resolve.
 */
#include "finance/banking/connector_return.h"

#include "core/interop/Cls_Interop.h"
#include "core/session/session_context.h"
#include "core/text/strict_reader.h"
#include "finance/banking/cnab400_return.h"
#include "finance/banking/remittance_store.h"
#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace finance::banking {

namespace {

// Empty pieces are kept, so field positions hold: "a||b" gives "a", "" and "b". Even an empty text
// gives one empty piece.
std::vector<std::string> split(std::string_view text, char mark) {
  std::vector<std::string> out(1);
  for (char c : text) {
    if (c == mark)
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

// An amount of the answer: digits and a decimal comma with two decimals at most, never
// negative, as the connector writes them; NaN, exponents and empty fields are refused.
vb::Currency amount(const std::string& text, std::size_t record, std::size_t field) {
  static const core::FileNumber kAmount{.name = "Valor", .decimals = 2};
  const core::NumberRead r = core::read_number(text, kAmount, record, field);
  if (!r.value)
    throw vb::RuntimeError(vb::kTypeMismatch, "O valor \"" + text + "\" do título " +
                                                  std::to_string(record) +
                                                  " da resposta do conector não é um número.");
  return *r.value;
}

}  // namespace

// The length is compared exactly, so the line must come without its CR LF. The 240 layouts are
// told by the bank code followed by five zeros, as in "10400000"; Daycoval also needs its code at
// offset 76.
std::string connector_bank_of(std::string_view line) {
  if (line.size() == 240)
    for (const char* bank : {"104", "756", "748", "637"})
      if (line.starts_with(std::string(bank) + "00000")) return bank;
  if (line.size() == 400 && line.starts_with("02RETORNO01COBRANCA") && line.substr(76, 3) == "707")
    return "707";
  return {};
}

const char* connector_return_subject(std::string_view bank) {
  if (bank == "104") return "CAIXA_RETORNO_240";
  if (bank == "707") return "DAYCOVAL_RETORNO_400";
  if (bank == "756") return "SICOOB_RETORNO_240";
  if (bank == "748") return "SICREDI_RETORNO_240";
  if (bank == "637") return "SOFISA_RETORNO_240";
  return nullptr;
}

std::string connector_account(BankReturnStore& store, std::string_view bank,
                              const std::string& header, const std::string& given) {
  using cnab400::column;
  const auto found = [](const std::optional<std::string>& key) {
    return key ? vb::Trim(*key) : std::string();
  };
  if (bank == "104") {
    // Caixa's code is offered in two forms, all seven characters and the last six, so "0123456" is
    // also looked up as "123456".
    const std::string code = column(header, 59, 7);
    return found(store.account_by_parameter_values("104", {code, code.substr(1)}));
  }
  if (bank == "756") {
    // The three windows end at the same column and grow to the left by one character each; the
    // narrowest is tried first and the first account found wins.
    for (const auto& [from, width] : {std::pair{65, 7}, {64, 8}, {63, 9}})
      if (auto key = store.account_by_zero_filled_code("01756", column(header, from, width), 7))
        return found(key);
    return {};
  }
  if (bank == "748")
    return found(
        store.account_by_parameter("sicredi_240_CodigoBeneficiario", column(header, 66, 6)));
  // The banks above have already returned, so a given account overrides the header only for the
  // ones below.
  if (!vb::Trim(given).empty()) return vb::Trim(given);
  if (bank == "707")
    return found(store.account_by_parameter("Day_400_CodigoCedente", column(header, 29, 7)));
  if (bank == "637") {
    // Sofisa's agreement code takes precedence; the company code is read only when no account has
    // the former.
    if (auto key = store.account_by_parameter("sofisa_240_CodigoConvenio", column(header, 53, 19)))
      return found(key);
    return found(store.account_by_parameter("sofisa_240_CodigoEmpresa", column(header, 58, 9)));
  }
  return {};
}

std::vector<ConnectorRecord> parse_connector_answer(std::string_view answer) {
  std::vector<ConnectorRecord> out;
  std::size_t n = 0;
  for (const std::string& record : split(answer, '#')) {
    // A "#" after the last record leaves a blank piece, which is skipped before counting, so
    // messages number the real titles from 1.
    if (vb::Trim(record).empty()) continue;
    ++n;
    const std::vector<std::string> f = split(record, '|');
    if (f.size() < 12)
      throw vb::RuntimeError(
          vb::kInvalidProcedureCall,
          "O título " + std::to_string(n) + " da resposta do conector tem menos de 12 campos.");
    ConnectorRecord r;
    r.credit_date = vb::Trim(f[0]);
    r.title_key = vb::Trim(f[2]);
    r.occurrence = vb::Trim(f[4]);
    r.occurrence_text = vb::Replace(f[5], "_", " ");
    // Fields are numbered from 1 for the number reader, hence 7 for `f[6]`. One bad amount raises
    // and the whole answer is given up, with no partial list.
    r.paid = amount(f[6], n, 7);
    r.interest = amount(f[7], n, 8);
    r.our_number = vb::Trim(f[11]);
    out.push_back(std::move(r));
  }
  return out;
}

// For a composed key the code is appended to a fixed prefix: Caixa's "06" becomes "0110424006".
// When no row matches, `desc` stays empty and `settles` stays false, so an unknown code never
// counts as a settlement.
ConnectorOccurrence connector_occurrence(BankReturnStore& store, std::string_view bank,
                                         const std::string& code) {
  ConnectorOccurrence o;
  std::optional<Occurrence> row;
  if (bank == "707") {
    row = store.occurrence("01707", "400", code);
  } else {
    // Sofisa's codes are read from the Sicredi rows.
    o.key = (bank == "104" ? "01104240" : bank == "756" ? "01756240" : "01748240") + code;
    row = store.occurrence_by_key(o.key);
    // Only Caixa and Sicoob keep the composed key when no row has it.
    if (!row && bank != "104" && bank != "756") o.key.clear();
  }
  if (row) {
    o.key = row->key;
    o.desc = row->desc;
    o.settles = row->settles;
  }
  return o;
}

// The bank must be one that `connector_return_subject` knows, as it gives a null subject for
// others. Nullopt means the message failed; a message sent without a stored response gives an
// empty string instead, so callers must tell the two apart.
std::optional<std::string> read_by_connector(std::string_view bank, const std::string& path,
                                             std::string& error) {
  Cls_Interop interop;
  std::string id;
  if (!interop.Send_Message(Cls_Interop::kModuloConector, connector_return_subject(bank), id, "",
                            path, error, "", true))
    return std::nullopt;
  return RemittanceStore(Session().Connection()).connector_response(id);
}

}  // namespace finance::banking
