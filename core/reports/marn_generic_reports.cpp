/*
 * Fills the work tables behind two kinds of report: sales rebates per invoice and order, and the
 * open value receivables or payables had at a past date. The rebate builder inserts zero rows
 * under a fresh tag, works out each invoice's figure from its exchange documents and titles,
 * writes it back and then clears orders invoiced more than once. The retroactive builder is one
 * routine for both kinds of title, driven by a table of SQL names. Each builder commits once at
 * its end; rebate rows are found by tag, retroactive rows by computer name.
 */
#include "core/reports/marn_generic_reports.h"

#include <fmt/format.h>

#include <cstdint>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/text/value_helpers.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace Marn_Generic {
namespace {

using core::currency_or_zero;
using core::day_end;
using core::day_start;

// value × percentage / 100 to the cent, halves to even, exactly.
vb::Currency rebate_share(vb::Currency value, vb::Currency percentage) {
  // The product of the two raw counts is in units of 1e-8; over 100 it is the share in 1e-10,
  // so the cents are the product over 1e8.
  __int128 n = static_cast<__int128>(value.raw()) * percentage.raw();
  const __int128 d = 100'000'000;
  __int128 q = n / d, r = n % d;
  __int128 twice = 2 * (r < 0 ? -r : r);
  // Exactly half goes to the even cent: 10.50 at 5% gives q 52 and stays 0.52, 10.70 at 5% gives q
  // 53 and becomes 0.54. Doubling the remainder keeps the test in whole numbers.
  if (twice > d || (twice == d && q % 2 != 0)) q += n < 0 ? -1 : 1;
  return vb::Currency::from_raw(static_cast<std::int64_t>(q * 100));
}

// The rebate figure of one outgoing invoice: its orders' exchange documents, and the rebate
// shares of its receivables with a payment type and of those of its group's leading invoice.
vb::Currency invoice_rebate(db::Connection& conn, const std::string& invoice) {
  vb::Currency total = currency_or_zero(
      conn.open("SELECT COALESCE(SUM(x.fiou_valu), 0) FROM Fiscal_Document_Out x "
                "JOIN Fiscal_Document_Out_Ex e ON e.fiex_fiou_fkey = x.fiou_pkey "
                "WHERE e.fiex_troca_vivi_fkey IN (SELECT l.fise_vivi_fkey "
                "FROM Fiscal_Document_Out_Sell_order l WHERE l.fise_fiou_fkey = $1)",
                {invoice})
          .Fields(0)
          .Value());

  db::Recordset group =
      conn.open("SELECT fiex_grupo_fiou_fkey FROM Fiscal_Document_Out_Ex WHERE fiex_fiou_fkey = $1",
                {invoice});
  std::string leader = group.EOF_() ? "" : vb::Trim(group.Fields(0).Value().text_or_empty());
  // An invoice with no group stands in as its own leader; the key then appears twice in the IN
  // list, which still matches each title once.
  if (leader.empty()) leader = invoice;

  db::Recordset titles = conn.open(
      "SELECT tore_valu, tore_rebate_percentual FROM Account_ToReceive "
      "WHERE tore_fiou_fkey IN ($1, $2) AND NULLIF(trim(tore_acpa_fkey), '') IS NOT NULL "
      "ORDER BY tore_pkey",
      {invoice, leader});
  for (; !titles.EOF_(); titles.MoveNext()) {
    // Each title is rounded before it is added: two of 10.50 at 5% give 0.52 + 0.52 = 1.04, where
    // 21.00 at once would give 1.05.
    total += rebate_share(currency_or_zero(titles.Fields(0).Value()),
                          currency_or_zero(titles.Fields(1).Value()));
  }
  return total;
}

void insert_rebate_rows(db::Connection& conn, const std::string& tag, vb::DateTime from,
                        vb::DateTime to, const std::string& site, bool by_order_date) {
  // One row per invoice and order: DISTINCT folds repeated links, and an invoice without a linked
  // order gets none. The seller is the order's, or the invoice's when that is blank; the rebate
  // starts at 0.
  std::string sql =
      "INSERT INTO Report_Vendas_Rebate (rptvr_tag, rptvr_fiou_fkey, rptvr_vivi_fkey, "
      "rptvr_sell_fkey, rptvr_data_rpt, rptvr_total_rebate) "
      "SELECT DISTINCT $1::citext, f.fiou_pkey, o.vivi_pkey, "
      "COALESCE(NULLIF(trim(o.vivi_sell_fkey), ''), f.fiou_sell_fkey::text), GETDATE(), 0 "
      "FROM Fiscal_Document_Out f "
      "JOIN Moviment_Type t ON t.moty_pkey = f.fiou_moty_fkey "
      "JOIN Fiscal_Document_Out_Sell_order l ON l.fise_fiou_fkey = f.fiou_pkey "
      "JOIN Sell_Order o ON o.vivi_pkey = l.fise_vivi_fkey "
      "WHERE f.fiou_stat = '4' AND t.moty_venda = 1 AND ";
  sql += by_order_date ? "o.vivi_regi_date" : "f.fiou_date";
  sql += " BETWEEN $2 AND $3";
  // A blank site means all sites. $4 is bound only when the text contains it, so the number of
  // values fits the placeholders.
  if (site.empty()) {
    conn.execute(sql, {tag, day_start(from), day_end(to)});
  } else {
    sql += " AND f.fiou_site = $4";
    conn.execute(sql, {tag, day_start(from), day_end(to), site});
  }
}

// The names that set receivables and payables apart in the retroactive position.
struct TitleTables {
  const char* title;           // Account_ToReceive
  const char* key;             // tore_pkey
  const char* registered;      // tore_regi_date
  const char* open_value;      // tore_valu_liqu
  const char* movement;        // Account_ToReceive_Moviment
  const char* movement_title;  // remo_tore_fkey
  const char* movement_code;   // remo_mofi_fkey
  const char* movement_value;  // remo_valu
  const char* movement_date;   // remo_movi_date
  const char* work_column;     // acre_tore_fkey
};

// These names become part of the SQL text, since identifiers cannot be bound as parameters, so
// they must stay constants of the code. A member left out would be a null pointer.
constexpr TitleTables kReceivables{.title = "Account_ToReceive",
                                   .key = "tore_pkey",
                                   .registered = "tore_regi_date",
                                   .open_value = "tore_valu_liqu",
                                   .movement = "Account_ToReceive_Moviment",
                                   .movement_title = "remo_tore_fkey",
                                   .movement_code = "remo_mofi_fkey",
                                   .movement_value = "remo_valu",
                                   .movement_date = "remo_movi_date",
                                   .work_column = "acre_tore_fkey"};
constexpr TitleTables kPayables{.title = "Account_ToPay",
                                .key = "topa_pkey",
                                .registered = "topa_regi_date",
                                .open_value = "topa_valu_liqu",
                                .movement = "Account_ToPay_Moviment",
                                .movement_title = "pamo_topa_fkey",
                                .movement_code = "pamo_mofi_fkey",
                                .movement_value = "pamo_valu",
                                .movement_date = "pamo_movi_date",
                                .work_column = "acre_topa_fkey"};

// The position is the present open value with later movements undone: a title now at 30 that had
// 70 paid since, with factor -1, gives 30 + 70 × 1 = 100. Movements dated exactly at $4 are undone
// too; those whose type has a non-zero mofi_emissao are not. The period picks titles by
// registration date, not by movement.
void build_retroative(const TitleTables& t, std::string_view source, vb::DateTime from,
                      vb::DateTime to, vb::DateTime position) {
  vb::BusyPointer busy;  // while the work table fills
  SessionContext& session = Session();
  db::Connection& conn = session.Connection();
  // Each movement changed the open value by its value times its code's net-value factor;
  // taking it back adds value × -factor.
  std::string insert = fmt::format(
      "INSERT INTO report_account_retroative (acre_pkey, acre_comp_name, {work}, acre_valu_liqu) "
      "SELECT NEWID(), $1::citext, a.{key}, COALESCE(a.{open_value}, 0) + COALESCE(("
      "SELECT SUM(m.{value} * -f.mofi_valo_liquid) FROM {movement} m "
      "JOIN Moviment_Finance_Type f ON f.mofi_pkey = m.{code} "
      "WHERE m.{of_title} = a.{key} AND m.{date} >= $4 AND COALESCE(f.mofi_emissao, 0) = 0), 0) "
      "FROM {title} a WHERE a.{registered} BETWEEN $2 AND $3",
      fmt::arg("work", t.work_column), fmt::arg("key", t.key), fmt::arg("open_value", t.open_value),
      fmt::arg("value", t.movement_value), fmt::arg("movement", t.movement),
      fmt::arg("code", t.movement_code), fmt::arg("of_title", t.movement_title),
      fmt::arg("date", t.movement_date), fmt::arg("title", t.title),
      fmt::arg("registered", t.registered));
  TransactionScope tx(source);
  // Rows belong to a computer name, so a new run replaces that computer's earlier rows,
  // receivables and payables alike.
  conn.execute("DELETE FROM report_account_retroative WHERE acre_comp_name = $1",
               {session.Computer});
  conn.execute(insert, {session.Computer, day_start(from), day_end(to), day_start(position)});
  tx.commit();
}

}  // namespace

void Build_Report_Vendas_Rebate(vb::DateTime dInicio, vb::DateTime dFim, const std::string& sSite,
                                std::string& sRET_Tag, bool bData_Pedido,
                                const InvoiceRebateRecalculator& recalculate) {
  vb::BusyPointer busy;  // while the work table fills
  db::Connection& conn = Session().Connection();
  std::string tag = conn.open("SELECT NEWID() AS ID").Fields("ID").Value().text_or_empty();
  // The caller gets the tag in braces, while the inserted rows get it bare.
  sRET_Tag = "{" + tag + "}";
  TransactionScope tx("Marn_Generic.Build_Report_Vendas_Rebate()");
  // Clears rows of every tag once they are a day old, so a report has that long to read its own.
  conn.execute(
      "DELETE FROM Report_Vendas_Rebate WHERE rptvr_data_rpt <= GETDATE() - interval '1 day'");
  insert_rebate_rows(conn, tag, dInicio, dFim, vb::Trim(sSite), bData_Pedido);

  db::Recordset invoices = conn.open(
      "SELECT DISTINCT rptvr_fiou_fkey FROM Report_Vendas_Rebate WHERE rptvr_tag = $1 "
      "ORDER BY rptvr_fiou_fkey",
      {tag});
  for (; !invoices.EOF_(); invoices.MoveNext()) {
    std::string invoice = invoices.Fields(0).Value().text_or_empty();
    if (recalculate) {
      // A copy goes to the callback, so nothing it does to its argument reaches the key used
      // below.
      std::string key = invoice;
      recalculate(key);
    }
    // Sets the invoice's whole figure on each of its rows, one per linked order.
    conn.execute(
        "UPDATE Report_Vendas_Rebate SET rptvr_total_rebate = $1 "
        "WHERE rptvr_tag = $2 AND rptvr_fiou_fkey = $3",
        {invoice_rebate(conn, invoice), tag, invoice});
  }

  // An order invoiced more than once keeps its rebate only on its service invoices.
  conn.execute(
      "UPDATE Report_Vendas_Rebate r SET rptvr_total_rebate = 0 "
      "WHERE r.rptvr_tag = $1 "
      "AND r.rptvr_vivi_fkey IN (SELECT d.rptvr_vivi_fkey FROM Report_Vendas_Rebate d "
      "WHERE d.rptvr_tag = $1 GROUP BY d.rptvr_vivi_fkey HAVING COUNT(*) > 1) "
      "AND NOT EXISTS (SELECT 1 FROM Fiscal_Document_Out f "
      "JOIN Fiscal_Series s ON s.seri_pkey = f.fiou_seri "
      "WHERE f.fiou_pkey = r.rptvr_fiou_fkey AND upper(trim(s.seri_modelo)) = 'NFSE')",
      {tag});
  // By now an order that sits on an NFSE invoice and on another kind has its rebate on the first
  // row and 0 on the second; if neither is NFSE, both are 0.
  tx.commit();
}

void Build_Retroative_ToReceive(vb::DateTime dInicio, vb::DateTime dFim, vb::DateTime dPosicao) {
  build_retroative(kReceivables, "Marn_Generic.Build_Retroative_ToReceive()", dInicio, dFim,
                   dPosicao);
}

void Build_Retroative_ToPay(vb::DateTime dInicio, vb::DateTime dFim, vb::DateTime dPosicao) {
  build_retroative(kPayables, "Marn_Generic.Build_Retroative_ToPay()", dInicio, dFim, dPosicao);
}

}  // namespace Marn_Generic
