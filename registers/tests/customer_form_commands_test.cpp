// The customer card's state rules, postal-code and CNPJ look-ups, address copies, contracts and
// command buttons, through the headless Host.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmGeneric_Report.h"
#include "core/tests/connector_standin.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_form_store.h"
#include "registers/customer/customer_lookup.h"
#include "registers/screens/supplier/frmDistributor.h"
#include "registers/screens/supplier/supplier_commands.h"
#include "registers/tests/customer_card_fixture.h"
#include "shell/commands/command_registry.h"

namespace {

using customer_card_test::CustomerCardTest;
using registers::CompanionRequest;
using registers::CustomerCompanion;
using registers::frmCustomer;
using registers::frmDistributor;

void fill(ui::ComboBox& list, const std::vector<std::string>& entries) {
  list.Clear();
  for (const auto& e : entries) list.AddItem(e);
}

const std::vector<std::string> kStates = {"", "RJ - Rio de Janeiro", "SP - São Paulo",
                                          "EX - Exterior"};

class CustomerFormCommandsTest : public CustomerCardTest {
  // The stand-in answers this fixture's connector requests.
  voq::test::ConnectorStandin connector_standin_;

 protected:
  void SetUp() override {
    CustomerCardTest::SetUp();
    ::unsetenv("COMPANION_SIM_MODE");
    f = open();
    f->VoqNew();  // fields open to typing
    for (ui::ComboBox* c : {&f->cboUF, &f->cboEntrega_UF, &f->cboCobranca_UF}) fill(*c, kStates);
  }
  void TearDown() override {
    f.reset();
    for (int i = 0; i <= static_cast<int>(CustomerCompanion::Vehicle); ++i)
      registers::install_customer_companion(static_cast<CustomerCompanion>(i), nullptr);
    CustomerCardTest::TearDown();
  }
  // A stored customer shown on the card.
  std::string show_customer() {
    const std::string key = add_customer("000001", "Padaria Central");
    EXPECT_TRUE(f->VoqLoad(key));
    return key;
  }
  long requests() {
    return static_cast<long>(conn()
                                 .open("SELECT count(*) FROM VOQ_Interop_Messages WHERE"
                                       " itms_type = 'REQUEST'")
                                 .Fields(0)
                                 .Value()
                                 .to_long());
  }

  std::unique_ptr<frmCustomer> f;
};

TEST_F(CustomerFormCommandsTest, StateChoiceSetsCountryAndForeignStateFields) {
  f->tabCustomer.SetTab(1);
  f->cboEntrega_UF.user_select(2);
  EXPECT_EQ(f->txtEntrega_Pais.Text(), "BRASIL");
  EXPECT_FALSE(f->txtEntrega_Pais.Enabled());
  EXPECT_FALSE(f->cmdSearch_Country[1].Enabled());
  EXPECT_FALSE(f->txtEntrega_UF_EX.Visible());

  f->cboEntrega_UF.user_select(3);
  EXPECT_EQ(f->txtEntrega_Pais.Text(), "");
  EXPECT_TRUE(f->txtEntrega_Pais.Enabled());
  EXPECT_TRUE(f->cmdSearch_Country[1].Enabled());
  EXPECT_TRUE(f->txtEntrega_UF_EX.Visible());

  f->txtEntrega_UF_EX.SetText("Ontario");
  f->cboEntrega_UF.user_select(1);
  EXPECT_FALSE(f->txtEntrega_UF_EX.Visible());
  EXPECT_EQ(f->txtEntrega_UF_EX.Text(), "");

  // A branch abroad: the country shows the branch's and stays open, whatever the state.
  conn().execute("UPDATE Site SET site_coun = 'PORTUGAL' WHERE site_code = '001'");
  f->cboEntrega_UF.user_select(2);
  EXPECT_EQ(f->txtEntrega_Pais.Text(), "PORTUGAL");
  EXPECT_TRUE(f->txtEntrega_Pais.Enabled());
}

TEST_F(CustomerFormCommandsTest, PostalCodeButtonsFillTheirAddress) {
  clear_seeded({"Cities"});
  conn().execute("INSERT INTO Cities (city_ibge_code, city_desc) VALUES ('3550308', 'São Paulo')");
  f->txtEntrega_CEP.SetText("01310-100");
  f->cmdConsultar_CEP_Click(3);  // the full look-up of the delivery address
  EXPECT_EQ(f->txtEntrega_Endereco.Text(), "Avenida Paulista");
  EXPECT_EQ(f->txtEntrega_Cidade.Text(), "SÃO PAULO");
  EXPECT_EQ(f->txtEntrega_Bairro.Text(), "Bela Vista");
  EXPECT_EQ(f->cboEntrega_UF.ListIndex(), 2);
  EXPECT_EQ(f->txtEndereco.Text(), "");  // the other addresses are not touched
  EXPECT_EQ(scalar("SELECT itms_subject FROM VOQ_Interop_Messages WHERE itms_type = 'REQUEST'"),
            "CEPSOAWS");

  // Seven digits: refused before anything is sent.
  f->txtCobranca_CEP.SetText("1310100");
  host.answer(registers::kInvalidPostalCodeText, ui::vbOK);
  f->cmdConsultar_CEP_Click(4);
  EXPECT_EQ(requests(), 1);
  EXPECT_EQ(host.dialogs().back().icon, ui::vbExclamation);

  // The connector's failure is shown with its reason; nothing is filled.
  ::setenv("COMPANION_SIM_MODE", "fail", 1);
  f->txtCEP.SetText("01310100");
  host.answer("Não foi possível realizar a consulta.\r\n\r\nFalha simulada no módulo.", ui::vbOK);
  f->cmdConsultar_CEP_Click(0);
  ::unsetenv("COMPANION_SIM_MODE");
  EXPECT_EQ(f->txtEndereco.Text(), "");
}

TEST_F(CustomerFormCommandsTest, AnInvalidCnpjIsRefusedBeforeTheConnectorRuns) {
  f->Remove_Masks();
  f->txtDocu_01.SetText("11.222.333/0001-82");
  f->txtDescricao.SetText("Nome digitado");
  host.answer(registers::kInvalidCnpjText, ui::vbOK);
  f->cmdConsultar_CNPJ_Click();
  EXPECT_EQ(requests(), 0);
  EXPECT_EQ(f->txtDescricao.Text(), "Nome digitado");

  // A valid one is looked up and fills the card from the registry's reply.
  f->txtDocu_01.SetText("11.222.333/0001-81");
  f->cmdConsultar_CNPJ_Click();
  EXPECT_EQ(requests(), 1);
  EXPECT_EQ(f->txtDescricao.Text(), "EMPRESA SIMULADA LTDA");
  EXPECT_EQ(f->txtFantasia.Text(), "SIMULADA");
  EXPECT_EQ(f->txtEndereco.Text(), "Avenida Paulista");
  EXPECT_EQ(f->txtEmail.Text(), "contato@simulada.com.br");
}

TEST_F(CustomerFormCommandsTest, CopiesAskFirstAndCopyTheCommercialAddress) {
  f->txtEndereco.SetText("Rua A");
  f->txtNumero.SetText("10");
  f->txtCEP.SetText("13010000");
  f->cboUF.SetListIndex(2);
  f->txtPais.SetText("BRASIL");
  f->txtEntrega_Endereco.SetText("Antiga");

  host.answer("Deseja substituir o endereço de entrega atual pelo endereço comercial?", ui::vbNo);
  f->cmdCopiar_Entrega_Click();
  EXPECT_EQ(f->txtEntrega_Endereco.Text(), "Antiga");

  host.answer(ui::vbYes);
  f->cmdCopiar_Entrega_Click();
  EXPECT_EQ(f->txtEntrega_Endereco.Text(), "Rua A");
  EXPECT_EQ(f->txtEntrega_Numero.Text(), "10");
  EXPECT_EQ(f->txtEntrega_CEP.ClipText(), "13010000");
  EXPECT_EQ(f->cboEntrega_UF.ListIndex(), 2);
  EXPECT_EQ(f->txtEntrega_Pais.Text(), "BRASIL");

  host.answer(ui::vbYes);
  f->cmdCopiar_Cobranca_Click();
  EXPECT_EQ(f->txtCobranca_Endereco.Text(), "Rua A");
}

TEST_F(CustomerFormCommandsTest, AContactsAddressIsCopiedToTheDeliveryAddress) {
  const std::string key = show_customer();
  insert("Contact", {{"cont_pkey", db::Value("K1")},
                     {"cont_id", db::Value("7")},
                     {"cont_tabl", db::Value("Customer")},
                     {"cont_fkey", db::Value(key)},
                     {"cont_desc", db::Value("Zeca")},
                     {"cont_adrr", db::Value(" Rua do Zeca ")},
                     {"cont_stat", db::Value("rj")},
                     {"cont_coun", db::Value("BRASIL")}});
  host.on_modal<frmGeneric_Report>([](frmGeneric_Report& list) {
    EXPECT_EQ(list.Caption(), "Contatos do Cliente que possuam Endereço Cadastrado:");
    ASSERT_EQ(list.rptGeneric.Rows().Count(), 1);
    list.rptGeneric.user_select(list.rptGeneric.Rows().Row(0));
    list.cmdFechar.user_click();
  });
  host.answer("Deseja substituir o endereço de entrega atual pelo endereço do contato selecionado?",
              ui::vbYes);
  f->cmdCopiar_Entrega_Contato_Click();
  EXPECT_EQ(f->txtEntrega_Endereco.Text(), "Rua do Zeca");
  EXPECT_EQ(f->cboEntrega_UF.ListIndex(), 1);

  // Closing the list without a choice does nothing more.
  host.on_modal<frmGeneric_Report>([](frmGeneric_Report& list) { list.cmdFechar.user_click(); });
  f->txtEntrega_Endereco.SetText("Outra");
  f->cmdCopiar_Entrega_Contato_Click();
  EXPECT_EQ(f->txtEntrega_Endereco.Text(), "Outra");
}

TEST_F(CustomerFormCommandsTest, ContractsAreListedOpenedAndRemoved) {
  const std::string key = show_customer();
  insert("Customer_Contract", {{"cuct_pkey", db::Value("C1")},
                               {"cuct_cust_fkey", db::Value(key)},
                               {"cuct_descricao", db::Value("Suporte")},
                               {"cuct_vigencia_inicio", db::Value("2024-03-05")}});
  insert("Customer_Contract_Product",
         {{"cctp_pkey", db::Value("P1")}, {"cctp_cuct_fkey", db::Value("C1")}});
  f->Load_Contracts();
  ASSERT_EQ(f->rptContratos.Rows().Count(), 1);
  const ui::ReportRecord* record = f->rptContratos.Rows().Row(0).Record();
  EXPECT_EQ(record->Item(0).Value().text_or_empty(), "05/03/2024");
  EXPECT_FALSE(f->rptContratos.Columns().Column(2).Visible());

  // Nothing selected: the buttons do nothing and say nothing.
  f->cmdContrato_Remover_Click();
  f->cmdContrato_Detalhes_Click();
  EXPECT_TRUE(host.dialogs().empty());

  // The contract window is not built yet: the user is told so.
  f->rptContratos.SetFocusedRow(&f->rptContratos.Rows().Row(0));
  host.answer("A função \"Contratos de Prestação de Serviço\" não está disponível nesta versão.",
              ui::vbOK);
  f->cmdContrato_Detalhes_Click();

  // Once installed, it is opened on the selected contract and a save reloads the grid.
  std::vector<std::string> opened;
  registers::install_customer_companion(CustomerCompanion::ServiceContract,
                                        [&](const CompanionRequest& r) {
                                          opened.push_back(r.customer_key + "/" + r.item_key);
                                          return true;
                                        });
  f->rptContratos.SetFocusedRow(&f->rptContratos.Rows().Row(0));
  f->cmdContrato_Detalhes_Click();
  f->cmdContrato_Adicionar_Click();
  EXPECT_EQ(opened, (std::vector<std::string>{key + "/C1", key + "/"}));

  f->rptContratos.SetFocusedRow(&f->rptContratos.Rows().Row(0));
  host.answer("Confirma a exclusão do contrato atual?", ui::vbNo);
  f->cmdContrato_Remover_Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Contract"), "1");
  host.answer("Confirma a exclusão do contrato atual?", ui::vbYes);
  f->cmdContrato_Remover_Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Contract"), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer_Contract_Product"), "0");
  EXPECT_EQ(f->rptContratos.Rows().Count(), 0);
}

TEST_F(CustomerFormCommandsTest, VehiclesGridListsPlateMakeAndAHiddenId) {
  const std::string key = show_customer();
  insert("Veiculos_Marca", {{"vemrc_id", db::Value(1)}, {"vemrc_nome", db::Value("Volvo")}});
  insert("Veiculos_Terceiros", {{"veitr_id", db::Value(10)},
                                {"veitr_vemrc_id", db::Value(1)},
                                {"veitr_placa", db::Value("ABC1D23")}});
  insert("Cliente_Veiculos",
         {{"clivc_cust_fkey", db::Value(key)}, {"clivc_veitr_id", db::Value(10)}});
  f->Load_Vehicles();
  ASSERT_EQ(f->rptVeiculos.Rows().Count(), 1);
  EXPECT_EQ(f->rptVeiculos.Columns().Column(1).Caption(), "Marca");
  EXPECT_FALSE(f->rptVeiculos.Columns().Column(5).Visible());
  const ui::ReportRecord* record = f->rptVeiculos.Rows().Row(0).Record();
  EXPECT_EQ(record->Item(1).Value().text_or_empty(), "Volvo");
  EXPECT_EQ(record->Item(5).Value().to_long(), 10);
}

TEST_F(CustomerFormCommandsTest, NewEditUndoAndRightsOfTheCard) {
  // Undo after New: no customer, nothing shown again.
  f->cmdNovo_Click();
  ASSERT_EQ(f->FormMode(), frmCustomer::kModeNew);
  f->txtDescricao.SetText("Digitado");
  f->cmdDesfazer_Click();
  EXPECT_EQ(f->FormMode(), frmCustomer::kModeNone);
  EXPECT_EQ(f->txtDescricao.Text(), "Digitado");

  // Undo while editing shows the stored values again.
  show_customer();
  f->cmdEditar_Click();
  ASSERT_EQ(f->FormMode(), frmCustomer::kModeEditing);
  f->txtDescricao.SetText("Alterado");
  f->cmdDesfazer_Click();
  EXPECT_EQ(f->FormMode(), frmCustomer::kModeShown);
  EXPECT_EQ(f->txtDescricao.Text(), "Padaria Central");

  // Without the insert right New is refused; Edit still works.
  conn().execute("UPDATE VOQ_Rights SET voqr_tag = 'HEDP'");
  host.answer(ui::vbOK);
  f->cmdNovo_Click();
  EXPECT_EQ(f->FormMode(), frmCustomer::kModeShown);
  EXPECT_EQ(host.dialogs().back().title, "Acesso Negado!");
  f->cmdEditar_Click();
  EXPECT_EQ(f->FormMode(), frmCustomer::kModeEditing);
}

TEST_F(CustomerFormCommandsTest, DeleteAsksAndReportsTheOutcome) {
  const std::string key = show_customer();
  host.answer(ui::vbNo);
  f->cmdExcluir_Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer"), "1");
  EXPECT_EQ(f->FormMode(), frmCustomer::kModeShown);
  EXPECT_EQ(host.dialogs().back().title, "");  // the question carries no title of its own

  host.answer(ui::vbYes);
  host.answer("O cliente foi excluído do sistema com sucesso.", ui::vbOK);
  f->cmdExcluir_Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer"), "0");
  EXPECT_EQ(f->FormMode(), frmCustomer::kModeNone);
  EXPECT_EQ(f->txtDescricao.Text(), "");
  EXPECT_EQ(f->CurrentKey(), "");  // a caller reading the card's key gets no deleted customer
}

TEST_F(CustomerFormCommandsTest, ARefusedDeleteKeepsTheCustomerShown) {
  const std::string key = show_customer();
  // A document that still names the customer.
  conn().execute("CREATE TABLE Nota_Teste (nota_cust_fkey citext REFERENCES Customer (cust_pkey))");
  conn().execute("INSERT INTO Nota_Teste VALUES ($1)", {db::Value(key)});
  host.answer(ui::vbYes);
  host.answer(ui::vbOK);
  f->cmdExcluir_Click();
  const auto& shown = host.dialogs().back();
  EXPECT_EQ(shown.text.rfind("Não foi possível efetuar a exclusão.\r\n\r\n", 0), 0u) << shown.text;
  EXPECT_EQ(shown.icon, ui::vbCritical);
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer"), "1");
  EXPECT_EQ(f->FormMode(), frmCustomer::kModeShown);
  EXPECT_EQ(f->txtDescricao.Text(), "Padaria Central");
}

TEST_F(CustomerFormCommandsTest, CreditWindowIsEditableOnlyWithTheCreditRight) {
  show_customer();
  std::vector<CompanionRequest> seen;
  registers::install_customer_companion(CustomerCompanion::CreditLimit,
                                        [&](const CompanionRequest& r) {
                                          seen.push_back(r);
                                          return false;
                                        });
  f->cmdLimiteCredito_Click();
  // The right held through one of the user's groups counts as any other right.
  conn().execute(
      "INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_name, cgrp_inativo) VALUES ('G1', 'CRÉDITO', 0)");
  conn().execute(
      "INSERT INTO VOQ_Users_Groups (cusg_cgrp_fkey, cusg_cuse_fkey) VALUES ('G1', '0000000001')");
  conn().execute(
      "INSERT INTO VOQ_Rights (voqr_cgrp_fkey, voqr_msch_fkey) VALUES ('G1',"
      " '7A6D555F-EE8A-4EB6-9B7C-9672E702559F')");
  f->cmdLimiteCredito_Click();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].updatable);
  EXPECT_TRUE(seen[1].updatable);
  EXPECT_EQ(seen[1].customer_key, "01000001");
  EXPECT_EQ(seen[1].item_key, "000001");
}

TEST_F(CustomerFormCommandsTest, CompanionButtonsWithoutAWindowSayItIsNotAvailable) {
  show_customer();
  host.answer("A função \"Contatos no Cliente\" não está disponível nesta versão.", ui::vbOK);
  f->cmdContatos_Click();
  std::string opened;
  registers::install_customer_companion(CustomerCompanion::CrmEvents,
                                        [&](const CompanionRequest& r) {
                                          opened = r.customer_key;
                                          return false;
                                        });
  f->cmdCRM_Click();
  EXPECT_EQ(opened, "01000001");

  // A supplier window that cannot be opened is explained.
  registers::install_customer_companion(
      CustomerCompanion::Supplier,
      [](const CompanionRequest&) -> bool { throw std::runtime_error("janela já aberta"); });
  host.answer(
      "Não é possível efetuar esta operação no momento.\r\nProvavelmente a janela do cadastro "
      "de fornecedores já está aberta, impedindo nova abertura.",
      ui::vbOK);
  f->cmdCadastro_Fornecedor_Click();
}

// "Register as supplier" opens the supplier record on a new supplier filled from the customer.
TEST_F(CustomerFormCommandsTest, RegisterAsSupplierOpensANewSupplierFilledFromTheCustomer) {
  conn().execute(
      "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag,"
      " voqr_form_name_cadastro) VALUES ('0000000001', 'MNU_CADASTRO_FORNECEDORES', 'HIEDP',"
      " 'frmDistributor')");
  shell::CommandRegistry registry;
  registers::add_supplier_commands(registry);
  show_customer();
  std::string shown;
  host.on_modal<frmDistributor>([&](frmDistributor& supplier) {
    shown = supplier.txtDescricao.Text();
    EXPECT_EQ(supplier.EditMode(), frmDistributor::kModeNew);
    host.answer(ui::vbYes);  // closed unsaved
    supplier.Unload();
  });
  f->cmdCadastro_Fornecedor_Click();
  EXPECT_EQ(shown, "Padaria Central");
  EXPECT_EQ(Forms().find<frmDistributor>(), nullptr);
}

TEST_F(CustomerFormCommandsTest, RegisterAsSupplierWithoutACustomerDisablesItself) {
  f->cmdCadastro_Fornecedor.SetEnabled(true);
  f->cmdCadastro_Fornecedor_Click();
  EXPECT_FALSE(f->cmdCadastro_Fornecedor.Enabled());
  EXPECT_TRUE(host.dialogs().empty());
}

}  // namespace
