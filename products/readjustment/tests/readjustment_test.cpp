// The price and cost readjustment: its exact arithmetic and formulas, and the screen driven
// through the headless Host on the real database: checks, simulations, postings in one
// transaction with their logs, the average cost through the stock engine, and two
// workstations posting the same simulation.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/program_services.h"
#include "core/screens/forms/form_instances.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/regional.h"
#include "products/browser/product_browser_hooks.h"
#include "products/screens/pricing/frmProduct_Reajuste_Preco_CM.h"
#include "products/screens/readjustment/frmProduct_Reajuste_Preco.h"
#include "products/tests/pricing_fixture.h"
#include "stock/posting/Cls_Stock.h"

namespace products {
namespace {

namespace rj = readjustment;
using vb::Currency;

// Builds an exact amount from text, so the expected values do not pass through a double. The
// result is dereferenced at once, so the text must be a valid number.
Currency c(const char* text) { return *Currency::parse(text); }

constexpr int kOk = ui::vbOK, kYes = ui::vbYes, kNo = ui::vbNo;

// Checks the rounding rules with values on or near a half, where cutting, rounding to even or
// rounding twice would give another result.
TEST(ReadjustValues, ExactArithmetic) {
  // The regional setting is shared state that typed_two_decimals depends on, so the test fixes it
  // here and restores the default at its end.
  vb::Regional point;
  point.decimal_separator = '.';
  point.thousands_separator = ',';
  vb::set_regional(point);
  // 19.99 raised by 10 % is 21.989, which gives 21.99 with two decimals and 22 with none.
  EXPECT_EQ(rj::round_to(rj::raise_by_percent(c("19.99"), c("10")), 2), c("21.99"));
  EXPECT_EQ(rj::round_to(rj::raise_by_percent(c("19.99"), c("10")), 0), c("22"));
  EXPECT_EQ(rj::round_to(c("12.5"), 0), c("13"));
  // Away from zero means downwards for a negative amount: -12.5 becomes -13, not -12.
  EXPECT_EQ(rj::round_to(c("-12.5"), 0), c("-13"));
  EXPECT_EQ(rj::raise_by_percent(c("12.34"), c("10")), c("13.574"));
  EXPECT_EQ(rj::apply_amount(rj::Amount::Decrease, c("20"), c("10")), c("18"));
  // The full product is 11.13585; cutting it or rounding the half to even would give 11.1358.
  EXPECT_EQ(rj::raise_by_percent(c("10.1235"), c("10")), c("11.1359"));  // once, half away
  EXPECT_EQ(rj::markup_over(c("15"), c("10")), c("50"));
  // A base of 0 gives a markup of 0 instead of a division by zero.
  EXPECT_EQ(rj::markup_over(c("15"), c("0")), c("0"));
  EXPECT_EQ(rj::ceiling_whole(c("99.4")), c("100"));
  EXPECT_EQ(rj::ceiling_whole(c("100")), c("100"));
  // Under the "." setting the third decimal is cut; rounding would give 10.13.
  EXPECT_EQ(rj::typed_two_decimals(10.129), c("10.12"));
  vb::set_regional(vb::Regional{});
}

// Runs each formula against a base and checks both the value and the failure flag, since a failed
// formula returns its base and the value alone could pass for a result.
TEST(ReadjustValues, FormulasResolveOrReportTheirFailure) {
  vb::Regional point;
  point.decimal_separator = '.';
  point.thousands_separator = ',';
  vb::set_regional(point);
  // The third decimal is there to show that parameter values are cut as well: 10 + 2.499 comes out
  // as 12.49.
  const std::vector<rj::FormulaParameter> frete = {{"P1", "@FRETE", c("2.499")}};
  // In the first case 10.005 enters the formula as 10.00, so 10.00 × 1.1 gives 11. The result
  // itself keeps four decimals: 10 × 0.123456 is 1.23456, rounded to 1.2346. The cases marked as
  // failed expect their base back.
  struct Case {
    const char* formula;
    std::vector<rj::FormulaParameter> params;
    const char* base;
    const char* expected;
    bool failed;
  } cases[] = {
      {"@preco_tabela * 1.1", {}, "10.005", "11", false},  // lower case, 2 decimals cut
      {"@PRECO_TABELA + @FRETE", frete, "10", "12.49", false},
      {"@PRECO_TABELA + @FRETE", {}, "10", "10", true},  // no value row: unresolved
      {"@PRECO_TABELA / 0", {}, "10", "10", true},
      {"", {}, "7", "7", true},  // a key without a formula
      {"@PRECO_TABELA * 0.123456", {}, "10", "1.2346", false},
      {"SELECT 1", {}, "5", "5", true},  // never run as a statement
  };
  for (const Case& k : cases) {
    // The formula is passed as present even when its text is empty, which is why the empty case
    // counts as failed.
    const rj::FormulaResult r =
        rj::resolve_formula(rj::ProductFormula{k.formula, k.params}, "@PRECO_TABELA", c(k.base));
    EXPECT_EQ(r.value, c(k.expected)) << k.formula;
    EXPECT_EQ(r.failed, k.failed) << k.formula;
  }
  // A product with no formula at all is the one case that returns the base without a failure.
  EXPECT_FALSE(rj::resolve_formula(std::nullopt, "@PRECO_TABELA", c("3")).failed);
  // The override names the parameter by its key, "P1", not by its token, and replaces the stored
  // 2.499: 100 + 8 = 108.
  EXPECT_EQ(rj::resolve_formula(rj::ProductFormula{"@PRECO_TABELA + @FRETE", frete},
                                "@PRECO_TABELA", c("100"), "P1", c("8"))
                .value,
            c("108"));
  vb::set_regional(vb::Regional{});
}

// Gives the screen tests a signed-in session, a fixed number format and short helpers that drive
// the form as a user would: `open` loads products, `simulate` fills in the choices and `post_all`
// ticks the rows and confirms.
class ReadjustmentTest : public test::PricingTest {
 protected:
  void SetUp() override {
    PricingTest::SetUp();
    point_.decimal_separator = '.';
    point_.thousands_separator = ',';
    // Set before a form is opened, because the expected values count on typed numbers and formula
    // inputs being cut under the "." setting.
    vb::set_regional(point_);
    sign_in();
    grant_form_rights({.menu = "MNU_CADASTRO_PRODUTOS", .form = "frmProduct_New"});
  }
  // The form is unloaded and the number format restored before the base fixture is taken down, so
  // neither carries over into the next test.
  void TearDown() override {
    Forms().unload<frmProduct_Reajuste_Preco>();
    vb::set_regional(vb::Regional{});
    PricingTest::TearDown();
  }
  // A product with its replacement cost, table price, markups of lists 1 and 3.
  void item(const std::string& key, const char* cost, const char* table = "0",
            const char* markup1 = "50", const char* markup3 = "0") {
    product(key, cost, markup1);
    // The description is built from the key, so the simulation, which sorts by description, shows
    // P1 in row 0 and P2 in row 1. The tests rely on those row numbers.
    conn().execute(
        "UPDATE Product SET prod_list_pric = $2::numeric, prod_gain_per3 = $3::numeric,"
        " prod_desc = 'Produto ' || $1::text WHERE prod_pkey = $1",
        {db::Value(key), db::Value(table), db::Value(markup3)});
  }
  // Products are added between Load and Show. The keys go in as given, so a test can pass a
  // repeated or unknown one.
  frmProduct_Reajuste_Preco& open(const std::vector<std::string>& keys) {
    frmProduct_Reajuste_Preco& f = Forms().renew<frmProduct_Reajuste_Preco>();
    f.Load();
    for (const std::string& k : keys) f.Add_Product(k);
    f.Show();
    return f;
  }
  void simulate(frmProduct_Reajuste_Preco& f, ui::OptionButton& what, ui::OptionButton& amount,
                double value) {
    // The order matters: choosing what to adjust enables, disables or presets the amount options,
    // so the amount is chosen after it and the value typed last.
    what.user_click();
    amount.user_click();
    f.txtValor.user_enter(value);
    f.cmdSimular.user_click();
  }
  void post_all(frmProduct_Reajuste_Preco& f, const std::string& outcome) {
    f.cmdMarcar.user_click();
    // The answers are queued before the click that raises the messages, in the order the screen
    // shows them: first the confirmation, then the outcome.
    host.answer("Confirma o reajuste conforme a simulação exibida?", kYes);
    host.answer(outcome, kOk);
    f.cmdProcessar.user_click();
  }
  // Amounts read this way drop trailing zeros ("22.024"), while the database checks see four
  // decimals ("22.0240").
  std::string cell(frmProduct_Reajuste_Preco& f, int row, int column) {
    return f.rptProd.Records().Record(row).Item(column).Value().to_currency().to_string();
  }

  vb::Regional point_;
  ui_test::TestHost host;
  static constexpr const char* kDone = "Processamento concluído com sucesso.";
};

// Walks through the refusals in the order the screen raises them, correcting one choice at a time;
// each queued message must be the one that the next simulation shows.
TEST_F(ReadjustmentTest, ChecksRefuseBeforeAnythingRuns) {
  item("P1", "20");
  frmProduct_Reajuste_Preco& f = open({"P1"});
  host.answer("Selecione corretamente uma opção no quadro:\r\n\r\n1) O que Reajustar?", kOk);
  f.cmdSimular.user_click();
  f.optAjustar_LP[0]->user_click();
  host.answer("Selecione corretamente uma opção no quadro:\r\n\r\n3) Quanto Reajustar?", kOk);
  f.cmdSimular.user_click();
  // The zero and negative percentages share one message, and a specific value may be zero but not
  // negative. A reduction has an upper bound of its own.
  struct Case {
    ui::OptionButton* amount;
    double value;
    const char* message;
  } cases[] = {
      {&f.optQto_PercAumento, 0, "O percentual de aumento ou redução deve ser maior que zero."},
      {&f.optQto_PercDiminuicao, -5, "O percentual de aumento ou redução deve ser maior que zero."},
      {&f.optQto_PercDiminuicao, 150, "O percentual de redução deve ser menor que 100."},
      {&f.optQto_ValorEspecifico, -1, "O valor específico deve ser maior ou igual a zero."},
      {&f.optQto_ValorEspecifico, 1e12, "O valor informado deve ser menor que 1.000.000.000."},
  };
  for (const Case& k : cases) {
    k.amount->user_click();
    f.txtValor.user_enter(k.value);
    host.answer(k.message, kOk);
    f.cmdSimular.user_click();
  }
  // The last case left the specific value selected, so zero now leads to a question instead of a
  // refusal. Answering No must stop the simulation as well.
  f.txtValor.user_enter(0);
  host.answer("O valor específico informado está igual a zero. Confirma essa posição?", kNo);
  f.cmdSimular.user_click();
  // No attempt so far may have produced rows, and without a simulation there is nothing to
  // process.
  EXPECT_EQ(f.rptProd.Records().Count(), 0);
  EXPECT_FALSE(f.cmdProcessar.Enabled());
  f.optAjustar_FormacaoCusto.user_click();
  host.answer("Selecione o parâmetro que deseja reajustar primeiro.", kOk);
  f.cmdSimular.user_click();
}

// Clicks the options one after another on the same form, so each must set up its full state
// whatever the option before it left behind.
TEST_F(ReadjustmentTest, EachOptionSetsUpTheCascadeAndTheAmounts) {
  frmProduct_Reajuste_Preco& f = open({"P1"});
  // Packs the screen state into a short string. The first group shows the cascades: a capital for
  // enabled and ticked, a small letter for enabled and unticked, "-" for disabled; M shows only
  // that the markup cascade is enabled. The second group shows the four amount options, X for the
  // chosen one and o for an available one. "CL- ooo-" thus means both cascades ticked, no markup
  // cascade, three amounts to choose from and none chosen. The decimals follow when their list is
  // visible.
  auto state = [&] {
    std::string s;
    s += f.chkCascata_CR.Enabled() ? (f.chkCascata_CR.Value() ? "C" : "c") : "-";
    s += f.chkCascata_LP[9]->Enabled() ? (f.chkCascata_LP[9]->Value() ? "L" : "l") : "-";
    s += f.chkCascata_MarkUp.Enabled() ? "M" : "-";
    s += " ";
    for (ui::OptionButton* o : {&f.optQto_ValorEspecifico, &f.optQto_PercAumento,
                                &f.optQto_PercDiminuicao, &f.optQto_ValoresCopiados})
      s += o->Enabled() ? (o->Value() ? "X" : "o") : "-";
    s += f.cboDecimais.Visible() ? " " + f.cboDecimais.Text() : "";
    return s;
  };
  f.chkCascata_LP[9]->SetEnabled(true);
  struct Case {
    ui::OptionButton* option;
    const char* expected;
  } cases[] = {
      {&f.optAjustar_PrecoTabela, "CL- ooo-"},
      {&f.optAjustar_CustoReposicao, "-L- ooo-"},
      {f.optAjustar_LP[3].get(), "--M ooo- 4 Casas Decimais"},
      {&f.optAjustar_CustoMedio, "--- ---X"},
      {&f.optAjustar_FormacaoCusto, "CL- X---"},
      {&f.optAjustar_MK, "--- o--- 4 Casas Decimais"},
  };
  for (const Case& k : cases) {
    f.chkCascata_LP[9]->SetValue(0);  // a user's earlier untick is discarded
    k.option->user_click();
    EXPECT_EQ(state(), k.expected) << k.option->Caption();
  }
  EXPECT_EQ(f.cboMarkup.Text(), "Lista de Preço 1");
  // The average cost takes its target from the last purchase, so there is no value to type.
  f.optAjustar_CustoMedio.user_click();
  EXPECT_FALSE(f.txtValor.Enabled());
}

// Follows one raise from the typed percentage through the cost, the lists and the logs, and checks
// that unticked lists and unticked products keep their values.
TEST_F(ReadjustmentTest, ReplacementCostCascadesAndPostsOnceWithLogs) {
  item("P1", "20", "0", "50", "10");
  item("P2", "30");
  frmProduct_Reajuste_Preco& f = open({"P1", "P2", "P1", "GONE"});
  // The typed 10.129 is cut to 10.12, so the cost becomes 20 × 1.1012 = 22.024 and list 1, with
  // its markup of 50, 33.036.
  simulate(f, f.optAjustar_CustoReposicao, f.optQto_PercAumento, 10.129);
  ASSERT_EQ(f.rptProd.Records().Count(), 2);  // a repeated key once, a missing one not at all
  EXPECT_EQ(cell(f, 0, 15), "22.024");        // 20 raised by 10.12 %
  EXPECT_EQ(cell(f, 0, 16), "22.024");        // no sale-price formula: the cost
  EXPECT_EQ(cell(f, 0, 17), "33.036");        // list 1, markup 50
  host.answer("Confirma o reajuste conforme a simulação exibida?", kYes);
  // With no row ticked the confirmation still comes first, and only then the message that refuses
  // the posting.
  host.answer(
      "É necessário marcar os produtos desejados na listagem de simulação antes de processar o "
      "ajuste.",
      kOk);
  f.cmdProcessar.user_click();
  // Untick lists 2 to 10 but 3; tick only the first product.
  for (int n = 1; n < 10; ++n)
    if (n != 2) f.chkCascata_LP[n]->user_click();
  f.rptProd.Records().Record(0).Item(0).SetChecked(true);
  host.answer("Confirma o reajuste conforme a simulação exibida?", kYes);
  host.answer(kDone, kOk);
  f.cmdProcessar.user_click();
  EXPECT_EQ(cost("P1"), "22.0240");
  EXPECT_EQ(price("P1"), "33.0360");
  // List 3 has a markup of 10: 22.024 × 1.10 = 24.2264. List 2 was unticked and keeps its 0.
  EXPECT_EQ(price("P1", "prod_sell_pric3"), "24.2264");
  EXPECT_EQ(price("P1", "prod_sell_pric2"), "0.0000");
  EXPECT_EQ(cost("P2"), "30.0000");
  // Only the two ticked lists have log rows, so a row for an unticked list would show up in this
  // string.
  EXPECT_EQ(scalar("SELECT string_agg(prplg_lista::text || '=' || prplg_preco::numeric::text, ' '"
                   " ORDER BY prplg_lista) FROM Produto_Preco_Log WHERE prplg_prod_fkey = 'P1'"),
            "1=33.0300 3=24.2200");  // the logs carry two decimals, cut
  EXPECT_EQ(number("SELECT prclg_custo FROM Produto_Custo_Log WHERE prclg_prod_fkey = 'P1'"),
            "22.0200");
  EXPECT_EQ(scalar("SELECT prclg_fonte FROM Produto_Custo_Log"),
            "Tela de Reajuste de Preços e Custo");
  // The simulation is posted: it cannot be posted a second time.
  EXPECT_FALSE(f.cmdProcessar.Enabled());
  // Still the two rows of the one posting, for lists 1 and 3.
  EXPECT_EQ(count("Produto_Preco_Log"), 2);
}

// Traces the longest cascade, from table price through replacement cost and sale price to the
// lists, with a formula at two of the steps.
TEST_F(ReadjustmentTest, TablePriceThroughTheFormulas) {
  item("P1", "5", "12.34", "30");
  // The first token is in lower case on purpose, as tokens are matched without regard to case.
  conn().execute_script(
      "INSERT INTO Price_Parameters_Formula (prpf_pkey, prpf_formula_name, prpf_tipo_formula,"
      " prpf_formula) VALUES ('CR1', 'Formação de Custo', 'CR', '@preco_tabela * 2'),"
      " ('PV1', 'Venda', 'PV', '@CUSTO_REPOSICAO + 1');"
      "UPDATE Product SET prod_cr_prpf_fkey = 'CR1', prod_pv_prpf_fkey = 'PV1';");
  frmProduct_Reajuste_Preco& f = open({"P1"});
  simulate(f, f.optAjustar_PrecoTabela, f.optQto_PercAumento, 10);
  // The table price itself keeps its decimals, 12.34 × 1.1 = 13.574; it is cut to 13.57 only on
  // entering the formula. After 27.14 and 28.14, the markup of 30 gives 28.14 × 1.3 = 36.582.
  EXPECT_EQ(cell(f, 0, 16), "13.574");
  EXPECT_EQ(cell(f, 0, 17), "27.14");  // 13.57 × 2
  EXPECT_EQ(cell(f, 0, 18), "28.14");
  EXPECT_EQ(cell(f, 0, 19), "36.582");
  f.chkCascata_CR.user_click();  // the replacement cost itself stays
  post_all(f, kDone);
  EXPECT_EQ(price("P1", "prod_list_pric"), "13.5740");
  // With the cascade unticked the calculated cost is still stored in its own column, while the
  // product's cost stays at 5 and no cost log is written.
  EXPECT_EQ(price("P1", "prod_pre_custo_reposicao"), "27.1400");
  EXPECT_EQ(cost("P1"), "5.0000");
  EXPECT_EQ(price("P1", "prod_pre_preco_venda"), "28.1400");
  EXPECT_EQ(price("P1"), "36.5820");
  EXPECT_EQ(count("Produto_Custo_Log"), 0);
  // The ten list cascades are still ticked, so each list gets a log row.
  EXPECT_EQ(count("Produto_Preco_Log"), 10);
}

TEST_F(ReadjustmentTest, TablePriceWithoutFormulasCascadesTheValueItself) {
  item("P1", "5", "12.34", "30");
  frmProduct_Reajuste_Preco& f = open({"P1"});
  // Without formulas the typed 50 passes unchanged through cost and sale price, and only the
  // markup of 30 alters it: 50 × 1.3 = 65.
  simulate(f, f.optAjustar_PrecoTabela, f.optQto_ValorEspecifico, 50);
  EXPECT_EQ(cell(f, 0, 16) + " " + cell(f, 0, 17) + " " + cell(f, 0, 18) + " " + cell(f, 0, 19),
            "50 50 50 65");
  EXPECT_TRUE(f.lblStatus.Caption().empty());  // nothing to mark: no formula at all
}

// P1 has a value row for the parameter and P2 has none, so the same posting shows both the normal
// path and the unresolved formula.
TEST_F(ReadjustmentTest, CostParameterWritesTheSimulatedValueOnExistingRows) {
  item("P1", "0", "100");
  item("P2", "0", "40");
  conn().execute_script(
      "INSERT INTO Price_Parameters_Formula (prpf_pkey, prpf_formula_name, prpf_tipo_formula,"
      " prpf_formula) VALUES ('CR1', 'Formação de Custo', 'CR', '@PRECO_TABELA + @FRETE');"
      "INSERT INTO Price_Parameters (prpr_pkey, prpr_prpf_fkey, prpr_name, prpr_order,"
      " prpr_formula_name) VALUES ('FR', 'CR1', 'Frete', 1, '@FRETE');"
      "INSERT INTO Product_Price_Parameters (pppr_prod_fkey, pppr_prpr_fkey, pppr_valor)"
      " VALUES ('P1', 'FR', 5);"
      "UPDATE Product SET prod_cr_prpf_fkey = 'CR1';");
  frmProduct_Reajuste_Preco& f = open({"P1", "P2"});
  f.optAjustar_FormacaoCusto.user_click();
  f.cboFormulaCusto.SetListIndex(0);
  // The typed 8.239 is cut to 8.23, so P1 comes to 100 + 8.23 = 108.23.
  f.txtValor.user_enter(8.239);
  f.cmdSimular.user_click();
  EXPECT_EQ(f.rptProd.Columns().Column(42).Caption(), "@Frete Atual");
  EXPECT_EQ(cell(f, 0, 16), "108.23");
  // This column shows the value stored before the change, which the posting later compares with
  // the database.
  EXPECT_EQ(cell(f, 0, 42), "5");
  EXPECT_EQ(cell(f, 1, 16), "40");  // no value row: the table price, marked as unresolved
  EXPECT_NE(f.lblStatus.Caption().find("1 produto(s)"), std::string::npos);
  f.txtValor.user_enter(50);  // typed after the simulation: the simulation needs redoing
  EXPECT_FALSE(f.cmdProcessar.Enabled());
  // The value is simulated afresh before posting, because the edit has disabled the button.
  f.txtValor.user_enter(8.239);
  f.cmdSimular.user_click();
  post_all(f, kDone);
  EXPECT_EQ(number("SELECT pppr_valor FROM Product_Price_Parameters WHERE pppr_prod_fkey = 'P1'"),
            "8.2300");
  // The posting changes existing value rows only, so P2 gains none.
  EXPECT_EQ(count("Product_Price_Parameters WHERE pppr_prod_fkey = 'P2'"), 0);
  EXPECT_EQ(price("P1", "prod_pre_custo_reposicao"), "108.2300");
  // P2's formula could not be resolved, so its cost falls back to the table price of 40, and that
  // is what is posted.
  EXPECT_EQ(cost("P2"), "40.0000");
}

// Covers the two directions in turn on one form: a new list price that leads to a new markup, then
// a new markup that leads to a new list price.
TEST_F(ReadjustmentTest, ListAndMarkupPostings) {
  item("P1", "10", "0", "0", "0");
  conn().execute("UPDATE Product SET prod_sell_price = 19.99, prod_pre_preco_venda = 10");
  frmProduct_Reajuste_Preco& f = open({"P1"});
  f.optAjustar_LP[0]->user_click();
  f.chkCascata_MarkUp.user_click();
  // The index equals the number of decimals, so 2 rounds 21.989 to 21.99.
  f.cboDecimais.SetListIndex(2);
  f.optQto_PercAumento.user_click();
  f.txtValor.user_enter(10);
  f.cmdSimular.user_click();
  EXPECT_EQ(cell(f, 0, 8), "21.99");
  // The markup is worked out from the rounded price: 100 × (21.99 / 10 − 1) = 119.9.
  EXPECT_EQ(cell(f, 0, 7), "119.9");
  post_all(f, kDone);
  EXPECT_EQ(price("P1"), "21.9900");
  EXPECT_EQ(price("P1", "prod_gain_perc"), "119.9000");
  EXPECT_EQ(count("Produto_Preco_Log"), 0);  // a list posting logs nothing

  f.optAjustar_MK.user_click();
  // Entry 2 is list 3, as the list starts at 0, and rounding choice 0 means whole numbers.
  f.cboMarkup.SetListIndex(2);
  f.cboDecimais.SetListIndex(0);
  f.optQto_ValorEspecifico.user_click();
  f.txtValor.user_enter(25.5);
  f.cmdSimular.user_click();
  EXPECT_EQ(cell(f, 0, 8), "13");  // 12.55 rounded whole
  post_all(f, kDone);
  EXPECT_EQ(price("P1", "prod_sell_pric3"), "13.0000");
  // The markup is stored as typed; it is not worked out again from the rounded price, which would
  // give 30.
  EXPECT_EQ(price("P1", "prod_gain_per3"), "25.5000");
  EXPECT_EQ(scalar("SELECT prplg_lista::text FROM Produto_Preco_Log"), "3");
}

// Adds a warehouse with stock and a purchase history to the screen fixture, so that an average of
// 10 stands against a last purchase of 12.3456.
class AverageCostTest : public ReadjustmentTest {
 protected:
  // Warehouse A1, the adjustment types ME and MS, a purchase of P1 at 12.3456 (and a later
  // entry of another type), 4 units of P1 and P2 in A1 at 10.
  void SetUp() override {
    ReadjustmentTest::SetUp();
    // D2 is newer than D1 but its type is not marked as a purchase (moty_compra 0), so the last
    // purchase must still be D1 at 12.3456 and not D2 at 99.
    conn().execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('A1', 'Principal');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_gera_nota,"
        " moty_movi_esto, moty_stat, moty_compra) VALUES ('ME', '1', 'Ajuste Entrada', 'E', 0, 1, "
        "0,"
        " 0), ('MS', '2', 'Ajuste Saída', 'S', 0, 1, 0, 0), ('MC', '3', 'Compra', 'E', 1, 1, 0, 1);"
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_moty_fkey, fiin_in___date)"
        " VALUES ('D1', '4711', 'MC', '2026-02-01'), ('D2', '4712', 'ME', '2026-03-01');"
        "INSERT INTO Fiscal_Document_In_Item (fiit_fiin_fkey, fiit_prod_fkey, fiit_unit_cust)"
        " VALUES ('D1', 'P1', 12.3456), ('D2', 'P1', 99);");
    item("P1", "0");
    item("P2", "0");
    // Each product starts with one kardex row, the number that the later counts build on. The
    // stock goes in through the stock engine, so balance and kardex agree.
    for (const char* p : {"P1", "P2"}) {
      stock::StockMovement m;
      m.dData_Movimento = vb::DateTime::from_parts(2026, 1, 5, 8);
      m.sMovimentType = "ME";
      m.sProd_Pkey = p;
      m.dQtdeRef = 4;
      m.dCusto = c("10");
      m.sAlmx_Pkey = "A1";
      ASSERT_TRUE(stock::Cls_Stock().Make_Moviment_New(m));
    }
  }
  // The average-cost simulation with the first entry and exit types of the dialog.
  void simulate_average(frmProduct_Reajuste_Preco& f, ui_test::TestHost& h) {
    // No amount option is clicked, since this choice selects its own. The dialog's handler is
    // registered before the simulation that opens it. The host is a parameter because the tests
    // with two workstations give each process its own.
    f.optAjustar_CustoMedio.user_click();
    h.on_modal<frmProduct_Reajuste_Preco_CM>([](frmProduct_Reajuste_Preco_CM& d) {
      d.cboEntrada.SetListIndex(0);
      d.cboSaida.SetListIndex(0);
      d.cmdOk_Click();
    });
    f.cmdSimular.user_click();
  }
};

TEST_F(AverageCostTest, AverageCostMovesTheWarehouseToTheLastPurchase) {
  // A movement the engine refuses leaves nothing posted and is not reported as done.
  rj::AveragePosting refused{"A1", "ME", "MX", rj::load_average_rows({"P1"}, "A1"), "teste"};
  // The type is added only now, after the rows were loaded; the refused posting names it as its
  // exit type, beside the valid entry type ME.
  conn().execute(
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto) VALUES"
      " ('MX', 'Outro', 'T', 1)");
  EXPECT_FALSE(rj::post_average_costs(refused).posted);
  // Only the two opening rows exist, so the refused posting has left no exit behind.
  EXPECT_EQ(count("Kardex"), 2);
  frmProduct_Reajuste_Preco& f = open({"P1", "P2"});
  simulate_average(f, host);
  ASSERT_EQ(f.rptProd.Records().Count(), 2);
  EXPECT_EQ(cell(f, 0, 6), "12.34");  // the purchase, cut to two decimals
  EXPECT_EQ(cell(f, 0, 5), "10");
  // Without a purchase there is no target, so the row cannot be ticked and P2 takes no part in the
  // posting.
  EXPECT_FALSE(f.rptProd.Records().Record(1).Item(0).HasCheckbox());  // no purchase
  post_all(f,
           "Processamento concluído com sucesso. Verifique a ficha kardex dos itens para "
           "confirmar o resultado da operação.");
  EXPECT_EQ(number("SELECT kard_custo_medio FROM Kardex WHERE kard_prod_fkey = 'P1'"
                   " ORDER BY kard_orde DESC LIMIT 1"),
            "12.3400");
  // The opening row plus one exit and one entry; P2 keeps only its opening row.
  EXPECT_EQ(count("Kardex WHERE kard_prod_fkey = 'P1'"), 3);
  EXPECT_EQ(count("Kardex WHERE kard_prod_fkey = 'P2'"), 1);
  // The purchase has no distributor, so the supplier field of the memo is empty.
  EXPECT_EQ(scalar("SELECT kard_memo FROM Kardex WHERE kard_prod_fkey = 'P1'"
                   " ORDER BY kard_orde DESC LIMIT 1"),
            "[VOQMARN 5.0: REAJUSTE DE CUSTO MÉDIO BASEADO NA ÚLTIMA COMPRA. ALVO: 12.34 - NOTA: "
            "4711 - EMITENTE: ]");
  // All 4 units left and came back, so the quantity is the same as before.
  EXPECT_EQ(number("SELECT stoc_actu_qty FROM Stock WHERE stoc_prod_fkey = 'P1'"), "4.0000");
}

// Each process simulates before together() and posts after it, so both hold the same simulated
// balance and average when they try to post.
TEST_F(AverageCostTest, TwoWorkstationsPostingOneAverageMoveTheKardexOnce) {
  std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    ui_test::TestHost& station = *new ui_test::TestHost;
    frmProduct_Reajuste_Preco& f = open({"P1"});
    simulate_average(f, station);
    f.cmdMarcar.user_click();
    station.answer("Confirma o reajuste conforme a simulação exibida?", kYes);
    // The outcome is answered without a text, because the process that posts and the one that is
    // refused see different messages.
    station.answer(kOk);
    together();
    f.cmdProcessar.user_click();
    // A finished posting disables the button, so 0 means posted and 1 means refused.
    return f.cmdProcessar.Enabled() ? 1 : 0;
  });
  // Either process may win, so the outcomes are sorted before they are compared.
  std::sort(outcomes.begin(), outcomes.end());
  EXPECT_EQ(outcomes, (std::vector<int>{0, 1}));
  // One opening row and a single exit and entry; a second posting would have added two more.
  EXPECT_EQ(count("Kardex WHERE kard_prod_fkey = 'P1'"), 3);
  EXPECT_EQ(number("SELECT stoc_actu_qty FROM Stock WHERE stoc_prod_fkey = 'P1'"), "4.0000");
}

// The same contest for a price posting, where the row locks on the products decide which process
// goes first and the re-check refuses the other.
TEST_F(ReadjustmentTest, TwoWorkstationsPostingOneSimulationRaiseTheCostOnce) {
  item("P1", "20");
  std::vector<int> outcomes = voq::test::run_as_processes(2, [&](int, const auto& together) {
    become_workstation();
    ui_test::TestHost& station = *new ui_test::TestHost;
    frmProduct_Reajuste_Preco& f = open({"P1"});
    simulate(f, f.optAjustar_CustoReposicao, f.optQto_PercAumento, 10);
    f.cmdMarcar.user_click();
    station.answer("Confirma o reajuste conforme a simulação exibida?", kYes);
    station.answer(kOk);
    together();
    f.cmdProcessar.user_click();
    return f.cmdProcessar.Enabled() ? 1 : 0;  // stays enabled only when nothing was posted
  });
  std::sort(outcomes.begin(), outcomes.end());
  EXPECT_EQ(outcomes, (std::vector<int>{0, 1}));
  EXPECT_EQ(cost("P1"), "22.0000");
  // The posting writes the simulated 22 and not a further raise, so a second posting would also
  // leave the cost at 22; the single log row is what proves that only one went through.
  EXPECT_EQ(count("Produto_Custo_Log"), 1);
}

TEST_F(ReadjustmentTest, TheProductBrowsersHookOpensTheScreenOnTheProducts) {
  item("P1", "20");
  // Installs the services through which the product browser reaches the screen; the test then
  // calls the hook as the browser would.
  app::install_program_services();
  // Registered before the hook is called, because the screen opens as a modal dialog and must be
  // closed from within.
  host.on_modal<frmProduct_Reajuste_Preco>([](frmProduct_Reajuste_Preco& f) {
    // The screen counts the keys as handed over, repeated ones included; they are reduced to one
    // row each only when the products are read.
    EXPECT_EQ(f.Count_Product(), 2);
    f.cmdFechar.user_click();
  });
  browser::product_browser_services().price_readjustment({"P1", "P1"});
}

}  // namespace
}  // namespace products
