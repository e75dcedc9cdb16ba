// The work tables of the sales-order reports: the order positions with each invoice's pending
// receivable amount, the sellers' shares, the daily stock and production map and the sales
// map against the sister database; each kept apart per workstation or session.
#include "analytics/report_selection/sell_order_work_tables.h"

#include <gtest/gtest.h>

#include "analytics/report_selection/corvesa_maps.h"
#include "analytics/screens/report_selection/frmSell_Order_Report_New.h"
#include "analytics/tests/report_test_support.h"
#include "platform/testing/test_cluster.h"
#include "platform/ui/constants.h"
#include "platform/vb/strings.h"

namespace analytics::report_selection {
namespace {

// Runs the generators that fill the report work tables and compares the tables with figures worked
// out from small sets of orders, invoices and stock movements. rows() joins the first column of a
// query into one string with a blank after each value, so a single comparison covers content,
// order and number of rows. Every generator is given a workstation name or a session id that marks
// its rows; running it again replaces the rows under that mark and leaves the others alone. Two
// tests go through the form's print button instead.
std::string rows(db::Connection& conn, const std::string& sql,
                 std::initializer_list<db::Value> params = {}) {
  std::string out;
  for (db::Recordset rs = conn.open(sql, params); !rs.EOF_(); rs.MoveNext())
    out += rs.Fields(0).Value().text_or_empty() + " ";
  return out;
}

class WorkTablesTest : public ReportFormTest {
 protected:
  // O1 has two invoices, F1 with 40 still pending and F2 with nothing pending, while O2 and O3
  // have none. O3 belongs to the other customer and is the latest by date, so either filter leaves
  // it out.
  void orders() {
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc) VALUES ('01000001', '000001',"
        " 'Alfa'), ('01000002', '000002', 'Beta');"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_site, vivi_cust_fkey,"
        " vivi_regi_date, vivi_valu, vivi_sell_fkey) VALUES"
        " ('O1', '0000000001', '001', '01000001', '2025-03-10', 300, '010010000001'),"
        " ('O2', '0000000002', '001', '01000001', '2025-03-11', 50, '010010000001'),"
        " ('O3', '0000000003', '001', '01000002', '2025-03-12', 70, '010010000002');"
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_valu) VALUES"
        " ('F1', '000101', 100), ('F2', '000102', 200);"
        "INSERT INTO Fiscal_Document_Out_Sell_order (fise_vivi_fkey, fise_fiou_fkey) VALUES"
        " ('O1', 'F1'), ('O1', 'F2');"
        "INSERT INTO Account_ToReceive (tore_pkey, tore_fiou_fkey, tore_valu, tore_valu_liqu)"
        " VALUES ('T1', 'F1', 100, 40), ('T2', 'F2', 200, 0);"
        "INSERT INTO Sell_Order_ToReceive (seto_pkey, seto_vivi_fkey) VALUES ('S1', 'O1'),"
        " ('S2', 'O2'), ('S3', 'O3')");
  }
};

// An order linked to two invoices gives a row for each; one without invoice a row with none.
// Only pending leaves out the paid invoice. Two workstations running at once keep their own.
TEST_F(WorkTablesTest, OrderPositionsListEachInvoiceAndArePerWorkstation) {
  orders();
  SqlCondition customer{"vivi_cust_fkey = $1", {db::Value("01000001")}};
  // Three rows: O1 with F1, O1 with F2, and O2 without an invoice.
  EXPECT_EQ(Gerar_Posicao_Pedidos(conn(), false, customer, "PC1"), 3);
  // The COALESCE calls matter because joining a NULL with || makes the whole text NULL, and the
  // row would read as blank. Rows with an invoice show the year 1900 although no payment date was
  // stored; the row without one shows a dash.
  const char* positions =
      "SELECT rsop_vivi_docu_numb || ':' || COALESCE(rsop_fiou_docu_numb, '-') || ':' ||"
      " rsop_valu_liqu_total::numeric(9,2) || ':' || COALESCE(to_char(rsop_last_paid_date,"
      " 'YYYY'), '-') FROM Report_Sell_Order_Position WHERE rsop_comp_name = $1 ORDER BY 1";
  EXPECT_EQ(rows(conn(), positions, {db::Value("PC1")}),
            "0000000001:000101:40.00:1900 0000000001:000102:0.00:1900 0000000002:-:0.00:- ");
  // The first run repeats PC1 with only pending, the second fills PC2 without any condition. PC1
  // must drop from three rows to two, losing the paid F2 but keeping O2, and PC2 must get all
  // four.
  run_on_workstations(2, [&](int n, db::Connection& c) {
    Gerar_Posicao_Pedidos(c, n == 0, n == 0 ? customer : SqlCondition{}, n == 0 ? "PC1" : "PC2");
  });
  EXPECT_EQ(rows(conn(), positions, {db::Value("PC1")}),
            "0000000001:000101:40.00:1900 0000000002:-:0.00:- ");
  EXPECT_EQ(rows(conn(),
                 "SELECT count(*) FROM Report_Sell_Order_Position WHERE rsop_comp_name"
                 " = 'PC2'"),
            "4 ");
  // The payment table follows the same customer condition, so S3, which belongs to O3, is missing.
  EXPECT_EQ(rows(conn(),
                 "SELECT rsopp_seto_fkey FROM Report_Sell_Order_Position_Paym WHERE"
                 " rsopp_comp_name = 'PC1' ORDER BY 1"),
            "S1 S2 ");
}

TEST_F(WorkTablesTest, TheResumeReportPrintsTheWorkstationsPendingPositions) {
  orders();
  frmSell_Order_Report_New& f = open<frmSell_Order_Report_New>();
  f.cboFilial.SetListIndex(0);
  f.dtpEmissaoInicio.SetValue(vb::DateTime::from_parts(2025, 3, 10));
  // The period ends on the 11th, one day before O3.
  f.dtpEmissaoFinal.SetValue(vb::DateTime::from_parts(2025, 3, 11));
  f.cboType.SetListIndex(entry_of(f.cboType, "Resumo da Posição de Pedidos (APENAS PENDENTES)"));
  f.cmdPrinter_Click();
  const std::string text = shown_text();
  EXPECT_TRUE(contains(text, "000101")) << text;
  EXPECT_FALSE(contains(text, "000102")) << text;      // nothing pending
  EXPECT_TRUE(contains(text, "SEM NOTA")) << text;     // the order without invoice
  EXPECT_FALSE(contains(text, "0000000003")) << text;  // after the period
}

TEST_F(WorkTablesTest, SellerSharesGoToUsersSellersPerSession) {
  // O1 is shared half and half, each seller with a branch of his own, and its time of 18:00 tests
  // that the last day counts in full. O2 gives its second seller 0 percent and so no row. S9 of O3
  // belongs to no user, and O4 falls in the next month.
  conn().execute_script(
      "INSERT INTO VOQ_User (cuse_pkey, cuse_empl_fkey) VALUES ('U1', 'S1'), ('U2', 'S2');"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_regi_date, vivi_sell_fkey,"
      " vivi_sell_1_participacao_perc, vivi_site, vivi_sell2_fkey, vivi_sell_2_participacao_perc,"
      " vivi_site_2) VALUES ('O1', '2025-03-31 18:00', 'S1', 50, '001', 'S2', 50, '002'),"
      " ('O2', '2025-03-15', 'S1', 100, '001', 'S2', 0, '002'),"
      " ('O3', '2025-03-15', 'S9', 100, '001', NULL, 0, NULL),"
      " ('O4', '2025-04-01', 'S1', 100, '001', NULL, 0, NULL)");
  const char* shares =
      "SELECT rpvpr_vivi_fkey || ':' || rpvpr_sell_fkey || ':' || rpvpr_filial || ':' ||"
      " rpvpr_participacao_perc::int FROM Report_Vendas_Proporcional WHERE rpvpr_sessa_id = $1"
      " ORDER BY 1";
  const vb::DateTime first = vb::DateTime::from_parts(2025, 3, 1),
                     last = vb::DateTime::from_parts(2025, 3, 31);
  Gerar_Vendas_Proporcional(conn(), first, last, "7");
  // A second session with a period that holds no order; it must stay empty whatever session 7
  // does.
  Gerar_Vendas_Proporcional(conn(), first, first, "8");
  EXPECT_EQ(rows(conn(), shares, {db::Value("7")}), "O1:S1:001:50 O1:S2:002:50 O2:S1:001:100 ");
  // The shorter period still covers both orders, so the same three rows must come back, not six.
  Gerar_Vendas_Proporcional(conn(), vb::DateTime::from_parts(2025, 3, 15), last, "7");
  EXPECT_EQ(rows(conn(), shares, {db::Value("7")}), "O1:S1:001:50 O1:S2:002:50 O2:S1:001:100 ");
  Gerar_Vendas_Proporcional(conn(), last, last, "7");
  EXPECT_EQ(rows(conn(), shares, {db::Value("7")}), "O1:S1:001:50 O1:S2:002:50 ");
  EXPECT_EQ(rows(conn(), shares, {db::Value("8")}), "");
}

// The day before the period: on the 15th the 14th; on the first of a month the previous
// month's last day, whose balance is the closing one. Other warehouses count in production,
// not in the balance.
TEST_F(WorkTablesTest, TheDailyMapSumsTheMonthAndThePeriod) {
  // The balance in kard_actu_qtde is meant to mislead if the wrong row is taken: the latest
  // movement before the 15th shows 9, but belongs to another warehouse, so the right balance is
  // the 75 of 5 March.
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type) VALUES"
      " ('01P1', 'A', 'Ativo', '2'), ('01P2', 'B', 'Inativo', '4');"
      "INSERT INTO Kardex (kard_prod_fkey, kard_moty_fkey, kard_data, kard_qtde, kard_actu_qtde,"
      " kard_lock_qtde, kard_almx_fkey) VALUES"
      " ('01P1', '010015', '2025-02-28 10:00', 7, 70, 0, '11111111-1111-1111-1111-111111111111'),"
      " ('01P1', '010015', '2025-03-05 10:00', 5, 75, 0, '11111111-1111-1111-1111-111111111111'),"
      " ('01P1', '010015', '2025-03-14 23:00', 2, 9, 0, 'OUTRO'),"
      " ('01P1', '010015', '2025-03-20 10:00', 3, 78, 0, '11111111-1111-1111-1111-111111111111'),"
      " ('01P1', '010023', '2025-03-02 10:00', 1, 77, 0, '11111111-1111-1111-1111-111111111111'),"
      " ('01P1', '010008', '2025-03-03 10:00', 4, 81, 0, '11111111-1111-1111-1111-111111111111'),"
      " ('01P1', '010007', '2025-03-04 10:00', 1, 80, 0, '11111111-1111-1111-1111-111111111111');"
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_date) VALUES ('F1', '2025-03-10'),"
      " ('F2', '2025-03-15 20:00');"
      "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty)"
      " VALUES ('I1', 'F1', '01P1', 6), ('I2', 'F2', '01P1', 2)");
  const char* map =
      "SELECT rdia_prod_fkey || ':' || rdia_producao_inicial_qtde::int || ':' ||"
      " rdia_producao_periodo_qtde::int || ':' || rdia_perda_producao_qtde::int || ':' ||"
      " rdia_saldo_dia_anterior_qtde::int || ':' || rdia_diferenca_producao_qtde::int || ':' ||"
      " rdia_venda_acumulada_qtde::int || ':' || rdia_venda_periodo_qtde::int"
      " FROM Report_Corvesa_Diario WHERE rdia_sessa_id = '7'";
  EXPECT_EQ(Gerar_Mapa_Diario_Mod2(conn(), vb::DateTime::from_parts(2025, 3, 15),
                                   vb::DateTime::from_parts(2025, 3, 20), "7"),
            1);
  // For the 15th to the 20th: production before the period is 5 + 2 = 7 and within it 3. The loss
  // of 1 and the difference of 4 - 1 = 3 come from the first days of March, so these two are
  // counted from the start of the month. Sales are 6 before the period and 2 within it.
  EXPECT_EQ(rows(conn(), map), "01P1:7:3:1:75:3:6:2 ");
  Gerar_Mapa_Diario_Mod2(conn(), vb::DateTime::from_parts(2025, 3, 1),
                         vb::DateTime::from_parts(2025, 3, 31), "7");
  // From the 1st nothing lies before the period, so both earlier sums are 0, production is 5 + 2 +
  // 3 = 10 and sales are 6 + 2 = 8. The balance is the 70 of 28 February.
  EXPECT_EQ(rows(conn(), map), "01P1:0:10:1:70:3:0:8 ");
}

// The sister database holds the part of each order sold with a fiscal document, under the
// same keys; the order's figures go on its first item only.
TEST_F(WorkTablesTest, TheSalesMapComparesTheSisterDatabase) {
  voq::test::TestCluster& cluster = voq::test::TestCluster::current();
  // The sister's name is derived from this test's own database, so the new database has to be
  // renamed to match it.
  const std::string sister_name = sister_database(database_name());
  const std::string made = cluster.create_database();
  {
    // PostgreSQL does not rename the database one is connected to, nor one with open sessions. The
    // connection therefore goes to postgres, and the block closes it as soon as the rename is
    // done.
    db::Connection admin(cluster.params("postgres"));
    admin.execute("ALTER DATABASE " + made + " RENAME TO " + sister_name);
  }
  // Drops the sister database even when the test ends early. It is declared before the sister
  // connection and so destroyed after it, which matters because a database with an open connection
  // cannot be dropped.
  struct Drop {
    voq::test::TestCluster& c;
    std::string n;
    ~Drop() { c.drop_database(n); }
  } drop{cluster, sister_name};
  // The same two orders go into both databases, with a different vivi_carr_valo in each, 99 here
  // and 8 in the sister, to show which one is used.
  const char* orders =
      "INSERT INTO Sell_Order (vivi_pkey, vivi_regi_date, vivi_memo_interno, vivi_disc_valo,"
      " vivi_carr_valo) VALUES ('O1', '2025-03-05', '50,00', 5, %s), ('O2', '2025-03-20',"
      " 'frete 50', 0, 0);";
  conn().execute_script(vb::Replace(orders, "%s", "99") +
                        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_qty,"
                        " seli_qty_cancelado, seli_unit_pric, seli_prod_bar__code) VALUES"
                        " ('A1', 'O1', 10, 0, 10, '000018'), ('A2', 'O1', 5, 1, 4, 'X'),"
                        " ('B1', 'O2', 2, 0, 30, 'X')");
  db::Connection sister(cluster.params(sister_name));
  sister.execute_script(vb::Replace(orders, "%s", "8") +
                        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_qty,"
                        " seli_unit_pric, seli_icms_valor_st) VALUES ('A1', 'O1', 6, 10, 1.5)");
  // The period starts on the 20th, yet O1 of 5 March is included: the map covers the month from
  // its first day.
  EXPECT_EQ(Gerar_Mapa_Vendas(conn(), sister, vb::DateTime::from_parts(2025, 3, 20),
                              vb::DateTime::from_parts(2025, 3, 31), "7"),
            3);
  // A1 has 6 x 10 + 8 = 68 with a document, the 8 coming from the sister, and 10 x 10 - 60 = 40
  // without. A2 counts what was not cancelled, 4 x 4 = 16. The freight of 50 is read from the memo
  // "50,00"; the memo "frete 50" of O2 is not a plain number and gives 0.
  EXPECT_EQ(rows(conn(),
                 "SELECT rvda_seli_fkey || ':' || rvda_com_nota::numeric(9,2) || ':' ||"
                 " rvda_icms_st::numeric(9,2) || ':' || rvda_sem_nota::numeric(9,2) || ':' ||"
                 " rvda_frete::numeric(9,2) || ':' || rvda_desconto::numeric(9,2) FROM"
                 " Report_Corvesa_Vendas WHERE rvda_sessa_id = '7' ORDER BY 1"),
            "A1:68.00:1.50:40.00:50.00:5.00 A2:0.00:0.00:16.00:0.00:0.00"
            " B1:0.00:0.00:60.00:0.00:0.00 ");
  // The opening figures: the orders of the month before the 20th.
  std::string opening;
  // substr(10) cuts the first ten characters of each formula name to keep the expected text short.
  for (const auto& [name, value] :
       sales_map_opening(conn(), vb::DateTime::from_parts(2025, 3, 20), "7"))
    opening += name.substr(10) + "=" + value + " ";
  // Only O1 counts. Without a document it has 40 + 16 = 56, and the total is 68 + 56 + 1.50 - 5 =
  // 120.50. The palete figures take item A1 alone, 68 + 40 + 1.50 = 109.50, with no discount taken
  // off.
  EXPECT_EQ(opening,
            "frete=50.00 desconto=5.00 st=1.50 total_oc=120.50 total_oc_palete=109.50 com=68.00"
            " com_palete=68.00 sem=56.00 sem_palete=40.00 qtde=5.00 qtde_palete=10.00 ");
  opening.clear();
  // No day of the month lies before the 1st, and all eleven figures must then be 0.00 instead of
  // being left out.
  for (const auto& [name, value] :
       sales_map_opening(conn(), vb::DateTime::from_parts(2025, 3, 1), "7"))
    opening += value + " ";
  EXPECT_EQ(opening, "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00 ");
}

// The daily map's prompts come before anything starts: Cancel ends the print, a text that is
// no date is told and asked again.
TEST_F(WorkTablesTest, TheDailyMapPromptsCanBeCancelled) {
  // Set before the form opens, because the daily map is in this installation's list.
  Session().Database = "FENWA";
  frmSell_Order_Report_New& f = open<frmSell_Order_Report_New>();
  for (int i = 0; i < f.cboType.ListCount(); ++i)
    if (entry_tail(f.cboType.List(i), 100) == "Mapa_Diario.rpt") f.cboType.SetListIndex(i);
  // The replies are used in this order: a day that does not exist, the message about it, then
  // Cancel at the repeated question.
  host.answer_input("31/02/2025");
  host.answer("Data inválida.", ui::vbOK);
  host.answer_input(std::nullopt);
  f.cmdPrinter_Click();
  EXPECT_FALSE(shown());
  // The work table is still empty, so the cancelled print stopped before the generator ran.
  EXPECT_EQ(rows(conn(), "SELECT count(*) FROM Report_Corvesa_Diario"), "0 ");
}

}  // namespace
}  // namespace analytics::report_selection
