/*
 * Reads the separated quantities of component lines with their log, and records new totals for one
 * or many lines. Callers read the figures first and send the total they saw back in each Entry,
 * which record compares with the database before it writes. The comparison stands in for a lock
 * held while a dialog is open: the rows are locked only while record runs.
 */
#include "production/programming/separation_store.h"

#include <algorithm>
#include <cmath>

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "platform/db/connection.h"
#include "platform/vb/convert.h"
#include "production/orders/op_sql.h"

namespace production::separation {

// The left join keeps a line whose product is missing, with the caption "[] - []"; only a missing
// line returns nothing.
std::optional<LineFigures> line_figures(db::Connection& conn, const std::string& poit_pkey) {
  db::Recordset rs = conn.open(
      "SELECT '[' || btrim(COALESCE(p.prod_bar__code, '')) || '] - [' || btrim(COALESCE("
      "p.prod_desc, '')) || ']', COALESCE(i.poit_qty_requisitado, 0), COALESCE("
      "i.poit_qty_separado, 0) FROM Production_Order_Moviment_Itens i LEFT JOIN Product p ON"
      " p.prod_pkey = i.poit_prod_fkey WHERE i.poit_pkey = $1",
      {db::Value(poit_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return LineFigures{core::text_of(rs, 0), sql::number(rs, 1), sql::number(rs, 2)};
}

// Entries with the same time are ordered by key, so the list reads the same on each call. An entry
// whose user is missing stays, with an empty name.
std::vector<LogEntry> line_log(db::Connection& conn, const std::string& poit_pkey) {
  db::Recordset rs = conn.open(
      "SELECT l.prsl_regi_date, btrim(COALESCE(u.cuse_desc, '')), btrim(COALESCE(l.prsl_memo,"
      " '')), COALESCE(l.prsl_separado, 0) FROM Production_Order_Moviment_Separation_Log l LEFT"
      " JOIN VOQ_User u ON u.cuse_pkey = l.prsl_cuse_fkey WHERE l.prsl_poit_fkey = $1 ORDER BY"
      " l.prsl_regi_date, l.prsl_pkey",
      {db::Value(poit_pkey)});
  std::vector<LogEntry> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({rs.Fields(0).Value().as_date(), core::text_of(rs, 1), core::text_of(rs, 2),
                   sql::number(rs, 3)});
  return out;
}

// A null and a blank programming key both mean that the line belongs to no programming.
std::vector<GroupLine> order_lines(db::Connection& conn, const std::string& pror_pkey) {
  db::Recordset rs = conn.open(
      "SELECT i.poit_pkey, btrim(COALESCE(p.prod_bar__code, '')), COALESCE(p.prod_desc, ''),"
      " COALESCE(p.prod_unit, ''), COALESCE(i.poit_qty_requisitado, 0), COALESCE("
      "i.poit_qty_separado, 0) FROM Production_Order_Moviment_Itens i JOIN Product p ON"
      " p.prod_pkey = i.poit_prod_fkey WHERE i.poit_pror_fkey = $1 AND btrim(COALESCE("
      "i.poit_prom_fkey, '')) = '' ORDER BY p.prod_desc, i.poit_pkey",
      {db::Value(pror_pkey)});
  std::vector<GroupLine> out;
  for (; !rs.EOF_(); rs.MoveNext())
    out.push_back({core::trimmed(rs, 0), core::text_of(rs, 1), core::text_of(rs, 2),
                   core::text_of(rs, 3), sql::number(rs, 4), sql::number(rs, 5)});
  return out;
}

// Works in two passes: all lines are locked and compared before the first one is written, so one
// changed line stops the whole group. Each total is the new absolute value, not an amount to add:
// a line at 4 that receives 3 more must arrive with 7. With no entries it returns true and writes
// nothing.
bool record(db::Connection& conn, const std::vector<Entry>& entries, const std::string& user,
            const std::string& source) {
  Marn_Generic::TransactionScope tx(conn, source);
  // The lines are locked in key order, so two group separations never wait on each other
  // crosswise; each must still hold the total the dialog showed.
  std::vector<const Entry*> sorted;
  // Sorting pointers leaves the caller's entries in their own order, which the writing pass
  // follows.
  for (const Entry& e : entries) sorted.push_back(&e);
  std::sort(sorted.begin(), sorted.end(),
            [](const Entry* a, const Entry* b) { return a->line < b->line; });
  for (const Entry* e : sorted) {
    db::Recordset rs = conn.open(
        "SELECT COALESCE(poit_qty_separado, 0) FROM Production_Order_Moviment_Itens WHERE"
        " poit_pkey = $1 FOR UPDATE",
        {db::Value(e->line)});
    // A line that no longer exists is treated like a changed one. The tolerance keeps the
    // conversion between database numbers and doubles from looking like a change.
    if (rs.EOF_() || std::fabs(sql::number(rs, 0) - e->read_separated) > 0.00001) return false;
  }
  for (const Entry& e : entries) {
    // The log row keeps the total reached, not the difference, and takes its time from the server
    // rather than from the workstation.
    conn.execute(
        "INSERT INTO Production_Order_Moviment_Separation_Log (prsl_pkey, prsl_poit_fkey,"
        " prsl_regi_date, prsl_cuse_fkey, prsl_separado, prsl_memo) VALUES (NEWID(), $1,"
        " GETDATE(), $2, $3, CASE WHEN $4 = '' THEN 'SEPARAÇÃO EM LOTE EM ' ||"
        " to_char(GETDATE(), 'DD/MM/YYYY HH24:MI:SS') ELSE $4 END)",
        {db::Value(e.line), db::Value(user), db::Value(e.total), db::Value(e.memo)});
    conn.execute(
        "UPDATE Production_Order_Moviment_Itens SET poit_qty_separado = $2 WHERE poit_pkey = $1",
        {db::Value(e.line), db::Value(e.total)});
  }
  // The line locks last until this point, so no other session can change a total between its check
  // and its update.
  tx.commit();
  return true;
}

}  // namespace production::separation
