// The product code patterns and the unit-conversion mask through the headless Host on the real
// database: the mask built from an example, the start and length refusals, the validation
// message, the pattern's key, and the mask dialog's choice and drop.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/codes/code_pattern_store.h"
#include "products/screens/codes/code_commands.h"
#include "products/screens/codes/frmPadroesCodigo.h"
#include "products/screens/codes/frmUnit_Mask.h"

namespace {

using namespace products::codes;

struct MaskCase {
  const char* example;
  int start;
  int length;
  const char* mask;
};

class MaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(MaskTest, TurnsTheDigitsOfThePieceIntoMarks) {
  const MaskCase& c = GetParam();
  EXPECT_EQ(build_mask(c.example, c.start, c.length).value_or("<nenhuma>"), c.mask);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, MaskTest,
    ::testing::Values(MaskCase{"PRD-0001", 5, 4, "PRD-????"}, MaskCase{"AB12CD", 3, 2, "AB??CD"},
                      MaskCase{"12-345", 1, 3, "??-345"}, MaskCase{"AB123", 3, 1, "AB?23"},
                      MaskCase{"ÇÃO12", 4, 2, "ÇÃO??"}, MaskCase{"AB123", 0, 1, "<nenhuma>"}));

class CodePatternFormTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    grant_form_rights({.menu = "MNU_CADASTRO_PADROES_CODIGO", .form = "frmPadroesCodigo"});
  }
  frmPadroesCodigo& open() {
    frmPadroesCodigo& f = Forms().renew<frmPadroesCodigo>();
    f.Load();
    f.Show();
    return f;
  }
  ui_test::TestHost host;
};

TEST_F(CodePatternFormTest, StartAndLengthAreCheckedAgainstTheExample) {
  frmPadroesCodigo& f = open();
  f.txtCodigo.SetText("PRD-0001");
  f.txtInicio.SetText("9");
  host.answer("A posição de início não pode ser superior ao tamanho do código informado!",
              ui::vbOK);
  f.txtInicio_LostFocus();
  f.txtInicio.SetText("5");
  f.txtTamanho.SetText("5");
  host.answer("O tamanho não pode exceder os limites do código digitado!", ui::vbOK);
  EXPECT_FALSE(f.txtTamanho_LostFocus());
  EXPECT_EQ(f.panMask.Caption(), "");
  f.txtTamanho.SetText("");
  EXPECT_TRUE(f.txtTamanho_LostFocus());
  EXPECT_EQ(f.txtTamanho.Text(), "1");
  EXPECT_EQ(f.panMask.Caption(), "PRD-?001");
  f.txtCodigo.SetText("XYZ");  // a new example blanks the piece and the mask
  EXPECT_EQ(f.txtInicio.Text(), "");
  EXPECT_EQ(f.panMask.Caption(), "");
}

TEST_F(CodePatternFormTest, TheValidationNamesEveryMissingFieldAndAZeroLengthIsRefused) {
  frmPadroesCodigo& f = open();
  f.txtCode.SetText("7");
  f.txtCodigo.SetText("AB123");
  f.txtInicio.SetText("3");
  f.txtTamanho.SetText("0");
  host.answer("O tamanho precisa ser superior a 0!", ui::vbOK);
  EXPECT_EQ(f.ValuesValidation(),
            "Informações inválidas nos campos\rNome, Tamanho (deve ser >0), Nenhuma máscara foi "
            "montada\r\n3 erros  foram detectados!");
  f.txtDesc.SetText("Parafusos");
  f.txtTamanho.SetText("1");
  EXPECT_EQ(f.ValuesValidation(), "");
  EXPECT_EQ(f.panMask.Caption(), "AB?23");
}

TEST_F(CodePatternFormTest, APatternIsKeptUnderItsFilledCodeAndLoadedByIt) {
  frmPadroesCodigo& f = open();
  f.txtCode.SetText("7");
  f.txtDesc.SetText("Parafusos");
  f.txtCodigo.SetText("PRD-0001");
  f.txtInicio.SetText("5");
  f.txtTamanho.SetText("4");
  ASSERT_EQ(f.ValuesValidation(), "");
  EXPECT_TRUE(f.VoqSave());
  host.answer(
      "Já existe um padrão de código com este código: foi gravado por outra estação de trabalho.",
      ui::vbOK);
  EXPECT_FALSE(f.VoqSave());  // the code was taken meanwhile: refused, not a second row
  db::Recordset rs = conn().open("SELECT paco_pkey, paco_code, paco_mask FROM Product_Code_Schema");
  EXPECT_EQ(rs.Fields(0).Value().text_or_empty(), "01007");
  EXPECT_EQ(rs.Fields(1).Value().text_or_empty(), "007");
  EXPECT_EQ(rs.Fields(2).Value().text_or_empty(), "PRD-????");
  frmPadroesCodigo& g = open();
  EXPECT_TRUE(g.Search("7"));
  EXPECT_EQ(g.txtCode.Text(), "007");
  EXPECT_EQ(g.txtInicio.Text(), "5");
  EXPECT_EQ(g.panMask.Caption(), "PRD-????");
}

class UnitMaskTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    conn().execute_script(
        "INSERT INTO unit_measure (unme_pkey, unme_desc) VALUES ('UN', 'UNIDADE'), ('CX', 'CAIXA'),"
        " ('PC', 'PEÇA') ON CONFLICT DO NOTHING;");
  }
  ui_test::TestHost host;
};

TEST_F(UnitMaskTest, AMaskNeedsOneOnASideAndTheSameChoiceGivesTheSameConversion) {
  std::string first;
  for (int round = 0; round < 2; ++round) {
    host.on_modal<frmUnit_Mask>([](frmUnit_Mask& d) {
      EXPECT_FALSE(d.cboDestino.Enabled());
      d.chkUsarMascara.SetValue(1);
      d.chkUsarMascara_Click();
      for (int i = 0; i < d.cboDestino.ListCount(); ++i)
        if (d.cboDestino.List(i).substr(0, 2) == "CX") d.cboDestino.user_select(i);
      d.txtQty_Origem.SetValue(2);
      d.txtQty_Destino.SetValue(3);
      d.cmdSalvar_Click();  // neither side is 1: nothing happens
      EXPECT_TRUE(d.Visible());
      d.txtQty_Origem.SetValue(1);
      d.txtQty_Destino.SetValue(12);
      d.cmdSalvar_Click();
    });
    const auto answer = show_unit_mask("", "UN", "I1", "buy_order_iten", true);
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->use_mask);
    if (round == 0) first = answer->key;
    EXPECT_EQ(answer->key, first);
  }
  EXPECT_EQ(conn().open("SELECT COUNT(*) FROM Product_Unit_Conversion").Fields(0).Value().to_long(),
            1);
}

TEST_F(UnitMaskTest, DroppingAMaskHandsBackNoKeyAndLeavesTheItemToItsDocument) {
  conn().execute_script(
      "INSERT INTO Product_Unit_Conversion (pumc_pkey, pumc_orig_unme_fkey, pumc_orig_qtde,"
      " pumc_dest_unme_fkey, pumc_dest_qtde) VALUES ('M1', 'UN', 1, 'PC', 6);"
      "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_pumc_fkey) VALUES ('I1', 'M1');");
  host.on_modal<frmUnit_Mask>([](frmUnit_Mask& d) {
    EXPECT_EQ(d.chkUsarMascara.Value(), 1);
    EXPECT_EQ(d.panUnidade_Destino.Caption(), "PC");
    EXPECT_DOUBLE_EQ(d.txtQty_Destino.Value(), 6);
    d.chkUsarMascara.SetValue(0);
    d.chkUsarMascara_Click();
    d.cmdSalvar_Click();
  });
  const auto answer = show_unit_mask("M1", "UN", "I1", "buy_order_iten", true);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->key, "");
  EXPECT_EQ(
      conn().open("SELECT buoi_pumc_fkey FROM Buy_Order_Iten").Fields(0).Value().text_or_empty(),
      "M1");
  host.on_modal<frmUnit_Mask>([](frmUnit_Mask& d) { d.cmdFechar_Click(); });
  EXPECT_FALSE(show_unit_mask("M1", "UN", "I1", "buy_order_iten", true));
}

}  // namespace
