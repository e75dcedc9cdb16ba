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
  // Beside other controls on a strip (a progress bar, a button), the status bar takes the
  // width they leave: its text panel is the one that grows.
  QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  policy.setHorizontalStretch(100);
  bar_->setSizePolicy(policy);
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
  const bool simple = !status.SimpleText().empty();
  const int count = simple ? 0 : status.PanelCount();
  // The labels stay while the panels are the same ones: a click may be under way on them.
  if ((simple_ != nullptr) != simple || static_cast<int>(panels_.size()) != count) {
    for (QLabel* label : panels_) {
      bar_->removeWidget(label);
      label->hide();
      label->deleteLater();
    }
    panels_.clear();
    if (simple_ != nullptr) {
      bar_->removeWidget(simple_);
      simple_->hide();
      simple_->deleteLater();
      simple_ = nullptr;
    }
    auto new_label = [this] {
      auto* label = new QLabel(bar_);
      label->setTextFormat(Qt::PlainText);
      label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      watch(label);
      return label;
    };
    if (simple) {
      simple_ = new_label();
      bar_->addWidget(simple_, 1);
    }
    for (int i = 1; i <= count; ++i) {
      QLabel* label = new_label();
      bar_->addWidget(label, status.Panel(i).AutoSize() == ui::sbrSpring ? 1 : 0);
      panels_.push_back(label);
    }
  }
  if (simple_ != nullptr) simple_->setText(to_q(status.SimpleText()));
  for (int i = 1; i <= count; ++i) {
    ui::StatusPanel& panel = status.Panel(i);
    QLabel* label = panels_[i - 1];
    label->setText(to_q(panel.Text()));
    label->setAlignment(to_q_alignment(panel.Alignment()));
    label->setMinimumWidth(0);
    label->setMaximumWidth(QWIDGETSIZE_MAX);
    if (panel.AutoSize() == ui::sbrSpring) {
      label->setMinimumWidth(pixels(panel.Width()) / 4);
    } else if (panel.AutoSize() == ui::sbrNoAutoSize) {
      label->setFixedWidth(pixels(panel.Width()));
    }
    label->setVisible(panel.Visible());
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
  // The same buttons are updated in place: the one clicked may still be handling its click.
  std::vector<int> styles;
  for (int i = 1; i <= toolbar.ButtonCount(); ++i) styles.push_back(toolbar.Button(i).Style());
  if (styles != styles_ || !actions_) rebuild_buttons();
  styles_ = std::move(styles);
  bool icons = false;
  bool captions = false;
  for (int i = 1; i <= toolbar.ButtonCount(); ++i) {
    ui::ToolbarButton& button = toolbar.Button(i);
    QAction* action = actions_list_[i - 1];
    if (action->isSeparator()) {
      action->setVisible(button.Visible());
      continue;
    }
    const std::string& tip = button.ToolTipText().empty() ? button.Caption() : button.ToolTipText();
    action->setToolTip(to_q(tip));
    QIcon icon;
    if (ui::ImageList* images = toolbar.Icons(); images != nullptr && !button.Image().empty()) {
      const int at = images->IndexOf(button.Image());
      if (at > 0) icon = load_icon(images->Item(at).picture);
    }
    action->setIcon(icon);
    // A button whose picture is missing and that has no caption shows its tooltip's text, so
    // that it can still be seen and clicked.
    const std::string& text = button.Caption().empty() && icon.isNull() ? tip : button.Caption();
    action->setText(to_q(text));
    icons = icons || !icon.isNull();
    captions = captions || !text.empty();
    action->setChecked(action->isCheckable() && button.Value());
    action->setEnabled(button.Enabled());
    action->setVisible(button.Visible());
  }
  bar_->setToolButtonStyle(icons && captions ? Qt::ToolButtonTextUnderIcon
                           : icons           ? Qt::ToolButtonIconOnly
                                             : Qt::ToolButtonTextOnly);
}

void ToolbarBinding::rebuild_buttons() {
  ui::Toolbar& toolbar = toolbar_of(control());
  bar_->clear();
  // The old actions may be the sender of the click being handled now.
  if (actions_) actions_->deleteLater();
  actions_ = new QObject(this);
  actions_list_.clear();
  QActionGroup* group = nullptr;
  for (int i = 1; i <= toolbar.ButtonCount(); ++i) {
    const int style = toolbar.Button(i).Style();
    auto* action = new QAction(actions_);
    actions_list_.push_back(action);
    if (style == ui::tbrSeparator || style == ui::tbrPlaceholder) {
      action->setSeparator(true);
      bar_->addAction(action);
      group = nullptr;
      continue;
    }
    action->setCheckable(style == ui::tbrCheck || style == ui::tbrButtonGroup);
    if (style == ui::tbrButtonGroup) {
      if (group == nullptr) group = new QActionGroup(actions_);
      action->setActionGroup(group);
    } else {
      group = nullptr;
    }
    const int index = i;
    connect(action, &QAction::triggered, this, [this, index] {
      if (!attached()) return;
      QPointer<ToolbarBinding> self(this);
      view().commit_pending();
      if (self.isNull() || !attached()) return;
      ui::Toolbar& bar = toolbar_of(control());
      if (index > bar.ButtonCount()) return;
      (void)act([&] { bar.user_click(bar.Button(index)); });
    });
    bar_->addAction(action);
  }
}

}  // namespace ui_qt
