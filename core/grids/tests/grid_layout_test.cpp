// Report-grid layouts kept per form, grid, user and suffix in the per-user settings store:
// order, visibility, sort directions and grouping come back; what is not saved, or no longer
// fits the grid, leaves the grid as it is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/grids/tests/grid_support.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/tests/startup_env.h"

namespace voq::test {
namespace {

using ::testing::ElementsAre;

class LayoutTest : public GridFixture, public ::testing::Test {
 protected:
  LayoutTest() {
    Session().UserKey = "#000000007";
    add("ACME", 10.0, 1);
    add("Beta", 5.0, 2);
  }
  ~LayoutTest() override { Session().UserKey.clear(); }
  // Item indexes in column order, "-" before the hidden ones, "v" after descending ones.
  std::vector<std::string> columns() {
    std::vector<std::string> out;
    for (int i = 0; i < rpt.Columns().Count(); ++i) {
      const ui::ReportColumn& c = rpt.Columns().Column(i);
      out.push_back(std::string(c.Visible() ? "" : "-") + std::to_string(c.ItemIndex()) +
                    (c.SortAscending() ? "" : "v"));
    }
    return out;
  }
  std::vector<int> grouping() {
    std::vector<int> out;
    for (ui::ReportColumn* c : rpt.GroupsOrder().columns()) out.push_back(c->ItemIndex());
    return out;
  }
  std::string stored(const std::string& suffix, const std::string& key) const {
    return core::GetUserSetting("VoqMarn", "frmPedidos.rptPedidos.#000000007.A." + suffix, key,
                                "<none>");
  }
  void reset_columns() {
    rpt.GroupsOrder().DeleteAll();
    for (int item : {0, 1, 2}) {
      ui::ReportColumn& c = *rpt.Columns().Find(item);
      c.MoveTo(item);
      c.SetVisible(true);
      c.SetSortAscending(true);
    }
  }
  UserFolders folders;
};

TEST_F(LayoutTest, SavedLayoutComesBackWithItsGrouping) {
  rpt.Columns().Find(2)->MoveTo(0);
  rpt.Columns().Find(1)->SetVisible(false);
  rpt.Columns().Find(0)->SetSortAscending(false);
  rpt.GroupsOrder().Add(*rpt.Columns().Find(2));
  rpt.GroupsOrder().Add(*rpt.Columns().Find(0));
  ASSERT_THAT(columns(), ElementsAre("2", "0v", "-1"));
  Cls_CodeJock().Save_Layout(form, rpt, "10.11.2015");
  EXPECT_EQ(stored("10.11.2015", "Order.0"), "2");
  EXPECT_EQ(stored("10.11.2015", "Visible.1"), "False");
  EXPECT_EQ(stored("10.11.2015", "Grouped.1"), "0");
  EXPECT_EQ(stored("10.11.2015", "Grouped.1.SortAscending"), "False");

  reset_columns();
  Cls_CodeJock().Load_Layout(form, rpt, "");  // another suffix: nothing saved there
  EXPECT_THAT(columns(), ElementsAre("0", "1", "2"));
  EXPECT_TRUE(grouping().empty());
  Cls_CodeJock().Load_Layout(form, rpt, "10.11.2015");
  EXPECT_THAT(columns(), ElementsAre("2", "0v", "-1"));
  EXPECT_THAT(grouping(), ElementsAre(2, 0));
  ASSERT_EQ(rpt.SelectedRows().Count(), 1);
  EXPECT_EQ(&rpt.SelectedRows().Row(0), &rpt.Rows().Row(0));
}

TEST_F(LayoutTest, ASuffixedSaveRemovesTheLayoutWithoutSuffix) {
  rpt.Columns().Find(1)->SetVisible(false);
  Cls_CodeJock().Save_Layout(form, rpt, "");
  ASSERT_EQ(stored("", "Visible.1"), "False");
  Cls_CodeJock().Save_Layout(form, rpt, "17042013_1408");
  EXPECT_EQ(stored("", "Visible.1"), "<none>");
  EXPECT_EQ(stored("", "Order.0"), "<none>");
  EXPECT_EQ(stored("17042013_1408", "Visible.1"), "False");

  // Deleting twice, or where nothing is saved, is no failure.
  Cls_CodeJock().Delete_Layout(form, rpt, "17042013_1408");
  Cls_CodeJock().Delete_Layout(form, rpt, "17042013_1408");
  EXPECT_EQ(stored("17042013_1408", "Visible.1"), "<none>");
}

TEST_F(LayoutTest, StoredValuesThatNoLongerFitLeaveTheGridAsItIs) {
  const std::string section = "frmPedidos.rptPedidos.#000000007.A.";
  struct Case {
    std::vector<std::pair<const char*, const char*>> keys;
    std::vector<std::string> columns;
    std::vector<int> grouping;
  } cases[] = {
      // An index the grid does not have, a text that is no number, a flag that is no flag.
      {{{"Order.0", "9"}, {"Order.1", "x"}, {"Visible.2", "talvez"}, {"Order.2", "2"}},
       {"0", "1", "2"},
       {}},
      // Grouping stops at the first level that is blank or beyond the columns.
      {{{"Grouped.0", "1"}, {"Grouped.1", "5"}, {"Grouped.2", "0"}}, {"0", "1", "2"}, {1}},
      {{{"Grouped.0", "1"}, {"Grouped.0.SortAscending", "False"}}, {"0", "1v", "2"}, {1}},
  };
  for (const Case& c : cases) {
    core::DeleteUserSetting("VoqMarn", section);
    reset_columns();
    for (auto [k, v] : c.keys) core::SaveUserSetting("VoqMarn", section, k, v);
    Cls_CodeJock().Load_Layout(form, rpt, "");
    EXPECT_EQ(columns(), c.columns) << c.keys[0].first;
    EXPECT_EQ(grouping(), c.grouping) << c.keys[0].first;
  }
}

TEST_F(LayoutTest, AtMostTwentyGroupingLevelsAreRestored) {
  for (int i = 3; i < 25; ++i) rpt.Columns().Add(i, "C" + std::to_string(i), 20);
  const std::string section = "frmPedidos.rptPedidos.#000000007.A.";
  for (int g = 0; g < 21; ++g) {
    core::SaveUserSetting("VoqMarn", section, "Grouped." + std::to_string(g),
                          std::to_string(g + 3));
  }
  Cls_CodeJock().Load_Layout(form, rpt, "");
  EXPECT_EQ(rpt.GroupsOrder().Count(), 20);
}

}  // namespace
}  // namespace voq::test
