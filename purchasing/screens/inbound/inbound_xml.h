// The supplier's authorised XML of an inbound document: reading an NF-e or CT-e file and
// checking it against the document (number and total), and the inverted copy in which each
// item carries the company's own product code, unit, quantity and unit price.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/vb/currency.h"

namespace purchasing::inbound {

struct InboundXml {
  bool ok = false;
  std::string protocolo, chave_acesso;
  std::string text;  // the whole XML, as stored with the document
  // Why it was refused: "NF-e inválida" (a value missing) or "NF-e incorreta" (a value that
  // differs), or their CT-e twins, and the details.
  std::string instruction, content;
  bool chain_unchecked = false;  // refused only because no trusted roots are installed
};

// How far an attached file is trusted: whether the user chose to go on without the trusted
// roots, and the branch whose NF-e module asks the authority.
struct InboundXmlTrust {
  bool accept_unchecked_chain = false;
  std::string site;
};

// Reads the file as an NF-e (or a CT-e when `cte`) and checks that it carries a protocol, an
// access key, a number equal to `numero` (both zero-filled to ten digits) and a total equal to
// `total`, and that it is authentic (fiscal/nfe_transmission/supplier_trust.h).
InboundXml read_inbound_xml(const std::filesystem::path& path, bool cte, const std::string& numero,
                            vb::Currency total, const InboundXmlTrust& trust = {});

// read_inbound_xml, the user asked, when no trusted roots are installed to prove the signer's
// chain, whether to go on without it (a No leaves the refusal); `accepted_unchecked` tells
// whether he went on. The branch of the session asks the authority.
InboundXml read_inbound_xml_asking(const std::filesystem::path& path, bool cte,
                                   const std::string& numero, vb::Currency total,
                                   bool* accepted_unchecked = nullptr);

// Attaches the supplier's file to the stored inbound document `fiin_pkey` once
// read_inbound_xml_asking took it (stored under `file_name`); a refused file shows its reason
// and nothing is written. The taken file's protocol and key are given back.
std::optional<InboundXml> attach_inbound_xml(const std::filesystem::path& path,
                                             const std::string& file_name, bool cte,
                                             const std::string& fiin_pkey,
                                             const std::string& numero, vb::Currency total);

// The name with ".xml" added when it does not end in ".xml" (in any case).
std::string with_xml_extension(const std::string& name);

// What replaces an item of the supplier's XML in the inverted copy.
struct InvertedItem {
  std::string codigo, unidade;
  double qtde = 0, unitario = 0;
};
// The XML with the <cProd>, <uCom>, <qCom> and <vUnCom> of each <det nItem="n"> replaced by
// the values of item n; items not given are left as they are.
std::string inverted_xml(const std::string& xml, const std::map<int, InvertedItem>& items);

}  // namespace purchasing::inbound
