/*
 * Reads the lists in one call over the session's connection, with a separate statement for each
 * and the sorting left to the database.
 */
#include "analytics/invoicing/invoicing_report_lists.h"

#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace analytics::invoicing_reports {

namespace {

// Collects the first column of the statement in the order the rows arrive. It filters nothing, so
// a caller that wants no blank entries must exclude them in its SQL.
std::vector<std::string> texts(db::Connection& conn, const char* sql) {
  std::vector<std::string> out;
  for (db::Recordset rs = conn.open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back(rs.Fields(0).Value().text_or_empty());
  return out;
}

}  // namespace

InvoicingReportLists invoicing_report_lists() {
  db::Connection& conn = Session().Connection();
  InvoicingReportLists lists;
  for (db::Recordset rs =
           conn.open("SELECT btrim(sopo_pkey), COALESCE(sopo_desc, '') FROM Sell_Order_Position"
                     " ORDER BY sopo_desc, sopo_pkey");
       !rs.EOF_(); rs.MoveNext())
    lists.note_types.emplace_back(rs.Fields(0).Value().text_or_empty(),
                                  rs.Fields(1).Value().text_or_empty());
  // Trimming before DISTINCT makes "A" and "A " one entry, and the COALESCE test drops null and
  // blank types alike.
  lists.beneficiary_types =
      texts(conn,
            "SELECT DISTINCT btrim(pobe_tipo) AS t FROM Pontuacao_Beneficiarios WHERE"
            " btrim(COALESCE(pobe_tipo, '')) <> '' ORDER BY t");
  lists.movement_groups = texts(conn,
                                "SELECT DISTINCT btrim(moty_grupo) AS g FROM Moviment_Type WHERE"
                                " btrim(COALESCE(moty_grupo, '')) <> '' ORDER BY g");
  return lists;
}

}  // namespace analytics::invoicing_reports
