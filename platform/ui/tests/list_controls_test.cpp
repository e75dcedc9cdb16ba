// Combo, list, option and check boxes: which code and user changes raise Click, Change and
// ItemCheck, and the list rules (sorting, NewIndex, ListIndex, Text of drop-down lists).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/testing/support.h"
#include "platform/ui/ui.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/error.h"

namespace ui {
namespace {

using ::testing::ElementsAre;
using voq::test::error_of;

class ListControlsTest : public ::testing::Test {
 protected:
  void SetUp() override { form.Show(); }
  ui_test::TestHost host;
  Form form{"frmListas"};
  std::vector<std::string> events;
};

TEST_F(ListControlsTest, SortedComboPlacesEntriesAndReportsNewIndex) {
  ComboBox cbo(&form, "cboUF");
  cbo.SetSorted(true);
  cbo.AddItem("SP");
  cbo.AddItem("mg");
  cbo.AddItem("RJ");
  cbo.SetItemData(cbo.NewIndex(), 33);
  cbo.AddItem("Ágata");
  EXPECT_EQ(cbo.NewIndex(), 0);  // accents sort with their letter
  EXPECT_EQ(cbo.List(1), "mg");
  EXPECT_EQ(cbo.ItemData(2), 33);
  cbo.SetText("ÁGATA");  // letter case ignored, accents included
  EXPECT_EQ(cbo.ListIndex(), 0);
}

TEST_F(ListControlsTest, ComboClickFollowsListIndexChanges) {
  ComboBox cbo(&form, "cboDatabase");
  for (const char* s : {"EMPRESA A", "EMPRESA B"}) cbo.AddItem(s);
  cbo.Click = [&] { events.push_back("Click " + cbo.Text()); };
  cbo.DropDown = [&] { events.push_back("DropDown"); };
  cbo.SetListIndex(1);
  cbo.SetListIndex(1);       // unchanged: no Click
  cbo.SetText("empresa a");  // a drop-down list selects the entry of that text
  cbo.user_select(1);
  EXPECT_THAT(events,
              ElementsAre("Click EMPRESA B", "Click EMPRESA A", "DropDown", "Click EMPRESA B"));
  EXPECT_EQ(error_of([&] { cbo.SetText("OUTRA"); }), 383);
  EXPECT_EQ(error_of([&] { cbo.SetListIndex(2); }), 380);
  cbo.Clear();
  EXPECT_EQ(cbo.ListIndex(), -1);
  EXPECT_EQ(cbo.Text(), "");
}

TEST_F(ListControlsTest, EditableComboTypesAndMatchesEntries) {
  ComboBox cbo(&form, "cboCidade", vbComboDropdown);
  cbo.AddItem("Santos");
  cbo.Change = [&] { events.push_back("Change " + cbo.Text()); };
  cbo.user_type("Santos");
  EXPECT_EQ(cbo.ListIndex(), 0);
  cbo.user_type("!");
  EXPECT_EQ(cbo.ListIndex(), -1);
  EXPECT_EQ(events.size(), 7u);
  EXPECT_EQ(events.back(), "Change Santos!");
}

TEST_F(ListControlsTest, TypingIntoADropDownListChoosesTheEntryTheRunBegins) {
  struct Case {
    int before;
    const char* typed;
    int chosen;
  } cases[] = {
      {-1, "ativo", 0},                 // the whole word, not its last letters
      {-1, "in", 1},    {0, "ABE", 2},  // letter case set aside
      {-1, "a", 0},     {0, "aa", 2},   // a letter again walks on to the next entry it begins
      {2, "a", 2},                      // one letter from an entry it begins keeps it
      {1, "x", 1},                      // nothing begins so: the choice stays
  };
  // One list a case, all alive at once: each run is typed into a list of its own.
  std::vector<std::unique_ptr<ComboBox>> lists;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ComboBox& cbo = *lists.emplace_back(std::make_unique<ComboBox>(&form, "cboSituacao"));
    for (const char* e : {"Ativo", "Inativo", "Aberto"}) cbo.AddItem(e);
    cbo.SetListIndex(c.before);
    cbo.user_type(c.typed);
    EXPECT_EQ(cbo.ListIndex(), c.chosen);
  }
}

TEST_F(ListControlsTest, OptionButtonsOfOneContainerFormAGroup) {
  Frame fra(&form, "fraFiltro");
  OptionButton optTodos(&form, "optTodos"), optAtivos(&form, "optAtivos");
  OptionButton optOutro(&form, "optOutro");
  optTodos.SetContainer(&fra);
  optAtivos.SetContainer(&fra);
  optTodos.SetValue(true);
  optOutro.SetValue(true);
  optAtivos.Click = [&] { events.push_back("optAtivos_Click"); };
  optAtivos.user_click();
  optAtivos.user_click();  // already chosen: no Click
  EXPECT_FALSE(optTodos.Value());
  EXPECT_TRUE(optOutro.Value());
  EXPECT_THAT(events, ElementsAre("optAtivos_Click"));
}

TEST_F(ListControlsTest, CheckBoxValuesAndClicks) {
  CheckBox chk(&form, "chkIncluso");
  chk.Click = [&] { events.push_back(std::to_string(chk.Value())); };
  chk.SetValue(vbGrayed);
  chk.user_click();  // grayed turns unchecked
  chk.user_click();
  EXPECT_THAT(events, ElementsAre("2", "0", "1"));
  EXPECT_EQ(error_of([&] { chk.SetValue(3); }), 380);
}

TEST_F(ListControlsTest, CheckBoxListTicksEntriesWithItemCheck) {
  ListBox lst(&form, "lstGrupos");
  lst.SetStyle(vbListBoxCheckbox);
  for (const char* s : {"Vendas", "Compras", "Fiscal"}) lst.AddItem(s);
  lst.ItemCheck = [&](int item) { events.push_back("ItemCheck " + std::to_string(item)); };
  lst.user_check(2, true);
  lst.user_check(0, true);
  lst.user_check(2, false);
  EXPECT_THAT(events, ElementsAre("ItemCheck 2", "ItemCheck 0", "ItemCheck 2"));
  EXPECT_EQ(lst.SelCount(), 1);
  EXPECT_TRUE(lst.Selected(0));
}

TEST_F(ListControlsTest, SingleSelectionListSelectsWhatListIndexPointsAt) {
  ListBox lst(&form, "lstItens");
  for (const char* s : {"a", "b"}) lst.AddItem(s);
  lst.SetListIndex(1);
  lst.SetListIndex(0);
  EXPECT_EQ(lst.SelCount(), 1);
  EXPECT_EQ(lst.Text(), "a");
  lst.RemoveItem(0);
  EXPECT_EQ(lst.ListIndex(), -1);
}

}  // namespace
}  // namespace ui
