#include "platform/ui_qt/control_binding.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>
#include <exception>

#include "platform/ui/dispatch.h"
#include "platform/ui/field_caption.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/picture_box.h"
#include "platform/ui_qt/form_view.h"
#include "platform/ui_qt/qt_convert.h"

namespace ui_qt {

ControlBinding::ControlBinding(FormView& view, ui::Control& control)
    : QObject(&view), view_(view), control_(control) {
  control_.add_observer(this);
}

ControlBinding::~ControlBinding() { detach(); }

void ControlBinding::build() {
  create();
  update_hint_label();
  sync();
}

void ControlBinding::detach() {
  if (!attached_) return;
  attached_ = false;
  control_.remove_observer(this);
  on_detach();
}

QWidget* ControlBinding::page_widget(int) const { return nullptr; }

ControlBinding::Placement ControlBinding::placement() const {
  return widget_ != nullptr ? Placement::Grid : Placement::None;
}

void ControlBinding::set_widget(QWidget* widget) {
  widget_ = widget;
  // A widget without a parent would be a window of its own once shown.
  if (widget_ != nullptr && widget_->parentWidget() == nullptr) {
    widget_->setParent(view_.body());
  }
  widget_->setObjectName(to_q(control_.Name()));
  // Its moves and resizes are told to the model (Left, Top, Width, Height).
  widget_->installEventFilter(this);
}

void ControlBinding::apply_geometry() {
  if (!attached_ || widget_ == nullptr) return;
  const int width = control_.width_by_code() ? pixels(control_.Width()) : -1;
  const int height = control_.height_by_code() ? pixels(control_.Height()) : -1;
  placed_in_code_ = control_.placed_by_code();
  if (placed_in_code_) {
    const QSize hint = widget_->sizeHint();
    widget_->setGeometry(pixels(control_.Left()), pixels(control_.Top()),
                         width >= 0 ? width : hint.width(), height >= 0 ? height : hint.height());
    widget_->raise();
  } else {
    if (width >= 0) widget_->setFixedWidth(width);
    if (height >= 0) widget_->setFixedHeight(height);
  }
  if (ui::Control* container = control_.Container()) {
    if (ControlBinding* holder = view_.binding(*container)) holder->content_placed();
  }
}

void ControlBinding::watch(QWidget* widget) {
  widget->installEventFilter(this);
  // The model decides where the focus is; Qt only follows (FormView::focus_changed).
  widget->setFocusPolicy(Qt::NoFocus);
  widget->setContextMenuPolicy(Qt::PreventContextMenu);
}

void ControlBinding::watch_tree(QWidget* widget) {
  watch(widget);
  for (QWidget* child : widget->findChildren<QWidget*>()) watch(child);
}

void ControlBinding::sync() {
  if (!attached_) return;
  if (widget_ != nullptr) {
    refresh_guarded(ui::Prop::Enabled);
    refresh_guarded(ui::Prop::Visible);
    refresh_guarded(ui::Prop::ToolTipText);
    refresh_guarded(ui::Prop::Colors);
    // A control placed by code is put in its place by the form's layout.
    if (!control_.placed_by_code() && (control_.width_by_code() || control_.height_by_code()))
      apply_geometry();
  }
  SyncScope scope(*this);
  try {
    refresh_all();
  } catch (const std::exception& e) {
    qWarning("ui_qt: %s: %s", control_.Name().c_str(), e.what());
  }
}

bool holds_controls(const ui::Control& container) {
  for (const ui::Control* c : container.form().Controls()) {
    if (c->Container() == &container) return true;
  }
  return false;
}

bool value_panel(const ui::Control& control) {
  return control.kind() == ui::ControlKind::Panel && !holds_controls(control) &&
         !ui::field_caption(control).empty();
}

namespace {

// A frame that holds no control, a panel that holds none and shows no caption, or a picture
// box that holds none and shows no picture nor colour of its own is not drawn: it would only be
// an empty box. A panel that shows a value beside its caption keeps its box while empty, so that
// its row keeps its height when the value comes.
bool empty_box(const ui::Control& control) {
  switch (control.kind()) {
    case ui::ControlKind::Frame:
      break;
    case ui::ControlKind::Panel:
      if (!static_cast<const ui::Panel&>(control).Caption().empty() || value_panel(control))
        return false;
      break;
    case ui::ControlKind::PictureBox:
      if (!static_cast<const ui::PictureBox&>(control).Picture().empty() ||
          control.BackColor() != ui::kDefaultColor) {
        return false;
      }
      break;
    default:
      return false;
  }
  return !holds_controls(control);
}

}  // namespace

void ControlBinding::apply_visibility() {
  if (!attached_ || widget_ == nullptr) return;
  widget_->setVisible(control_.Visible() && !empty_box(control_));
  if (hint_label_ != nullptr) hint_label_->setVisible(control_.Visible());
}

void ControlBinding::control_changed(ui::Control&, ui::Prop what) {
  if (!attached_) return;
  refresh_guarded(what);
}

void ControlBinding::refresh_guarded(ui::Prop what) {
  SyncScope scope(*this);
  try {
    refresh(what);
  } catch (const std::exception& e) {
    // Reading the model back never stops the program; the widget keeps its last state.
    qWarning("ui_qt: %s: %s", control_.Name().c_str(), e.what());
  }
}

void ControlBinding::refresh(ui::Prop what) {
  if (widget_ == nullptr) return;
  switch (what) {
    case ui::Prop::Enabled:
      widget_->setEnabled(control_.Enabled());
      break;
    case ui::Prop::Visible:
      widget_->setVisible(control_.Visible());
      if (hint_label_ != nullptr) hint_label_->setVisible(control_.Visible());
      // An area that grows, or a frame that may hold one, takes a share of its surface's
      // height only while it shows.
      if (control_.is_container() ||
          (widget_->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag) != 0)
        view_.relayout_later();
      break;
    case ui::Prop::ToolTipText:
      widget_->setToolTip(to_q(control_.ToolTipText()));
      break;
    case ui::Prop::Colors:
      apply_colors();
      apply_visibility();  // a colour may make an empty box worth drawing
      break;
    case ui::Prop::Layout:
      update_hint_label();
      view_.relayout_later();
      break;
    case ui::Prop::Geometry:
      // Taken out of the rows (or put back) by the next layout; otherwise moved now.
      if (control_.placed_by_code() != placed_in_code_) {
        view_.relayout_later();
      } else {
        apply_geometry();
      }
      break;
    case ui::Prop::Container:
    case ui::Prop::TabIndex:
      view_.relayout_later();
      break;
    default:
      break;
  }
}

void ControlBinding::apply_colors() {
  QPalette palette = widget_->parentWidget() != nullptr ? widget_->parentWidget()->palette()
                                                        : QApplication::palette();
  const QColor fore = to_q_color(control_.ForeColor());
  const QColor back = to_q_color(control_.BackColor());
  if (fore.isValid()) {
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
      palette.setColor(role, fore);
    }
  }
  if (back.isValid()) {
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
      palette.setColor(role, back);
    }
  }
  // A panel showing a value is read-only: drawn in the colour of button faces, it does not pass
  // for a white field to type in, which a click would not reach (the keys would go on to the
  // field that has the focus) also on a page lighter than the window.
  const bool read_only_face = !back.isValid() && value_panel(control_);
  if (read_only_face)
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
  widget_->setPalette(palette);
  widget_->setAutoFillBackground(back.isValid() || read_only_face);
  QFont font = widget_->font();
  font.setBold(control_.FontBold());
  font.setStrikeOut(control_.FontStrikethru());
  if (!control_.FontName().empty()) {
    const QString family = to_q(control_.FontName());
    font.setFamily(family);
    // The typewriter faces of the other desktop stand for any fixed-pitch face here.
    if (family.startsWith(QStringLiteral("Courier"), Qt::CaseInsensitive) ||
        family.compare(QStringLiteral("Lucida Console"), Qt::CaseInsensitive) == 0 ||
        family.compare(QStringLiteral("Consolas"), Qt::CaseInsensitive) == 0) {
      font.setStyleHint(QFont::TypeWriter);
      font.setFixedPitch(true);
    }
  }
  widget_->setFont(font);
}

void ControlBinding::update_hint_label() {
  const std::string& caption = control_.layout().label;
  if (caption.empty()) {
    if (hint_label_ != nullptr) {
      hint_label_->hide();
      hint_label_->deleteLater();
      hint_label_ = nullptr;
    }
    return;
  }
  if (hint_label_ == nullptr) hint_label_ = new QLabel(view_.body());
  hint_label_->setText(without_access_keys(caption));
  hint_label_->setVisible(control_.Visible());
}

bool ControlBinding::eventFilter(QObject* watched, QEvent* event) {
  if (!attached_ || !watched->isWidgetType()) return false;
  auto* target = static_cast<QWidget*>(watched);
  if (target == widget_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
    const QRect now = widget_->geometry();
    if (now != reported_) {
      reported_ = now;
      control_.host_placed(now.x() * kTwipsPerPixel, now.y() * kTwipsPerPixel,
                           now.width() * kTwipsPerPixel, now.height() * kTwipsPerPixel);
    }
    return false;
  }
  switch (event->type()) {
    case QEvent::KeyPress:
      if (editing()) return true;
      return on_key(static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease:
      return !edits_locally(static_cast<QKeyEvent*>(event));
    case QEvent::ShortcutOverride:
      // Menu shortcuts win over the control: the forms' accelerators work from any field.
      return true;
    case QEvent::Shortcut:
      return prepare_input() && on_access_key();
    case QEvent::InputMethod: {
      auto* im = static_cast<QInputMethodEvent*>(event);
      if (!im->commitString().isEmpty()) {
        const std::string text = from_q(im->commitString());
        if (prepare_input()) (void)act([&] { control_.form().user_type(text); });
      }
      return true;
    }
    case QEvent::MouseButtonPress: {
      auto* me = static_cast<QMouseEvent*>(event);
      if (me->button() == Qt::LeftButton && second_press(*me)) return on_second_press(target, me);
      if (!prepare_input()) return true;
      if (me->button() == Qt::RightButton) {
        (void)act([&] { control_.user_right_click(); });
        return true;
      }
      if (me->button() != Qt::LeftButton) return true;
      if (focus_on_press() && !control_.has_focus()) {
        bool moved = false;
        if (!act([&] { moved = control_.user_focus(); }) || !moved) return true;
      }
      return on_press(target, me);
    }
    case QEvent::MouseButtonRelease: {
      auto* me = static_cast<QMouseEvent*>(event);
      if (me->button() != Qt::LeftButton) return true;
      if (in_double_click_) {
        in_double_click_ = false;
        if (swallow_release_after_double_click()) return true;
      }
      return on_release(target, me);
    }
    case QEvent::MouseButtonDblClick: {
      auto* me = static_cast<QMouseEvent*>(event);
      if (me->button() != Qt::LeftButton) return true;
      in_double_click_ = true;
      last_press_time_ = 0;
      return on_double_click(target, me);
    }
    case QEvent::Wheel:
      // Turning the wheel over a list or a number would change it behind the model.
      return true;
    default:
      return false;
  }
}

bool ControlBinding::prepare_input() {
  QPointer<ControlBinding> self(this);
  view_.commit_pending(this);
  if (self.isNull() || !attached_) return false;
  return view_.bring_to_front() && !self.isNull() && attached_;
}

bool ControlBinding::second_press(const QMouseEvent& event) {
  // Qt's own test for a double click: soon enough after the last press, and near it.
  const QStyleHints* hints = QGuiApplication::styleHints();
  const quint64 now = event.timestamp();
  const QPoint pos = event.globalPosition().toPoint();
  const bool second =
      last_press_time_ != 0 &&
      now - last_press_time_ < static_cast<quint64>(hints->mouseDoubleClickInterval()) &&
      (pos - last_press_pos_).manhattanLength() <= hints->mouseDoubleClickDistance();
  last_press_time_ = second ? 0 : now;
  last_press_pos_ = pos;
  return second;
}

bool ControlBinding::on_second_press(QWidget*, QMouseEvent*) { return true; }

bool ControlBinding::on_press(QWidget*, QMouseEvent*) { return false; }
bool ControlBinding::on_release(QWidget*, QMouseEvent*) { return false; }

bool ControlBinding::on_double_click(QWidget*, QMouseEvent*) {
  (void)act_double_click([&] { control_.user_double_click(); });
  return true;
}

bool ControlBinding::on_key(QKeyEvent* event) {
  view_.route_key(*event);
  return true;
}

bool ControlBinding::act(const std::function<void()>& action) {
  // A modal dialog run by the action may see this binding's form unload and delete it.
  QPointer<ControlBinding> self(this);
  ui::run_event([&] {
    try {
      action();
    } catch (const ui::UserActionError&) {
      // The user could not do this now (a disabled target, a value refused): nothing happens.
      QApplication::beep();
    }
  });
  if (self.isNull() || !attached_) return false;
  sync();
  return true;
}

bool ControlBinding::act_double_click(const std::function<void()>& action) {
  // The first click of the pair already raised Click: hold it back for the second.
  auto click = std::move(control_.Click);
  control_.Click = nullptr;
  if (!act(action)) return false;
  if (!control_.Click) control_.Click = std::move(click);
  return true;
}

void ControlBinding::schedule_rebuild() {
  stale_ = true;
  if (flush_scheduled_) return;
  flush_scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    flush_scheduled_ = false;
    flush();
  });
}

}  // namespace ui_qt
