// The customer card's required marks by customer type, input masks, billing address length,
// clearing, data taken from a supplier and goals, through the headless Host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings/marn_generic_settings.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_form_store.h"
#include "registers/tests/customer_card_fixture.h"
#include "security/screens/login/frmValidateUser.h"
#include "security/users/user_password.h"

namespace {

using customer_card_test::CustomerCardTest;
using registers::frmCustomer;

// The list's entries replaced by these; nothing selected.
void fill(ui::ComboBox& list, const std::vector<std::string>& entries) {
  list.Clear();
  for (const auto& e : entries) list.AddItem(e);
}

std::string keyed(const std::string& text, const std::string& key, int blanks = 200) {
  return text + vb::Space(blanks) + key;
}

const std::vector<std::string> kStates = {"", "RJ - Rio de Janeiro", "SP - São Paulo",
                                          "EX - Exterior"};

class CustomerFormPrepareTest : public CustomerCardTest {
 protected:
  void SetUp() override {
    CustomerCardTest::SetUp();
    f = open();
    f->VoqNew();  // fields open to typing
    fill(f->cboSituacao, {keyed("Ativo", "2", 100), keyed("Inativo", "10", 100)});
    fill(f->cboTipoCliente, {keyed("ATACADO", "0000000001"), keyed("VAREJO", "0000000002")});
    for (ui::ComboBox* c : {&f->cboUF, &f->cboEntrega_UF, &f->cboCobranca_UF}) fill(*c, kStates);
    f->cboSituacao.SetListIndex(0);
  }
  void TearDown() override {
    f.reset();
    CustomerCardTest::TearDown();
  }
  bool marked(const ui::Control& c) { return !c.Tag().empty() && c.Tag()[0] == '|'; }

  std::unique_ptr<frmCustomer> f;
};

TEST_F(CustomerFormPrepareTest, ChoosingTypeOrSituationMarksTheTypesRequiredFields) {
  conn().execute(
      "INSERT INTO Customer_Type (cuty_pkey, cuty_desc, cuty_obrg_city, cuty_obrg_data_nasc,"
      " cuty_obrg_cnpj_cpf) VALUES ('0000000002', 'VAREJO', 1, 1, 1)");
  f->lblDocu_01.SetCaption("CPF");
  const ui::Color before = f->dtpNascimento.BackColor();
  f->cboTipoCliente.user_select(1);
  EXPECT_EQ(f->txtCidade.Tag(), "|CIDADE do Endereço Comercial");
  EXPECT_EQ(f->txtCobranca_Cidade.BackColor(), registers::kRequiredFieldColor);
  EXPECT_EQ(f->txtDocu_01.Tag(), "|CPF");
  EXPECT_EQ(f->dtpNascimento.Tag(), "|DATA NASCIMENTO");
  EXPECT_EQ(f->dtpNascimento.BackColor(), before);  // the date picker takes the Tag alone
  EXPECT_FALSE(marked(f->txtEndereco));
  EXPECT_EQ(f->txtEndereco.BackColor(), registers::kWindowBackgroundColor);

  // An inactive customer is asked nothing; the situation re-applies the type chosen.
  f->cboSituacao.user_select(1);
  EXPECT_FALSE(marked(f->txtCidade));
  EXPECT_FALSE(marked(f->dtpNascimento));
  EXPECT_EQ(f->txtCidade.BackColor(), registers::kWindowBackgroundColor);
  f->cboSituacao.user_select(0);
  EXPECT_TRUE(marked(f->txtCidade));

  // A foreign commercial state takes document 1 out of the rules.
  f->cboUF.user_select(3);
  EXPECT_FALSE(marked(f->txtDocu_01));

  // A type with no row leaves the marks as they were.
  f->Mark_Required_Fields("0000000099");
  EXPECT_TRUE(marked(f->txtCidade));
}

TEST_F(CustomerFormPrepareTest, MasksFollowStateCountryAndPersonKind) {
  f->Remove_Masks();
  f->optPessoa_Fisica.SetValue(true);
  f->txtCEP.SetText("01310100");
  f->txtEntrega_CEP.SetText("SW1A 1AA");  // a foreign code the mask cannot hold
  f->txtDocu_01.SetText("12345678909");
  f->Apply_Masks("BRASIL");
  EXPECT_EQ(f->txtCEP.Text(), "01310-100");
  EXPECT_EQ(f->txtCobranca_CEP.Text(), "_____-___");
  EXPECT_EQ(f->txtEntrega_CEP.Text(), "SW1A 1AA");
  EXPECT_EQ(f->txtDocu_01.Text(), "123.456.789-09");

  // A foreign commercial state: masks off, the texts shown stay; an empty mask leaves nothing.
  f->cboUF.SetListIndex(3);
  f->Apply_Masks("BRASIL");
  EXPECT_EQ(f->txtCEP.Mask(), "");
  EXPECT_EQ(f->txtCEP.Text(), "01310-100");
  EXPECT_EQ(f->txtCobranca_CEP.Text(), "");
  EXPECT_EQ(f->txtDocu_01.Text(), "123.456.789-09");

  // A branch abroad: postal codes keep their digits alone, the document its text.
  f->cboUF.SetListIndex(2);
  f->Apply_Masks("BRASIL");
  f->Apply_Masks("PORTUGAL");
  EXPECT_EQ(f->txtCEP.Mask(), "");
  EXPECT_EQ(f->txtCEP.Text(), "01310100");
  EXPECT_EQ(f->txtDocu_01.Text(), "123.456.789-09");
  EXPECT_EQ(f->txtDocu_01.Mask(), "");

  f->Apply_Masks("BRASIL");
  f->Remove_Masks();
  EXPECT_EQ(f->txtCEP.Text(), "01310-100");
  EXPECT_EQ(f->txtCEP.Mask(), "");
}

TEST_F(CustomerFormPrepareTest, BillingAddressLongerThanTheSettingShowsTheWarning) {
  struct Case {
    const char* setting;
    std::string street, number, complement;
    bool warns;
  };
  const Case cases[] = {
      {"40", "Rua A", "12", "", false},                        // 9 characters
      {"40", std::string(32, 'R'), "123456", "", false},       // exactly 40
      {"40", std::string(30, 'R'), "1234", "Sala 1", true},    // 41
      {"40,4", std::string(30, 'R'), "1234", "Sala 1", true},  // read rounded to 40
      {"0", std::string(60, 'R'), "1", "", false},
      {"", std::string(60, 'R'), "1", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + "/" + c.street);
    Marn_Generic::SaveSetting("BILL_ADRR_MAX_LEN", "N", c.setting, "", "VoqMarn");
    f->txtCobranca_Endereco.SetText(c.street);
    f->txtCobranca_Numero.SetText(c.number);
    f->txtCobranca_Complemento.SetText(c.complement);
    EXPECT_EQ(f->Check_Billing_Address_Length(), c.warns);
    EXPECT_EQ(f->lblCNAB_Max_Len.Visible(), c.warns);
    if (c.warns) {
      EXPECT_EQ(f->lblCNAB_Max_Len.Caption(),
                "* ATENÇÃO! Endereço + Número + Complemento ultrapassam 40 caracteres. O "
                "excesso pode causar truncamento do endereço no arquivo de cobrança CNAB, "
                "gerando devolução.");
    }
  }
}

TEST_F(CustomerFormPrepareTest, ClearingLeavesNoSituationAndTheDefaults) {
  f->txtDescricao.SetText("Antigo");
  f->txtCodigo.SetTag("000001");
  f->txtCEP.SetMask("#####-###");
  f->txtCEP.SetText("01310100");
  f->txtComissao_Vendedor1.SetText("5");
  f->cboUF.SetListIndex(2);
  f->txtEntrega_Documento.SetText("123");
  f->dtpNascimento.SetValue(vb::DateTime{});
  f->Clear_Fields();
  EXPECT_EQ(f->cboSituacao.ListIndex(), -1);
  EXPECT_EQ(f->txtDescricao.Text(), "");
  EXPECT_EQ(f->txtCodigo.Tag(), "");
  EXPECT_EQ(f->txtCEP.Text(), "_____-___");
  EXPECT_EQ(f->cboUF.ListIndex(), 0);
  EXPECT_EQ(f->txtPais.Text(), "BRASIL");
  EXPECT_EQ(f->txtCobranca_Pais.Text(), "BRASIL");
  EXPECT_EQ(f->txtEntrega_Documento.Text(), "");
  EXPECT_EQ(f->txtComissao_Vendedor1.Text(), "0");
  EXPECT_FALSE(f->dtpNascimento.Value().has_value());
  EXPECT_TRUE(f->optPeriodo_NaoPossui.Value());
  EXPECT_TRUE(f->optFaturamento_Livre.Value());
}

TEST_F(CustomerFormPrepareTest, SupplierDataFillsANewCustomer) {
  conn().execute(
      "INSERT INTO Distributor (dist_pkey, dist_desc, dist_alia, dist_stat, dist_is___ente,"
      " dist_zip, dist_docu_01, dist_coun, dist_nfe_mail) VALUES ('0100001', ' ACME LTDA ',"
      " 'ACME', 'rj', 1, '20040-002', '11222333000181', 'BRASIL', 'nfe@acme.com')");
  f->txtEmail.SetText("antes@x.com");
  f->Load_Data_From_Distributor("0100001");
  EXPECT_EQ(f->cboSituacao.ListIndex(), 0);
  EXPECT_EQ(f->txtDescricao.Text(), "ACME LTDA");
  EXPECT_EQ(f->cboUF.ListIndex(), 1);  // "rj" finds "RJ - Rio de Janeiro"
  EXPECT_TRUE(f->optPessoa_Juridica.Value());
  EXPECT_EQ(f->txtDocu_01.ClipText(), "11222333000181");
  EXPECT_EQ(f->txtNFE_Email.Text(), "nfe@acme.com");
  EXPECT_EQ(f->txtEmail.Text(), "");  // the supplier has no e-mail

  // No person kind stored: the option stays as it was; an unknown supplier changes nothing.
  conn().execute(
      "INSERT INTO Distributor (dist_pkey, dist_desc, dist_is___ente) VALUES ('0100002', 'B',"
      " NULL)");
  f->optPessoa_Fisica.SetValue(true);
  f->Load_Data_From_Distributor("0100002");
  EXPECT_TRUE(f->optPessoa_Fisica.Value());
  f->Load_Data_From_Distributor("0199999");
  EXPECT_EQ(f->txtDescricao.Text(), "B");
}

TEST_F(CustomerFormPrepareTest, GoalTotalsAndNames) {
  f->txtMeta_1_Sell_1.SetText("1000,50");
  f->txtMeta_1_Sell_2.SetText("250");
  f->txtMeta_2_Sell_1.SetText("");
  EXPECT_EQ(f->lblMeta_1_Total.Caption(), "R$ 1.250,50");
  EXPECT_EQ(f->lblMeta_2_Total.Caption(), "R$ 0,00");

  conn().execute(
      "UPDATE VOQ_Setting SET sett_valu = 'Peças' WHERE sett_pkey = 'CUSTOMER_META_2_NOME'");
  f->Load_Goal_Names();
  EXPECT_EQ(f->lblMeta_1_Nome.Caption(), "META 1");
  EXPECT_EQ(f->lblMeta_2_Nome.Caption(), "Peças");
}

TEST_F(CustomerFormPrepareTest, RenamingAGoalNeedsAManagersValidation) {
  conn().execute(
      "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc, cuse_leve, cuse_ente, cuse_site)"
      " VALUES ('0000000050', 'GERENTE', 'Gerente', 99, '01', '001')");
  security::set_user_password(conn(), "0000000050", "chefe");
  f->Load_Goal_Names();
  f->tabCustomer.SetTab(3);

  // Refused: the dialog closed without a user; nothing stored.
  host.answer_input(std::string("Serviços"));
  host.on_modal<frmValidateUser>([](frmValidateUser& d) { d.Hide(); });
  host.answer("Acesso Negado! Você não possui privilégios suficientes para executar essa operação.",
              ui::vbOK);
  f->lblMeta_4_Nome.user_double_click();
  EXPECT_EQ(f->lblMeta_4_Nome.Caption(), "META 4");
  EXPECT_EQ(scalar("SELECT sett_valu FROM VOQ_Setting WHERE sett_pkey = 'CUSTOMER_META_4_NOME'"),
            "META 4");

  host.answer_input(std::string("Serviços"));
  host.on_modal<frmValidateUser>([](frmValidateUser& d) {
    d.txtUser.user_type("GERENTE");
    d.txtPass.user_type("chefe");
    d.cmdOk.user_click();
  });
  f->lblMeta_4_Nome.user_double_click();
  EXPECT_EQ(f->lblMeta_4_Nome.Caption(), "Serviços");
  const auto& prompt = host.dialogs().at(host.dialogs().size() - 1);
  EXPECT_EQ(prompt.text, "Entre com a nomenclatura da Meta 4:");
  EXPECT_EQ(prompt.title, "Nomenclatura de Metas");

  // A cancelled input box stores an empty name, which the reload turns back into the default.
  host.answer_input(std::nullopt);
  host.on_modal<frmValidateUser>([](frmValidateUser& d) {
    d.txtUser.user_type("GERENTE");
    d.txtPass.user_type("chefe");
    d.cmdOk.user_click();
  });
  f->lblMeta_4_Nome.user_double_click();
  EXPECT_EQ(f->lblMeta_4_Nome.Caption(), "META 4");
}

}  // namespace
