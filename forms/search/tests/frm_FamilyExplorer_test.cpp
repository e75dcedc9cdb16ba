// The family tree picker on the real database: the levels shown, the filter on level-3
// descriptions (accents, case and awkward text set aside), what each way of closing hands back,
// and the keys that start a new filter from the tree.
#include "forms/screens/search/frm_FamilyExplorer.h"

#include <gtest/gtest.h>

#include <string>

#include "core/forms/voq_proc_forms_results.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "forms/screens/search/Cls_Search_Family.h"
#include "forms/search/tests/tree_outline.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"

namespace {

class FamilyExplorerTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    conn().execute(
        "INSERT INTO FamilyL1 (fal1_pkey, fal1_code, fal1_desc) VALUES"
        " ('0101', '01', 'FERRAGENS'), ('0102', '02', 'ÁGUA E GÁS'), ('0199', '99', 'VENDA')");
    conn().execute(
        "INSERT INTO FamilyL2 (fal2_pkey, fal2_fal1_fkey, fal2_code, fal2_desc) VALUES"
        " ('010101', '0101', '01', 'PARAFUSOS'), ('010102', '0101', '02', 'PREGOS'),"
        " ('010201', '0102', '01', 'REGISTROS'), ('019901', '0199', '01', 'BALCÃO')");
    conn().execute(
        "INSERT INTO FamilyL3 (fal3_pkey, fal3_fal2_fkey, fal3_code, fal3_desc) VALUES"
        " ('01010101', '010101', '01', 'SEXTAVADO'), ('01010102', '010101', '02', 'D''AGUA'),"
        " ('01010201', '010102', '01', 'PREGO 100%'), ('01020101', '010201', '01', 'REGISTRO DE "
        "GÁS'),"
        " ('01990101', '019901', '01', 'BALCÃO GÁS')");
  }

  // The tree the dialog shows at that depth after Enter on that filter.
  std::string tree_for(int level, const std::string& filter) {
    frm_FamilyExplorer dialog;
    dialog.FamilyLevel = level;
    dialog.txtFilter.SetText(filter);
    dialog.Load();
    return voq::test::outline(dialog.tvwExplorer);
  }

  ui_test::TestHost host;
};

const char* const kAllLevels =
    "ROOT Famílias\n"
    "  F02 ÁGUA E GÁS\n"
    "    F0201 REGISTROS\n"
    "      F020101 REGISTRO DE GÁS\n"
    "  F01 FERRAGENS\n"
    "    F0101 PARAFUSOS\n"
    "      F010102 D'AGUA\n"
    "      F010101 SEXTAVADO\n"
    "    F0102 PREGOS\n"
    "      F010201 PREGO 100%\n";

TEST_F(FamilyExplorerTest, TheTreeShowsTheLevelsAskedAndTheBranchesToMatchingLevel3Families) {
  struct Case {
    int level;
    std::string filter;
    std::string tree;
  } cases[] = {
      {3, "", kAllLevels},
      {0, "", kAllLevels},  // a level out of range shows three
      {4, "", kAllLevels},
      {1, "", "ROOT Famílias\n  F02 ÁGUA E GÁS\n  F01 FERRAGENS\n"},
      {2, "sext", "ROOT Famílias\n  F01 FERRAGENS\n    F0101 PARAFUSOS\n"},
      {3, "gas",  // accents and case set aside; the direct-sale family never listed
       "ROOT Famílias\n  F02 ÁGUA E GÁS\n    F0201 REGISTROS\n      F020101 REGISTRO DE GÁS\n"},
      {3, "parafusos", "ROOT Famílias\n"},  // level-2 descriptions are not searched
      {3, "D'AG", "ROOT Famílias\n  F01 FERRAGENS\n    F0101 PARAFUSOS\n      F010102 D'AGUA\n"},
      {1, "0%", "ROOT Famílias\n  F01 FERRAGENS\n"},
      {3, "\\", "ROOT Famílias\n"},
      {3, "x' OR '1'='1", "ROOT Famílias\n"},
      {3, std::string(500, 'Z'), "ROOT Famílias\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.filter.substr(0, 20));
    EXPECT_EQ(tree_for(c.level, c.filter), c.tree);
  }
  EXPECT_TRUE(host.dialogs().empty()) << "no query failed";
}

TEST_F(FamilyExplorerTest, TheSearchReturnsTheLeafClickedInThisSearchOrNothing) {
  struct Case {
    const char* name;
    int level;
    std::function<void(frm_FamilyExplorer&)> user;
    std::string key;
  } cases[] = {
      {"leaf, then its group, then confirm", 3,
       [](frm_FamilyExplorer& d) {
         d.tvwExplorer.user_click(*d.tvwExplorer.Find("F010101"));
         d.tvwExplorer.user_click(*d.tvwExplorer.Find("F0101"));
         d.cmdClose.user_click();
       },
       "01010101"},
      {"a level-1 leaf", 1,
       [](frm_FamilyExplorer& d) { d.tvwExplorer.user_double_click(*d.tvwExplorer.Find("F02")); },
       "0102"},
      {"Enter on the tree", 3,
       [](frm_FamilyExplorer& d) {
         d.tvwExplorer.user_click(*d.tvwExplorer.Find("F020101"));
         d.user_key(ui::vbKeyReturn);
       },
       "01020101"},
      {"leaf, then cancel", 3,
       [](frm_FamilyExplorer& d) {
         d.tvwExplorer.user_click(*d.tvwExplorer.Find("F010101"));
         d.cmdCancel.user_click();
       },
       ""},
      {"only groups clicked", 3,
       [](frm_FamilyExplorer& d) {
         d.tvwExplorer.user_click(*d.tvwExplorer.Find("F01"));
         ui::Node& group = *d.tvwExplorer.Find("F0101");
         const bool was_open = group.Expanded();
         d.tvwExplorer.user_double_click(group);
         EXPECT_TRUE(d.Visible()) << "a group's double-click does not close";
         EXPECT_NE(group.Expanded(), was_open) << "it opens or closes the group";
         d.tvwExplorer.user_double_click(group);
         EXPECT_EQ(group.Expanded(), was_open);
         d.cmdClose.user_click();
       },
       ""},
      {"the root of a tree the filter emptied", 3,
       [](frm_FamilyExplorer& d) {
         d.txtFilter.user_type("NADA\r");
         d.tvwExplorer.user_double_click(*d.tvwExplorer.Find("ROOT"));
         EXPECT_TRUE(d.Visible());
         d.user_close();
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    core::form_results().sFamilyResult = "0199";  // a stale choice never counts
    host.on_modal<frm_FamilyExplorer>(c.user);
    Cls_Search_Family search;
    EXPECT_EQ(search.ShowSearch(c.level), !c.key.empty());
    EXPECT_EQ(search.FamilyKey(), c.key);
  }
}

TEST_F(FamilyExplorerTest, KeysOnTheTreeStartANewFilterThatEnterApplies) {
  host.on_modal<frm_FamilyExplorer>([](frm_FamilyExplorer& d) {
    EXPECT_EQ(d.ActiveControl(), &d.tvwExplorer);
    d.user_type("d");  // on the tree: the filter becomes "D", the tree stays as it was
    EXPECT_EQ(d.txtFilter.Text(), "D");
    EXPECT_EQ(d.ActiveControl(), &d.txtFilter);
    EXPECT_EQ(d.tvwExplorer.Count(), 10);
    d.user_type("e g");  // in the box, upper-cased
    EXPECT_EQ(d.txtFilter.Text(), "DE G");
    d.user_key(ui::vbKeyReturn);
    EXPECT_EQ(d.ActiveControl(), &d.tvwExplorer);
    EXPECT_EQ(d.tvwExplorer.Count(), 4);
    d.user_key(ui::vbKeyBack);
    EXPECT_EQ(d.txtFilter.Text(), "DE ");
    EXPECT_EQ(d.txtFilter.SelStart(), 3);
    d.user_key(ui::vbKeyReturn);
    d.tvwExplorer.user_click(*d.tvwExplorer.Find("F020101"));
    d.user_key(ui::vbKeyDown);  // an arrow acts on the tree, not on the filter
    EXPECT_EQ(d.txtFilter.Text(), "DE ");
    d.cmdClose.user_click();
  });
  Cls_Search_Family search;
  EXPECT_TRUE(search.ShowSearch(3));
  EXPECT_EQ(search.FamilyKey(), "01020101");

  // Esc on the tree goes back to the box; Esc in the box closes without a choice.
  host.on_modal<frm_FamilyExplorer>([](frm_FamilyExplorer& d) {
    d.tvwExplorer.user_click(*d.tvwExplorer.Find("F020101"));
    d.user_key(ui::vbKeyEscape);
    EXPECT_EQ(d.ActiveControl(), &d.txtFilter);
    EXPECT_TRUE(d.loaded());
    d.user_key(ui::vbKeyEscape);
    EXPECT_FALSE(d.loaded());
  });
  EXPECT_FALSE(search.ShowSearch(3));
}

}  // namespace
