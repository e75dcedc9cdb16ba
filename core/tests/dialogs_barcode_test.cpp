// The bar-code dialog: the first read must have the expected length, the second must repeat
// it; a refused read is emptied and the dialog stays open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/screens/dialogs/frmLeitura_Codigo_Barra.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"

namespace {

constexpr const char* kLengthRefused = "Quantidade de caracteres inválida (deve ser 8)";
constexpr const char* kMismatch = "A confirmação de código não bate com o original.";

TEST(BarcodeDialogTest, BothReadsMustAgreeAndHaveTheExpectedLength) {
  ui_test::TestHost host;
  frmLeitura_Codigo_Barra dialog;
  dialog.Load();
  dialog.Qtde_Caracteres(8);
  host.answer(kLengthRefused, ui::vbOK);
  host.answer(kMismatch, ui::vbOK);
  std::vector<std::string> fields_after;
  host.on_modal<frmLeitura_Codigo_Barra>([&](frmLeitura_Codigo_Barra& f) {
    f.txtCodigo.user_type("123");
    f.user_key(ui::vbKeyReturn);
    fields_after.push_back(f.txtCodigo.Text());
    f.txtCodigo.user_type("12345678");
    f.user_key(ui::vbKeyReturn);
    fields_after.push_back(f.ActiveControl()->Name());
    f.txtConfirmacao.user_type("12345679");
    f.user_key(ui::vbKeyReturn);
    fields_after.push_back(f.txtConfirmacao.Text());
    f.txtConfirmacao.user_type(" 12345678 ");
    f.user_key(ui::vbKeyReturn);
  });
  dialog.ShowModal();

  EXPECT_EQ(fields_after, (std::vector<std::string>{"", "txtConfirmacao", ""}));
  EXPECT_EQ(host.dialog_texts(), (std::vector<std::string>{kLengthRefused, kMismatch}));
  EXPECT_TRUE(dialog.Success());
  EXPECT_EQ(dialog.Codigo_Barras(), "12345678");
}

TEST(BarcodeDialogTest, AShortReadIsRefusedAlsoWhenBothFieldsAgree) {
  ui_test::TestHost host;
  frmLeitura_Codigo_Barra dialog;
  dialog.Load();
  dialog.Qtde_Caracteres(8);
  host.answer(kLengthRefused, ui::vbOK);
  host.on_modal<frmLeitura_Codigo_Barra>([&](frmLeitura_Codigo_Barra& f) {
    f.txtCodigo.user_type("123");
    f.txtConfirmacao.user_type("123");  // clicked into the second field, no Enter in the first
    f.user_key(ui::vbKeyReturn);
    f.cmdFechar.user_click();
  });
  dialog.ShowModal();
  EXPECT_FALSE(dialog.Success());
  EXPECT_EQ(dialog.Codigo_Barras(), "");
}

}  // namespace
