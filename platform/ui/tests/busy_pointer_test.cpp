// The hourglass of a piece of work goes away however the work ends, and a form load that fails
// part-way does not leave its hourglass on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/ui.h"
#include "platform/ui_test/test_host.h"

namespace {

TEST(BusyPointerTest, ThePointerBeforeComesBackAlsoWhenTheWorkThrows) {
  ui_test::TestHost host;
  ui::Screen::SetMousePointer(ui::vbDefault);
  {
    ui::BusyPointer outer;
    EXPECT_EQ(ui::Screen::MousePointer(), ui::vbHourglass);
    EXPECT_THROW(
        {
          ui::BusyPointer inner;
          throw std::runtime_error("falhou");
        },
        std::runtime_error);
    EXPECT_EQ(ui::Screen::MousePointer(), ui::vbHourglass);  // the outer work goes on
  }
  EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
}

class FailingLoad : public ui::Form {
 public:
  FailingLoad() : ui::Form("frmFalha") {}

 protected:
  void Form_Load() override {
    ui::Screen::SetMousePointer(ui::vbHourglass);
    throw std::runtime_error("sem dados");
  }
};

TEST(BusyPointerTest, AFormLoadThatThrowsLeavesNoHourglass) {
  ui_test::TestHost host;
  ui::Screen::SetMousePointer(ui::vbDefault);
  FailingLoad form;
  EXPECT_THROW(form.Show(), std::runtime_error);
  EXPECT_EQ(ui::Screen::MousePointer(), ui::vbDefault);
}

}  // namespace
