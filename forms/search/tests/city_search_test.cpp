// The city search on the real database: the state list and its preselection, what a typed
// text and a state list, and the four values a choice hands back through the search class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/forms/voq_proc_forms_results.h"
#include "core/tests/session_test.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/frmSearch_City.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"

namespace {

using Strings = std::vector<std::string>;

class CitySearchTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    clear_seeded({"Cities"});
    conn().execute(
        "INSERT INTO State_Province (stap_ibge_code, stap_alia, stap_desc, stap_coun_fkey)"
        " VALUES ('99', 'EX', 'Exterior', '01001'), ('77', 'XX', 'Outro País', '02002');"
        "INSERT INTO Cities (city_ibge_code, city_desc, city_uf, city_uf_ibge_code) VALUES"
        " ('3550308', 'São Paulo', 'SP', '35'), ('3548500', 'Santos', 'SP', '35'),"
        " ('4106902', 'Curitiba', 'PR', '41'), ('4119905', 'Ponta Grossa', 'PR', '41'),"
        " ('4100400', 'Almirante Tamandaré', 'PR', '41'), ('9999999', 'Sem Estado', 'ZZ', '00')");
  }
  static Strings names(frmSearch_City& f) {
    Strings out;
    for (ui::ReportRow* row : f.rptSearch.Rows()) {
      out.push_back(row->Record()->Item(1).Value().text_or_empty());
    }
    return out;
  }
  ui_test::TestHost host;
};

TEST_F(CitySearchTest, StatesAndTypedTextsListTheMatchingCities) {
  frmSearch_City f;
  f.sWHERE_UF = "pr";
  f.Show();
  EXPECT_EQ(f.cboUF.ListCount(), 28) << "<TODAS> and the country's states, no EX";
  EXPECT_EQ(f.cboUF.List(1), "AC - ACRE");
  const int pr = ui::find_key(f.cboUF, "41");
  const int sp = ui::find_key(f.cboUF, "35");
  EXPECT_EQ(f.cboUF.List(pr), "PR - PARANÁ");
  EXPECT_EQ(f.cboUF.ListIndex(), pr);
  EXPECT_EQ(f.rptSearch.Rows().Count(), 0) << "a preselected state searches nothing";
  EXPECT_EQ(f.lblRegistro.Caption(), "0 registros encontrados...");

  struct Case {
    int state;
    std::string typed;
    Strings found;
  } cases[] = {
      {pr, "", {"Almirante Tamandaré", "Curitiba", "Ponta Grossa"}},
      {0, "", {"Almirante Tamandaré", "Curitiba", "Ponta Grossa", "Santos", "São Paulo"}},
      {0, "SAO", {"São Paulo"}},
      {0, "almirante tamandare", {"Almirante Tamandaré"}},
      {0, "paulo", {}},
      {0, "%paulo", {"São Paulo"}},
      {sp, "s", {"Santos", "São Paulo"}},
      {0, "x' OR 1=1 --", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    f.txtSearch.SetText(c.typed);
    if (f.cboUF.ListIndex() != c.state) {
      f.cboUF.user_select(c.state);  // a state change searches at once
    } else {
      f.txtSearch.SetFocus();
      f.user_key(ui::vbKeyReturn);
    }
    EXPECT_EQ(names(f), c.found);
    EXPECT_EQ(f.lblRegistro.Caption(),
              c.found.size() == 1 ? std::string("1 município encontrado...")
                                  : std::to_string(c.found.size()) + " municípios encontrados...");
  }
  frmSearch_City unknown;
  unknown.sWHERE_UF = "Paraná";
  unknown.Show();
  EXPECT_EQ(unknown.cboUF.ListIndex(), 0);
}

TEST_F(CitySearchTest, AChoiceHandsBackCodeNameStateAndAbbreviation) {
  struct Case {
    const char* name;
    std::function<void(frmSearch_City&)> user;
    bool found;
    const char* code;
    const char* city;
    const char* state;
    const char* abbreviation;
  } cases[] = {
      {"double-click",
       [](frmSearch_City& f) {
         f.txtSearch.SetText("sa");
         f.user_key(ui::vbKeyReturn);
         f.rptSearch.user_double_click(f.rptSearch.Rows().Row(0));
       },
       true, "3550308", "São Paulo", "SÃO PAULO", "SP"},
      {"Esc in the box",
       [](frmSearch_City& f) {
         f.user_key(ui::vbKeyReturn);
         f.rptSearch.user_select(f.rptSearch.Rows().Row(0));
         f.txtSearch.SetFocus();
         f.user_key(ui::vbKeyEscape);
       },
       false, "", "", "", ""},
      {"Esc in the grid, then in the box",
       [](frmSearch_City& f) {
         f.user_key(ui::vbKeyReturn);
         f.rptSearch.SetFocus();
         f.user_key(ui::vbKeyEscape);
         EXPECT_TRUE(f.loaded());
         EXPECT_EQ(f.ActiveControl(), &f.txtSearch);
         f.user_key(ui::vbKeyEscape);
       },
       false, "", "", "", ""},
      {"close box", [](frmSearch_City& f) { f.user_close(); }, false, "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::SearchReturnValue() = "left over";
    host.on_modal<frmSearch_City>([&](frmSearch_City& f) {
      EXPECT_EQ(f.Caption(), " Relação dos Municípios Brasileiros - IBGE");
      EXPECT_EQ(f.cboUF.ListIndex(), ui::find_key(f.cboUF, "35"));
      c.user(f);
    });
    Cls_Search search;
    search.City.WHERE_UF = " sp ";
    search.City.WHEREClause = "city_desc <> 'Santos'";
    EXPECT_EQ(search.City.ShowSearch(), c.found);
    EXPECT_EQ(search.City.CityPkey(), c.code);
    EXPECT_EQ(search.City.CityName(), c.city);
    EXPECT_EQ(search.City.CityUF(), c.state);
    EXPECT_EQ(search.City.CityUF_Sigla(), c.abbreviation);
  }
}

}  // namespace
