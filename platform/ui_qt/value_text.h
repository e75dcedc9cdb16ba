// ValueText: a read-only value drawn in a box (a value panel, the description a look-up found).
// It asks for its whole text's width, but where a least width is set it takes no less room than
// that and no more than its row gives: a longer value then ends in "…" with the whole text in
// its tooltip, so that a value coming in never widens the window nor runs past its box.
#pragma once

#include <QLabel>
#include <QString>

namespace ui_qt {

class ValueText : public QLabel {
 public:
  explicit ValueText(QWidget* parent = nullptr);

  // The text to show, whole.
  void set_value(const QString& text);
  const QString& value() const { return value_; }
  // The least width, in characters of the widget's font (0: the whole text, as a label).
  void set_least_chars(int chars);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void show_fitting();
  int indent_width() const;
  int text_width(const QString& text) const;

  QString value_;
  int least_chars_ = 0;
  bool tip_is_value_ = false;
};

}  // namespace ui_qt
