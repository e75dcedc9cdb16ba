// One customer's financial position and the finance audit grids through the headless Host,
// opened by the sales information centre's services as the program's start installs them.
#include <gtest/gtest.h>

#include "analytics/sales/sales_centre_services.h"
#include "app/program_services.h"
#include "core/session/session_context.h"
#include "finance/reports/customer_position_store.h"
#include "finance/screens/reports/audit_grids.h"
#include "finance/screens/reports/frmCustomer_Analise_Finance.h"
#include "finance/screens/reports/frmFinance_Audit.h"
#include "finance/screens/titles/frmAccount_ToReceive_New.h"
#include "finance/tests/finance_test_fixture.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace finance::test {
namespace {

using reports::frmCustomer_Analise_Finance;
using reports::frmFinance_Audit;

// A window holding the grid the builders fill.
struct GridForm : ui::Form {
  GridForm() : ui::Form("frmGridTest") {}
  // One heading row and eight columns; the last one, index 7, receives the key of the document or
  // title behind a line.
  ui::FlexGrid grid{this, "grid", 1, 8};
};

class PositionAuditTest : public FinanceTest {
 public:
  // Customer 01000009 has an empty code on purpose: the position window is later expected to
  // answer it with a message. One movement type is marked as a sale and the other as a return, so
  // the audit grid has two groups to separate.
  void SetUp() override {
    FinanceTest::SetUp();
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia) VALUES"
        " ('01000001', '000001', 'CLIENTE UM LTDA', 'UM'), ('01000002', '000002', 'DOIS', 'D'),"
        " ('01000009', '', 'SEM CÓDIGO', 'X');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda, moty_devo)"
        " VALUES ('01V', 'V', 'VENDA', 1, 0), ('01D', 'D', 'DEVOLUÇÃO', 0, 1);"
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name) VALUES ('S1', '1');"
        "UPDATE Moviment_Finance_Type SET mofi_comissionado_tipo = 'C' WHERE mofi_pkey ="
        " '010001';"
        "UPDATE Moviment_Finance_Type SET mofi_comissionado_tipo = 'D' WHERE mofi_pkey ="
        " '010003'");
  }
  // Inserts an outgoing document with a fixed status and series; the series is named 1, which is
  // the fourth column in the expected rows. The seller defaults to the one the audit test filters
  // by.
  void document(const char* key, const char* number, const char* type, const char* value,
                vb::DateTime date, const char* seller = "0100100001") {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat, fiou_date, fiou_moty_fkey,"
        " fiou_sell_fkey, fiou_seri, fiou_valu, fiou_docu_numb) VALUES ($1, '4', $2, $3, $4,"
        " 'S1', $5, $6)",
        {db::Value(key), db::Value(date), db::Value(type), db::Value(seller),
         db::Value(money(value)), db::Value(number)});
  }
  // Creates a receivable and then overwrites its customer, number, dates and document link. Issue
  // and due date get the same day. An empty fiou is stored as null, so the title has no fiscal
  // document.
  std::string receivable(const char* customer, const char* value, const char* number,
                         vb::DateTime due, const char* fiou = "") {
    const std::string key = title(2, value);
    conn().execute(
        "UPDATE Account_ToReceive SET tore_cust_fkey = $2, tore_docu_numb = $3,"
        " tore_due__date = $4, tore_regi_date = $4, tore_fiou_fkey = NULLIF($5, '') WHERE"
        " tore_pkey = $1",
        {db::Value(key), db::Value(customer), db::Value(number), db::Value(due), db::Value(fiou)});
    return key;
  }
  // Reads the seven visible columns for comparison and leaves out the key in column 7, which the
  // tests check separately.
  static std::vector<std::string> row(const ui::FlexGrid& g, int r) {
    std::vector<std::string> out;
    for (int c = 0; c < 7; ++c) out.push_back(g.TextMatrix(r, c));
    return out;
  }
  // The day comes before the month, and the month defaults to March: day(20, 4) is 20 April 2026.
  static vb::DateTime day(int d, int m = 3) { return vb::DateTime::from_parts(2026, m, d); }

  ui_test::TestHost host;
};

TEST_F(PositionAuditTest, ThePositionListsTheCustomersTitlesUnderItsFiltersOnce) {
  const vb::DateTime today = day(15), tomorrow = day(16);
  receivable("01000001", "100", "1234/1", today, "NF1");
  receivable("01000001", "95", "A12", tomorrow);
  receivable("01000001", "300", "555", day(30));  // outside the opening's due dates
  receivable("01000002", "999", "1200", today);   // another customer
  // The document of the first title invoiced two orders.
  document("NF1", "1234", "01V", "100", day(1));
  // Both orders hang on NF1, so the joins produce title 1234/1 twice; the expected lists hold it
  // once.
  conn().execute_script(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb) VALUES ('P1', '7001'), ('P2', '7002');"
      "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_fiou_fkey, fise_vivi_fkey) VALUES"
      " ('NF1', 'P1'), ('NF1', 'P2')");
  // The shared filter covers 15 and 16 March for the first customer, which already excludes 555,
  // due on the 30th, and 1200, which belongs to the other customer although it contains 12.
  reports::PositionFilter f;
  f.customer = "01000001";
  f.due_from = today;
  f.due_to = tomorrow;
  struct Case {
    const char* what;
    std::function<void(reports::PositionFilter&)> change;
    std::vector<std::string> documents;
  };
  const Case cases[] = {
      {"due today or tomorrow", [](reports::PositionFilter&) {}, {"1234/1", "A12"}},
      {"document contains 12", [](auto& p) { p.document = "12"; }, {"1234/1", "A12"}},
      {"wild cards are literal", [](auto& p) { p.document = "%"; }, {}},
      {"any linked order", [](auto& p) { p.order = "7002"; }, {"1234/1"}},
      {"net 100 ± 5",
       [](auto& p) {
         // 100 - 5 = 95, so A12 with a net of 95 lies exactly on the lower bound and must be
         // included.
         p.range_column = reports::TitleColumn::Net;
         p.value = money("100");
         p.variation = money("5");
       },
       {"1234/1", "A12"}},
      {"net 100 ± 4.99",
       [](auto& p) {
         // The lower bound is now 95.01, and A12 drops out by one cent.
         p.range_column = reports::TitleColumn::Net;
         p.value = money("100");
         p.variation = money("4.99");
       },
       {"1234/1"}},
      {"descending by value",
       [](auto& p) {
         p.order_by = reports::TitleColumn::Nominal;
         p.descending = true;
       },
       {"1234/1", "A12"}},
      {"settled only", [](auto& p) { p.state = reports::TitleState::Settled; }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    reports::PositionFilter g = f;
    c.change(g);
    std::vector<std::string> documents;
    for (const reports::PositionTitle& t : reports::customer_titles(g))
      documents.push_back(t.document);
    EXPECT_EQ(documents, c.documents);
  }

  // The sales centre's "Financeiro": the window opens on the customer and lists on request.
  bool shown = false;
  // The handler has to be registered before the service opens the window further down, because the
  // checks run while that window is up. The shown flag proves afterwards that it was opened at
  // all.
  host.on_modal<frmCustomer_Analise_Finance>([&](frmCustomer_Analise_Finance& w) {
    shown = true;
    EXPECT_EQ(w.panCust_Desc.Caption(), "CLIENTE UM LTDA (UM)");
    EXPECT_EQ(w.flgAccount.Rows(), 1);
    // Typing into the document field ticks its box by itself; the order typed next must untick it
    // and empty the field.
    w.txtDocu_Numb.user_type("1234");
    EXPECT_EQ(w.chkDocumento.Value(), 1);
    w.txtPedido.user_type("70");  // the order filter takes over from the document
    EXPECT_EQ(w.chkDocumento.Value(), 0);
    EXPECT_EQ(w.txtDocu_Numb.Text(), "");
    w.cmdRefreshGrid_Click();
    // The heading plus one title: 70 matches both orders, 7001 and 7002, but they lead to the same
    // title, so it is listed and totalled once.
    ASSERT_EQ(w.flgAccount.Rows(), 2);
    EXPECT_EQ(w.panTotalEmissao.Caption(), "100,00");
    // Registered before the click on the details button, which opens the title window; that window
    // must show the selected title without allowing changes.
    host.on_modal<frmAccount_ToReceive_New>([](frmAccount_ToReceive_New& t) {
      EXPECT_FALSE(t.Updatable());
      EXPECT_EQ(t.txtDocu_Numb.Text(), "1234/1");
      t.Unload();
    });
    w.tbrPedidos.user_click("Detalhes");
    w.Unload();
  });
  // The services must be installed before sales_centre_services() is used to open the window.
  app::install_program_services();
  analytics::sales_centre::sales_centre_services().customer_finance("01000001");
  EXPECT_TRUE(shown);
  // The reply is queued ahead of the call, since the customer with the empty code is expected to
  // raise this message.
  host.answer("Propriedade \"CurrentKey\" não ajustada.", ui::vbOK);
  analytics::sales_centre::sales_centre_services().customer_finance("01000009");
}

TEST_F(PositionAuditTest, InvoicesAgainstTheirReceivablesPaintTheDifferencesAndTotalApart) {
  // The documents cover the cases in turn: receivables that match in two parts, one cent short,
  // missing altogether and 5 above the total; then a return, a document of another seller and one
  // dated after the period.
  document("N1", "1", "01V", "100", day(2));
  receivable("01000001", "60", "1/1", day(20), "N1");
  receivable("01000001", "40", "1/2", day(21), "N1");
  document("N2", "2", "01V", "50.01", day(3));
  receivable("01000001", "50", "2/1", day(20), "N2");
  document("N3", "3", "01V", "30", day(4));  // no receivables
  document("N4", "4", "01V", "20", day(5));
  receivable("01000001", "25", "4/1", day(20), "N4");  // above the total
  document("R1", "5", "01D", "10", day(6));
  document("O1", "6", "01V", "77", day(7), "0100100002");  // another seller
  document("N5", "7", "01V", "88", day(1, 4));             // after the period

  GridForm form;
  ui::FlexGrid& grid = form.grid;
  reports::MontaGrid_Fat_x_Tore(grid, {day(1), day(31), "0100100001"});
  // Heading, four sales, their total, a blank line, one return, its total and a closing blank line
  // make ten rows.
  ASSERT_EQ(grid.Rows(), 10);
  using V = std::vector<std::string>;
  EXPECT_EQ(row(grid, 1),
            (V{"VENDA", "02/03/2026", "1", "1", "R$ 100,00", "R$ 100,00", "R$ 0,00"}));
  // The difference is the document less its receivables: 50.01 - 50 = 0.01 here, and 20 - 25 = -5
  // for the fourth document.
  EXPECT_EQ(row(grid, 2)[6], "R$ 0,01");
  EXPECT_EQ(row(grid, 3)[5], "INEXISTENTE");
  EXPECT_EQ(row(grid, 4)[6], "-R$ 5,00");
  // Documents add up to 100 + 50.01 + 30 + 20 = 200.01 and receivables to 100 + 50 + 25 = 175. The
  // difference column adds amounts without their sign, 0.01 + 30 + 5 = 35.01, so an excess does
  // not cancel a shortfall.
  EXPECT_EQ(row(grid, 5), (V{"TOTAL", "", "", "", "R$ 200,01", "R$ 175,00", "R$ 35,01"}));
  EXPECT_EQ(row(grid, 6), V(7, ""));
  // Returns are not compared with receivables, so both columns say so and their total shows zero.
  EXPECT_EQ(row(grid, 7), (V{"DEVOLUÇÃO", "06/03/2026", "5", "1", "R$ 10,00", "N/A", "N/A"}));
  EXPECT_EQ(row(grid, 8), (V{"TOTAL", "", "", "", "R$ 10,00", "R$ 0,00", "R$ 0,00"}));
  EXPECT_EQ(row(grid, 9), V(7, ""));
  // A line that balances keeps the default colour and one with a difference is painted; bold is
  // expected for the document without receivables but not for the one that is a cent short.
  EXPECT_EQ(grid.cell(1, 0).back_color, ui::kDefaultColor);
  EXPECT_EQ(grid.cell(2, 0).back_color, ui::RGB(255, 192, 192));
  EXPECT_FALSE(grid.cell(2, 0).bold);
  EXPECT_TRUE(grid.cell(3, 3).bold);
  // The key column identifies the document behind a line; a total has none.
  EXPECT_EQ(grid.TextMatrix(1, 7), "N1");
  EXPECT_EQ(grid.TextMatrix(5, 7), "");

  // Returns alone: a zero total before them. Nothing at all: no total.
  reports::MontaGrid_Fat_x_Tore(grid, {day(6), day(6), ""});
  // Heading, the zero sales total, a blank line, the return, its total and a last blank line.
  ASSERT_EQ(grid.Rows(), 6);
  EXPECT_EQ(row(grid, 1), (V{"TOTAL", "", "", "", "R$ 0,00", "R$ 0,00", "R$ 0,00"}));
  EXPECT_EQ(row(grid, 2), V(7, ""));
  EXPECT_EQ(row(grid, 3)[0], "DEVOLUÇÃO");
  reports::MontaGrid_Fat_x_Tore(grid, {day(10), day(11), ""});
  EXPECT_EQ(grid.Rows(), 1);
}

TEST_F(PositionAuditTest, TheCommissionPositionGroupsTheTitlesByMonthOfDueDate) {
  document("N1", "1", "01V", "300", day(2));
  // Both titles come from one March document but are due in different months. The April one falls
  // due after the requested period and is still expected, so the period is not applied to the due
  // date.
  const std::string march = receivable("01000001", "100", "1/1", day(20), "N1");
  const std::string april = receivable("01000001", "200", "1/2", day(20, 4), "N1");
  post(2, april, kReverse, "15");  // a commission debit (a reversal takes back what was paid)
  GridForm form;
  ui::FlexGrid& grid = form.grid;
  reports::MontaGrid_Tore_Analitico(grid, {day(1), day(31), ""});
  using V = std::vector<std::string>;
  std::vector<V> rows;
  // Starts at 1 to skip the heading, so a grid row is the index in the expected list plus one.
  for (int r = 1; r < grid.Rows(); ++r) rows.push_back(row(grid, r));
  const V blank(7, "");
  // In the April group the debit of 15 shows as -15 in the fourth column and 15 in the sixth,
  // leaving 200 - 15 = 185. The closing line adds both months: 100 + 185 = 285.
  const std::vector<V> expected{
      {"", "MÊS/ANO: 03/2026", "", "", "", "", ""},
      blank,
      {"1/1", "UM", "R$ 100,00", "R$ 0,00", "R$ 100,00", "R$ 0,00", "R$ 100,00"},
      {"T. MÊS", "", "R$ 100,00", "R$ 0,00", "R$ 100,00", "R$ 0,00", "R$ 100,00"},
      blank,
      {"", "MÊS/ANO: 04/2026", "", "", "", "", ""},
      blank,
      {"1/2", "UM", "R$ 200,00", "-R$ 15,00", "R$ 200,00", "R$ 15,00", "R$ 185,00"},
      {"T. MÊS", "", "R$ 200,00", "-R$ 15,00", "R$ 200,00", "R$ 15,00", "R$ 185,00"},
      blank,
      {"TOTAL", "", "R$ 300,00", "-R$ 15,00", "R$ 300,00", "R$ 15,00", "R$ 285,00"}};
  EXPECT_EQ(rows, expected);
  // Row 8 is the April title with the debit; the colour goes on its second cell while the first
  // keeps the default.
  EXPECT_EQ(grid.cell(8, 1).back_color, ui::RGB(255, 128, 128));
  EXPECT_EQ(grid.cell(8, 0).back_color, ui::kDefaultColor);
  EXPECT_EQ(grid.TextMatrix(3, 7), march);

  // The sales centre's "Analisar": the window is filled for the period; a line without key
  // opens nothing, the title line its title read-only.
  bool shown = false;
  host.on_modal<frmFinance_Audit>([&](frmFinance_Audit& w) {
    shown = true;
    // The period given as two days is shown from the first midnight to the last second of the
    // final day.
    EXPECT_EQ(w.Caption(), "Auditoria: 01/03/2026 00:00:00 até 31/03/2026 23:59:59");
    EXPECT_EQ(w.flgGridFat.TextMatrix(1, 0), "VENDA");
    // Choosing another analysis empties the grid down to its heading; the refresh click then fills
    // it.
    w.cboTipoAnalise.user_select(1);
    EXPECT_EQ(w.flgGridFat.Rows(), 1);
    w.cmdRefreshGridFat_Click();
    // No handler for the title window is registered yet, so this click is made where nothing is
    // expected to open; the handler follows just before the click on the title's own line.
    w.flgGridFat.SetRow(4);  // "T. MÊS"
    w.tbrFat.user_click("Detalhes");
    w.flgGridFat.SetRow(3);
    host.on_modal<frmAccount_ToReceive_New>([](frmAccount_ToReceive_New& t) {
      EXPECT_FALSE(t.Updatable());
      t.Unload();
    });
    w.tbrFat.user_click("Detalhes");
    w.Unload();
  });
  app::install_program_services();
  // The empty seller asks for all sellers, as in the direct grid call above, so rows 3 and 4 are
  // the same lines here.
  analytics::sales_centre::sales_centre_services().finance_audit(day(1), day(31), "");
  EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace finance::test
