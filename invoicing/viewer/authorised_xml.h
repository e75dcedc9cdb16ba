// Reading an authorised NF-e XML that a user attaches to an outgoing document: the protocol,
// the access key, the number and the total, each found as the first occurrence of its tag in
// the text without regard to letter case. The first missing one names the refusal.
#pragma once

#include <string>

namespace invoicing::viewer {

struct AuthorisedXml {
  std::string missing;   // the refusal's text when an item is missing; empty when all were found
  std::string protocol;  // between <nProt> and </nProt>, untrimmed
  std::string key;       // the 44 characters after Id="NFe
  std::string number;    // between <nNF> and </nNF>, untrimmed
  std::string total;     // between <vNF> and </vNF>
};

AuthorisedXml read_authorised_xml(const std::string& text);

}  // namespace invoicing::viewer
