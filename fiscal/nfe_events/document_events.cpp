// The electronic events of an outgoing document (correction letter, cancellation): the row
// created before the NF-e module is asked to send the event, and the transmitter's returns and
// authorised events applied to it. Values from the files reach the statements as parameters;
// the sequence only through its numeric value.
#include <filesystem>
#include <optional>
#include <string>

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/nfe/nfe_xml.h"
#include "fiscal/nfe_events/event_store.h"
#include "fiscal/nfe_events/event_xml_tags.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace fiscal {
namespace {

using nfe_events::between;
using nfe_events::find_case_blind;
using nfe_events::tag_value;

constexpr int kMaxAuthorisedEvents = 50;

// A required tag: present with a value.
std::optional<std::string> required(std::string_view xml, const char* tag) {
  std::optional<std::string> v = tag_value(xml, tag);
  if (!v || v->empty()) return std::nullopt;
  return v;
}

// An optional tag that, when present, must carry a value: false when it is present and empty.
bool optional_not_empty(std::string_view xml, const char* tag, std::optional<std::string>& out) {
  out = tag_value(xml, tag);
  return !out || !out->empty();
}

// A date-time of the layout ("2024-01-31T10:20:30-03:00") as the database stores it: its
// first 19 characters with the "T" as a blank.
std::string event_time(const std::string& value) {
  std::string t = value.substr(0, 19);
  for (char& c : t)
    if (c == 'T' || c == 't') c = ' ';
  return t;
}

std::optional<std::string> document_of_key(const std::string& access_key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT fiou_pkey FROM Fiscal_Document_Out WHERE fiou_nfe_chave_acesso = $1"
      " ORDER BY fiou_pkey LIMIT 1",
      {db::Value(access_key)});
  if (rs.EOF_()) return std::nullopt;
  return core::text_of(rs, 0);
}

long sequence_of(const std::string& text) { return static_cast<long>(vb::Val(text)); }

std::optional<std::string> event_row(const std::string& fiou_pkey, long sequence,
                                     const std::string& type) {
  db::Recordset rs = Session().Connection().open(
      "SELECT fdov_pkey FROM Fiscal_Document_Out_Events WHERE fdov_fiou_fkey = $1"
      " AND fdov_nSeqEvento = $2 AND fdov_tpEvento = $3 ORDER BY fdov_id LIMIT 1",
      {db::Value(fiou_pkey), db::Value(sequence), db::Value(type)});
  if (rs.EOF_()) return std::nullopt;
  return core::text_of(rs, 0);
}

}  // namespace

bool Cls_NotaFiscal::Gera_Evento(const std::string& sFiou_Pkey, const std::string& sTpEvento,
                                 const std::string& sCorrecao, std::string& sRet_Fdov_Pkey,
                                 const std::string& sForcar_Data_Evento, long lSequencia) {
  db::Connection& conn = Session().Connection();
  long sequence = lSequencia;
  if (sequence <= 0) {
    db::Recordset rs = conn.open(
        "SELECT COALESCE(MAX(fdov_nSeqEvento), 0) + 1 FROM Fiscal_Document_Out_Events"
        " WHERE fdov_fiou_fkey = $1 AND fdov_tpEvento = $2",
        {db::Value(sFiou_Pkey), db::Value(sTpEvento)});
    sequence = static_cast<long>(rs.Fields(0).Value().to_long());
  }
  db::Recordset doc =
      conn.open("SELECT fiou_nfe_chave_acesso FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
                {db::Value(sFiou_Pkey)});
  const std::string access_key = doc.EOF_() ? std::string() : core::text_of(doc, 0);
  std::string desc, id;
  if (sTpEvento == TP_EVENTO_CCE || sTpEvento == TP_EVENTO_CANCELAMENTO) {
    desc = sTpEvento == TP_EVENTO_CCE ? "Carta de Correcao" : "Cancelamento";
    id = "ID" + sTpEvento + access_key + (sequence < 10 ? "0" : "") + std::to_string(sequence);
  }
  sRet_Fdov_Pkey = core::text_of(conn.open("SELECT NEWID() AS NovoId"), 0);
  // Without a forced time the event is dated half an hour before the server's clock, so that
  // a workstation or authority clock a little behind never sees it in the future.
  conn.execute(
      "INSERT INTO Fiscal_Document_Out_Events (fdov_pkey, fdov_fiou_fkey, fdov_tpEvento,"
      " fdov_nSeqEvento, fdov_idEvento, fdov_dhEvento, fdov_descEvento, fdov_xCorrecao)"
      " VALUES ($1, $2, $3, $4, $5, CASE WHEN $6::text = '' THEN GETDATE() - interval '30 minutes'"
      " ELSE date_trunc('minute', $6::timestamp) END, $7, $8)",
      {db::Value(sRet_Fdov_Pkey), db::Value(sFiou_Pkey), db::Value(sTpEvento), db::Value(sequence),
       db::Value(id), db::Value(sForcar_Data_Evento), db::Value(desc), db::Value(sCorrecao)});
  return true;
}

bool Cls_NotaFiscal::NFe_Processa_Arquivo_XML_Retorno_Evento(const std::string& sArquivo,
                                                             const std::string& sFilial) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(sArquivo, ec)) return false;
  // A file that does not parse (broken, or still being written) reads as an empty text.
  const nfe::XmlDocument doc = nfe::XmlDocument::load_file(sArquivo);
  const std::optional<std::string> ret = between(doc.text(), "<retEvento ", "</retEvento>");
  if (ret && ret->empty()) return false;
  return NFe_Processa_TAG_retEvento(ret.value_or(std::string()), sFilial);
}

bool Cls_NotaFiscal::NFe_Processa_TAG_retEvento(const std::string& sXML,
                                                const std::string& /*sFilial*/) {
  const std::optional<std::string> key = required(sXML, "chNFe");
  if (!key) return false;
  const std::optional<std::string> document = document_of_key(*key);
  if (!document) return false;
  const std::optional<std::string> status = required(sXML, "cStat");
  if (!status) return false;
  const std::optional<std::string> description = tag_value(sXML, "xEvento");
  std::optional<std::string> sequence, registered, type;
  if (!optional_not_empty(sXML, "nSeqEvento", sequence)) return false;
  if (!optional_not_empty(sXML, "dhRegEvento", registered)) return false;
  const std::optional<std::string> protocol = tag_value(sXML, "nProt");
  const std::optional<std::string> reason = tag_value(sXML, "xMotivo");
  if (!optional_not_empty(sXML, "tpEvento", type)) return false;
  if (!type) return false;  // matches no row
  const long seq = sequence ? sequence_of(*sequence) : 0;
  const std::optional<std::string> row = event_row(*document, seq, *type);
  if (!row) return false;
  Session().Connection().execute(
      "UPDATE Fiscal_Document_Out_Events SET fdov_cStat = $2, fdov_tpEvento = $3,"
      " fdov_nSeqEvento = $4, fdov_dhRegEvento = NULLIF($5, '')::timestamp, fdov_xEvento = $6,"
      " fdov_nProt = $7, fdov_xMotivo = $8 WHERE fdov_pkey = $1",
      {db::Value(*row), db::Value(*status), db::Value(*type), db::Value(seq),
       db::Value(registered ? event_time(*registered) : std::string()),
       db::Value(description.value_or(std::string())), db::Value(protocol.value_or(std::string())),
       db::Value(reason.value_or(std::string()))});
  return true;
}

bool Cls_NotaFiscal::NFe_Processa_TAG_procEventoNFe(std::string& sXML, const std::string& sFilial) {
  for (int pass = 0; pass < kMaxAuthorisedEvents; ++pass) {
    const std::optional<std::string> block = between(sXML, "<procEventoNFe", "</procEventoNFe>");
    if (!block || block->empty()) break;
    if (const std::optional<std::string> ev = between(*block, "<evento", "</evento>"))
      NFe_Processa_TAG_Evento(*ev);
    if (const std::optional<std::string> ret = between(*block, "<retEvento", "</retEvento>"))
      NFe_Processa_TAG_retEvento(*ret, sFilial);
    const std::size_t end = find_case_blind(sXML, "</procEventoNFe>");
    sXML.erase(0, end + std::string_view("</procEventoNFe>").size());
  }
  return true;
}

bool Cls_NotaFiscal::NFe_Processa_TAG_Evento(const std::string& sXML) {
  const std::optional<std::string> key = required(sXML, "chNFe");
  if (!key) return false;
  const std::optional<std::string> document = document_of_key(*key);
  if (!document) return false;
  const std::size_t id_at = find_case_blind(sXML, "<infEvento Id=");
  if (id_at == std::string::npos) return false;
  const std::string id = sXML.size() > id_at + 15 ? sXML.substr(id_at + 15, 54) : std::string();
  if (id.empty()) return false;
  const std::optional<std::string> type = required(sXML, "tpEvento");
  const std::optional<std::string> sequence = required(sXML, "nSeqEvento");
  const std::optional<std::string> description = required(sXML, "descEvento");
  if (!type || !sequence || !description) return false;
  std::optional<std::string> correction;
  if (!optional_not_empty(sXML, "xCorrecao", correction)) return false;
  const std::optional<std::string> when = required(sXML, "dhEvento");
  if (!when) return false;
  const long seq = sequence_of(*sequence);
  const std::string time = event_time(*when);
  const std::optional<std::string> row = event_row(*document, seq, *type);
  if (!row) {
    std::string created;
    Gera_Evento(*document, *type, correction.value_or(std::string()), created, time, seq);
    return false;
  }
  Session().Connection().execute(
      "UPDATE Fiscal_Document_Out_Events SET fdov_idEvento = $2, fdov_tpEvento = $3,"
      " fdov_nSeqEvento = $4, fdov_dhEvento = $5::timestamp, fdov_descEvento = $6,"
      " fdov_xCorrecao = CASE WHEN btrim($7) = '' THEN fdov_xCorrecao ELSE $7 END"
      " WHERE fdov_pkey = $1",
      {db::Value(*row), db::Value(id), db::Value(*type), db::Value(seq), db::Value(time),
       db::Value(*description), db::Value(correction.value_or(std::string()))});
  return true;
}

std::string Cls_NotaFiscal::NFe_Pegar_XML_procEventoNFe(const std::string& sFdov_Pkey,
                                                        const std::string& sFilial,
                                                        const std::string& sProtocolo) {
  nfe_events::event_wait().wait(2000);
  db::Recordset rs = Session().Connection().open(
      "SELECT d.fiou_nfe_chave_acesso, to_char(d.fiou_date, 'YYYYMM')"
      " FROM Fiscal_Document_Out_Events e JOIN Fiscal_Document_Out d"
      "   ON d.fiou_pkey = e.fdov_fiou_fkey WHERE e.fdov_pkey = $1",
      {db::Value(sFdov_Pkey)});
  if (rs.EOF_()) return {};
  const std::string key = core::trimmed(rs, 0);
  const std::string month = core::trimmed(rs, 1);
  const std::string base = Marn_Generic::GetSetting("NFE_UNINFE_PATH", nullptr, sFilial);
  if (month.empty() || base.empty()) return {};
  const std::filesystem::path folder =
      std::filesystem::path(base) / "Enviado" / "Autorizados" / month;
  const std::string wanted_start = vb::UCase(key);
  const std::string wanted_end = "-PROCEVENTONFE.XML";
  const std::string protocol = "<nProt>" + sProtocolo + "</nProt>";
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = vb::UCase(entry.path().filename().string());
    if (name.size() < wanted_start.size() + wanted_end.size() ||
        name.compare(0, wanted_start.size(), wanted_start) != 0 ||
        name.compare(name.size() - wanted_end.size(), wanted_end.size(), wanted_end) != 0)
      continue;
    const nfe::XmlDocument doc = nfe::XmlDocument::load_file(entry.path());
    if (doc.text().find(protocol) != std::string::npos) return doc.text();
  }
  return {};
}

void Cls_NotaFiscal::Anexar_XML_Evento(const std::string& /*sFdov_Pkey*/) {}

}  // namespace fiscal
