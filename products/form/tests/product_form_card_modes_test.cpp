// The card's modes: closing asks before unsaved input is lost, editing and new product
// enable the save, and deleting asks first and takes the product's own rows with it.
#include <gtest/gtest.h>

#include "products/form/tests/product_form_fixture.h"

namespace product_form_test {
namespace {

using products::frmProduct_New;

TEST_F(ProductFormTest, ClosingAsksOnlyWhileEditingOrNew) {
  add_product("P1", "A-1", "Parafuso");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));
  int cancel = 0;
  f->Form_QueryUnload(cancel, 0);
  EXPECT_EQ(cancel, 0) << "a product only shown closes without asking";
  EXPECT_TRUE(host.dialogs().empty());

  f->SetEditMode(frmProduct_New::kModeEdit);
  EXPECT_TRUE(f->cmdSalvar.Enabled());
  EXPECT_FALSE(f->cmdNovo.Enabled());
  host.answer(
      "As alterações ainda não foram salvas. Confirma cancelamento? Clique em \"Mostrar "
      "Detalhes\" para mais informações.",
      ui::vbNo);
  f->Form_QueryUnload(cancel, 0);
  EXPECT_EQ(cancel, 1);

  f->VoqNew();
  cancel = 0;
  host.answer(
      "O novo produto ainda não foi salvo. Confirma cancelamento? Clique em \"Mostrar "
      "Detalhes\" para mais informações.",
      ui::vbYes);
  f->Form_QueryUnload(cancel, 0);
  EXPECT_EQ(cancel, 0);
}

TEST_F(ProductFormTest, DeletingAsksAndRemovesTheProduct) {
  add_product("P1", "A-1", "Parafuso");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));
  const std::string question =
      "Confirma exclusão do produto? Clique em \"Mostrar Detalhes\" para mais informações.";
  host.answer(question, ui::vbNo);
  EXPECT_FALSE(f->VoqDelete());
  EXPECT_EQ(scalar("SELECT count(*) FROM Product"), "1");

  host.answer(question, ui::vbYes);
  host.answer("O produto foi excluído do sistema com sucesso.", ui::vbOK);
  EXPECT_TRUE(f->VoqDelete());
  EXPECT_EQ(scalar("SELECT count(*) FROM Product"), "0");
  EXPECT_TRUE(f->sCurrentKey.empty());
  EXPECT_EQ(f->iFormMode, frmProduct_New::kModeEmpty);
}

}  // namespace
}  // namespace product_form_test
