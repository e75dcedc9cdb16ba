// The product stock detail: the sheet exploded with each component's figures in the standard
// warehouse, a sheet that leads back to a product above it, the panels and the row commands.
#include <gtest/gtest.h>

#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/constants.h"
#include "stock/kardex/product_detail_store.h"
#include "stock/kardex/tests/kardex_fixture.h"
#include "stock/screens/kardex/frmProduct_Detalhe.h"

namespace stock::test {
namespace {

class ProductDetailTest : public KardexTest {
 protected:
  void SetUp() override {
    KardexTest::SetUp();
    conn().execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES"
        " ('11111111-1111-1111-1111-111111111111', 'Padrão');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_prmo_fkey)"
        " VALUES ('P2', '789002', 'Porca', 'UN', 'S2'), ('P3', '789003', 'Arruela', 'KG', 'S3');"
        "UPDATE Product SET prod_prmo_fkey = 'S1' WHERE prod_pkey = 'P1';"
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
        " prmi_order) VALUES ('I1', 'S1', 'P2', 0.125, 1), ('I2', 'S1', 'P3', 2, 2),"
        " ('I3', 'S3', 'P2', 0.125, 1), ('I4', 'S2', 'P1', 1, 1), ('I5', 'S1', 'GONE', 1, 3);"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty) VALUES"
        " ('P2', '11111111-1111-1111-1111-111111111111', 5, 1), ('P1', 'W1', 3, 2);");
  }
};

TEST_F(ProductDetailTest, TheTreeExplodesEverySheetOnceAndStopsAtACycle) {
  const std::vector<DetailNode> nodes = product_detail_tree(conn(), "P1");
  std::vector<std::string> rows;
  for (const DetailNode& n : nodes)
    rows.push_back(std::string(static_cast<std::size_t>(n.depth), '.') + n.key +
                   (n.cycle ? "!" : ""));
  // P2's sheet leads back to P1: P1 is listed under it once, flagged, not exploded again; the
  // missing product is left out.
  EXPECT_EQ(rows, (std::vector<std::string>{"P2", ".P1!", "P3", ".P2", "..P1!"}));
  EXPECT_DOUBLE_EQ(nodes[0].quantity, 0.12);  // the first level cut to two decimals
  EXPECT_DOUBLE_EQ(nodes[3].quantity, 0.125);
  const auto figures =
      product_detail_figures(conn(), {"P2", "P3"}, frmProduct_Detalhe::kStandardWarehouse);
  EXPECT_DOUBLE_EQ(figures.at("P2").physical, 6);
  EXPECT_DOUBLE_EQ(figures.at("P3").physical, 0);
}

TEST_F(ProductDetailTest, TheWindowShowsThePanelsTheTreeAndAsksForARow) {
  frmProduct_Detalhe f;
  f.Show();
  host.answer(ui::vbOK);  // the sheet that leads back to the product is told
  f.VoqLoad("P1");
  f.cboAlmoxarifado.user_select("Principal");
  EXPECT_TRUE(f.cmdProd_Detail.Enabled());
  EXPECT_EQ(f.panSaldo_Fisico.Caption(), "5,00");
  EXPECT_EQ(f.rptTree.Records().Count(), 2);
  const ui::ReportRecord& porca = f.rptTree.Records().Record(0);
  EXPECT_EQ(porca.Item(2).Caption(), "0,120");
  EXPECT_EQ(porca.Item(4).Caption(), "6,000");
  EXPECT_EQ(porca.Item(4).ForeColor(), ui::RGB(0, 0, 255));
  EXPECT_EQ(f.rptTree.Records().Record(1).Item(4).ForeColor(), ui::RGB(255, 0, 0));
  EXPECT_EQ(porca.Item(10).Caption(), "N/A");
  host.answer("Selecione um produto primeiro para visualizar suas ordens de produção",
              Voq_Proc::kTaskOk);
  f.cmdProducao_Click();
}

}  // namespace
}  // namespace stock::test
