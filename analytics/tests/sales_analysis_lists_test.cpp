// The orders and invoices tabs of the analysis windows: measures by length and width, the
// totals cut to the cent, the filters (chosen parties, whole days, seller scope, movement
// groups, series and status), the report prints and the documents opened from the lists.
#include <gtest/gtest.h>

#include "analytics/sales/document_lists_store.h"
#include "analytics/screens/sales/frmCustomer_Analise_VendasFat.h"
#include "analytics/screens/sales/frmProduct_Analise_VendasFat.h"
#include "analytics/tests/sales_centre_support.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/session_context.h"
#include "platform/testing/support.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"

namespace analytics::sales_centre {
namespace {

// Checks the order and invoice lists of the product and customer analysis windows against rows
// written straight into the test database. The fixture supplies the sellers, customers, products
// and movement types that orders and invoices point to, and the tests add their own documents.
// Apart from one test that calls the list query directly, they give a window its key, show it, set
// the period and click a refresh or print button. Results are read back as displayed text, so
// numbers carry a decimal comma and the cutting of amounts is checked together with their
// formatting.
class SalesAnalysisListsTest : public test::SalesCentreFixture {
 protected:
  void SetUp() override {
    SalesCentreFixture::SetUp();
    // The three movement types differ in their flags: VEND is a sale, DEVO a return and REME
    // neither, so a REME order drops out of the default sale group. The one customer reference is
    // ALFA's, for PA.
    conn().execute_script(
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('010010000001', 'JOAO'),"
        " ('010010000002', 'MARIA');"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES"
        " ('01000001', '000001', 'ALFA LTDA', 'ALFA'), ('01000002', '000002', 'BETA SA', 'BETA');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES"
        " ('PA', '1', 'CHAPA DE AÇO'), ('PB', '2', 'PERFIL D''ÁGUA');"
        "INSERT INTO Customer_Product (cusp_pkey, cusp_cust_fkey, cusp_prod_fkey, cusp_refe)"
        " VALUES ('R1', '01000001', 'PA', 'REF-ALFA');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_gera_nota, moty_venda,"
        " moty_devo) VALUES ('01VEND', 'VEND', 'VENDA', 1, 1, 0),"
        " ('01DEVO', 'DEVO', 'DEVOLUÇÃO', 1, 0, 1), ('01REME', 'REME', 'REMESSA', 1, 0, 0);");
  }
  // The key doubles as the order number shown in the list. A null seller is stored as NULL, not as
  // an empty text.
  void order(const char* key, const char* customer, const char* seller, const char* when,
             const char* movement = "01VEND") {
    conn().execute(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_sell_fkey,"
        " vivi_regi_date, vivi_moty_fkey) VALUES ($1, $1, $2, $3, $4::timestamp, $5)",
        {db::Value(key), db::Value(customer), seller ? db::Value(seller) : db::Value(),
         db::Value(when), db::Value(movement)});
  }
  // Numbers travel as text and are cast to numeric by the server, so values such as 1.005 arrive
  // exactly and the cutting tests do not hang on binary rounding.
  void item(const char* key, const char* order_key, const char* product, const char* qty,
            const char* invoiced, const char* cancelled, const char* length, const char* width,
            const char* price) {
    conn().execute(
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
        " seli_qty_faturado, seli_qty_cancelado, seli_comprimento, seli_largura,"
        " seli_unit_pric) VALUES ($1, $2, $3, $4::numeric, $5::numeric, $6::numeric,"
        " $7::numeric, $8::numeric, $9::numeric)",
        {db::Value(key), db::Value(order_key), db::Value(product), db::Value(qty),
         db::Value(invoiced), db::Value(cancelled), db::Value(length), db::Value(width),
         db::Value(price)});
  }
  // Writes one line and, the first time a document is named, its header. On a repeated document
  // the conflict clause drops the new header, so the customer, date, series, status and movement
  // of later calls have no effect; L1 to L3 share N1 that way.
  void invoice_line(const char* line, const char* doc, const char* customer, const char* product,
                    const char* qty, const char* price, const char* when = "2026-03-10 10:00",
                    const char* series = "1", const char* status = "4",
                    const char* movement = "01VEND") {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_cust_fkey,"
        " fiou_sell_fkey, fiou_date, fiou_seri, fiou_stat, fiou_moty_fkey) VALUES ($1, $1, $2,"
        " '010010000001', $3::timestamp, $4, $5, $6) ON CONFLICT DO NOTHING",
        {db::Value(doc), db::Value(customer), db::Value(when), db::Value(series), db::Value(status),
         db::Value(movement)});
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_qty, fiot_unit_pric) VALUES ($1, $2, $3, $4::numeric, $5::numeric)",
        {db::Value(line), db::Value(doc), db::Value(product), db::Value(qty), db::Value(price)});
  }
  static vb::DateTime day(int y, int m, int d) { return vb::DateSerial(y, m, d); }
  template <class W>
  void period(W& w, int tab, vb::DateTime from, vb::DateTime to) {
    (tab == 0 ? w.dtpEmissaoInicio_0 : w.dtpEmissaoInicio_1).SetValue(from);
    (tab == 0 ? w.dtpEmissaoFinal_0 : w.dtpEmissaoFinal_1).SetValue(to);
  }
  // Rows count from 1, and column 0 is the item's own text. The separator is also the decimal
  // comma: "24,00,8,00,4,00" is three values, "JOAO,," three rows with two blanks.
  static std::string column(ui::ListView& list, int sub) {
    std::string out;
    for (int i = 1; i <= list.ItemCount(); ++i)
      out += (i > 1 ? "," : "") + (sub == 0 ? list.Item(i).Text() : list.Item(i).SubItems(sub));
    return out;
  }
};

TEST_F(SalesAnalysisListsTest, MeasuresFollowLengthAndWidthAndTotalsAreCutToTheCent) {
  grant("MOSTRAR TODOS VENDEDORES");
  // Half a minute before midnight on the last day of the period, which is set below as a bare
  // date: the order is listed only if that day counts whole.
  order("O1", "01000001", "010010000001", "2026-03-15 23:59:30");
  order("O2", "01000002", nullptr, "2026-03-02 08:00");  // no seller: still listed
  // A measure of zero counts as one. The invoiced 4 becomes 4 x 2 x 3 = 24, then 4 x 2 = 8, then
  // 4; the open quantity, 10 - 4 - 1 = 5, becomes 30, 10 and 5 in the same way.
  item("I1", "O1", "PA", "10", "4", "1", "2", "3", "1");
  item("I2", "O2", "PA", "10", "4", "1", "2", "0", "1");
  item("I3", "O2", "PA", "10", "4", "1", "0", "0", "1");
  frmProduct_Analise_VendasFat w;
  w.CurrentKey("PA");
  w.Show();
  period(w, 0, day(2026, 3, 1), day(2026, 3, 15));
  w.cboOrderPedido.SetListIndex(2);  // by order number
  w.cmdRefreshGridPedido_Click();
  EXPECT_EQ(column(w.lvwPedidos, 0), "O1,O2,O2");
  EXPECT_EQ(column(w.lvwPedidos, 3), "24,00,8,00,4,00");
  EXPECT_EQ(column(w.lvwPedidos, 4), "30,00,10,00,5,00");
  EXPECT_EQ(column(w.lvwPedidos, 7), "JOAO,,");

  conn().execute("DELETE FROM Sell_Order_Iten");
  item("I4", "O1", "PA", "2", "1.005", "0", "0", "0", "10.129");
  item("I5", "O1", "PA", "2", "2", "0", "0", "0", "3");
  w.cmdRefreshGridPedido_Click();
  // The quantity is cut before it is multiplied: 1.005 becomes 1.00, which at 10.129 gives 10.12
  // after the cut, and 2 x 3 adds 6.00. With the quantity uncut the first line would be 10.17 and
  // the total 16,17.
  EXPECT_EQ(w.panPedido_TotalFaturado.Caption(), "16,12");
}

TEST_F(SalesAnalysisListsTest, TheCustomerWindowFiltersByMovementGroupProductAndSellerScope) {
  conn().execute("UPDATE VOQ_User SET cuse_empl_fkey = '010010000001'");  // own seller
  order("O1", "01000001", "010010000001", "2026-03-10 10:00");
  order("O2", "01000001", "010010000001", "2026-03-10 10:00", "01REME");
  order("O3", "01000001", "010010000002", "2026-03-10 10:00");  // another seller's
  item("I1", "O1", "PA", "1", "0", "0", "0", "0", "5");
  item("I2", "O2", "PB", "1", "0", "0", "0", "0", "5");
  item("I3", "O3", "PA", "1", "0", "0", "0", "0", "5");
  frmCustomer_Analise_VendasFat w;
  w.CurrentKey("01000001");
  w.Show();
  period(w, 0, day(2026, 3, 10), day(2026, 3, 10));
  struct Case {
    const char* name;
    std::function<void()> choose;
    std::string orders;
  };
  // The cases share one window and their choices add up, so their order matters: the last one
  // still relies on "every movement" from the second, without which the REME order O2 would stay
  // hidden.
  const Case cases[] = {
      {"sale movements, own seller only", [] {}, "O1"},
      {"every movement", [&] { w.cboMovimento_0.SetListIndex(1); }, "O1,O2"},
      {"partial description with a quote",
       [&] {
         // Typed in lower case and with a quote, the text must still find PERFIL D'ÁGUA, so the
         // quote has to reach the query as data.
         w.optParcial_0.SetValue(true);
         w.txtProd_Parcial_0.SetText("d'água");
       },
       "O2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.choose();
    w.cmdRefreshGridPedido_Click();
    std::string orders;
    for (int r = 1; r < w.flxPedidos.Rows() - 1; ++r)
      orders += (r > 1 ? "," : "") + w.flxPedidos.TextMatrix(r, 0);
    EXPECT_EQ(orders, c.orders);
    EXPECT_EQ(w.flxPedidos.TextMatrix(w.flxPedidos.Rows() - 1, 3), "TOTAL");
  }
  EXPECT_EQ(w.flxPedidos.TextMatrix(1, 2), "");  // no reference of PB for this customer
}

TEST_F(SalesAnalysisListsTest, InvoiceLinesAreCutBeforeAddingAndSeriesAndStatusCompareWhole) {
  grant("MOSTRAR TODOS VENDEDORES");
  for (const char* line : {"L1", "L2", "L3"})
    invoice_line(line, "N1", "01000001", "PA", "1", "10.005", "2026-03-15 23:59:30");
  invoice_line("L4", "N2", "01000002", "PA", "1", "1", "2026-03-10 10:00", "15", "4");
  invoice_line("L5", "N3", "01000002", "PA", "1", "1", "2026-03-10 10:00", "5", "5");
  frmProduct_Analise_VendasFat w;
  w.CurrentKey("PA");
  w.Show();
  period(w, 1, day(2026, 3, 1), day(2026, 3, 15));
  w.tabVendas.SetTab(SalesAnalysisForm::kTabNotas);
  w.cmdRefreshGridNota_Click();
  EXPECT_EQ(w.lvwNotas.ItemCount(), 5);
  ui::add_keyed(w.cboCustDist(1), "ALFA", "01000001");
  w.cmdRefreshGridNota_Click();
  EXPECT_EQ(column(w.lvwNotas, 0), "N1,N1,N1");
  // Each line is 1 x 10.005, cut to 10.00 before the sum; adding first would give 30.015.
  EXPECT_EQ(w.panTotalFaturado.Caption(), "30,00");
  EXPECT_EQ(w.lvwNotas.Item(1).SubItems(3), "1,000");

  w.cboCustDist(1).Clear();
  w.cboSerie.SetListIndex(w.cboSerie.ListCount() - 1);  // "5 - Devolução (NF do Cliente)"
  ASSERT_EQ(w.cboStatus.ListCount(), 1);
  EXPECT_EQ(w.cboStatus.List(0), "5 - Lançada");
  w.cmdRefreshGridNota_Click();
  EXPECT_EQ(column(w.lvwNotas, 0), "N3");  // series "15" is not series "1" nor "5"
}

TEST_F(SalesAnalysisListsTest, ASaleReturnGroupWithoutTypesListsNothing) {
  // No type is a return any more, so the group is empty. It must then match nothing instead of
  // dropping its condition, which would list L1. The second query, with all movements, finds the
  // line and so shows that no other part of the filter was hiding it.
  conn().execute("UPDATE Moviment_Type SET moty_devo = 0");
  DocumentFilter f;
  f.subject = Subject::Customer;
  f.key = "01000001";
  f.movements = Movements::SaleReturns;
  invoice_line("L1", "N1", "01000001", "PA", "1", "1", "2026-03-10 10:00", "1", "4", "01DEVO");
  EXPECT_TRUE(invoice_items(conn(), f).EOF_());
  f.movements = Movements::All;
  EXPECT_FALSE(invoice_items(conn(), f).EOF_());
}

TEST_F(SalesAnalysisListsTest, ThePrintsPreviewTheListedLinesWithThePeriod) {
  grant("MOSTRAR TODOS VENDEDORES");
  grant("IMPRIMIR NOTA DE SAÍDA POR PRODUTO");
  grant("IMPRIMIR PEDIDO VENDA POR PRODUTO");
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('Report_Directory', $1)"
      " ON CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, '')))"
      " DO UPDATE SET sett_valu = excluded.sett_valu",
      {db::Value(voq::test::source_path("analytics/reports"))});
  invoice_line("L1", "N1", "01000001", "PA", "2", "3", "2026-03-10 10:00");
  order("O1", "01000001", "010010000001", "2026-03-10 10:00");
  item("I1", "O1", "PA", "10", "4", "1", "0", "0", "1");
  frmProduct_Analise_VendasFat w;
  w.CurrentKey("PA");
  w.Show();
  period(w, 1, day(2026, 3, 1), day(2026, 3, 15));
  period(w, 0, day(2026, 3, 1), day(2026, 3, 15));
  ASSERT_TRUE(w.cmdPrintFiscal_Out.Enabled());
  for (ui::CommandButton* button : {&w.cmdPrintFiscal_Out, &w.cmdPrint_Pedido}) {
    button->Click();
    std::string text;
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible())
        for (const std::string& l : reports::page_lines(p->report()->Render(), 0)) text += l + "\n";
    EXPECT_NE(text.find("01/03/2026 a 15/03/2026"), std::string::npos) << text;
    EXPECT_NE(text.find("ALFA LTDA"), std::string::npos) << text;
    // Closing the preview keeps the first report's text out of the second round, where it could
    // satisfy the checks in place of the second report.
    frmPreview_Crystal::close_all();
  }
}

}  // namespace
}  // namespace analytics::sales_centre
