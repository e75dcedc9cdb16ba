// The generic list window: a bound recordset gives one column per field and one row per
// record; HideOnClose decides whether closing keeps the window for the caller to read.
#include <gtest/gtest.h>

#include <string>

#include "core/screens/reports/frmGeneric_Report.h"
#include "platform/testing/database.h"
#include "platform/ui_test/test_host.h"

namespace {

class GenericReportTest : public voq::test::DatabaseTest {
 protected:
  ui_test::TestHost host;
};

TEST_F(GenericReportTest, ABoundRecordsetGivesColumnsAndRowsAndKeepsItsPosition) {
  db::Recordset rs = conn().open(
      "SELECT * FROM (VALUES ('001', 'Matriz', 10.5), ('002', 'Filial', NULL)) "
      "AS t(codigo, nome, valor) ORDER BY codigo");
  rs.MoveLast();
  frmGeneric_Report window;
  window.Load();
  window.BindRecordset(rs);

  ASSERT_EQ(window.rptGeneric.Columns().Count(), 3);
  EXPECT_EQ(window.rptGeneric.Columns().Column(1).Caption(), "nome");
  ASSERT_EQ(window.rptGeneric.Rows().Count(), 2);
  EXPECT_EQ(window.rptGeneric.Records().Record(0).Item(1).display_text(), "Matriz");
  EXPECT_EQ(window.rptGeneric.Records().Record(1).Item(2).display_text(), "");
  EXPECT_EQ(rs.AbsolutePosition(), 2);

  // Binding again replaces what the grid held.
  window.BindRecordset(conn().open("SELECT 1 AS um WHERE false"));
  EXPECT_EQ(window.rptGeneric.Columns().Count(), 1);
  EXPECT_EQ(window.rptGeneric.Records().Count(), 0);
  window.Unload();
}

TEST_F(GenericReportTest, HideOnCloseKeepsTheChosenRowReadable) {
  for (bool hide : {true, false}) {
    frmGeneric_Report window;
    window.Load();
    window.HideOnClose(hide);
    window.BindRecordset(conn().open("SELECT x AS codigo FROM generate_series(1, 3) AS x"));
    host.on_modal<frmGeneric_Report>(
        [](frmGeneric_Report& w) { w.rptGeneric.user_double_click(w.rptGeneric.Rows().Row(1)); });
    window.ShowModal();
    EXPECT_EQ(window.loaded(), hide);
    if (hide) {
      ASSERT_EQ(window.rptGeneric.SelectedRows().Count(), 1);
      EXPECT_EQ(window.rptGeneric.SelectedRows().Row(0).Record()->Item(0).display_text(), "2");
    }
    window.Unload();
  }
}

}  // namespace
