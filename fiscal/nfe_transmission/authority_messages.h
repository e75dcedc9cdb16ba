// The messages of the authority's services and the reading of their answers, in the layouts'
// structure: the authorisation batch (enviNFe) and its answer (retEnviNFe, with the protocol
// when synchronous), the receipt query (consReciNFe), the situation query (consSitNFe), the
// service status (consStatServ), the event envelope (envEvento with its signed evento) and the
// authorised files that are kept (nfeProc, procEventoNFe).
#pragma once

#include <optional>
#include <string>

namespace fiscal::nfe_transmission {

inline constexpr const char* kNfeNs = "http://www.portalfiscal.inf.br/nfe";

std::string envi_nfe(const std::string& batch, bool synchronous, const std::string& signed_nfe);
std::string cons_reci_nfe(int environment, const std::string& receipt);
std::string cons_sit_nfe(int environment, const std::string& access_key);
std::string cons_stat_serv(int environment, const std::string& state_code);
std::string env_evento(const std::string& batch, const std::string& signed_evento);

// The unsigned <evento> of a cancellation (110111: protocol and justification) or a
// correction letter (110110: the correction and the fixed conditions of use).
struct EventData {
  std::string access_key;
  int environment = 2;
  std::string author_document;  // the issuer's CNPJ (14 digits) or CPF (11)
  std::string event_type;       // "110111" or "110110"
  int sequence = 1;
  std::string when;      // dhEvento, "2024-01-31T10:20:30-03:00"
  std::string protocol;  // the authorisation protocol (cancellation)
  std::string text;      // xJust or xCorrecao
};
std::string evento_xml(const EventData& e);
// "ID" + type + key + the sequence in two digits.
std::string event_id(const EventData& e);

// The answer's status and what the document rows take from it.
struct AuthorityProtocol {
  std::string xml;  // the protNFe or retEvento block, whole
  std::string access_key, cStat, xMotivo, nProt, digVal, dhRecbto;
  bool authorised() const { return cStat == "100" || cStat == "150"; }
};
struct AuthorityAnswer {
  bool parsed = false;
  std::string text;  // the answer as received
  std::string cStat, xMotivo, receipt, dhRecbto;
  long average_seconds = 0;                   // tMed
  std::optional<AuthorityProtocol> protocol;  // protNFe / retEvento / protNFe of a situation
};
AuthorityAnswer read_answer(const std::string& answer);

// nfeProc: the signed NFe and its protocol.
std::string nfe_proc(const std::string& signed_nfe, const std::string& prot_nfe);
// procEventoNFe: the signed event and its answer (retEvento).
std::string proc_evento(const std::string& signed_evento, const std::string& ret_evento);

// The XML text of a value: &, < and > escaped (the justification and correction texts).
std::string xml_text(const std::string& value);

}  // namespace fiscal::nfe_transmission
