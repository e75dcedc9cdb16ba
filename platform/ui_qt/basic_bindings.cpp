#include "platform/ui_qt/basic_bindings.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui_qt/pictures.h"
#include "platform/ui_qt/qt_convert.h"

namespace ui_qt {

bool released_inside(QWidget* target, QMouseEvent* event) {
  return target->rect().contains(event->position().toPoint());
}

// --- PictureWidget -------------------------------------------------------------------------

void PictureWidget::set_picture(const QPixmap& pixmap, bool stretch) {
  pixmap_ = pixmap;
  stretch_ = stretch;
  updateGeometry();
  update();
}

QSize PictureWidget::sizeHint() const {
  if (pixmap_.isNull()) return QFrame::sizeHint();
  const QSize own = pixmap_.size() + QSize(2 * frameWidth(), 2 * frameWidth());
  return own.expandedTo(QFrame::sizeHint());
}

void PictureWidget::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  if (pixmap_.isNull()) return;
  QPainter painter(this);
  const QRect inside = contentsRect();
  if (stretch_) {
    painter.drawPixmap(inside, pixmap_);
  } else {
    painter.drawPixmap(inside.topLeft(), pixmap_);
  }
}

// --- Label ---------------------------------------------------------------------------------

void LabelBinding::create() {
  label_ = new QLabel;
  label_->setTextFormat(Qt::PlainText);
  set_widget(label_);
  watch(label_);
}

namespace {
constexpr int kLongCaption = 70;  // characters
constexpr QMargins kUntitledFrameMargins(6, 4, 6, 4);
constexpr int kValuePanelChars = 10;  // the width of an empty value panel, in characters
}  // namespace

void LabelBinding::refresh(ui::Prop what) {
  auto& label = static_cast<ui::Label&>(control());
  if (what == ui::Prop::Caption) {
    label_->setText(without_access_keys(label.Caption()));
    // A sentence or more wraps instead of widening the window to its length.
    label_->setWordWrap(label_->text().size() > kLongCaption);
  } else if (what == ui::Prop::Style) {
    label_->setAlignment(to_q_alignment(label.Alignment()));
  } else {
    ControlBinding::refresh(what);
  }
}

void LabelBinding::refresh_all() {
  refresh(ui::Prop::Caption);
  refresh(ui::Prop::Style);
}

bool LabelBinding::on_release(QWidget* target, QMouseEvent* event) {
  if (released_inside(target, event)) {
    (void)act([&] { static_cast<ui::Label&>(control()).user_click(); });
  }
  return true;
}

// --- Panel ---------------------------------------------------------------------------------

void PanelBinding::create() {
  auto* frame = new QFrame;
  frame_ = frame;
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  auto* column = new QVBoxLayout(frame);
  column->setContentsMargins(2, 2, 2, 2);
  // The caption and the controls inside follow one another closely: a panel that shows only a
  // value is as tall as a field.
  column->setSpacing(0);
  caption_ = new ValueText(frame);
  caption_->setMinimumHeight(caption_->fontMetrics().height());
  field_height_ = QLineEdit().sizeHint().height();
  column->addWidget(caption_);
  inner_ = new QWidget(frame);
  auto* grid = new QGridLayout(inner_);
  grid->setContentsMargins(0, 0, 0, 0);
  column->addWidget(inner_, 1);
  set_widget(frame);
  watch(frame);
  watch(caption_);
  watch(inner_);
}

QWidget* PanelBinding::page_widget(int) const { return inner_; }

void PanelBinding::refresh(ui::Prop what) {
  auto& panel = static_cast<ui::Panel&>(control());
  if (what == ui::Prop::Caption) {
    caption_->set_value(without_access_keys(panel.Caption()));
    // A value panel keeps its line while empty, so that its height does not change; it is
    // drawn as a read-only field, its border whole on any background, and a long value ends in
    // an ellipsis rather than widening the window.
    const bool value = value_panel(panel);
    caption_->setVisible(!panel.Caption().empty() || value);
    caption_->set_least_chars(value ? kValuePanelChars : 0);
    // As tall as the fields beside it on its row.
    const QMargins m = frame_->layout()->contentsMargins();
    const int inside = field_height_ - m.top() - m.bottom() - 2 * frame_->frameWidth();
    caption_->setMinimumHeight(std::max(caption_->fontMetrics().height(), value ? inside : 0));
    frame_->setFrameStyle(value ? QFrame::StyledPanel | QFrame::Sunken
                                : QFrame::Panel | QFrame::Sunken);
    apply_visibility();  // a panel showing only its caption is drawn once it has one
  } else if (what == ui::Prop::Style) {
    caption_->setAlignment(to_q_alignment(panel.Alignment()));
  } else {
    ControlBinding::refresh(what);
  }
}

void PanelBinding::refresh_all() {
  refresh(ui::Prop::Caption);
  refresh(ui::Prop::Style);
}

bool PanelBinding::on_release(QWidget* target, QMouseEvent* event) {
  if (released_inside(target, event)) {
    (void)act([&] { static_cast<ui::Panel&>(control()).user_click(); });
  }
  return true;
}

// --- Frame ---------------------------------------------------------------------------------

void FrameBinding::create() {
  box_ = new QGroupBox;
  new QGridLayout(box_);
  set_widget(box_);
  watch(box_);
}

QWidget* FrameBinding::page_widget(int) const { return box_; }
std::vector<QWidget*> FrameBinding::page_widgets() const { return {box_}; }

void FrameBinding::refresh(ui::Prop what) {
  if (what == ui::Prop::Caption) {
    box_->setTitle(without_access_keys(static_cast<ui::Frame&>(control()).Caption()));
    // A frame without a title only groups a row or two: its border stays close to them.
    if (box_->title().isEmpty()) {
      box_->layout()->setContentsMargins(kUntitledFrameMargins);
    } else {
      box_->layout()->setContentsMargins(-1, -1, -1, -1);
    }
  } else {
    ControlBinding::refresh(what);
  }
}

void FrameBinding::refresh_all() { refresh(ui::Prop::Caption); }

// --- PictureBox and Image ------------------------------------------------------------------

void PictureBinding::create() {
  picture_ = new PictureWidget;
  const auto* box = control().kind() == ui::ControlKind::PictureBox
                        ? static_cast<const ui::PictureBox*>(&control())
                        : nullptr;
  if (box != nullptr) new QGridLayout(picture_);
  if (box != nullptr && box->Scrolls()) {
    // The picture widget takes the viewport's size, or more when the controls placed on it
    // reach further: then the scroll bars bring them into view.
    scroll_ = new ScrollBox;
    scroll_->setFrameStyle(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setWidget(picture_);
    scroll_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    set_widget(scroll_);
    watch(scroll_);
    watch(picture_);
    return;
  }
  if (box != nullptr) picture_->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  set_widget(picture_);
  watch(picture_);
}

QSize ScrollBox::sizeHint() const {
  // As large as what it holds, so that a window not maximised opens showing it; the window
  // keeps within the screen, and the scroll bars show the rest.
  const QWidget* inner = widget();
  if (inner == nullptr) return QScrollArea::sizeHint();
  const int bar = verticalScrollBar()->sizeHint().width();
  return inner->minimumSize().expandedTo(inner->sizeHint()) + QSize(bar, 0);
}

void PictureBinding::content_placed() {
  if (scroll_ == nullptr) return;
  QSize extent;
  for (const ui::Control* c : control().form().Controls()) {
    if (c->Container() != &control() || !c->placed_by_code() || !c->Visible()) continue;
    extent =
        extent.expandedTo(QSize(pixels(c->Left() + c->Width()), pixels(c->Top() + c->Height())));
  }
  picture_->setMinimumSize(extent);
}

QWidget* PictureBinding::page_widget(int) const {
  return control().kind() == ui::ControlKind::PictureBox ? picture_ : nullptr;
}

std::vector<QWidget*> PictureBinding::page_widgets() const {
  if (control().kind() != ui::ControlKind::PictureBox) return {};
  return {picture_};
}

void PictureBinding::refresh(ui::Prop what) {
  if (what != ui::Prop::Picture && what != ui::Prop::Style) {
    ControlBinding::refresh(what);
    return;
  }
  if (control().kind() == ui::ControlKind::PictureBox) {
    picture_->set_picture(load_picture(static_cast<ui::PictureBox&>(control()).Picture()), false);
    apply_visibility();  // an empty picture box is drawn once it shows a picture
  } else {
    auto& image = static_cast<ui::Image&>(control());
    picture_->set_picture(load_picture(image.Picture()), image.Stretch());
  }
}

void PictureBinding::refresh_all() { refresh(ui::Prop::Picture); }

bool PictureBinding::on_release(QWidget* target, QMouseEvent* event) {
  if (released_inside(target, event)) {
    (void)act([&] {
      if (control().kind() == ui::ControlKind::PictureBox) {
        static_cast<ui::PictureBox&>(control()).user_click();
      } else {
        static_cast<ui::Image&>(control()).user_click();
      }
    });
  }
  return true;
}

// --- ProgressBar ---------------------------------------------------------------------------

namespace {
constexpr int kProgressSteps = 1000;
}

void ProgressBarBinding::create() {
  bar_ = new QProgressBar;
  bar_->setRange(0, kProgressSteps);
  bar_->setTextVisible(false);
  set_widget(bar_);
  watch(bar_);
}

void ProgressBarBinding::refresh(ui::Prop what) {
  if (what != ui::Prop::Value && what != ui::Prop::Style) {
    ControlBinding::refresh(what);
    return;
  }
  auto& bar = static_cast<ui::ProgressBar&>(control());
  const double span = bar.Max() - bar.Min();
  const double share = span > 0 ? (bar.Value() - bar.Min()) / span : 0;
  bar_->setValue(static_cast<int>(share * kProgressSteps + 0.5));
}

void ProgressBarBinding::refresh_all() { refresh(ui::Prop::Value); }

}  // namespace ui_qt
