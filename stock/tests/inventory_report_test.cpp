// The inventory count reports: the file and selection of each report type and count, the
// checks of the print, and every template previewed from the real files with counted data.
#include <gtest/gtest.h>

#include <set>

#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/session_context.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "stock/inventory/count_store.h"
#include "stock/inventory/inventory_store.h"
#include "stock/screens/inventory/frmInventoryReport.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

// The helpers write processes and counts straight to the store through the session's connection,
// so a test decides exactly which products each count holds before it opens the report form.
class InventoryReportTest : public StockAreaTest {
 protected:
  std::string process() {
    inventory::NewProcess p{"Geral", vb::DateTime::from_parts(2026, 3, 1), kMain, "M", false};
    return inventory::create_process(Session().Connection(), p);
  }
  // The assertion sits in a void helper, so a refused count marks the test as failed but returns
  // from this helper alone; the test body goes on.
  void count(const std::string& inv, int n, const std::string& product, double qty) {
    inventory::CountLine line{product, qty, std::to_string(qty), 2.5, "S"};
    ASSERT_TRUE(inventory::register_count(Session().Connection(), inv, n, line,
                                          vb::DateTime::from_parts(2026, 3, 2), "ANA", false));
  }
  frmInventoryReport& open() {
    frmInventoryReport& f = Forms().renew<frmInventoryReport>();
    f.Show();
    return f;
  }

  ui_test::TestHost host;
};

TEST_F(InventoryReportTest, EachTypeAndCountNamesItsFileAndSelection) {
  const std::string inv = process();
  frmInventoryReport& f = open();
  struct Case {
    int type;
    ui::OptionButton* count;
    const char* file;
    std::string selection;
  };
  // The count number appears both in the table name and in the column prefix, so a mix-up of
  // either would show in the comparison below. The process key is quoted as text.
  const std::string c1 = "{inventory_count_1.ivt1_inve_fkey}='" + inv + "'";
  const std::string c2 = "{inventory_count_2.ivt2_inve_fkey}='" + inv + "'";
  const std::string c3 = "{inventory_count_3.ivt3_inve_fkey}='" + inv + "'";
  // Types 0 and 1 follow the chosen count. Types 3 and 4 bring their own: type 3 runs with the
  // second count chosen and still selects c1, type 4 runs with the first and still selects c2.
  const Case cases[] = {
      {0, &f.optCont1, "Stock_ContagemProdutos1.rpt", c1},
      {0, &f.optCont2, "Stock_ContagemProdutos2.rpt", c2},
      {1, &f.optCont3, "Stock_ContagemNaoProdutos.rpt", c3},
      {2, &f.optCont3, "Stock_Diferenca.rpt", c1 + " and " + c2},  // the count is ignored
      {3, &f.optCont2, "Stock_Contagem1nao2.rpt", c1},
      {4, &f.optCont1, "Stock_Contagem2nao1.rpt", c2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    f.cboType.SetListIndex(c.type);
    c.count->SetValue(true);
    Cls_Crystal report;
    ASSERT_TRUE(f.prepare(report));
    EXPECT_EQ(report.report_filename(), c.file);
    EXPECT_EQ(report.SelectionFormula(), c.selection);
  }
  // Index -1 clears the type. The answer is queued before prepare, because prepare itself raises
  // the message and then returns false.
  f.cboType.SetListIndex(-1);
  host.answer("Especifique o Tipo de Relatório!", ui::vbOK);
  Cls_Crystal none;
  EXPECT_FALSE(f.prepare(none));
  f.Unload();
}

TEST_F(InventoryReportTest, WithoutAnInventoryThePrintAsksForOne) {
  frmInventoryReport& f = open();
  // No process was created in this test, so the list is empty and the print stops at the message.
  EXPECT_EQ(f.cboInventario.ListCount(), 0);
  host.answer("Selecione o processo de inventário primeiro.", ui::vbOK);
  f.cmdPrinter_Click();
  f.Unload();
}

TEST_F(InventoryReportTest, EveryReportPreviewsTheCountsOfTheChosenInventory) {
  for (const char* p : {"A", "B", "C"}) product(p);
  const std::string inv = process();
  count(inv, 1, "A", 3);
  count(inv, 1, "B", 4);
  count(inv, 2, "A", 5);
  count(inv, 2, "C", 1);
  count(inv, 3, "A", 5);
  // The setting has to end in a slash here, so one is added to the source path. It is written
  // before the form opens.
  conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                 {db::Value(voq::test::source_path("stock/reports") + "/")});
  frmInventoryReport& f = open();
  // Every count is paired with every type, including the types whose selection does not depend on
  // the count, so no combination may fail to open a preview.
  for (ui::OptionButton* count : {&f.optCont1, &f.optCont2, &f.optCont3})
    for (int type = 0; type < f.cboType.ListCount(); ++type) {
      SCOPED_TRACE(f.cboType.List(type) + " " + count->Caption());
      count->SetValue(true);
      f.cboType.SetListIndex(type);
      f.cmdPrinter_Click();
      // The preview is looked up among the host's forms. The visibility check and the Unload at
      // the end of each round keep a preview of an earlier round from being taken for the new one.
      frmPreview_Crystal* preview = nullptr;
      for (ui::Form* form : host.forms())
        if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) preview = p;
      ASSERT_NE(preview, nullptr);
      EXPECT_EQ(preview->Caption(), "Relatórios de Inventario - PREVIEW");
      EXPECT_GE(preview->page_count(), 1);
      preview->Unload();
    }

  // What each report lists of the counts above (A 3/5/5, B 4/-/-, C -/1/-).
  struct Case {
    int type;
    ui::OptionButton* count;
    std::vector<std::string> listed, left_out;
  };
  // Type 2 lists A, counted 3 and then 5, and leaves out B and C, which one of the two counts
  // lacks. Type 3 lists B, found in the first count but not the second; type 4 lists C, the
  // reverse. Type 1 lists what the chosen count lacks: C for the first, B and C for the third.
  const Case cases[] = {
      {0, &f.optCont1, {"A", "B"}, {"C"}}, {1, &f.optCont1, {"C"}, {"A", "B"}},
      {1, &f.optCont3, {"B", "C"}, {"A"}}, {2, &f.optCont1, {"A"}, {"B", "C"}},
      {3, &f.optCont1, {"B"}, {"A", "C"}}, {4, &f.optCont1, {"C"}, {"A", "B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(f.cboType.List(c.type) + " " + c.count->Caption());
    f.cboType.SetListIndex(c.type);
    c.count->SetValue(true);
    Cls_Crystal report;
    ASSERT_TRUE(f.prepare(report));
    std::shared_ptr<reports::Report> prepared = report.ShowReport(false, true, false);
    ASSERT_TRUE(prepared);
    // Whole text runs are collected, so a code matches only a run that equals it. The letter A
    // inside a heading does not count as product A.
    std::set<std::string> texts;
    for (const reports::Page& page : prepared->Render().pages)
      for (const reports::PageItem& item : page.items)
        if (const auto* run = std::get_if<reports::TextRun>(&item)) texts.insert(run->text);
    for (const std::string& code : c.listed) EXPECT_TRUE(texts.count(code)) << code;
    for (const std::string& code : c.left_out) EXPECT_FALSE(texts.count(code)) << code;
  }
  f.Unload();
}

}  // namespace
}  // namespace stock::test
