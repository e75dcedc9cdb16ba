// The grade register and the Toledo scale parameters through the headless Host on the real
// database: grades and their rows by level with numbered keys, the complements cut as typed,
// a grade deleted with its rows; the scale parameters' required line, their one row per product
// and the shared registers' dialogs.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/codes/grade_store.h"
#include "products/codes/scale_store.h"
#include "products/screens/codes/frmProduct_Balanca_Toledo.h"
#include "products/screens/codes/frmProduct_Configuracao_Grade.h"

namespace {

using namespace products::codes;

// Each test starts signed in, with rights to the product form and the single product P1 on the
// database, so keys and row counts can be checked as exact numbers. A message or modal dialog is
// announced to `host` before the click that raises it, because the click runs straight through it.
class GradesScaleTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    grant_form_rights({.menu = "MNU_CADASTRO_PRODUTOS", .form = "frmProduct_New"});
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('P1', '100', "
        "'QUEIJO')");
  }
  ui_test::TestHost host;
};

// One level 1 row and two level 2 rows are made for a new grade, one code is edited, and deleting
// the grade must leave no row behind.
TEST_F(GradesScaleTest, GradesKeepTheirRowsByLevelAndGoWithThem) {
  frmProduct_Configuracao_Grade& f = Forms().renew<frmProduct_Configuracao_Grade>();
  f.Load();
  f.Show();
  host.answer("Selecione uma grade primeiro.", ui::vbOK);
  f.cmdAdicionar_Resposta_Click();
  // The first save has no name and only raises the message. The dialog stays open, so the second
  // save can store the grade.
  host.on_modal<frmProduct_Configuracao_Grade_Detalhes>(
      [this](frmProduct_Configuracao_Grade_Detalhes& d) {
        host.answer("Preencha o nome corretamente.", ui::vbOK);
        d.cmdSalvar_Click();
        d.txtNome.SetText("CAMISETA");
        d.cmdSalvar_Click();
      });
  f.cmdNova_Grade_Click();
  // An assertion that stops the test, since all the later reads ask for grade 1 by its number.
  ASSERT_EQ(f.chosen_grade(), 1);
  f.cmdAdicionar_Resposta_Click();
  // The row added before this switch belongs to level 1; the two added after it go to level 2, and
  // the grid then lists those two alone.
  f.optNivel_2.SetValue(true);
  f.cmdAdicionar_Resposta_Click();
  f.cmdAdicionar_Resposta_Click();
  EXPECT_EQ(f.rptDesdobramentos.Records().Count(), 2);
  ui::ReportRow& row = f.rptDesdobramentos.Rows().Row(0);
  // Two blanks and 40 letters are typed and 30 letters must be stored. Cutting to 30 before
  // trimming would leave only 28, so this also fixes the order of the two steps.
  EXPECT_TRUE(f.rptDesdobramentos.user_edit(row, *f.rptDesdobramentos.Columns().Find(0),
                                            vb::Variant("  " + std::string(40, 'P') + " ")));
  const std::vector<GradeRow> rows = grade_rows(1, 2);
  EXPECT_EQ(rows.front().code, std::string(30, 'P'));
  EXPECT_EQ(grade_rows(1, 1).size(), 1u);
  EXPECT_EQ(grade_rows(1, 1).front().desc, "(NOVO)");
  host.answer("Confirma exclusão da grade?", ui::vbYes);
  f.cmdExcluir_Grade_Click();
  EXPECT_EQ(
      conn().open("SELECT COUNT(*) FROM Produto_Grade_Desdobramento").Fields(0).Value().to_long(),
      0);
  EXPECT_TRUE(grades().empty());
}

// Round 0 saves the parameters of a product that has none; round 1 opens the form again, reads
// them back and saves over them.
TEST_F(GradesScaleTest, TheScaleParametersNeedTheirFirstLineAndKeepOneRow) {
  for (int round = 0; round < 2; ++round) {
    frmProduct_Balanca_Toledo& f = Forms().renew<frmProduct_Balanca_Toledo>();
    f.Load();
    f.VoqLoad("P1");
    f.Show();
    // The delete button shows only once there is a stored row to delete.
    EXPECT_EQ(f.cmdExcluir.Visible(), round == 1);
    if (round == 0) {
      EXPECT_EQ(f.cboTipo_Venda.Text(), "0 - VENDA POR PESO");
      // A line of blanks counts as missing, so this save stores nothing.
      f.txtDescritivo_1.SetText("   ");
      host.answer("A primeira linha do descritivo é obrigatória.", ui::vbOK);
      f.cmdSalvar_Click();
      f.cboTipo_Venda.SetListIndex(1);
      f.txtDescritivo_1.SetText("  QUEIJO MINAS ");
      // The handler must be in place before the add button is clicked. The tare type is checked
      // before the description, so each refused save meets a different message and the third one
      // goes through.
      host.on_modal<frmProduct_Balanca_Toledo_Tara>([this](frmProduct_Balanca_Toledo_Tara& d) {
        host.answer("O tipo de tara é obrigatório.", ui::vbOK);
        d.cmdSalvar_Click();
        d.cboTipo_Tara.SetListIndex(0);
        host.answer("A descrição é obrigatória.", ui::vbOK);
        d.cmdSalvar_Click();
        d.txtDescricao.SetText("POTE");
        d.cmdSalvar_Click();
      });
      f.cmdTara_Add.Click();
      EXPECT_EQ(f.cboTara.Text(), "1");
    } else {
      EXPECT_EQ(f.txtDescritivo_1.Text(), "QUEIJO MINAS");
      EXPECT_EQ(f.cboTipo_Venda.Text(), "1 - VENDA POR UNIDADE");
      EXPECT_EQ(f.cboTara.Text(), "1");
      f.cmdTara_Limpar.Click();
    }
    host.answer("Dados salvos.", ui::vbOK);
    f.cmdSalvar_Click();
  }
  // Two saves for the same product leave one row, so the second one updated it.
  EXPECT_EQ(conn().open("SELECT COUNT(*) FROM Produto_Balanca_Toledo").Fields(0).Value().to_long(),
            1);
  // Clearing the tare in round 1 must reach the database as no tare at all.
  EXPECT_FALSE(scale_parameters("P1")->tare);
}

TEST_F(GradesScaleTest, TheExtraInformationCountsItsLinesAndTheRegistersNumberTheirKeys) {
  frmProduct_Balanca_Toledo_Extra_1& d = Forms().renew<frmProduct_Balanca_Toledo_Extra_1>();
  d.Load();
  // A line is counted per 56 full characters: 55 give 0, 112 give 2. With the blanks around it the
  // first text is 57 long and would count 1, so the count must be taken after trimming.
  const std::pair<int, const char*> cases[] = {{55, "0"}, {56, "1"}, {112, "2"}};
  for (const auto& [size, lines] : cases) {
    d.txtDescricao.SetText(" " + std::string(static_cast<std::size_t>(size), 'x') + " ");
    EXPECT_EQ(d.panLinhas.Caption(), lines);
  }
  EXPECT_EQ(save_extra_info(std::nullopt, {"", "A"}), 1);
  // A row put in by hand with key 5 shows that the next key is the highest plus one, 6, and not
  // the number of rows plus one.
  conn().execute(
      "INSERT INTO Balanca_Toledo_Campo_Info_Extra (btce1_id, btce1_info_extra) VALUES (5, 'B')");
  EXPECT_EQ(save_extra_info(std::nullopt, {"", "C"}), 6);
  EXPECT_EQ(save_nutrition(std::nullopt, {}), 1);
  EXPECT_DOUBLE_EQ(nutrition(1)->nutrients[7], 0);
}

}  // namespace
