// The stores of the card's child lists on the real database: fiscal-history links, customer and
// supplier codes, similar products and service prices, each rewritten only for its product.
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/schema_bundle.h"
#include "platform/testing/database.h"
#include "products/store/party_product_store.h"
#include "products/store/product_code_store.h"
#include "products/store/product_fiscal_store.h"

namespace products {
namespace {

class ProductFormCodesStore : public voq::test::DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES "
        "('P1', '001', 'Parafuso'), ('P2', '002', 'Porca'), ('P3', '003', 'Arruela')");
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_alia) VALUES ('01000001', '000001', "
        "' Loja ')");
    conn().execute(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_alia) VALUES ('01000009', "
        "'000009', 'Fornec')");
  }
  long long scalar(const char* sql) { return conn().open(sql).Fields(0).Value().to_long(); }
};

TEST_F(ProductFormCodesStore, FiscalHistoryLinksRoundTrip) {
  conn().execute(
      "INSERT INTO Historicos_Fiscais (hifs_id, hifs_code, hifs_nome, hifs_icms) VALUES "
      "(5, '10', 'Isento', 18), (6, '11', 'Gone', NULL)");
  save_fiscal_history_links(conn(), "P1", {{5, "D", ""}, {5, "RS", "010510"}, {6, "S", ""}});
  save_fiscal_history_links(conn(), "P2", {{5, "S", ""}});
  conn().execute("DELETE FROM Historicos_Fiscais WHERE hifs_id = 6");

  const auto links = load_fiscal_history_links(conn(), "P1");
  ASSERT_EQ(links.size(), 2u);  // the link to a deleted history is not listed
  EXPECT_EQ(links[0].usage, "D");
  EXPECT_EQ(links[0].movement_key, "");
  EXPECT_EQ(links[1].usage, "RS");
  EXPECT_EQ(links[1].movement_key, "010510");
  EXPECT_EQ(links[0].history.icms_rate, 18.0);
  EXPECT_FALSE(links[0].history.icms_base);
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Historicos_Fiscais WHERE prhi_prod_fkey = 'P1' "
                   "AND prhi_moty_fkey IS NULL"),
            2);

  save_fiscal_history_links(conn(), "P1", {});
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Historicos_Fiscais"), 1);  // P2's stays
  EXPECT_TRUE(find_fiscal_history(conn(), 5));
  EXPECT_FALSE(find_fiscal_history(conn(), 77));
}

TEST_F(ProductFormCodesStore, PartyCodesAndSimilars) {
  // Quotes and long texts go in as they are.
  save_party_codes(conn(), PartyKind::Customer, "P1",
                   {{"000001", "Loja", "REF'1", "", "01000001"}});
  save_party_codes(conn(), PartyKind::Supplier, "P1",
                   {{"000009", "Fornec", "", "Desc do fornecedor", "01000009"},
                    {"000404", "", "X", "", "01000404"}});
  auto customers = load_party_codes(conn(), PartyKind::Customer, "P1");
  ASSERT_EQ(customers.size(), 1u);
  EXPECT_EQ(customers[0].alias, "Loja");
  EXPECT_EQ(customers[0].code_mask, "REF'1");
  EXPECT_EQ(customers[0].description, "");
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Product WHERE cusp_pkey = 'P101000001'"), 1);
  // A row of a supplier that does not exist is kept in the table but not listed.
  const auto suppliers = load_party_codes(conn(), PartyKind::Supplier, "P1");
  ASSERT_EQ(suppliers.size(), 1u);
  EXPECT_EQ(suppliers[0].description, "Desc do fornecedor");
  EXPECT_EQ(scalar("SELECT count(*) FROM Distributor_Product"), 2);

  save_similars(conn(), "P1", {"P3", "P2"});
  save_similars(conn(), "P2", {"P1"});
  const auto similars = load_similars(conn(), "P1");
  ASSERT_EQ(similars.size(), 2u);
  EXPECT_EQ(similars[0].key, "P3");
  EXPECT_EQ(similars[0].code, "003");
  EXPECT_EQ(similars[1].description, "Porca");
  save_similars(conn(), "P1", {});
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Similar"), 1);
}

// A database whose similar products were written in the table's second column, as installed
// before the column went: the migration moves every value into the column the card reads,
// a row that names a product no longer registered included, and keeps what was in place.
TEST_F(ProductFormCodesStore, SimilarsOfTheOldColumnAreKeptByTheMigration) {
  std::string_view script;
  for (const db::SchemaFile& f : db::schema_bundle()) {
    if (f.name.ends_with("products/schema/406_product_similar_one_column.sql")) script = f.sql;
  }
  ASSERT_FALSE(script.empty());
  conn().execute("ALTER TABLE Product_Similar ADD COLUMN prsi_simi_prod_fkey citext");
  conn().execute(
      "INSERT INTO Product_Similar (prsi_prod_fkey, prsi_simi_prod_fkey, prsi_prod_simi_fkey)"
      " VALUES ('P1', 'P3', NULL), ('P1', NULL, 'P2'), ('P2', 'P9', NULL), ('P3', 'P1', 'P2')");
  conn().execute_script(script);

  EXPECT_EQ(scalar("SELECT count(*) FROM information_schema.columns WHERE table_name ="
                   " 'product_similar' AND column_name = 'prsi_simi_prod_fkey'"),
            0);
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Similar"), 4);
  const auto similars = load_similars(conn(), "P1");
  ASSERT_EQ(similars.size(), 2u);
  EXPECT_EQ(similars[0].key, "P3");
  EXPECT_EQ(similars[1].key, "P2");
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Similar WHERE prsi_prod_fkey = 'P2' AND"
                   " prsi_prod_simi_fkey = 'P9'"),
            1);
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Similar WHERE prsi_prod_fkey = 'P3' AND"
                   " prsi_prod_simi_fkey = 'P2'"),
            1);
  // The reference is checked again for what is written from now on.
  EXPECT_THROW(conn().execute("INSERT INTO Product_Similar (prsi_prod_fkey, prsi_prod_simi_fkey)"
                              " VALUES ('P1', 'P404')"),
               db::Error);
  // A second run finds nothing to move.
  conn().execute_script(script);
  EXPECT_EQ(scalar("SELECT count(*) FROM Product_Similar"), 4);
}

TEST_F(ProductFormCodesStore, ServicePricesKeepContractRows) {
  conn().execute(
      "INSERT INTO Product_Grade_Servico (pgsv_prod_fkey, pgsv_servico_prod_fkey, "
      "pgsv_contrato_cust_fkey, pgsv_preco_venda) VALUES ('P1', 'S1', '01000001', 9), "
      "('P1', 'S1', NULL, 7)");
  save_service_prices(conn(), "P1", {{"S1", 0}, {"S2", 12.345}, {"S3", -1}});
  db::Recordset rs = conn().open(
      "SELECT pgsv_servico_prod_fkey, pgsv_preco_venda, pgsv_contrato_cust_fkey "
      "FROM Product_Grade_Servico ORDER BY pgsv_servico_prod_fkey, pgsv_preco_venda");
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(rs.Fields(0).Value().to_text(), "S1");  // the contract price stays
  EXPECT_EQ(rs.Fields(1).Value().to_double(), 9.0);
  rs.MoveNext();
  ASSERT_FALSE(rs.EOF_());
  EXPECT_EQ(rs.Fields(0).Value().to_text(), "S2");
  EXPECT_EQ(rs.Fields(1).Value().to_double(), 12.34);
  rs.MoveNext();
  EXPECT_TRUE(rs.EOF_());
}

}  // namespace
}  // namespace products
