// The GINFES, TIPLAN/CHAPECO and DSF_v203 readers: error files, batch receipts and the
// queries that bring the issued NFS-e.
#include <optional>
#include <string>

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/nfe/nfe_xml.h"
#include "fiscal/nfe/transmitter_folder.h"
#include "fiscal/nfe_events/event_xml_tags.h"
#include "invoicing/nfse/mod_NFSe.h"
#include "invoicing/nfse/nfse_store.h"
#include "platform/vb/strings.h"

namespace mod_NFSe {
namespace {

namespace fs = std::filesystem;
using invoicing::nfse::Refusal;
using invoicing::nfse::ReturnFile;
using invoicing::nfse::TimeStyle;
namespace store = invoicing::nfse::store;
using invoicing::nfse::holds;
using invoicing::nfse::key_of;
using invoicing::nfse::read_kind;
using invoicing::nfse::refuse_unless_xml;
using invoicing::nfse::tag;

constexpr const char* kErrorFiles = "-ret-loterps.err";
constexpr const char* kReceipts = "-ret-loterps.xml";

// What differs between the standards that answer each RPS (GINFES, TIPLAN, DSF_v203).
struct Standard {
  std::optional<std::string> branch;  // none: matched across every branch (GINFES)
  const char* receipt_prefix;         // namespaced tags of a receipt ("" for none)
  const char* query_prefix;           // of a query answer
  const char* query_suffix;           // "-sitnfserps.xml" or "-loterps.xml"
  const char* issued_mark;            // what an answer that brings the NFS-e holds
  std::size_t id_length;
  TimeStyle times;
  bool authorise;  // fiou_stat "4"
  bool link;       // the NFS-e's link is stored
};

bool mail_pending() {
  return Marn_Generic::GetSetting("NFSE_SEND_MAIL", nullptr, Session().BranchCode) == "1";
}

// The municipality's refusal texts; an answer with none of them and no receipt or NFS-e is no
// answer of this standard.
bool has_messages(const std::string& text) {
  return fiscal::nfe_events::find_case_blind(text, "Mensagem") != std::string::npos;
}

std::string document(const Standard& s, const std::string& key) {
  if (key == "0") return {};
  return store::document_of_rps(key, s.branch);
}

void error_files(const fs::path& dir, const Standard& s, ReturnReport& report) {
  read_kind(dir, kErrorFiles, report, [&](const ReturnFile& f) -> Refusal {
    const std::string doc = document(s, key_of(f.name, kErrorFiles, 6));
    if (!doc.empty()) store::set_situation(doc, f.text);
    return std::nullopt;
  });
}

void receipts(const fs::path& dir, const Standard& s, ReturnReport& report) {
  read_kind(dir, kReceipts, report, [&](const ReturnFile& f) -> Refusal {
    if (Refusal r = refuse_unless_xml(f)) return r;
    const std::string prefix = s.receipt_prefix;
    const bool receipt = (!prefix.empty() && holds(f.text, "</" + prefix + ":Protocolo>")) ||
                         holds(f.text, "</Protocolo>");
    if (!receipt && !has_messages(f.text))
      return std::string("não é um retorno de lote deste padrão de NFS-e");
    const std::string key = key_of(f.name, kReceipts, 6);
    const std::string doc = document(s, key);
    if (doc.empty()) return std::nullopt;
    if (!receipt) {
      store::set_situation(doc, f.text);
      return std::nullopt;
    }
    const std::string protocol = tag(f.text, "Protocolo", prefix);
    store::write_receipt(
        doc,
        "RPS Nº " + key + " enviado com sucesso (Protocolo: " + protocol +
            "). Consulte a situação do RPS para confirmar emissão da NFS-e",
        vb::Trim(protocol),
        invoicing::nfse::answer_time(tag(f.text, "DataRecebimento", prefix), s.times));
    return std::nullopt;
  });
}

void queries(const fs::path& dir, const Standard& s, ReturnReport& report) {
  const std::string suffix = s.query_suffix;
  // The receipts' names end with the queries' suffix too; they are not queries.
  std::function<bool(const std::string&)> skip;
  if (suffix == "-loterps.xml")
    skip = [](const std::string& name) { return fiscal::nfe::ends_with_nocase(name, kReceipts); };
  read_kind(
      dir, suffix, report,
      [&](const ReturnFile& f) -> Refusal {
        if (Refusal r = refuse_unless_xml(f)) return r;
        const std::string prefix = s.query_prefix;
        const std::string key = key_of(f.name, suffix, 6);
        const std::string mark = s.issued_mark;
        bool issued = holds(f.text, mark);
        if (!prefix.empty())
          issued =
              issued || holds(f.text, mark.substr(0, mark.find("InfNfse")) + prefix + ":InfNfse");
        if (!issued) {
          if (!has_messages(f.text)) return std::string("não é uma consulta de NFS-e deste padrão");
          const std::string doc = document(s, key);
          if (!doc.empty())
            store::set_situation(doc, vb::Trim(tag(f.text, "Mensagem", prefix) + " (" +
                                               tag(f.text, "Correcao", prefix) + ")"));
          return std::nullopt;
        }
        store::IssuedNfse nfse;
        nfse.code = tag(f.text, "CodigoVerificacao", prefix);
        // An answer is taken as an issued NFS-e only with its verification code.
        if (nfse.code.empty()) return std::string("não traz o código de verificação da NFS-e");
        if (!prefix.empty())
          nfse.id = invoicing::nfse::id_after(f.text, "<" + prefix + ":InfNfse Id=\"", s.id_length);
        if (nfse.id.empty())
          nfse.id = invoicing::nfse::id_after(f.text, "<InfNfse Id=\"", s.id_length);
        const std::string number = tag(f.text, "Numero", prefix);
        nfse.time = invoicing::nfse::answer_time(tag(f.text, "DataEmissao", prefix), s.times);
        if (s.link) nfse.url = tag(f.text, "LinkNota");
        const std::string doc = document(s, key);
        if (doc.empty()) return std::nullopt;
        nfse.xml = fiscal::nfe::XmlDocument::parse(f.text).text();
        nfse.xml_filename = f.name;
        nfse.authorise = s.authorise;
        nfse.mail_pending = mail_pending();
        if (!store::write_issued(doc, nfse)) return std::nullopt;
        // Without the NFS-e's number the document keeps its own.
        if (!vb::Trim(number).empty())
          fiscal::Cls_NotaFiscal::Atualizar_Numero(doc, number, true, true);
        return std::nullopt;
      },
      skip);
}

void read_standard(const fs::path& folder, const Standard& s, ReturnReport& report) {
  const fs::path dir = invoicing::nfse::return_folder(folder);
  error_files(dir, s, report);
  receipts(dir, s, report);
  queries(dir, s, report);
}

Standard tiplan_family(const std::string& branch) {
  return {branch, "", "", "-loterps.xml", "<InfNfse", 11, TimeStyle::ZoneOrHundredths, false, true};
}

}  // namespace

void Processar_Retorno_GINFES(const fs::path& folder, ReturnReport& report) {
  read_standard(
      folder,
      {std::nullopt, "ns3", "ns4", "-sitnfserps.xml", "</InfNfse", 8, TimeStyle::Zone, true, false},
      report);
}

void Processar_Retorno_TIPLAN(const fs::path& folder, const std::string& branch,
                              ReturnReport& report) {
  read_standard(folder, tiplan_family(branch), report);
}

void Processar_Retorno_DSF_v203(const fs::path& folder, const std::string& branch,
                                ReturnReport& report) {
  read_standard(folder, tiplan_family(branch), report);
}

}  // namespace mod_NFSe
