// The product's sale packagings through the headless Host on the real database: the checks of
// an addition, the live cubage, a code the product already has refused, and the removal.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/screens/records/frmProduct_Embalagem_Venda.h"

namespace {

using products::frmProduct_Embalagem_Venda;

class PackagingFormTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in({.name = "Ana Souza"});
    // ON CONFLICT DO NOTHING lets the script run where these units already exist. The blanks in '
    // 100 ' and 'UN ' check that the captions are trimmed.
    conn().execute_script(
        "INSERT INTO Unit_Measure (unme_pkey, unme_desc) VALUES ('CX', 'CAIXA - 12'),"
        " ('UN', 'UNIDADE') ON CONFLICT DO NOTHING;"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit) VALUES"
        " ('P1', ' 100 ', 'PARAFUSO', 'UN ');");
  }
  // Unloads the form while the session's fixture is still up; the base teardown comes after.
  void TearDown() override {
    Forms().unload<frmProduct_Embalagem_Venda>();
    SessionTest::TearDown();
  }
  frmProduct_Embalagem_Venda& open() {
    frmProduct_Embalagem_Venda& f = Forms().renew<frmProduct_Embalagem_Venda>();
    f.Load();
    f.VoqLoad("P1");
    f.Show();
    return f;
  }
  // Picks the unit by key, since its position depends on which units the database holds. An
  // unknown key leaves the selection as it was.
  static void choose_unit(frmProduct_Embalagem_Venda& f, const std::string& key) {
    for (int i = 0; i < f.cboUnidade.ListCount(); ++i)
      if (f.cboUnidade.ItemKey(i) == key) f.cboUnidade.user_select(i);
  }
  ui_test::TestHost host;
};

TEST_F(PackagingFormTest, AdditionsAreCheckedAndShownWithTheirCubage) {
  frmProduct_Embalagem_Venda& f = open();
  EXPECT_EQ(f.panProduto.Caption(), "[100] - [PARAFUSO]");
  EXPECT_EQ(f.panUnidade.Caption(), "UN");
  struct Case {
    const char* unit;
    const char* code;
    double factor;
    const char* message;
  };
  // Each case breaks one rule and keeps the other two values valid, so the message can come from
  // that rule alone: no unit, a code of blanks, a factor of zero.
  const Case refused[] = {
      {"", "CX12", 12, "Selecione a Unidade de Medida da embalagem."},
      {"CX", "   ", 12, "Informe o código da embalagem."},
      {"CX", "CX12", 0, "Fator de conversão inválido."},
  };
  for (const Case& c : refused) {
    // Clears the unit left by the previous case; without this, a case with an empty unit could
    // inherit one.
    f.cboUnidade.SetListIndex(-1);
    if (*c.unit) choose_unit(f, c.unit);
    f.txtCodigo.SetText(c.code);
    f.txtFator.SetValue(c.factor);
    host.answer(c.message, ui::vbOK);
    f.cmdCotacao_Adicionar_Click();
  }
  // None of the three refused additions may leave a row in the list.
  EXPECT_EQ(f.rptEmbalagens.Records().Count(), 0);
  choose_unit(f, "CX");
  f.txtCodigo.SetText(" CX12 ");
  // A factor below one is valid as long as it is above zero; 0.004 also checks that the list shows
  // three decimals.
  f.txtFator.user_enter(0.004);
  f.txtCubagem_Altura.user_enter(10);
  f.txtCubagem_Largura.user_enter(20);
  f.txtCubagem_Coprimento.user_enter(30);
  // The caption follows the typing, before the packaging is added: 10 x 20 x 30 cm is 6000 cm³,
  // and divided by 1,000,000 that gives 0.006 m³.
  EXPECT_EQ(f.lblCubagem.Caption(), "0,006 M³");
  f.cmdCotacao_Adicionar_Click();
  ASSERT_EQ(f.rptEmbalagens.Records().Count(), 1);
  // The code typed as " CX12 " is stored without its blanks.
  EXPECT_EQ(f.rptEmbalagens.Records().Record(0).Item(0).Value().text_or_empty(), "CX12");
  EXPECT_EQ(f.rptEmbalagens.Records().Record(0).Item(1).Value().text_or_empty(), "CX");
  EXPECT_EQ(f.rptEmbalagens.Records().Record(0).Item(2).Caption(), "0,004");
  EXPECT_EQ(f.rptEmbalagens.Records().Record(0).Item(6).Caption(), "0,006");
  // A successful addition clears the entry fields, so the cubage falls back to 0 and no unit is
  // selected.
  EXPECT_EQ(f.lblCubagem.Caption(), "0 M³");
  EXPECT_EQ(f.cboUnidade.ListIndex(), -1);
  // The same code again is refused and stored once.
  choose_unit(f, "UN");
  // Codes are compared without regard to case: "cx12" clashes with "CX12" even under another unit
  // and factor. The message quotes the code as typed.
  f.txtCodigo.SetText("cx12");
  f.txtFator.user_enter(6);
  host.answer("Já existe uma embalagem com o código \"cx12\" para este produto.", ui::vbOK);
  f.cmdCotacao_Adicionar_Click();
  EXPECT_EQ(conn().open("SELECT count(*) FROM Produto_Embalagem").Fields(0).Value().to_long(), 1);
}

TEST_F(PackagingFormTest, RemovalAsksAndDeletesThePackagingOfThatCode) {
  // Both packagings are stored before the form opens, so its list loads them. They share a unit,
  // which leaves code and factor to tell them apart.
  conn().execute_script(
      "INSERT INTO Produto_Embalagem (prem_prod_fkey, prem_codigo, prem_unidade,"
      " prem_fator_conversao) VALUES ('P1', 'A', 'CX', 12), ('P1', 'B', 'CX', 24);");
  frmProduct_Embalagem_Venda& f = open();
  // With no row selected, the form asks for a selection and does not reach the confirmation.
  host.answer("Selecione uma embalagem primeiro.", ui::vbOK);
  f.cmdCotacao_Remover_Click();
  // Selects the second row, B, so that a removal that always took the first would be noticed.
  f.rptEmbalagens.user_select(f.rptEmbalagens.Rows().Row(1));
  host.answer("Confirma remoção da embalagem?", ui::vbNo);
  f.cmdCotacao_Remover_Click();
  // Answering no keeps both rows, and the second click below works on the same selection.
  EXPECT_EQ(f.rptEmbalagens.Records().Count(), 2);
  host.answer("Confirma remoção da embalagem?", ui::vbYes);
  f.cmdCotacao_Remover_Click();
  ASSERT_EQ(f.rptEmbalagens.Records().Count(), 1);
  // The row left is A, so the removal went by the selected code and not by product or unit, which
  // both rows share.
  EXPECT_EQ(f.rptEmbalagens.Records().Record(0).Item(0).Value().text_or_empty(), "A");
}

}  // namespace
