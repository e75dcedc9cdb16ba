// The "..." button of a register's colour: the colour chosen paints the panel; Cancel keeps it.
#include "registers/screens/common/colour_field.h"

#include <gtest/gtest.h>

#include "platform/ui/form.h"
#include "platform/ui_test/test_host.h"

namespace registers {
namespace {

TEST(ColourField, TheChosenColourPaintsThePanelAndCancelKeepsIt) {
  ui_test::TestHost host;
  ui::Form form("frmCad_Budget_Position");
  ui::Panel panColor(&form, "panColor");
  ui::CommonDialog Cm(&form, "Cm");
  panColor.SetBackColor(0xFFFFFF);
  host.answer_color(0x0000FF);
  host.answer_color(std::nullopt);
  pick_colour(Cm, panColor);
  EXPECT_EQ(host.dialogs().back().text, std::to_string(0xFFFFFF));  // opened on the panel's
  EXPECT_EQ(panColor.BackColor(), 0x0000FF);
  pick_colour(Cm, panColor);
  EXPECT_EQ(panColor.BackColor(), 0x0000FF);
}

}  // namespace
}  // namespace registers
