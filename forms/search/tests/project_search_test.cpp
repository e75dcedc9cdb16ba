// The project search on the real database: its filters, what picking and closing hand back,
// and that an empty choice is refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/session_test.h"
#include "forms/screens/search/frmSearch_Projeto.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"

namespace {

using Strings = std::vector<std::string>;

Strings column_of(ui::ReportControl& grid, int item) {
  Strings out;
  for (ui::ReportRow* row : grid.Rows()) {
    out.push_back(row->Record()->Item(item).Value().text_or_empty());
  }
  return out;
}

class ProjectSearchTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_deli_adrr,"
        " cust_deli_numb, cust_deli_city, cust_deli_stat) VALUES"
        " ('01000001', '000001', 'Construtora Ação', ' ACAO ', ' Rua Padrão ', '1', 'Recife',"
        "  'PE'), ('01000002', '000002', 'Outra', 'D''Ávila', NULL, NULL, NULL, NULL);"
        "INSERT INTO Projetos (proj_pkey, proj_nome, proj_data_inicio, proj_cust_fkey) VALUES"
        " (1, 'Galpão Norte', '2024-01-10 08:00', '01000001'),"
        " (2, 'Reforma 50%', '2024-02-29 23:59:59', '01000002'),"
        " (3, 'Galpão Sul', '2024-03-01 00:00', '01000001')");
  }
  ui_test::TestHost host;
};

TEST_F(ProjectSearchTest, ProjectFiltersListTheNewestFirst) {
  struct Case {
    const char* name;
    std::function<void(frmSearch_Projeto&)> set;
    Strings found;
  } cases[] = {
      {"no filter", [](frmSearch_Projeto&) {}, {"3", "2", "1"}},
      {"one number", [](frmSearch_Projeto& f) { f.txtID.SetValue(2); }, {"2"}},
      {"part of the customer, accents and blanks aside",
       [](frmSearch_Projeto& f) { f.txtCliente.SetText("  aç "); },
       {"3", "1"}},
      {"a quote", [](frmSearch_Projeto& f) { f.txtCliente.SetText("d'av"); }, {"2"}},
      {"part of the name", [](frmSearch_Projeto& f) { f.txtNome.SetText("galpao"); }, {"3", "1"}},
      {"a percent sign", [](frmSearch_Projeto& f) { f.txtNome.SetText("50%"); }, {"2"}},
      {"the period takes whole days",
       [](frmSearch_Projeto& f) {
         f.dtrPeriodo.SetStartDate(vb::DateSerial(2024, 2, 29));
         f.dtrPeriodo.SetEndDate(vb::DateSerial(2024, 3, 1));
       },
       {"3", "2"}},
      {"filters together",
       [](frmSearch_Projeto& f) {
         f.txtNome.SetText("galpão");
         f.txtID.SetValue(1);
       },
       {"1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frmSearch_Projeto f;
    f.Show();
    EXPECT_EQ(column_of(f.rptProjetos, 0), (Strings{"3", "2", "1"})) << "shown: all listed";
    c.set(f);
    f.txtNome.SetFocus();
    f.user_key(ui::vbKeyReturn);
    EXPECT_EQ(column_of(f.rptProjetos, 0), c.found);
  }
}

TEST_F(ProjectSearchTest, ProjectChoiceCloseAndAnEmptyGrid) {
  frmSearch_Projeto f;
  host.on_modal<frmSearch_Projeto>([&](frmSearch_Projeto& shown) {
    shown.txtNome.SetText("nada");
    shown.cmdLP_RefreshGrid.user_click();
    host.answer("Selecione um projeto primeiro.", ui::vbOK);
    shown.cmdOk.user_click();  // nothing listed: refused, the dialog stays
    EXPECT_TRUE(shown.Visible());
    shown.txtNome.SetText("");
    shown.cmdLP_RefreshGrid.user_click();
    shown.rptProjetos.user_double_click(shown.rptProjetos.Rows().Row(1));
  });
  f.ShowModal();
  EXPECT_TRUE(f.Success);
  EXPECT_EQ(f.Proj_Pkey, "2");

  frmSearch_Projeto closed;
  host.on_modal<frmSearch_Projeto>([&](frmSearch_Projeto& shown) {
    shown.rptProjetos.user_select(shown.rptProjetos.Rows().Row(0));
    shown.cmdFechar.user_click();
  });
  closed.ShowModal();
  EXPECT_FALSE(closed.Success);
  EXPECT_EQ(closed.Proj_Pkey, "");
}

TEST_F(ProjectSearchTest, AFailingActivationSearchReportsOnce) {
  conn().execute("DROP TABLE Projetos");
  host.answer(ui::vbOK);  // the error message, once
  frmSearch_Projeto f;
  f.Show();
  f.Hide();
  EXPECT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(f.rptProjetos.Rows().Count(), 0);
}

}  // namespace
