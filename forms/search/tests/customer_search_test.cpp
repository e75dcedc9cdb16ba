// The customer search on the real database: what each search mode, match position and filter
// lists, the caller's extra condition, what each way of leaving the dialog hands back (single
// and multi-select), the remembered choices and the Find of the record forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/settings/user_settings.h"
#include "core/tests/session_test.h"
#include "core/tests/startup_env.h"
#include "forms/masterdata/record_searches.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/frmSearch_Customer.h"
#include "forms/screens/search/record_search_hooks.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/format.h"
#include "registers/party/party_services_install.h"

namespace {

using Strings = std::vector<std::string>;

class CustomerSearchTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The dialog's statements are the registers'.
    registers::install_party_services();
    conn().execute(
        "INSERT INTO Customer_Type (cuty_pkey, cuty_desc) VALUES ('REV', 'Revenda'),"
        " ('CON', 'Consumidor')");
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_docu_01,"
        " cust_city, cust_status, cust_is___ente, cust_cuty_fkey, cust_memo, cust_adrr,"
        " cust_numb, cust_neib, cust_grupo_empresarial) VALUES"
        " ('01000001 ', '000001', 'José Ação Ltda', 'ZECA', '11', 'São Paulo', '2', 1, 'REV',"
        "  'Paga em dia', 'Rua A', '10', 'Centro', 'GRUPO X'),"
        " ('01000002', '000002', 'JOAO D''AGUA', 'Joca', '22', 'Santos', '2', 0, 'CON', NULL,"
        "  'Rua B', '20', 'Vila', NULL),"
        " ('01000003', '000003', 'Maria 50% Off', 'Mari', '33', 'Sao Paulo', '10', 0, 'REV',"
        "  NULL, NULL, NULL, NULL, NULL),"
        " ('01000004', '000004', 'Mario_Bros', 'Super', '44', 'Rio', '12', 1, NULL, NULL,"
        "  'Rua D', '4', 'Sul', 'Grupo X'),"
        " ('01000005', '000005', 'C:\\Dados', 'Barra', '55', 'Rio', '2', 0, NULL, NULL, NULL,"
        "  NULL, NULL, NULL)");
    conn().execute(
        "INSERT INTO Veiculos_Marca (vemrc_id, vemrc_nome) VALUES (1, 'Volvo'), (2, 'Scania');"
        "INSERT INTO Veiculos_Terceiros (veitr_id, veitr_vemrc_id, veitr_placa, veitr_modelo)"
        " VALUES (1, 1, 'ABC1D23', 'FH'), (2, 2, 'ABC9Z99', 'R450'), (3, 2, 'XYZ0000', 'G');"
        "INSERT INTO Cliente_Veiculos (clivc_cust_fkey, clivc_veitr_id) VALUES"
        " ('01000002', 1), ('01000002', 2), ('01000004', 3);"
        "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_cust_fkey, sebu_regi_date) VALUES"
        " ('B1', '01000001 ', '2024-03-05'), ('B2', '01000001 ', '2024-07-09'),"
        " ('B3', '01000001 ', NULL)");
  }

  static Strings keys(frmSearch_Customer& f) {
    Strings out;
    for (ui::ReportRow* row : f.rptSearch.Rows()) {
      const ui::ReportRecord& r = *row->Record();
      out.push_back(r.Item(r.ItemCount() - 1).Value().text_or_empty());
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  static ui::ReportRow& row_of(frmSearch_Customer& f, const std::string& key) {
    for (ui::ReportRow* row : f.rptSearch.Rows()) {
      const ui::ReportRecord& r = *row->Record();
      if (r.Item(r.ItemCount() - 1).Value().text_or_empty() == key) return *row;
    }
    throw std::runtime_error("no row " + key);
  }

  voq::test::UserFolders folders;  // the remembered choices of this test only
  ui_test::TestHost host;
};

TEST_F(CustomerSearchTest, ModesPositionsAndFiltersListTheMatchingCustomers) {
  struct Case {
    const char* name;
    std::string mode;  // search mode label ("" keeps the first)
    bool anywhere;
    std::string typed;
    int status;  // cboSituacao index (1 = Ativos, the default)
    int type;    // cboTipoCliente index
    const char* person;
    Strings found;
  } cases[] = {
      {"empty text: the active ones",
       "",
       false,
       "",
       1,
       0,
       "",
       {"01000001 ", "01000002", "01000005"}},
      {"accents and case blind", "", false, "jose acao", 1, 0, "", {"01000001 "}},
      {"with accents typed", "", false, "JOÃO D'ÁGUA", 1, 0, "", {"01000002"}},
      {"start only", "", false, "acao", 1, 0, "", {}},
      {"anywhere", "", true, "acao", 1, 0, "", {"01000001 "}},
      {"inactive hidden by default", "", false, "maria", 1, 0, "", {}},
      {"all statuses", "", false, "maria", 0, 0, "", {"01000003"}},
      {"typed % is a wildcard", "", false, "m%o", 0, 0, "", {"01000003", "01000004"}},
      {"a backslash is itself", "", false, "C:\\", 0, 0, "", {"01000005"}},
      {"injection is text", "", false, "x' OR '1'='1", 0, 0, "", {}},
      {"500 characters", "", false, std::string(500, 'a'), 0, 0, "", {}},
      {"Nome is the same column", "BUSCA POR: Nome", false, "JOSE", 1, 0, "", {"01000001 "}},
      {"city", "BUSCA POR: Cidade", false, "sao paulo", 0, 0, "", {"01000001 ", "01000003"}},
      {"business group",
       "BUSCA POR: Grupo Empresarial",
       false,
       "grupo x",
       0,
       0,
       "",
       {"01000001 ", "01000004"}},
      {"vehicle plate, each owner once",
       "BUSCA POR: Dados do Veículo",
       false,
       "abc",
       0,
       0,
       "",
       {"01000002"}},
      {"vehicle make",
       "BUSCA POR: Dados do Veículo",
       false,
       "scania",
       0,
       0,
       "",
       {"01000002", "01000004"}},
      {"type Revenda", "", false, "", 0, 2, "", {"01000001 ", "01000003"}},
      {"companies", "", false, "", 0, 0, "J", {"01000001 ", "01000004"}},
      {"people", "", false, "", 0, 0, "F", {"01000002", "01000003", "01000005"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::DeleteUserSetting(core::kUserSettingsApp, "frmSearch_Customer");
    frmSearch_Customer f;
    f.Show();
    EXPECT_EQ(f.lblRegistro.Caption(), "0 registros encontrados...");
    if (!c.mode.empty()) f.cboBusca.user_select(c.mode);
    f.cboLike.user_select(c.anywhere ? 1 : 0);
    f.cboSituacao.SetListIndex(c.status);
    f.cboTipoCliente.SetListIndex(c.type);
    if (std::string(c.person) == "J") f.optPessoa_Juridica.SetValue(true);
    if (std::string(c.person) == "F") f.optPessoa_Fisica.SetValue(true);
    f.txtSearch.SetText(c.typed);
    f.cmdLP_RefreshGrid.user_click();
    EXPECT_EQ(keys(f), c.found);
    EXPECT_EQ(f.lblRegistro.Caption(),
              c.found.size() == 1 ? std::string("1 registro encontrado...")
                                  : std::to_string(c.found.size()) + " registros encontrados...");
  }
}

TEST_F(CustomerSearchTest, FiltersSearchOnlyWithTextAndTheCallersConditionAlwaysHolds) {
  frmSearch_Customer f;
  f.sWhereClause = "AND cust_city <> 'Santos'";
  f.Show();
  f.cboSituacao.user_select(0);  // empty box: nothing searched
  EXPECT_EQ(f.rptSearch.Rows().Count(), 0);
  f.txtSearch.SetText("j");
  f.cboSituacao.user_select(1);
  EXPECT_EQ(keys(f), Strings{"01000001 "});
  f.txtSearch.SetText("");
  f.user_key(ui::vbKeyReturn);
  EXPECT_EQ(keys(f), (Strings{"01000001 ", "01000005"}));

  // The grid's cells: status, person, address and the latest budget, in single-select.
  ui::ReportRow& row = row_of(f, "01000001 ");
  EXPECT_EQ(row.Record()->Item(11).Value().text_or_empty(), "Jurídica");
  EXPECT_EQ(row.Record()->Item(12).Value().text_or_empty(), "Ativo");
  EXPECT_EQ(row.Record()->Item(13).Value().text_or_empty(), "Revenda");
  EXPECT_EQ(row.Record()->Item(15).Value().text_or_empty(), "Rua A, 10");
  EXPECT_EQ(vb::Format(row.Record()->Item(16).Value(), "yyyy-mm-dd"), "2024-07-09");
  EXPECT_FALSE(f.rptSearch.Columns().Find(0)->Visible()) << "no tick column in single select";
  f.rptSearch.user_select(row);
  EXPECT_EQ(f.panMemo.Caption(), "Paga em dia");
  EXPECT_EQ(f.panEndereco.Caption(), "Rua A, 10 - Centro");
}

TEST_F(CustomerSearchTest, AFaultyConditionOfTheCallerIsReportedOnceAndChoosesNothing) {
  host.on_modal<frmSearch_Customer>([&](frmSearch_Customer& f) {
    host.answer(ui::vbOK);
    f.user_key(ui::vbKeyReturn);
    EXPECT_EQ(host.dialogs().size(), 1u);
    EXPECT_EQ(f.rptSearch.Rows().Count(), 0);
    f.cmdClose.user_click();
  });
  Cls_Search search;
  search.Customer.AditionalWhereClause = "AND coluna_que_nao_existe = 1";
  EXPECT_FALSE(search.Customer.ShowSearch(false));
  EXPECT_EQ(search.Customer.CustomerKey(), "");
}

TEST_F(CustomerSearchTest, EachWayOfLeavingHandsBackItsKeys) {
  struct Case {
    const char* name;
    bool multi;
    std::function<void(frmSearch_Customer&)> user;
    bool found;
    std::string key;
    Strings collection;
  } cases[] = {
      {"a selected row",
       false,
       [](frmSearch_Customer& f) {
         f.user_key(ui::vbKeyReturn);
         f.rptSearch.user_select(row_of(f, "01000001 "));
         f.cmdClose.user_click();
       },
       true,
       "01000001 ",
       {"01000001 "}},
      {"no row selected",
       false,
       [](frmSearch_Customer& f) {
         f.txtSearch.SetText("zzz");
         f.user_key(ui::vbKeyReturn);
         f.cmdClose.user_click();
       },
       false,
       "",
       {""}},
      {"two ticked rows, another selected",
       true,
       [](frmSearch_Customer& f) {
         f.user_key(ui::vbKeyReturn);
         ASSERT_TRUE(f.cmdMarcar.Enabled());
         EXPECT_TRUE(f.rptSearch.Columns().Find(0)->Visible());
         EXPECT_EQ(row_of(f, "01000001 ").Record()->Item(16).display_text(), "09/07/2024");
         EXPECT_EQ(row_of(f, "01000002").Record()->Item(16).display_text(), "N/A");
         row_of(f, "01000005").Record()->Item(0).SetChecked(true);
         row_of(f, "01000001 ").Record()->Item(0).SetChecked(true);
         f.rptSearch.user_select(row_of(f, "01000002"));
         f.rptSearch.user_double_click(row_of(f, "01000002"));
       },
       true,
       "01000001",
       {"01000001", "01000005"}},
      {"tick all, clear all, then Enter in the grid",
       true,
       [](frmSearch_Customer& f) {
         f.user_key(ui::vbKeyReturn);
         f.cmdMarcar.user_click();
         f.cmdDesmarcar.user_click();
         f.rptSearch.SetFocus();
         f.rptSearch.user_select(row_of(f, "01000002"));
         f.user_key(ui::vbKeyReturn);
       },
       true,
       "01000002",
       {"01000002"}},
      {"Esc in the search box",
       false,
       [](frmSearch_Customer& f) {
         f.user_key(ui::vbKeyReturn);
         f.rptSearch.user_select(row_of(f, "01000002"));
         f.txtSearch.SetFocus();
         f.user_key(ui::vbKeyEscape);
       },
       false,
       "",
       {}},
      {"the close box", true, [](frmSearch_Customer& f) { f.user_close(); }, false, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.on_modal<frmSearch_Customer>([&](frmSearch_Customer& f) {
      EXPECT_EQ(f.Caption(), " Busca de Clientes");
      EXPECT_EQ(f.txtSearch.Text(), "");
      EXPECT_EQ(f.rptSearch.Rows().Count(), 0) << "nothing searched before the user asks";
      c.user(f);
    });
    Cls_Search search;
    EXPECT_EQ(search.Customer.ShowSearch(c.multi), c.found);
    EXPECT_EQ(search.Customer.CustomerKey(), c.key);
    EXPECT_EQ(search.Customer.Colecao_CustomerPkey(), c.collection);
  }
}

TEST_F(CustomerSearchTest, ChoicesAreRememberedAndAStaleOneIsNotApplied) {
  {
    frmSearch_Customer f;
    f.Show();
    EXPECT_EQ(f.cboSituacao.ListIndex(), 1);
    f.cboBusca.user_select("BUSCA POR: Cidade");
    f.cboLike.user_select(1);
    f.cboSituacao.user_select(3);
    f.cboTipoCliente.user_select(2);
  }
  {
    frmSearch_Customer f;
    f.Show();
    EXPECT_EQ(f.cboBusca.ListIndex(), 6);
    EXPECT_EQ(f.cboLike.ListIndex(), 1);
    EXPECT_EQ(f.cboSituacao.ListIndex(), 3);
    EXPECT_EQ(f.cboTipoCliente.ListIndex(), 2);
  }
  conn().execute("DELETE FROM Customer_Type WHERE cuty_pkey = 'REV'");
  core::SaveUserSetting(core::kUserSettingsApp, "frmSearch_Customer", "cboSituacao", "x");
  frmSearch_Customer f;
  f.Show();
  EXPECT_EQ(f.cboTipoCliente.ListIndex(), 0) << "the remembered type is gone";
  EXPECT_EQ(f.cboSituacao.ListIndex(), 1);
}

TEST_F(CustomerSearchTest, FindOnARecordFormOpensTheCustomerSearch) {
  forms::search::register_record_searches();
  host.on_modal<frmSearch_Customer>([&](frmSearch_Customer& f) {
    EXPECT_EQ(f.txtSearch.Text(), "joao");
    f.user_key(ui::vbKeyReturn);
    f.rptSearch.user_select(f.rptSearch.Rows().Row(0));
    f.cmdClose.user_click();
  });
  EXPECT_EQ(forms::record_searches().customer("joao"), "01000002");
}

}  // namespace
