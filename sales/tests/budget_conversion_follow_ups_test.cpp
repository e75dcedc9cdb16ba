// What follows the making of an order from a budget: its total as the entry form counts it,
// its lines' commission bases, the budget deleted when the company asks so, and the
// installations' steps, the CRM copy and the refreshes of the generating command.
#include <gtest/gtest.h>

#include "sales/screens/budgets/budget_conversion.h"
#include "sales/screens/budgets/budget_flow.h"
#include "sales/sell_orders/sell_order_guard.h"
#include "sales/tests/budget_fixture.h"

namespace sales::test {
namespace {

// Each test converts a one-line budget of P1, either directly through budgets::Empenho with the
// choice from whole(), or through generate(), which runs the command with its services and
// callbacks replaced by ones that push a tagged entry into calls. Comparing calls with an expected
// list checks which steps ran, with which key and in which order.
class BudgetFollowUpsTest : public BudgetTest {
 protected:
  void SetUp() override {
    BudgetTest::SetUp();
    product("P1", "100");
  }
  // Answers 5 for whatever line it is asked about, so it fits only budgets whose lines hold 5.
  // Length and width stay zero, as for a line without dimensions.
  static budgets::ChoiceOf whole() {
    return [](const std::string&, double& q, double& l, double& w) {
      q = 5;
      l = w = 0;
      return true;
    };
  }
  // The generating command in automatic mode (one confirmation, every line whole), the
  // services recording what they were called with.
  std::string generate(const std::string& key, std::function<void()> removed = {}) {
    setting("SEBU_GERAR_AUTOMATICO", "1");
    budgets::ConversionServices& s = budgets::conversion_services();
    s.copy_crm = [this](const std::string& b, const std::string& o) {
      calls.push_back("crm " + b + ">" + o);
    };
    s.delivery_dates = [this](const std::string& o) { calls.push_back("dates " + o); };
    s.delivery_dates_by_number = [this](const std::string& n, const std::string&) {
      calls.push_back("dates#" + n);
    };
    s.generate_receivables = [this](const std::string& o) { calls.push_back("titles " + o); };
    BudgetFlow flow;
    flow.OrderCreated = [this](const std::string& o) { calls.push_back("orders " + o); };
    flow.BudgetChanged = [this](const std::string& b) { calls.push_back("budget " + b); };
    flow.ShowOrders = [this] { calls.push_back("show"); };
    flow.RemoveSelectedBudget = std::move(removed);
    // The answer is queued before the call, since the question comes up inside Gerar_Pedido.
    host.answer("Confirma geração do pedido?", ui::vbYes);
    return flow.Gerar_Pedido(key);
  }
  // Grows over successive generate() calls, so a test that compares one run out of several must
  // clear it first.
  std::vector<std::string> calls;
};

TEST_F(BudgetFollowUpsTest, TheOrderTakesTheEntryFormsTotalAndTheCommissionBases) {
  Cls_Sell_Order_Budget b = budget({{"P1", 5}});
  b.Carr_Valo = 7;
  ASSERT_TRUE(b.Save());
  conn().execute(
      "UPDATE Sell_Order_Budget SET sebu_cust_comissao_base_perc = 50,"
      " sebu_cust_comissao_base_perc_v2 = 20");
  // The line sells at 10, so a list price of 20 makes the discount (20 - 10) / 20 = 50 %.
  conn().execute("UPDATE Sell_Order_Budget_Iten SET sebi_prod_sell_price = 20");
  // Half the list price is a 50 % discount: the bracket from 40 % keeps 60 % of the base.
  conn().execute(
      "INSERT INTO Comission_Table_Discount (ctds_pkey, ctds_discount_perc,"
      " ctds_comission_base_perc) VALUES ('1', 10, 90), ('2', 40, 60), ('3', 60, 30)");
  const budgets::ConversionResult r = budgets::Empenho(b.Pkey, whole());
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(number("SELECT vivi_valu FROM Sell_Order"), "57");  // 5 × 10 and the freight
  // The bracket scales both bases: 50 × 60 % = 30 and 20 × 60 % = 12. The bracket from 60 % is not
  // reached.
  EXPECT_EQ(scalar("SELECT trim_scale(seli_comi_base_perc)::text || '/' ||"
                   " trim_scale(seli_comi_base_perc_v2)::text FROM Sell_Order_Iten"),
            "30/12");
}

TEST_F(BudgetFollowUpsTest, TheBudgetIsDeletedOnlyWhenTheSettingIsAnUpperCaseS) {
  for (const auto& [value, deleted] : {std::pair{"S", true}, std::pair{"s", false}}) {
    setting("DELETE_BUDGET_ON_CONVERSION", value);
    const std::string key = saved({{"P1", 5}});
    const budgets::ConversionResult r = budgets::Empenho(key, whole());
    ASSERT_TRUE(r.ok) << value;
    EXPECT_EQ(r.deleted, deleted) << value;
    // scalar gives text, so the plus signs join three counts into one string: 112 is one budget,
    // one line and two history rows, one from the save and one from the conversion. The counts are
    // bound to the key because both rounds share the tables.
    EXPECT_EQ(
        scalar("SELECT count(*) FROM Sell_Order_Budget WHERE sebu_pkey = $1", {db::Value(key)}) +
            scalar("SELECT count(*) FROM Sell_Order_Budget_Iten WHERE sebi_sebu_fkey = $1",
                   {db::Value(key)}) +
            scalar("SELECT count(*) FROM Sell_Order_Budget_History WHERE"
                   " sbpo_sebu_fkey = $1",
                   {db::Value(key)}),
        deleted ? "000" : "112")
        << value;
  }
}

TEST_F(BudgetFollowUpsTest, TheCommandCopiesTheCrmEventsAndRefreshesInOrder) {
  const std::string key = saved({{"P1", 5}});
  setting("SEBU_COPY_CRM_TO_VIVI", "1");
  const std::string order = generate(key);
  ASSERT_FALSE(order.empty());
  EXPECT_EQ(calls, (std::vector<std::string>{"orders " + order, "crm " + key + ">" + order,
                                             "budget " + key, "show"}));
  EXPECT_EQ(scalar("SELECT sebu_bupo_fkey FROM Sell_Order_Budget"), "01002");
}

// The CRM setting is left alone here, so no crm entry appears, and the removal callback takes the
// place of the budget refresh.
TEST_F(BudgetFollowUpsTest, DeletedBudgetsAreNotRefreshedButTheOrdersAreShown) {
  const std::string key = saved({{"P1", 5}});
  setting("DELETE_BUDGET_ON_CONVERSION", "S");
  const std::string order = generate(key, [this] { calls.push_back("removed"); });
  EXPECT_EQ(calls, (std::vector<std::string>{"orders " + order, "removed", "show"}));
}

TEST_F(BudgetFollowUpsTest, InstallationsRunTheirOwnSteps) {
  Session().Database = "gandrel";
  const std::string gandrel = saved({{"P1", 5}});
  const std::string order = generate(gandrel);
  // Only the first entry is compared: the delivery dates must come before the refreshes.
  EXPECT_EQ(calls.front(), "dates " + order);

  // Quenda: the orders of the number are refreshed together and the first gets its titles,
  // unless its movement type makes them at invoicing.
  Session().Database = "quenda_cambui";
  movement_type("010072", true, "moty_code = moty_pkey, moty_venda = 1, moty_pv = 1");
  for (const auto& [movement, titles] : {std::pair{"VENDA", true}, std::pair{"010072", false}}) {
    const std::string key = saved({{"P1", 5}});
    // The movement type is changed on the stored budget, as generate() is given nothing but the
    // key.
    conn().execute("UPDATE Sell_Order_Budget SET sebu_moty_fkey = $1 WHERE sebu_pkey = $2",
                   {db::Value(std::string(movement)), db::Value(key)});
    // Drops what the earlier runs recorded, the first installation's included.
    calls.clear();
    const std::string made = generate(key);
    ASSERT_FALSE(made.empty()) << movement;
    const std::string number = sales::order_identity(made).number;
    std::vector<std::string> expected{"dates#" + number};
    if (titles) expected.push_back("titles " + made);
    // The order refresh gets an empty key here, unlike in the other tests, hence the entry that
    // ends in a space.
    expected.insert(expected.end(), {"orders ", "budget " + key, "show"});
    EXPECT_EQ(calls, expected) << movement;
  }
}

}  // namespace
}  // namespace sales::test
