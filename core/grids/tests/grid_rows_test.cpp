// Row operations of report grids: ticking a column in every listed row, merging runs of equal
// cells, moving a row up and down, copying the grid's text and colouring editable columns.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>

#include "core/grids/tests/grid_support.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"

namespace voq::test {
namespace {

using ::testing::ElementsAre;

// GoogleTest builds a new fixture for each test, so the grid starts with the three columns of
// GridFixture and no rows.
class RowsTest : public GridFixture, public ::testing::Test {
 protected:
  // Reads the records and not the listed rows, so that rows inside a collapsed group are reported
  // too, in the order they were added.
  std::vector<bool> ticks(int item) {
    std::vector<bool> out;
    for (int i = 0; i < rpt.Records().Count(); ++i) {
      out.push_back(rpt.Records().Record(i).Item(item).Checked());
    }
    return out;
  }
};

TEST_F(RowsTest, MarcarTicksEveryListedRowAndKeepsTheGroupsAsTheyWere) {
  add("ACME", 1.0);
  add("Beta", 2.0);
  add("ACME", 3.0);
  add("Gama", 4.0);
  // Each record gets a checkbox, so a row left unticked below was skipped for not being listed and
  // not for lack of a box.
  for (int i = 0; i < 4; ++i) rpt.Records().Record(i).Item(2).SetHasCheckbox(true);
  group_by(0);
  // With the groups open the list is ACME, its two records, then Beta's group at index 3.
  rpt.Rows().Row(3).SetExpanded(false);  // Beta
  ASSERT_THAT(shown(), ElementsAre("Cliente: ACME", "ACME/1/", "ACME/3/", "Cliente: Beta",
                                   "Cliente: Gama", "Gama/4/"));

  Cls_CodeJock().Marcar(rpt, 2);
  EXPECT_THAT(ticks(2), ElementsAre(true, false, true, true));  // Beta's row is not listed
  EXPECT_THAT(shown(), ElementsAre("Cliente: ACME", "ACME/1/", "ACME/3/", "Cliente: Beta",
                                   "Cliente: Gama", "Gama/4/"));
  // Collapsing ACME takes its two ticked records off the list, so Desmarcar reaches Gama's alone
  // and the ticks of records 0 and 2 stay.
  rpt.Rows().Row(0).SetExpanded(false);
  Cls_CodeJock().Desmarcar(rpt, 2);
  EXPECT_THAT(ticks(2), ElementsAre(true, false, true, false));
  EXPECT_THAT(shown(), ElementsAre("Cliente: ACME", "Cliente: Beta", "Cliente: Gama", "Gama/4/"));
}

// Runs are pairs of first and last row. Single rows give no merge, "a" and "A" count as different,
// and blank cells join each other just when merge_empty is set.
TEST_F(RowsTest, MergeRowsJoinsRunsOfEqualCaptions) {
  struct Case {
    std::vector<const char*> texts;
    bool merge_empty;
    std::vector<std::array<int, 2>> runs;
  } cases[] = {
      {{"A", "A", "B", "B", "B", "C"}, false, {{0, 1}, {2, 4}}},
      {{"A", "", "", "a", "A"}, false, {}},
      {{"A", "", "", "B", "B"}, true, {{1, 2}, {3, 4}}},
  };
  for (const Case& c : cases) {
    // A grid of its own for each case, so that merges made for an earlier case are not counted.
    ui::ReportControl grid{&form, "rptMerge"};
    grid.Columns().Add(0, "Nota", 40);
    grid.Columns().Add(1, "Item", 40);
    for (const char* t : c.texts) {
      Cls_CodeJock_Report row;
      row.AddItem(0, t);
      row.AddItem(1, "x");
      row.UpdateItem(grid, nullptr);
    }
    // Column 1 is merged along with column 0. It holds "x" in each row, so its own run would cover
    // the whole grid; the expected merges show that it follows the runs of column 0 instead.
    Cls_CodeJock().Merge_Rows(grid, 0, c.merge_empty, {1});
    std::vector<std::array<int, 4>> expected;
    for (auto [from, to] : c.runs) {
      expected.push_back({from, to, 0, 0});
      expected.push_back({from, to, 1, 1});
    }
    std::vector<std::array<int, 4>> merged;
    for (const ui::ReportMerge& m : grid.merges())
      merged.push_back({m.row_from, m.row_to, m.col_from, m.col_to});
    EXPECT_EQ(merged, expected) << c.texts.size();
  }
}

TEST_F(RowsTest, LineUpAndDownMoveTheContentAndTheSelection) {
  add("A", 1.0);
  add("B", 2.0);
  add("C", 3.0);
  rpt.Records().Record(0).Item(0).SetBackColor(ui::vbRed);  // stays with its row
  form.Show();
  Cls_CodeJock grid;
  // The first row cannot go up nor the last one down: both calls leave the order as it was.
  grid.RPT_Line_Up(rpt, 0);
  grid.RPT_Line_Down(rpt, 2);
  EXPECT_THAT(shown(), ElementsAre("A/1/", "B/2/", "C/3/"));

  // A changes places with B, and the selection goes with A to index 1.
  grid.RPT_Line_Down(rpt, 0);
  EXPECT_THAT(shown(), ElementsAre("B/2/", "A/1/", "C/3/"));
  ASSERT_EQ(rpt.SelectedRows().Count(), 1);
  EXPECT_EQ(rpt.SelectedRows().Row(0).Index(), 1);
  // Cell values move between the records but the colour does not: record 0 is still red though it
  // now shows B.
  EXPECT_EQ(rpt.Records().Record(0).Item(0).BackColor(), ui::vbRed);
  EXPECT_EQ(rpt.Records().Record(1).Item(1).Value().as_double(), 1.0);

  // C goes from index 2 to 1, which pushes A to the end.
  grid.RPT_Line_Up(rpt, 2);
  EXPECT_THAT(shown(), ElementsAre("B/2/", "C/3/", "A/1/"));
  EXPECT_EQ(rpt.SelectedRows().Row(0).Index(), 1);
}

TEST_F(RowsTest, CopyTextGivesTheVisibleColumnsOfEachRow) {
  add("ACME", 1.5, 2);
  add("Beta", 3.0, 4);
  rpt.Columns().Find(1)->SetVisible(false);
  rpt.Columns().Find(2)->MoveTo(0);
  Cls_CodeJock().Copy_Text(rpt);
  // Cells come in column order, not item order, each followed by a tab, the last one too, and each
  // row ends in CR LF. The hidden value column is left out.
  EXPECT_EQ(host.clipboard(), "2\tACME\t\r\n4\tBeta\t\r\n");

  // A group row is copied as an empty line, so each of the two groups puts one "\r\n" before its
  // record.
  group_by(0);
  Cls_CodeJock().Copy_Text(rpt);
  EXPECT_EQ(host.clipboard(), "\r\n2\tACME\t\r\n\r\n4\tBeta\t\r\n");
}

TEST_F(RowsTest, EditableColumnsAreHighlighted) {
  add("ACME", 1.0, 2);
  add("Beta", 3.0, 4);
  rpt.Columns().Find(0)->SetEditable(false);
  rpt.Records().Record(1).Item(2).SetBackColor(ui::vbRed);
  const ui::Color grey = static_cast<ui::Color>(Session().HighlightColor);
  // An except of -1 leaves no column out. The third case colours the text instead of the
  // background, so the red cell stays red there even though only_unset is false.
  struct Case {
    short except;
    bool fore;
    bool only_unset;
    ui::Color back_1_2;  // background of the second row's quantity
    ui::Color back_0_1;
    ui::Color fore_0_2;
  } cases[] = {
      {-1, false, true, ui::vbRed, grey, ui::kDefaultColor},
      {-1, false, false, grey, grey, ui::kDefaultColor},
      {1, true, false, ui::vbRed, ui::kDefaultColor, grey},
  };
  for (const Case& c : cases) {
    // Clears what the previous case coloured; otherwise its highlight would count as a colour
    // already set when only_unset is true.
    for (int r = 0; r < 2; ++r) {
      for (int i = 0; i < 3; ++i) {
        rpt.Records().Record(r).Item(i).SetForeColor(ui::kDefaultColor);
        if (!(r == 1 && i == 2)) rpt.Records().Record(r).Item(i).SetBackColor(ui::kDefaultColor);
      }
    }
    rpt.Records().Record(1).Item(2).SetBackColor(ui::vbRed);
    Cls_CodeJock().Destacar_Colunas_Editaveis(rpt, c.except, c.fore, c.only_unset);
    EXPECT_EQ(rpt.Records().Record(1).Item(2).BackColor(), c.back_1_2) << c.except << c.fore;
    EXPECT_EQ(rpt.Records().Record(0).Item(1).BackColor(), c.back_0_1) << c.except << c.fore;
    EXPECT_EQ(rpt.Records().Record(0).Item(2).ForeColor(), c.fore_0_2) << c.except << c.fore;
    // Column 0 is not editable, so its background stays at the default in all the cases.
    EXPECT_EQ(rpt.Records().Record(0).Item(0).BackColor(), ui::kDefaultColor);
  }
}

}  // namespace
}  // namespace voq::test
