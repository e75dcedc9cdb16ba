// The product class's utilities: the copy statement, the transparency-law rate, the tinted
// colour, the whole-quantity check and the deletion of a product.
#include <gtest/gtest.h>

#include "core/data/marn_generic_transaction.h"
#include "core/services/stock_services.h"
#include "platform/db/error.h"
#include "products/pricing/Cls_Product.h"
#include "products/tests/pricing_fixture.h"

namespace products {
namespace {

class ProductUtilitiesTest : public test::PricingTest {
 protected:
  void SetUp() override {
    PricingTest::SetUp();
    // The deletions need the session user's delete right on the product card.
    conn().execute(
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc) VALUES ($1, 'ANA', 'Ana')",
        {db::Value(Session().UserKey)});
    conn().execute(
        "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag,"
        " voqr_form_name_cadastro) VALUES ($1, 'MNU_CADASTRO_PRODUTOS', 'HIEDP', $2)",
        {db::Value(Session().UserKey), db::Value(kProductForm)});
  }

  Cls_Product product_class;
};

TEST_F(ProductUtilitiesTest, CopyStatementDuplicatesTheRow) {
  product("O'K", "7.5", "20");
  std::string insert, select;
  product_class.Get_Sql_Duplicate("O'K", insert, select);
  EXPECT_EQ(insert.rfind("INSERT INTO Product (prod_pkey, ", 0), 0u);
  // Unchanged, the copy repeats the key and is refused.
  EXPECT_THROW(conn().execute(insert + select), db::Error);
  const std::string replaced = "SELECT 'COPY'" + select.substr(select.find(','));
  conn().execute(insert + replaced);
  EXPECT_EQ(scalar("SELECT prod_desc || ' ' || prod_buy__pric FROM Product WHERE prod_pkey ="
                   " 'COPY'"),
            "Produto O'K 7.5000");
}

TEST_F(ProductUtilitiesTest, TransparencyRateByOrigin) {
  conn().execute(
      "INSERT INTO Tabela_Lei_Transparencia (ltra_codigo, ltra_tipo,"
      " ltra_aliquota_federal_nacional, ltra_aliquota_federal_importado, ltra_aliquota_estadual,"
      " ltra_aliquota_municipal) VALUES ('84713012', 0, 10.111, 20, 1, 0.5),"
      " ('84713012', 1, 90, 90, 90, 90), ('11111111', 0, 0, 0, 0, 0)");
  product("P");
  const auto rate_for = [&](std::string ncm, const char* origin) {
    conn().execute("UPDATE Product SET prod_aliquota_transparencia = 3 WHERE prod_pkey = 'P'");
    product_class.Atualizar_Perc_Lei_Transparencia_IBPT("P", ncm, origin);
    return ncm + " " + number("SELECT prod_aliquota_transparencia FROM Product");
  };
  EXPECT_EQ(rate_for("8471.30.12", "0"), "84713012 11.6100");
  EXPECT_EQ(rate_for("8471.30.12", "5"), "84713012 11.6100");
  EXPECT_EQ(rate_for("8471.30.12", "8"), "84713012 21.5000");
  EXPECT_EQ(rate_for("8471.30.12", ""), "84713012 21.5000");
  EXPECT_EQ(rate_for("1111.11.11", "0"), "11111111 3.0000");  // rates adding up to 0
  EXPECT_EQ(rate_for("9999", "0"), "9999 3.0000");            // no row
  EXPECT_EQ(rate_for("..", "0"), " 3.0000");
}

TEST_F(ProductUtilitiesTest, TintedColourFromItsComponents) {
  product("BASE", "2.5");
  product("PIG", "10.0007");
  conn().execute(
      "UPDATE Product SET prod_sell_price = 4 WHERE prod_pkey = 'BASE';"
      "UPDATE Product SET prod_sell_price = 20 WHERE prod_pkey = 'PIG'");
  product("COLOUR", "99");
  sheet("COLOUR", {{"BASE", "1.5"}, {"PIG", "0.5"}});
  product("EMPTY", "99");
  sheet("EMPTY", {});
  product_class.Atualiza_Custo_Preco_SelfColor_Cor("SCOLOUR");
  product_class.Atualiza_Custo_Preco_SelfColor_Cor("SEMPTY");
  EXPECT_EQ(cost("COLOUR"), "8.7500");  // 3.75 + 5.00035, cut to three decimals
  EXPECT_EQ(price("COLOUR"), "16.0000");
  EXPECT_EQ(cost("EMPTY"), "0.0000");
}

TEST_F(ProductUtilitiesTest, WholeQuantities) {
  clear_seeded({"Unit_Measure"});
  conn().execute("INSERT INTO Unit_Measure (unme_pkey, unme_only_int) VALUES ('UN', 1), ('KG', 0)");
  product("A");
  product("B");
  conn().execute(
      "UPDATE Product SET prod_unit = 'UN' WHERE prod_pkey = 'A';"
      "UPDATE Product SET prod_unit = 'KG' WHERE prod_pkey = 'B'");
  EXPECT_FALSE(product_class.Get_Aceita_Qtde_Fracionada_ByCode(" A ", 2.5));
  EXPECT_TRUE(product_class.Get_Aceita_Qtde_Fracionada_ByCode("A", 3));
  EXPECT_TRUE(product_class.Get_Aceita_Qtde_Fracionada_ByCode("B", 2.5));
  EXPECT_TRUE(product_class.Get_Aceita_Qtde_Fracionada_ByCode("NONE", 2.5));
}

TEST_F(ProductUtilitiesTest, DeleteRemovesTheDependants) {
  product("P");
  product("KEEP");
  conn().execute(
      "INSERT INTO Customer_Price (cupr_pkey, cupr_prod_fkey) VALUES ('C1', 'P'), ('C2', 'KEEP');"
      "INSERT INTO Distributor_Product (disp_pkey, disp_prod_fkey, disp_dist_fkey) VALUES ('X', "
      "'P', 'D');"
      "INSERT INTO Product_Similar (prsi_prod_fkey) VALUES ('P');"
      "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey) VALUES ('P', 'A')");
  std::string message = "old";
  EXPECT_TRUE(product_class.Delete("P", message));
  EXPECT_EQ(message, "");
  EXPECT_EQ(count("Product WHERE prod_pkey = 'P'"), 0);
  EXPECT_EQ(count("Customer_Price"), 1);
  EXPECT_EQ(count("Distributor_Product") + count("Product_Similar") + count("Stock"), 0);
}

// Without the stock engine's services the deletion stops at the product's stock, says why, and
// the dependants it had already deleted come back with the product.
TEST_F(ProductUtilitiesTest, DeleteWithoutTheStockServicesDeletesNothing) {
  core::stock_services() = {};
  product("P");
  conn().execute("INSERT INTO Customer_Price (cupr_pkey, cupr_prod_fkey) VALUES ('C1', 'P')");
  std::string message;
  EXPECT_FALSE(product_class.Delete("P", message));
  EXPECT_NE(message.find("A exclusão do estoque do produto não está disponível"), std::string::npos)
      << message;
  EXPECT_EQ(count("Product WHERE prod_pkey = 'P'"), 1);
  EXPECT_EQ(count("Customer_Price"), 1);
}

// A product that documents or sheets still use is refused with a message and nothing is
// deleted; inside a caller's transaction the caller goes on and commits its own work.
TEST_F(ProductUtilitiesTest, DeleteRefusedWhileRowsReferToTheProduct) {
  struct Case {
    const char* setup;
    const char* message;
  };
  const Case cases[] = {
      {"INSERT INTO Fiscal_Document_In_Item (fiit_fiin_fkey, fiit_prod_fkey) VALUES ('D', 'P')",
       "O produto não pode ser excluído porque é usado em notas fiscais de entrada. Torne o "
       "produto inativo ao invés de excluí-lo."},
      {"INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey) VALUES"
       " ('I', 'S', 'P')",
       "O produto não pode ser excluído porque é usado em fichas técnicas de outros produtos. "
       "Torne o produto inativo ao invés de excluí-lo."},
  };
  for (const Case& c : cases) {
    conn().execute(
        "DELETE FROM Product; DELETE FROM Distributor_Product;"
        " DELETE FROM Fiscal_Document_In_Item; DELETE FROM Product_Mount_Iten");
    product("P");
    product("OTHER");
    conn().execute("INSERT INTO Distributor_Product (disp_pkey, disp_prod_fkey) VALUES ('X', 'P')");
    conn().execute(c.setup);
    Marn_Generic::TransactionScope caller("Teste");
    std::string message;
    EXPECT_FALSE(product_class.Delete("P", message));
    EXPECT_EQ(message, c.message);
    conn().execute("DELETE FROM Product WHERE prod_pkey = 'OTHER'");
    caller.commit();
    EXPECT_EQ(count("Product"), 1);
    EXPECT_EQ(count("Distributor_Product"), 1);
  }
}

}  // namespace
}  // namespace products
