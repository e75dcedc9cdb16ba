/*
 * Rebuilds this workstation's rows in a report table through a fixed chain of statements inside
 * one transaction. Old rows go first, then payables are added by exact order number and by the
 * part before a slash, and matching receivables are added with a negative value. Rows are then cut
 * down by the order's registration date, and what remains shares out the order totals. The steps
 * read the rows left by earlier ones, so their order matters. The workstation name in the
 * statements keeps one station's rows apart from another's.
 */
#include "finance/reports/technical_reserve_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"

namespace finance::reports {

void Gerar_Reserva_Tecnica(const std::vector<std::string>& suppliers,
                           const std::optional<vb::DateTime>& from, const vb::DateTime& to) {
  db::Connection& conn = Session().Connection();
  const std::string station = Session().Computer;
  // A blank setting falls back to a fixed cash-flow account key, so the receivable step has an
  // account to compare with.
  std::string account = vb::Trim(Marn_Generic::GetSetting("QUENDA_RT_CAFL"));
  if (account.empty()) account = "010010120";
  // $1 the workstation, $2 the suppliers (none: every supplier).
  std::string list = "{";
  // Builds a PostgreSQL array literal: suppliers 01 and 02 give {"01","02"}. With none it stays
  // {}, whose cardinality of 0 switches the supplier condition off.
  for (size_t i = 0; i < suppliers.size(); ++i)
    list += (i ? "," : "") + std::string("\"") + vb::Replace(suppliers[i], "\"", "\\\"") + "\"";
  list += "}";
  const std::vector<db::Value> base{db::Value(station), db::Value(list)};
  const char* supplier =
      "(cardinality($2::text[]) = 0 OR p.topa_dist_fkey::text = ANY($2::text[]))";
  // Payables with a d or D anywhere in their document number are left out of both payable inserts.
  const char* no_d = "position('D' in upper(p.topa_docu_numb::text)) = 0";
  Marn_Generic::TransactionScope tx("frmAccount_Report_Topay.Gerar_Reserva_Tecnica()");
  // Besides preventing doubled rows on a second run, this must come first because the slash step
  // skips titles that already have a row for this station.
  conn.execute("DELETE FROM Report_RT_Quenda WHERE rrtqu_comp_name = $1::text",
               {db::Value(station)});
  // The order key comes from a subquery with min rather than from a join, so a payable whose
  // number is shared by several orders still gives one row.
  conn.execute(std::string("INSERT INTO Report_RT_Quenda (rrtqu_comp_name, rrtqu_dist_fkey,"
                           " rrtqu_topa_fkey, rrtqu_vivi_fkey, rrtqu_valor) SELECT $1::text,"
                           " p.topa_dist_fkey, p.topa_pkey, (SELECT min(o.vivi_pkey) FROM"
                           " Sell_Order o WHERE o.vivi_docu_numb = p.topa_docu_numb), p.topa_valu"
                           " FROM Account_ToPay p WHERE EXISTS (SELECT 1 FROM Sell_Order o WHERE"
                           " o.vivi_docu_numb = p.topa_docu_numb) AND ") +
                   no_d + " AND " + supplier,
               base);
  // A number with an instalment after "/" is tied by the part before it, whole.
  conn.execute(
      std::string("INSERT INTO Report_RT_Quenda (rrtqu_comp_name, rrtqu_dist_fkey,"
                  " rrtqu_topa_fkey, rrtqu_vivi_fkey, rrtqu_valor) SELECT $1::text,"
                  " p.topa_dist_fkey, p.topa_pkey, (SELECT min(o.vivi_pkey) FROM"
                  " Sell_Order o WHERE o.vivi_docu_numb = split_part(p.topa_docu_numb::text,"
                  " '/', 1)), p.topa_valu FROM Account_ToPay p WHERE"
                  " position('.' in p.topa_docu_numb::text) > 0 AND"
                  " position('/' in p.topa_docu_numb::text) > 0 AND NOT EXISTS (SELECT 1"
                  " FROM Report_RT_Quenda q WHERE q.rrtqu_comp_name = $1::text AND"
                  " q.rrtqu_topa_fkey = p.topa_pkey) AND EXISTS (SELECT 1 FROM Sell_Order"
                  " o WHERE o.vivi_docu_numb = split_part(p.topa_docu_numb::text, '/', 1))"
                  " AND ") +
          no_d + " AND " + supplier,
      base);
  // Starts from the payables just stored: payable 1234 takes in receivable 1234/1, with its value
  // negated. The backslash is escaped before the wild cards; otherwise the backslashes added for
  // them would be doubled. DISTINCT gives a supplier one row for a receivable that several of its
  // payables match. The order chosen is the earliest with the receivable's number, registered on
  // or after tore_prin_date.
  conn.execute(
      "INSERT INTO Report_RT_Quenda (rrtqu_comp_name, rrtqu_dist_fkey, rrtqu_tore_fkey,"
      " rrtqu_vivi_fkey, rrtqu_valor) SELECT DISTINCT $1::text, p.topa_dist_fkey, r.tore_pkey, "
      "(SELECT"
      " o.vivi_pkey FROM Sell_Order o WHERE o.vivi_docu_numb = r.tore_docu_numb AND"
      " o.vivi_regi_date::date >= r.tore_prin_date::date ORDER BY o.vivi_regi_date, o.vivi_pkey"
      " LIMIT 1), -r.tore_valu FROM Report_RT_Quenda q JOIN Account_ToPay p ON p.topa_pkey ="
      " q.rrtqu_topa_fkey JOIN Account_ToReceive r ON r.tore_docu_numb::text LIKE"
      " replace(replace(replace(p.topa_docu_numb::text, '\\', '\\\\'), '%', '\\%'), '_', '\\_') ||"
      " '%' AND r.tore_cafl_fkey = $2::text WHERE q.rrtqu_comp_name = $1::text",
      {db::Value(station), db::Value(account)});
  // $2 is the midnight after the last day, so that whole day counts. $3 is bound only when a start
  // date exists, because only then does the statement mention it.
  std::vector<db::Value> period{db::Value(station),
                                db::Value(vb::DateTime::from_day_number(to.day_number() + 1))};
  std::string lower;
  if (from) {
    period.emplace_back(from->date_part());
    lower = " AND o.vivi_regi_date >= $3::timestamp";
  }
  // Runs after the receivable insert, which finds its titles through the payable rows and would
  // miss those of any payable removed earlier.
  conn.execute(
      "DELETE FROM Report_RT_Quenda WHERE rrtqu_comp_name = $1::text AND rrtqu_vivi_fkey NOT IN"
      " (SELECT o.vivi_pkey FROM Sell_Order o JOIN Report_RT_Quenda q ON q.rrtqu_vivi_fkey"
      " = o.vivi_pkey WHERE q.rrtqu_comp_name = $1::text AND o.vivi_regi_date < $2::timestamp" +
          lower + ")",
      period);
  // The combined value of the orders with one number is split evenly over the rows tied to that
  // number: 300 over three rows gives 100 each. It has to follow the delete, since removed rows
  // would otherwise raise the divisor.
  conn.execute(
      "UPDATE Report_RT_Quenda q SET rrtqu_total_pedido_consolidado = (SELECT"
      " sum(o2.vivi_valu)::numeric(20, 10) FROM Sell_Order o2 WHERE o2.vivi_docu_numb ="
      " o.vivi_docu_numb) / (SELECT count(*) FROM Report_RT_Quenda q2 JOIN Sell_Order o3 ON"
      " o3.vivi_pkey = q2.rrtqu_vivi_fkey WHERE q2.rrtqu_comp_name = $1::text AND "
      "o3.vivi_docu_numb ="
      " o.vivi_docu_numb) FROM Sell_Order o WHERE o.vivi_pkey = q.rrtqu_vivi_fkey AND"
      " q.rrtqu_comp_name = $1::text",
      {db::Value(station)});
  // An exception in any statement above leaves the function before this call, so the commit is
  // reached only after the whole chain has run.
  tx.commit();
}

}  // namespace finance::reports
