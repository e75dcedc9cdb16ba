/*
 * Runs one query on the session's connection and collects its text column row by row. The
 * statement joins code and name itself; COALESCE is needed there because text joined to a null is
 * null.
 */
#include "purchasing/inbound/audit/import_declaration_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"

namespace purchasing::import {

std::vector<std::string> transport_routes() {
  std::vector<std::string> out;
  for (db::Recordset rs = Session().Connection().open(
           "SELECT vtrdi_id::text || ' - ' || COALESCE(vtrdi_nome, '') FROM Via_Transporte_DI"
           " WHERE vtrdi_id > 0 ORDER BY vtrdi_id");
       !rs.EOF_(); rs.MoveNext())
    out.push_back(core::text_of(rs, 0));
  return out;
}

}  // namespace purchasing::import
