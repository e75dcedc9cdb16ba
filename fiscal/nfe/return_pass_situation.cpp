// Steps 7 to 11 of the return pass (situation answers, cancellation answers and their error
// files, the NFS-e returns) and the sweep that cancels documents whose cancellation event the
// authority registered.
#include <algorithm>
#include <map>

#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/nfe/return_pass_steps.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace fiscal::nfe::detail {
namespace {

namespace fs = std::filesystem;

db::Connection& conn() { return Session().Connection(); }

// The position of the first "<infCanc>" (bare, as the answer's cancellation block is written).
std::optional<std::size_t> cancellation_block(const XmlDocument& doc) {
  return doc.find("infCanc");
}

// Step 7: the authority's current view of one document.
Disposition situation_answer(PassContext& pass, const fs::path& file) {
  const XmlDocument doc = XmlDocument::load_file(file);
  if (!doc.loaded()) return Disposition::Unreadable;
  if (!doc.value("cStat")) return Disposition::Delete;
  if (!doc.value("xMotivo")) return Disposition::Leave;
  const std::string status = status_of(doc);
  const std::optional<std::size_t> prot_at = doc.find("nProt");
  const std::string protocol = prot_at ? doc.value_or_empty("nProt") : std::string();
  const db::Value time = prot_at ? time_param(doc) : db::Value::null();
  const std::string digest = prot_at ? doc.value_or_empty("digVal") : std::string();
  const std::string key = stem(file, "-sit.xml");
  const bool denial = is_denial(pass, status);
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = $2, fiou_nfe_digest_value = $3,"
      " fiou_nfe_protocolo = CASE WHEN $6::int = 1 THEN NULL ELSE $4 END,"
      " fiou_nfe_protocolo_datetime = CASE WHEN $6::int = 1 THEN NULL ELSE $5::timestamp END"
      " WHERE fiou_nfe_chave_acesso = $1",
      {db::Value(key), db::Value(status), db::Value(digest), db::Value(protocol), time,
       db::Value(denial ? 1 : 0)});
  const std::optional<KeyedDocument> document = document_by_key(key);
  if (document && denial) {
    conn().execute(
        "UPDATE Fiscal_Document_Out_Ex SET fiex_nfe_protocolo_denegacao = $2,"
        " fiex_nfe_protocolo_denegacao_datetime = $3::timestamp WHERE fiex_fiou_fkey = $1",
        {db::Value(document->pkey), db::Value(protocol), time});
  }
  if (document)
    store_filed_xml(pass, key, *document, stem(file, "-sit.xml") + "-procNFe.xml", false, false);
  std::size_t from = 0;
  if (const std::optional<std::size_t> canc = cancellation_block(doc)) {
    from = *canc;
    conn().execute(
        "UPDATE Fiscal_Document_Out SET fiou_nfe_canc_protocolo = $2,"
        " fiou_nfe_canc_datetime = $3::timestamp WHERE fiou_nfe_chave_acesso = $1",
        {db::Value(key), db::Value(doc.value_or_empty("nProt", from)), time_param(doc, from)});
  }
  if (doc.find_any("procEventoNFe", from) && readers().events) {
    // The reader gets the answer from the cancellation block on, as it was cut.
    std::string text;
    for (std::size_t at = from;
         (at = doc.find_any("procEventoNFe", at).value_or(SIZE_MAX)) != SIZE_MAX; ++at)
      text += doc.outer_xml(at);
    readers().events(text, pass.branch);
  }
  return Disposition::Move;
}

// Step 10: the answer to a cancellation by request, written whatever it says.
Disposition cancellation_answer(PassContext& pass, const fs::path& file) {
  const XmlDocument doc = XmlDocument::load_file(file);
  if (!doc.loaded()) return Disposition::Unreadable;
  if (!doc.value("cStat") || !doc.value("xMotivo")) return Disposition::Leave;
  const std::string key = stem(file, "-can.xml");
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = $2, fiou_nfe_canc_datetime ="
      " $3::timestamp, fiou_nfe_canc_protocolo = $4 WHERE fiou_nfe_chave_acesso = $1",
      {db::Value(key), db::Value(status_of(doc)), time_param(doc),
       db::Value(doc.value_or_empty("nProt"))});
  if (const std::optional<KeyedDocument> document = document_by_key(key))
    store_filed_xml(pass, key, *document, key + "-procCancNFe.xml", true, false);
  return Disposition::Move;
}

Disposition status_error(const fs::path& file, std::string_view ending) {
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_nfe_situacao = $2 WHERE fiou_nfe_chave_acesso = $1",
      {db::Value(stem(file, ending)), db::Value(error_text(file))});
  return Disposition::Move;
}

}  // namespace

void situation_steps(PassContext& pass) {
  for_each_file(pass, 7, "-sit.xml", nullptr,
                [&](const fs::path& f) { return situation_answer(pass, f); });
  for_each_file(pass, 8, "-sit.err", nullptr,
                [](const fs::path& f) { return status_error(f, "-sit.err"); });
  for_each_file(pass, 9, "-can.err", nullptr,
                [](const fs::path& f) { return status_error(f, "-can.err"); });
  for_each_file(pass, 10, "-can.xml", nullptr,
                [&](const fs::path& f) { return cancellation_answer(pass, f); });
}

void nfse_step(PassContext& pass) {
  pass.step = 11;
  const auto& installed = readers().nfse;
  if (installed.empty()) return;
  std::map<std::string, long> series;
  db::Recordset rs = conn().open(
      "SELECT seri_padrao_nfse::text, count(*) FROM Fiscal_Series"
      " WHERE seri_padrao_nfse IN ('GINFES', 'TIPLAN', 'DSF_v203', 'CHAPECO') GROUP BY 1");
  for (; !rs.EOF_(); rs.MoveNext())
    series[rs.Fields(0).Value().text_or_empty()] = rs.Fields(1).Value().to_long();
  // CHAPECO is read by the TIPLAN reader, which then runs twice.
  for (const char* standard : {"GINFES", "TIPLAN", "DSF_v203", "CHAPECO"}) {
    if (series[standard] == 0) continue;
    const std::string reader_of = std::string(standard) == "CHAPECO" ? "TIPLAN" : standard;
    for (const auto& [s, reader] : installed)
      if (s == reader_of && reader) reader(pass.folder.root, pass.branch);
  }
}

void cancellation_sweep() {
  db::Recordset rs = conn().open(
      "SELECT DISTINCT e.fdov_fiou_fkey FROM Fiscal_Document_Out_Events e"
      " JOIN Fiscal_Document_Out d ON d.fiou_pkey = e.fdov_fiou_fkey"
      " WHERE e.fdov_tpEvento = '110111' AND e.fdov_dhRegEvento IS NOT NULL"
      " AND e.fdov_nProt IS NOT NULL AND coalesce(btrim(d.fiou_stat), '') <> '6'"
      " ORDER BY 1");
  std::vector<std::string> documents;
  for (; !rs.EOF_(); rs.MoveNext()) documents.push_back(rs.Fields(0).Value().text_or_empty());
  for (const std::string& d : documents) Cls_NotaFiscal::Verificar_Evento_Cancelamento(d);
}

}  // namespace fiscal::nfe::detail
