#include "platform/ui_qt/access_keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QVariant>
#include <functional>
#include <string>

#include "platform/ui/access_keys.h"
#include "platform/ui_qt/qt_convert.h"

namespace ui_qt {
namespace {

constexpr const char* kCaption = "voqCaption";    // the caption the model gave
constexpr const char* kAssigned = "voqAssigned";  // what was shown for it

// One caption on screen: how to read it and how to show another.
struct Shown {
  QObject* owner;
  QByteArray slot;  // the property names' suffix (a tab's index)
  std::function<QString()> get;
  std::function<void(const QString&)> set;
};

QString property(const QObject* o, const char* name, const QByteArray& slot) {
  return o->property(QByteArray(name) + slot).toString();
}

// The model's caption behind what is shown: a text that is not the one given last is new.
QString caption_of(const Shown& s) {
  const QString now = s.get();
  if (now != property(s.owner, kAssigned, s.slot) || property(s.owner, kCaption, s.slot).isNull())
    s.owner->setProperty(QByteArray(kCaption) + s.slot, now);
  return property(s.owner, kCaption, s.slot);
}

void apply(const std::vector<Shown>& shown) {
  std::vector<std::string> captions;
  captions.reserve(shown.size());
  for (const Shown& s : shown) captions.push_back(from_q(caption_of(s)));
  const std::vector<std::string> keyed = ui::unique_access_keys(captions);
  for (size_t i = 0; i < shown.size(); ++i) {
    const QString text = to_q(keyed[i]);
    shown[i].owner->setProperty(QByteArray(kAssigned) + shown[i].slot, text);
    if (shown[i].get() != text) shown[i].set(text);
  }
}

void add_actions(std::vector<Shown>& shown, QWidget* holder) {
  for (QAction* a : holder->actions()) {
    if (a->isSeparator() || a->text().isEmpty()) continue;
    shown.push_back({a, {}, [a] { return a->text(); }, [a](const QString& t) { a->setText(t); }});
  }
}

void watch_submenus(QWidget* holder) {
  for (QAction* a : holder->actions()) {
    if (QMenu* sub = a->menu()) unique_menu_keys(sub);
  }
}

}  // namespace

void unique_window_keys(const std::vector<QWidget*>& widgets) {
  std::vector<Shown> shown;
  for (QWidget* w : widgets) {
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      shown.push_back({b, {}, [b] { return b->text(); }, [b](const QString& t) { b->setText(t); }});
    } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
      for (int i = 0; i < tabs->count(); ++i) {
        shown.push_back({tabs, QByteArray::number(i), [tabs, i] { return tabs->tabText(i); },
                         [tabs, i](const QString& t) { tabs->setTabText(i, t); }});
      }
    }
  }
  apply(shown);
}

void unique_menu_keys(QMenuBar* bar) {
  std::vector<Shown> shown;
  add_actions(shown, bar);
  apply(shown);
  watch_submenus(bar);
}

void unique_menu_keys(QMenu* menu) {
  std::vector<Shown> shown;
  add_actions(shown, menu);
  apply(shown);
  watch_submenus(menu);
  if (!menu->property("voqKeysWatched").toBool()) {
    menu->setProperty("voqKeysWatched", true);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu] { unique_menu_keys(menu); });
  }
}

}  // namespace ui_qt
