// A child window opened maximised (as the report previews open) fills the main window's work
// area, with nothing of the windows behind it showing.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/ui/page_view.h"
#include "platform/ui/ui.h"
#include "platform/ui_qt/main_window.h"
#include "platform/ui_qt/tests/qt_test_support.h"

namespace ui_qt_test {
namespace {

// The MDI parent: its window supplies the work area in which the test's child forms open.
class MainForm : public ui::Form {
 public:
  MainForm() : ui::Form("mdiMaximizado") { set_mdi_form(true); }
  ui::StatusBar stbStatus{this, "stbStatus"};
};

class PreviewLike : public ui::Form {
 public:
  PreviewLike() : ui::Form("frmMaximizado") {
    set_mdi_child(true);
    ui::Placement(*this).wide(pgvView).buttons({cmdFirst, cmdLast});
  }
  ui::PageView pgvView{this, "pgvView"};
  ui::CommandButton cmdFirst{this, "cmdFirst", "|<"};
  ui::CommandButton cmdLast{this, "cmdLast", ">|"};
};

TEST_F(QtHostTest, AMaximisedChildFillsTheMainWindowsWorkArea) {
  MainForm main;
  main.Show();
  settle();
  ui_qt::FormView* main_view = host.view(main);
  ASSERT_NE(main_view, nullptr);
  // A fixed size makes the work area known to be roomy; the settle after it lets the layout finish
  // before anything is measured.
  main_view->window()->resize(1366, 740);
  settle();
  auto* window = dynamic_cast<ui_qt::MainWindow*>(main_view->window());
  ASSERT_NE(window, nullptr);

  // Shown first and left unmaximised, so the preview has to open over a child already there.
  PreviewLike behind;
  behind.Show();
  PreviewLike preview;
  // Set before Load and Show, so the form has to open maximised rather than be maximised once
  // visible.
  preview.SetWindowState(ui::vbMaximized);
  preview.Load();
  preview.Show();
  settle();
  ui_qt::FormView* view = host.view(preview);
  ASSERT_NE(view, nullptr);
  // The cast gives null, ending the test, unless the child is hosted in an MDI subwindow.
  auto* sub = qobject_cast<QMdiSubWindow*>(view->window());
  ASSERT_NE(sub, nullptr);
  // The viewport leaves out the MDI area's own frame and scroll bars.
  const QRect area = window->mdi_area()->viewport()->rect();
  // The state flag alone does not prove the geometry followed, hence the size comparison too.
  EXPECT_TRUE(sub->isMaximized());
  EXPECT_EQ(sub->geometry().size(), area.size())
      << sub->width() << "x" << sub->height() << " in " << area.width() << "x" << area.height();
  // Children go before the main form that holds them.
  preview.Unload();
  behind.Unload();
  main.Unload();
}

}  // namespace
}  // namespace ui_qt_test
