// The price formula list and editor through the headless desktop: checks, the test with typed
// values, saving, a formula that cannot be evaluated, editing parameters, deleting, and the
// control panel's action.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/screens/pricing/frmProduct_Formulas.h"
#include "products/screens/pricing/frmProduct_Formulas_Def.h"
#include "products/screens/pricing/pricing_commands.h"
#include "products/tests/pricing_fixture.h"
#include "shell/control_panel/control_panel_store.h"

namespace products {
namespace {

using Def = frmProduct_Formulas_Def;

class FormulaEditorTest : public test::PricingTest {
 protected:
  void TearDown() override {
    Forms().unload<Def>();
    Forms().unload<frmProduct_Formulas>();
    PricingTest::TearDown();
  }
  void add_parameter(Def& f, const std::string& name, const std::string& placeholder,
                     const std::string& format) {
    f.txtNomeLiteral.SetText(name);
    f.txtNomeRepresentativo.SetText(placeholder);
    f.txtFormato.SetText(format);
    f.cmdAdd.user_click();
  }
  void warned(Def& f, ui::CommandButton& button, const std::string& text) {
    host.answer(text, ui::vbOK);
    button.user_click();
  }
  // A saved "PV" formula with parameters @TAXA and @FRETE, and a product's values of both.
  std::string saved_formula() {
    conn().execute(
        "INSERT INTO Price_Parameters_Formula (prpf_pkey, prpf_formula_name, prpf_tipo_formula,"
        " prpf_formula, prpf_padrao) VALUES ('F1', ' Margem ', 'PV',"
        " '@CUSTO_REPOSICAO * @TAXA + @FRETE', 1)");
    conn().execute(
        "INSERT INTO Price_Parameters (prpr_pkey, prpr_prpf_fkey, prpr_name, prpr_formula_name,"
        " prpr_format, prpr_order) VALUES ('P1', 'F1', 'Taxa', '@taxa', '0.00', 1),"
        " ('P2', 'F1', 'Frete', '@FRETE', '0.00', 2)");
    conn().execute("INSERT INTO Product_Price_Parameters VALUES ('X', 'P1', 2), ('X', 'P2', 5)");
    return "F1";
  }

  ui_test::TestHost host;
};

TEST_F(FormulaEditorTest, ParameterChecks) {
  Def& f = Forms().get<Def>();
  f.Show();
  add_parameter(f, "Taxa", "@taxa", "0.00");
  ASSERT_EQ(f.lvwFormulas.ItemCount(), 1);
  EXPECT_EQ(f.lvwFormulas.Item(1).SubItems(Def::kPlaceholder), "@TAXA");
  struct Case {
    const char* name;
    const char* placeholder;
    const char* format;
    const char* message;
  };
  const Case cases[] = {
      {" ", "@A", "0", "Nome Literal não preenchido."},
      {"Taxa", "@A", "0", "Este Nome Literal já foi utilizado."},
      {"B", "  ", "0", "Nome Representativo não preenchido."},
      {"B", "A", "0",
       "O Nome Representativo do parâmetro deve iniciar com um símbolo de arroba - @."},
      {"B", "@A ", "0", "O Nome Representativo do parâmetro não pode possuir espaços."},
      {"B", "@TAXA", "0", "Este Nome Representativo já foi utilizado."},
      {"B", "@B", " ", "Formato não preenchido."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    f.txtNomeLiteral.SetText(c.name);
    f.txtNomeRepresentativo.SetText(c.placeholder);
    f.txtFormato.SetText(c.format);
    warned(f, f.cmdAdd, c.message);
  }
  EXPECT_EQ(f.lvwFormulas.ItemCount(), 1);
}

TEST_F(FormulaEditorTest, TestThenSaveANewFormula) {
  Def& f = Forms().get<Def>();
  f.Show();
  f.txtFormulaName.SetText("Margem");
  warned(f, f.cmdTest, "A fórmula final não foi definida, impedindo que seja testada.");
  f.txtFormula.SetText("@TAXA * 2");
  warned(f, f.cmdTest, "Nenhum parâmetro foi adicionado à fórmula, inviabilizando o teste.");
  add_parameter(f, "Taxa", "@TAXA", "0.00");
  warned(f, f.cmdTest, "Definição do objetivo da fórmula não foi preenchido.");
  f.optPV.user_click();
  warned(f, f.cmdTest,
         "Uma fórmula que se destina a formar Preço de Venda precisa obrigatoriamente se utilizar "
         "do Custo de Reposição, no entando o parâmetro @CUSTO_REPOSICAO não foi localizado na "
         "fórmula final.");
  f.txtFormula.SetText("@CUSTO_REPOSICAO * (1 + @TAXA / 100)");
  warned(f, f.cmdSalvar, "Teste a fórmula primeiro antes de salvá-la.");

  host.answer_input("abc");  // not a number: asked again
  host.answer_input("12,345");
  host.answer_input("10");
  host.answer(ui::vbOK);
  f.cmdTest.user_click();
  EXPECT_EQ(f.panFormula.Caption(), "10.00 * (1 + 12.34 / 100)");
  EXPECT_EQ(f.panResultado.Caption(), "11,234");

  host.answer("Fórmula salva com sucesso!", ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_EQ(scalar("SELECT prpf_formula_name || '|' || prpf_tipo_formula || '|' || prpf_formula"
                   " || '|' || prpf_padrao || '|' || prpf_cuse_fkey || '|' ||"
                   " (prpf_regi_date IS NOT NULL) FROM Price_Parameters_Formula"),
            "Margem|PV|@CUSTO_REPOSICAO * (1 + @TAXA / 100)|0|0000000007|true");
  EXPECT_EQ(scalar("SELECT prpr_name || '|' || prpr_formula_name || '|' || prpr_format || '|' ||"
                   " prpr_order FROM Price_Parameters"),
            "Taxa|@TAXA|0.00|1");
  EXPECT_EQ(Forms().find<Def>(), nullptr);  // unloaded
}

TEST_F(FormulaEditorTest, AFormulaThatCannotBeEvaluatedIsRefused) {
  Def& f = Forms().get<Def>();
  f.Show();
  f.txtFormulaName.SetText("Quebrada");
  f.optCR.user_click();
  add_parameter(f, "Taxa", "@TAXA", "0.00");
  f.txtFormula.SetText("@PRECO_TABELA * * @TAXA; DELETE FROM Product");
  host.answer_input("1");
  host.answer_input("2");
  host.answer(ui::vbOK);
  f.cmdTest.user_click();
  EXPECT_EQ(f.panResultado.Caption(), "!ERRO!");
  EXPECT_EQ(host.dialogs().back().icon, ui::vbCritical);
  EXPECT_EQ(host.dialogs().back().text.rfind(
                "Teste mal sucedido, fórmula com problema. Erro retornado pelo servidor:\n\n", 0),
            0u);
  warned(f, f.cmdSalvar,
         "A fórmula não passou no teste e apresenta erros. Verifique-os antes de salvar.");
  EXPECT_EQ(count("Price_Parameters_Formula"), 0);
}

TEST_F(FormulaEditorTest, EditingKeepsTakenBackParametersAndDropsRemovedOnes) {
  const std::string key = saved_formula();
  Def& f = Forms().get<Def>();
  f.VoqLoad(key);
  f.Show();
  EXPECT_EQ(f.txtFormulaName.Text(), "Margem");
  EXPECT_TRUE(f.optPV.Value());
  EXPECT_EQ(f.chkDefault.Value(), 1);
  ASSERT_EQ(f.lvwFormulas.ItemCount(), 2);
  EXPECT_EQ(f.lvwFormulas.Item(1).SubItems(Def::kPlaceholder), "@TAXA");
  warned(f, f.cmdSalvar, "Teste a fórmula primeiro antes de salvá-la.");
  // Taking @TAXA back and adding it again keeps its key and moves it to the end.
  f.lvwFormulas.user_double_click(f.lvwFormulas.Item(1));
  EXPECT_EQ(f.txtNomeLiteral.Tag(), "P1");
  f.cmdAdd.user_click();
  // @FRETE (now first) is removed.
  f.lvwFormulas.user_click(f.lvwFormulas.Item(1));
  f.cmdRemove.user_click();
  f.txtFormula.SetText("@CUSTO_REPOSICAO * @TAXA");
  host.answer_input("2");
  host.answer_input("3");
  host.answer(ui::vbOK);
  f.cmdTest.user_click();
  EXPECT_EQ(f.panResultado.Caption(), "6");
  host.answer(ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_EQ(scalar("SELECT string_agg(prpr_pkey || '=' || prpr_order, ' ') FROM Price_Parameters"),
            "P1=1");
  EXPECT_EQ(scalar("SELECT string_agg(pppr_prpr_fkey, ' ') FROM Product_Price_Parameters"), "P1");
}

TEST_F(FormulaEditorTest, TheListDeletesAFormulaAndKeepsTheProductsValues) {
  saved_formula();
  ASSERT_EQ(shell::control_panel_action("FORMULAS_CR_PV"), nullptr);
  register_pricing_actions();
  const shell::ControlPanelAction* open = shell::control_panel_action("formulas_cr_pv");
  ASSERT_NE(open, nullptr);
  host.on_modal<frmProduct_Formulas>([&](frmProduct_Formulas& list) {
    ASSERT_EQ(list.rptFormulas.Rows().Count(), 1);
    ui::ReportRow& row = list.rptFormulas.Rows().Row(0);
    EXPECT_EQ(row.Record()->Item(1).Value().text_or_empty(), "Pedido de Venda");
    list.rptFormulas.user_select(row);
    host.answer(ui::vbNo);
    list.cmdExcluir.user_click();
    EXPECT_EQ(count("Price_Parameters_Formula"), 1);
    host.answer("Confirma a exclusão da fórmula?", ui::vbYes);
    list.cmdExcluir.user_click();
    EXPECT_EQ(list.rptFormulas.Rows().Count(), 0);
    list.cmdFechar.user_click();
  });
  (*open)();
  EXPECT_EQ(count("Price_Parameters_Formula"), 0);
  EXPECT_EQ(count("Price_Parameters"), 0);
  EXPECT_EQ(count("Product_Price_Parameters"), 2);
}

}  // namespace
}  // namespace products
