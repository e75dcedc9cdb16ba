// The customer card's field events on the card: the person kind's captions and boxes, the
// carrier found by its typed code, a customer loaded by the code typed with Enter, the caption
// that follows the name, and the warnings of a name, document or e-mail another customer holds.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/marn_generic_settings.h"
#include "registers/tests/customer_card_fixture.h"

namespace {

using customer_card_test::CustomerCardTest;
using registers::frmCustomer;

constexpr const char* kNameWarning =
    "Informação Repetida! Atenção, a Razão Social informada já está em uso pelo cliente:\r\n\r\n"
    "000123 - Padaria Central";

class CustomerChecksEventsTest : public CustomerCardTest {
 protected:
  void SetUp() override {
    CustomerCardTest::SetUp();
    add_customer("000123", "Padaria Central",
                 {{"cust_docu_01", db::Value("11222333000181")},
                  {"cust_inet_mail", db::Value("Compras@Padaria.com")}});
    for (auto [key, value] : {std::pair{"ERP_CULT_DOC01_PF_LABEL", "CPF:"},
                              {"ERP_CULT_DOC02_PF_LABEL", "RG:"},
                              {"ERP_CULT_DOC01_PJ_LABEL", "CNPJ:"},
                              {"ERP_CULT_DOC02_PJ_LABEL", "IE:"}})
      Marn_Generic::SaveSetting(key, "S", value, "", "VoqMarn");
  }
};

TEST_F(CustomerChecksEventsTest, PersonKindSetsCaptionsAndBoxes) {
  auto f = open();
  f->VoqNew();
  f->optPessoa_Juridica.SetValue(true);
  f->chkSimples.SetValue(ui::vbChecked);
  f->optPessoa_Fisica.SetValue(true);
  EXPECT_EQ(f->lblRazao.Caption(), "Nome");
  EXPECT_EQ(f->lblNascimento.Caption(), "Data de Nascimento");
  EXPECT_EQ(f->lblDocu_01.Caption(), "CPF:");
  EXPECT_EQ(f->lblDocu_02.Caption(), "RG:");
  EXPECT_FALSE(f->cmdConsultar_CNPJ.Enabled());
  EXPECT_EQ(f->chkConsumidorFinal.Value(), ui::vbChecked);
  for (ui::CheckBox* box : {&f->chkSimples, &f->chkMEI, &f->chkISSQN_Fonte}) {
    EXPECT_FALSE(box->Enabled()) << box->Name();
    EXPECT_EQ(box->Value(), ui::vbUnchecked) << box->Name();
  }

  // Set by code while the focus is in the name field: the consumer box stays.
  f->txtDescricao.user_focus();
  f->optPessoa_Juridica.SetValue(true);
  EXPECT_EQ(f->lblRazao.Caption(), "Razão Social");
  EXPECT_EQ(f->lblNascimento.Caption(), "Data de Fundação");
  EXPECT_EQ(f->lblDocu_01.Caption(), "CNPJ:");
  EXPECT_TRUE(f->cmdConsultar_CNPJ.Enabled());
  EXPECT_EQ(f->chkConsumidorFinal.Value(), ui::vbChecked);
  EXPECT_TRUE(f->chkSimples.Enabled());

  // Chosen with the mouse: a company is no final consumer.
  f->optPessoa_Fisica.user_click();
  f->optPessoa_Juridica.user_click();
  EXPECT_EQ(f->chkConsumidorFinal.Value(), ui::vbUnchecked);

  // A foreign customer's documents have neutral captions.
  f->cboUF.SetListIndex(f->cboUF.ListCount() - 1);
  ASSERT_EQ(f->cboUF.Text().substr(0, 2), "EX");
  f->optPessoa_Fisica.SetValue(true);
  EXPECT_EQ(f->lblDocu_01.Caption(), "DOC 1");
  EXPECT_EQ(f->lblDocu_02.Caption(), "DOC 2");
}

TEST_F(CustomerChecksEventsTest, DuplicateWarningsWhileEditingOnly) {
  auto f = open();
  f->VoqNew();
  f->optPessoa_Juridica.SetValue(true);
  f->txtDescricao.SetText("  padaria CENTRÁL ");
  host.answer(kNameWarning, ui::vbOK);
  f->txtDescricao_LostFocus();
  f->txtDocu_01.SetText("11.222.333/0001-81");
  host.answer(
      "CNPJ Repetido! Atenção, o CNPJ informado já está em uso pelo cliente:\r\n\r\n"
      "000123 - Padaria Central",
      ui::vbOK);
  f->txtDocu_01_LostFocus();
  f->txtEmail.SetText("compras@padaria.com");
  host.answer(
      "E-Mail Repetido! Atenção, o E-Mail Comercial informado já está em uso pelo cliente:"
      "\r\n\r\n000123 - Padaria Central",
      ui::vbOK);
  f->txtEmail_LostFocus();
  EXPECT_EQ(host.dialogs().size(), 3u);

  // The customer's own row is no duplicate, and a foreign customer is not searched.
  host.clear_dialogs();
  ASSERT_TRUE(f->VoqLoad("01000123"));
  f->SetFormMode(frmCustomer::kModeEditing);
  f->txtDescricao_LostFocus();
  f->txtEmail_LostFocus();
  f->VoqNew();
  f->txtDescricao.SetText("Padaria Central");
  f->cboUF.SetListIndex(f->cboUF.ListCount() - 1);
  f->txtDescricao_LostFocus();
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(CustomerChecksEventsTest, CarrierByTypedCodeAndCustomerByEnter) {
  insert("carrier", {{"carr_pkey", db::Value("01007")},
                     {"carr_code", db::Value("007")},
                     {"carr_desc", db::Value("Transportes Rápidos")}});
  auto f = open();
  f->perCarrier.SetCode("7");
  std::string key;
  bool found = false;
  f->perCarrier_Search(key, found, true);
  EXPECT_EQ(f->perCarrier.Code(), "007");
  EXPECT_EQ(key, "01007");
  EXPECT_TRUE(found);
  EXPECT_EQ(f->perCarrier.Description(), "Transportes Rápidos");
  f->perCarrier.SetCode("8");
  f->perCarrier_Search(key, found, true);
  EXPECT_EQ(key, "01008");
  EXPECT_FALSE(found);
  EXPECT_EQ(f->perCarrier.Description(), "");

  f->txtCodigo.SetText("123");
  int enter = 13;
  f->txtCodigo_KeyPress(enter);
  EXPECT_EQ(f->CurrentKey(), "01000123");
  f->txtCodigo.SetText("999");
  host.answer(
      "O código pesquisado não foi localizado no cadastro de clientes. Verifique se está "
      "descrito corretamente.",
      ui::vbOK);
  f->txtCodigo_KeyPress(enter);
  EXPECT_EQ(f->CurrentKey(), "01000123");
  // While editing Enter loads nothing.
  f->SetFormMode(frmCustomer::kModeEditing);
  f->txtCodigo.SetText("000");
  f->txtCodigo_KeyPress(enter);
  EXPECT_EQ(f->CurrentKey(), "01000123");
}

TEST_F(CustomerChecksEventsTest, TheCaptionFollowsTheNameAndTheTradeNameMayCopyIt) {
  auto f = open();
  f->VoqNew();
  f->chkCopiarDescricao.SetValue(ui::vbChecked);
  f->txtDescricao.SetText("  " + std::string(70, 'X'));
  EXPECT_EQ(f->Caption(), "Ficha Cadastral de Clientes [" + std::string(70, 'X') + "]");
  EXPECT_EQ(f->txtFantasia.Text(), "  " + std::string(58, 'X'));
  f->txtDescricao.SetText("   ");
  EXPECT_EQ(f->Caption(), "Ficha Cadastral de Clientes");
}

}  // namespace
