// The transparency-law recalculation of a saved document: the source of the rate (site, IBPT
// table, product), the item columns each source writes and the memo of the extension row.
#include <gtest/gtest.h>

#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/tests/nota_fiscal_saved_fixture.h"

namespace fiscal::test {
namespace {

class NotaFiscalTransparencyTest : public NotaFiscalSavedDocumentTest {
 protected:
  void SetUp() override {
    NotaFiscalSavedDocumentTest::SetUp();
    Session().UserKey = "0000000042";
  }
  void table_row(const std::string& ncm, const std::string& nacional, const std::string& importado,
                 const std::string& estadual, const std::string& municipal) {
    conn().execute(
        "INSERT INTO Tabela_Lei_Transparencia (ltra_codigo, ltra_tipo,"
        " ltra_aliquota_federal_nacional, ltra_aliquota_federal_importado, ltra_aliquota_estadual,"
        " ltra_aliquota_municipal, ltra_fonte, ltra_chave) VALUES ($1, 0, $2::numeric,"
        " $3::numeric, $4::numeric, $5::numeric, 'IBPT', 'ABC123')",
        {db::Value(ncm), db::Value(nacional), db::Value(importado), db::Value(estadual),
         db::Value(municipal)});
  }
  std::string memo() {
    return value(
        "SELECT fiex_memo_lei_transp FROM Fiscal_Document_Out_Ex WHERE fiex_fiou_fkey = 'D1'");
  }
  Cls_NotaFiscal nf;
};

TEST_F(NotaFiscalTransparencyTest, SiteRateWinsOverTableAndProductAndGivesTheShortMemo) {
  update("Site", "site_code", "001", {{"site_aliquota_transparencia", "1.509"}});
  product_with("P1", "1234.56.78", {{"prod_aliquota_transparencia", "9"}});
  table_row("12345678", "5", "6", "7", "8");
  saved_document("D1", {{"fiou_prod_valu", "30"}});
  saved_item("D1", "A", "P1", "3", "10", "0001", {{"fiot_aliquota_transparencia_federal", "4"}});
  nf.Recalcular_Lei_Transparencia("D1");
  // The site's rate is cut to two decimals: 1.50 % of 30.00.
  EXPECT_EQ(item_column("A", "fiot_aliquota_transparencia"), "1.5000");
  EXPECT_EQ(item_column("A", "fiot_valor_transparencia"), "0.4500");
  EXPECT_EQ(item_column("A", "fiot_aliquota_transparencia_federal"), "4.0000");
  EXPECT_EQ(memo(), "[Val Aprox Tributos R$ 0,45 (1,50%)]");
  EXPECT_EQ(value("SELECT fiex_upda_cuse_fkey FROM Fiscal_Document_Out_Ex"), "0000000042");
  EXPECT_EQ(value("SELECT (fiex_upda_date IS NOT NULL)::text FROM Fiscal_Document_Out_Ex"), "true");
}

TEST_F(NotaFiscalTransparencyTest, ProductRatesWhenTheTableIsEmpty) {
  product_with("P1", "", {{"prod_aliquota_transparencia", "13.5"}});
  saved_document("D1", {{"fiou_prod_valu", "200"}});
  saved_item("D1", "A", "P1", "2", "100", "0001");
  nf.Recalcular_Lei_Transparencia("D1");
  EXPECT_EQ(item_column("A", "fiot_valor_transparencia"), "27.0000");
  EXPECT_EQ(memo(), "[Val Aprox Tributos R$ 27,00 (13,50%)]");
}

TEST_F(NotaFiscalTransparencyTest, TableRatesFollowTheOriginAndGiveTheDetailedMemo) {
  table_row("11111111", "10", "20", "0", "1.5");
  table_row("22222222", "12.349", "30", "0", "0");
  struct Case {
    const char* origin;
    const char* federal;
  };
  const Case cases[] = {{"0", "10.0000"}, {"3", "10.0000"}, {"4", "10.0000"},
                        {"5", "10.0000"}, {"1", "20.0000"}, {"2", "20.0000"},
                        {"6", "20.0000"}, {"8", "20.0000"}, {"", "20.0000"}};
  saved_document("D1", {{"fiou_prod_valu", "100"}});
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string key = "P" + std::to_string(i);
    product_with(key, "1111.11.11", {{"prod_trib_situ_a", cases[i].origin}});
    saved_item("D1", "I" + std::to_string(i), key, "1", "1", "000" + std::to_string(i),
               {{"fiot_aliquota_transparencia", "3"}});
  }
  nf.Recalcular_Lei_Transparencia("D1");
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(std::string("origin ") + cases[i].origin);
    const std::string item = "I" + std::to_string(i);
    EXPECT_EQ(item_column(item, "fiot_aliquota_transparencia_federal"), cases[i].federal);
    EXPECT_EQ(item_column(item, "fiot_aliquota_transparencia_municipal"), "1.5000");
    EXPECT_EQ(item_column(item, "fiot_aliquota_transparencia"), "3.0000");  // kept
  }

  // One item of 100.00 at 12.34 % federal (cut), no state rate and 1.50 % municipal.
  conn().execute("DELETE FROM Fiscal_Document_Out_Item");
  product_with("Q", "2222-22-22", {{"prod_trib_situ_a", "0"}});
  product_with("NONCM", "", {{"prod_trib_situ_a", "0"}});
  product_with("ABSENT", "99999999", {{"prod_trib_situ_a", "0"}});
  saved_item("D1", "Q1", "Q", "1", "100", "0001");
  saved_item("D1", "N1", "NONCM", "1", "1", "0002", {{"fiot_aliquota_transparencia_federal", "7"}});
  saved_item("D1", "A1", "ABSENT", "1", "1", "0003",
             {{"fiot_aliquota_transparencia_federal", "7"}});
  conn().execute("UPDATE Tabela_Lei_Transparencia SET ltra_aliquota_municipal = 1.5");
  nf.Recalcular_Lei_Transparencia("D1");
  EXPECT_EQ(item_column("Q1", "fiot_aliquota_transparencia_federal"), "12.3400");
  EXPECT_EQ(item_column("N1", "fiot_aliquota_transparencia_federal"), "7.0000");
  EXPECT_EQ(item_column("A1", "fiot_aliquota_transparencia_federal"), "0.0000");
  EXPECT_EQ(memo(), "[Trib aprox R$: 12,41 Fed, 1,50 Mun - FONTE: IBPT ABC123]");
}

TEST_F(NotaFiscalTransparencyTest, DetailedMemoFormatsTheAmountsAsTheDatabaseSumsThem) {
  // 0.3307 at 1.50 % federal is 0.0049605 (0,00, not 0,01 after a rounding to four places), and
  // 0.01 % state is 0.000033: above 0, so it is shown.
  table_row("11111111", "1.5", "1.5", "0.01", "0");
  product_with("P1", "1111.11.11", {{"prod_trib_situ_a", "0"}});
  saved_document("D1", {{"fiou_prod_valu", "0.3307"}});
  saved_item("D1", "A", "P1", "1", "0.3307", "0001");
  nf.Recalcular_Lei_Transparencia("D1");
  EXPECT_EQ(memo(), "[Trib aprox R$: 0,00 Fed, 0,00 Est - FONTE: IBPT ABC123]");
}

TEST_F(NotaFiscalTransparencyTest, NoProductsValueLeavesTheMemoAlone) {
  update("Site", "site_code", "001", {{"site_aliquota_transparencia", "2"}});
  product("P1");
  saved_document("D1", {{"fiou_prod_valu", "0"}});
  conn().execute(
      "INSERT INTO Fiscal_Document_Out_Ex (fiex_fiou_fkey, fiex_memo_lei_transp)"
      " VALUES ('D1', 'antes')");
  saved_item("D1", "A", "P1", "1", "50", "0001");
  nf.Recalcular_Lei_Transparencia("D1");
  EXPECT_EQ(item_column("A", "fiot_valor_transparencia"), "1.0000");
  EXPECT_EQ(memo(), "antes");
}

}  // namespace
}  // namespace fiscal::test
