// Control and window geometry set by code: what the model keeps against what the Host reports,
// the sizes it refuses, and the resize that follows the user's change of window state.
#include <gtest/gtest.h>

#include "platform/ui/ui.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/error.h"

namespace {

struct Form : ui::Form {
  Form() : ui::Form("frmGeometry") {}
  ui::Frame fra{this, "fra"};
  ui::TextBox txt{this, "txt"};
  int resizes = 0;

 protected:
  void Form_Resize() override { ++resizes; }
};

TEST(GeometryTest, CodeKeepsWhatItSetAndTheHostFillsTheRest) {
  Form f;
  // Only reported: every measure follows the Host.
  f.txt.host_placed(100, 200, 1500, 300);
  EXPECT_FALSE(f.txt.placed_by_code());
  EXPECT_EQ(f.txt.Left() + f.txt.Top() + f.txt.Width() + f.txt.Height(), 2100);
  // The width set by code stays; the place and height follow the next report.
  f.txt.SetWidth(3000);
  f.txt.host_placed(110, 210, 1485, 315);
  EXPECT_EQ(f.txt.Width(), 3000);
  EXPECT_EQ(f.txt.Left(), 110);
  EXPECT_EQ(f.txt.Height(), 315);
  EXPECT_FALSE(f.txt.placed_by_code());
  // A move takes it out of the rows; SetTop keeps the left code gave.
  f.fra.Move(60, 5885, 7318);
  f.fra.SetTop(100);
  f.fra.host_placed(0, 0, 10, 20);
  EXPECT_TRUE(f.fra.placed_by_code());
  EXPECT_EQ(f.fra.Left(), 60);
  EXPECT_EQ(f.fra.Top(), 100);
  EXPECT_EQ(f.fra.Width(), 7318);
  EXPECT_EQ(f.fra.Height(), 20);
  // A negative size is refused and changes nothing.
  EXPECT_THROW(f.fra.SetWidth(-1), vb::RuntimeError);
  EXPECT_THROW(f.fra.SetHeight(-5), vb::RuntimeError);
  EXPECT_THROW(f.Move(0, 0, -1, 100), vb::RuntimeError);
  EXPECT_EQ(f.fra.Width(), 7318);
  EXPECT_FALSE(f.normal_bounds());
}

TEST(GeometryTest, TheUsersChangeOfWindowStateResizesTheForm) {
  ui_test::TestHost host;
  Form f;
  f.SetWindowState(ui::vbMaximized);
  f.Show();
  const int before = f.resizes;
  f.host_window_state(ui::vbNormal);
  EXPECT_EQ(f.WindowState(), ui::vbNormal);
  EXPECT_EQ(f.resizes, before + 1);
  f.host_window_state(ui::vbNormal);  // no change, no event
  EXPECT_EQ(f.resizes, before + 1);
  f.Move(0, 0, 15240, 9000);
  ASSERT_TRUE(f.normal_bounds());
  EXPECT_EQ(f.normal_bounds()->width, 15240);
  f.Unload();
}

}  // namespace
