// Walking through the customers by code and by name, and the modes the card passes through.
#include <gtest/gtest.h>

#include "registers/screens/customer/customer_commands.h"
#include "registers/tests/customer_card_fixture.h"
#include "shell/commands/command_registry.h"

namespace {

using customer_card_test::CustomerCardTest;
using registers::frmCustomer;

constexpr int kFirst = 0, kLast = 1, kPrevious = 2, kNext = 3;

TEST_F(CustomerCardTest, NavigatesByCodeAndByAccentBlindName) {
  add_customer("000002", "Ávila Móveis");
  add_customer("000001", "Zé Ferragens");
  add_customer("000003", "avila moveis");  // the same name but for case and accents
  add_customer("000004", "O'Brien Ltda");
  auto f = open();
  struct Case {
    int button;
    bool by_name;
    const char* expected;
  };
  const Case from_nothing[] = {{kFirst, false, "01000001"}, {kNext, false, "01000001"},
                               {kLast, false, "01000004"},  {kPrevious, false, "01000004"},
                               {kFirst, true, "01000002"},  {kLast, true, "01000001"}};
  for (const auto& c : from_nothing) {
    SCOPED_TRACE(c.button);
    f = open();
    if (c.by_name)
      f->cmdSearch_Descricao[c.button].Click();
    else
      f->cmdSearch_Codigo[c.button].Click();
    EXPECT_EQ(f->CurrentKey(), c.expected);
  }
  f->VoqLoad("01000002");  // Ávila Móveis
  f->cmdSearch_Descricao[kNext].Click();
  EXPECT_EQ(f->CurrentKey(), "01000004");  // the equal name is skipped
  f->cmdSearch_Descricao[kPrevious].Click();
  EXPECT_EQ(f->CurrentKey(), "01000003");  // a quote in the name works
  f->VoqLoad("01000004");
  f->cmdSearch_Codigo[kNext].Click();  // already the highest code
  EXPECT_EQ(f->CurrentKey(), "01000004");
  f->cmdSearch_Codigo[kPrevious].Click();
  EXPECT_EQ(f->CurrentKey(), "01000003");
}

TEST_F(CustomerCardTest, ModesEnableTheirButtonsAndCodeOptions) {
  const std::string key = add_customer("000001", "Padaria");
  auto f = open();
  EXPECT_TRUE(f->cmdNovo.Enabled());
  EXPECT_FALSE(f->cmdEditar.Enabled());
  EXPECT_FALSE(f->txtDescricao.Locked() == false);
  f->VoqLoad(key);
  EXPECT_TRUE(f->cmdEditar.Enabled());
  EXPECT_TRUE(f->cmdContatos.Enabled());
  EXPECT_FALSE(f->optCodigo_Sequencial.Enabled());
  f->SetFormMode(frmCustomer::kModeEditing);
  EXPECT_FALSE(f->txtDescricao.Locked());
  EXPECT_TRUE(f->txtCodigo.Locked());
  EXPECT_TRUE(f->cmdSalvar.Enabled());
  EXPECT_TRUE(f->cmdVeiculo_Adicionar.Enabled());
  EXPECT_FALSE(f->cmdSearch_Codigo[0].Enabled());
  f->VoqNew();
  EXPECT_EQ(f->CurrentKey(), "");
  EXPECT_TRUE(f->optCodigo_Sequencial.Value());
  EXPECT_FALSE(f->txtCodigo.Enabled());
  EXPECT_EQ(f->txtCodigo.Text(), "");
  EXPECT_FALSE(f->cmdContatos.Enabled());
  f->optCodigo_Manual.SetValue(true);
  EXPECT_TRUE(f->txtCodigo.Enabled());
  EXPECT_EQ(f->txtCodigo.BackColor(), ui::RGB(192, 255, 192));
  f->txtCodigo.SetText("123");
  f->optCodigo_Sequencial.SetValue(true);  // picking the sequential code empties the typed one
  EXPECT_EQ(f->txtCodigo.Text(), "");
  EXPECT_FALSE(f->txtCodigo.Enabled());
  f->optCodigo_Manual.SetValue(true);
  EXPECT_EQ(f->txtCodigo.Text(), "");
  EXPECT_TRUE(f->txtCodigo.Enabled());
}

TEST_F(CustomerCardTest, ClosingWhileEditingOrCreatingAsks) {
  auto f = open();
  EXPECT_TRUE(f->Unload());  // mode 0 asks nothing
  f = open();
  f->VoqNew();
  host.answer(ui::vbNo);
  EXPECT_FALSE(f->Unload());
  EXPECT_TRUE(f->loaded());
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].text.rfind("Atenção! O novo cliente ainda não foi salvo.", 0), 0u);
  host.answer(ui::vbYes);
  EXPECT_TRUE(f->Unload());

  add_customer("000001", "Padaria");
  f = open();
  f->VoqLoad("01000001");
  EXPECT_TRUE(f->Unload());  // a customer only shown closes at once
  f = open();
  f->VoqLoad("01000001");
  f->SetFormMode(frmCustomer::kModeEditing);
  f->txtDescricao.SetText("Padaria Nova");
  host.answer(ui::vbNo);
  EXPECT_FALSE(f->Unload());
  EXPECT_EQ(f->txtDescricao.Text(), "Padaria Nova");
  EXPECT_EQ(host.dialogs().back().text,
            "Atenção! As alterações ainda não foram salvas. Confirma cancelamento? Clique em "
            "\"Mostrar Detalhes\" para mais informações.\r\n\r\nVocê está no meio de uma edição "
            "ou criação de cadastro. Se você fechar a tela antes de salvar, perderá todos os dados "
            "que foram incluidos ou modificados.");
  EXPECT_EQ(host.dialogs().back().title, "Voq Zuzadevu - VoqMarn® 5.0");
  host.answer(ui::vbYes);
  EXPECT_TRUE(f->Unload());
}

TEST_F(CustomerCardTest, NewCustomerIsSavedWithTheNextCodeAndShown) {
  add_customer("000123", "Antigo");
  insert("Customer_Type",
         {{"cuty_pkey", db::Value("0000000001")}, {"cuty_desc", db::Value("Varejo")}});
  auto f = open();
  f->VoqNew();
  f->txtDescricao.SetText("Cliente Novo");
  f->cboTipoCliente.SetListIndex(0);
  f->cboUF.SetListIndex(26);  // SP, after the empty entry
  ASSERT_TRUE(f->Save_Customer());
  EXPECT_EQ(f->CurrentKey(), "01000124");
  EXPECT_EQ(f->FormMode(), frmCustomer::kModeShown);
  EXPECT_EQ(scalar("SELECT cust_desc || '|' || cust_stat || '|' || cust_cuty_fkey || '|' ||"
                   " COALESCE(cust_regi_fkey, 'null') FROM Customer WHERE cust_pkey = '01000124'"),
            "Cliente Novo|SP|0000000001|null");
}

TEST_F(CustomerCardTest, MenuCommandOpensTheCardModally) {
  shell::CommandRegistry registry;
  registers::add_customer_commands(registry);
  bool shown = false;
  host.on_modal<frmCustomer>([&](frmCustomer& f) {
    shown = f.FormMode() == frmCustomer::kModeNone;
    f.Hide();
  });
  (*registry.find("CALL_Cadastro_Clientes"))();
  EXPECT_TRUE(shown);
}

}  // namespace

namespace {

using customer_card_test::CustomerCardTest;
using registers::frmCustomer;

TEST_F(CustomerCardTest, EditedCustomerIsWrittenFromItsControls) {
  insert("Region", {{"regi_pkey", db::Value("0000000003")}, {"regi_desc", db::Value("Sul")}});
  const std::string key =
      add_customer("000001", "Padaria",
                   {{"cust_regi_fkey", db::Value("0000000003")},
                    {"cust_carr_fkey", db::Value("01999")},
                    {"cust_birt_date", db::Value(vb::DateTime::from_parts(1980, 1, 2))},
                    {"cust_is___ente", db::Value(1)},
                    {"cust_grupo_empresarial", db::Value("Grupo A")}});
  auto f = open();
  f->VoqLoad(key);
  f->SetFormMode(frmCustomer::kModeEditing);
  f->cboRegiao.SetListIndex(0);
  f->cboGrupo_Empresarial.SetText("");
  f->dtpNascimento.SetValue(std::nullopt);
  f->optPeriodo_Quinzenal.SetValue(true);
  f->optFaturamento_Terca.SetValue(true);
  f->txtCredito.SetText("1.234,5678");
  f->txtFaturamento_Inicio.SetText("5");
  f->txtDescricao.SetText("Padaria Nova");
  ASSERT_TRUE(f->Save_Customer());
  EXPECT_EQ(scalar("SELECT cust_desc || '|' || COALESCE(cust_regi_fkey, 'null') || '|' ||"
                   " COALESCE(cust_carr_fkey, 'null') || '|' || COALESCE(cust_birt_date::text,"
                   " 'null') || '|' || cust_is___ente || '|' || COALESCE(cust_grupo_empresarial,"
                   " 'null') || '|' || cust_fechamento_periodo || '|' ||"
                   " cust_faturamento_dia_semana || '|' || cust_faturamento_dia_inicio || '|' ||"
                   " cust_cred_valo FROM Customer WHERE cust_pkey = '01000001'"),
            // The carrier 999 has no description: no carrier is stored.
            "Padaria Nova|null|null|null|1|null|Q|3|5|1234.5678");
  EXPECT_EQ(f->FormMode(), frmCustomer::kModeShown);
}

TEST_F(CustomerCardTest, ATypedCodeAlreadyTakenIsRefusedWithNothingSaved) {
  add_customer("000123", "Antigo");
  auto f = open();
  f->VoqNew();
  f->optCodigo_Manual.SetValue(true);
  f->txtCodigo.SetText("123");
  f->txtDescricao.SetText("Outro");
  host.answer("Código já Existente. Já existe um cliente com este mesmo CÓDIGO!", ui::vbOK);
  EXPECT_FALSE(f->Save_Customer());
  EXPECT_EQ(host.dialogs().back().icon, ui::vbCritical);
  EXPECT_EQ(scalar("SELECT count(*) FROM Customer"), "1");
  EXPECT_EQ(f->FormMode(), frmCustomer::kModeNew);
  EXPECT_EQ(f->CurrentKey(), "");
  EXPECT_EQ(f->txtDescricao.Text(), "Outro");
}

}  // namespace
