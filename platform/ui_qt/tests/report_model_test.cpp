// The report grid's Qt table: a merged block shows its first cell's text once.
#include "platform/ui_qt/report_model.h"

#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/ui_qt/tests/qt_test_support.h"

namespace {

// Three records carry N1, N1 and N2 in column 0, and rows 0 to 1 of that column are merged. Row 0
// keeps N1 and row 1 reads as empty, although its record still holds N1. Column 1 and row 2 lie
// outside the block, so they show their own text.
TEST(ReportModelTest, AMergedBlockShowsItsFirstTextOnce) {
  ui_qt_test::app();
  ui::Form form{"frmLiberacao"};
  ui::ReportControl rpt{&form, "rptNotas"};
  rpt.Columns().Add(0, "Nota", 60);
  rpt.Columns().Add(1, "Item", 60);
  for (const char* nota : {"N1", "N1", "N2"}) {
    ui::ReportRecord& r = rpt.Records().Add();
    r.AddItem(nota);
    r.AddItem(std::string("item ") + nota);
  }
  rpt.Populate();
  rpt.MergeCells(0, 1, 0, 0);
  ui_qt::ReportModel model(rpt);
  model.reset();
  auto text = [&](int row, int column) {
    return model.data(model.index(row, column), Qt::DisplayRole).toString().toStdString();
  };
  EXPECT_EQ(text(0, 0), "N1");
  EXPECT_EQ(text(1, 0), "");
  EXPECT_EQ(text(2, 0), "N2");
  EXPECT_EQ(text(1, 1), "item N1");
}

}  // namespace
