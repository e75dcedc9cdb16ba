// New contract prices, their deletion and the bulk readjustment.
#include <gtest/gtest.h>

#include "sales/customer_prices/customer_price_store.h"
#include "sales/screens/customer_prices/frmCustomer_Price_Novo.h"
#include "sales/screens/customer_prices/frmCustomer_Price_Reajuste.h"
#include "sales/tests/customer_price_fixture.h"

namespace sales::test {
namespace {

namespace cp = customer_prices;
using col = cp::price_col;
using vb::Currency;

Currency money(const char* text) { return *Currency::parse(text); }

TEST(CustomerPriceReadjust, RoundsTheResultHalvesAwayFromZero) {
  const struct {
    cp::Readjust kind;
    const char *price, *value;
    int decimals;
    const char* expected;
  } cases[] = {
      {cp::Readjust::Increase, "12.3456", "10", 4, "13.5802"},
      {cp::Readjust::Increase, "12.3456", "10", 2, "13.58"},
      {cp::Readjust::Decrease, "10", "10", 2, "9"},
      {cp::Readjust::Fixed, "3", "25", 4, "25"},
      {cp::Readjust::Increase, "1.005", "0", 2, "1.01"},      // 0 %: rounding only
      {cp::Readjust::Increase, "0.0001", "50", 4, "0.0002"},  // 0.00015 exactly: away
      {cp::Readjust::Decrease, "2.675", "0", 2, "2.68"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.price) + " " + c.value);
    EXPECT_EQ(cp::readjusted(c.kind, money(c.price), money(c.value), c.decimals),
              money(c.expected));
  }
}

TEST_F(CustomerPriceTest, ReadjustChangesTheMarkedPricesWithHistory) {
  price("P1", "01000001", "12.3456");
  price("P2", "01000001", "10");
  price("P1", "01000002", "7");
  frmCustomer_Price& f = refreshed();

  host.answer("Marque os contratos de preço a serem reajustados primeiro.", ui::vbOK);
  f.cmdReajuste_Click();

  mark(0);  // ALFA's 7: left alone below
  record(0).Item(col::Mark).SetChecked(false);
  mark(1);
  mark(2);
  host.on_modal<frmCustomer_Price_Reajuste>([&](frmCustomer_Price_Reajuste& d) {
    d.txtValor.user_enter(10);
    d.optDecimais_4.user_click();
    d.cmdOk.user_click();
  });
  host.answer("Confirma reajuste dos preços de contrato?", ui::vbYes);
  host.answer(ui::vbYes);  // the closing refresh, unfiltered
  host.answer("Reajuste realizado com sucesso!", ui::vbOK);
  f.cmdReajuste_Click();

  EXPECT_EQ(stored_price("P201000001"), "11.0000");
  EXPECT_EQ(stored_price("P101000001"), "13.5802");
  EXPECT_EQ(stored_price("P101000002"), "7.0000");
  db::Recordset h = conn().open(
      "SELECT cprh_preco_antigo::text, cprh_novo_preco::text, cprh_cuse_fkey FROM"
      " Customer_Price_History WHERE cprh_cupr_fkey = 'P101000001'");
  ASSERT_FALSE(h.EOF_());
  EXPECT_EQ(h.Fields(0).Value().text_or_empty(), "12.3456");
  EXPECT_EQ(h.Fields(1).Value().text_or_empty(), "13.5802");
  EXPECT_EQ(h.Fields(2).Value().text_or_empty(), "0000000001");
  EXPECT_FALSE(record(1).Item(col::Mark).Checked());  // the refresh drops the marks
}

TEST_F(CustomerPriceTest, ReadjustDialogRefusesValuesThatAreNotPositive) {
  const struct {
    const char* option;
    double value;
    const char* message;
  } cases[] = {
      {"optAumento", -5, "Percentual de Aumento inválido."},
      {"optDecrescimo", 0, "Percentual de Decréscimo inválido."},
      {"optDecrescimo", 120, "Percentual de Decréscimo inválido."},
      {"optEspecifico", -1, "Valor inválido."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    frmCustomer_Price_Reajuste d;
    d.Load();
    d.optDecimais_2.SetValue(true);
    if (std::string(c.option) == "optDecrescimo") d.optDecrescimo.SetValue(true);
    if (std::string(c.option) == "optEspecifico") d.optEspecifico.SetValue(true);
    d.txtValor.SetValue(c.value);
    host.answer(c.message, ui::vbOK);
    d.cmdOk_Click();
    EXPECT_FALSE(d.Sucess());
  }
  // A raise of 0 % asks; No keeps the dialog open, Yes accepts it once a rounding is chosen.
  frmCustomer_Price_Reajuste d;
  d.Load();
  host.answer(ui::vbYes);
  host.answer("Define o padrão de arredondamento.", ui::vbOK);
  d.cmdOk_Click();
  EXPECT_FALSE(d.Sucess());
  d.optDecimais_2.SetValue(true);
  host.answer(ui::vbNo);
  d.cmdOk_Click();
  EXPECT_FALSE(d.Sucess());
  host.answer(ui::vbYes);
  d.cmdOk_Click();
  EXPECT_TRUE(d.Sucess());
}

TEST_F(CustomerPriceTest, ReadjustIsAllOrNothing) {
  price("P1", "01000001", "500");
  price("P2", "01000001", "900");
  // The second price cannot take the raise: nothing of the run stays.
  conn().execute("ALTER TABLE Customer_Price ADD CONSTRAINT below_1000 CHECK (cupr_pric < 1000)");
  EXPECT_ANY_THROW(cp::readjust({"P101000001", "P201000001"}, cp::Readjust::Increase,
                                Currency::from_units(20), 2));
  Marn_Generic::ResetTransactionState();
  EXPECT_EQ(stored_price("P101000001"), "500.0000");
  EXPECT_EQ(history_count("P101000001"), 0);
}

TEST_F(CustomerPriceTest, NewPriceCreatesTheMissingPairsOnly) {
  price("P1", "01000001", "12.5");
  frmCustomer_Price& f = refreshed();
  f.perProduto.AddEntry("P1", "PARAFUSO");
  f.perProduto.SetCode("A100");
  host.on_modal<frmCustomer_Price_Novo>([&](frmCustomer_Price_Novo& d) {
    EXPECT_EQ(d.perProduto.Description(), "PARAFUSO");  // copied from the screen's filter
    host.answer("Selecione o Cliente e o Produto corretamente.", ui::vbOK);
    d.cmdOk.user_click();
    d.perCustomer.user_type("2");
    d.perCustomer.RaiseLookup(ui::kLookupCode);
    d.cmdOk.user_click();
  });
  f.cmdNovo_Click();

  f.perProduto.SetCode("B200");
  host.on_modal<frmCustomer_Price_Novo>([&](frmCustomer_Price_Novo& d) {
    d.perCustomer.user_type("000001");
    d.perCustomer.RaiseLookup(ui::kLookupCode);
    d.cmdOk.user_click();
  });
  f.cmdNovo_Click();

  db::Recordset rs =
      conn().open("SELECT cupr_pkey, cupr_pric::text FROM Customer_Price ORDER BY cupr_pkey");
  std::vector<std::string> rows;
  for (; !rs.EOF_(); rs.MoveNext())
    rows.push_back(rs.Fields(0).Value().text_or_empty() + "=" +
                   rs.Fields(1).Value().text_or_empty());
  EXPECT_EQ(rows, (std::vector<std::string>{"P101000001=12.5000", "P101000002=0.0100",
                                            "P201000001=0.0100"}));
  EXPECT_EQ(f.perProduto.ListCount(), 2);  // the new product joined the filter
  EXPECT_EQ(f.rptContrato.Records().Count(), 3);
}

TEST_F(CustomerPriceTest, OnlyUpperCaseSixCharacterExCodesAreExtinguishers) {
  conn().execute(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type) VALUES"
      " ('P4', 'ex1234', 'EXTINTOR MINUSCULO', '2')");
  conn().execute(
      "INSERT INTO Operations_And_Activities (oper_pkey, oper_servico_prod_fkey) VALUES"
      " ('OP1', 'P2')");
  for (const char* product : {"P3", "P4", "P1"})
    EXPECT_EQ(cp::covered_products(product), std::vector<std::string>{product}) << product;
}

TEST_F(CustomerPriceTest, DeleteRemovesThePriceWithItsHistory) {
  price("P1", "01000001", "12.5");
  history("P101000001", "1", "12.5", "2024-01-01");
  history("P101000001", "12.5", "12.5", "2024-02-01");
  frmCustomer_Price& f = refreshed();
  f.rptContrato.user_select(*f.rptContrato.row_of(record(0)));
  EXPECT_TRUE(f.cmdExcluir.Enabled());
  host.answer("Confirma exclusão do preço de contrato?", ui::vbYes);
  host.answer(ui::vbYes);  // the refresh without filter
  f.cmdExcluir_Click();
  EXPECT_EQ(history_count("P101000001"), 0);
  EXPECT_EQ(conn().open("SELECT count(*) FROM Customer_Price").Fields(0).Value().to_long(), 0);
  EXPECT_EQ(f.rptContrato.Records().Count(), 0);
}

}  // namespace
}  // namespace sales::test
