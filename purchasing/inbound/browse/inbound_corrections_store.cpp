/*
 * Corrects the entry moment or the number of a stored inbound document and carries the change into
 * the rows that repeat it. The two readers tell a missing document from an empty value. Each
 * correction opens one transaction scope, returns false before the commit when the document row is
 * not there, and commits as its last step. The entry moment path locks the document, gathers its
 * kardex rows and replay starts, takes the posting locks, moves the rows, then replays.
 */
#include "purchasing/inbound/browse/inbound_corrections_store.h"

#include <algorithm>
#include <map>
#include <utility>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"
#include "stock/posting/Cls_Stock.h"

namespace purchasing::inbound::browse {

namespace {

using db::Value;

vb::DateTime day_of(const vb::DateTime& moment) { return moment.date_part(); }

}  // namespace

std::optional<vb::DateTime> entry_moment(db::Connection& conn, const std::string& fiin_pkey) {
  db::Recordset rs = conn.open("SELECT fiin_in___date FROM Fiscal_Document_In WHERE fiin_pkey = $1",
                               {Value(fiin_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return rs.Fields(0).Value().is_null() ? vb::DateTime() : rs.Fields(0).Value().as_date();
}

std::optional<std::string> document_number(db::Connection& conn, const std::string& fiin_pkey) {
  db::Recordset rs = conn.open("SELECT fiin_code FROM Fiscal_Document_In WHERE fiin_pkey = $1",
                               {Value(fiin_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return vb::Trim(rs.Fields(0).Value().text_or_empty());
}

bool change_entry_moment(const std::string& fiin_pkey, const vb::DateTime& moment) {
  db::Connection& conn = Session().Connection();
  Marn_Generic::TransactionScope tx("frm_Fiscal_Document_In_Maint.Ajusta_Data_Entrada()");
  // FOR UPDATE keeps the row locked until the transaction ends, so a concurrent change of the same
  // document waits instead of computing its threshold from a moment about to be replaced.
  db::Recordset doc =
      conn.open("SELECT fiin_in___date FROM Fiscal_Document_In WHERE fiin_pkey = $1 FOR UPDATE",
                {Value(fiin_pkey)});
  if (doc.EOF_()) return false;
  // Without a stored entry moment there is no old day: the new moment stands in and the threshold
  // becomes the new day.
  const vb::DateTime old =
      doc.Fields(0).Value().is_null() ? moment : doc.Fields(0).Value().as_date();
  conn.execute("UPDATE Fiscal_Document_In SET fiin_in___date = $2 WHERE fiin_pkey = $1",
               {Value(fiin_pkey), Value(moment)});
  // Moving from 10 March 14:00 to 5 March 09:00 gives 5 March 00:00, and so does the move back. A
  // last movement on 3 March 16:00 then makes the replay start at 3 March 00:00.
  const vb::DateTime threshold = std::min(day_of(old), day_of(moment));
  // Each product and warehouse is replayed once, from the earliest start its items ask for.
  std::map<std::pair<std::string, std::string>, vb::DateTime> replays;
  std::vector<std::string> rows;
  // The inner join drops items linked to no kardex row: they add neither a row to move nor a pair
  // to replay.
  for (db::Recordset rs = conn.open(
           "SELECT kard_pkey, btrim(fiit_prod_fkey), btrim(kard_almx_fkey),"
           " (SELECT date_trunc('day', k.kard_data) FROM Kardex AS k"
           "  WHERE k.kard_prod_fkey = fiit_prod_fkey AND k.kard_data < $2"
           "  ORDER BY k.kard_data DESC, k.kard_orde DESC LIMIT 1)"
           " FROM Fiscal_Document_In_Item INNER JOIN Kardex ON fiit_kard_fkey = kard_pkey::text"
           " WHERE fiit_fiin_fkey = $1 ORDER BY fiit_prod_fkey, kard_almx_fkey, kard_pkey",
           {Value(fiin_pkey), Value(threshold)});
       !rs.EOF_(); rs.MoveNext()) {
    rows.push_back(rs.Fields(0).Value().text_or_empty());
    // Null means the product has no movement before the threshold.
    const vb::DateTime start = rs.Fields(3).Value().is_null() ? vb::DateTime::from_parts(1900, 1, 1)
                                                              : rs.Fields(3).Value().as_date();
    const auto key =
        std::make_pair(rs.Fields(1).Value().text_or_empty(), rs.Fields(2).Value().text_or_empty());
    const auto found = replays.find(key);
    if (found == replays.end() || start < found->second) replays[key] = start;
  }
  std::vector<stock::ProductWarehouse> pairs;
  for (const auto& [key, start] : replays) pairs.push_back({key.first, key.second});
  stock::lock_postings(pairs);
  for (const std::string& row : rows)
    conn.execute("UPDATE Kardex SET kard_data = $2 WHERE kard_pkey::text = $1",
                 {Value(row), Value(moment)});
  stock::Cls_Stock stock;
  // Runs after the loop above, so that the replay meets the rows at their new moment.
  for (const auto& [key, start] : replays) stock.Recalculate_Kardex(key.first, start, key.second);
  tx.commit();
  return true;
}

// With number 123 and titles due on 1, 15 and 30 June, the payables become 123/1, 123/2 and 123/3.
bool change_number(db::Connection& conn, const std::string& fiin_pkey, const std::string& number) {
  Marn_Generic::TransactionScope tx(conn, "frm_Fiscal_Document_In_Maint.Ajusta_Numero_Nota()");
  // The count of updated rows doubles as the existence test, before any dependent row is touched.
  if (conn.execute("UPDATE Fiscal_Document_In SET fiin_code = $2 WHERE fiin_pkey = $1",
                   {Value(fiin_pkey), Value(number)}) == 0)
    return false;
  conn.execute(
      "UPDATE Kardex SET kard_docu_numb = $2 WHERE kard_fiit_fkey IN"
      " (SELECT fiit_pkey FROM Fiscal_Document_In_Item WHERE fiit_fiin_fkey = $1)",
      {Value(fiin_pkey), Value(number)});
  // Titles of one due date keep their order by key.
  conn.execute(
      "UPDATE Account_ToPay SET topa_docu_numb = $2 || '/' || Ranked.n FROM"
      " (SELECT topa_pkey AS pkey, row_number() OVER (ORDER BY topa_due__date, topa_pkey) AS n"
      "  FROM Account_ToPay WHERE topa_fiin_fkey = $1) AS Ranked"
      " WHERE topa_pkey = Ranked.pkey",
      {Value(fiin_pkey), Value(number)});
  tx.commit();
  return true;
}

}  // namespace purchasing::inbound::browse
