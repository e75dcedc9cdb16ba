// The event subjects of the NF-e module: "CANCELAR_NFE_EVENTO" and "GERA_XML_CCE". The sent
// value is the key of the event row the system created; the simulator answers as the module
// and the transmitter would: the event's return in the branch's "Retorno" folder
// (<key>-ret-env-canc.xml, or <key><seq>-ret-env-cce.xml for a correction letter) and, once
// registered, the authorised event in the month folder.
//
// COMPANION_SIM_EVENTO picks the outcome:
//   (unset) or 135   registered, with protocol and time; 155 registered late
//   a status code    that status, without protocol (a rejection such as 573)
//   erro             the transmitter's ".err" file instead of the return
//   silencio         the module answers, the transmitter writes nothing
//   falha            the module answers with an error text
#include <fmt/format.h>

#include <ctime>

#include "fiscal/nfe/transmitter_files.h"
#include "tools/companion_sim/sim.h"

namespace companion {

using fiscal::nfe::TransmitterFolder;
using namespace fiscal::nfe::transmitter;

namespace {

std::string text(db::Recordset& rs, int i) { return rs.Fields(i).Value().text_or_empty(); }

std::string now_text() {
  const std::time_t now = std::time(nullptr);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S-03:00", std::localtime(&now));
  return buf;
}

Answer send_event(const Request& r, db::Connection& conn) {
  const std::string outcome = env("COMPANION_SIM_EVENTO");
  if (outcome == "falha") return Answer::error("Certificado digital não encontrado (simulado).");
  db::Recordset rs = conn.open(
      "SELECT btrim(d.fiou_nfe_chave_acesso), btrim(d.fiou_site), e.fdov_tpEvento,"
      " e.fdov_nSeqEvento, COALESCE(e.fdov_xCorrecao, ''), to_char(d.fiou_date, 'YYYYMM'),"
      " (SELECT btrim(sett_valu) FROM VOQ_Setting WHERE sett_pkey = 'NFE_UNINFE_PATH'"
      "   AND btrim(sett_site) = btrim(d.fiou_site) LIMIT 1)"
      " FROM Fiscal_Document_Out_Events e JOIN Fiscal_Document_Out d"
      "   ON d.fiou_pkey = e.fdov_fiou_fkey WHERE e.fdov_pkey = $1",
      {db::Value(r.sended_value)});
  if (rs.EOF_()) return Answer::error("Evento não encontrado: " + r.sended_value);
  Event e;
  e.key = text(rs, 0);
  e.tpEvento = text(rs, 2);
  e.nSeqEvento = static_cast<int>(rs.Fields(3).Value().to_long());
  e.xJust = text(rs, 4);
  const std::string month = text(rs, 5);
  const std::string folder = text(rs, 6);
  if (folder.empty())
    return Answer::error("A pasta do transmissor (NFE_UNINFE_PATH) não está configurada.");
  const TransmitterFolder f{folder};
  const bool letter = e.tpEvento == "110110";
  const std::string stem = letter ? e.key + fmt::format("{:02d}", e.nSeqEvento) : e.key;
  const std::string suffix = letter ? "-ret-env-cce" : "-ret-env-canc";
  if (outcome == "silencio") return {};
  if (outcome == "erro") {
    write_file(f.retorno() / (stem + suffix + ".err"),
               "Falha simulada na assinatura do evento\r\nCertificado vencido");
    return {};
  }
  e.cStat = outcome.empty() ? "135" : outcome;
  const bool registered = e.cStat == "135" || e.cStat == "155";
  if (!registered) {
    e.xMotivo = "Rejeição simulada";
  } else {
    e.dhRegEvento = now_text();
    e.nProt = "1" + e.key.substr(0, 2) + fmt::format("{:012d}", e.nSeqEvento * 7919 % 1000000);
  }
  write_file(f.retorno() / (stem + suffix + ".xml"), event_return_xml(e));
  if (registered && !month.empty())
    write_file(f.autorizados(month) /
                   fmt::format("{}_{}_{:02d}-procEventoNFe.xml", e.key, e.tpEvento, e.nSeqEvento),
               proc_event_xml(e));
  return {};
}

}  // namespace

void add_event_subjects(HandlerTable& t) {
  t["CANCELAR_NFE_EVENTO"] = send_event;
  t["GERA_XML_CCE"] = send_event;
}

}  // namespace companion
