// Repricing a whole document: the increment factor of the ZUN installation (any id, recorded on
// every line and handed to the price-formation procedure) and the move of every line to one
// price list or to the contract prices.
#include <gtest/gtest.h>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

using namespace order_entry::cells;

class PriceFactorTest : public OrderEntryTest {
 protected:
  void SetUp() override {
    OrderEntryTest::SetUp();
    Session().SessionId = "71";
    Session().CustomizationId = "ZUN";
    conn().execute_script(
        "INSERT INTO Fator_Incremento (ftinc_id, ftinc_descricao, ftinc_fator) VALUES"
        " (7, 'SETE', 1.25), (125, 'CENTO E VINTE E CINCO', 1.5);"
        "INSERT INTO Customer_Price (cupr_pkey, cupr_cust_fkey, cupr_prod_fkey, cupr_pric)"
        " VALUES ('C1', '01000001', 'P2', 45.5);"
        "UPDATE Product SET prod_sell_pric3 = 30 WHERE prod_pkey = 'P1';"
        "UPDATE Product SET prod_sell_pric3 = 20 WHERE prod_pkey = 'P2';");
  }
  void TearDown() override {
    Session().CustomizationId.clear();
    OrderEntryTest::TearDown();
  }
  // The formation procedure: list price × factor + factor id.
  void formation_procedure() {
    conn().execute_script(
        "CREATE FUNCTION forma_preco(p_tag uuid) RETURNS void LANGUAGE plpgsql AS $$ BEGIN"
        " UPDATE Interceptacao_Fluxo_Sell_Order_Iten SET iflx_seli_prod_sell_price ="
        " iflx_seli_prod_sell_price * iflx_seli_joke_numeric_02 + iflx_seli_joke_numeric_01"
        " WHERE iflx_tag = p_tag::text::citext; END $$;");
    setting("ERP_SP_INTERCEPTACAO_FLUXO_FORMACAO_PRECO_SELL_ORDER", "forma_preco");
  }
  // An order with P1 at 90 on list 1 (10 % off) and P2 moved to the contract price list.
  std::unique_ptr<frmPedVenda> order() {
    auto f = open_form(2);
    fill_header(*f);
    add_line(*f, "P1", 2, 90);
    add_line(*f, "P2", 1, 50);
    set_cell(line(*f, 1), item_col::ListaPreco, 0L);
    return f;
  }
  ui::ReportRecord& line(frmPedVenda& f, int i) { return f.rptItens.Records().Record(i); }
  // The dialog's entry beginning with `prefix` chosen and confirmed.
  void choose(const std::string& prefix) {
    host.on_modal<frmGeneric_Combo>([prefix](frmGeneric_Combo& d) {
      for (int i = 0; i < d.cboGeneric.ListCount(); ++i)
        if (d.cboGeneric.List(i).rfind(prefix, 0) == 0) d.cboGeneric.SetListIndex(i);
      d.cmdOk_Click();
    });
  }
};

// The three-digit id is the factor chosen: the label, both extension columns of every line and
// the procedure get 125 and its factor; the contract line keeps its contract price.
TEST_F(PriceFactorTest, AFactorOfAnyIdRepricesEveryLine) {
  formation_procedure();
  auto f = order();
  choose("125 - ");
  host.answer("Confirma atualização dos preços conforme o fator selecionado?", ui::vbYes);
  f->mnuZUN_Mudar_Fator_Click();

  EXPECT_EQ(f->Fator_Incremento_Id(), 125);
  EXPECT_EQ(f->lblFator_Incremento.Caption(), "Fator de Acréscimo:\r\n125 - CENTO E VINTE E CINCO");
  struct Expected {
    double price, joke01, joke02;
  } expected[] = {{100 * 1.5 + 125, 125, 1.5}, {45.5, 125, 1.5}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(number(line(*f, i), item_col::Unitario), expected[i].price);
    EXPECT_DOUBLE_EQ(number(line(*f, i), item_col::PrecoLista), expected[i].price);
    EXPECT_DOUBLE_EQ(number(line(*f, i), item_col::Desconto), 0);
    EXPECT_DOUBLE_EQ(number(line(*f, i), item_col::Joke01), expected[i].joke01);
    EXPECT_DOUBLE_EQ(number(line(*f, i), item_col::Joke01 + 1), expected[i].joke02);
  }
  EXPECT_DOUBLE_EQ(frmPedVenda::read_number(f->panTotal_Produtos.Caption()), 2 * 275 + 45.5);
}

// A closed dialog or a No leaves the factor, the label and the lines as they were.
TEST_F(PriceFactorTest, CancellingChangesNothing) {
  auto f = order();
  const std::string label = f->lblFator_Incremento.Caption();
  host.on_modal<frmGeneric_Combo>([](frmGeneric_Combo& d) { d.cmdFechar_Click(); });
  f->mnuZUN_Mudar_Fator_Click();
  choose("7 - ");
  host.answer("Confirma atualização dos preços conforme o fator selecionado?", ui::vbNo);
  f->mnuZUN_Mudar_Fator_Click();
  EXPECT_EQ(f->Fator_Incremento_Id(), 0);
  EXPECT_EQ(f->lblFator_Incremento.Caption(), label);
  EXPECT_DOUBLE_EQ(number(line(*f, 0), item_col::Unitario), 90);
}

// Every line moves to the list chosen (contract lines included) without touching the
// extension columns; the contract entry prices each line at its contract price, and a line
// without one at 0 with its discount kept.
TEST_F(PriceFactorTest, EveryLineMovesToTheChosenList) {
  auto f = order();
  choose("3 - ");
  host.answer("Confirma atualização dos preços conforme a lista selecionada?", ui::vbYes);
  f->mnuZUN_Mudar_Lista_Preco_Click();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(text(line(*f, i), item_col::ListaPreco), "3");
    EXPECT_DOUBLE_EQ(number(line(*f, i), item_col::Unitario), i == 0 ? 30 : 20);
    EXPECT_DOUBLE_EQ(number(line(*f, i), item_col::Desconto), 0);
    EXPECT_DOUBLE_EQ(number(line(*f, i), item_col::Joke01), 0);
  }

  set_cell(line(*f, 0), item_col::Desconto, 10.0);
  choose("DE CONTRATO");
  host.answer("Confirma atualização dos preços conforme a lista selecionada?", ui::vbYes);
  f->mnuZUN_Mudar_Lista_Preco_Click();
  for (int i = 0; i < 2; ++i) EXPECT_EQ(text(line(*f, i), item_col::ListaPreco), "0");
  EXPECT_DOUBLE_EQ(number(line(*f, 0), item_col::Unitario), 0);
  EXPECT_DOUBLE_EQ(number(line(*f, 0), item_col::Desconto), 10);
  EXPECT_DOUBLE_EQ(number(line(*f, 1), item_col::Unitario), 45.5);
}

}  // namespace
}  // namespace sales::test
