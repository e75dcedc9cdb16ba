// The small conversions between the form model and Qt: UTF-8 text and QString, character
// positions (the model counts characters, "\r\n" included) and QString positions, BGR colours
// and QColor, twips and pixels, model alignments and Qt's.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/constants.h"

namespace ui_qt {

QString to_q(std::string_view text);
std::string from_q(const QString& text);

// A multi-line text as Qt's editors hold it: "\r\n" becomes one "\n".
QString to_q_lines(std::string_view text);

// Position `index` (characters of the model's text) as a QString position of to_q(text), or
// of to_q_lines(text) when `lines` is set; clamped to the end.
int q_position(std::string_view text, int index, bool lines = false);
// The inverse: a QString position of the converted text as a model character index.
int model_position(std::string_view text, int q_pos, bool lines = false);

// A system colour (0x80000000 plus the colour's number, as the forms store "button face" and
// the like) stands for a role of the desktop's palette; other numbers give none.
struct SystemColorRole {
  QPalette::ColorGroup group;
  QPalette::ColorRole role;
};
std::optional<SystemColorRole> system_color_role(ui::Color color);

// kDefaultColor gives an invalid QColor (keep the style's own); a system colour gives the
// application palette's colour of its role; any other number out of BGR range, none.
QColor to_q_color(ui::Color color);

// The model measures in twips; the screen is taken at 15 twips a pixel (96 dots an inch).
constexpr int kTwipsPerPixel = 15;
constexpr int pixels(int twips) { return twips / kTwipsPerPixel; }

// vbLeftJustify, vbRightJustify, vbCenter as horizontal Qt alignments (vertically centred).
Qt::Alignment to_q_alignment(int alignment);

// A caption with "&" access keys, for widgets that do not draw them (labels):
// "&&" gives "&", a lone "&" is dropped.
QString without_access_keys(std::string_view caption);

}  // namespace ui_qt
