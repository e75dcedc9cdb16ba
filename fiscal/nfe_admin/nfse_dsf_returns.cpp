// The DSF-standard NFS-e answers of the municipality, handed over by the NFS-e return reader
// one block at a time: error and alert entries become the situation texts of the batch's
// documents, and issued NFS-e authorise and renumber the document of their RPS. Entries are
// read by tag search over the block's text; identical entries are handled once.
#include <string>
#include <vector>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/nfe_events/event_xml_tags.h"
#include "platform/vb/strings.h"

namespace fiscal {
namespace {

using nfe_events::find_case_blind;

constexpr int kMaxEntries = 32000;

// The value of an inner tag of an entry; empty when missing.
std::string inner(const std::string& entry, const char* tag) {
  return nfe_events::tag_value(entry, tag).value_or(std::string());
}

// Calls `handle` with the inner text of each distinct entry <tag>...</tag> of the block.
template <class Handle>
void for_each_entry(std::string block, const std::string& tag, Handle handle) {
  const std::string open = "<" + tag + ">", close = "</" + tag + ">";
  for (int n = 0; n < kMaxEntries; ++n) {
    const std::size_t start = find_case_blind(block, open);
    if (start == std::string::npos) return;
    const std::size_t end = find_case_blind(block, close);
    if (end == std::string::npos || end < start + open.size()) return;
    handle(block.substr(start + open.size(), end - start - open.size()));
    const std::string whole = block.substr(start, end + close.size() - start);
    block = vb::Replace(block, whole, "");
  }
}

// The document of the RPS at the branch; empty when none.
std::string document_of_rps(const std::string& rps, const std::string& site) {
  db::Recordset rs = Session().Connection().open(
      "SELECT x.fiex_fiou_fkey FROM Fiscal_Document_Out_Ex x"
      " JOIN Fiscal_Document_Out d ON d.fiou_pkey = x.fiex_fiou_fkey"
      " WHERE x.fiex_nfse_numero_rps = $1 AND d.fiou_site = $2 ORDER BY x.fiex_fiou_fkey LIMIT 1",
      {db::Value(rps), db::Value(site)});
  return rs.EOF_() ? std::string() : core::text_of(rs, 0);
}

void set_situation(const std::string& fiou_pkey, const std::string& text) {
  Session().Connection().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = $2 WHERE fiou_pkey = $1",
      {db::Value(fiou_pkey), db::Value(text)});
}

}  // namespace

void Cls_NotaFiscal::NFSe_DSF_Processa_TAG_Erro(const std::string& sXML, const std::string& sLote,
                                                bool bAlerta, const std::string& sFilial) {
  db::Connection& conn = Session().Connection();
  if (!sLote.empty())
    conn.execute(
        "UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = '' WHERE fiou_nfe_lote_numero = $1"
        " AND fiou_site = $2",
        {db::Value(sLote), db::Value(sFilial)});
  const std::string kind = bAlerta ? "ALERTA" : "ERRO";
  std::vector<std::string> batch_messages;
  for_each_entry(sXML, bAlerta ? "Alerta" : "Erro", [&](const std::string& entry) {
    const std::string detail =
        " - Codigo: " + inner(entry, "Codigo") + " | Descrição: " + inner(entry, "Descricao");
    const std::string rps = inner(entry, "NumeroRPS");
    if (rps.empty()) {
      batch_messages.push_back(kind + " NO LOTE" + detail);
      return;
    }
    const std::string doc = document_of_rps(rps, sFilial);
    if (!doc.empty()) set_situation(doc, kind + detail);
  });
  if (sLote.empty() || batch_messages.empty()) return;
  std::string joined;
  for (const std::string& m : batch_messages) joined += m + "\r\n";
  conn.execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = $3 || COALESCE(fiou_nfe_situacao, '')"
      " WHERE fiou_nfe_lote_numero = $1 AND fiou_site = $2",
      {db::Value(sLote), db::Value(sFilial), db::Value(joined)});
}

void Cls_NotaFiscal::NFSe_DSF_Processa_TAG_ConsultaNFSe(const std::string& sXML,
                                                        const std::string& sFilial) {
  db::Connection& conn = Session().Connection();
  for_each_entry(sXML, "ConsultaNFSe", [&](const std::string& entry) {
    const std::string number = inner(entry, "NumeroNFe");
    const std::string code = inner(entry, "CodigoVerificacao");
    const std::string rps = inner(entry, "NumeroRPS");
    // Without the NFS-e's number there is nothing to authorise or renumber with.
    if (number.empty() || rps.empty()) return;
    const std::string doc = document_of_rps(rps, sFilial);
    if (doc.empty()) return;
    const bool mail_pending =
        Marn_Generic::GetSetting("NFSE_SEND_MAIL", nullptr, Session().BranchCode) == "1";
    // A cancelled document is never authorised again.
    const std::int64_t written = conn.execute(
        "UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = $2, fiou_nfe_xml_filename = '',"
        " fiou_nfe_protocolo_datetime = date_trunc('minute', GETDATE()),"
        " fiou_prin_date = date_trunc('minute', GETDATE()), fiou_stat = '4',"
        " fiou_nfe_protocolo = $3, fiou_nfe_email = $4 WHERE fiou_pkey = $1"
        " AND coalesce(btrim(fiou_stat), '') <> '6'",
        {db::Value(doc), db::Value("NFS-e Autorizada. Código de Verificação: " + code),
         db::Value(code), db::Value(mail_pending ? 0 : 1)});
    if (written > 0) Atualizar_Numero(doc, number, true, true);
  });
}

}  // namespace fiscal
