// Budgets made from the marked contract prices.
#include <gtest/gtest.h>

#include "sales/screens/customer_prices/frmCustomer_Price_Orcamento.h"
#include "sales/tests/customer_price_fixture.h"

namespace sales::test {
namespace {

class CustomerPriceBudgetTest : public CustomerPriceTest {
 protected:
  void SetUp() override {
    CustomerPriceTest::SetUp();
    Session().Database = "NELVAR";
    Session().BranchCode = "002";
    conn().execute_script(
        "INSERT INTO Fiscal_Series (seri_pkey, seri_name, seri_default) VALUES ('2', 'DOIS', 1);"
        "INSERT INTO Installmenting (tall_pkey, tall_code, tall_desc) VALUES"
        " ('01030', '030', '30 DIAS');"
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('010010000007', 'VENDEDOR SETE');"
        "INSERT INTO Budget_Position (bupo_pkey, bupo_desc, bupo_sebu_aberto) VALUES"
        " ('01001', 'ABERTO', 1);"
        "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_ente, sebu_site, sebu_docu_numb)"
        " VALUES ('OLD', '01', '002', '0000000041');");
    price("P1", "01000001", "12.5");
    price("P2", "01000001", "3");
    price("P1", "01000002", "8");  // ALFA has no movement type
  }
  // The dialog filled in and saved.
  void fill_dialog() {
    host.on_modal<frmCustomer_Price_Orcamento>([](frmCustomer_Price_Orcamento& d) {
      d.dtpEmissao.SetValue(vb::DateTime::from_parts(2024, 5, 6));
      d.perInstallmenting.user_type("30");
      d.perInstallmenting.RaiseLookup(ui::kLookupCode);
      d.perSeller_1.user_type("7");
      d.perSeller_1.RaiseLookup(ui::kLookupCode);
      d.cmdSave.user_click();
    });
  }
  std::vector<std::string> budgets() {
    std::vector<std::string> out;
    db::Recordset rs = conn().open(
        "SELECT b.sebu_docu_numb || ' ' || b.sebu_site || ' ' || b.sebu_seri || ' ' ||"
        " i.sebi_prod_fkey || ' ' || i.sebi_unit_pric::numeric(19,2) || ' ' ||"
        " to_char(b.sebu_regi_date, 'YYYY-MM-DD') FROM Sell_Order_Budget b"
        " JOIN Sell_Order_Budget_Iten i ON i.sebi_sebu_fkey = b.sebu_pkey"
        " ORDER BY b.sebu_docu_numb");
    for (; !rs.EOF_(); rs.MoveNext()) out.push_back(rs.Fields(0).Value().text_or_empty());
    return out;
  }
};

TEST_F(CustomerPriceBudgetTest, MarkedPricesBecomeOneBudgetEachOnce) {
  frmCustomer_Price& f = refreshed();
  host.answer("Marque um ou mais produtos primeiro.", ui::vbOK);
  f.cmdGerar_Orcamento_Click();
  for (int row = 0; row < 3; ++row) mark(row);
  fill_dialog();
  host.answer("O cliente código 000002 não possui tipo de movimento definido.", ui::vbOK);
  host.answer("2 de 3 orçamentos gerados. Os preços que ficaram marcados não geraram orçamento.",
              ui::vbOK);
  f.cmdGerar_Orcamento_Click();
  // Numbered in the sequence of the branch they are saved under.
  EXPECT_EQ(budgets(), (std::vector<std::string>{"0000000042 002 2 P2 3.00 2024-05-06",
                                                 "0000000043 002 2 P1 12.50 2024-05-06"}));
  EXPECT_TRUE(record(0).Item(0).Checked());   // ALFA's stays marked
  EXPECT_FALSE(record(1).Item(0).Checked());  // made ones are unmarked

  // Running again makes nothing twice: only ALFA's price is still marked.
  record(0).Item(0).SetChecked(false);
  host.answer("Marque um ou mais produtos primeiro.", ui::vbOK);
  f.cmdGerar_Orcamento_Click();
  EXPECT_EQ(budgets().size(), 2u);
}

TEST_F(CustomerPriceBudgetTest, DialogAsksForEveryChoiceAndCancelMakesNothing) {
  frmCustomer_Price_Orcamento d;
  d.Show();
  EXPECT_EQ(d.series(), "2");
  host.answer("Selecione a condição de pagamento.", ui::vbOK);
  d.cmdSave_Click();
  d.perInstallmenting.user_type("030");
  d.perInstallmenting.RaiseLookup(ui::kLookupCode);
  host.answer("Selecione o vendedor.", ui::vbOK);
  d.cmdSave_Click();
  EXPECT_FALSE(d.Success());
  d.cboSerie.Clear();
  host.answer("Selecione a série.", ui::vbOK);
  d.cmdSave_Click();

  frmCustomer_Price& f = refreshed();
  mark(1);
  host.on_modal<frmCustomer_Price_Orcamento>(
      [](frmCustomer_Price_Orcamento& o) { o.cmdCancelar.user_click(); });
  f.cmdGerar_Orcamento_Click();
  EXPECT_TRUE(budgets().empty());
}

}  // namespace
}  // namespace sales::test
