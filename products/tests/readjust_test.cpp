// The readjustment preview (new values by level, filters) and the wizard (level logic, page
// checks, marking and applying through the price update).
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/pricing/readjust_preview.h"
#include "products/screens/pricing/frmPriceCust_Readjust.h"
#include "products/screens/pricing/pricing_commands.h"
#include "products/tests/pricing_fixture.h"

namespace products {
namespace {

class ReadjustTest : public test::PricingTest {
 protected:
  void national(const std::string& key, const std::string& desc, const char* table,
                const char* discount, const char* ipi, const char* markup) {
    product(key, "1", markup);
    conn().execute(
        "UPDATE Product SET prod_desc = $2, prod_list_pric = $3::numeric,"
        " prod_list_disc = $4::numeric, prod_buy__perc_ipi = $5::numeric WHERE prod_pkey = $1",
        {db::Value(key), db::Value(desc), db::Value(table), db::Value(discount), db::Value(ipi)});
  }
  void imported(const std::string& key, const char* foreign, const char* nationalization,
                const char* quotation) {
    product(key, "1", "0");
    conn().execute(
        "UPDATE Product SET prod_mone_fkey = 'USD', prod_moqu_dia_fkey = '2026-01-05',"
        " prod_cust_exte = $2::numeric, prod_nacionalizacao = $3::numeric WHERE prod_pkey = $1",
        {db::Value(key), db::Value(foreign), db::Value(nationalization)});
    if (quotation)
      conn().execute(
          "INSERT INTO Monetary_Quotation (moqu_mone_fkey, moqu_dia, moqu_valu) VALUES ('USD',"
          " '2026-01-05', $1::numeric) ON CONFLICT DO NOTHING",
          {db::Value(quotation)});
  }
  std::vector<PreviewRow> preview(ReadjustSettings s) { return load_preview(conn(), s); }
  std::string keys(const std::vector<PreviewRow>& rows) {
    std::string out;
    for (const PreviewRow& r : rows) out += (out.empty() ? "" : " ") + r[3];
    return out;
  }

  ui_test::TestHost host;
};

TEST_F(ReadjustTest, NewValuesByLevel) {
  national("N", "NACIONAL", "100", "10", "5", "40");
  conn().execute("UPDATE Product SET prod_buy__pric = 10.1276, prod_gain_per2 = 33.3333");
  struct Case {
    int level;
    Adjustment adjustment;
    const char* value;
    int margin;
    // columns 15, 16, 17, 18, 19, 20
    const char* expected[6];
  };
  const Case cases[] = {
      {0, Adjustment::Increase, "10", 0, {"110", "10", "103,95", "40", "145,53", "33,3333"}},
      {0, Adjustment::Decrease, "10", 0, {"90", "10", "85,05", "40", "119,07", "33,3333"}},
      {1, Adjustment::Value, "0", 0, {"100", "0,00", "105,00", "40", "147,00", "33,3333"}},
      {2, Adjustment::Increase, "10.555", 0, {"100", "10", "11,19", "40", "15,66", "33,3333"}},
      {3, Adjustment::Value, "30", 0, {"100", "10", "10,13", "30", "13,17", "30"}},
      {3, Adjustment::Value, "30", 2, {"100", "10", "10,13", "40", "14,18", "30"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    ReadjustSettings s;
    s.level = c.level;
    s.adjustment = c.adjustment;
    s.value = c.value;
    s.margin = c.margin;
    const std::vector<PreviewRow> rows = preview(s);
    ASSERT_EQ(rows.size(), 1u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(rows[0][15 + i], c.expected[i]) << 15 + i;
    EXPECT_EQ(rows[0][0], "x");
    EXPECT_EQ(rows[0][26], "N/A");
  }
}

TEST_F(ReadjustTest, ImportedChainAndMissingQuotation) {
  imported("I", "10", "20", "5");
  imported("NOQ", "10", "20", nullptr);
  conn().execute(
      "UPDATE Product SET prod_moqu_dia_fkey = '2026-01-06', prod_buy__pric = 7"
      " WHERE prod_pkey = 'NOQ'");
  ReadjustSettings s;
  s.kind = ProductKind::Imported;
  s.adjustment = Adjustment::Decrease;
  s.value = "10";
  std::vector<PreviewRow> rows = preview(s);
  ASSERT_EQ(rows.size(), 2u);
  const PreviewRow& i = rows[0][3] == "I" ? rows[0] : rows[1];
  const PreviewRow& noq = rows[0][3] == "I" ? rows[1] : rows[0];
  EXPECT_EQ(i[15], "9");
  EXPECT_EQ(i[17], "54,00");
  EXPECT_NE(i[26], "N/A");
  // Without a rate the cost stays as it is.
  EXPECT_EQ(noq[26], "N/A");
  EXPECT_EQ(noq[17], "7,00");
  s.level = 1;
  s.adjustment = Adjustment::Value;
  s.value = "50";
  rows = preview(s);
  const PreviewRow& i1 = rows[0][3] == "I" ? rows[0] : rows[1];
  EXPECT_EQ(i1[15], "10");
  EXPECT_EQ(i1[16], "50,00");
  EXPECT_EQ(i1[17], "75,00");
}

TEST_F(ReadjustTest, FiltersChooseTheProducts) {
  national("A", "CAIXA D'ÁGUA 500L", "1", "0", "0", "0");
  national("B", "caixa d'água 1000L", "1", "0", "0", "0");
  national("C", "50% ALGODÃO", "1", "0", "0", "0");
  national("D", "500 X", "1", "0", "0", "0");
  national("E", "A_B", "1", "0", "0", "0");
  national("F", "AXB", "1", "0", "0", "0");
  national("DIRECT", "DIRETO", "1", "0", "0", "0");
  national("KIT", "KIT", "1", "0", "0", "0");
  imported("IMP", "1", "0", "1");
  conn().execute(
      "UPDATE Product SET prod_fal3_fkey = '01999999' WHERE prod_pkey = 'DIRECT';"
      "UPDATE Product SET prod_prmo_fkey = 'S' WHERE prod_pkey = 'KIT';"
      "UPDATE Product SET prod_fal3_fkey = '01000001' WHERE prod_pkey IN ('C', 'D')");
  ReadjustSettings s;
  s.value = "1";
  EXPECT_EQ(keys(preview(s)), "C D E F B A");  // by description
  const std::pair<const char*, const char*> prefixes[] = {
      {"CAIXA D'ÁGUA", "B A"}, {"50%", "C"}, {"A_", "E"}, {"  ", "C D E F B A"}};
  for (const auto& [prefix, expected] : prefixes) {
    s.filter.description_prefix = prefix;
    EXPECT_EQ(keys(preview(s)), expected) << prefix;
  }
  s.filter.description_prefix.clear();
  s.filter.families = {"01000001"};
  s.filter.products = {"C", "A"};
  EXPECT_EQ(keys(preview(s)), "C");
  s = {};
  s.kind = ProductKind::Both;
  s.level = 2;
  EXPECT_EQ(keys(preview(s)), "C D E F B A IMP");
}

class WizardTest : public ReadjustTest {
 protected:
  void SetUp() override {
    ReadjustTest::SetUp();
    setting("PRICE_1_NAME", "Varejo");
    form.Show();
  }
  void TearDown() override {
    form.Unload();
    ReadjustTest::TearDown();
  }
  std::string labels() {
    std::string out;
    for (const ui::Label& l : form.lblNivel)
      out += std::string(l.FontBold() ? "B" : "-") +
             (l.ForeColor() == ui::RGB(0, 128, 0) ? "g" : "r") + (l.Enabled() ? "" : "x") + " ";
    return out;
  }
  std::string adjustments() {
    return std::string(form.optAjuste_Aumento.Value() ? "+" : "") +
           (form.optAjuste_Valor.Value() ? "=" : "") +
           (form.optAjuste_Valor.Enabled() ? " value on" : " value off");
  }

  frmPriceCust_Readjust form;
};

TEST_F(WizardTest, LevelsKindsAndChoosers) {
  EXPECT_EQ(form.Page(), 1);
  EXPECT_EQ(labels(), "Bg Bg Bg Bg Bg ");
  EXPECT_EQ(adjustments(), "+ value off");
  form.SetLevel(2);
  EXPECT_EQ(labels(), "-r -r Bg Bg Bg ");
  form.SetLevel(1);
  EXPECT_EQ(adjustments(), "= value on");
  EXPECT_FALSE(form.optAjuste_Aumento.Enabled());
  form.SetLevel(3);
  EXPECT_TRUE(form.cboMargens.Enabled());
  form.SetLevel(4);
  EXPECT_EQ(adjustments(), "+ value off");
  EXPECT_TRUE(form.cboListasPreco.Enabled());
  form.SetLevel(1);
  form.optProd_Ambos.user_click();
  EXPECT_EQ(form.Level(), 2);
  EXPECT_EQ(labels(), "-rx -rx Bg Bg Bg ");
  EXPECT_EQ(adjustments(), "+ value off");
  form.SetLevel(0);
  EXPECT_EQ(form.Level(), 2);
  form.optProd_Importados.user_click();
  EXPECT_EQ(form.lblNivel[0].Caption(), "Custo em Moeda Estrangeira");
  EXPECT_TRUE(form.lblNivel[0].Enabled());

  for (const ui::ComboBox* c : {&form.cboListasPreco, &form.cboMargens}) {
    EXPECT_EQ(c->List(0), "<TODAS>");
    EXPECT_EQ(c->List(1), "Varejo");
    EXPECT_EQ(c->List(3), "NÃO NOMEADO-3");
  }
  EXPECT_EQ(form.cboLista.List(2), "NÃO NOMEADO-3");
}

TEST_F(WizardTest, FirstPageRefusesValuesTheLevelDoesNotTake) {
  struct Case {
    int level;
    const char* value;
    const char* refusal;  // nullptr: goes on to page 2
  };
  const Case cases[] = {
      {0, "0", "O percentual de aumento/decréscimo precisa ser superior a zero."},
      {2, "-1", "O percentual de aumento/decréscimo precisa ser superior a zero."},
      {1, "-1", "O valor a ser ajustado não pode ser negativo."},
      {1, "0", nullptr},
      {3, "0", "O percentual de margem de lucro precisa ser superior a zero."},
      {4, "10", "Este conjunto de opções ainda não está disponível."},
      {0, "0,5", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.value);
    form.ShowPage(1);
    form.SetLevel(c.level);
    form.txtValor.SetText(c.value);
    if (c.refusal) host.answer(c.refusal, ui::vbOK);
    form.cmdForw.user_click();
    EXPECT_EQ(form.Page(), c.refusal ? 1 : 2);
  }
}

// Level 2 raises the cost of X by 10 %; X's markups, which the level does not change, keep
// their four decimals, and the price update recosts the kit made of X, in the same transaction.
TEST_F(WizardTest, ApplyThroughThePriceUpdateRecostsKits) {
  product("X", "10", "35.555");
  conn().execute("UPDATE Product SET prod_gain_per2 = 33.3333 WHERE prod_pkey = 'X'");
  product("Y", "3", "0");
  product("K", "0", "0");
  sheet("K", {{"X", "2"}});
  form.SetLevel(2);
  form.txtValor.SetText("10");
  form.cmdForw.user_click();
  form.txtDescricao.SetText("Produto");
  form.cmdForw.user_click();
  ASSERT_EQ(form.Page(), 3);
  ASSERT_EQ(form.flgProd.Rows(), 3);  // X and Y; K has a sheet
  EXPECT_TRUE(form.cmdMarcar.Visible());
  // Y unmarked by a click on its mark.
  const int y_row = form.flgProd.TextMatrix(1, 3) == "Y" ? 1 : 2;
  form.flgProd.user_click_cell(y_row, 0);
  EXPECT_EQ(form.flgProd.TextMatrix(y_row, 0), "");
  form.flgProd.user_click_cell(3 - y_row, 0);  // the detail panels follow the row
  EXPECT_EQ(form.lblNovo_Custo.Caption().find("11,00") != std::string::npos, true)
      << form.lblNovo_Custo.Caption();
  form.flgProd.user_click_cell(3 - y_row, 0);  // a second click marks X back
  host.answer(ui::vbYes);
  host.answer("Preços e Custos atualizados com sucesso!", ui::vbOK);
  form.cmdForw.user_click();
  EXPECT_EQ(cost("X"), "11.0000");
  EXPECT_EQ(price("X"), "14.9100");  // 11 × 1.3555 = 14.9105, stored with three decimals
  EXPECT_EQ(number("SELECT prod_gain_perc FROM Product WHERE prod_pkey = 'X'"), "35.5550");
  EXPECT_EQ(number("SELECT prod_gain_per2 FROM Product WHERE prod_pkey = 'X'"), "33.3333");
  EXPECT_EQ(cost("K"), "22.0000");
  EXPECT_EQ(cost("Y"), "3.0000");
  EXPECT_EQ(scalar("SELECT DISTINCT prclg_fonte FROM Produto_Custo_Log"),
            frmPriceCust_Readjust::kSource);
}

// Each level writes back only what it changes: the table price, its discount or the markup
// chosen; the other stored values keep their four decimals.
TEST_F(WizardTest, ApplyWritesOnlyWhatTheLevelChanges) {
  struct Case {
    const char* key;
    int level;
    int margin;            // position in cboMargens; 0 = every margin
    const char* expected;  // list price | discount | markups 1 to 4
  } cases[] = {
      {"A", 0, 0, "110.1300|5.5555|33.3333|33.3333|33.3333|33.3333"},
      {"B", 1, 0, "100.1234|10.0000|33.3333|33.3333|33.3333|33.3333"},
      {"C", 3, 2, "100.1234|5.5555|33.3333|30.0000|33.3333|33.3333"},
      {"D", 3, 0, "100.1234|5.5555|30.0000|30.0000|30.0000|30.0000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    national(c.key, c.key, "100.1234", "5.5555", "0", "33.3333");
    conn().execute(
        "UPDATE Product SET prod_gain_per2 = 33.3333, prod_gain_per3 = 33.3333,"
        " prod_gain_per4 = 33.3333 WHERE prod_pkey = $1",
        {db::Value(c.key)});
    frmPriceCust_Readjust f;
    f.Show();
    f.SetLevel(c.level);
    if (c.level == 3) f.cboMargens.user_select(c.margin);
    f.txtValor.SetText(c.level == 3 ? "30" : "10");
    f.cmdForw.user_click();
    f.txtDescricao.SetText(c.key);
    f.cmdForw.user_click();
    ASSERT_EQ(f.flgProd.Rows(), 2);
    host.answer(ui::vbYes);
    host.answer("Preços e Custos atualizados com sucesso!", ui::vbOK);
    f.cmdForw.user_click();
    EXPECT_EQ(scalar("SELECT prod_list_pric || '|' || prod_list_disc || '|' || prod_gain_perc ||"
                     " '|' || prod_gain_per2 || '|' || prod_gain_per3 || '|' || prod_gain_per4"
                     " FROM Product WHERE prod_pkey = $1",
                     {db::Value(c.key)}),
              c.expected);
  }
}

// A failure while applying undoes every row: the markups written back and the costs.
TEST_F(WizardTest, AFailedApplyWritesNothing) {
  national("X", "X", "50", "0", "0", "20");
  national("Y", "Y", "95", "0", "0", "20");
  conn().execute("ALTER TABLE Product ADD CONSTRAINT cost_below_100 CHECK (prod_buy__pric < 100)");
  form.txtValor.SetText("10");  // table prices 55 and 104.5, the second one's cost refused
  form.cmdForw.user_click();
  form.cmdForw.user_click();
  host.answer(ui::vbYes);
  host.answer(ui::vbOK);  // the error handler's message
  form.cmdForw.user_click();
  EXPECT_EQ(cost("X"), "1.0000");
  EXPECT_EQ(number("SELECT prod_list_pric FROM Product WHERE prod_pkey = 'X'"), "50.0000");
  EXPECT_EQ(count("Produto_Custo_Log"), 0);
  EXPECT_TRUE(form.Visible());
  EXPECT_EQ(conn().transaction_depth(), 0);
}

TEST_F(WizardTest, NothingMarkedWritesNothing) {
  product("X", "10", "20");
  form.SetLevel(2);
  form.txtValor.SetText("10");
  form.cmdForw.user_click();
  form.cmdForw.user_click();
  form.cmdDemascar.user_click();
  host.answer(ui::vbYes);
  host.answer("Preços e Custos atualizados com sucesso!", ui::vbOK);
  form.cmdForw.user_click();
  EXPECT_EQ(cost("X"), "10.0000");
  EXPECT_EQ(count("Produto_Custo_Log"), 0);
}

TEST_F(WizardTest, BackAndTheMainWindowCommands) {
  form.SetLevel(2);
  form.txtValor.SetText("10");
  form.cmdForw.user_click();
  form.cmdForw.user_click();
  form.cmdBack.user_click();
  EXPECT_EQ(form.Page(), 2);
  EXPECT_FALSE(form.cmdMarcar.Visible());
  form.cmdBack.user_click();
  EXPECT_EQ(form.Page(), 1);
  EXPECT_FALSE(form.cmdBack.Enabled());

  shell::CommandRegistry registry;
  add_pricing_commands(registry);
  EXPECT_TRUE(registry.contains("CALL_Estoque_Reajustes"));
  ASSERT_TRUE(registry.contains("call_vendas_reajuste_precos"));
  (*registry.find("CALL_Vendas_Reajuste_Precos"))();
  EXPECT_TRUE(Forms().get<frmPriceCust_Readjust>().Visible());
  Forms().get<frmPriceCust_Readjust>().Unload();
}

}  // namespace
}  // namespace products
