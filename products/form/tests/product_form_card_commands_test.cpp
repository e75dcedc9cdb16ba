// The menu command opens the shared card empty; other screens open it on a product, or for a
// new product whose saved key they read back.
#include <gtest/gtest.h>

#include "core/session/session_context.h"
#include "products/form/tests/product_form_fixture.h"
#include "products/screens/form/product_form_commands.h"
#include "shell/commands/command_registry.h"

namespace product_form_test {
namespace {

using products::frmProduct_New;

TEST_F(ProductFormTest, TheMenuCommandOpensTheCardEmpty) {
  shell::CommandRegistry registry;
  products::add_product_form_commands(registry);
  const auto* command = registry.find("CALL_Cadastro_Produtos");
  ASSERT_NE(command, nullptr);
  int shown = 0;
  host.on_modal<frmProduct_New>([&](frmProduct_New& card) {
    ++shown;
    EXPECT_EQ(card.iFormMode, frmProduct_New::kModeEmpty);
    EXPECT_EQ(card.cboSituacao.ListCount(), 2);
    card.cmdSair_Click();
  });
  (*command)();
  EXPECT_EQ(shown, 1);
}

TEST_F(ProductFormTest, AnotherScreenShowsAProductOrReadsTheNewKey) {
  add_product("P1", "A-1", "Parafuso");
  host.on_modal<frmProduct_New>([&](frmProduct_New& card) {
    EXPECT_EQ(card.iFormMode, frmProduct_New::kModeView);
    EXPECT_EQ(card.txtDescricao.Text(), "Parafuso");
    card.cmdSair_Click();
  });
  products::show_product_card("P1");

  host.on_modal<frmProduct_New>([&](frmProduct_New& card) {
    EXPECT_EQ(card.iFormMode, frmProduct_New::kModeNew);
    card.txtCodigo.SetText("N-1");
    card.txtDescricao.SetText("Porca");
    ASSERT_TRUE(card.VoqSave());
    card.cmdSair_Click();
  });
  EXPECT_EQ(products::show_new_product_card(), "##00000000000001");
}

// Without the insert right neither the card's button nor another screen starts a new product.
TEST_F(ProductFormTest, ANewProductNeedsTheInsertRight) {
  conn().execute("UPDATE VOQ_Rights SET voqr_tag = 'HEDP' WHERE voqr_cuse_fkey = '0000000001'");
  auto f = open();
  host.answer(ui::vbOK);
  f->cmdNovo_Click();
  EXPECT_EQ(f->iFormMode, frmProduct_New::kModeEmpty);
  f->Unload();

  // The test Host fails a modal card shown with nothing queued for it.
  host.answer(ui::vbOK);
  EXPECT_EQ(products::show_new_product_card(), "");
  ASSERT_EQ(host.dialogs().size(), 2u);
  for (const auto& dialog : host.dialogs()) EXPECT_EQ(dialog.title, "Acesso Negado!");
}

// Without the edit right the card's edit button leaves the product shown as it is.
TEST_F(ProductFormTest, EditingNeedsTheEditRight) {
  add_product("P1", "A-1", "Parafuso");
  conn().execute("UPDATE VOQ_Rights SET voqr_tag = 'HIDP' WHERE voqr_cuse_fkey = '0000000001'");
  auto f = open();
  ASSERT_TRUE(f->VoqLoad("P1"));
  host.answer(ui::vbOK);
  f->cmdEditar_Click();
  EXPECT_EQ(f->iFormMode, frmProduct_New::kModeView);
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs().back().title, "Acesso Negado!");
}

}  // namespace
}  // namespace product_form_test
