// The week view of a calendar opens on the working day, and higher up when an item of the week
// starts before it, so that an early item is never out of sight.
#include <QScrollBar>

#include "platform/ui/calendar_control.h"
#include "platform/ui/ui.h"
#include "platform/ui_qt/tests/qt_test_support.h"

namespace ui_qt_test {
namespace {

class AgendaForm : public ui::Form {
 public:
  AgendaForm() : ui::Form("frmAgenda") {
    SetCaption("Agenda");
    ui::Placement(*this).wide(cldCalendar);
    cldCalendar.SetWorkDay(8, 18);
    cldCalendar.ShowDay(vb::DateTime::from_parts(2027, 1, 6));
  }
  ui::CalendarControl cldCalendar{this, "cldCalendar"};

  void add(int start_hour, int end_hour) {
    ui::CalendarEvent e;
    e.Subject = "REUNIÃO";
    e.StartTime = vb::DateTime::from_parts(2027, 1, 6, start_hour);
    e.EndTime = vb::DateTime::from_parts(2027, 1, 6, end_hour);
    cldCalendar.AddEvent(e);
    cldCalendar.Populate();
  }
};

int scrolled(ui_qt::QtHost& host, AgendaForm& form) {
  QWidget* w = host.view(form)->widget(form.cldCalendar);
  QScrollBar* bar = w != nullptr ? w->findChild<QScrollBar*>() : nullptr;
  return bar != nullptr ? bar->value() : -1;
}

TEST_F(QtHostTest, TheWeekViewScrollsUpToAnItemBeforeTheWorkingDay) {
  AgendaForm plain;
  plain.add(10, 11);
  plain.Show();
  settle();
  const int work_day = scrolled(host, plain);
  ASSERT_GT(work_day, 0);
  plain.Unload();

  // Filled before it shows, and filled again while it shows.
  for (bool after : {false, true}) {
    AgendaForm early;
    if (!after) early.add(3, 5);
    early.Show();
    settle();
    if (after) {
      early.add(3, 5);
      settle();
    }
    EXPECT_LT(scrolled(host, early), work_day / 2) << (after ? "filled after" : "filled before");
    early.Unload();
  }
}

}  // namespace
}  // namespace ui_qt_test
