#include "fiscal/nfe_transmission/authority_messages.h"

#include <fmt/format.h>

#include "fiscal/nfe/nfe_xml.h"

namespace fiscal::nfe_transmission {
namespace {

constexpr const char* kConditionsOfUse =
    "A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N, de 15 de "
    "dezembro de 1970 e pode ser utilizada para regularizacao de erro ocorrido na emissao de "
    "documento fiscal, desde que o erro nao esteja relacionado com: I - as variaveis que "
    "determinam o valor do imposto tais como: base de calculo, aliquota, diferenca de preco, "
    "quantidade, valor da operacao ou da prestacao; II - a correcao de dados cadastrais que "
    "implique mudanca do remetente ou do destinatario; III - a data de emissao ou de saida.";

std::string open(const char* root, const char* version) {
  return fmt::format("<{} xmlns=\"{}\" versao=\"{}\">", root, kNfeNs, version);
}

// The XML text without its declaration, for embedding.
std::string without_declaration(const std::string& xml) {
  if (xml.rfind("<?xml", 0) != 0) return xml;
  const std::size_t end = xml.find("?>");
  return end == std::string::npos ? xml : xml.substr(end + 2);
}

}  // namespace

std::string xml_text(const std::string& value) {
  std::string out;
  for (char c : value) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

std::string envi_nfe(const std::string& batch, bool synchronous, const std::string& signed_nfe) {
  return open("enviNFe", "4.00") + "<idLote>" + batch + "</idLote><indSinc>" +
         (synchronous ? "1" : "0") + "</indSinc>" + without_declaration(signed_nfe) + "</enviNFe>";
}

std::string cons_reci_nfe(int environment, const std::string& receipt) {
  return open("consReciNFe", "4.00") +
         fmt::format("<tpAmb>{}</tpAmb><nRec>{}</nRec>", environment, receipt) + "</consReciNFe>";
}

std::string cons_sit_nfe(int environment, const std::string& access_key) {
  return open("consSitNFe", "4.00") +
         fmt::format("<tpAmb>{}</tpAmb><xServ>CONSULTAR</xServ><chNFe>{}</chNFe>", environment,
                     access_key) +
         "</consSitNFe>";
}

std::string cons_stat_serv(int environment, const std::string& state_code) {
  return open("consStatServ", "4.00") +
         fmt::format("<tpAmb>{}</tpAmb><cUF>{}</cUF><xServ>STATUS</xServ>", environment,
                     state_code) +
         "</consStatServ>";
}

std::string env_evento(const std::string& batch, const std::string& signed_evento) {
  return open("envEvento", "1.00") + "<idLote>" + batch + "</idLote>" +
         without_declaration(signed_evento) + "</envEvento>";
}

std::string event_id(const EventData& e) {
  return fmt::format("ID{}{}{:02d}", e.event_type, e.access_key, e.sequence);
}

std::string evento_xml(const EventData& e) {
  const bool cancellation = e.event_type == "110111";
  const std::string author = e.author_document.size() == 11
                                 ? "<CPF>" + e.author_document + "</CPF>"
                                 : "<CNPJ>" + e.author_document + "</CNPJ>";
  std::string detail = cancellation ? "<descEvento>Cancelamento</descEvento><nProt>" + e.protocol +
                                          "</nProt><xJust>" + xml_text(e.text) + "</xJust>"
                                    : "<descEvento>Carta de Correcao</descEvento><xCorrecao>" +
                                          xml_text(e.text) + "</xCorrecao><xCondUso>" +
                                          kConditionsOfUse + "</xCondUso>";
  return open("evento", "1.00") +
         fmt::format(
             "<infEvento Id=\"{}\"><cOrgao>{}</cOrgao><tpAmb>{}</tpAmb>{}<chNFe>{}</chNFe>"
             "<dhEvento>{}</dhEvento><tpEvento>{}</tpEvento><nSeqEvento>{}</nSeqEvento>"
             "<verEvento>1.00</verEvento><detEvento versao=\"1.00\">{}</detEvento>"
             "</infEvento></evento>",
             event_id(e), e.access_key.substr(0, 2), e.environment, author, e.access_key, e.when,
             e.event_type, e.sequence, detail);
}

AuthorityAnswer read_answer(const std::string& text) {
  AuthorityAnswer a;
  a.text = text;
  const nfe::XmlDocument doc = nfe::XmlDocument::parse(text);
  if (!doc.loaded()) return a;
  a.parsed = true;
  a.cStat = doc.value_or_empty("cStat");
  a.xMotivo = doc.value_or_empty("xMotivo");
  a.receipt = doc.value_or_empty("nRec");
  a.dhRecbto = doc.value_or_empty("dhRecbto");
  a.average_seconds = std::atol(doc.value_or_empty("tMed").c_str());
  std::optional<std::size_t> block = doc.find_any("protNFe");
  if (!block) block = doc.find_any("retEvento");
  if (!block) return a;
  AuthorityProtocol p;
  p.xml = doc.outer_xml(*block);
  const std::size_t from = *block;
  p.access_key = doc.value_or_empty("chNFe", from);
  p.cStat = doc.value_or_empty("cStat", from);
  p.xMotivo = doc.value_or_empty("xMotivo", from);
  p.nProt = doc.value_or_empty("nProt", from);
  p.digVal = doc.value_or_empty("digVal", from);
  p.dhRecbto = doc.value_or_empty("dhRecbto", from);
  if (p.dhRecbto.empty()) p.dhRecbto = doc.value_or_empty("dhRegEvento", from);
  a.protocol = p;
  return a;
}

std::string nfe_proc(const std::string& signed_nfe, const std::string& prot_nfe) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + open("nfeProc", "4.00") +
         without_declaration(signed_nfe) + prot_nfe + "</nfeProc>";
}

std::string proc_evento(const std::string& signed_evento, const std::string& ret_evento) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + open("procEventoNFe", "1.00") +
         without_declaration(signed_evento) + ret_evento + "</procEventoNFe>";
}

}  // namespace fiscal::nfe_transmission
