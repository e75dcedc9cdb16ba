// Bindings of the simple kinds: captions and pictures (label, 3-D panel, image), the
// containers that are only a box (frame, picture box), the progress bar, and the controls that
// have no widget at all (timer, image list, common dialog, task dialog).
#pragma once

#include <QFrame>
#include <QPixmap>
#include <QScrollArea>

#include "platform/ui_qt/control_binding.h"
#include "platform/ui_qt/value_text.h"

class QGroupBox;
class QLabel;
class QProgressBar;

namespace ui_qt {

// A picture drawn at the top left (or stretched over the whole widget), under any children.
class PictureWidget : public QFrame {
 public:
  explicit PictureWidget(QWidget* parent = nullptr) : QFrame(parent) {}
  void set_picture(const QPixmap& pixmap, bool stretch);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap pixmap_;
  bool stretch_ = false;
};

class LabelBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  bool on_release(QWidget* target, QMouseEvent* event) override;

 private:
  QLabel* label_ = nullptr;
};

class PanelBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;
  QWidget* page_widget(int page) const override;
  std::vector<QWidget*> page_widgets() const override { return {inner_}; }

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  bool on_release(QWidget* target, QMouseEvent* event) override;

 private:
  QFrame* frame_ = nullptr;
  ValueText* caption_ = nullptr;
  int field_height_ = 0;  // the height of a one-line field, which a value panel takes
  QWidget* inner_ = nullptr;
};

class FrameBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;
  QWidget* page_widget(int page) const override;
  std::vector<QWidget*> page_widgets() const override;

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;

 private:
  QGroupBox* box_ = nullptr;
};

// The area of a scrolling picture box: it asks for the room of the controls placed in it.
class ScrollBox : public QScrollArea {
 public:
  using QScrollArea::QScrollArea;
  QSize sizeHint() const override;
};

// PictureBox (a container) and Image (not one).
class PictureBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;
  QWidget* page_widget(int page) const override;
  std::vector<QWidget*> page_widgets() const override;

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;
  bool on_release(QWidget* target, QMouseEvent* event) override;
  void content_placed() override;

 private:
  PictureWidget* picture_ = nullptr;
  // A scrolling picture box: the area whose viewport shows the picture widget.
  ScrollBox* scroll_ = nullptr;
};

class ProgressBarBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;

 protected:
  void create() override;
  void refresh(ui::Prop what) override;
  void refresh_all() override;

 private:
  QProgressBar* bar_ = nullptr;
};

// Controls without a widget: the binding only keeps the form's list of bindings whole.
class HiddenBinding : public ControlBinding {
 public:
  using ControlBinding::ControlBinding;

 protected:
  void create() override {}
};

// A release inside the widget that got the press: the user's click.
bool released_inside(QWidget* target, QMouseEvent* event);

}  // namespace ui_qt
