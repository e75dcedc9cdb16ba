// The DSF reader: answers for whole batches, matched by the system's batch number that the
// file name carries; errors, alerts and the issued NFS-e go to the DSF tag readers of the
// outgoing invoice model.
#include <string>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/nfe/transmitter_folder.h"
#include "invoicing/nfse/mod_NFSe.h"
#include "invoicing/nfse/nfse_store.h"
#include "platform/vb/strings.h"

namespace mod_NFSe {
namespace {

namespace fs = std::filesystem;
using invoicing::nfse::holds;
using invoicing::nfse::Refusal;
using invoicing::nfse::ReturnFile;
using invoicing::nfse::tag;
namespace store = invoicing::nfse::store;

constexpr const char* kErrorFiles = "-ret-loterps.err";
constexpr const char* kReceipts = "-ret-loterps.xml";
constexpr const char* kQueries = "-loterps.xml";
constexpr const char* kSuccess = "<Sucesso>true</Sucesso>";
constexpr const char* kFailure = "<Sucesso>false</Sucesso>";

// Errors first, then alerts, each handed whole to the error-tag reader.
void refusal(const ReturnFile& f, const std::string& branch, std::string& result) {
  const std::string batch = tag(f.text, "NumeroLote");
  const std::string errors = tag(f.text, "Erros");
  if (!vb::Trim(errors).empty()) {
    fiscal::Cls_NotaFiscal::NFSe_DSF_Processa_TAG_Erro(errors, batch, false, branch);
    result = "Erro no Lote";
  }
  const std::string alerts = tag(f.text, "Alertas");
  if (!vb::Trim(alerts).empty()) {
    fiscal::Cls_NotaFiscal::NFSe_DSF_Processa_TAG_Erro(alerts, batch, true, branch);
    result = "Erro no Lote";
  }
}

}  // namespace

void Processar_Retorno_DSF(const fs::path& folder, std::string& result, const std::string& branch,
                           ReturnReport& report) {
  result.clear();
  const fs::path dir = invoicing::nfse::return_folder(folder);
  read_kind(dir, kErrorFiles, report, [&](const ReturnFile& f) -> Refusal {
    const std::string key = invoicing::nfse::key_of(f.name, kErrorFiles, 6);
    const std::string doc = key == "0" ? std::string() : store::document_of_rps(key, branch);
    if (doc.empty()) return std::nullopt;
    result = f.text;
    store::set_situation(doc, f.text);
    return std::nullopt;
  });
  read_kind(dir, kReceipts, report, [&](const ReturnFile& f) -> Refusal {
    if (Refusal r = invoicing::nfse::refuse_unless_xml(f)) return r;
    if (holds(f.text, kSuccess)) {
      const std::string municipal = tag(f.text, "NumeroLote");
      const std::string batch = invoicing::nfse::key_of(f.name, kReceipts, 8);
      if (batch == "0") return std::nullopt;
      result = "Lote de Envio Nº " + batch +
               " enviado com sucesso (Lote Prefeitura Nº: " + municipal +
               "). Consulte a situação do Lote para confirmar emissão da NFS-e";
      store::write_batch_receipt(
          branch, batch, result, vb::Trim(municipal),
          invoicing::nfse::answer_time(tag(f.text, "DataEnvioLote"),
                                       invoicing::nfse::TimeStyle::Hundredths));
      return std::nullopt;
    }
    if (!holds(f.text, kFailure)) return std::string("não é um retorno de lote do padrão DSF");
    refusal(f, branch, result);
    return std::nullopt;
  });
  read_kind(
      dir, kQueries, report,
      [&](const ReturnFile& f) -> Refusal {
        if (Refusal r = invoicing::nfse::refuse_unless_xml(f)) return r;
        if (holds(f.text, kSuccess)) {
          const std::string list = tag(f.text, "ListaNFSe");
          if (!vb::Trim(list).empty()) {
            fiscal::Cls_NotaFiscal::NFSe_DSF_Processa_TAG_ConsultaNFSe(list, branch);
            result = "Lote OK";
          }
          return std::nullopt;
        }
        if (!holds(f.text, kFailure))
          return std::string("não é uma consulta de lote do padrão DSF");
        refusal(f, branch, result);
        return std::nullopt;
      },
      [](const std::string& name) { return fiscal::nfe::ends_with_nocase(name, kReceipts); });
}

}  // namespace mod_NFSe
