// The price tab's store on the real database: a formula's parameters with a product's values,
// and the save of the values and imported-cost columns inside the caller's transaction.
#include <gtest/gtest.h>

#include "core/tests/session_test.h"
#include "products/store/product_price_store.h"

namespace products {
namespace {

class ProductPriceStoreTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_cr_prpf_fkey,"
        " prod_mone_fkey, prod_cust_exte, prod_nacionalizacao) VALUES"
        " ('P1', 'A', 'Produto A', 'CR1', 'USD', 10, 5), ('P2', 'B', 'Produto B', NULL, NULL, 0, "
        "0)");
    conn().execute(
        "INSERT INTO Price_Parameters_Formula (prpf_pkey, prpf_formula_name, prpf_tipo_formula,"
        " prpf_formula) VALUES ('CR1', 'Custo', 'CR', '@PRECO_TABELA * @FATOR')");
    conn().execute(
        "INSERT INTO Price_Parameters (prpr_pkey, prpr_prpf_fkey, prpr_name, prpr_formula_name,"
        " prpr_format, prpr_order, prpr_formula_auto_calc, prpr_format_auto_calc) VALUES"
        " ('K2', 'CR1', ' Frete ', '@FRETE', '0.00', 2, '@FATOR * 2', '0.0000'),"
        " ('K1', 'CR1', 'Fator', '@FATOR', '0.00', 1, '', NULL),"
        " ('K3', 'CR1', 'Novo', '@NOVO', '0.00', 3, NULL, NULL)");
    conn().execute(
        "INSERT INTO Product_Price_Parameters VALUES ('P1', 'K1', 1.5), ('P1', 'K2', 7),"
        " ('P2', 'K1', 9)");
  }
  std::string scalar(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    if (rs.EOF_()) return "<none>";
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? "<null>" : v.text_or_empty();
  }
};

TEST_F(ProductPriceStoreTest, ParametersInOrderWithTheProductsValues) {
  const auto rows = formula_grid_rows(conn(), "CR1", "P1");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].key, "K1");
  EXPECT_EQ(rows[0].value, 1.5);
  EXPECT_EQ(rows[1].name, "Frete");
  EXPECT_EQ(rows[1].placeholder, "@FRETE");
  EXPECT_EQ(rows[1].value, 7);
  EXPECT_EQ(rows[2].value, 0);  // added after the product was saved
  for (const auto& row : formula_grid_rows(conn(), "CR1", "")) EXPECT_EQ(row.value, 0);
  EXPECT_TRUE(formula_grid_rows(conn(), "NONE", "P1").empty());

  EXPECT_EQ(stored_formula_text(conn(), "CR1"), "@PRECO_TABELA * @FATOR");
  EXPECT_EQ(stored_formula_text(conn(), "x' OR '1'='1"), "");
  EXPECT_EQ(product_formula_key(conn(), "P1", FormulaKind::Cost), "CR1");
  EXPECT_EQ(product_formula_key(conn(), "P1", FormulaKind::Sale), "");
  const auto calcs = formula_auto_calcs(conn(), "CR1");
  ASSERT_EQ(calcs.size(), 1u);  // an empty or NULL expression is no computed parameter
  EXPECT_EQ(calcs.at("K2").formula, "@FATOR * 2");
  EXPECT_EQ(calcs.at("K2").format, "0.0000");
}

TEST_F(ProductPriceStoreTest, SaveReplacesTheValuesAndTheImportedColumns) {
  // National: the imported columns are cleared and the rows are exactly those given.
  save_formula_values(conn(), "P1", {{"K1", 2.25}, {"K3", 1}, {"PV1", 4}}, std::nullopt);
  EXPECT_EQ(scalar("SELECT string_agg(pppr_prpr_fkey || '=' || pppr_valor::text, ',' ORDER BY"
                   " pppr_prpr_fkey) FROM Product_Price_Parameters WHERE pppr_prod_fkey = 'P1'"),
            "K1=2.2500,K3=1.0000,PV1=4.0000");
  EXPECT_EQ(scalar("SELECT coalesce(prod_mone_fkey, 'NULL') || ' ' || prod_cust_exte::text ||"
                   " ' ' || prod_nacionalizacao::text FROM Product WHERE prod_pkey = 'P1'"),
            "NULL 0.0000 0.0000");
  // Another product's rows are untouched.
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Price_Parameters WHERE pppr_prod_fkey = 'P2'"),
            "1");

  // Imported: the columns are written and the given rows (the sale-price ones) are kept.
  ImportedCost imported{"EUR", vb::DateTime::from_parts(2026, 3, 4, 0, 0, 0), 12.5, 99.1234};
  save_formula_values(conn(), "P1", {{"PV1", 4}}, imported);
  EXPECT_EQ(scalar("SELECT prod_mone_fkey || ' ' || to_char(prod_moqu_dia_fkey, 'YYYY-MM-DD') ||"
                   " ' ' || prod_nacionalizacao::text || ' ' || prod_cust_exte::text"
                   " FROM Product WHERE prod_pkey = 'P1'"),
            "EUR 2026-03-04 12.5000 99.1234");
  EXPECT_EQ(scalar("SELECT string_agg(pppr_prpr_fkey, ',') FROM Product_Price_Parameters"
                   " WHERE pppr_prod_fkey = 'P1'"),
            "PV1");

  // A day the panel could not give is stored as none.
  save_formula_values(conn(), "P1", {}, ImportedCost{"EUR", std::nullopt, 0, 1});
  EXPECT_EQ(scalar("SELECT coalesce(prod_moqu_dia_fkey::text, 'NULL') FROM Product"
                   " WHERE prod_pkey = 'P1'"),
            "NULL");
}

TEST_F(ProductPriceStoreTest, SaveIsUndoneWithTheCallersTransaction) {
  conn().begin_transaction();
  save_formula_values(conn(), "P1", {{"K1", 3}}, std::nullopt);
  conn().rollback();
  EXPECT_EQ(scalar("SELECT string_agg(pppr_prpr_fkey || '=' || pppr_valor::text, ',' ORDER BY"
                   " pppr_prpr_fkey) FROM Product_Price_Parameters WHERE pppr_prod_fkey = 'P1'"),
            "K1=1.5000,K2=7.0000");
}

}  // namespace
}  // namespace products
