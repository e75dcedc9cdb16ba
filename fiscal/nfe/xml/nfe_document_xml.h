// The NF-e 4.00 (model 55) and NFC-e (model 65) XML of an outgoing document, unsigned:
//   <NFe xmlns="http://www.portalfiscal.inf.br/nfe"><infNFe Id="NFe<key>" versao="4.00">…
//   </infNFe></NFe>
// without an XML declaration, without infNFeSupl and without Signature (the signer adds them).
// build_document_nfe reads the stored document (its items, taxes, payments, carrier, volumes,
// references, the branch as issuer and the recipient with their addresses and IE indicator),
// every ICMSTot value from the document's own totals, the settings of the branch (environment,
// emission type, technical responsible) and makes the access key of the issuing state with its
// check digit; build_nfe_xml writes a model filled by anyone. Nothing is written to the database.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fiscal/nfe/xml/nfe_model.h"

namespace db {
class Connection;
}

namespace fiscal::nfe::xml {

inline constexpr const char* kNfeNamespace = "http://www.portalfiscal.inf.br/nfe";

struct NfeXmlResult {
  std::string xml;         // the unsigned NFe element; empty when the document could not be read
  std::string access_key;  // 44 digits
  std::string model;       // "55" or "65"
  int environment = 2;     // tpAmb
  int emission_type = 1;   // tpEmis
  // What keeps the document from being built or sent, in Portuguese, one line each (a missing
  // document, a branch without CNPJ or state, a document without items or number).
  std::vector<std::string> problems;
  bool ok() const { return problems.empty() && !xml.empty(); }
};

// The XML of stored outgoing document `fiou_pkey` on `conn`.
NfeXmlResult build_document_nfe(db::Connection& conn, const std::string& fiou_pkey);

// The model as read from the stored document (what build_document_nfe writes), with the
// problems met while reading it.
struct DocumentModel {
  NfeModel model;
  std::vector<std::string> problems;
  bool found = false;
};
DocumentModel read_document_model(db::Connection& conn, const std::string& fiou_pkey);

// The XML of a filled model; the access key is made from its ide and issuer.
NfeXmlResult build_nfe_xml(const NfeModel& model);

// The access key: cUF(2) AAMM(4) CNPJ/CPF(14) mod(2) serie(3) nNF(9) tpEmis(1) cNF(8) cDV(1).
// `year_month` is "yyMM".
std::string access_key(const std::string& state_code, const std::string& year_month,
                       const std::string& issuer_document, const std::string& model,
                       const std::string& series, const std::string& number, int emission_type,
                       const std::string& random_code);
// The series an access key names, without its leading zeros ("1" of "...55001..."); "" when the
// text is no 44-digit key. The DANFEs print it, so that they show the series authorised.
std::string series_of_access_key(std::string_view access_key);
// The check digit of the first 43 digits (modulo 11, weights 2 to 9 from the right; 0 for a
// remainder of 0 or 1).
int access_key_check_digit(std::string_view first43);

// The value rounded half away from zero to `decimals` decimals, "." as the mark: the text form
// of every amount in the XML ("12.345" with 2 -> "12.35"; "" -> "0.00"). With `max_decimals`
// above `decimals`, further decimals are kept up to it without trailing zeros.
std::string decimal_text(std::string_view value, int decimals, int max_decimals = -1);

}  // namespace fiscal::nfe::xml
