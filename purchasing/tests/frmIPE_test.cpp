// The delivery-time index window: its defaults, processing with the drill-down from supplier
// to receipt, a failed run that keeps the last result, printing its own run, the look-ups and
// the menu command.
#include "purchasing/screens/supplier_rating/frmIPE.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/app_title.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "purchasing/screens/supplier_rating/rating_commands.h"
#include "purchasing/tests/ipe_fixture.h"
#include "shell/commands/command_registry.h"

namespace purchasing {
namespace {

// Fixture for the window tests. The inherited helpers fill the tables, a test then opens a frmIPE
// on them, and process() starts a calculation whose results are read back from the three grids.
// Dates are offsets from today, so expected day counts stay the same whenever the tests run.
class IpeWindowTest : public test::IpeTest {
 protected:
  // The worked example: supplier X with items A (95) and B (100), supplier Y late on one item.
  void example() {
    // The two ranges meet at 90 and 89.99, so both example scores find a class. Both rows carry
    // the same deduction of 2 points per day late, so the result does not depend on which row
    // supplies the window's default.
    class_range("A", "100", "90", "A", "2");
    class_range("B", "89.99", "0", "B", "2");
    supplier("01000001", "X");
    supplier("01000002", "Y");
    product("PA", "ARRUELA");
    product("PB", "BUCHA");
    order("PO1", "01000001", "", -20);
    order("PO2", "01000002", "", -19);
    // Of 100 ordered, 60 arrive on day -12, before the due day -10, 30 arrive five days late, and
    // 10 stay open. This one item therefore covers the on-time, late and undelivered cases.
    item("IA", "PO1", "PA", "100", "0", -10);
    receipt("D1", "01000001", -12, -5, "F1", "IA", "60");
    receipt("D2", "01000001", -5, -4, "F2", "IA", "30");
    item("IB", "PO1", "PB", "50", "0", -10);
    receipt("D1", "01000001", -12, -5, "F3", "IB", "50");
    // Delivered in full but only today, 10 days after the due date: 100 - 10 * 2 = 80, which falls
    // in class B.
    item("IC", "PO2", "PA", "10", "0", -10);
    receipt("D3", "01000002", 0, 0, "F4", "IC", "10");
  }
  // The answer is queued before the click because the confirmation is asked while the click is
  // being handled. The calculation has finished when this returns, so callers read the grids
  // straight away.
  void process(frmIPE& f) {
    host.answer("Confirma cálculo de IPE conforme parâmetros definidos?", ui::vbYes);
    f.cmdRefreshGrid.user_click();
  }
  // Joins the first cols cells of row r with bars, so one comparison covers both the values and
  // the column order. Row 0 is the heading; data starts at row 1.
  static std::string row(const ui::FlexGrid& grid, int r, int cols) {
    std::string out;
    for (int c = 0; c < cols; ++c) out += (c ? "|" : "") + grid.TextMatrix(r, c);
    return out;
  }

  // Belongs to the fixture so that it outlives the forms, which are locals of the test bodies. It
  // supplies the scripted answers and lists the open forms.
  ui_test::TestHost host;
};

TEST_F(IpeWindowTest, ANewWindowStartsFromTheClassTableAndTheLastThirtyDays) {
  {
    frmIPE f;
    f.Show();
    EXPECT_EQ(f.txtDesconto.Value(), 0);  // no class range
    EXPECT_EQ(f.flg_Class.Rows(), 1);
    f.Unload();
  }
  // B is stored before A, yet the grid must list A first, and the trailing blank in "B " must be
  // gone when shown. The differing deductions, 2.5 and 9, make the default depend on the row used,
  // so either is accepted below.
  class_range("B", "89.99", "70", "B ", "2.5");
  class_range("A", "100", "90", "A", "9");
  supplier_type("T1", "INDÚSTRIA");
  frmIPE f;
  f.Show();
  EXPECT_EQ(f.dtpInicio.Value(), vb::DateAdd("d", -30, vb::Date()));
  EXPECT_EQ(f.dtpFim.Value(), vb::Date());
  EXPECT_TRUE(f.txtDesconto.Value() == 2.5 || f.txtDesconto.Value() == 9);
  // Two fixed entries come before the one stored type, which is why T1 is at index 2.
  ASSERT_EQ(f.cboTipoFornecedor.ListCount(), 3);
  EXPECT_EQ(f.cboTipoFornecedor.List(0), "<TODOS>");
  EXPECT_EQ(f.cboTipoFornecedor.List(1), "<INDEFINIDO>");
  EXPECT_EQ(ui::key_of(f.cboTipoFornecedor, 2), "T1");
  EXPECT_EQ(f.cboTipoFornecedor.ListIndex(), 0);
  // The two detail tabs stay hidden until a calculation has produced something to drill into.
  EXPECT_TRUE(f.tabIPE.TabVisible(0));
  EXPECT_FALSE(f.tabIPE.TabVisible(1));
  EXPECT_FALSE(f.tabIPE.TabVisible(2));
  EXPECT_EQ(f.flgIPE_3.Rows(), 1);
  ASSERT_EQ(f.flg_Class.Rows(), 3);
  EXPECT_EQ(row(f.flg_Class, 1, 4), "A|100,00|90,00|A");
  EXPECT_EQ(row(f.flg_Class, 2, 4), "B|89,99|70,00|B");
  EXPECT_EQ(f.cboRpt.List(0), "IPE Nível 3");
  EXPECT_EQ(ui::selected_key(f.cboRpt), "Stock_IPE_N3.rpt");
  f.Unload();
}

TEST_F(IpeWindowTest, ProcessingShowsSuppliersAndDrillsDownToTheReceipts) {
  example();
  frmIPE f;
  f.Show();
  // Answering no must leave only the heading row in the grid and store nothing.
  host.answer("Confirma cálculo de IPE conforme parâmetros definidos?", ui::vbNo);
  f.cmdRefreshGrid.user_click();
  EXPECT_EQ(f.flgIPE_3.Rows(), 1);
  EXPECT_EQ(count("Report_IPE_N1"), 0);

  process(f);
  ASSERT_EQ(f.flgIPE_3.Rows(), 3);
  // X is the average of its items weighted by ordered quantity: 95 * 100/150 + 100 * 50/150 =
  // 63.33 + 33.33, shown as 96,67. The fourth column holds the supplier key.
  EXPECT_EQ(row(f.flgIPE_3, 1, 4), "X|96,67|A|01000001");
  EXPECT_EQ(row(f.flgIPE_3, 2, 4), "Y|80,00|B|01000002");
  EXPECT_TRUE(f.tabIPE.TabVisible(1));
  EXPECT_TRUE(f.tabIPE.TabVisible(2));

  // No row picked: a double-click on the header does nothing; tab 1 shows every supplier.
  EXPECT_EQ(f.flgIPE_3.Row(), 0);
  f.flgIPE_3_DblClick();
  EXPECT_EQ(f.tabIPE.Tab(), 0);
  f.tabIPE.user_select_tab(1);
  EXPECT_EQ(f.cboFornecedor.List(f.cboFornecedor.ListIndex()), "<TODOS>");
  // Heading plus three items: two of X and one of Y.
  ASSERT_EQ(f.flgIPE_2.Rows(), 4);
  EXPECT_EQ(row(f.flgIPE_2, 1, 7).substr(0, 18), "PO1|PA|ARRUELA|100");

  // Supplier X picked on level 3: its two items, banded by order.
  f.tabIPE.user_select_tab(0);
  f.flgIPE_3.user_double_click_cell(1, 0);
  EXPECT_EQ(f.tabIPE.Tab(), 1);
  EXPECT_EQ(ui::selected_key(f.cboFornecedor), "01000001");
  ASSERT_EQ(f.flgIPE_2.Rows(), 3);
  const std::string due = vb::Format(db::Value(vb::DateAdd("d", -10, vb::Date())), "Short Date");
  // 63,33 is the item's share of the supplier index, 95 * 100/150. The last three columns carry
  // the supplier, product and order keys, the same keys the level 1 lists must select after the
  // double-click.
  EXPECT_EQ(row(f.flgIPE_2, 1, 10),
            "PO1|PA|ARRUELA|100,000|" + due + "|95,00|63,33|01000001|PA|PO1");
  EXPECT_EQ(row(f.flgIPE_2, 2, 7), "PO1|PB|BUCHA|50,000|" + due + "|100,00|33,33");
  // Both items belong to PO1, so the first cell of one row and the seventh of the next share a
  // colour.
  EXPECT_EQ(f.flgIPE_2.cell(1, 0).back_color, ui::RGB(237, 235, 254));
  EXPECT_EQ(f.flgIPE_2.cell(2, 6).back_color, ui::RGB(237, 235, 254));

  // Item A of order PO1 picked on level 2: its receipts and open balance only.
  f.flgIPE_2.user_double_click_cell(1, 0);
  EXPECT_EQ(f.tabIPE.Tab(), 2);
  EXPECT_EQ(ui::selected_key(f.cboFornecedor_N1), "01000001");
  EXPECT_EQ(ui::selected_key(f.cboPedidos), "PO1");
  EXPECT_EQ(ui::selected_key(f.cboProdutos), "PA");
  EXPECT_EQ(f.cboProdutos.List(f.cboProdutos.ListIndex()), "PA - ARRUELA");
  // Heading, two receipts and the open balance.
  ASSERT_EQ(f.flgIPE_1.Rows(), 4);
  const std::string promised =
      vb::Format(db::Value(vb::DateAdd("d", -10, vb::Date())), "dd/MM/yyyy");
  const std::string issued = vb::Format(db::Value(vb::DateAdd("d", -5, vb::Date())), "dd/MM/yyyy");
  // Five days late costs 5 * 2 points, leaving 90. The receipt covers 30 of 100 ordered, so it
  // adds 90 * 30% = 27. With 60 from the on-time receipt and 8 from the balance, this gives the
  // item's 95.
  EXPECT_EQ(row(f.flgIPE_1, 2, 11), "PO1|ARRUELA|100,000|" + promised + "|" + issued +
                                        "|30,000|D2|5 Dias|90,00|30,00%|27,00");
  // The undelivered 10 have no document or date, so lateness is counted up to today: 10 days, 80
  // points, 10% of the order, 8.
  EXPECT_EQ(row(f.flgIPE_1, 3, 11),
            "PO1|ARRUELA|100,000|" + promised + "|N/A|10,000|N/A|10 Dias|80,00|10,00%|8,00");

  // All orders of the supplier again: every level-1 row of X.
  f.cboPedidos.user_select(0);
  // Going back to all orders also drops the product choice, leaving one entry in that list. The
  // grid then gains the single receipt of item B, which has no balance row because it arrived
  // complete.
  EXPECT_EQ(f.cboProdutos.ListCount(), 1);
  EXPECT_EQ(f.flgIPE_1.Rows(), 5);
  f.Unload();
}

TEST_F(IpeWindowTest, AFailedRunLeavesNothingAndKeepsTheLastResult) {
  example();
  frmIPE f;
  f.Show();
  process(f);
  const std::string first = f.Run();
  ASSERT_FALSE(first.empty());
  const long level1 = count("Report_IPE_N1");
  // The trigger is created after the first calculation has succeeded, so only the second one meets
  // it. It refuses level 3 rows alone, and the checks below show that no level keeps rows of the
  // failed run.
  conn().execute(
      "CREATE FUNCTION ipe_refuse() RETURNS trigger LANGUAGE plpgsql AS"
      " $$BEGIN RAISE EXCEPTION 'no room'; END$$;"
      "CREATE TRIGGER ipe_refuse BEFORE INSERT ON Report_IPE_N3 FOR EACH ROW EXECUTE FUNCTION"
      " ipe_refuse()");
  host.answer("Confirma cálculo de IPE conforme parâmetros definidos?", ui::vbYes);
  host.answer(ui::vbOK);  // the failure is told
  f.cmdRefreshGrid.user_click();
  EXPECT_EQ(f.Run(), first);
  EXPECT_EQ(count("Report_IPE_N1"), level1);
  EXPECT_EQ(other_runs_rows(first), 0);
  EXPECT_EQ(row(f.flgIPE_3, 1, 3), "X|96,67|A");
  f.Unload();
  // Closing the window removes its run.
  EXPECT_EQ(count("Report_IPE_N1") + count("Report_IPE_N2") + count("Report_IPE_N3"), 0);
}

TEST_F(IpeWindowTest, ThePrintShowsThisWindowsRunOnly) {
  example();
  // The preview reads its report definition from here, so this is set before printing.
  report_directory(voq::test::source_path("purchasing/reports"));
  // Another user's run of supplier Y alone.
  frmIPE other;
  other.Show();
  other.perDistribuidor.AddEntry("01000002", "Y");
  process(other);
  frmIPE f;
  f.Show();
  f.perDistribuidor.AddEntry("01000001", "X");
  process(f);
  // No report is chosen here; the level 3 report is the one preselected.
  f.cmdPrint.user_click();
  frmPreview_Crystal* preview = nullptr;
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form)) preview = p;
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Caption(), "IPE Nível 3 - PREVIEW");
  const std::string& shown = preview->crxViewer.Text();
  EXPECT_NE(shown.find("Período de Entrega: " +
                       vb::Format(db::Value(vb::DateAdd("d", -30, vb::Date())), "dd/MM/yyyy")),
            std::string::npos);
  EXPECT_NE(shown.find("X"), std::string::npos);
  EXPECT_NE(shown.find("96,67"), std::string::npos);
  // 80,00 is Y's index, so finding it would mean the other run was printed too. X's open balance
  // also scores 80,00, but that figure belongs to level 1 and not to this report.
  EXPECT_EQ(shown.find("80,00"), std::string::npos) << shown;
  preview->tbrCrystal_C.user_click("Sair");
  f.Unload();
  other.Unload();
}

TEST_F(IpeWindowTest, BuyerAndSupplierLookUps) {
  employee("010010000012", "COMPRADOR", "0000012");
  supplier("01000042", "FORNECEDOR 42");
  frmIPE f;
  f.Show();
  std::string key;
  bool found = false;
  // The short code 12 must be completed to the stored 0000012, while the key returned and used as
  // the calculation parameter is the longer employee key.
  f.perComprador.SetCode("12");
  f.perComprador_Search(key, found, ui::kLookupCode);
  EXPECT_TRUE(found);
  EXPECT_EQ(f.perComprador.Code(), "0000012");
  EXPECT_EQ(key, "010010000012");
  EXPECT_EQ(f.perComprador.Description(), "COMPRADOR");
  EXPECT_EQ(f.Parameters().buyer_key, "010010000012");

  // found is still true from the previous search, so this also proves that a miss writes false.
  // The earlier buyer must be cleared as well, or the next calculation would filter by someone no
  // longer shown.
  f.perComprador.SetCode("99");
  f.perComprador_Search(key, found, ui::kLookupCode);
  EXPECT_FALSE(found);
  EXPECT_EQ(f.Parameters().buyer_key, "");

  // A short supplier code is filled as the supplier record stores it.
  f.perDistribuidor.user_type("42");
  f.perDistribuidor.leaving_focus();
  ASSERT_EQ(f.perDistribuidor.ListCount(), 1);
  EXPECT_EQ(f.perDistribuidor.GetPkey(0), "01000042");
  EXPECT_EQ(f.Parameters().suppliers, std::vector<std::string>{"01000042"});
  f.Unload();
}

TEST_F(IpeWindowTest, TheMenuCommandShowsTheOneWindow) {
  shell::CommandRegistry registry;
  add_rating_commands(registry);
  const shell::CommandRegistry::Handler* command = registry.find("CALL_Compras_IPE");
  ASSERT_NE(command, nullptr);
  (*command)();
  // The window is fetched from the shared form instances, and being visible shows that the command
  // opened this very object.
  frmIPE& f = Forms().get<frmIPE>();
  EXPECT_TRUE(f.Visible());
  (*command)();
  // Comparing addresses proves that the second call reused the window instead of creating another.
  EXPECT_EQ(&Forms().get<frmIPE>(), &f);
  f.Unload();
}

}  // namespace
}  // namespace purchasing
