// The console's two lists as the form shows them through the headless Host: the documents'
// display texts, day counts and footer, the items without the columns a user may not see, and
// the command bar following the selected row and the marks.
#include <gtest/gtest.h>

#include "invoicing/screens/console/console_commands.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "invoicing/tests/invoice_console_fixture.h"

namespace invoicing::test {
namespace {

class ConsoleGridTest : public InvoiceConsoleTest {
 protected:
  void SetUp() override {
    InvoiceConsoleTest::SetUp();
    const vb::DateTime issued = vb::DateTime::from_parts(2024, 3, 1, 10);
    int n = 0;
    for (int exit_days : {2, 3, 5, -1}) {
      const std::string key = "D" + std::to_string(++n);
      doc({.key = key, .number = "000000000" + std::to_string(n), .date = issued});
      item(key, key + "I", "P1", 1, 100, n == 1 ? "5405" : "5102");
      if (exit_days >= 0)
        conn().execute(
            "UPDATE Fiscal_Document_Out SET fiou_out__date = fiou_date + $1 * interval '1 day'"
            " WHERE fiou_pkey = $2",
            {db::Value(exit_days), db::Value(key)});
    }
    item("D1", "D1J", "P2", 1, 100, "5102");
    conn().execute(
        "INSERT INTO CRM_Follow_UP (crmf_pkey, crmf_fiou_fkey) VALUES ('E1', 'D2');"
        "UPDATE Fiscal_Document_Out SET fiou_stat = '6' WHERE fiou_pkey = 'D4'");
    form.Show();
    form.dtrPeriodo.SetStartDate(std::nullopt);
    form.dtrPeriodo.SetEndDate(std::nullopt);
  }
  ui::ReportRecord& record_of(ui::ReportControl& grid, const std::string& key, int key_item) {
    for (int i = 0; i < grid.Records().Count(); ++i)
      if (grid.Records().Record(i).Item(key_item).Value().text_or_empty() == key)
        return grid.Records().Record(i);
    throw std::runtime_error("no row " + key);
  }
  void select(ui::ReportControl& grid, int row) {
    grid.user_select(grid.Rows().Row(row));
    form.Atualizar_Comandos();
  }
  bool on(int id) { return form.bar_control(id)->Enabled(); }

  frmManutNF form;
};

TEST_F(ConsoleGridTest, DocumentListShowsDayCountsCfopsAndFooter) {
  form.tabNF.SetTab(frmManutNF::kTabSintetico);
  form.RefreshGrid();
  ui::ReportControl& g = form.rptNF;
  EXPECT_EQ(form.stdStatus.Panel(2).Text(), "4 notas localizadas...");
  EXPECT_EQ(g.Columns().Find(console::kSynKey), nullptr);  // the key is never offered
  EXPECT_EQ(record_of(g, "D1", 9).Item(console::kSynExitDays).Caption(), "2 Dias");
  EXPECT_EQ(record_of(g, "D1", 9).Item(console::kSynCfops).Caption(), "5102/5405");
  ui::ReportRecord& none = record_of(g, "D4", 9);
  EXPECT_EQ(none.Item(console::kSynExitDate).Caption(), "Sem Data");
  EXPECT_EQ(none.Item(console::kSynExitDays).Caption(), "N/A");
  EXPECT_EQ(none.Item(console::kSynOrderDate).Caption(), "N/A");
  EXPECT_GE(record_of(g, "D2", 9).Item(console::kSynEvents).Icon(), 0);
  EXPECT_LT(record_of(g, "D1", 9).Item(console::kSynEvents).Icon(), 0);
  ASSERT_EQ(g.FooterRecords().Count(), 1);
  EXPECT_EQ(g.FooterRecords().Record(0).Item(console::kSynExitDays).Caption(), "3,33 Dias");
  EXPECT_EQ(g.FooterRecords().Record(0).Item(console::kSynRealExitDays).Caption(), "0 Dias");
}

TEST_F(ConsoleGridTest, CommandsFollowTheSelectedDocumentAndTheMarks) {
  form.tabNF.SetTab(frmManutNF::kTabSintetico);
  form.RefreshGrid();
  ui::ReportControl& g = form.rptNF;
  for (int i = 0; i < g.Rows().Count(); ++i) {
    if (g.Rows().Row(i).Record()->Item(9).Value().text_or_empty() != "D4") continue;
    select(g, i);  // the cancelled one
    EXPECT_FALSE(on(console::kCmdCancelar));
    EXPECT_FALSE(on(console::kCmdNfRetorno));
    EXPECT_TRUE(on(console::kCmdLotes));
  }
  select(g, 0);
  EXPECT_TRUE(on(console::kCmdNfRetorno));
  g.user_check(g.Rows().Row(1), *g.Columns().Find(0), true);
  form.Atualizar_Comandos();
  EXPECT_FALSE(on(console::kCmdNfRetorno));
  EXPECT_TRUE(on(console::kCmdEtiquetas));
  // The marked document is the command's, not the selected one.
  EXPECT_EQ(console::target_documents(g),
            std::vector<std::string>{g.Rows().Row(1).Record()->Item(9).Value().text_or_empty()});
}

TEST_F(ConsoleGridTest, ItemListHasNoCostColumnsForAUserWhoMayNotSeeThem) {
  form.tabNF.SetTab(frmManutNF::kTabAnalitico);
  form.RefreshGrid();
  EXPECT_EQ(form.stdStatus.Panel(2).Text(), "5 itens localizados...");
  EXPECT_NE(form.rptNF_Anal.Columns().Find(36), nullptr);
  EXPECT_EQ(form.rptNF_Anal.Columns().Find(console::kAnaProductKey), nullptr);
  grant("OCULTAR COLUNAS DE CUSTO");
  form.RefreshGrid();
  for (int column : console::kCostColumns)
    EXPECT_EQ(form.rptNF_Anal.Columns().Find(column), nullptr) << column;
  EXPECT_TRUE(form.rptNF_Anal.Records().Record(0).Item(36).Value().is_null());
  EXPECT_EQ(form.rptNF_Anal.Records().Record(0).Item(console::kAnaKardexDate).Caption(),
            "<NÃO MOVIMENTADO>");
}

}  // namespace
}  // namespace invoicing::test
