// The re-apportionment of a saved document's freight, discount and expenses, and the renumbering
// of its items by description.
#include <gtest/gtest.h>

#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/tests/nota_fiscal_saved_fixture.h"

namespace fiscal::test {
namespace {

class NotaFiscalReapportionTest : public NotaFiscalSavedDocumentTest {
 protected:
  void SetUp() override {
    NotaFiscalSavedDocumentTest::SetUp();
    product("P1");
    product("P2");
    product("P3");
  }
  std::vector<std::string> shares(const std::string& col) {
    return column("SELECT " + col +
                  "::numeric(19,2)::text FROM Fiscal_Document_Out_Item"
                  " WHERE fiot_fiou_fkey = 'D1' ORDER BY fiot_pkey");
  }
  Cls_NotaFiscal nf;
};

TEST_F(NotaFiscalReapportionTest, SharesFollowTheSequenceAndTheLastTakesTheRemainder) {
  saved_document("D1", {{"fiou_prod_valu", "3"},
                        {"fiou_serv_valu", "0"},
                        {"fiou_tran_valu", "10"},
                        {"fiou_disc_valu", "5"},
                        {"fiou_desp_acce", "0"}});
  // The first row inserted is last in sequence: it takes the rounding difference.
  saved_item("D1", "A", "P1", "1", "1", "0003", {{"fiot_desoneracao_icms", "2"}});
  saved_item("D1", "B", "P2", "1", "1", "0001");
  saved_item("D1", "C", "P3", "1", "1", "0002", {{"fiot_desp_acc_rateado_valor", "9"}});
  nf.Recalcular_Rateios("D1");
  EXPECT_EQ(shares("fiot_frete_rateado_valor"), (std::vector<std::string>{"3.34", "3.33", "3.33"}));
  // 1.66 of the discount plus the item's ICMS relief of 2.00.
  EXPECT_EQ(shares("fiot_desconto_rateado_valor"),
            (std::vector<std::string>{"3.66", "1.67", "1.67"}));
  EXPECT_EQ(shares("fiot_desp_acc_rateado_valor"),
            (std::vector<std::string>{"0.00", "0.00", "0.00"}));
}

TEST_F(NotaFiscalReapportionTest, SingleItemTakesEverythingAndAMissingProductTakesNoShare) {
  saved_document("D1", {{"fiou_prod_valu", "500"},
                        {"fiou_serv_valu", "0"},
                        {"fiou_tran_valu", "7.77"},
                        {"fiou_desp_acce", "1.01"}});
  saved_item("D1", "A", "P1", "1", "1", "0001");
  saved_item("D1", "B", "GONE", "1", "1", "0002", {{"fiot_frete_rateado_valor", "4"}});
  nf.Recalcular_Rateios("D1");
  EXPECT_EQ(shares("fiot_frete_rateado_valor"), (std::vector<std::string>{"7.77", "4.00"}));
  EXPECT_EQ(shares("fiot_desp_acc_rateado_valor"), (std::vector<std::string>{"1.01", "0.00"}));
}

TEST_F(NotaFiscalReapportionTest, AnItemsValueIsNotRoundedBeforeItsShare) {
  // 0.5 x 1.0001 is 0.50005: its share of 1,000.00 over a base of 1.00 is 500.05, where a value
  // rounded to four places (0.5000) would give 500.00.
  saved_document("D1",
                 {{"fiou_prod_valu", "1"}, {"fiou_serv_valu", "0"}, {"fiou_tran_valu", "1000"}});
  saved_item("D1", "A", "P1", "0.5", "1.0001", "0001");
  saved_item("D1", "B", "P2", "1", "1", "0002");
  nf.Recalcular_Rateios("D1");
  EXPECT_EQ(shares("fiot_frete_rateado_valor"), (std::vector<std::string>{"500.05", "499.95"}));
}

TEST_F(NotaFiscalReapportionTest, NothingIsWrittenWithoutAmountsOrBase) {
  struct Case {
    const char* what;
    Columns header;
  };
  const Case cases[] = {
      {"no freight, discount or expenses", {{"fiou_prod_valu", "10"}, {"fiou_serv_valu", "0"}}},
      {"a zero base", {{"fiou_prod_valu", "0"}, {"fiou_serv_valu", "0"}, {"fiou_tran_valu", "5"}}},
      {"a null base",
       {{"fiou_prod_valu", "10"}, {"fiou_serv_valu", "NULL"}, {"fiou_tran_valu", "5"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    conn().execute("DELETE FROM Fiscal_Document_Out_Item");
    conn().execute("DELETE FROM Fiscal_Document_Out");
    saved_document("D1", c.header);
    saved_item("D1", "A", "P1", "1", "10", "0001",
               {{"fiot_desoneracao_icms", "2"}, {"fiot_frete_rateado_valor", "1"}});
    nf.Recalcular_Rateios("D1");
    EXPECT_EQ(shares("fiot_frete_rateado_valor"), (std::vector<std::string>{"1.00"}));
    EXPECT_EQ(shares("fiot_desconto_rateado_valor"), (std::vector<std::string>{"0.00"}));
  }
}

TEST_F(NotaFiscalReapportionTest, ReorderingSortsByDescriptionInPortugueseIgnoringCase) {
  saved_document("D1");
  saved_document("D2");
  const struct {
    const char* key;
    const char* desc;
    const char* sequ;
  } rows[] = {{"A", "banana", "0001"}, {"B", "Caju", "0002"},   {"C", "Abacaxi", "0003"},
              {"D", "ábaco", "0004"},  {"E", "BANANA", "0005"}, {"F", "banana", "0006"}};
  for (const auto& r : rows) {
    saved_item("D1", r.key, "P1", "1", "1", r.sequ);
    update("Fiscal_Document_Out_Item", "fiot_pkey", r.key, {{"fiot_prod_desc", r.desc}});
  }
  saved_item("D2", "X", "P1", "1", "1", "0009");
  nf.Reordenar_Items_por_Descricao("D1");
  EXPECT_EQ(column("SELECT fiot_pkey::text FROM Fiscal_Document_Out_Item"
                   " WHERE fiot_fiou_fkey = 'D1' ORDER BY fiot_sequ"),
            (std::vector<std::string>{"C", "D", "A", "E", "F", "B"}));
  EXPECT_EQ(column("SELECT fiot_sequ::text FROM Fiscal_Document_Out_Item"
                   " WHERE fiot_fiou_fkey = 'D1' ORDER BY fiot_sequ"),
            (std::vector<std::string>{"0001", "0002", "0003", "0004", "0005", "0006"}));
  EXPECT_EQ(item_column("X", "fiot_sequ"), "0009");
}

}  // namespace
}  // namespace fiscal::test
