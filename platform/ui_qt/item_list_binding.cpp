#include "platform/ui_qt/item_list_binding.h"

namespace ui_qt {

void ItemListBinding::refresh(ui::Prop what) {
  switch (what) {
    case ui::Prop::Items:
    case ui::Prop::Columns:
    case ui::Prop::Style:
    case ui::Prop::Picture:
      schedule_rebuild();
      break;
    case ui::Prop::Selection:
      if (!stale()) show_selection();
      break;
    default:
      ControlBinding::refresh(what);
  }
}

void ItemListBinding::refresh_all() {
  // Filled again only when the items changed: a rebuild would lose the scroll position.
  if (!built_) mark_stale();
  if (stale()) {
    flush();
  } else {
    show_selection();
  }
}

void ItemListBinding::flush() {
  if (!stale() || !attached()) return;
  rebuild();
}

void ItemListBinding::rebuild() {
  mark_fresh();
  built_ = true;
  SyncScope scope(*this);
  fill();
}

}  // namespace ui_qt
