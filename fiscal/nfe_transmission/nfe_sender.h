// The NF-e module's work for one request: a document built, validated against the schemas,
// signed and sent for authorisation; the receipt, situation and status queries; and the
// cancellation and correction-letter events. Each leaves in the branch's transmitter folder
// the return files the return pass and the event dialogs read (batch, receipt, the authority's
// answer, error files) and, once authorised, the nfeProc or procEventoNFe in the month folder.
// A document or event that fails validation is not sent: the answer names the field.
#pragma once

#include <optional>
#include <string>

#include "platform/db/connection.h"

namespace fiscal::nfe_transmission {

struct SenderAnswer {
  bool success = false;
  std::string name;   // "CHAVE", "OK", "STATUS" or "ERRO"
  std::string value;  // the access key, the status or the Portuguese reason
};

// GENERATE_NFE_400: the document `fiou_pkey`; `site` its branch (empty: the document's).
SenderAnswer authorise_document(db::Connection& conn, const std::string& fiou_pkey,
                                const std::string& site);
// CONSULTAR_SITUACAO_NFE and RECUPERA_XML_PROC: the authority's view of the document's key.
SenderAnswer query_situation(db::Connection& conn, const std::string& fiou_pkey,
                             const std::string& site);
// CONSULTAR_SITUACAO_LOTE: the receipt of the document's batch (the situation without one).
SenderAnswer query_receipt(db::Connection& conn, const std::string& fiou_pkey,
                           const std::string& site);
// CONSULTAR_STATUS_SERVICO: the authorisation service of the branch's state ("107-...").
SenderAnswer service_status(db::Connection& conn, const std::string& site);
// GET_CERTIFICATE_NAME: the subject of the branch's A1 certificate, its validity checked.
SenderAnswer certificate_name(db::Connection& conn, const std::string& site);
// CANCELAR_NFE_EVENTO and GERA_XML_CCE: the event row `fdov_pkey`.
SenderAnswer send_event(db::Connection& conn, const std::string& fdov_pkey);

// What the authority answers of an access key that is not the branch's own (a supplier's NF-e):
// its status and, when it holds a protocol, the digest of the document it authorised.
struct KeySituation {
  bool answered = false;
  std::string cStat, xMotivo, digest;
  std::string error;  // why no answer came
  bool authorised() const { return cStat == "100" || cStat == "150"; }
};
// The situation query of `key` with the certificate of the branch `site`; nullopt when the
// branch's NF-e module is not set up (no A1 certificate configured).
std::optional<KeySituation> consult_key(db::Connection& conn, const std::string& site,
                                        const std::string& key);

}  // namespace fiscal::nfe_transmission
