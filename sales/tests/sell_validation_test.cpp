// The checks of a budget or an order before it is saved: what each finding adds to the
// caller's security object, the installments against the total, the credit limit and the
// minimum values, the discount limits, and the loading of a saved budget.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "sales/sell_orders/Cls_Sell_Validation.h"
#include "sales/tests/sell_order_fixture.h"
#include "security/rights/Cls_Security.h"

namespace sales::test {
namespace {

class SellValidationTest : public SellOrderTest {
 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    conn().execute_script(
        "UPDATE Customer SET cust_status = '2';"
        "INSERT INTO Installmenting (tall_pkey, tall_desc, tall_discount) VALUES ('T1', 'À vista',"
        " 8);"
        "UPDATE Moviment_Type SET moty_venda = 1 WHERE moty_pkey = 'VENDA';");
  }
  // An order of 1,000.00 listed and 900.00 charged, paid in one installment of `paid`.
  Cls_Sell_Validation validation(double paid, int days = 30) {
    Cls_Sell_Validation v;
    v.Cust_Pkey = "C1";
    v.Moty_Pkey = "VENDA";
    v.Tall_Pkey = "T1";
    v.TotalDocumento = vb::Currency::from_units(900);
    v.AddProduct(vb::Currency::from_units(90), vb::Currency::from_units(100), 10, 10);
    if (paid > 0) v.AddTore(vb::Currency::from_double(paid), days);
    return v;
  }
  std::vector<std::string> findings(Cls_Sell_Validation& v, int kind = 2) {
    std::unique_ptr<Cls_Security> security;
    v.Validate(kind, security, "", "");
    std::vector<std::string> out;
    for (const Pendencia& p : security->pendencias()) {
      out.push_back(std::to_string(p.Especie) + " " + p.Descricao);
    }
    return out;
  }
  static std::string money(double v) {
    return vb::Format(db::Value(vb::Currency::from_double(v)), "Currency");
  }
};

TEST_F(SellValidationTest, TwoSavedDocumentsOrAnotherKindAreRefused) {
  Cls_Sell_Validation v;
  std::unique_ptr<Cls_Security> security;
  EXPECT_THROW(v.Validate(2, security, "PV", "ORC"), vb::RuntimeError);
  EXPECT_THROW(v.Validate(3, security, "", ""), vb::RuntimeError);
  EXPECT_FALSE(security);
  for (auto [given, kept] : std::vector<std::pair<std::string, std::string>>{
           {"0", "E"}, {"1", "D"}, {"2", "T"}, {"9", "S"}, {"4", "4"}}) {
    v.Tipo_Frete(given);
    EXPECT_EQ(v.Tipo_Frete(), kept);
  }
}

TEST_F(SellValidationTest, AClearOrderOnlyExceedsTheAverageDiscountOfItsCondition) {
  Cls_Sell_Validation v = validation(900);
  EXPECT_EQ(findings(v), std::vector<std::string>{
                             "1 A média de desconto praticada (10%) excede o desconto máximo "
                             "permitido pela condição de pagamento selecionada (À vista) que é "
                             "de 8%"});
}

TEST_F(SellValidationTest, TheCustomerTheMovementTypeAndTheConditionAddTheirFindings) {
  conn().execute_script(
      "UPDATE Installmenting SET tall_discount = 0, tall_security = 1;"
      "UPDATE Customer SET cust_status = '1';"
      "INSERT INTO VOQ_StatusDescription (stde_tabl, stde_stat, stde_desc) VALUES ('cust', '1',"
      " 'Bloqueado');"
      "INSERT INTO Customer_Moviment_Type (cutm_pkey, cutm_cust_fkey, cutm_moty_fkey) VALUES"
      " ('x', 'C1', 'OUTRO');"
      "INSERT INTO Moviment_Type_User (mtyu_moty_fkey, mtyu_cuse_fkey, mtyu_pedido) VALUES"
      " ('VENDA', 'OUTRO', 1);");
  setting("SELLER_CARRIER_NOT_OPTIONAL", "1");
  Cls_Sell_Validation v = validation(900);
  EXPECT_EQ(findings(v), (std::vector<std::string>{
                             "1 O Cliente selecionado encontra-se com status: Bloqueado",
                             "1 O Tipo de Movimento utilizado não é permitido para este cliente",
                             "2 O Tipo de Movimento utilizado não é permitido para seu usuário.",
                             "1 A Condição de Pagamento utilizada exige liberação",
                             "2 Transportadora no Pedido é obrigatória"}));
  // A budget is spared the order's rules.
  Cls_Sell_Validation budget = validation(900);
  setting("ERP_SEBU_PERMITE_CLI_INATIVO", "1");
  EXPECT_EQ(
      findings(budget, 1),
      (std::vector<std::string>{"2 O Tipo de Movimento utilizado não é permitido para seu usuário.",
                                "1 A Condição de Pagamento utilizada exige liberação"}));
}

TEST_F(SellValidationTest, InstallmentsMustAddUpToTheTotalWithinTwoCents) {
  conn().execute("UPDATE Installmenting SET tall_discount = 0");
  struct Case {
    double paid;
    bool refused;
  } cases[] = {{900.02, false}, {899.98, false}, {900.03, true}, {899.97, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paid);
    Cls_Sell_Validation v = validation(c.paid);
    const auto found = findings(v);
    EXPECT_EQ(found.size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(found[0], "2 Total das Duplicats não bate com Total do Documento");
    }
  }
}

TEST_F(SellValidationTest, WithoutInstallmentsTheUserIsAskedOrTheTypeDemandsThem) {
  conn().execute("UPDATE Installmenting SET tall_discount = 0");
  const std::string question = "ATENÇÃO!! NENHUMA DUPLICATA FOI DEFINIDA! CONFIRMA ESTA POSIÇÃO ?";
  host.answer(question, ui::vbYes);
  Cls_Sell_Validation yes = validation(0);
  EXPECT_TRUE(findings(yes).empty());
  host.answer(question, ui::vbNo);
  Cls_Sell_Validation no = validation(0);
  EXPECT_EQ(findings(no), std::vector<std::string>{"2 Definição de duplicatas é obrigatória"});
  conn().execute("UPDATE Moviment_Type SET moty_gera_dupl = 1 WHERE moty_pkey = 'VENDA'");
  Cls_Sell_Validation type = validation(0);
  EXPECT_EQ(findings(type),
            std::vector<std::string>{
                "2 Definição de duplicatas é obrigatória segundo o Tipo de Movimento utilizado."});
}

TEST_F(SellValidationTest, TermInstallmentsBeyondTheCurrentCreditLimitNeedARelease) {
  conn().execute_script(
      "UPDATE Installmenting SET tall_discount = 0;"
      "INSERT INTO Customer_Credit_Limit (cucl_pkey, cucl_cust_fkey, cucl_date, cucl_valu) VALUES"
      " ('L1', 'C1', '2024-01-01', 1000);");
  for (double pending : {800.0, 1200.0}) {
    sell_order_services().customer_pending = [pending](db::Connection&, const std::string&) {
      return pending;
    };
    Cls_Sell_Validation v = validation(900);
    EXPECT_EQ(findings(v),
              std::vector<std::string>{
                  "1 Esta venda excede o limite de crédito ATUAL do cliente para vendas a prazo: "
                  "Limite Nominal: " +
                  money(1000) + " - Títulos Pendentes: " + money(pending) + " = Limite Atual: " +
                  (pending < 1000 ? money(1000 - pending) : "BLOQUEADO") + "."});
  }
  // Cash installments never count against the limit.
  Cls_Sell_Validation cash = validation(900, 0);
  EXPECT_TRUE(findings(cash).empty());
}

TEST_F(SellValidationTest, TheFirstInstallmentBelowAMinimumGivesOneFinding) {
  conn().execute("UPDATE Installmenting SET tall_discount = 0");
  setting("FATURAMENTO_PARCELA_MINIMA", "50");
  Cls_Sell_Validation v;
  v.Cust_Pkey = "C1";
  v.Moty_Pkey = "SERV";
  v.TotalDocumento = vb::Currency::from_units(170);
  for (int value : {100, 40, 30}) v.AddTore(vb::Currency::from_units(value), 0);
  EXPECT_EQ(findings(v),
            std::vector<std::string>{"1 Uma ou mais parcelas estão abaixo do valor mínimo de " +
                                     money(50)});
}

TEST_F(SellValidationTest, AnItemDiscountAboveTheSeriesLimitAndItsToleranceNeedsARelease) {
  conn().execute_script(
      "UPDATE Installmenting SET tall_discount = 0;"
      "INSERT INTO Installmenting_Fiscal_Series (tase_tall_fkey, tase_seri_fkey, tase_discount)"
      " VALUES ('T1', '1', 10);");
  for (double discount : {10.5, 10.51}) {
    Cls_Sell_Validation v = validation(900);
    v.Serie = "1";
    v.AddProduct(vb::Currency::from_units(1), vb::Currency::from_units(1), 1, discount);
    v.TotalDocumento = vb::Currency::from_units(901);
    v.AddTore(vb::Currency::from_units(1), 0);
    const auto found = findings(v);
    EXPECT_EQ(found.size(), discount > 10.5 ? 1u : 0u) << discount;
  }
}

TEST_F(SellValidationTest, ASavedBudgetLoadsItsLinesAndPlan) {
  conn().execute_script(
      "UPDATE Installmenting SET tall_discount = 0;"
      "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_cust_fkey, sebu_tall_fkey, sebu_moty_fkey,"
      " sebu_valu, sebu_carr_paid) VALUES ('B1', 'C1', 'T1', 'VENDA', 300, '1');"
      "INSERT INTO Product (prod_pkey, prod_desc) VALUES ('PB', 'Produto');"
      "INSERT INTO Sell_Order_Budget_Iten (sebi_pkey, sebi_sebu_fkey, sebi_prod_fkey,"
      " sebi_qty_total, sebi_unit_pric, sebi_orig_pric) VALUES ('I1', 'B1', 'PB', 3, 100, 100);"
      "INSERT INTO Sell_Order_Budget_ToReceive (setb_sebu_fkey, setb_days, setb_perc) VALUES"
      " ('B1', 0, 50), ('B1', 30, 50);");
  Cls_Sell_Validation v;
  std::unique_ptr<Cls_Security> security;
  v.Validate(2, security, "", "B1");
  EXPECT_EQ(v.Tipo_Frete(), "D");
  EXPECT_EQ(security->CountPendencias(), 0);
}

}  // namespace
}  // namespace sales::test
