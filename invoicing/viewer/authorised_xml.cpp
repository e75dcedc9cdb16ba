#include "invoicing/viewer/authorised_xml.h"

#include <algorithm>

namespace invoicing::viewer {
namespace {

// The tags are plain ASCII: lower-casing only A to Z keeps every byte where it was.
std::string ascii_lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : char(c);
  });
  return s;
}

// The text between the first `open` and the first `close` after it; false when either is
// missing or they are out of order.
bool between(const std::string& text, const std::string& lower, const std::string& open,
             const std::string& close, std::string& out) {
  const size_t p = lower.find(ascii_lower(open));
  const size_t q = lower.find(ascii_lower(close));
  if (p == std::string::npos || q == std::string::npos || p >= q) return false;
  out = text.substr(p + open.size(), q - p - open.size());
  return true;
}

}  // namespace

AuthorisedXml read_authorised_xml(const std::string& text) {
  AuthorisedXml x;
  const std::string lower = ascii_lower(text);
  auto refuse = [&](const char* what) {
    x.missing =
        std::string("Não foi possível localizar ") + what + " da nf-e dentro do XML selecionado.";
    return x;
  };
  if (!between(text, lower, "<nProt>", "</nProt>", x.protocol))
    return refuse("o PROTOCOLO de recebimento");
  const size_t id = lower.find("id=\"nfe");
  if (id == std::string::npos) return refuse("a CHAVE DE ACESSO de recebimento");
  x.key = text.substr(id + 7, 44);
  if (!between(text, lower, "<nNF>", "</nNF>", x.number)) return refuse("o NÚMERO");
  if (!between(text, lower, "<vNF>", "</vNF>", x.total)) return refuse("o TOTAL");
  return x;
}

}  // namespace invoicing::viewer
