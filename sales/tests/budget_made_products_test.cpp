// Budget lines of technical-sheet and composition products converted into an order: the
// products made inside the conversion (code, key, values, bar code, stock rows), the stock
// question asked before any lock, and a product that cannot be made leaving nothing behind.
#include <gtest/gtest.h>

#include "core/data/marn_generic_transaction.h"
#include "sales/budgets/budget_products.h"
#include "sales/screens/budgets/budget_conversion.h"
#include "sales/tests/budget_fixture.h"

namespace sales::test {
namespace {

class BudgetMadeProductsTest : public BudgetTest {
 protected:
  void SetUp() override {
    BudgetTest::SetUp();
    // Products are made under the product card's right to create them.
    grant_form_rights({.menu = "MNU_CADASTRO_PRODUTOS", .form = "frmProduct_New"});
    product("P1", "100");
    conn().execute_script(
        "INSERT INTO Product_Code_Schema (paco_pkey, paco_mask, paco_init_posi, paco_posi_leng)"
        " VALUES ('PAT', 'MT????', 3, 4);"
        "INSERT INTO Product_Mount (prmo_pkey, prmo_paco_fkey) VALUES ('PM1', 'PAT'),"
        " ('PM2', NULL);"
        "INSERT INTO Product_Composition (prco_pkey, prco_paco_fkey) VALUES ('PC1', 'PAT');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_fact_fkey, prod_fal3_fkey,"
        " prod_code) VALUES ('OLD', 'MT0007', '01FAB', '01020304', '0041');");
    provisional("PRBM1", "PM1");
    conn().execute(
        "INSERT INTO Product_Composition_Budget_Product (prbc_pkey, prbc_prco_fkey,"
        " prbc_fact_fkey, prbc_fal3_fkey, prbc_desc, prbc_unit, prbc_sell_price) VALUES"
        " ('PRBC1', 'PC1', '01FAB', '01020304', 'Cortina', 'M2', 40)");
  }
  void provisional(const std::string& key, const std::string& sheet,
                   const std::string& family = "01020304") {
    conn().execute(
        "INSERT INTO Product_Mount_Budget_Product (prbm_pkey, prbm_prmo_fkey, prbm_fact_fkey,"
        " prbm_fal3_fkey, prbm_desc, prbm_alia, prbm_unit, prbm_sell_price, prbm_gain_perc,"
        " prbm_defa_tax2, prbm_trib_situ) VALUES ($1, $2, '01FAB', $3, ' Mesa d''água ', NULL,"
        " 'UN', 99.5, NULL, 5, '000')",
        {db::Value(key), db::Value(sheet), db::Value(family)});
  }
  // A stored budget of P1 and lines of the provisional products given (mount, composition).
  std::string budget_with(const std::string& mount, const std::string& composition = {}) {
    Cls_Sell_Order_Budget b = budget({{"P1", 2}});
    int order = 1;
    for (const auto& [key, is_mount] : {std::pair{mount, true}, std::pair{composition, false}}) {
      if (key.empty()) continue;
      Cls_Sell_Order_Budget_Item i = item({"", 1});
      (is_mount ? i.Prbm_Fkey : i.Prbc_Fkey) = key;
      i.Prod_Bar__Code = key;
      i.Orde = ++order;
      b.AddItem(i);
    }
    EXPECT_TRUE(b.Save());
    return b.Pkey;
  }
  static budgets::ChoiceOf everything() {
    return [](const std::string&, double& q, double& l, double& w) {
      q = 1;
      l = w = 0;
      return true;
    };
  }
  // The stock question stand-in: records what it was asked and whether a transaction was
  // open, and lets the stock go negative.
  void answer_shortages() {
    sell_order_services().shortage_dialog = [this](std::vector<ShortageItem>& items,
                                                   const ShortageRules&) {
      depth_when_asked = conn().transaction_depth();
      for (ShortageItem& i : items) {
        asked.push_back(i.Prod_Pkey);
        i.Action = ShortageAction::NegativeStock;
      }
      return true;
    };
  }
  int depth_when_asked = -1;
  std::vector<std::string> asked;
};

TEST_F(BudgetMadeProductsTest, SheetAndCompositionLinesBecomeProductsOfTheOrder) {
  const std::string key = budget_with("PRBM1", "PRBC1");
  answer_shortages();
  const budgets::ConversionResult r = budgets::Empenho(key, everything());
  ASSERT_TRUE(r.ok);
  // The question came before the conversion's transaction, the products still to be made
  // (no stock yet) under their provisional keys.
  EXPECT_EQ(depth_when_asked, 0);
  EXPECT_EQ(asked, (std::vector<std::string>{"PRBM1", "PRBC1"}));

  EXPECT_EQ(scalar("SELECT string_agg(seli_prod_fkey, ',' ORDER BY seli_orde) FROM"
                   " Sell_Order_Iten WHERE seli_vivi_fkey = $1",
                   {db::Value(r.order_key)}),
            "P1,01020304FAB0042,01020304FAB0043");
  EXPECT_EQ(scalar("SELECT prod_code || '|' || prod_bar__code || '|' || prod_desc || '|' ||"
                   " (prod_alia IS NULL)::text || '|' || prod_unit || '|' ||"
                   " trim_scale(prod_sell_price)::text || '|' || trim_scale(prod_gain_perc)::text"
                   " || '|' || trim_scale(prod_defa_tax2)::text || '|' ||"
                   " trim_scale(prod_defa_tax2_base)::text || '|' || prod_type || '|' ||"
                   " prod_prmo_fkey || '|' || prod_ente || '|' || prod_cuse_fkey || '|' ||"
                   " (prod_codigo_resumido IS NOT NULL AND prod_regi_date IS NOT NULL)::text"
                   " FROM Product WHERE prod_pkey = '01020304FAB0042'"),
            "0042|MT0008|Mesa d'água|true|UN|99.5|0|5|100|2|PM1|01|" + Session().UserKey + "|true");
  EXPECT_EQ(scalar("SELECT prod_prco_fkey || '|' || prod_bar__code FROM Product WHERE"
                   " prod_pkey = '01020304FAB0043'"),
            "PC1|MT0009");
  // A stock row in every warehouse that belongs to no production order; the line's warehouse
  // holds its reservation, gone negative as answered.
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(stoc_actu_qty)::text || '/' ||"
                   " trim_scale(stoc_lock_qty)::text, ',' ORDER BY stoc_almx_fkey = $1) FROM Stock"
                   " WHERE stoc_prod_fkey = '01020304FAB0042' AND stoc_seri_numb = '0'",
                   {db::Value(kWarehouse)}),
            "0/0,-1/1");
  // The custom lines leave the budget; the sheet and composition stay with their products.
  EXPECT_EQ(count("Sell_Order_Budget_Iten"), 1);
  EXPECT_EQ(count("Product_Mount_Budget_Product") + count("Product_Composition_Budget_Product"), 0);
  EXPECT_EQ(count("Product_Mount") + count("Product_Composition"), 3);
}

TEST_F(BudgetMadeProductsTest, CodesFollowTheHighestNumberOfTheManufacturerAndFamily) {
  struct Case {
    const char* family;
    const char* highest;  // nullptr: no product of the pair yet
    const char* code;
  };
  const Case cases[] = {{"01990001", nullptr, "0001"},
                        {"01990002", "0041", "0042"},
                        {"01990003", "9999", "10000"},
                        {"01990004", "10000", "10001"}};
  int n = 0;
  for (const Case& c : cases) {
    const std::string key = "M" + std::to_string(++n);
    provisional(key, "PM1", c.family);
    if (c.highest != nullptr) {
      conn().execute(
          "INSERT INTO Product (prod_pkey, prod_fact_fkey, prod_fal3_fkey, prod_code) VALUES"
          " ($1 || 'X', '01FAB', $1, $2), ($1 || 'Y', '01FAB', $1, '9')",
          {db::Value(std::string(c.family)), db::Value(std::string(c.highest))});
    }
    Marn_Generic::TransactionScope tx("test");
    std::string product;
    ASSERT_TRUE(budgets::Gerar_Produto_Montagem(key, product));
    tx.commit();
    EXPECT_EQ(product, std::string(c.family) + "FAB" + c.code) << c.family;
  }
}

TEST_F(BudgetMadeProductsTest, AProductThatCannotBeMadeLeavesNothingBehind) {
  provisional("PRBM2", "PM2");  // a sheet without a code pattern
  const std::string key = budget_with("PRBM1");
  conn().execute(
      "UPDATE Sell_Order_Budget_Iten SET sebi_prbm_fkey = 'PRBM2' WHERE"
      " sebi_prbm_fkey = 'PRBM1'");
  answer_shortages();
  host.answer(ui::vbOK);
  EXPECT_FALSE(budgets::Empenho(key, everything()).ok);
  EXPECT_EQ(host.dialogs().back().text.rfind(
                "ATENÇÃO! Não foi possível gerar o produto de uma das montagens inseridas no "
                "orçamento! Contacte o suporte técnico.",
                0),
            0u);
  EXPECT_EQ(count("Sell_Order"), 0);
  EXPECT_EQ(count("Product"), 2);  // P1 and OLD
  EXPECT_EQ(count("Sell_Order_Budget_Iten"), 2);
  EXPECT_EQ(count("Product_Mount_Budget_Product"), 2);
  EXPECT_EQ(scalar("SELECT sebu_bupo_fkey FROM Sell_Order_Budget"), "01001");
}

}  // namespace
}  // namespace sales::test
