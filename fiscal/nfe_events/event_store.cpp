#include "fiscal/nfe_events/event_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/mod_shared_routines.h"
#include "core/session/session_context.h"

namespace fiscal::nfe_events {

std::optional<EventDocument> event_document(const std::string& fiou_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT fiou_nfe_chave_acesso, fiou_site FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
      {db::Value(fiou_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return EventDocument{core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

long event_sequence(const std::string& fdov_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT fdov_nSeqEvento FROM Fiscal_Document_Out_Events WHERE fdov_pkey = $1",
      {db::Value(fdov_pkey)});
  if (rs.EOF_() || rs.Fields(0).Value().is_null()) return 0;
  return static_cast<long>(rs.Fields(0).Value().to_long());
}

EventStatus event_status(const std::string& fdov_pkey) {
  db::Recordset rs = Session().Connection().open(
      "SELECT e.fdov_cStat, s.nfes_descricao, s.nfes_rejeicao, CASE WHEN s.nfes_cstat IS NULL THEN "
      "1 ELSE 0 END AS unknown, e.fdov_xMotivo"
      " FROM Fiscal_Document_Out_Events e LEFT JOIN NFe_Stat s ON s.nfes_cstat = e.fdov_cStat"
      " WHERE e.fdov_pkey = $1",
      {db::Value(fdov_pkey)});
  EventStatus status;
  if (rs.EOF_()) return status;
  status.cstat = core::trimmed(rs, 0);
  if (core::flag(rs, 3)) {
    status.description = "ERRO!!! A DESCRIÇÃO DESSA SITUAÇÃO NÃO FOI ENCONTRADA!!";
    // The authority's own reason, when its answer gave one, so the user learns why.
    const std::string reason = core::trimmed(rs, 4);
    if (!reason.empty()) status.description += " Motivo informado pela SEFAZ: " + reason;
    return status;
  }
  status.description = core::text_of(rs, 1);
  status.rejection = core::flag(rs, 2);
  return status;
}

void delete_event(const std::string& fdov_pkey) {
  Session().Connection().execute("DELETE FROM Fiscal_Document_Out_Events WHERE fdov_pkey = $1",
                                 {db::Value(fdov_pkey)});
}

EventWait& event_wait() {
  EventWait& w = Session().State<EventWait>();
  if (!w.wait) w.wait = [](long ms) { mod_Shared::Delay(ms); };
  return w;
}

}  // namespace fiscal::nfe_events
