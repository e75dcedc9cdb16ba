#include "fiscal/nfe_transmission/qr_code.h"

#include <openssl/sha.h>

#include <stdexcept>

namespace fiscal::nfe_transmission {
namespace {

std::string hex(const unsigned char* data, std::size_t size, const char* digits) {
  std::string out;
  for (std::size_t i = 0; i < size; ++i) {
    out += digits[data[i] >> 4];
    out += digits[data[i] & 15];
  }
  return out;
}

// The CSC id as the code writes it: its number, without leading zeros.
std::string csc_number(const std::string& id) {
  std::size_t first = id.find_first_not_of("0 ");
  std::string digits = first == std::string::npos ? "" : id.substr(first);
  while (!digits.empty() && digits.back() == ' ') digits.pop_back();
  return digits;
}

}  // namespace

std::string sha1_hex_upper(const std::string& text) {
  unsigned char md[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), md);
  return hex(md, sizeof md, "0123456789ABCDEF");
}

std::string qr_code_url(const QrCodeInput& in) {
  const std::string id = csc_number(in.csc_id);
  if (id.empty() || in.csc.empty())
    throw std::runtime_error(
        "O CSC (código de segurança do contribuinte) e seu identificador não estão configurados "
        "para a filial: a NFC-e não pode ser emitida sem eles.");
  if (in.qr_url.empty())
    throw std::runtime_error(
        "O endereço do QR Code da NFC-e da UF da filial não está na tabela de endereços dos "
        "serviços da SEFAZ.");
  std::string fields = in.access_key + "|2|" + std::to_string(in.environment);
  if (in.emission_type == 9) {
    const std::string digest_hex = hex(reinterpret_cast<const unsigned char*>(in.digest.data()),
                                       in.digest.size(), "0123456789abcdef");
    fields += "|" + in.issue_day + "|" + in.total + "|" + digest_hex;
  }
  fields += "|" + id;
  return in.qr_url + "?p=" + fields + "|" + sha1_hex_upper(fields + in.csc);
}

std::string inf_nfe_supl(const QrCodeInput& in) {
  return "<infNFeSupl><qrCode><![CDATA[" + qr_code_url(in) + "]]></qrCode><urlChave>" +
         in.query_url + "</urlChave></infNFeSupl>";
}

}  // namespace fiscal::nfe_transmission
