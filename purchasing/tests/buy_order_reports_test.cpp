// The purchase order reports: the filters as the report's selection formula and as the
// condition of a report's own query, the refusal without a report, and a print previewed from
// the area's template.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "platform/reports/page.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "purchasing/screens/buy_orders/browse/buy_order_browse_commands.h"
#include "purchasing/screens/buy_orders/browse/frm_Buy_Report.h"
#include "purchasing/tests/buy_order_fixture.h"
#include "shell/commands/command_registry.h"

namespace purchasing {
namespace {

// One filter gives two texts with the same clauses in the same order, joined by AND. The formula
// uses {table.column} names, OR for several suppliers, True and DATE(y,m,d); the sql uses bare
// column names, IN, 1 and quoted ISO dates. A filter left at its defaults must give an empty
// formula, not a dangling AND.
TEST(BuyReportCondition, EachFilterReachesBothTextsWithTypedValuesQuoted) {
  BuyReportFilter f;
  EXPECT_EQ(buy_report_condition(f).formula, "");
  f.site = "001";
  f.suppliers = {"01000001", "01000002"};
  // The typed document is trimmed and its quote doubled, so " PV'1 " becomes 'PV''1' in both
  // texts.
  f.document = " PV'1 ";
  f.origin = 2;
  f.type = 'V';
  f.from = vb::DateTime::from_parts(2024, 3, 1);
  // The last day is included whole: 15 March turns into "before 16 March", so orders registered at
  // any time on the 15th still match.
  f.to = vb::DateTime::from_parts(2024, 3, 15);
  const BuyReportCondition c = buy_report_condition(f);
  EXPECT_EQ(c.formula,
            "{buy_order.buyo_site} = '001' AND ({buy_order.buyo_dist_fkey} = '01000001' OR "
            "{buy_order.buyo_dist_fkey} = '01000002') AND {buy_order_iten.buoi_sell_code} = "
            "'PV''1' AND {buy_order.buyo_impo} = True AND {buy_order.buyo_regi_date} >= "
            "DATE(2024,3,1) AND {buy_order.buyo_regi_date} < DATE(2024,3,16) AND "
            "{buy_order_iten.buoi_type} = 'V'");
  EXPECT_EQ(c.sql,
            "buyo_site = '001' AND buyo_dist_fkey IN ('01000001', '01000002') AND buoi_sell_code "
            "= 'PV''1' AND buyo_impo = 1 AND buyo_regi_date >= '2024-03-01' AND buyo_regi_date < "
            "'2024-03-16' AND buoi_type = 'V'");
  // The condition is added with WHERE when the base query has none and with AND when it already
  // has one, here even in lower case. An empty sort column leaves out ORDER BY.
  EXPECT_EQ(buy_report_query("SELECT * FROM Buy_Order", "buyo_site = '1'", "buyo_pkey"),
            "SELECT * FROM Buy_Order WHERE buyo_site = '1' ORDER BY buyo_pkey");
  EXPECT_EQ(buy_report_query("SELECT * FROM Buy_Order where x = 1", "buyo_site = '1'", ""),
            "SELECT * FROM Buy_Order where x = 1 AND buyo_site = '1'");
}

class BuyOrderReportsTest : public test::BuyOrderTest {
 protected:
  // The preview and the report form are closed before the base fixture's own teardown runs.
  void TearDown() override {
    frmPreview_Crystal::close_all();
    Forms().unload<frm_Buy_Report>();
    BuyOrderTest::TearDown();
  }
};

TEST_F(BuyOrderReportsTest, TheMenuOpensTheReportsAndAPrintIsPreviewedFromItsTemplate) {
  conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                 {db::Value(voq::test::source_path("purchasing/reports") + "/")});
  save_new("63.00");
  shell::CommandRegistry registry;
  add_buy_order_browse_commands(registry);
  const auto* command = registry.find("CALL_Rpt_Pedidos_Compra");
  ASSERT_NE(command, nullptr);
  (*command)();
  frm_Buy_Report& f = Forms().get<frm_Buy_Report>();
  ASSERT_TRUE(f.Visible());
  // The answer is queued before the click, because the refusal opens inside it: no report type has
  // been chosen yet.
  host.answer("Especifique o Tipo de Relatório!", ui::vbOK);
  f.cmdPrinter_Click();
  ASSERT_EQ(f.cboType.ListCount(), 12);  // every purchase-order report of the form
  f.cboType.SetListIndex(1);
  f.cmdPrinter_Click();
  const frmPreview_Crystal* preview = nullptr;
  // Other forms are open at this point too, so the cast and the visibility check pick out the
  // preview.
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) preview = p;
  ASSERT_NE(preview, nullptr);
  ASSERT_NE(preview->pages(), nullptr);
  const std::vector<std::string> lines = reports::page_lines(*preview->pages(), 0);
  EXPECT_NE(
      std::find_if(lines.begin(), lines.end(),
                   [](const std::string& l) { return l.find("PRODUTO P1") != std::string::npos; }),
      lines.end());
}

}  // namespace
}  // namespace purchasing
