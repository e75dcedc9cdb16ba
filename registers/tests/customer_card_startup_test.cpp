// The card's start-up lists and the field locking of its modes, on the real database.
#include <gtest/gtest.h>

#include "core/settings/marn_generic_settings.h"
#include "forms/screens/search/frmSearch.h"
#include "forms/screens/search/frmSearch_City.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_card_store.h"
#include "registers/screens/customer/frmCustomer_form_state.h"
#include "registers/tests/customer_card_fixture.h"

namespace {

using customer_card_test::CustomerCardTest;
using registers::frmCustomer;

TEST_F(CustomerCardTest, BrazilianSiteListsTheStatesAndTheFixedLists) {
  conn().execute("UPDATE site SET site_coun = 'Brasil' WHERE site_code = '001'");
  Marn_Generic::SaveSetting("PRICE_3_NAME", "S", "Atacado", "", "VoqMarn");
  insert("Moviment_Type", {{"moty_pkey", db::Value("M1")},
                           {"moty_code", db::Value("501")},
                           {"moty_desc", db::Value("VENDA")},
                           {"moty_stat", db::Value(0)},
                           {"moty_venda", db::Value(1)}});
  insert("Moviment_Type", {{"moty_pkey", db::Value("M2")},
                           {"moty_code", db::Value("101")},
                           {"moty_desc", db::Value("COMPRA")},
                           {"moty_stat", db::Value(0)},
                           {"moty_venda", db::Value(0)}});
  insert("Customer_Type",
         {{"cuty_pkey", db::Value("0000000001")}, {"cuty_desc", db::Value("Varejo")}});
  add_customer("000001", "Sem Grupo");
  add_customer("000002", "Com Grupo", {{"cust_grupo_empresarial", db::Value(" Grupo A ")}});
  auto f = open();
  ASSERT_EQ(f->cboUF.ListCount(), 29);
  EXPECT_EQ(f->cboUF.List(0), "");
  EXPECT_EQ(f->cboUF.List(1), "AC - Acre");
  EXPECT_EQ(f->cboUF.List(28), "EX - Exterior");
  EXPECT_EQ(f->txtPais.Text(), "Brasil");  // left as the form has it
  EXPECT_EQ(f->cboLista_Padrao.ListCount(), 10);
  EXPECT_EQ(f->cboLista_Padrao.List(2), "Lista Fixa 03 (Atacado)");
  EXPECT_EQ(ui::key_of(f->cboLista_Padrao, 2), "3");
  EXPECT_EQ(f->cboLista_Padrao.List(0), "Lista Fixa 01 ()");
  EXPECT_EQ(f->cboLista_Padrao.ListIndex(), -1);
  ASSERT_EQ(f->cboTipoMovimento.ListCount(), 2);  // the empty entry and the sales type
  EXPECT_EQ(f->cboTipoMovimento.List(1), "501 - VENDA");
  EXPECT_EQ(f->cboTipoCliente.ListCount(), 1);
  EXPECT_EQ(f->cboTipoCliente.ListIndex(), -1);
  EXPECT_EQ(f->cboCanal.Text(), "<SEM CANAL DEFINIDO>");
  EXPECT_EQ(f->cboSituacao.Text(), "Ativo");
  EXPECT_EQ(f->cboTop.Text(), "20");
  // The leading empty entry, the customers without a group, then the groups.
  ASSERT_EQ(f->cboGrupo_Empresarial.ListCount(), 3);
  EXPECT_EQ(f->cboGrupo_Empresarial.List(1), "");
  EXPECT_EQ(f->cboGrupo_Empresarial.List(2), "Grupo A");
  EXPECT_TRUE(f->optPessoa_Fisica.Value());
  EXPECT_FALSE(f->dtpNascimento.Value().has_value());
  EXPECT_EQ(f->txtCEP.Mask(), "#####-###");
}

// The business groups: each once, trimmed and in order, the empty one standing for the
// customers without a group (none of them when every customer has one).
TEST_F(CustomerCardTest, TheBusinessGroupsAreListedOnceEachTrimmedAndInOrder) {
  EXPECT_TRUE(registers::customer_card::business_groups().empty());
  int n = 0;
  for (const char* group : {" Grupo B ", "Grupo A", "Grupo B", "Grupo C"})
    add_customer("00010" + std::to_string(++n), "C",
                 {{"cust_grupo_empresarial", db::Value(group)}});
  EXPECT_EQ(registers::customer_card::business_groups(),
            (std::vector<std::string>{"Grupo A", "Grupo B", "Grupo C"}));
  add_customer("000200", "Sem Grupo");
  add_customer("000201", "Grupo em Branco", {{"cust_grupo_empresarial", db::Value("  ")}});
  EXPECT_EQ(registers::customer_card::business_groups(),
            (std::vector<std::string>{"", "Grupo A", "Grupo B", "Grupo C"}));
}

TEST_F(CustomerCardTest, SiteAbroadListsTheStatesOfItsDatabase) {
  conn().execute("UPDATE site SET site_coun = 'Chile' WHERE site_code = '001'");
  insert("State_Province", {{"stap_ibge_code", db::Value("CL01")},
                            {"stap_alia", db::Value("RM")},
                            {"stap_desc", db::Value("Metropolitana")},
                            {"stap_coun_fkey", db::Value("01045")}});
  insert("State_Province", {{"stap_ibge_code", db::Value("PE01")},
                            {"stap_alia", db::Value("LI")},
                            {"stap_desc", db::Value("Lima")},
                            {"stap_coun_fkey", db::Value("01168")}});
  struct Case {
    const char* database;
    std::vector<std::string> states;
  };
  const Case cases[] = {
      {"ruvo_chile", {"", "RM - Metropolitana", "EX - Foreign"}},
      {"OUTRA", {"", "RM - Metropolitana", "LI - Lima", "EX - Foreign"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.database);
    Session().Database = c.database;
    auto f = open();
    std::vector<std::string> listed;
    for (int i = 0; i < f->cboEntrega_UF.ListCount(); ++i)
      listed.push_back(f->cboEntrega_UF.List(i));
    EXPECT_EQ(listed, c.states);
    EXPECT_EQ(f->txtCobranca_Pais.Text(), "CHILE");
  }
}

TEST_F(CustomerCardTest, PostalLookupSettingKeepsStreetDistrictAndStateReadOnly) {
  Marn_Generic::SaveSetting("ERP_CAD_CLI_BUSCA_CEP_OBRG", "S", "1", "", "VoqMarn");
  const std::string key = add_customer("000001", "Padaria");
  auto f = open();
  f->VoqLoad(key);
  f->SetFormMode(frmCustomer::kModeEditing);
  for (ui::TextBox* t :
       {&f->txtEndereco, &f->txtBairro, &f->txtEntrega_Endereco, &f->txtCobranca_Bairro}) {
    EXPECT_TRUE(t->Locked()) << t->Name();
    EXPECT_EQ(t->BackColor(), ui::RGB(191, 219, 255)) << t->Name();
  }
  EXPECT_TRUE(f->cboUF.Locked());
  EXPECT_FALSE(f->txtNumero.Locked());
  EXPECT_FALSE(f->txtCidade.Locked());
  EXPECT_TRUE(f->txtCEP.Enabled());
  // The histories stay usable while the fields are locked.
  f->SetFormMode(frmCustomer::kModeShown);
  EXPECT_TRUE(f->chkMoty_Venda.Enabled());
  EXPECT_FALSE(f->cboTop.Locked());
  EXPECT_TRUE(f->optHistorico_PV.Enabled());
}

TEST_F(CustomerCardTest, RemovingAVehicleDeletesOnlyItsLink) {
  const std::string key = add_customer("000001", "Transportes");
  conn().execute("INSERT INTO Veiculos_Marca (vemrc_id, vemrc_nome) VALUES (1, 'VOLVO')");
  conn().execute(
      "INSERT INTO Veiculos_Terceiros (veitr_id, veitr_vemrc_id, veitr_placa) VALUES (7, 1,"
      " 'ABC1D23')");
  conn().execute(
      "INSERT INTO Cliente_Veiculos (clivc_cust_fkey, clivc_veitr_id) VALUES ('01000001', 7)");
  auto f = open();
  f->VoqLoad(key);
  f->SetFormMode(frmCustomer::kModeEditing);
  ASSERT_EQ(f->rptVeiculos.Rows().Count(), 1);
  f->cmdVeiculo_Remover.Click();  // nothing selected: nothing asked
  EXPECT_TRUE(host.dialogs().empty());
  f->rptVeiculos.SetFocusedRow(&f->rptVeiculos.Rows().Row(0));
  host.answer("Confirma a exclusão do veículo?", ui::vbNo);
  f->cmdVeiculo_Remover.Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Cliente_Veiculos"), "1");
  host.answer("Confirma a exclusão do veículo?", ui::vbYes);
  f->cmdVeiculo_Remover.Click();
  EXPECT_EQ(scalar("SELECT count(*) FROM Cliente_Veiculos"), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Veiculos_Terceiros"), "1");
  EXPECT_EQ(f->rptVeiculos.Rows().Count(), 0);
}

TEST_F(CustomerCardTest, CountrySearchWritesTheChosenCountryIntoItsAddress) {
  // The countries of the Central Bank's list come with the schema.
  auto f = open();
  f->VoqNew();
  host.on_modal<frmSearch>([](frmSearch& s) {
    s.txtSearch.SetText("argen");
    s.cmdLP_RefreshGrid.user_click();
    ASSERT_EQ(s.rptSearch.Rows().Count(), 1);
    s.rptSearch.user_select(s.rptSearch.Rows().Row(0));
    s.cmdClose.user_click();
  });
  f->cmdSearch_Country[2].Click();
  EXPECT_EQ(f->txtCobranca_Pais.Text(), "ARGENTINA");
  EXPECT_NE(f->txtPais.Text(), "ARGENTINA");
}

TEST_F(CustomerCardTest, CitySearchStartsOnTheAddressStateAndFillsItsCity) {
  clear_seeded({"Cities"});
  conn().execute(
      "INSERT INTO Cities (city_ibge_code, city_desc, city_uf, city_uf_ibge_code) VALUES"
      " ('3548500', 'Santos', 'SP', '35'), ('4106902', 'Curitiba', 'PR', '41')");
  auto f = open();
  f->VoqNew();
  f->cboEntrega_UF.SetListIndex(16);  // PR, after the empty entry
  host.on_modal<frmSearch_City>([](frmSearch_City& s) {
    EXPECT_EQ(s.cboUF.Text(), "PR - PARANÁ");
    s.user_key(ui::vbKeyReturn);
    ASSERT_EQ(s.rptSearch.Rows().Count(), 1);
    s.rptSearch.user_double_click(s.rptSearch.Rows().Row(0));
  });
  f->cmdSearch_City[1].Click();
  EXPECT_EQ(f->txtEntrega_Cidade.Text(), "Curitiba");
  EXPECT_EQ(f->txtCidade.Text(), "");
}

TEST_F(CustomerCardTest, ACityChosenBringsItsStateAndOneTypedIsKeptAsTheIbgeListSpellsIt) {
  clear_seeded({"Cities"});
  conn().execute(
      "INSERT INTO Cities (city_ibge_code, city_desc, city_uf, city_uf_ibge_code) VALUES"
      " ('3550308', 'São Paulo', 'SP', '35'), ('4106902', 'Curitiba', 'PR', '41'),"
      " ('3113404', 'Campo Belo', 'MG', '31'), ('4103701', 'Campo Belo', 'PR', '41')");
  auto f = open();
  f->VoqNew();
  // The search without a state chosen: the city picked brings its state.
  f->cboUF.SetListIndex(0);
  host.on_modal<frmSearch_City>([](frmSearch_City& s) {
    s.txtSearch.user_replace("curi");
    s.user_key(ui::vbKeyReturn);
    ASSERT_EQ(s.rptSearch.Rows().Count(), 1);
    s.rptSearch.user_double_click(s.rptSearch.Rows().Row(0));
  });
  f->cmdSearch_City[0].Click();
  EXPECT_EQ(f->txtCidade.Text(), "Curitiba");
  EXPECT_EQ(vb::Left(f->cboUF.Text(), 2), "PR");

  struct Case {
    const char* typed;
    const char* state;  // cboUF before leaving the field ("" none)
    const char* kept;
    const char* uf;  // the state afterwards
  } cases[] = {
      {"sao paulo", "", "São Paulo", "SP"},    // no state: the one city of the name brings it
      {"SAO PAULO", "SP", "São Paulo", "SP"},  // the state's own city, as the list spells it
      {"Campo Belo", "", "Campo Belo", ""},    // two states have it: left for the user
      {"Sao Paulo", "PR", "Sao Paulo", "PR"},  // not a city of the state chosen: the save refuses
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    registers::select_state(f->cboUF, c.state);
    f->txtCidade.SetText(c.typed);
    f->city_left(0);
    EXPECT_EQ(f->txtCidade.Text(), c.kept);
    EXPECT_EQ(vb::Left(f->cboUF.Text(), 2), c.uf);
  }
}

}  // namespace
