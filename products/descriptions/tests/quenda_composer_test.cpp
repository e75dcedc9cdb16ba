// The Quenda description composer: the dimension text and the composed texts as a table of
// cases, and the dialog on the real database with a supplier whose product guide offers the
// types, names and designers.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "products/descriptions/quenda_composition.h"
#include "products/screens/descriptions/frmProduct_Composicao_Descricao_QUENDA.h"

namespace {

using namespace products::descriptions;

// A zero measure is left out of the text. When the width is missing but the depth is given, the
// depth is read as a diameter: 0, 60, 75 gives "Ø 60 x 75 H".
TEST(QuendaComposition, TheDimensionTextReadsTheMeasuresGiven) {
  struct Case {
    double w, d, h;
    const char* text;
  };
  for (const Case& c : {Case{80, 45, 75, "80 x 45 x 75 H"}, Case{0, 60, 75, "Ø 60 x 75 H"},
                        Case{80, 45, 0, "80 x 45"}, Case{0, 0, 75, "75 H"}, Case{80, 0, 0, "80"}}) {
    // The result is optional, so value_or turns a missing text into a failed comparison that still
    // shows which text was expected.
    EXPECT_EQ(quenda_dimension_text(1, c.w, c.d, c.h).value_or("?"), c.text);
  }
  // All three measures are given here, so it is the first argument alone that leaves the result
  // empty.
  EXPECT_FALSE(quenda_dimension_text(0.001, 80, 45, 75));  // a measure changed to zero
}

TEST(QuendaComposition, PartsAreJoinedBySingleBlanksAndTheDescriptionIsCut) {
  // The description drops the blank left by the empty last part, while the technical text keeps
  // it.
  QuendaTexts t = quenda_compose("MESA", "N", "80 x 45 x 75 H", "F", "");
  EXPECT_EQ(t.description, "MESA N 80 x 45 x 75 H F");
  EXPECT_EQ(t.technical, "MESA N 80 x 45 x 75 H F ");
  t = quenda_compose("MESA", "", "", "LACA", "");
  EXPECT_EQ(t.description, "MESA LACA");
  t = quenda_compose("", "", "", "", "");
  EXPECT_EQ(t.description, "");
  // Even with every part empty, the technical text keeps the blank that stands before its last
  // part.
  EXPECT_EQ(t.technical, " ");
  // 100 letters, a blank and 30 letters make 131 characters, which the description cuts to 120.
  // The technical text is not cut: another blank and the "X" make 133.
  t = quenda_compose(std::string(100, 'A'), std::string(30, 'b'), "", "", "X");
  EXPECT_EQ(t.description.size(), 120u);
  EXPECT_EQ(t.technical.size(), 133u);
}

// Only the first of the two suppliers has a guide row, so the tests can compare both behaviours.
// Product P1 has width 0, which leads to the round dimension text.
class QuendaComposerTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    sign_in();
    conn().execute_script(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc) VALUES"
        " ('01000123', '000123', 'MOVEIS SA'), ('01000999', '000999', 'OUTRO');"
        "INSERT INTO Product_Type (tipr_code, tipr_desc) VALUES ('00001', 'MESA'),"
        " ('00002', 'CADEIRA');"
        "INSERT INTO QUENDA_Produtos_Guia (quenda_progu_dist_fkey, quenda_progu_tipr_fkey,"
        " quenda_progu_nome, quenda_progu_designer) VALUES ('01000123', '00001', 'ARUBA', 'JOSE');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_tipr_fkey,"
        " prod_cubagem_largura, prod_cubagem_comprimento, prod_cubagem_altura) VALUES"
        " ('P1', '100', 'ANTIGA', '00001', 0, 60, 75);"
        "INSERT INTO Distributor_Product (disp_prod_fkey, disp_dist_fkey, disp_refe) VALUES"
        " ('P1', '01000123', 'REF-9');");
  }
  ui_test::TestHost host;
};

TEST_F(QuendaComposerTest, AGuidedSupplierOffersItsTypeNameAndDesignerAndTheProductLoads) {
  frmProduct_Composicao_Descricao_QUENDA& f =
      Forms().renew<frmProduct_Composicao_Descricao_QUENDA>();
  f.Load();
  // The product is loaded after the form and before it is shown, and it brings its supplier with
  // it, so the guide is already in use at the checks.
  f.VoqLoad("P1");
  f.Show();
  EXPECT_TRUE(f.uses_guide());
  EXPECT_EQ(f.perFornecedor.Description(), "MOVEIS SA");
  EXPECT_EQ(f.cboTipo_Produto.Text(), "00001 - MESA");  // the guide's only type
  EXPECT_EQ(f.cboNome_Produto.Text(), "ARUBA");
  ASSERT_EQ(f.cboDesigner.ListCount(), 1);  // the guide's designers; the text is the product's
  EXPECT_EQ(f.cboDesigner.List(0), "JOSE");
  EXPECT_EQ(f.txtReferencia_Fornecedor.Text(), "REF-9");
  EXPECT_EQ(f.txtDimensoes.Text(), "Ø 60 x 75 H");
  // The text is composed again from type, name and dimensions. The stored description, ANTIGA,
  // does not appear in it.
  EXPECT_EQ(f.txtDesc_Prod.Text(), "MESA ARUBA Ø 60 x 75 H");
  // Answering No leaves the dialog unsuccessful but still usable, so the same button can be
  // pressed again and confirmed.
  host.answer("Confirma a composição acima?", ui::vbNo);
  f.cmdClose_Click();
  EXPECT_FALSE(f.Sucess());
  host.answer("Confirma a composição acima?", ui::vbYes);
  f.cmdClose_Click();
  EXPECT_TRUE(f.Sucess());
}

TEST_F(QuendaComposerTest, ASupplierWithoutAGuideOffersEveryTypeAndAFreeName) {
  frmProduct_Composicao_Descricao_QUENDA& f =
      Forms().renew<frmProduct_Composicao_Descricao_QUENDA>();
  f.Load();
  f.Show();
  // The user types the short code, and the lookup completes it to the stored "000999".
  f.perFornecedor.user_type("999");
  f.perFornecedor.RaiseLookup(ui::kLookupCode);
  EXPECT_EQ(f.perFornecedor.Code(), "000999");
  EXPECT_FALSE(f.uses_guide());
  ASSERT_EQ(f.cboTipo_Produto.ListCount(), 2);
  // CADEIRA comes before MESA although its code is higher, so the list is ordered by description.
  // With two types to choose from, none is preselected.
  EXPECT_EQ(f.cboTipo_Produto.List(0), "00002 - CADEIRA");
  EXPECT_EQ(f.cboTipo_Produto.ListIndex(), -1);
}

}  // namespace
