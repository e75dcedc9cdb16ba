// Trees, list views, cell grids, the editable grid, command bars, toolbars and pop-up menus.
#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/testing/support.h"
#include "platform/ui/ui.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/error.h"

namespace ui {
namespace {

using ::testing::ElementsAre;
using voq::test::error_of;

// Drives grids, lists, bars and menus through the model: each test creates its controls on the
// shared form, lets its handlers append to events, and plays the user through the user_ calls.
// Where handlers are wired, the whole of events is compared in order, so an extra, missing or
// misplaced event fails the test. The host is declared before the form and therefore outlives it,
// and the controls, being locals of the test body, are gone before either.
class GridsBarsTest : public ::testing::Test {
 protected:
  ui_test::TestHost host;
  Form form{"frmGrades"};
  std::vector<std::string> events;
};

TEST_F(GridsBarsTest, TreeNodesHangUnderTheirParentsByKey) {
  TreeView tvw(&form, "tvwFamilias");
  tvw.Add(nullptr, tvwLast, "F1", "Tintas");
  tvw.Add("F1", tvwChild, "F11", "Acrílicas");
  tvw.Add("F1", tvwChild, "F12", "Esmaltes");
  // tvwPrevious makes the new node a sibling just before F12, not a child of it, so the order
  // under F1 becomes F11, F10, F12. The path and the count of three below rest on that.
  Node& first = tvw.Add("F12", tvwPrevious, "F10", "Primers");
  EXPECT_EQ(first.FullPath(), "Tintas\\Primers");
  EXPECT_EQ(first.Next()->Key(), "F12");
  EXPECT_EQ(tvw.Find("F1")->Children(), 3);
  // Keys are unique across the whole tree; the refused node is not added.
  EXPECT_EQ(error_of([&] { tvw.Add("F1", tvwChild, "F11", "Outra"); }), 35602);
  // Removing a node takes its whole branch: F1 and its three children leave a count of 0.
  tvw.Remove(*tvw.Find("F1"));
  EXPECT_EQ(tvw.Count(), 0);
  // The removed keys are free again; so are all of them after Clear.
  EXPECT_EQ(tvw.Find("F11"), nullptr);
  tvw.Add(nullptr, tvwLast, "F11", "De novo");
  tvw.Clear();
  EXPECT_EQ(tvw.Find("F11"), nullptr);
  EXPECT_EQ(tvw.Add(nullptr, tvwLast, "F11", "Outra vez").Text(), "Outra vez");
}

TEST_F(GridsBarsTest, TreeUserActionsRaiseTheirEvents) {
  TreeView tvw(&form, "tvwMenu");
  tvw.SetCheckboxes(true);
  Node& root = tvw.Add(nullptr, tvwLast, "R", "Raiz");
  tvw.Add(&root, tvwChild, "C", "Filho");
  tvw.NodeCheck = [&](Node& n) { events.push_back("NodeCheck " + n.Key()); };
  tvw.Expand = [&](Node& n) { events.push_back("Expand " + n.Key()); };
  tvw.Collapse = [&](Node& n) { events.push_back("Collapse " + n.Key()); };
  form.Show();
  tvw.user_expand(root, true);
  tvw.user_check(*tvw.Find("C"), true);
  tvw.user_expand(root, false);
  // C has no children, so there is nothing to open: the action throws and raises no Expand.
  EXPECT_THROW(tvw.user_expand(*tvw.Find("C"), true), UserActionError);
  EXPECT_THAT(events, ElementsAre("Expand R", "NodeCheck C", "Collapse R"));
}

TEST_F(GridsBarsTest, SortedListViewKeepsItemsInTheSortColumnsOrder) {
  ListView lvw(&form, "lvwItens");
  lvw.AddColumn(-1, "", "Produto");
  lvw.AddColumn(-1, "", "Qtde");
  // The text serves as the key too, which is what lets Find("Borracha") work further down.
  for (auto [text, qty] : {std::pair{"caneta", "3"}, {"Borracha", "1"}, {"apontador", "2"}}) {
    lvw.AddItem(-1, text, text).SetSubItems(1, qty);
  }
  lvw.SetSorted(true);
  EXPECT_EQ(lvw.Item(1).Text(), "apontador");  // letter case ignored
  // Key 1 is the first sub-item, Qtde. Descending gives 3, 2, 1, that is caneta, apontador,
  // Borracha, so Borracha ends at index 3.
  lvw.SetSortKey(1);
  lvw.SetSortOrder(lvwDescending);
  EXPECT_EQ(lvw.Item(1).Text(), "caneta");
  EXPECT_EQ(lvw.Find("Borracha")->Index(), 3);
  // Only sub-item 1 was set; reading one beyond it gives an empty text and no error.
  EXPECT_EQ(lvw.Item(2).SubItems(5), "");
}

// Rows added by their texts are items like any other once code asks for them: texts, keys,
// order, state and selection, and the list's reading of them without making them.
TEST_F(GridsBarsTest, ListViewRowsAddedByTheirTextsActAsItems) {
  ListView lvw(&form, "lvwClientes");
  lvw.SetSorted(true);
  lvw.AddRow("K2", {"caneta", "3", "", "azul"});
  lvw.AddItem(-1, "K1", "Borracha").SetSubItems(1, "1");
  lvw.AddRow("", {"apontador"});
  lvw.AddRow("K3", {"Caneta", "2"});  // equal to "caneta" without regard to case: after it
  // No item exists yet for apontador, which came in by AddRow. This must be asked before Find or
  // Item touches the row, since those make the item.
  EXPECT_EQ(lvw.made_item(1), nullptr);
  std::vector<std::string> order;
  // text_at reads by position, column 0 being the item's own text, and works for rows with or
  // without an item.
  for (int i = 1; i <= lvw.ItemCount(); ++i) order.emplace_back(lvw.text_at(i, 0));
  EXPECT_THAT(order, ElementsAre("apontador", "Borracha", "caneta", "Caneta"));
  EXPECT_EQ(lvw.text_at(3, 3), "azul");
  EXPECT_EQ(lvw.text_at(3, 9), "");

  // Keys are checked whichever way an item came, and free again once it goes.
  for (auto add : std::vector<std::function<void()>>{[&] { lvw.AddRow("K2", {"x"}); },
                                                     [&] { lvw.AddItem(-1, "K1", "x"); },
                                                     [&] { lvw.AddItem(99, "K3", "x"); }}) {
    // In the third case 99 is also far past the end, yet the duplicate key is the error reported.
    EXPECT_EQ(error_of(add), 35602);
  }
  EXPECT_EQ(lvw.ItemCount(), 4);
  EXPECT_EQ(lvw.Find("K9"), nullptr);
  EXPECT_EQ(lvw.Find("")->Text(), "apontador");

  // Find makes the item for K2, and made_item(3) must then give that same object, not a second
  // one.
  ListItem& pen = *lvw.Find("K2");
  EXPECT_EQ(pen.Index(), 3);
  EXPECT_EQ(pen.SubItems(1), "3");
  EXPECT_EQ(pen.SubItems(3), "azul");
  EXPECT_EQ(pen.SubItems(4), "");
  EXPECT_EQ(lvw.made_item(3), &pen);
  pen.SetChecked(true);
  pen.SetSelected(true);
  lvw.Item(1).SetSelected(true);  // one selection: the pen's goes
  EXPECT_FALSE(pen.Selected());
  EXPECT_EQ(lvw.SelectedItem(), &lvw.Item(1));

  // A made item keeps its state and reference as the order changes around it.
  lvw.SetSortKey(1);
  // Column 1 now reads 3, 2, 1 and an empty text last, which moves the pen from 3 to 1.
  lvw.SetSortOrder(lvwDescending);
  order.clear();
  for (int i = 1; i <= lvw.ItemCount(); ++i) order.emplace_back(lvw.text_at(i, 1));
  EXPECT_THAT(order, ElementsAre("3", "2", "1", ""));
  EXPECT_EQ(pen.Index(), 1);
  EXPECT_TRUE(lvw.made_item(1)->Checked());
  // Writing to the sort column reorders at once: the rows are now 2, 1, 0 and empty, so the pen
  // drops to position 3.
  pen.SetSubItems(1, "0");
  EXPECT_EQ(pen.Index(), 3);
  EXPECT_EQ(lvw.text_at(3, 1), "0");

  // The pen's item goes here, so the reference must not be used from this point on.
  lvw.RemoveItem(pen.Index());
  lvw.AddRow("K2", {"lápis"});
  EXPECT_EQ(lvw.Find("K2")->Text(), "lápis");
  lvw.ClearItems();
  EXPECT_EQ(lvw.Find("K3"), nullptr);
  lvw.AddRow("K3", {"nova"});
  EXPECT_EQ(lvw.Item(1).Key(), "K3");
}

TEST_F(GridsBarsTest, FlexGridCellsRowsAndCurrentCell) {
  // One row and three columns to start with: row 0 is the fixed one, and AddItem appends below it,
  // splitting its text at the tabs.
  FlexGrid grd(&form, "grdParcelas", 1, 3);
  grd.AddItem("1\t10/03/2024\t100,00");
  grd.AddItem("2\t10/04/2024");
  EXPECT_EQ(grd.Rows(), 3);
  EXPECT_EQ(grd.TextMatrix(2, 1), "10/04/2024");
  EXPECT_EQ(grd.TextMatrix(2, 2), "");
  grd.LeaveCell = [&] { events.push_back("LeaveCell"); };
  grd.EnterCell = [&] { events.push_back("EnterCell"); };
  grd.RowColChange = [&] { events.push_back("RowColChange"); };
  form.Show();
  grd.user_click_cell(2, 2);
  // The colour goes to the current cell, which the click has just moved to (2, 2).
  grd.SetCellBackColor(vbYellow);
  EXPECT_EQ(grd.cell(2, 2).back_color, vbYellow);
  EXPECT_THAT(events, ElementsAre("LeaveCell", "EnterCell", "RowColChange"));
  EXPECT_THROW(grd.user_click_cell(0, 1), UserActionError);  // a fixed cell
  grd.RemoveItem(1);
  // After the first removal only row 1 is left beside the fixed row, and the last such row cannot
  // be removed.
  EXPECT_EQ(error_of([&] { grd.RemoveItem(1); }), 30015);
  EXPECT_EQ(error_of([&] { grd.TextMatrix(5, 0); }), 381);
}

TEST_F(GridsBarsTest, EditFlexValidatesEditsThroughItsEvent) {
  EditFlex grd(&form, "cefParametros", 3, 2);
  grd.SetColMask(0, "##/##/####");
  grd.SetColList(1, {{"S", "Sim"}, {"N", "Não"}});
  // The handler gets the text by reference, so it can replace what is stored as well as refuse it:
  // row 2 is turned down, and "Sim" is swapped for "Não".
  grd.ValidateCell = [&](int row, int, std::string& text, bool& accept) {
    if (row == 2) accept = false;
    if (text == "Sim") text = "Não";
  };
  grd.AfterEdit = [&](int row, int col) {
    events.push_back(std::to_string(row) + "," + std::to_string(col));
  };
  form.Show();
  EXPECT_TRUE(grd.user_edit(1, 0, "01022024"));
  // A refusal by the handler returns false, leaves the cell empty and raises no AfterEdit; an
  // entry outside the column's list throws instead.
  EXPECT_FALSE(grd.user_edit(2, 0, "01022024"));
  EXPECT_TRUE(grd.user_edit(1, 1, "Sim"));
  EXPECT_THROW(grd.user_edit(1, 1, "Talvez"), UserActionError);
  EXPECT_THROW(grd.user_edit(0, 0, "01022024"), UserActionError);  // the caption row
  EXPECT_EQ(grd.TextMatrix(1, 0), "01/02/2024");
  EXPECT_EQ(grd.TextMatrix(2, 0), "");
  // The key belongs to the text the handler put in, so choosing "Sim" ends as N.
  EXPECT_EQ(grd.CellKey(1, 1), "N");
  EXPECT_THAT(events, ElementsAre("1,0", "1,1"));
}

TEST_F(GridsBarsTest, CommandBarsExecuteOnlyReachableControls) {
  CommandBars bars(&form, "CommandBars");
  CommandBarControl& file = bars.ActiveMenuBar().Controls().Add(xtpControlPopup, 1, "&Cadastros");
  CommandBarControl& clientes = file.Controls().Add(xtpControlButton, 101, "Clientes");
  clientes.SetParameter("CALL_Cadastro_Clientes");
  CommandBar& tools = bars.Add("Cadastro");
  tools.Controls().Add(xtpControlButton, 30, "Salvar").SetParameter("BSave");
  // One handler serves every bar; the parameter tells the commands apart.
  bars.Execute = [&](CommandBarControl& c) { events.push_back(c.Parameter()); };
  form.Show();
  bars.user_execute(101);
  bars.user_execute(30);
  file.SetEnabled(false);
  // Clientes itself is still enabled; it is the disabled pop-up above it that puts it out of the
  // user's reach. Hiding a bar does the same to its buttons.
  EXPECT_THROW(bars.user_execute(clientes), UserActionError);
  tools.SetVisible(false);
  EXPECT_THROW(bars.user_execute(30), UserActionError);
  // FindControl looks by type and id and still finds a control the user cannot reach.
  EXPECT_EQ(bars.FindControl(xtpControlButton, 101), &clientes);
  EXPECT_THAT(events, ElementsAre("CALL_Cadastro_Clientes", "BSave"));
}

TEST_F(GridsBarsTest, ToolbarButtonsCountFromOneAndCheckButtonsTurn) {
  Toolbar tlb(&form, "tlbToolBar");
  tlb.AddButton(-1, "BNew").SetTag("BNew");
  tlb.AddButton(-1, "BBold", "", tbrCheck);
  // Position 1 inserts in front while -1 appends, giving BFirst, BNew, BBold.
  tlb.AddButton(1, "BFirst");
  tlb.ButtonClick = [&](ToolbarButton& b) {
    events.push_back(b.Key() + (b.Value() ? " down" : " up"));
  };
  form.Show();
  EXPECT_EQ(tlb.Button(2).Key(), "BNew");
  // A check button turns before ButtonClick is raised, so the handler reads the new value: down
  // first, then up.
  tlb.user_click("BBold");
  tlb.user_click("BBold");
  tlb.Button(1).SetEnabled(false);
  EXPECT_THROW(tlb.user_click(tlb.Button(1)), UserActionError);
  EXPECT_EQ(error_of([&] { tlb.Button(4); }), 35600);
  EXPECT_THAT(events, ElementsAre("BBold down", "BBold up"));
}

TEST_F(GridsBarsTest, PopupMenuRunsTheChosenItemBeforeReturning) {
  Menu mnuPopup(&form, "mnuPopup", "Ações");
  Menu mnuCopiar(&form, "mnuCopiar", "Copiar", &mnuPopup);
  Menu mnuColar(&form, "mnuColar", "Colar", &mnuPopup);
  mnuCopiar.Click = [&] { events.push_back("mnuCopiar_Click"); };
  form.Show();
  // The choice is set beforehand because PopupMenu returns only after it has been dealt with; the
  // event order at the end shows the Click coming before "after PopupMenu".
  host.choose_menu("mnuCopiar");
  form.PopupMenu(mnuPopup);
  events.push_back("after PopupMenu");
  host.choose_menu("");
  form.PopupMenu(mnuPopup);
  mnuColar.SetEnabled(false);
  host.choose_menu("mnuColar");
  // Choosing a disabled item throws out of PopupMenu itself.
  EXPECT_THROW(form.PopupMenu(mnuPopup), UserActionError);
  // A menu kept off the menu bar to be popped up still offers its items.
  mnuPopup.SetVisible(false);
  host.choose_menu("mnuCopiar");
  form.PopupMenu(mnuPopup);
  // With its parent hidden, the item can be reached through the pop-up but not by a direct click.
  EXPECT_THROW(mnuCopiar.user_click(), UserActionError);
  EXPECT_THAT(events, ElementsAre("mnuCopiar_Click", "after PopupMenu", "mnuCopiar_Click"));
}

TEST_F(GridsBarsTest, StatusBarPanelsCountFromOneAndHaveKeys) {
  StatusBar stb(&form, "stbStatusBar");
  stb.AddPanel(-1, "msg").SetAutoSize(sbrSpring);
  stb.AddPanel(-1, "user", "ADMIN");
  stb.PanelDblClick = [&](StatusPanel& p) { events.push_back(p.Key()); };
  form.Show();
  // The user's action names the panel by position, while Panel looks it up by key; both mean the
  // second one here.
  stb.user_double_click_panel(2);
  EXPECT_EQ(stb.Panel("user")->Index(), 2);
  EXPECT_EQ(error_of([&] { stb.AddPanel(-1, "msg"); }), 35602);
  EXPECT_THAT(events, ElementsAre("user"));
}

}  // namespace
}  // namespace ui
