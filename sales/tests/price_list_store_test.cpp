// Named price lists: their numbers, the branch lists rebuilt under their old numbers, the fills.
#include "sales/price_lists/price_list_store.h"

#include <gtest/gtest.h>

#include "core/data/marn_generic_transaction.h"
#include "sales/tests/customer_price_fixture.h"

namespace sales::test {
namespace {

namespace pl = price_lists;

class PriceListStoreTest : public CustomerPriceTest {
 protected:
  void SetUp() override {
    CustomerPriceTest::SetUp();
    conn().execute("UPDATE Product SET prod_type = '4' WHERE prod_pkey = 'P3'");
  }
  void list(long id, const std::string& branch = "", int replaced = 5) {
    conn().execute(
        "INSERT INTO Produto_Lista_Preco (prolp_id, prolp_nome, prolp_filial, prolp_joke_01)"
        " VALUES ($1, 'L', $2, $3)",
        {db::Value(id), db::Value(branch), db::Value(std::to_string(replaced))});
  }
  std::vector<std::string> items(long id) {
    std::vector<std::string> out;
    db::Recordset rs = conn().open(
        "SELECT plpit_prod_fkey || '=' || plpit_preco::numeric(19,4) FROM"
        " Produto_Lista_Preco_Item WHERE plpit_prolp_id = $1 ORDER BY plpit_prod_fkey",
        {db::Value(id)});
    for (; !rs.EOF_(); rs.MoveNext()) out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }
  template <class F>
  auto in_transaction(F&& f) {
    Marn_Generic::TransactionScope tx("test");
    auto result = f();
    tx.commit();
    return result;
  }
};

TEST_F(PriceListStoreTest, NumbersStartAtElevenAndIgnoreNumberedLists) {
  EXPECT_EQ(in_transaction([] { return pl::next_list_number(); }), 11);
  list(5);  // a list under a numbered list's number never moves the sequence below 11
  EXPECT_EQ(in_transaction([] { return pl::next_list_number(); }), 11);
  list(11);
  list(12);
  EXPECT_EQ(in_transaction([] { return pl::next_list_number(); }), 13);
  EXPECT_THROW(pl::next_list_number(), std::logic_error);  // only inside a saving transaction
}

TEST_F(PriceListStoreTest, BranchListIsRebuiltUnderItsOldNumber) {
  list(11);
  list(14, "004", 5);
  list(15, "004", 4);
  conn().execute(
      "INSERT INTO Produto_Lista_Preco_Item (plpit_prolp_id, plpit_prod_fkey, plpit_preco)"
      " VALUES (14, 'P1', 3)");
  const long reused = in_transaction([] { return pl::Preparar_Lista_Filial(5, "004"); });
  EXPECT_EQ(reused, 14);
  EXPECT_TRUE(items(14).empty());
  EXPECT_EQ(conn()
                .open("SELECT count(*) FROM Produto_Lista_Preco WHERE prolp_id = 14")
                .Fields(0)
                .Value()
                .to_long(),
            0);
  // Another branch, or another replaced list, gets a new number.
  EXPECT_EQ(in_transaction([] { return pl::Preparar_Lista_Filial(5, "005"); }), 16);

  const long created = in_transaction([] {
    return pl::Criar_Lista_Preco({.number = 14,
                                  .name = "004 SP | #Lista",
                                  .branch = "004",
                                  .replaced = 5,
                                  .observation = "Lista de Preço derivada de: X"});
  });
  EXPECT_EQ(created, 14);
  db::Recordset rs = conn().open(
      "SELECT prolp_nome, prolp_filial, prolp_joke_01, prolp_criacao_cuse_fkey,"
      " prolp_data_vigencia_fim IS NULL FROM Produto_Lista_Preco WHERE prolp_id = 14");
  EXPECT_EQ(rs.Fields(0).Value().text_or_empty(), "004 SP | #Lista");
  EXPECT_EQ(rs.Fields(2).Value().text_or_empty(), "5");
  EXPECT_EQ(rs.Fields(3).Value().text_or_empty(), "0000000001");
  EXPECT_TRUE(rs.Fields(4).Value().to_bool());
}

TEST_F(PriceListStoreTest, FillsTakeActiveProductsAndDeriveByMarkup) {
  list(11);
  list(12);
  list(13);
  pl::fill_with_active_products(11);
  EXPECT_EQ(items(11), (std::vector<std::string>{"P1=0.0000", "P2=0.0000"}));
  ASSERT_TRUE(pl::set_item_price(11, "P1", *vb::Currency::parse("10.05")));
  EXPECT_FALSE(pl::set_item_price(11, "P3", vb::Currency::from_units(1)));  // inactive: no item
  pl::derive_list(12, 11, *vb::Currency::parse("-10"), false);
  EXPECT_EQ(items(12), (std::vector<std::string>{"P1=9.0450", "P2=0.0000"}));
  pl::derive_list(13, 11, *vb::Currency::parse("5"), true);
  EXPECT_EQ(items(13), (std::vector<std::string>{"P1=10.5500", "P2=0.0000"}));  // 10.5525
}

}  // namespace
}  // namespace sales::test
