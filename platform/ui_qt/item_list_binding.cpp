#include "platform/ui_qt/item_list_binding.h"

#include <QTimer>

namespace ui_qt {

void ItemListBinding::refresh(ui::Prop what) {
  switch (what) {
    case ui::Prop::Items:
    case ui::Prop::Columns:
    case ui::Prop::Style:
    case ui::Prop::Picture:
      schedule();
      break;
    case ui::Prop::Selection:
      if (!dirty_) show_selection();
      break;
    default:
      ControlBinding::refresh(what);
  }
}

void ItemListBinding::refresh_all() {
  // Filled again only when the items changed: a rebuild would lose the scroll position.
  if (!built_) dirty_ = true;
  if (dirty_) {
    flush();
  } else {
    show_selection();
  }
}

void ItemListBinding::schedule() {
  dirty_ = true;
  if (scheduled_) return;
  scheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    scheduled_ = false;
    flush();
  });
}

void ItemListBinding::flush() {
  if (!dirty_ || !attached()) return;
  rebuild();
}

void ItemListBinding::rebuild() {
  dirty_ = false;
  built_ = true;
  SyncScope scope(*this);
  fill();
}

}  // namespace ui_qt
