/*
 * Reads the posting periods of all modules and rewrites the period of one; a module without a row
 * is reported and not added.
 */
#include "finance/title_console/posting_period_store.h"

#include "core/data/marn_generic_transaction.h"
#include "platform/vb/strings.h"

namespace finance::title_console {

std::vector<PostingPeriod> posting_periods(db::Connection& conn) {
  std::vector<PostingPeriod> out;
  db::Recordset rs = conn.open(
      "SELECT perpr_id, perpr_inicio, perpr_fim FROM Periodos_Permitidos ORDER BY perpr_id");
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({vb::Trim(rs.Fields(0).Value().text_or_empty()), rs.Fields(1).Value().to_date(),
                   rs.Fields(2).Value().to_date()});
  return out;
}

// A period from 01/03 10:00 to 31/03 10:00 is stored as 01/03 00:00:00 to 31/03 23:59:59.
bool save_posting_period(db::Connection& conn, const PostingPeriod& p) {
  Marn_Generic::TransactionScope tx(conn, "frmPeriodo_Lancamento.cmdGravar_Click()");
  // The first day from its start, the last to its end.
  const bool saved = conn.execute(
                         "UPDATE Periodos_Permitidos SET perpr_inicio = $2, perpr_fim = $3"
                         " WHERE perpr_id = $1",
                         {db::Value(p.module), db::Value(p.from.date_part()),
                          db::Value(vb::DateTime::from_parts(p.to.year(), p.to.month(), p.to.day(),
                                                             23, 59, 59))}) == 1;
  // Commits also when no row matched, as nothing was changed then; the result alone tells the
  // caller.
  tx.commit();
  return saved;
}

}  // namespace finance::title_console
