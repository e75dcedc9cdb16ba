#include "fiscal/nfe/transmitter_files.h"

#include <fmt/format.h>

#include <fstream>

namespace fiscal::nfe {

void TransmitterFolder::create(bool with_log) const {
  std::filesystem::create_directories(retorno());
  std::filesystem::create_directories(em_processamento());
  std::filesystem::create_directories(nfse_retorno());
  if (with_log) std::filesystem::create_directories(log());
}

}  // namespace fiscal::nfe

namespace fiscal::nfe::transmitter {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr std::string_view kNs = "http://www.portalfiscal.inf.br/nfe";

// Text content with the five XML escapes.
std::string esc(std::string_view s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Characters of a key, none when it is shorter.
std::string part(const std::string& key, std::size_t pos, std::size_t len) {
  return pos < key.size() ? key.substr(pos, len) : std::string();
}

std::string tag(std::string_view name, std::string_view value) {
  return fmt::format("<{0}>{1}</{0}>", name, esc(value));
}

std::string inf_prot(const Protocol& p) {
  std::string out = "<protNFe versao=\"4.00\"><infProt>" + tag("tpAmb", "2") +
                    tag("verAplic", "SIMULADOR") + tag("chNFe", p.key) +
                    tag("dhRecbto", p.dhRecbto);
  if (!p.nProt.empty()) out += tag("nProt", p.nProt);
  if (!p.digVal.empty()) out += tag("digVal", p.digVal);
  out += tag("cStat", p.cStat) + tag("xMotivo", p.xMotivo) + "</infProt></protNFe>";
  return out;
}

std::string event_body(const Event& e) {
  return fmt::format(
      "<evento versao=\"1.00\"><infEvento Id=\"ID{0}{1}{2:02}\">{3}{4}{5}{6}{7}"
      "<detEvento versao=\"1.00\">{8}{9}</detEvento></infEvento></evento>",
      e.tpEvento, e.key, e.nSeqEvento, tag("cOrgao", part(e.key, 0, 2)), tag("tpAmb", "2"),
      tag("chNFe", e.key), tag("tpEvento", e.tpEvento),
      tag("nSeqEvento", std::to_string(e.nSeqEvento)),
      tag("descEvento", e.tpEvento == "110110" ? "Carta de Correcao" : "Cancelamento"),
      tag(e.tpEvento == "110110" ? "xCorrecao" : "xJust", e.xJust));
}

std::string ret_evento(const Event& e) {
  std::string out = "<retEvento versao=\"1.00\"><infEvento>" + tag("tpAmb", "2") +
                    tag("verAplic", "SIMULADOR") + tag("cOrgao", part(e.key, 0, 2)) +
                    tag("cStat", e.cStat) + tag("xMotivo", e.xMotivo) + tag("chNFe", e.key) +
                    tag("tpEvento", e.tpEvento) + tag("nSeqEvento", std::to_string(e.nSeqEvento)) +
                    tag("dhRegEvento", e.dhRegEvento);
  if (!e.nProt.empty()) out += tag("nProt", e.nProt);
  return out + "</infEvento></retEvento>";
}

}  // namespace

void write_file(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  const fs::path temp = path.parent_path() / ("." + path.filename().string() + ".tmp");
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  fs::rename(temp, path);
}

int access_key_check_digit(std::string_view digits43) {
  int sum = 0;
  int weight = 2;
  for (auto it = digits43.rbegin(); it != digits43.rend(); ++it) {
    sum += (*it - '0') * weight;
    weight = weight == 9 ? 2 : weight + 1;
  }
  const int rest = sum % 11;
  return rest < 2 ? 0 : 11 - rest;
}

std::string access_key(int state_code, std::string_view yymm, std::string_view cnpj,
                       std::string_view model, int series, long long number, int emission_type,
                       long long numeric_code) {
  std::string digits;
  for (char c : cnpj)
    if (c >= '0' && c <= '9') digits += c;
  digits = std::string(14 - std::min<std::size_t>(14, digits.size()), '0') + digits.substr(0, 14);
  const std::string body =
      fmt::format("{:02}{:0>4.4}{}{:0>2.2}{:03}{:09}{}{:08}", state_code % 100, yymm, digits, model,
                  series % 1000, number % 1000000000, emission_type % 10, numeric_code % 100000000);
  return body + std::to_string(access_key_check_digit(body));
}

std::string num_lot_xml(std::string_view batch) {
  return std::string(kDeclaration) + "<DadosLoteNfe>" + tag("NumeroLoteGerado", batch) +
         "</DadosLoteNfe>\n";
}

std::string batch_receipt_xml(std::string_view cStat, std::string_view xMotivo,
                              std::string_view dhRecbto, std::string_view nRec) {
  std::string out = std::string(kDeclaration) +
                    fmt::format("<retEnviNFe xmlns=\"{}\" versao=\"4.00\">", kNs) +
                    tag("tpAmb", "2") + tag("verAplic", "SIMULADOR") + tag("cStat", cStat) +
                    tag("xMotivo", xMotivo) + tag("cUF", "35") + tag("dhRecbto", dhRecbto);
  if (!nRec.empty()) out += "<infRec>" + tag("nRec", nRec) + tag("tMed", "1") + "</infRec>";
  return out + "</retEnviNFe>\n";
}

std::string receipt_result_xml(std::string_view nRec, const std::vector<Protocol>& protocols) {
  std::string out = std::string(kDeclaration) +
                    fmt::format("<retConsReciNFe xmlns=\"{}\" versao=\"4.00\">", kNs) +
                    tag("tpAmb", "2") + tag("verAplic", "SIMULADOR") + tag("nRec", nRec) +
                    tag("cStat", "104") + tag("xMotivo", "Lote processado") + tag("cUF", "35") +
                    tag("dhRecbto", protocols.empty() ? "" : protocols.front().dhRecbto);
  for (const Protocol& p : protocols) out += inf_prot(p);
  return out + "</retConsReciNFe>\n";
}

std::string proc_nfe_xml(const Document& d, const Protocol& protocol) {
  std::string out = std::string(kDeclaration) +
                    fmt::format("<nfeProc xmlns=\"{0}\" versao=\"4.00\"><NFe xmlns=\"{0}\">", kNs) +
                    fmt::format("<infNFe Id=\"NFe{}\" versao=\"4.00\">", d.key) + "<ide>" +
                    tag("cUF", part(d.key, 0, 2)) + tag("cNF", part(d.key, 35, 8)) +
                    tag("natOp", "VENDA") + tag("mod", d.model) +
                    tag("serie", std::to_string(d.series)) + tag("nNF", std::to_string(d.number)) +
                    tag("dhEmi", d.issued) + tag("tpNF", "1") + tag("tpEmis", "1") +
                    tag("cDV", part(d.key, 43, 1)) + tag("tpAmb", "2") + "</ide><emit>" +
                    tag("CNPJ", part(d.key, 6, 14)) + "</emit><dest>" + tag("xNome", d.recipient) +
                    "</dest><total><ICMSTot>" + tag("vNF", d.total) + "</ICMSTot></total></infNFe>";
  if (!d.qr_code.empty()) {
    out += "<infNFeSupl><qrCode><![CDATA[" + d.qr_code + "]]></qrCode>" +
           tag("urlChave", "https://www.homologacao.nfce.fazenda.sp.gov.br/consulta") +
           "</infNFeSupl>";
  }
  out +=
      "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
      "<Reference URI=\"#NFe" +
      d.key + "\">" + tag("DigestValue", protocol.digVal) + "</Reference></SignedInfo>" +
      tag("SignatureValue", "U0lNVUxBRE8=") + "</Signature>";
  return out + "</NFe>" + inf_prot(protocol) + "</nfeProc>\n";
}

std::string situation_xml(const Protocol& status, const std::optional<Protocol>& authorisation,
                          const std::optional<Protocol>& cancellation,
                          const std::vector<Event>& events) {
  std::string out = std::string(kDeclaration) +
                    fmt::format("<retConsSitNFe xmlns=\"{}\" versao=\"4.00\">", kNs) +
                    tag("tpAmb", "2") + tag("verAplic", "SIMULADOR") + tag("cStat", status.cStat) +
                    tag("xMotivo", status.xMotivo) + tag("cUF", part(status.key, 0, 2)) +
                    tag("dhRecbto", status.dhRecbto) + tag("chNFe", status.key);
  if (authorisation) out += inf_prot(*authorisation);
  if (cancellation) {
    out += "<retCancNFe versao=\"2.00\"><infCanc>" + tag("tpAmb", "2") +
           tag("cStat", cancellation->cStat) + tag("xMotivo", cancellation->xMotivo) +
           tag("chNFe", cancellation->key) + tag("dhRecbto", cancellation->dhRecbto) +
           tag("nProt", cancellation->nProt) + "</infCanc></retCancNFe>";
  }
  for (const Event& e : events)
    out += "<procEventoNFe versao=\"1.00\">" + event_body(e) + ret_evento(e) + "</procEventoNFe>";
  return out + "</retConsSitNFe>\n";
}

std::string cancellation_xml(const Protocol& a) {
  std::string out = std::string(kDeclaration) +
                    fmt::format("<retCancNFe xmlns=\"{}\" versao=\"2.00\"><infCanc>", kNs) +
                    tag("tpAmb", "2") + tag("verAplic", "SIMULADOR") + tag("cStat", a.cStat) +
                    tag("xMotivo", a.xMotivo) + tag("cUF", part(a.key, 0, 2)) +
                    tag("chNFe", a.key) + tag("dhRecbto", a.dhRecbto);
  if (!a.nProt.empty()) out += tag("nProt", a.nProt);
  return out + "</infCanc></retCancNFe>\n";
}

std::string proc_canc_nfe_xml(const Protocol& a, std::string_view justification) {
  return std::string(kDeclaration) +
         fmt::format("<procCancNFe xmlns=\"{}\" versao=\"2.00\"><cancNFe versao=\"2.00\">", kNs) +
         "<infCanc>" + tag("tpAmb", "2") + tag("xServ", "CANCELAR") + tag("chNFe", a.key) +
         tag("nProt", a.nProt) + tag("xJust", justification) + "</infCanc></cancNFe>" +
         "<retCancNFe versao=\"2.00\"><infCanc>" + tag("cStat", a.cStat) +
         tag("xMotivo", a.xMotivo) + tag("chNFe", a.key) + tag("dhRecbto", a.dhRecbto) +
         tag("nProt", a.nProt) + "</infCanc></retCancNFe></procCancNFe>\n";
}

std::string event_return_xml(const Event& e) {
  return std::string(kDeclaration) +
         fmt::format("<retEnvEvento xmlns=\"{}\" versao=\"1.00\">", kNs) + tag("idLote", "1") +
         tag("tpAmb", "2") + tag("verAplic", "SIMULADOR") + tag("cOrgao", part(e.key, 0, 2)) +
         tag("cStat", "128") + tag("xMotivo", "Lote de Evento Processado") + ret_evento(e) +
         "</retEnvEvento>\n";
}

std::string proc_event_xml(const Event& e) {
  return std::string(kDeclaration) +
         fmt::format("<procEventoNFe xmlns=\"{}\" versao=\"1.00\">", kNs) + event_body(e) +
         ret_evento(e) + "</procEventoNFe>\n";
}

}  // namespace fiscal::nfe::transmitter
