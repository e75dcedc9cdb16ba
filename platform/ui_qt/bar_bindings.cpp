#include "platform/ui_qt/bar_bindings.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>

#include "platform/ui/image_list.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/toolbar.h"
#include "platform/ui_qt/basic_bindings.h"
#include "platform/ui_qt/form_view.h"
#include "platform/ui_qt/pictures.h"
#include "platform/ui_qt/qt_convert.h"

namespace ui_qt {
namespace {

ui::StatusBar& status_of(ui::Control& c) { return static_cast<ui::StatusBar&>(c); }
ui::Toolbar& toolbar_of(ui::Control& c) { return static_cast<ui::Toolbar&>(c); }

}  // namespace

// --- StatusBar -----------------------------------------------------------------------------

void StatusBarBinding::create() {
  bar_ = new QStatusBar;
  bar_->setSizeGripEnabled(false);
  set_widget(bar_);
  watch(bar_);
}

void StatusBarBinding::refresh(ui::Prop what) {
  if (what == ui::Prop::Items || what == ui::Prop::Text) {
    show_panels();
  } else {
    ControlBinding::refresh(what);
  }
}

void StatusBarBinding::refresh_all() { show_panels(); }

void StatusBarBinding::show_panels() {
  ui::StatusBar& status = status_of(control());
  for (QLabel* label : panels_) {
    bar_->removeWidget(label);
    label->deleteLater();
  }
  panels_.clear();
  if (simple_ != nullptr) {
    bar_->removeWidget(simple_);
    simple_->deleteLater();
    simple_ = nullptr;
  }
  auto new_label = [this](const std::string& text, int alignment) {
    auto* label = new QLabel(to_q(text), bar_);
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(to_q_alignment(alignment));
    watch(label);
    return label;
  };
  if (!status.SimpleText().empty()) {
    simple_ = new_label(status.SimpleText(), ui::vbLeftJustify);
    bar_->addWidget(simple_, 1);
    return;
  }
  for (int i = 1; i <= status.PanelCount(); ++i) {
    ui::StatusPanel& panel = status.Panel(i);
    QLabel* label = new_label(panel.Text(), panel.Alignment());
    int stretch = 0;
    if (panel.AutoSize() == ui::sbrSpring) {
      stretch = 1;
      label->setMinimumWidth(pixels(panel.Width()) / 4);
    } else if (panel.AutoSize() == ui::sbrNoAutoSize) {
      label->setFixedWidth(pixels(panel.Width()));
    }
    bar_->addWidget(label, stretch);
    label->setVisible(panel.Visible());
    panels_.push_back(label);
  }
}

int StatusBarBinding::panel_of(const QWidget* target) const {
  for (size_t i = 0; i < panels_.size(); ++i) {
    if (panels_[i] == target) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool StatusBarBinding::on_press(QWidget*, QMouseEvent*) { return true; }

bool StatusBarBinding::on_release(QWidget* target, QMouseEvent* event) {
  const int panel = panel_of(target);
  if (panel > 0 && released_inside(target, event)) {
    (void)act([&] { status_of(control()).user_click_panel(panel); });
  }
  return true;
}

bool StatusBarBinding::on_double_click(QWidget* target, QMouseEvent*) {
  const int panel = panel_of(target);
  if (panel == 0) return true;
  ui::StatusBar& status = status_of(control());
  // The first click of the pair already raised PanelClick and Click.
  auto panel_click = std::move(status.PanelClick);
  status.PanelClick = nullptr;
  if (!act_double_click([&] { status.user_double_click_panel(panel); })) return true;
  if (!status.PanelClick) status.PanelClick = std::move(panel_click);
  return true;
}

// --- Toolbar -------------------------------------------------------------------------------

void ToolbarBinding::create() {
  bar_ = new QToolBar;
  bar_->setMovable(false);
  bar_->setFloatable(false);
  set_widget(bar_);
  watch(bar_);
}

void ToolbarBinding::refresh(ui::Prop what) {
  if (what == ui::Prop::Items || what == ui::Prop::Picture) {
    show_buttons();
  } else {
    ControlBinding::refresh(what);
  }
}

void ToolbarBinding::refresh_all() { show_buttons(); }

void ToolbarBinding::show_buttons() {
  ui::Toolbar& toolbar = toolbar_of(control());
  bar_->clear();
  // The old actions may be the sender of the click being handled now.
  if (actions_) actions_->deleteLater();
  actions_ = new QObject(this);
  bool icons = false;
  bool captions = false;
  QActionGroup* group = nullptr;
  for (int i = 1; i <= toolbar.ButtonCount(); ++i) {
    ui::ToolbarButton& button = toolbar.Button(i);
    if (button.Style() == ui::tbrSeparator || button.Style() == ui::tbrPlaceholder) {
      if (button.Visible()) bar_->addSeparator();
      continue;
    }
    auto* action = new QAction(to_q(button.Caption()), actions_);
    action->setToolTip(to_q(button.ToolTipText().empty() ? button.Caption()
                                                         : button.ToolTipText()));
    if (ui::ImageList* images = toolbar.Icons(); images != nullptr && !button.Image().empty()) {
      const int at = images->IndexOf(button.Image());
      if (at > 0) action->setIcon(load_icon(images->Item(at).picture));
    }
    icons = icons || !action->icon().isNull();
    captions = captions || !button.Caption().empty();
    const bool checkable = button.Style() == ui::tbrCheck || button.Style() == ui::tbrButtonGroup;
    action->setCheckable(checkable);
    action->setChecked(checkable && button.Value());
    action->setEnabled(button.Enabled());
    action->setVisible(button.Visible());
    if (button.Style() == ui::tbrButtonGroup) {
      if (group == nullptr) group = new QActionGroup(actions_);
      action->setActionGroup(group);
    } else {
      group = nullptr;
    }
    const int index = i;
    connect(action, &QAction::triggered, this, [this, index] {
      if (!attached()) return;
      view().commit_pending();
      ui::Toolbar& bar = toolbar_of(control());
      if (index > bar.ButtonCount()) return;
      (void)act([&] { bar.user_click(bar.Button(index)); });
    });
    bar_->addAction(action);
  }
  bar_->setToolButtonStyle(icons && captions ? Qt::ToolButtonTextUnderIcon
                           : icons           ? Qt::ToolButtonIconOnly
                                             : Qt::ToolButtonTextOnly);
}

}  // namespace ui_qt
