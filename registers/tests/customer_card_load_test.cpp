// Loading a customer into the card on the real database: every kind of field, an unknown key,
// and a load that fails half-way.
#include <gtest/gtest.h>

#include "platform/ui/keyed_entries.h"
#include "registers/tests/customer_card_fixture.h"

namespace {

using customer_card_test::CustomerCardTest;
using registers::frmCustomer;

class CustomerCardLoadTest : public CustomerCardTest {
 protected:
  void SetUp() override {
    CustomerCardTest::SetUp();
    insert("Seller", {{"sell_pkey", db::Value("0000000005")}, {"sell_alia", db::Value("JOÃO")}});
    insert("Region", {{"regi_pkey", db::Value("0000000003")}, {"regi_desc", db::Value("Sul")}});
    insert("Customer_Type",
           {{"cuty_pkey", db::Value("0000000001")}, {"cuty_desc", db::Value("Varejo")}});
  }
};

TEST_F(CustomerCardLoadTest, ShowsEveryKindOfFieldAndEndsShown) {
  const std::string key =
      add_customer("000123", "  Padaria Central  ",
                   {{"cust_stat", db::Value("sp")},
                    {"cust_coun", db::Value("BRASIL")},
                    {"cust_sell_fkey", db::Value("0000000005")},
                    {"cust_regi_fkey", db::Value("0000000003")},
                    {"cust_cuty_fkey", db::Value("0000000001")},
                    {"cust_status", db::Value("12")},
                    {"cust_faturamento_dia_semana", db::Value(7)},
                    {"cust_fechamento_periodo", db::Value("m")},
                    {"cust_grupo_empresarial", db::Value("Grupo Único")},
                    {"cust_regi_date", db::Value(vb::DateTime::from_parts(2024, 3, 5, 14, 7, 9))},
                    {"cust_cuse_fkey", db::Value("0000000001")},
                    {"cust_simples_nacional", db::Value(1)},
                    {"cust_meta_1_sell_1", db::Value(1000.5)},
                    {"cust_postal_1", db::Value(123)},
                    {"cust_postal_2", db::Value(0)},  // an empty box, as saved
                    {"cust_comissao_base_perc", db::Value(12.5)}});
  auto f = open();
  EXPECT_TRUE(f->VoqLoad(key));
  EXPECT_EQ(f->CurrentKey(), key);
  EXPECT_EQ(f->FormMode(), frmCustomer::kModeShown);
  EXPECT_EQ(f->txtCodigo.Text(), "000123");
  EXPECT_EQ(f->txtCodigo.Tag(), "000123");
  EXPECT_EQ(f->txtDescricao.Text(), "Padaria Central");
  EXPECT_EQ(f->cboUF.Text(), "SP - São Paulo");  // stored in lower case
  EXPECT_EQ(f->txtPais.Text(), "BRASIL");
  EXPECT_EQ(ui::selected_key(f->cboVendedor1), "0000000005");
  EXPECT_EQ(f->cboVendedor2.ListIndex(), 0);  // the empty entry
  EXPECT_EQ(f->cboRegiao.Text(), "Sul");
  EXPECT_EQ(f->cboTipoCliente.Text(), "Varejo");
  EXPECT_EQ(f->cboSituacao.Text(), "Em Débito");
  EXPECT_TRUE(f->optFaturamento_Sabado.Value());
  EXPECT_TRUE(f->optPeriodo_NaoPossui.Value());  // "m" is not "M"
  EXPECT_EQ(f->cboGrupo_Empresarial.Text(), "Grupo Único");
  EXPECT_EQ(f->panData_Criacao.Caption(), "05/03/2024 14:07:09");
  EXPECT_EQ(f->panUsuario_Atualizacao.Caption(), "Ana Souza");
  EXPECT_EQ(f->chkSimples.Value(), 1);
  EXPECT_EQ(f->txtMeta_1_Sell_1.Text(), "1.000,50");
  EXPECT_EQ(f->txtPostal1.Text(), "123");
  EXPECT_EQ(f->txtPostal2.Text(), "");
  EXPECT_EQ(f->txtComissao_Base_Perc.Text(), "12,5");
  EXPECT_EQ(f->txtFaturamento_Inicio.Text(), "0");
  EXPECT_FALSE(f->dtpNascimento.Value().has_value());
}

TEST_F(CustomerCardLoadTest, UnmatchedListsShowTheirDefaults) {
  add_customer("000001", "Com Região", {{"cust_regi_fkey", db::Value("0000000003")}});
  const std::string key = add_customer("000002", "Sem Nada",
                                       {{"cust_status", db::Value("99")},
                                        {"cust_cuty_fkey", db::Value("XXXX")},
                                        {"cust_faturamento_dia_semana", db::Value(1)}});
  auto f = open();
  f->VoqLoad("01000001");
  f->VoqLoad(key);
  EXPECT_EQ(f->cboRegiao.ListIndex(), 0);
  EXPECT_EQ(f->cboSituacao.Text(), "Ativo");
  EXPECT_EQ(f->cboTipoCliente.ListIndex(), -1);
  EXPECT_EQ(f->cboCanal.Text(), "<SEM CANAL DEFINIDO>");
  EXPECT_TRUE(f->optFaturamento_Livre.Value());
}

TEST_F(CustomerCardLoadTest, AnUnknownKeyChangesNothing) {
  const std::string key = add_customer("000001", "Padaria");
  auto f = open();
  EXPECT_FALSE(f->VoqLoad("01999999"));
  EXPECT_EQ(f->FormMode(), frmCustomer::kModeNone);
  EXPECT_EQ(f->CurrentKey(), "");
  f->VoqLoad(key);
  EXPECT_FALSE(f->VoqLoad("01999999"));
  EXPECT_EQ(f->CurrentKey(), key);
  EXPECT_EQ(f->txtDescricao.Text(), "Padaria");
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(CustomerCardLoadTest, AFailureHalfWayEmptiesTheCardAndNamesNoCustomer) {
  const std::string first = add_customer("000001", "Padaria");
  // An ABC class the list does not offer is refused by the list while the card is filled.
  add_customer("000002", "Mercado", {{"cust__abc", db::Value("Z")}});
  auto f = open();
  f->VoqLoad(first);
  host.answer(ui::vbNo);  // not again
  EXPECT_FALSE(f->VoqLoad("01000002"));
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(f->CurrentKey(), "");
  EXPECT_EQ(f->FormMode(), frmCustomer::kModeNone);
  EXPECT_EQ(f->txtDescricao.Text(), "");
  EXPECT_EQ(f->txtCodigo.Text(), "");
}

// The user of the last change is named by the key as stored less its blanks; no key, an
// empty one or one without a user names nobody. The documents' labels follow the person kind
// of each customer loaded, the same setting read for one load however often it is asked.
TEST_F(CustomerCardLoadTest, NamesTheLastChangesUserAndLabelsTheDocumentsByPersonKind) {
  conn().execute_script(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('ERP_CULT_DOC01_PF_LABEL', 'CPF'),"
      " ('ERP_CULT_DOC01_PJ_LABEL', 'CNPJ') ON CONFLICT (upper(sett_pkey::text),"
      " btrim(coalesce(sett_site::text, ''))) DO UPDATE SET sett_valu = excluded.sett_valu;");
  struct Case {
    db::Value user;
    const char* person;
    const char* name;
    const char* label;
  } cases[] = {{db::Value(" 0000000001 "), "1", "Ana Souza", "CNPJ"},
               {db::Value("0000000001"), "0", "Ana Souza", "CPF"},
               {db::Value(""), "1", "", "CNPJ"},
               {db::Value::null(), "0", "", "CPF"},
               {db::Value("0000009999"), "1", "", "CNPJ"}};
  auto f = open();
  int n = 0;
  for (const Case& c : cases) {
    const std::string code = std::to_string(100 + n++);
    const std::string key =
        add_customer("000" + code, "Cliente " + code,
                     {{"cust_cuse_fkey", c.user}, {"cust_is___ente", db::Value(c.person)}});
    ASSERT_TRUE(f->VoqLoad(key)) << code;
    EXPECT_EQ(f->panUsuario_Atualizacao.Caption(), c.name) << code;
    EXPECT_EQ(f->lblDocu_01.Caption(), c.label) << code;
  }
}

}  // namespace
