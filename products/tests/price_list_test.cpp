// Which price list applies to a customer and product, and the change of a contract price with
// its history.
#include <gtest/gtest.h>

#include "products/pricing/Cls_Product.h"
#include "products/tests/pricing_fixture.h"

namespace products {
namespace {

class PriceListTest : public test::PricingTest {
 protected:
  void SetUp() override {
    PricingTest::SetUp();
    Session().BranchState = "SP";
    product("P");
    conn().execute(
        "INSERT INTO Customer_Type (cuty_pkey, cuty_lista_padrao) VALUES ('T0', 0), ('T3', 3)");
  }
  void customer(const std::string& key, const std::string& type, const std::string& state,
                int final_consumer = 0, int own_list = 0) {
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_cuty_fkey, cust_stat, cust_consumidor_final,"
        " cust_lista_padrao) VALUES ($1, $2, $3, $4, $5)",
        {db::Value(key), db::Value(type), db::Value(state), db::Value(final_consumer),
         db::Value(own_list)});
  }
  void contract(const std::string& key, const std::string& cust, const char* price) {
    conn().execute(
        "INSERT INTO Customer_Price (cupr_pkey, cupr_cust_fkey, cupr_prod_fkey, cupr_pric)"
        " VALUES ($1, $2, 'P', $3::numeric)",
        {db::Value(key), db::Value(cust), price ? db::Value(price) : db::Value()});
  }
  void criterion(const std::string& key, const std::string& uf, const std::string& icms,
                 const std::string& branch, int list, int obligatory = 0) {
    conn().execute(
        "INSERT INTO Criterios_Lista_Preco (crtpv_pkey, crtpv_uf, crtpv_contribuinte_icms,"
        " crtpv_filial, crtpv_lista_preco, crtpv_lista_obrigatoria) VALUES ($1, $2, $3,"
        " NULLIF($4, ''), $5, $6)",
        {db::Value(key), db::Value(uf), db::Value(icms), db::Value(branch), db::Value(list),
         db::Value(obligatory)});
  }
  // "list/obligatory/result/message" of the decision for the customer.
  std::string decide(const std::string& cust, const std::string& branch = "001") {
    short list = 99;
    bool obligatory = false;
    std::string message = "old";
    const bool found =
        product_class.Possui_Lista_Preco_Especifica(cust, "P", branch, list, obligatory, message);
    return std::to_string(list) + "/" + (obligatory ? "1" : "0") + "/" + (found ? "T" : "F") + "/" +
           message;
  }

  Cls_Product product_class;
};

TEST_F(PriceListTest, ContractThenTypeThenStateThenOwnList) {
  customer("C12", "T3", "SP");
  contract("K1", "C12", "12");
  customer("C0", "T3", "SP");
  contract("K2", "C0", "0.009");  // 0.00 with two decimals: no contract
  customer("CNOTYPE", "NOPE", "SP", 0, 4);
  customer("CNOSTATE", "T0", " ", 0, 4);
  customer("COWN", "T0", "RJ", 0, 4);
  customer("CNONE", "T0", "RJ");
  EXPECT_EQ(decide("C12"), "0/0/T/");
  EXPECT_EQ(decide("C0"), "3/1/T/");
  EXPECT_EQ(decide("CNOTYPE"), "-1/0/F/");
  EXPECT_EQ(decide("CNOSTATE"),
            "-1/0/F/O cliente está sem UF definida, não sendo permitido conforme as "
            "configurações atuais.");
  EXPECT_EQ(decide("COWN"), "4/0/T/");
  EXPECT_EQ(decide("CNONE"), "-1/0/F/");
  EXPECT_EQ(decide("UNKNOWN"), "-1/0/F/");

  // One installation puts a customer without a state in the branch's state.
  criterion("Z1", "D", "I", "", 6);
  Session().Database = "Quenda_Cambui";
  EXPECT_EQ(decide("CNOSTATE"), "6/0/T/");
}

TEST_F(PriceListTest, CriteriaByStateContributionAndBranch) {
  customer("LOCAL", "T0", "SP");
  customer("FOREIGN", "T0", "RJ");
  customer("FINAL", "T0", "SP", 1);
  struct Case {
    const char* uf;
    const char* icms;
    const char* branch;
    const char* local;
    const char* foreign;
    const char* final;
  };
  const Case cases[] = {
      {"I", "I", "", "5/1/T/", "5/1/T/", "5/1/T/"},
      {"D", "I", "", "5/1/T/", "-1/0/F/", "5/1/T/"},
      {"F", "I", "", "-1/0/F/", "5/1/T/", "-1/0/F/"},
      {"RJ", "I", "", "-1/0/F/", "5/1/T/", "-1/0/F/"},
      {"I", "S", "", "5/1/T/", "5/1/T/", "-1/0/F/"},
      {"I", "N", "", "-1/0/F/", "-1/0/F/", "5/1/T/"},
      {"I", "I", "001", "5/1/T/", "5/1/T/", "5/1/T/"},
      {"I", "I", "002", "-1/0/F/", "-1/0/F/", "-1/0/F/"},
  };
  for (const Case& c : cases) {
    conn().execute("DELETE FROM Criterios_Lista_Preco");
    criterion("K", c.uf, c.icms, c.branch, 5, 1);
    SCOPED_TRACE(std::string(c.uf) + " " + c.icms + " " + c.branch);
    EXPECT_EQ(decide("LOCAL"), c.local);
    EXPECT_EQ(decide("FOREIGN"), c.foreign);
    EXPECT_EQ(decide("FINAL"), c.final);
  }
}

TEST_F(PriceListTest, AmongMatchingCriteriaTheHighestKeyWins) {
  customer("LOCAL", "T0", "SP");
  for (const auto& [key, list] : {std::pair{"B", 2}, {"D", 4}, {"A", 1}, {"C", 3}})
    criterion(key, "I", "I", "", list);
  EXPECT_EQ(decide("LOCAL"), "4/0/T/");
  contract("K9", "LOCAL", "3");
  contract("K1", "LOCAL", "0");  // the newest contract row by key decides
  EXPECT_EQ(decide("LOCAL"), "0/0/T/");
}

TEST_F(PriceListTest, ContractPriceChangeKeepsItsHistory) {
  customer("C", "T0", "SP");
  contract("K1", "C", nullptr);
  product_class.Atualiza_Preco_Contrato("K1", 12.34567);
  product_class.Atualiza_Preco_Contrato("K1", 12.34567);
  product_class.Atualiza_Preco_Contrato("NONE", 5);
  EXPECT_EQ(number("SELECT cupr_pric FROM Customer_Price WHERE cupr_pkey = 'K1'"), "12.3450");
  EXPECT_EQ(scalar("SELECT string_agg(cprh_preco_antigo::numeric::text || '>' ||"
                   " cprh_novo_preco::numeric::text || ' ' || cprh_cuse_fkey, ';'"
                   " ORDER BY cprh_preco_antigo) FROM Customer_Price_History"),
            "0.0000>12.3450 0000000007;12.3450>12.3450 0000000007");
  EXPECT_EQ(count("Customer_Price_History WHERE cprh_regi_date IS NULL"), 0);
}

}  // namespace
}  // namespace products
