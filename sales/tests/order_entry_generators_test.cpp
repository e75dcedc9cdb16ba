// The installations' generators behind the generator button: the connector's answer places a
// product in the item entry, and the grade generator's "OK" replaces a budget's lines by those
// it left under its tag. The connector here is the build's simulator, which answers "OK".
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/tests/connector_standin.h"
#include "platform/ui/constants.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

using namespace order_entry::cells;

class OrderEntryGeneratorsTest : public OrderEntryTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  void SetUp() override {
    OrderEntryTest::SetUp();
    Session().SessionId = "71";
    // The simulator answers "OK": the generated product is the one of that key.
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_sell_price)"
        " VALUES ('OK', 'GERADO-1', 'Produto gerado', 'UN', 10)");
  }
  void TearDown() override {
    Session().CustomizationId.clear();
    ::unsetenv("COMPANION_SIM_MODE");
    OrderEntryTest::TearDown();
  }
  std::string requests() {
    return scalar(
        "SELECT coalesce(string_agg(itms_subject || '=' || coalesce(itms_sended_value, ''), ','"
        " ORDER BY itms_datetime), '') FROM VOQ_Interop_Messages WHERE itms_type = 'REQUEST'");
  }
};

// Each installation reaches its generator with its request; the answered product is placed in
// the item entry. "GDR" needs its setting; an unknown installation does nothing.
TEST_F(OrderEntryGeneratorsTest, EachInstallationAsksItsGenerator) {
  struct Case {
    const char* id;
    bool new_generator;
    std::string request;  // empty: nothing asked
  };
  for (const Case& c :
       {Case{"OUTRA", false, ""}, Case{"GDR", false, ""}, Case{"GDR", true, "QXV_GERADOR=01000001"},
        Case{"GDR_QXV", false, "QXV_GERADOR=01000001"}, Case{"denvik", false, "DENVIK_GERADOR="},
        Case{"VASKEL", false, "VASKEL_GERADOR="}, Case{"LUMBRA", false, "LUMBRA_GERADOR=P2|001"}}) {
    conn().execute("DELETE FROM VOQ_Interop_Messages");
    setting("QXV_NOVO_GERADOR", c.new_generator ? "1" : "0");
    Session().CustomizationId = c.id;
    auto f = open_form(2);
    fill_header(*f);
    f->perProduto.SetCode("P2");
    f->perProduto.RaiseLookup(ui::kLookupCode);
    f->cmdCustom_Click();
    EXPECT_EQ(requests(), c.request) << c.id;
    EXPECT_EQ(f->perProduto.Code(), c.request.empty() ? "P2" : "GERADO-1") << c.id;
  }
}

// A failure the connector answers is shown with its text and leaves the entry as it was; the
// customer-less request of QXV sends an empty value.
TEST_F(OrderEntryGeneratorsTest, FailedGeneratorLeavesTheEntry) {
  Session().CustomizationId = "GDR_QXV";
  ::setenv("COMPANION_SIM_MODE", "fail", 1);
  auto f = open_form(2);
  fill_header(*f);
  f->perCustomer.SetCode("");
  f->perCustomer.RaiseLookup(ui::kLookupCode);
  f->perProduto.SetCode("P2");
  f->perProduto.RaiseLookup(ui::kLookupCode);
  host.answer("Ocorreu um erro durante a chamada:\r\n\r\nFalha simulada no módulo.", ui::vbOK);
  f->cmdCustom_Click();
  EXPECT_EQ(f->perProduto.Code(), "P2");
  EXPECT_EQ(requests(), "QXV_GERADOR=");
}

// The budget as shown is staged (lines in grid order) under the tag the connector is sent; its
// "OK" brings back the lines under the tag as new lines, with the discount from their prices.
// An order is only recomputed.
TEST_F(OrderEntryGeneratorsTest, GradeGeneratorReplacesTheBudgetsLines) {
  Session().CustomizationId = "TRESKMEAT";
  auto f = open_form(1);
  fill_header(*f);
  EXPECT_TRUE(f->cmdCustom.Visible());
  EXPECT_EQ(f->cmdCustom.Caption(), "Grade");
  add_line(*f, "P1", 2, 90);
  add_line(*f, "P2", 3, 50);
  set_cell(f->rptItens.Records().Record(0), item_col::ItemKey, "LINHA-GUARDADA");
  f->cmdCustom_Click();
  const std::string tag =
      scalar("SELECT iflx_tag FROM Interceptacao_Fluxo_Sell_Order_Budget WHERE iflx_sessa_id = 71");
  EXPECT_EQ(requests(), "TRESKMEAT_GRADE=SEBU|" + tag);
  EXPECT_EQ(scalar("SELECT string_agg(iflx_sebi_orde || ':' || iflx_sebi_prod_fkey, ','"
                   " ORDER BY iflx_id) FROM Interceptacao_Fluxo_Sell_Order_Budget_Iten"),
            "1:P1,2:P2");
  ASSERT_EQ(f->rptItens.Records().Count(), 2);
  const ui::ReportRecord& first = f->rptItens.Records().Record(0);
  EXPECT_EQ(text(first, item_col::Codigo), "P1");
  EXPECT_EQ(number(first, item_col::Qtde), 2);
  EXPECT_DOUBLE_EQ(number(first, item_col::Desconto), 10);
  EXPECT_EQ(text(first, item_col::ItemKey), "");
  EXPECT_DOUBLE_EQ(frmPedVenda::read_number(f->panTotal_Pedido.Caption()), 2 * 90 + 3 * 50);

  auto order = open_form(2);
  fill_header(*order);
  EXPECT_FALSE(order->cmdCustom.Visible());
  add_line(*order, "P1", 1, 100);
  order->TRESKMEAT_GRADE();
  EXPECT_EQ(order->rptItens.Records().Count(), 1);
}

}  // namespace
}  // namespace sales::test
