// The document's discount, additions and exchange rate: a discount value spread over the lines
// by their totals (each share rounded on its own), the apportioning refused outside (0, total);
// freight, expenses and insurance checked and formatted with the foreign twin following the
// rate; a new rate repricing an export sale's lines from their foreign prices.
#include <gtest/gtest.h>

#include "platform/ui/constants.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/tests/order_entry_fixture.h"

namespace sales::test {
namespace {

using namespace order_entry::cells;

class OrderEntryDiscountTest : public OrderEntryTest {
 protected:
  // An order with three lines of P1 worth 100 each.
  std::unique_ptr<frmPedVenda> three_lines() {
    auto f = open_form(2);
    fill_header(*f);
    for (int i = 0; i < 3; ++i) {
      if (i > 0) host.answer("Adicionar Item", ui::vbNo);
      add_line(*f, "P1", 1, 100);
    }
    return f;
  }
  double line_total(frmPedVenda& f) {
    double sum = 0;
    for (int i = 0; i < f.rptItens.Records().Count(); ++i)
      sum += number(f.rptItens.Records().Record(i), item_col::SubTotal);
    return sum;
  }
  static constexpr const char* kInvalid =
      "Valor Inválido. Entre com um valor numérico superior a zero a inferior ao total de "
      "produtos.";
};

TEST_F(OrderEntryDiscountTest, ApportioningRoundsEachShareOnItsOwn) {
  auto f = three_lines();
  host.answer_input("10,00");
  host.answer("Rateio efetuado com sucesso!", ui::vbOK);
  f->cmdRatear_Click();
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(number(f->rptItens.Records().Record(i), item_col::Unitario), 96.67) << i;
    EXPECT_DOUBLE_EQ(number(f->rptItens.Records().Record(i), item_col::Desconto), 3.33) << i;
  }
  EXPECT_DOUBLE_EQ(line_total(*f), 290.01);  // 9,99 apportioned, no remainder taken
  EXPECT_DOUBLE_EQ(frmPedVenda::read_number(f->panTotal_Pedido.Caption()), 290.01);
}

TEST_F(OrderEntryDiscountTest, ApportioningRefusesValuesOutsideTheTotal) {
  auto f = three_lines();
  for (const char* answer : {"abc", "", "0", "-5", "300", "300,01"}) {
    host.answer_input(answer);
    host.answer(kInvalid, ui::vbOK);
    f->cmdRatear_Click();
    EXPECT_DOUBLE_EQ(line_total(*f), 300) << answer;
  }
  host.answer_input("299,99");
  host.answer("Rateio efetuado com sucesso!", ui::vbOK);
  f->cmdRatear_Click();
  EXPECT_LT(line_total(*f), 1);
}

TEST_F(OrderEntryDiscountTest, AdditionsAreCheckedAndFollowTheRate) {
  auto f = three_lines();
  f->Show();
  f->tabPedido_Orcamento.SetTab(3);
  f->txtFrete.SetText("");
  f->Local_Addition_LostFocus(f->txtFrete);
  EXPECT_EQ(f->txtFrete.Text(), "0,00");
  EXPECT_EQ(f->txtFrete_Estrangeiro.Text(), "0,00");  // no rate: no foreign twin

  f->txtCotacao_Moeda.SetText("4");
  f->txtDespAcess.SetText("20");
  f->Local_Addition_LostFocus(f->txtDespAcess);
  EXPECT_EQ(f->txtDespAcess.Text(), "20,00");
  EXPECT_EQ(f->txtDespAcess_Estrangeiro.Text(), "5,00");
  EXPECT_EQ(f->panTotal_Pedido.Caption(), "320,00");

  f->txtValor_Seguro.SetText("1a");
  host.answer("Número inválido!", ui::vbOK);
  f->Local_Addition_LostFocus(f->txtValor_Seguro);
  EXPECT_EQ(f->txtValor_Seguro.Text(), "1a");
  EXPECT_EQ(f->ActiveControl(), &f->txtValor_Seguro);
  EXPECT_EQ(f->panTotal_Pedido.Caption(), "320,00");

  f->txtValor_Seguro.SetText("0");
  f->txtFrete_Estrangeiro.SetText("2,5");
  f->Foreign_Addition_LostFocus(f->txtFrete_Estrangeiro);
  EXPECT_EQ(f->txtFrete.Text(), "10,00");
  EXPECT_EQ(f->panTotal_Pedido.Caption(), "330,00");
}

// An export sale's lines take their list price from the foreign price and the new rate, the
// net price staying; freight and expenses follow the rate too.
TEST_F(OrderEntryDiscountTest, NewRateRepricesAnExportSale) {
  conn().execute("INSERT INTO Monetary (mone_pkey, mone_desc) VALUES ('USD', 'DOLAR')");
  auto f = open_form(2);
  fill_header(*f);
  f->chkExportacao.SetValue(1);
  f->txtCotacao_Moeda.SetText("4");
  for (int i = 0; i < 3; ++i) {
    if (i > 0) host.answer("Adicionar Item", ui::vbNo);
    add_line(*f, "P1", 1, 100);
  }
  ASSERT_EQ(f->rptItens.Records().Count(), 3);
  for (int i = 0; i < 3; ++i) {
    ui::ReportRecord& r = f->rptItens.Records().Record(i);
    set_cell(r, item_col::PrecoMoeda, 25.0);
    set_cell(r, item_col::ItemKey, std::string("K"));
  }
  f->txtFrete_Estrangeiro.SetText("3");
  f->txtCotacao_Moeda.SetText("5");
  EXPECT_EQ(f->panCotacao_Moeda.Caption(), "5");
  for (int i = 0; i < 3; ++i) {
    const ui::ReportRecord& r = f->rptItens.Records().Record(i);
    EXPECT_DOUBLE_EQ(number(r, item_col::PrecoLista), 125) << i;
    EXPECT_DOUBLE_EQ(number(r, item_col::Unitario), 100) << i;
    EXPECT_DOUBLE_EQ(number(r, item_col::Desconto), 20) << i;
    EXPECT_EQ(text(r, item_col::ItemKey), "K") << i;  // the stored line is updated in place
  }
  EXPECT_EQ(f->txtFrete.Text(), "15,00");
}

}  // namespace
}  // namespace sales::test
