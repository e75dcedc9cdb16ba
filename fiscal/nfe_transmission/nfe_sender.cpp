#include "fiscal/nfe_transmission/nfe_sender.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>

#include "fiscal/nfe/nfe_xml.h"
#include "fiscal/nfe/transmitter_files.h"
#include "fiscal/nfe/xml/nfe_document_xml.h"
#include "fiscal/nfe/xml/nfe_instant.h"
#include "fiscal/nfe/xml/nfe_schema_validator.h"
#include "fiscal/nfe_config/web_service_store.h"
#include "fiscal/nfe_transmission/a1_certificate.h"
#include "fiscal/nfe_transmission/authority_messages.h"
#include "fiscal/nfe_transmission/qr_code.h"
#include "fiscal/nfe_transmission/soap_client.h"
#include "fiscal/nfe_transmission/transmission_store.h"
#include "fiscal/nfe_transmission/xml_signer.h"
#include "platform/vb/clock.h"

namespace fiscal::nfe_transmission {
namespace {

namespace fs = std::filesystem;
namespace nx = fiscal::nfe::xml;
using fiscal::nfe::transmitter::write_file;

SenderAnswer error(std::string reason) { return {false, "ERRO", std::move(reason)}; }

// Everything one request works with: the branch's settings, its certificate and folders.
struct Context {
  db::Connection& conn;
  TransmissionSettings settings;
  std::optional<A1Certificate> cert;
  fiscal::nfe::TransmitterFolder folder;

  fs::path retorno() const { return folder.retorno(); }
};

// The folder is needed by the requests that leave answers in it (all but the service status).
Context open_context(db::Connection& conn, const std::string& site, bool with_folder = true) {
  Context c{conn, transmission_settings(conn, site), std::nullopt, {}};
  if (with_folder && c.settings.folder.empty())
    throw std::runtime_error(
        "A pasta base do transmissor não está configurada para a filial " + site +
        " (configurações da NF-e, aba \"Configuração\"): as respostas da SEFAZ ficam nela.");
  if (with_folder) {
    c.folder = fiscal::nfe::TransmitterFolder{c.settings.folder};
    c.folder.create(false);
  }
  c.cert = A1Certificate::load(c.settings.certificate, c.settings.password);
  check_validity(*c.cert, std::chrono::system_clock::now());
  return c;
}

struct KeyParts {
  std::string state, model;
  int emission_type = 1;
};
KeyParts key_parts(const std::string& key) {
  KeyParts k;
  if (key.size() != 44) return k;
  k.state = state_of_code(key.substr(0, 2));
  k.model = key.substr(20, 2);
  k.emission_type = key[34] - '0';
  return k;
}

SoapResult call(const Context& c, const KeyParts& k, int environment, const char* service,
                const char* operation, const std::string& message) {
  const ServiceAddress address =
      service_address(c.conn, k.state, k.model, environment, k.emission_type, service);
  return soap_call(
      {address.url, service, operation, message, c.settings.ca_file, c.settings.timeout_seconds},
      *c.cert);
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return in ? std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())
            : std::string();
}

fs::path pending_copy(const Context& c, const std::string& key) {
  return c.folder.em_processamento() / (key + "-nfe.xml");
}

// The authorised document filed for the return pass, from the copy kept while it was pending,
// when the authority's protocol carries that copy's digest.
void file_authorised(const Context& c, const std::string& month, const AuthorityProtocol& p) {
  const fs::path copy = pending_copy(c, p.access_key);
  const std::string signed_nfe = read_file(copy);
  if (signed_nfe.empty() || month.empty()) return;
  if (!p.digVal.empty() && digest_value(signed_nfe) != p.digVal) return;
  write_file(c.folder.autorizados(month) / (p.access_key + "-procNFe.xml"),
             nfe_proc(signed_nfe, p.xml));
  std::error_code ec;
  fs::remove(copy, ec);
}

// The authority's answer for the document: the nfeProc filed before the answer itself, so the
// return pass finds it when it applies the answer.
void file_protocol(const Context& c, const std::string& month, const std::string& name,
                   const AuthorityAnswer& answer) {
  const AuthorityProtocol& p = *answer.protocol;
  if (p.authorised()) {
    file_authorised(c, month, p);
  } else if (p.cStat != "204" && p.cStat != "539" && p.cStat != "105") {
    std::error_code ec;
    fs::remove(pending_copy(c, p.access_key), ec);  // refused: a new sending signs again
  }
  write_file(c.retorno() / (name + "-pro-rec.xml"), answer.text);
}

SenderAnswer situation(Context& c, const DocumentFacts& doc);

// Polls the receipt until the batch is processed, at most the settings' tries; false when it is
// still in processing (the receipt stays for a later query).
bool poll_receipt(Context& c, const DocumentFacts& doc, const KeyParts& k,
                  const std::string& receipt, long wait_seconds) {
  for (int attempt = 0; attempt < c.settings.receipt_tries; ++attempt) {
    vb::clock().sleep_for(std::chrono::milliseconds(1000 * std::max(1L, wait_seconds)));
    const SoapResult r =
        call(c, k, c.settings.environment, kRetAutorizacao, "nfeRetAutorizacaoLote",
             cons_reci_nfe(c.settings.environment, receipt));
    if (r.outcome != SoapOutcome::Answered) {
      write_file(c.retorno() / (receipt + "-pro-rec.err"), r.error);
      return false;
    }
    const AuthorityAnswer a = read_answer(r.answer);
    if (a.cStat == "105") continue;  // still in processing
    if (a.protocol) {
      file_protocol(c, doc.month, receipt, a);
      if (a.protocol->cStat == "204") situation(c, doc);
    } else {
      write_file(c.retorno() / (receipt + "-pro-rec.xml"), a.text);
    }
    return true;
  }
  return false;
}

std::string validation_message(const std::string& what, const nx::ValidationResult& v) {
  return what + " não passou na validação do schema da SEFAZ e não foi enviada:\n" + v.text();
}

// The NFC-e's QR code and query address, added outside the signed group.
std::string with_qr_code(const Context& c, const nx::NfeXmlResult& built,
                         const std::string& signed_nfe) {
  const KeyParts k = key_parts(built.access_key);
  QrCodeInput q;
  q.access_key = built.access_key;
  q.environment = built.environment;
  q.emission_type = built.emission_type;
  q.csc_id = c.settings.csc_id;
  q.csc = c.settings.csc;
  q.digest = digest_value(signed_nfe);
  const nfe::XmlDocument doc = nfe::XmlDocument::parse(signed_nfe);
  q.issue_day = doc.value_or_empty("dhEmi").substr(8, 2);
  q.total = doc.value_or_empty("vNF");
  q.qr_url = service_address(c.conn, k.state, "65", built.environment, 1, kQrCode).url;
  q.query_url = service_address(c.conn, k.state, "65", built.environment, 1, kConsultaChave).url;
  return insert_before_signature(signed_nfe, inf_nfe_supl(q));
}

SenderAnswer situation(Context& c, const DocumentFacts& doc) {
  const std::string& key = doc.access_key;
  const KeyParts k = key_parts(key);
  const SoapResult r = call(c, k, c.settings.environment, kConsultaProtocolo, "nfeConsultaNF",
                            cons_sit_nfe(c.settings.environment, key));
  if (r.outcome != SoapOutcome::Answered) {
    write_file(c.retorno() / (key + "-sit.err"), r.error);
    return {true, "OK", r.error};
  }
  const AuthorityAnswer a = read_answer(r.answer);
  if (a.protocol && a.protocol->authorised()) file_authorised(c, doc.month, *a.protocol);
  write_file(c.retorno() / (key + "-sit.xml"), a.text);
  return {true, "OK", a.cStat + "-" + a.xMotivo};
}

}  // namespace

SenderAnswer authorise_document(db::Connection& conn, const std::string& fiou_pkey,
                                const std::string& site_given) {
  try {
    DocumentFacts doc = document_facts(conn, fiou_pkey);
    if (!doc.found) return error("Nota fiscal não encontrada: " + fiou_pkey);
    // Sent again, an authorised document would only be refused as a duplicate.
    if (!doc.protocol.empty())
      return error("A NF-e já está autorizada pela SEFAZ (protocolo " + doc.protocol + ").");
    Context c = open_context(conn, site_given.empty() ? doc.site : site_given);
    const nx::NfeXmlResult built = nx::build_document_nfe(conn, fiou_pkey);
    if (!built.ok()) {
      std::string text = "A NF-e não pode ser gerada:";
      for (const std::string& p : built.problems) text += "\n" + p;
      return error(text);
    }
    const std::string& key = built.access_key;
    doc.access_key = key;
    set_access_key(conn, fiou_pkey, key);
    if (const nx::ValidationResult v = nx::validate_unsigned(built.xml); !v.valid()) {
      write_file(c.retorno() / (key + "-nfe.err"), validation_message("A NF-e", v));
      return error(validation_message("A NF-e", v));
    }
    std::string signed_nfe = sign_enveloped(built.xml, "infNFe", *c.cert);
    if (built.model == "65") signed_nfe = with_qr_code(c, built, signed_nfe);
    if (const nx::ValidationResult v = nx::validate_nfe(signed_nfe); !v.valid())
      return error(validation_message("A NF-e assinada", v));

    write_file(pending_copy(c, key), signed_nfe);
    const std::string batch = std::to_string(new_batch(conn, fiou_pkey));
    write_file(c.retorno() / (key + "-num-lot.xml"), fiscal::nfe::transmitter::num_lot_xml(batch));
    const std::string batch_file = fmt::format("{:0>15}", batch);
    // An NFC-e is always authorised synchronously.
    const bool synchronous = c.settings.synchronous || built.model == "65";
    const KeyParts k = key_parts(key);
    const SoapResult r = call(c, k, built.environment, kAutorizacao, "nfeAutorizacaoLote",
                              envi_nfe(batch, synchronous, signed_nfe));
    if (r.outcome != SoapOutcome::Answered) {
      // Pending: the authority may have received it; the situation query tells later.
      write_file(c.retorno() / (batch_file + "-rec.err"),
                 r.error + "\r\nConsulte a situação da NF-e antes de enviá-la novamente.");
      return {true, "CHAVE", key};
    }
    const AuthorityAnswer a = read_answer(r.answer);
    write_file(c.retorno() / (batch_file + "-rec.xml"), a.text);
    if (a.protocol) {
      file_protocol(c, doc.month, batch_file, a);
      if (a.protocol->cStat == "204" || a.protocol->cStat == "539") situation(c, doc);
    } else if (a.cStat == "103" && !a.receipt.empty()) {
      poll_receipt(c, doc, k, a.receipt, a.average_seconds);
    }
    return {true, "CHAVE", key};
  } catch (const std::exception& e) {
    return error(e.what());
  }
}

namespace {

// The document of a query, with its access key, and the request's context; an answer when it
// cannot be queried.
template <typename Query>
SenderAnswer on_keyed_document(db::Connection& conn, const std::string& fiou_pkey,
                               const std::string& site, Query query) {
  try {
    const DocumentFacts doc = document_facts(conn, fiou_pkey);
    if (!doc.found) return error("Nota fiscal não encontrada: " + fiou_pkey);
    if (doc.access_key.size() != 44) return error("A nota fiscal não tem chave de acesso.");
    Context c = open_context(conn, site.empty() ? doc.site : site);
    return query(c, doc);
  } catch (const std::exception& e) {
    return error(e.what());
  }
}

}  // namespace

SenderAnswer query_situation(db::Connection& conn, const std::string& fiou_pkey,
                             const std::string& site) {
  return on_keyed_document(conn, fiou_pkey, site,
                           [](Context& c, const DocumentFacts& doc) { return situation(c, doc); });
}

SenderAnswer query_receipt(db::Connection& conn, const std::string& fiou_pkey,
                           const std::string& site) {
  return on_keyed_document(conn, fiou_pkey, site, [](Context& c, const DocumentFacts& doc) {
    if (doc.receipt.empty()) return situation(c, doc);
    c.settings.receipt_tries = 1;
    if (!poll_receipt(c, doc, key_parts(doc.access_key), doc.receipt, 0)) return situation(c, doc);
    return SenderAnswer{true, "OK", "OK"};
  });
}

SenderAnswer service_status(db::Connection& conn, const std::string& site) {
  try {
    Context c = open_context(conn, site, false);
    const std::string state = branch_state(conn, site);
    const std::string state_code = code_of_state(state);
    const ServiceAddress address =
        service_address(conn, state, "55", c.settings.environment, 1, kStatusServico);
    const SoapResult r = soap_call({address.url, kStatusServico, "nfeStatusServicoNF",
                                    cons_stat_serv(c.settings.environment, state_code),
                                    c.settings.ca_file, c.settings.timeout_seconds},
                                   *c.cert);
    if (r.outcome != SoapOutcome::Answered) return error(r.error);
    const AuthorityAnswer a = read_answer(r.answer);
    return {a.cStat == "107", "STATUS", a.cStat + "-" + a.xMotivo};
  } catch (const std::exception& e) {
    return error(e.what());
  }
}

SenderAnswer certificate_name(db::Connection& conn, const std::string& site) {
  try {
    const TransmissionSettings s = transmission_settings(conn, site);
    const A1Certificate cert = A1Certificate::load(s.certificate, s.password);
    check_validity(cert, std::chrono::system_clock::now());
    return {true, "CERTIFICADO", cert.subject()};
  } catch (const std::exception& e) {
    return error(e.what());
  }
}

SenderAnswer send_event(db::Connection& conn, const std::string& fdov_pkey) {
  try {
    const EventFacts ev = event_facts(conn, fdov_pkey);
    if (!ev.found) return error("Evento não encontrado: " + fdov_pkey);
    if (ev.access_key.size() != 44)
      return error("A nota fiscal do evento não tem chave de acesso.");
    Context c = open_context(conn, ev.site);
    const bool letter = ev.event_type == "110110";
    const std::string stem =
        letter ? ev.access_key + fmt::format("{:02d}", ev.sequence) : ev.access_key;
    const std::string suffix = letter ? "-ret-env-cce" : "-ret-env-canc";

    EventData data{ev.access_key,
                   c.settings.environment,
                   ev.access_key.substr(6, 14),
                   ev.event_type,
                   ev.sequence,
                   nx::branch_instant(conn, ev.when, ev.site),
                   ev.protocol,
                   ev.text};
    const std::string signed_event = sign_enveloped(evento_xml(data), "infEvento", *c.cert);
    const std::string batch = std::to_string(new_batch(conn, fdov_pkey));
    const std::string envelope = env_evento(batch, signed_event);
    if (const nx::ValidationResult v =
            nx::validate(envelope, letter ? nx::NfeSchema::EnvCCe : nx::NfeSchema::EnvEventoCanc);
        !v.valid())
      return error(validation_message(letter ? "A carta de correção" : "O cancelamento", v));

    KeyParts k = key_parts(ev.access_key);
    const SoapResult r =
        call(c, k, c.settings.environment, kRecepcaoEvento, "nfeRecepcaoEvento", envelope);
    if (r.outcome != SoapOutcome::Answered) {
      write_file(c.retorno() / (stem + suffix + ".err"), r.error);
      return {true, "OK", r.error};
    }
    const AuthorityAnswer a = read_answer(r.answer);
    if (a.protocol && (a.protocol->cStat == "135" || a.protocol->cStat == "155") &&
        !ev.month.empty())
      write_file(
          c.folder.autorizados(ev.month) / fmt::format("{}_{}_{:02d}-procEventoNFe.xml",
                                                       ev.access_key, ev.event_type, ev.sequence),
          proc_evento(signed_event, a.protocol->xml));
    write_file(c.retorno() / (stem + suffix + ".xml"), a.text);
    return {true, "OK", a.protocol ? a.protocol->cStat : a.cStat};
  } catch (const std::exception& e) {
    return error(e.what());
  }
}

}  // namespace fiscal::nfe_transmission

namespace fiscal::nfe_transmission {

std::optional<KeySituation> consult_key(db::Connection& conn, const std::string& site,
                                        const std::string& key) {
  if (transmission_settings(conn, site).certificate.empty()) return std::nullopt;
  KeySituation out;
  try {
    Context c = open_context(conn, site, false);
    const SoapResult r = call(c, key_parts(key), c.settings.environment, kConsultaProtocolo,
                              "nfeConsultaNF", cons_sit_nfe(c.settings.environment, key));
    if (r.outcome != SoapOutcome::Answered) {
      out.error = r.error;
      return out;
    }
    const AuthorityAnswer a = read_answer(r.answer);
    out.answered = a.parsed;
    out.cStat = a.protocol ? a.protocol->cStat : a.cStat;
    out.xMotivo = a.protocol ? a.protocol->xMotivo : a.xMotivo;
    if (a.protocol) out.digest = a.protocol->digVal;
    if (!a.parsed) out.error = "A resposta da SEFAZ não pôde ser lida.";
  } catch (const std::exception& e) {
    out.error = e.what();
  }
  return out;
}

}  // namespace fiscal::nfe_transmission
