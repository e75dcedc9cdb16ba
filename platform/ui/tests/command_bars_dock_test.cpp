// Where toolbars stand on their dock lines, and the highlight and show events of the bars.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/ui.h"
#include "platform/ui_test/test_host.h"

namespace ui {
namespace {

using ::testing::ElementsAre;

class CommandBarsDockTest : public ::testing::Test {
 protected:
  // Each bar's title, line and place.
  std::vector<std::tuple<std::string, int, int>> places() {
    std::vector<std::tuple<std::string, int, int>> all;
    for (int i = 1; i <= bars.Count(); ++i)
      all.emplace_back(bars.Item(i).Title(), bars.Item(i).DockRow(), bars.Item(i).DockPlace());
    return all;
  }

  ui_test::TestHost host;
  Form form{"frmBarras"};
  CommandBars bars{&form, "CommandBars"};
};

TEST_F(CommandBarsDockTest, NewBarsTakeNewLinesAndDockRightOfMovesTheRestAlong) {
  CommandBar& a = bars.Add("A");
  CommandBar& b = bars.Add("B");
  CommandBar& c = bars.Add("C");
  CommandBar& side = bars.Add("Lateral", xtpBarLeft);
  using P = std::tuple<std::string, int, int>;
  EXPECT_THAT(places(), ElementsAre(P{"A", 0, 0}, P{"B", 1, 0}, P{"C", 2, 0}, P{"Lateral", 0, 0}));
  bars.DockRightOf(b, a);
  bars.DockRightOf(c, a);  // between A and B: B moves one place along
  EXPECT_THAT(places(), ElementsAre(P{"A", 0, 0}, P{"B", 0, 2}, P{"C", 0, 1}, P{"Lateral", 0, 0}));
  bars.DockRightOf(side, b);  // takes B's dock as well as its line
  EXPECT_EQ(side.Position(), xtpBarTop);
  EXPECT_EQ(side.DockPlace(), 3);
  bars.DockRightOf(a, a);  // beside itself: nothing moves
  EXPECT_EQ(a.DockPlace(), 0);
  // A bar added afterwards starts a line below the ones in use.
  EXPECT_EQ(bars.Add("D").DockRow(), 1);
}

// The user moves a bar along its line, onto a line of its own, or into the next line; the lines
// and places are numbered again from 0. A move past the edge changes nothing.
TEST_F(CommandBarsDockTest, TheUserMovesABarBetweenLinesAndAlongOne) {
  CommandBar& a = bars.Add("A");
  CommandBar& b = bars.Add("B");
  CommandBar& c = bars.Add("C");
  bars.DockRightOf(b, a);  // line 0: A B; line 1: C
  form.Show();
  using P = std::tuple<std::string, int, int>;
  struct Case {
    CommandBar* bar;
    BarMove move;
    std::vector<P> after;
  };
  const Case cases[] = {
      {&a, BarMove::Left, {{"A", 0, 0}, {"B", 0, 1}, {"C", 1, 0}}},
      {&a, BarMove::Right, {{"A", 0, 1}, {"B", 0, 0}, {"C", 1, 0}}},
      {&a, BarMove::LineUp, {{"A", 0, 0}, {"B", 1, 0}, {"C", 2, 0}}},  // a line of its own
      {&a, BarMove::LineUp, {{"A", 0, 0}, {"B", 1, 0}, {"C", 2, 0}}},  // already at the top
      {&b, BarMove::LineUp, {{"A", 0, 0}, {"B", 0, 1}, {"C", 1, 0}}},  // joins the line above
      {&c, BarMove::LineDown, {{"A", 0, 0}, {"B", 0, 1}, {"C", 1, 0}}},
      {&b, BarMove::LineDown, {{"A", 0, 0}, {"B", 1, 0}, {"C", 2, 0}}},
      {&b, BarMove::LineDown, {{"A", 0, 0}, {"B", 1, 1}, {"C", 1, 0}}},  // joins the line below
  };
  for (const Case& step : cases) {
    bars.user_move_bar(*step.bar, step.move);
    EXPECT_EQ(places(), step.after) << step.bar->Title() << " " << static_cast<int>(step.move);
  }
}

TEST_F(CommandBarsDockTest, TheUserHighlightsControlsAndShowsOrHidesBars) {
  CommandBar& tools = bars.Add("Cadastros");
  CommandBarControl& save = tools.Controls().Add(xtpControlButton, 1, "Salvar");
  save.SetDescriptionText("Grava o registro");
  std::vector<std::string> seen;
  bars.ControlSelected = [&](CommandBarControl* c) {
    seen.push_back(c ? c->DescriptionText() : "(nenhum)");
  };
  form.Show();
  bars.user_highlight(&save);
  bars.user_highlight(nullptr);
  EXPECT_THAT(seen, ElementsAre("Grava o registro", "(nenhum)"));
  bars.user_show_bar(tools, false);
  EXPECT_FALSE(tools.Visible());
  form.SetEnabled(false);
  EXPECT_THROW(bars.user_show_bar(tools, true), UserActionError);
}

}  // namespace
}  // namespace ui
