// The NFC-e's QR code, version 2 of the layout, and its infNFeSupl group. The code carries the
// access key, the environment and the id of the taxpayer's security code (CSC), closed by the
// SHA-1 of those fields followed by the CSC itself; a document issued off line (tpEmis 9) adds
// the day of issue, the total and the signature's digest, since the consumer's query cannot
// reach the authority's copy yet.
#pragma once

#include <string>

namespace fiscal::nfe_transmission {

struct QrCodeInput {
  std::string access_key;  // 44 digits
  int environment = 2;     // tpAmb: 1 production, 2 homologation
  int emission_type = 1;   // tpEmis
  std::string csc_id;      // the CSC's id as registered ("000001" or "1")
  std::string csc;         // the CSC token
  std::string issue_day;   // "dd" of dhEmi (off line only)
  std::string total;       // vNF as "123.45" (off line only)
  std::string digest;      // the signature's DigestValue, base 64 (off line only)
  std::string qr_url;      // the state's QR-code address
  std::string query_url;   // the state's address for the query by key (urlChave)
};

// The address the QR code holds ("<qr_url>?p=..."); raises std::runtime_error (Portuguese)
// when the CSC or its id is missing.
std::string qr_code_url(const QrCodeInput& in);

// <infNFeSupl> in the NF-e namespace, ready to go before the Signature of the NFC-e.
std::string inf_nfe_supl(const QrCodeInput& in);

// Upper-case hexadecimal SHA-1 of a text.
std::string sha1_hex_upper(const std::string& text);

}  // namespace fiscal::nfe_transmission
