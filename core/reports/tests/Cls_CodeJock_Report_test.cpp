// The row builder: one cell per column in column order whatever the order and subset of the
// cells added, captions from a format, a given text or the value, and the three target lists.
#include "core/screens/reports/Cls_CodeJock_Report.h"

#include <gtest/gtest.h>

#include "core/screens/reports/Cls_CodeJock.h"
#include "platform/testing/support.h"
#include "platform/ui/ui.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"

namespace {

class RowBuilderTest : public ::testing::Test {
 protected:
  RowBuilderTest() {
    rpt.Columns().Add(0, "Código", 60);
    rpt.Columns().Add(1, "Nome", 100);
    rpt.Columns().Add(2, "Valor", 60);
  }
  ui_test::TestHost host;
  ui::Form form{"frmLista"};
  ui::ReportControl rpt{&form, "rptLista"};
};

TEST_F(RowBuilderTest, GivesEveryColumnOneCellInColumnOrder) {
  Cls_CodeJock_Report b;
  b.AddItem(2, 1234.5, "", "CURRENCY");
  b.AddItem(0, "A1", "", "");
  b.AddItem(0, "ignored", "", "");  // a second cell for a column: the first one wins
  b.AddItem(7, "beyond", "", "");   // outside the columns: never used
  b.AddItem(-1, "below", "", "");
  ui::ReportRecord* r = b.UpdateItem(rpt, nullptr);
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->ItemCount(), 3);
  EXPECT_EQ(r->Item(0).Value().to_text(), "A1");
  EXPECT_EQ(r->Item(0).Caption(), "A1");
  EXPECT_TRUE(r->Item(1).Value().is_empty());
  EXPECT_EQ(r->Item(1).Caption(), "");
  EXPECT_EQ(r->Item(2).Value().as_double(), 1234.5);
  EXPECT_EQ(r->Item(2).Caption(), "R$ 1.234,50");
  // Added at the top level and shown: the grid was repopulated.
  ASSERT_EQ(rpt.Rows().Count(), 1);
  EXPECT_EQ(rpt.Rows().Row(0).Record(), r);
  EXPECT_TRUE(b.pending().empty());
}

TEST_F(RowBuilderTest, CaptionComesFromTheFormatThenTheTextThenTheValue) {
  const vb::DateTime march5 = vb::DateSerial(2024, 3, 5);
  struct Case {
    vb::Variant value;
    const char* caption;
    const char* format;
    const char* shown;
  } cases[] = {
      {march5, "ignored", "dd/MM/yyyy", "05/03/2024"},
      {12.5, "doze e meio", "", "doze e meio"},
      {12.5, "", "", "12,5"},
      {vb::Variant::null(), "", "dd/MM/yyyy", ""},
      {vb::Variant::null(), "vazio", "", "vazio"},
  };
  for (const Case& c : cases) {
    Cls_CodeJock_Report b;
    b.AddItem(0, c.value, c.caption, c.format);
    ui::ReportRecord* r = b.UpdateItem(rpt, nullptr);
    EXPECT_EQ(r->Item(0).Caption(), c.shown) << c.shown;
    EXPECT_EQ(r->Item(0).Value().kind(), c.value.kind());
  }
  Cls_CodeJock_Report b;
  b.AddItem(0, march5, "", "dd/MM/yyyy");
  EXPECT_EQ(b.UpdateItem(rpt)->Item(0).Value().as_date(), march5);
}

TEST_F(RowBuilderTest, NullWithoutCaptionOrFormatIsInvalidUseOfNull) {
  Cls_CodeJock_Report b;
  EXPECT_EQ(voq::test::error_of([&] { b.AddItem(0, vb::Variant::null(), "", ""); }),
            vb::kInvalidUseOfNull);
  EXPECT_TRUE(b.pending().empty());
}

TEST_F(RowBuilderTest, NothingAddedGivesNoRowAndNoRepopulate) {
  rpt.Records().Add();  // a record not yet shown: a populate would list it
  Cls_CodeJock_Report b;
  EXPECT_EQ(b.UpdateItem(rpt, nullptr), nullptr);
  EXPECT_EQ(b.UpdateItemHeader(rpt, nullptr), nullptr);
  EXPECT_EQ(rpt.Records().Count(), 1);
  EXPECT_EQ(rpt.Rows().Count(), 0);
}

TEST_F(RowBuilderTest, ParentHeaderAndFooterTargets) {
  Cls_CodeJock_Report top;
  top.AddItem(1, "pai", "", "");
  ui::ReportRecord* parent = top.UpdateItem(rpt);

  Cls_CodeJock_Report child;
  child.AddItem(1, "filho", "", "");
  ui::ReportRecord* c = child.UpdateItem(rpt, parent);
  EXPECT_EQ(rpt.Records().Count(), 1);
  ASSERT_EQ(parent->Childs().Count(), 1);
  EXPECT_EQ(&parent->Childs().Record(0), c);
  EXPECT_EQ(c->ItemCount(), 3);

  Cls_CodeJock_Report header;
  header.AddItem(1, "SALDO ANTERIOR", "", "");
  ui::ReportRecord* h = header.UpdateItemHeader(rpt);
  Cls_CodeJock_Report footer;
  footer.AddItem(2, 10.0, "", "");
  ui::ReportRecord* f = footer.UpdateItemFooter(rpt);
  ASSERT_EQ(rpt.HeaderRecords().Count(), 1);
  ASSERT_EQ(rpt.FooterRecords().Count(), 1);
  EXPECT_EQ(&rpt.HeaderRecords().Record(0), h);
  EXPECT_EQ(&rpt.FooterRecords().Record(0), f);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(h->Item(i).Editable());
    EXPECT_FALSE(f->Item(i).Editable());
  }
  EXPECT_TRUE(c->Item(1).Editable());
  EXPECT_EQ(rpt.Records().Count(), 1);
}

TEST_F(RowBuilderTest, AParentOfAnotherGridIsRefused) {
  ui::ReportControl other{&form, "rptOutro"};
  other.Columns().Add(0, "X", 10);
  Cls_CodeJock_Report a;
  a.AddItem(0, "x", "", "");
  ui::ReportRecord* foreign = a.UpdateItem(other);
  Cls_CodeJock_Report b;
  b.AddItem(0, "y", "", "");
  EXPECT_THROW(b.UpdateItem(rpt, foreign), vb::RuntimeError);
  EXPECT_EQ(foreign->Childs().Count(), 0);
}

TEST_F(RowBuilderTest, AGridWithoutColumnsGetsARecordWithoutCells) {
  ui::ReportControl empty{&form, "rptVazio"};
  Cls_CodeJock_Report b;
  b.AddItem(0, "x", "", "");
  ui::ReportRecord* r = b.UpdateItem(empty);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->ItemCount(), 0);
  EXPECT_EQ(empty.Rows().Count(), 1);
}

TEST_F(RowBuilderTest, ExpandGroupsListsEveryRecord) {
  for (const char* name : {"B", "A", "B"}) {
    Cls_CodeJock_Report b;
    b.AddItem(1, name, "", "");
    b.UpdateItem(rpt);
  }
  rpt.GroupsOrder().Add(rpt.Columns().Column(1));
  rpt.Populate();
  for (ui::ReportRow* row : rpt.Rows()) row->SetExpanded(false);
  ASSERT_EQ(rpt.Rows().Count(), 2);
  Cls_CodeJock().Report_ExpandGroups(rpt);
  int records = 0;
  for (ui::ReportRow* row : rpt.Rows()) {
    if (!row->GroupRow()) ++records;
  }
  EXPECT_EQ(records, 3);
}

}  // namespace
