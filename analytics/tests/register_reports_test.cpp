// The report dialogs the registers' Print opens, as the program's start installs them: the
// list print of a simple register, named after the register and ordered by the levels chosen,
// and the employee report of the employee card.
#include <gtest/gtest.h>

#include "analytics/screens/analytics_commands.h"
#include "analytics/screens/report_selection/frmEmployee_Report.h"
#include "analytics/screens/report_selection/frm_GenericReport.h"
#include "analytics/tests/report_test_support.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "forms/screens/masterdata/mod_Cadastro_Codejock.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/toolbar.h"
#include "registers/screens/employee/frmEmployee.h"
#include "registers/screens/simple/frmNationality.h"

namespace analytics::report_selection {
namespace {

using RegisterReportsTest = ReportFormTest;

// The names are stored so that key and code order give Brasileira, Argentina, Chilena. Only a sort
// on the description puts Argentina first, so a print that ignored the chosen level would fail the
// last check.
TEST_F(RegisterReportsTest, ARegistersPrintListsItInTheOrderChosen) {
  conn().execute(
      "INSERT INTO Nationality (nati_pkey, nati_code, nati_desc) VALUES ('01001', '001',"
      " 'Brasileira'), ('01002', '002', 'Argentina'), ('01003', '003', 'Chilena')");
  install_report_selection_services();
  grant_form_rights({.menu = "MNU_CADASTRO_NACIONALIDADE", .form = "frmNationality"});
  auto& card = open<registers::frmNationality>();
  std::vector<std::string> lines;
  // The handler runs inside the click on BPrint further down, so it has to be registered first,
  // and what it gathers in lines can be read only after that click.
  host.on_modal<frm_GenericReport>([&](frm_GenericReport& r) {
    EXPECT_EQ(r.Caption(), "Nacionalidades");
    EXPECT_EQ(r.sFilename, "Nationality");
    ASSERT_EQ(r.cboOrd1.ListCount(), 2);
    EXPECT_EQ(r.cboOrd3.ListCount(), 0);
    EXPECT_FALSE(r.cboOrd2.Visible());
    r.cboOrd1.SetListIndex(1);  // by name
    EXPECT_TRUE(r.cboOrd2.Visible());
    // Level two repeats index 1 of level one. Printing resets level two to -1, hides level three
    // again and leaves Nati_Desc once in sort_columns.
    r.cboOrd2.SetListIndex(1);  // the same column again: dropped at print
    EXPECT_TRUE(r.cboOrd3.Visible());
    host.on_modal<frmPreview_Crystal>([&](frmPreview_Crystal& p) {
      lines = reports::page_lines(p.report()->Render(), 0);
      p.Unload();
    });
    r.cmdPrint_Click();
    EXPECT_EQ(r.cboOrd2.ListIndex(), -1);
    EXPECT_FALSE(r.cboOrd3.Visible());
    EXPECT_EQ(r.sort_columns(), std::vector<std::string>{"Nati_Desc"});
    r.cmdClose_Click();
  });
  card.tlbToolBar.user_click(*mod_Cadastro::GetToolbarButton(card, "BPrint"));
  std::string names;
  // Names are collected in page order, so the comparison covers sequence, omissions and repeats
  // together.
  for (const std::string& l : lines)
    for (const char* n : {"Argentina", "Brasileira", "Chilena"})
      if (contains(l, n)) names += std::string(n) + " ";
  EXPECT_EQ(names, "Argentina Brasileira Chilena ");
}

TEST_F(RegisterReportsTest, TheEmployeeCardsPrintOpensTheEmployeeReport) {
  install_report_selection_services();
  grant_form_rights({.menu = "MNU_CADASTRO_FUNCIONARIOS", .form = "frmEmployee"});
  auto& card = open<registers::frmEmployee>();
  // The checks on the form sit in a handler that would never run if no dialog opened; this flag
  // turns that case into a failure.
  bool shown_report = false;
  host.on_modal<frmEmployee_Report>([&](frmEmployee_Report& r) {
    shown_report = true;
    EXPECT_EQ(r.cboType.ListCount(), 11);
    r.cmdClose_Click();
  });
  card.cmbToolbar.user_execute(*mod_Cadastro_Codejock::GetToolbarButton(card, "BPrint"));
  EXPECT_TRUE(shown_report);
}

}  // namespace
}  // namespace analytics::report_selection
