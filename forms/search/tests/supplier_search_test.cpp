// The supplier search on the real database: what the search columns and filters list, and
// what choosing, Esc and an empty list hand back through the search class.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/tests/session_test.h"
#include "forms/masterdata/record_searches.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/frmSearch_Distributor.h"
#include "forms/screens/search/record_search_hooks.h"
#include "platform/ui_test/test_host.h"
#include "registers/party/party_services_install.h"

namespace {

using Strings = std::vector<std::string>;

class SupplierSearchTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The dialog's statements are the registers'.
    registers::install_party_services();
    conn().execute(
        "INSERT INTO Distributor_Type (dity_pkey, dity_desc) VALUES ('IND', 'Indústria'),"
        " ('SER', 'Serviços');"
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_alia, dist_city,"
        " dist_status, dist_is___ente, dist_dity_fkey) VALUES"
        " ('01000010', '000010', 'Aço Forte S.A.', 'ACOFORTE', 'Joinville', '2', 1, 'IND'),"
        " ('01000011', '000011', 'D''Ávila Serviços', 'Davila', 'Curitiba', '2', 0, 'SER'),"
        " ('01000012', '000012', 'Acme Parada', 'Acme', 'Joinville', '10', 1, 'IND'),"
        " ('01000013', '000013', 'Açúcar 100%', 'Doce', 'Recife', '5', NULL, NULL),"
        " ('01000014', '000014', NULL, 'Sem Nome', 'Recife', '2', 0, NULL)");
  }
  static Strings keys(frmSearch_Distributor& f) {
    Strings out;
    for (ui::ReportRow* row : f.rptSearch.Rows()) {
      const ui::ReportRecord& r = *row->Record();
      out.push_back(r.Item(r.ItemCount() - 1).Value().text_or_empty());
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  ui_test::TestHost host;
};

TEST_F(SupplierSearchTest, ColumnsAndFiltersListTheMatchingSuppliers) {
  struct Case {
    const char* name;
    const char* mode;
    std::string typed;
    int status;
    int type;
    const char* person;
    Strings found;
  } cases[] = {
      {"empty text: active ones with a name", "", "", 1, 0, "", {"01000010", "01000011"}},
      {"accent blind", "", "aco", 0, 0, "", {"01000010"}},
      {"a quote is text", "", "d'avila", 1, 0, "", {"01000011"}},
      {"the middle finds nothing", "", "forte", 1, 0, "", {}},
      {"a leading % finds it anywhere", "", "%forte", 1, 0, "", {"01000010"}},
      {"an odd status only under all", "", "acu", 0, 0, "", {"01000013"}},
      {"and not among the active", "", "acu", 1, 0, "", {}},
      {"null person only under Todos", "", "acu", 0, 0, "F", {}},
      {"by city", "BUSCA POR: Cidade", "joinv", 0, 0, "", {"01000010", "01000012"}},
      {"by type", "BUSCA POR: Cidade", "", 0, 1, "", {"01000010", "01000012"}},
      {"companies", "BUSCA POR: Cidade", "", 0, 0, "J", {"01000010", "01000012"}},
      {"a null name is listed by another column",
       "BUSCA POR: Fantasia",
       "sem",
       1,
       0,
       "",
       {"01000014"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frmSearch_Distributor f;
    f.Show();
    if (*c.mode) f.cboBusca.user_select(c.mode);
    f.cboSituacao.SetListIndex(c.status);
    f.cboTipoFornecedor.SetListIndex(c.type);
    if (std::string(c.person) == "J") f.optPessoa_Juridica.SetValue(true);
    if (std::string(c.person) == "F") f.optPessoa_Fisica.SetValue(true);
    f.txtSearch.SetText(c.typed);
    f.user_key(ui::vbKeyReturn);
    EXPECT_EQ(keys(f), c.found);
  }
  frmSearch_Distributor f;
  f.Show();
  f.user_key(ui::vbKeyReturn);
  const ui::ReportRecord& aco = *f.rptSearch.Rows().Row(0).Record();
  EXPECT_EQ(aco.Item(9).Value().text_or_empty(), "Jurídica");
  EXPECT_EQ(aco.Item(10).Value().text_or_empty(), "Ativo");
  EXPECT_EQ(aco.Item(11).Value().text_or_empty(), "Indústria");
  EXPECT_TRUE(f.rptSearch.Columns().Find(0)->Visible());
  EXPECT_FALSE(f.rptSearch.Columns().Find(2)->Visible());
  EXPECT_FALSE(f.rptSearch.Columns().Find(13)->Visible());
  f.txtSearch.SetText("");
  f.cboSituacao.user_select(0);  // an empty box: the list stays as it was
  EXPECT_EQ(keys(f), (Strings{"01000010", "01000011"}));
}

TEST_F(SupplierSearchTest, ChoosingEscAndAnEmptyListThroughTheClassAndFind) {
  struct Case {
    const char* name;
    std::function<void(frmSearch_Distributor&)> user;
    bool found;
    const char* key;
  } cases[] = {
      {"chosen row",
       [](frmSearch_Distributor& f) {
         EXPECT_EQ(f.txtSearch.Text(), "d'a");
         f.user_key(ui::vbKeyReturn);
         f.rptSearch.user_double_click(f.rptSearch.Rows().Row(0));
       },
       true, "01000011"},
      {"Esc with rows listed",
       [](frmSearch_Distributor& f) {
         f.user_key(ui::vbKeyReturn);
         f.rptSearch.user_select(f.rptSearch.Rows().Row(0));
         f.txtSearch.SetFocus();
         f.user_key(ui::vbKeyEscape);
       },
       false, ""},
      {"nothing selected", [](frmSearch_Distributor& f) { f.cmdClose.user_click(); }, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host.on_modal<frmSearch_Distributor>([&](frmSearch_Distributor& f) {
      EXPECT_EQ(f.Caption(), " Busca de Fornecedores");
      c.user(f);
    });
    Cls_Search search;
    search.Distributor.InitialText = "d'a";
    EXPECT_EQ(search.Distributor.ShowSearch(), c.found);
    EXPECT_EQ(search.Distributor.DistributorKey(), c.key);
  }
  forms::search::register_record_searches();
  host.on_modal<frmSearch_Distributor>([&](frmSearch_Distributor& f) {
    f.user_key(ui::vbKeyReturn);
    f.rptSearch.user_double_click(f.rptSearch.Rows().Row(0));
  });
  EXPECT_EQ(forms::record_searches().distributor("aco"), "01000010");
}

}  // namespace
