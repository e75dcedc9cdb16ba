/*
 * Fills the tables the sales-order reports print from, replacing the caller's earlier rows inside
 * one transaction per rebuild. The position rebuild reads orders with their invoices, asks the
 * finance class for each invoice's receivable figures, writes the rows and then derives the
 * installments from them. The share rebuild is done by two statements in the database. The
 * workstation or session passed to a rebuild marks its rows, and the report must filter by the
 * same value.
 */
#include "analytics/report_selection/sell_order_work_tables.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/db/connection.h"
#include "platform/vb/currency.h"

namespace analytics::report_selection {

namespace {

// The main window's progress bar over the orders written.
void progress(long value, long max) {
  Marn_Generic::ShowWorkProgress(static_cast<double>(value), static_cast<double>(max));
}

}  // namespace

long Gerar_Posicao_Pedidos(db::Connection& conn, bool only_pending, const SqlCondition& filter,
                           const std::string& workstation) {
  Marn_Generic::TransactionScope tx(conn, "frmSell_Order_Report_New.Gerar_Posicao_Pedidos");
  conn.execute("DELETE FROM Report_Sell_Order_Position WHERE rsop_comp_name = $1", {workstation});
  conn.execute("DELETE FROM Report_Sell_Order_Position_Paym WHERE rsopp_comp_name = $1",
               {workstation});
  // The left joins keep orders that have no invoice, and DISTINCT folds repeated links between the
  // same order and invoice into one row.
  std::string sql =
      "SELECT DISTINCT vivi_pkey, fise_fiou_fkey, vivi_regi_date, vivi_docu_numb, fiou_docu_numb,"
      " vivi_cust_fkey, vivi_valu, fiou_valu, vivi_sell_fkey FROM Sell_Order"
      " LEFT JOIN Fiscal_Document_Out_Sell_order ON vivi_pkey = fise_vivi_fkey"
      " LEFT JOIN Fiscal_Document_Out ON fise_fiou_fkey = fiou_pkey";
  // The condition's text is added as it stands and its values are the only parameters, so its
  // placeholders must start at $1.
  if (!filter.text.empty()) sql += " WHERE " + filter.text;
  sql += " ORDER BY vivi_docu_numb, vivi_pkey, fise_fiou_fkey";
  db::Recordset rs = conn.open(sql, filter.params);
  const long count = rs.RecordCount();
  // The maximum is one above the row count, so the bar is not full while rows are still being
  // written: ten rows run from 0 of 11 to 10 of 11.
  progress(0, count + 1);
  finance::Cls_FinanceMoviment movements(conn);
  long written = 0;
  for (long row = 1; !rs.EOF_(); rs.MoveNext(), ++row) {
    progress(row, count + 1);
    const db::Value invoice = rs.Fields("fise_fiou_fkey").Value();
    // An order without an invoice keeps these starting values: no settlement date and a pending
    // amount of zero. `only_pending` does not drop it, because that test is made for invoiced rows
    // alone.
    db::Value last_paid, pending(vb::Currency{});
    if (!invoice.is_null()) {
      vb::Currency issued, open;
      vb::DateTime last;
      movements.Get_Account_Position(invoice.text_or_empty(), issued, open, last);
      if (only_pending && open == vb::Currency{}) continue;
      last_paid = db::Value(last);
      pending = db::Value(open);
    }
    conn.execute(
        "INSERT INTO Report_Sell_Order_Position (rsop_pkey, rsop_vivi_fkey, rsop_fiou_fkey,"
        " rsop_fiou_docu_numb, rsop_fiou_valu, rsop_last_paid_date, rsop_valu_liqu_total,"
        " rsop_vivi_regi_date, rsop_vivi_docu_numb, rsop_cust_fkey, rsop_vivi_valu,"
        " rsop_sell_fkey, rsop_comp_name) VALUES (NEWID(), $1, $2, $3, $4, $5, $6, $7, $8, $9,"
        " $10, $11, $12)",
        {rs.Fields("vivi_pkey").Value(), invoice, rs.Fields("fiou_docu_numb").Value(),
         rs.Fields("fiou_valu").Value(), last_paid, pending, rs.Fields("vivi_regi_date").Value(),
         rs.Fields("vivi_docu_numb").Value(), rs.Fields("vivi_cust_fkey").Value(),
         rs.Fields("vivi_valu").Value(), rs.Fields("vivi_sell_fkey").Value(),
         db::Value(workstation)});
    ++written;
  }
  // This reads the position rows just inserted, so it must follow the loop. Orders left out above
  // get no installments, and the IN test lists an installment once even when its order has several
  // position rows.
  conn.execute(
      "INSERT INTO Report_Sell_Order_Position_Paym (rsopp_seto_fkey, rsopp_comp_name)"
      " SELECT seto_pkey, $1 FROM Sell_Order_ToReceive WHERE seto_vivi_fkey IN ("
      " SELECT rsop_vivi_fkey FROM Report_Sell_Order_Position WHERE rsop_comp_name = $1)",
      {workstation});
  tx.commit();
  return written;
}

void Gerar_Vendas_Proporcional(db::Connection& conn, const vb::DateTime& first,
                               const vb::DateTime& last, const std::string& session) {
  const vb::DateTime start = first.date_part();
  // The upper limit is midnight after the last day and is excluded, so with `last` on the 31st an
  // order registered that day at 23:50 still counts.
  const vb::DateTime after = vb::DateTime::from_day_number(last.day_number() + 1);
  Marn_Generic::TransactionScope tx(conn, "frmSell_Order_Report_New.Gerar_Vendas_Proporcional");
  conn.execute(
      "DELETE FROM Report_Vendas_Proporcional WHERE rpvpr_sessa_id = $1 OR rpvpr_sessa_id IN ("
      " SELECT sessa_id::text FROM VOQ_Sessao WHERE sessa_logon_inicio <= GETDATE() - interval"
      " '1 day')",
      {session});
  // Each half writes one seller's share: an order split 60 and 40 gives two rows, one split 100
  // and 0 gives a single row. Each share carries its own site column.
  conn.execute(
      "INSERT INTO Report_Vendas_Proporcional (rpvpr_pkey, rpvpr_vivi_fkey, rpvpr_sell_fkey,"
      " rpvpr_participacao_perc, rpvpr_filial, rpvpr_sessa_id)"
      " SELECT NEWID(), vivi_pkey, vivi_sell_fkey, vivi_sell_1_participacao_perc, vivi_site, $3"
      " FROM Sell_Order INNER JOIN VOQ_User ON cuse_empl_fkey = vivi_sell_fkey"
      " WHERE vivi_regi_date >= $1 AND vivi_regi_date < $2 AND vivi_sell_1_participacao_perc > 0"
      " UNION ALL"
      " SELECT NEWID(), vivi_pkey, vivi_sell2_fkey, vivi_sell_2_participacao_perc, vivi_site_2, $3"
      " FROM Sell_Order INNER JOIN VOQ_User ON cuse_empl_fkey = vivi_sell2_fkey"
      " WHERE vivi_regi_date >= $1 AND vivi_regi_date < $2 AND vivi_sell_2_participacao_perc > 0",
      {db::Value(start), db::Value(after), db::Value(session)});
  tx.commit();
}

std::string position_workstation_formula(const std::string& workstation) {
  return "{Report_Sell_Order_Position.rsop_comp_name} = " + report_selection::quoted(workstation);
}

}  // namespace analytics::report_selection
