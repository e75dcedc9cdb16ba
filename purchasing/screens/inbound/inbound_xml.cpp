/*
 * Checks a supplier's NF-e or CT-e file against an inbound document, and rewrites item values in a
 * copy of such an XML. read_inbound_xml runs its checks in order and stops at the first that
 * fails, giving the reason in the result instead of throwing it. read_inbound_xml_asking wraps it
 * with the user's decision on an unproven chain, and attach_inbound_xml wraps that with the error
 * dialog and the storing. inverted_xml stands apart: it edits the text in place of parsing it, so
 * everything outside the replaced values stays as it was.
 */
#include "purchasing/screens/inbound/inbound_xml.h"

#include <cstdio>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "fiscal/nfe/inbound_trust.h"
#include "fiscal/nfe/nfe_xml.h"
#include "fiscal/nfe_transmission/supplier_trust.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/store/inbound_store.h"

namespace purchasing::inbound {
namespace {

// Fixed decimals, padded with zeros: 12.5 with 4 decimals gives "12.5000".
std::string number_text(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return buffer;
}

// Replaces the content of the first <tag>…</tag> in [from, to) of `xml`; the end moves by the
// difference.
void replace_value(std::string& xml, std::size_t from, std::size_t& to, const std::string& tag,
                   const std::string& value) {
  // The closing bracket is part of the search, so a longer tag name that starts the same way does
  // not match. A tag that is absent, or lies beyond `to`, leaves the text unchanged.
  const std::string open = "<" + tag + ">", close = "</" + tag + ">";
  const std::size_t start = xml.find(open, from);
  if (start == std::string::npos || start >= to) return;
  const std::size_t begin = start + open.size();
  const std::size_t end = xml.find(close, begin);
  if (end == std::string::npos || end >= to) return;
  xml.replace(begin, end - begin, value);
  // Keeps `to` on the same closing tag for the next replacement: a value of 3 characters replaced
  // by one of 5 moves it 2 further.
  to = to - (end - begin) + value.size();
}

}  // namespace

// "nota.XML" is kept as it is and "nota" becomes "nota.xml".
std::string with_xml_extension(const std::string& name) {
  return vb::UCase(vb::Right(name, 4)) == ".XML" ? name : name + ".xml";
}

InboundXml read_inbound_xml(const std::filesystem::path& path, bool cte, const std::string& numero,
                            vb::Currency total, const InboundXmlTrust& trust) {
  const char* kind = cte ? "CT-e" : "NF-e";
  InboundXml r;
  const auto refuse = [&](std::string content) {
    r.instruction = std::string(kind) + " inválida";
    r.content = std::move(content);
    return r;
  };
  // The size is known before anything is read (the limit of imported files); an unreadable or
  // broken file says so.
  std::string problem;
  const std::optional<std::string> read =
      fiscal::nfe::read_outside_xml(path, Session().Connection(), problem);
  if (!read) return refuse(problem);
  // The supplier check further down receives these same bytes, so what is parsed and what is
  // authenticated come from one reading of the file.
  const std::string& bytes = *read;
  const fiscal::nfe::XmlDocument xml = fiscal::nfe::XmlDocument::parse(bytes);
  if (!xml.loaded())
    return refuse("O arquivo " + path.filename().string() + " não é um XML que possa ser lido.");
  const auto info = xml.find_any(cte ? "infCte" : "infNFe");
  const std::string prefix = cte ? "CTe" : "NFe";
  std::string id, key;
  if (info) {
    id = xml.attribute(*info, "Id");
    // The Id is the prefix followed by the key, and Mid counts from 1, so position 4 drops the
    // three letters. A missing element or another prefix leaves the key empty, which is reported
    // below as a missing key.
    key = vb::Left(id, 3) == prefix ? vb::Mid(id, 4) : std::string();
  }
  const std::string protocol = vb::Trim(xml.value_or_empty("nProt"));
  const std::string number = vb::Trim(xml.value_or_empty(cte ? "nCT" : "nNF"));
  const std::string value = vb::Trim(xml.value_or_empty(cte ? "vTPrest" : "vNF"));
  std::string missing;
  // Collects the names of all absent values, so the user sees them in one message, as in "número,
  // valor total".
  auto need = [&missing](bool present, const char* what) {
    if (!present) missing += std::string(missing.empty() ? "" : ", ") + what;
  };
  need(!protocol.empty(), "protocolo de autorização");
  need(!key.empty(), "chave de acesso");
  need(!number.empty(), "número");
  need(!value.empty(), "valor total");
  if (!missing.empty()) {
    r.instruction = std::string(kind) + " inválida";
    r.content = std::string("O arquivo XML informado não possui: ") + missing + ".";
    return r;
  }
  if (!fiscal::nfe::access_key_valid(key))
    return refuse("A chave de acesso do XML (" + key +
                  ") é inválida: ela deve ter 44 dígitos e o dígito verificador correto.");
  const fiscal::nfe_transmission::SupplierCheck proof =
      fiscal::nfe_transmission::check_supplier_document(
          Session().Connection(), bytes,
          {.cte = cte, .accept_unchecked_chain = trust.accept_unchecked_chain, .site = trust.site});
  if (!proof.problem.empty()) {
    // Has to be set before refuse, which returns a copy of `r`; read_inbound_xml_asking decides by
    // this flag whether to ask the user.
    r.chain_unchecked = proof.chain_unchecked;
    return refuse(proof.problem);
  }
  // With both sides filled to ten digits, "1234" in the XML matches "0000001234" on the document.
  const std::string xml_number = Voq_Proc::ZeroFill(number, 10);
  const std::string doc_number = Voq_Proc::ZeroFill(numero, 10);
  // A total that can't be parsed counts as zero. The comparison below has no tolerance, so a
  // difference of one cent refuses the file.
  const vb::Currency xml_total = vb::Currency::parse(value).value_or(vb::Currency());
  if (xml_number != doc_number || xml_total != total) {
    r.instruction = std::string(kind) + " incorreta";
    r.content =
        "O arquivo XML não corresponde a esta nota fiscal.\r\n\r\nNúmero no XML: " + xml_number +
        " - na nota: " + doc_number + "\r\nTotal no XML: " + vb::Format(xml_total, "Standard") +
        " - na nota: " + vb::Format(total, "Standard");
    return r;
  }
  // Set only here, after every check has passed; the other results leave with `ok` false.
  r.ok = true;
  r.protocolo = protocol;
  r.chave_acesso = key;
  r.text = xml.text();
  return r;
}

InboundXml read_inbound_xml_asking(const std::filesystem::path& path, bool cte,
                                   const std::string& numero, vb::Currency total,
                                   bool* accepted_unchecked) {
  // The first reading never accepts an unproven chain, so the question appears only when that is
  // what stopped the file.
  InboundXmlTrust trust{.accept_unchecked_chain = false, .site = Session().BranchCode};
  InboundXml xml = read_inbound_xml(path, cte, numero, total, trust);
  // Without the trusted roots the signer's chain cannot be proven: the user decides.
  if (!xml.ok && xml.chain_unchecked &&
      vb::MsgBox(xml.content + "\r\n\r\nDeseja anexar o arquivo mesmo assim?",
                 vb::vbYesNo | vb::vbQuestion | vb::vbDefaultButton2) == vb::vbYes) {
    trust.accept_unchecked_chain = true;
    // The whole file is read and checked again, so it can still be refused here, for example for a
    // different number or total.
    xml = read_inbound_xml(path, cte, numero, total, trust);
  }
  // Tells what the user answered, not whether the file was taken: it is true even if the second
  // reading failed, so callers also need `ok`.
  if (accepted_unchecked) *accepted_unchecked = trust.accept_unchecked_chain;
  return xml;
}

std::optional<InboundXml> attach_inbound_xml(const std::filesystem::path& path,
                                             const std::string& file_name, bool cte,
                                             const std::string& fiin_pkey,
                                             const std::string& numero, vb::Currency total) {
  InboundXml xml = read_inbound_xml_asking(path, cte, numero, total);
  if (!xml.ok) {
    Voq_Proc::ShowTaskDialog(nullptr, xml.instruction, xml.content, "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconError, Voq_Proc::kTaskIconInformation);
    return std::nullopt;
  }
  store::store_nfe_xml(Session().Connection(), fiin_pkey, xml.chave_acesso, xml.protocolo,
                       file_name, xml.text);
  return xml;
}

std::string inverted_xml(const std::string& source, const std::map<int, InvertedItem>& items) {
  std::string xml = source;
  std::size_t at = 0;
  // The space after "det" keeps longer tag names that begin with it from matching.
  while ((at = xml.find("<det ", at)) != std::string::npos) {
    std::size_t end = xml.find("</det>", at);
    if (end == std::string::npos) break;
    const std::size_t attr = xml.find("nItem=\"", at);
    if (attr != std::string::npos && attr < end) {
      // Skips the 7 characters of nItem=" and takes the next four; Val stops at the closing quote,
      // so item 12 gives 12.
      const int n = static_cast<int>(vb::Val(xml.substr(attr + 7, 4)));
      if (const auto it = items.find(n); it != items.end()) {
        // Each call moves `end` along with the text, so the following ones still search within
        // this item only.
        replace_value(xml, at, end, "cProd", it->second.codigo);
        replace_value(xml, at, end, "uCom", it->second.unidade);
        replace_value(xml, at, end, "qCom", number_text(it->second.qtde, 4));
        replace_value(xml, at, end, "vUnCom", number_text(it->second.unitario, 10));
      }
    }
    // Continues after the 6 characters of </det>, counted from the adjusted `end`.
    at = end + 6;
  }
  return xml;
}

}  // namespace purchasing::inbound
