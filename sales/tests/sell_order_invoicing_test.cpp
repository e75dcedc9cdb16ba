// A stored order towards its invoicing: releasing quantities and withdrawing the release, the
// value and expense share of the released quantities, the apportioning of expenses and
// discount over the lines, and the money queries.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "core/reports/Cls_Crystal.h"
#include "platform/reports/page.h"
#include "platform/testing/support.h"
#include "sales/tests/sell_order_fixture.h"

namespace sales::test {
namespace {

class SellOrderInvoicingTest : public SellOrderTest {
 protected:
  // A stored order (no stock moved) of the lines given as (quantity, price).
  std::string stored_order(std::initializer_list<std::pair<double, double>> lines,
                           const char* expenses = "0") {
    auto o = order("C1", "SERV");
    o->Desp_Acess_Valo = *vb::Currency::parse(expenses);
    int n = 0;
    for (auto [qty, price] : lines) {
      const std::string p = "P" + std::to_string(++n);
      if (scalar("SELECT prod_pkey FROM Product WHERE prod_pkey = $1", {p}) == "<none>") {
        product(p);
      }
      auto l = line(p, qty);
      l->Unit_Pric = price;
      l->Orde = n;
      o->AddItem(l);
    }
    EXPECT_TRUE(o->Save());
    return o->Pkey;
  }
  std::string line_key(const std::string& order, int orde) {
    return scalar(
        "SELECT seli_pkey FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 AND"
        " seli_orde = $2",
        {order, orde});
  }
  // The release form marks these quantities (nullopt: left without confirming).
  void marks(std::optional<std::map<std::string, double>> chosen) {
    sell_order_services().release_form = [chosen](const std::string&) { return chosen; };
  }
  std::string released(const std::string& order) {
    return scalar(
        "SELECT string_agg(trim_scale(seli_qty_faturar) || '/' || trim_scale(seli_qty_conferido),"
        " ',' ORDER BY seli_orde) FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1",
        {order});
  }
};

TEST_F(SellOrderInvoicingTest,
       ReleaseKeepsTheMarkedQuantitiesToTheColumnsDecimalsAndTheWithdrawalResetsThem) {
  const std::string key = stored_order({{5, 10}, {3, 10}});
  marks(std::map<std::string, double>{{line_key(key, 1), 2.37567}});
  Cls_Sell_Order o;
  ASSERT_TRUE(o.Liberate_Sell_Order(key));
  EXPECT_EQ(released(key), "2.3756/2.3756,0/0");

  // Released again: the marked line's quantity is replaced, the other kept; a type that is
  // checked later leaves the checked quantity alone.
  conn().execute("UPDATE Moviment_Type SET moty_conferir_pedido = 1 WHERE moty_pkey = 'SERV'");
  marks(std::map<std::string, double>{{line_key(key, 2), 1}});
  ASSERT_TRUE(o.Liberate_Sell_Order(key));
  EXPECT_EQ(released(key), "2.3756/2.3756,1/0");

  marks(std::nullopt);
  EXPECT_FALSE(o.Liberate_Sell_Order(key));
  EXPECT_EQ(released(key), "2.3756/2.3756,1/0");

  ASSERT_TRUE(o.Cancel_Liberate_Sell_Order(key));
  EXPECT_EQ(released(key), "0/2.3756,0/0");
}

TEST_F(SellOrderInvoicingTest, TheCompanyCanBlockTheSimpleRelease) {
  const std::string key = stored_order({{1, 10}});
  setting("ERP_FAT_BLOCK_LIB_STD", "1");
  setting("TEMP_ZIROK_LIBERAR_PV", "1");
  host.answer(
      "As configurações atuais bloqueiam a liberação simples de pedido, sendo obrigatório o uso "
      "da Solicitação de Faturamento",
      ui::vbOK);
  EXPECT_FALSE(Cls_Sell_Order().Liberate_Sell_Order(key));
  EXPECT_TRUE(Cls_Sell_Order().Cancel_Liberate_Sell_Order(key));
}

TEST_F(SellOrderInvoicingTest, ExpensesAndDiscountAreApportionedPerUnitWhenTheOrderIsSaved) {
  struct Case {
    std::string expenses;
    std::initializer_list<std::pair<double, double>> lines;
    std::string shares;
  } cases[] = {
      {"100", {{2, 30}, {1, 40}}, "30,40"},
      {"10", {{1, 10}, {1, 10}, {1, 10}}, "33.333,33.333,33.333"},
      {"0", {{1, 10}}, "0"},
      {"50", {{1, 0}, {1, 10}}, "0,100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expenses);
    const std::string key = stored_order(c.lines, c.expenses.c_str());
    EXPECT_EQ(scalar("SELECT string_agg(trim_scale(round(seli_perc_acce, 6))::text, ',' ORDER BY"
                     " seli_orde) FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1",
                     {key}),
              c.shares);
  }
}

TEST_F(SellOrderInvoicingTest, TheValueToInvoiceRoundsEachLineBeforeAndAfterItsIpi) {
  const std::string key = stored_order({{1, 10.006}, {3, 10}});
  conn().execute(
      "UPDATE Sell_Order_Iten SET seli_qty_faturar = seli_qty_total, seli_perc_ipi = 10 WHERE"
      " seli_orde = 1;"
      "UPDATE Sell_Order_Iten SET seli_qty_faturar = 3, seli_comprimento = 2, seli_largura = 0.5,"
      " seli_icms_valor_st = 1.5 WHERE seli_orde = 2");
  // 10.006 → 10.01, with IPI 11.011 → 11.01; 3 × 2 × 0.5 × 10 = 30, plus the ICMS-ST 1.5.
  EXPECT_EQ(Cls_Sell_Order().GetTotal_Faturar(key).to_string(), "42.51");
  EXPECT_EQ(Cls_Sell_Order().GetTotal_Faturar("NENHUM").to_string(), "0");
}

TEST_F(SellOrderInvoicingTest, TheExpenseShareToInvoiceApportionsFirstWhenNoLineHasOne) {
  const std::string key = stored_order({{2, 30}, {1, 40}});
  conn().execute("UPDATE Sell_Order SET vivi_desp_acce = 100 WHERE vivi_pkey = $1",
                 {db::Value(key)});
  conn().execute("UPDATE Sell_Order_Iten SET seli_perc_acce = 0, seli_qty_faturar = 1");
  // One unit of each line: 30 + 40.
  EXPECT_EQ(Cls_Sell_Order().GetTotal_Faturar_DespAcessoria(key).to_string(), "70");
}

TEST_F(SellOrderInvoicingTest, MoneyQueriesCutTheirAmountsToCents) {
  const std::string key = stored_order({{2, 10.5595}, {1, 5}});
  EXPECT_EQ(Cls_Sell_Order().GetTotal_Product(key).to_string(), "26.11");

  // Withheld ISS on the services of a customer that withholds it, rounded to cents.
  conn().execute(
      "UPDATE Customer SET cust_retem_issqn = 1 WHERE cust_pkey = 'C1';"
      "UPDATE Site SET site_aliquota_issqn = 2 WHERE site_site = '001';"
      "UPDATE Product SET prod_service = 1 WHERE prod_pkey = 'P1';"
      "UPDATE Sell_Order_Iten SET seli_qty = 1, seli_unit_pric = 1234.78 WHERE seli_orde = 1");
  EXPECT_DOUBLE_EQ(Cls_Sell_Order().Pegar_Valor_Retencao_Fonte(key), 24.70);
  conn().execute("UPDATE Customer SET cust_retem_issqn = 0");
  EXPECT_DOUBLE_EQ(Cls_Sell_Order().Pegar_Valor_Retencao_Fonte(key), 0);
  EXPECT_DOUBLE_EQ(Cls_Sell_Order().Pegar_Valor_Sinal(key), 0);
  EXPECT_DOUBLE_EQ(Cls_Sell_Order().Pegar_Valor_Troca(key), 0);
}

// The separation order lists what the release marked of the selected order, nothing else.
TEST_F(SellOrderInvoicingTest, TheSeparationOrderListsTheReleasedLinesOfTheOrder) {
  const std::string key = stored_order({{5, 10}, {3, 10}});
  const std::string other = stored_order({{4, 10}});
  conn().execute("UPDATE Sell_Order_Iten SET seli_qty_faturar = 2.5 WHERE seli_pkey = $1",
                 {db::Value(line_key(key, 1))});
  conn().execute("UPDATE Sell_Order_Iten SET seli_qty_faturar = 4 WHERE seli_vivi_fkey = $1",
                 {db::Value(other)});
  Cls_Crystal r;
  r.Report_Directory(voq::test::source_path("sales/reports"));
  r.Report_Filename("Seller_Sell_Order_Separation.rpt");
  r.SelectionFormula("{Sell_Order.vivi_pkey} = '" + key + "'");
  auto report = r.ShowReport(false, true, false);
  ASSERT_NE(report, nullptr);
  std::string text;
  for (const std::string& l : reports::page_lines(report->Render(), 0)) text += l + "\n";
  const std::string number =
      scalar("SELECT vivi_docu_numb FROM Sell_Order WHERE vivi_pkey = $1", {key});
  EXPECT_NE(text.find("PEDIDO DE SEPARAÇÃO Nº " + number), std::string::npos) << text;
  EXPECT_NE(text.find("Produto P1"), std::string::npos) << text;
  EXPECT_NE(text.find("2,500"), std::string::npos) << text;
  EXPECT_EQ(text.find("Produto P2"), std::string::npos) << text;  // not released
  EXPECT_EQ(text.find("4,000"), std::string::npos) << text;       // the other order's
  EXPECT_NE(text.find("Itens a separar: 1"), std::string::npos) << text;
}

}  // namespace
}  // namespace sales::test
