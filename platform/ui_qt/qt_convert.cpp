#include "platform/ui_qt/qt_convert.h"

#include <QApplication>
#include <QPalette>
#include <cstdint>

#include "platform/ui/utf8.h"

namespace ui_qt {
namespace {

// Walks the model's characters and the QString positions they take side by side.
template <class Stop>
void walk(std::string_view text, bool lines, Stop stop) {
  const std::u32string chars = ui::utf8::decode(text);
  int q = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (stop(static_cast<int>(i), q)) return;
    const char32_t ch = chars[i];
    if (lines && ch == U'\r' && i + 1 < chars.size() && chars[i + 1] == U'\n') {
      // Both characters of the pair sit on the one "\n" Qt holds.
      ++i;
      if (stop(static_cast<int>(i), q)) return;
      q += 1;
      continue;
    }
    q += ch > 0xFFFF ? 2 : 1;
  }
  stop(static_cast<int>(chars.size()), q);
}

}  // namespace

QString to_q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string from_q(const QString& text) { return text.toUtf8().toStdString(); }

QString to_q_lines(std::string_view text) {
  QString q = to_q(text);
  q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return q;
}

int q_position(std::string_view text, int index, bool lines) {
  int result = 0;
  walk(text, lines, [&](int model, int q) {
    result = q;
    return model >= index;
  });
  return result;
}

int model_position(std::string_view text, int q_pos, bool lines) {
  int result = 0;
  walk(text, lines, [&](int model, int q) {
    if (q > q_pos) return true;
    result = model;
    // The first character of a "\r\n" pair stands for the pair's position.
    return q == q_pos;
  });
  return result;
}

std::optional<SystemColorRole> system_color_role(ui::Color color) {
  const auto bits = static_cast<std::uint32_t>(color);
  if ((bits & 0xFF000000u) != 0x80000000u) return std::nullopt;
  using P = QPalette;
  // Indexed as the desktop numbers its system colours (scroll bars 0 ... menu bar 30).
  static constexpr SystemColorRole kRoles[] = {
      {P::Active, P::Button},           // scroll bars
      {P::Active, P::Dark},             // desktop
      {P::Active, P::Highlight},        // active title bar
      {P::Inactive, P::Mid},            // inactive title bar
      {P::Active, P::Window},           // menu background
      {P::Active, P::Base},             // window background
      {P::Active, P::Shadow},           // window frame
      {P::Active, P::WindowText},       // menu text
      {P::Active, P::Text},             // window text
      {P::Active, P::HighlightedText},  // title bar text
      {P::Active, P::Window},           // active border
      {P::Inactive, P::Window},         // inactive border
      {P::Active, P::Dark},             // application workspace
      {P::Active, P::Highlight},        // highlight
      {P::Active, P::HighlightedText},  // highlighted text
      {P::Active, P::Button},           // button face
      {P::Active, P::Dark},             // button shadow
      {P::Disabled, P::Text},           // grey (disabled) text
      {P::Active, P::ButtonText},       // button text
      {P::Disabled, P::WindowText},     // inactive title bar text
      {P::Active, P::Light},            // 3-D highlight
      {P::Active, P::Shadow},           // 3-D dark shadow
      {P::Active, P::Midlight},         // 3-D light
      {P::Active, P::ToolTipText},      // tool tip text
      {P::Active, P::ToolTipBase},      // tool tip background
      {P::Active, P::Window},           // (unused number)
      {P::Active, P::Link},             // hot-tracked item
      {P::Active, P::Highlight},        // active title bar gradient
      {P::Inactive, P::Mid},            // inactive title bar gradient
      {P::Active, P::Highlight},        // menu highlight
      {P::Active, P::Window},           // menu bar
  };
  const std::uint32_t index = bits & 0x00FFFFFFu;
  if (index >= std::size(kRoles)) return std::nullopt;
  return kRoles[index];
}

QColor to_q_color(ui::Color color) {
  if (const std::optional<SystemColorRole> role = system_color_role(color)) {
    return QApplication::palette().color(role->group, role->role);
  }
  if (color < 0 || color > 0xFFFFFF) return {};
  return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                static_cast<int>((color >> 16) & 0xFF));
}

Qt::Alignment to_q_alignment(int alignment) {
  switch (alignment) {
    case ui::vbRightJustify:
      return Qt::AlignRight | Qt::AlignVCenter;
    case ui::vbCenter:
      return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

QString without_access_keys(std::string_view caption) {
  const QString q = to_q(caption);
  QString out;
  out.reserve(q.size());
  for (qsizetype i = 0; i < q.size(); ++i) {
    if (q[i] == QLatin1Char('&')) {
      if (i + 1 < q.size() && q[i + 1] == QLatin1Char('&')) {
        out += QLatin1Char('&');
        ++i;
      }
      continue;
    }
    out += q[i];
  }
  return out;
}

}  // namespace ui_qt
