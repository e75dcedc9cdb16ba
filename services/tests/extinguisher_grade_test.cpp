// The extinguisher grade dialog on the real database: the edits of a line's quantity and price
// and the numbers refused, the product search listed a page at a time, and its keys (the
// description focused first, Enter searching, the down arrow into the grid, the space bar
// ticking one row).
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "services/screens/extinguishers/frmExtin_Produto_Grade.h"
#include "services/tests/service_order_fixture.h"

namespace services::test {
namespace {

using Dialog = frmExtin_Produto_Grade;

// Fixture that drives the dialog through the entry points a user's clicks and keys reach. `open`
// gives a shown dialog, `formed` takes it on to a filled result grid, and `tick`, `edit` and
// `line` act on or read the grids by row and column position, so a reordered column breaks them.
class ExtinguisherGradeTest : public ServiceOrderTest {
 protected:
  void SetUp() override {
    ServiceOrderTest::SetUp();
    setting("EXTIN_N1", "N1");
    product("EXT", false, "", "EX10", 70);
    product("SRV", true, "", "MANUT", 0);
    // SRV itself is priced at 0, so the 35 expected in the tests can only come from the
    // Product_Grade_Servico row. The closing UPDATE needs the EXT row that `product` added above.
    conn().execute_script(
        "INSERT INTO Operations_And_Activities (oper_pkey, oper_desc, oper_servico_prod_fkey,"
        " oper_os_extin_gera_produto, oper_classification) VALUES"
        " ('N1', 'MANUTENÇÃO NÍVEL 1', 'SRV', 1, '1');"
        "INSERT INTO Extin_Tipo_Agente_Extintor (tage_pkey, tage_desc) VALUES ('PQS', 'PÓ');"
        "INSERT INTO Product_Grade_Servico (pgsv_prod_fkey, pgsv_servico_prod_fkey,"
        " pgsv_preco_venda) VALUES ('EXT', 'SRV', 35);"
        "UPDATE Product SET prod_tage_fkey = 'PQS' WHERE prod_pkey = 'EXT';");
  }
  void TearDown() override {
    // The registry holds the dialog beyond a single test, so it is unloaded before the base
    // fixture tears down.
    Forms().unload<Dialog>();
    ServiceOrderTest::TearDown();
  }
  Dialog& open() {
    // Unloading first keeps ticks, text and result lines of an earlier dialog out of this one.
    Forms().unload<Dialog>();
    Dialog& d = Forms().get<Dialog>();
    d.Load();
    d.Show();
    return d;
  }
  // Ticks each row whose key matches, through the check box in column 0. A key that isn't found
  // ticks nothing and reports nothing, so the failure shows up later as a wrong line count.
  static void tick(ui::ReportControl& grid, int key_column, const std::string& key) {
    for (int r = 0; r < grid.Rows().Count(); ++r)
      if (grid.Rows().Row(r).Record()->Item(key_column).Value().text_or_empty() == key)
        grid.user_check(grid.Rows().Row(r), *grid.Columns().Find(0), true);
  }
  // The two lines of the extinguisher's level-1 grade: "...-CARGA" at 70, "...-SRV-N1" at 35.
  Dialog& formed() {
    // The order matters: the search fills the product grid, both grids are ticked, and only then
    // does the add build lines from the ticks.
    Dialog& d = open();
    d.txtCodigo.SetText("EX10");
    d.cmdAtualizar_Click();
    tick(d.rptProduto, 3, "EXT");
    tick(d.rptAtividade, 2, "N1");
    d.cmdAdicionar_Click();
    return d;
  }
  // Reads captions rather than values, so the two-decimal formatting is checked along with the
  // quantity, price and total.
  static std::string line(Dialog& d, int row) {
    const ui::ReportRecord& r = *d.rptResultado.Rows().Row(row).Record();
    return r.Item(2).Caption() + " x " + r.Item(3).Caption() + " = " + r.Item(4).Caption();
  }
  // Returns whether the grid accepted the typed text; column 2 is the quantity and column 3 the
  // price.
  bool edit(Dialog& d, int row, int column, const std::string& typed) {
    return d.rptResultado.user_edit(d.rptResultado.Rows().Row(row),
                                    *d.rptResultado.Columns().Find(column), vb::Variant(typed));
  }
};

TEST_F(ExtinguisherGradeTest, AnEditChangesItsOwnLineAndNumbersNotAboveZeroAreRefused) {
  Dialog& d = formed();
  ASSERT_EQ(d.rptResultado.Records().Count(), 2);
  // By description: the level's service, then the recharge.
  ASSERT_EQ(line(d, 0), "1.00 x 35.00 = 35.00");
  ASSERT_EQ(line(d, 1), "1.00 x 70.00 = 70.00");
  EXPECT_TRUE(edit(d, 0, 2, "3"));
  EXPECT_EQ(line(d, 0), "3.00 x 35.00 = 105.00");
  EXPECT_EQ(line(d, 1), "1.00 x 70.00 = 70.00");  // the other line keeps its quantity
  // The decimal comma is typed but the caption shows a point: "12,5" becomes 12.50, and 1 x 12.50
  // = 12.50.
  EXPECT_TRUE(edit(d, 1, 3, "12,5"));
  EXPECT_EQ(line(d, 1), "1.00 x 12.50 = 12.50");
  for (const auto& [column, typed] : {std::pair{2, "0"}, std::pair{2, "-1"}, std::pair{2, "dois"},
                                      std::pair{3, "0"}, std::pair{3, "abc"}}) {
    // The reply is set before the edit because the message comes up while the edit is being
    // handled.
    host.answer("Entre com um número válido superior a zero.", ui::vbOK);
    EXPECT_FALSE(edit(d, 0, column, typed)) << typed;
  }
  // Still 3 x 35 = 105, so no refused entry left a trace in the line.
  EXPECT_EQ(line(d, 0), "3.00 x 35.00 = 105.00");
  d.cmdSelecionar_Click();
  const std::vector<GradeLine> lines = d.lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].qty, vb::Currency::from_units(3));
  EXPECT_EQ(lines[1].qty, vb::Currency::from_units(1));
}

TEST_F(ExtinguisherGradeTest, TheSearchListsTheRegisterAPageAtATime) {
  // The zero padding makes text order equal number order, which the check on the last record
  // relies on.
  conn().execute(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) SELECT 'P' || i, 'PC' || i,"
      " 'PEÇA ' || lpad(i::text, 3, '0') FROM generate_series(1, 450) i");
  // Both descriptions match the search, so only their codes, which extend the existing PC1, can
  // keep them out.
  conn().execute(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES"
      " ('PCG', 'PC1-CARGA', 'PEÇA CARGA'), ('PCS', 'PC1-SRV-N1', 'PEÇA SERVIÇO')");
  Dialog& d = open();
  d.txtProduto.SetText("PEÇA");
  d.cmdAtualizar_Click();
  EXPECT_EQ(d.rptProduto.Records().Count(), 200);
  EXPECT_TRUE(d.cmdMais.Enabled());
  // The pages grow the list from 200 to 400 and then to 450; the short third page disables the
  // button.
  d.cmdMais.user_click();
  d.cmdMais.user_click();
  // Every match once, the grade's own recharge and service products never.
  EXPECT_EQ(d.rptProduto.Records().Count(), 450);
  EXPECT_FALSE(d.cmdMais.Enabled());
  EXPECT_EQ(d.rptProduto.Records().Record(449).Item(2).Value().text_or_empty(), "PEÇA 450");
  // Matches PEÇA 010 to PEÇA 019 only, and the count of 10 shows that a new search replaces the
  // old list.
  d.txtProduto.SetText("PEÇA 01");
  d.cmdAtualizar_Click();
  EXPECT_EQ(d.rptProduto.Records().Count(), 10);
  EXPECT_FALSE(d.cmdMais.Enabled());
}

TEST_F(ExtinguisherGradeTest, KeysSearchMoveIntoTheGridAndTickOneRow) {
  // A second product with an EX code gives the search two rows, needed to see one tick replace
  // another.
  product("EXT2", false, "", "EX20", 80);
  Dialog& d = open();
  EXPECT_EQ(d.ActiveControl(), &d.txtProduto);
  d.txtCodigo.SetFocus();
  d.user_type("EX");
  d.user_key(ui::vbKeyReturn);
  ASSERT_EQ(d.rptProduto.Records().Count(), 2);
  d.user_key(ui::vbKeyDown);
  EXPECT_EQ(d.ActiveControl(), &d.rptProduto);
  d.rptProduto.user_select(d.rptProduto.Rows().Row(0));
  d.user_key(ui::vbKeySpace);
  d.rptProduto.user_select(d.rptProduto.Rows().Row(1));
  d.user_key(ui::vbKeySpace);
  // Ticking the second row cleared the first.
  EXPECT_FALSE(d.rptProduto.Rows().Row(0).Record()->Item(0).Checked());
  EXPECT_TRUE(d.rptProduto.Rows().Row(1).Record()->Item(0).Checked());
  d.user_key(ui::vbKeySpace);  // cleared: no row ticked
  EXPECT_FALSE(d.rptProduto.Rows().Row(1).Record()->Item(0).Checked());
}

}  // namespace
}  // namespace services::test
