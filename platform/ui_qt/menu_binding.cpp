/*
 * Mirrors a menu entry in a QAction and builds its QMenu from the actions of the entries below it.
 * Property changes are copied one by one, while a change of the items asks the view to rebuild its
 * menus later. Both ways to show a menu, on the bar or as a pop-up, run populate() first. A chosen
 * action reaches the model as a click, except in a pop-up, where pop_up() returns the choice.
 */
#include "platform/ui_qt/menu_binding.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui_qt/form_view.h"
#include "platform/ui_qt/qt_convert.h"

namespace ui_qt {

MenuBinding::MenuBinding(FormView& view, ui::Control& control) : ControlBinding(view, control) {}

// The menu is made without a parent, so it is deleted here. The QPointer is null if it has already
// gone.
MenuBinding::~MenuBinding() { delete submenu_.data(); }

ui::Menu& MenuBinding::menu() const { return static_cast<ui::Menu&>(control()); }

void MenuBinding::create() {
  action_ = new QAction(this);
  connect(action_, &QAction::triggered, this, [this] {
    if (!attached() || view().in_popup()) return;
    // Committing may run code that destroys or detaches this binding, so both are tested before a
    // member is used.
    QPointer<MenuBinding> self(this);
    view().commit_pending();
    if (self.isNull() || !attached()) return;
    (void)act([this] { menu().user_click(); });
  });
}

void MenuBinding::refresh(ui::Prop what) {
  const ui::Menu& m = menu();
  switch (what) {
    case ui::Prop::Caption:
      action_->setSeparator(m.Caption() == "-");
      action_->setText(to_q(m.Caption()));
      break;
    case ui::Prop::Value:
      // Checkable only while checked, so an unchecked entry shows no empty box.
      action_->setCheckable(m.Checked());
      action_->setChecked(m.Checked());
      break;
    case ui::Prop::Style:
      action_->setShortcut(
          QKeySequence::fromString(to_q(m.Shortcut()), QKeySequence::PortableText));
      break;
    case ui::Prop::Enabled:
      action_->setEnabled(m.Enabled());
      break;
    case ui::Prop::Visible:
      action_->setVisible(m.Visible());
      break;
    case ui::Prop::Items:
      view().rebuild_menus_later();
      break;
    default:
      break;
  }
}

void MenuBinding::refresh_all() {
  for (auto what : {ui::Prop::Caption, ui::Prop::Value, ui::Prop::Style, ui::Prop::Enabled,
                    ui::Prop::Visible}) {
    refresh(what);
  }
}

void MenuBinding::populate() {
  const ui::Menu& m = menu();
  if (m.Items().empty()) {
    action_->setMenu(nullptr);
    return;
  }
  if (!submenu_) submenu_ = new QMenu;
  // clear() deletes only actions the menu itself owns. These belong to their bindings and can be
  // added again.
  submenu_->clear();
  for (ui::Menu* item : m.Items()) {
    auto* b = dynamic_cast<MenuBinding*>(view().binding(*item));
    if (b == nullptr) continue;
    // Depth first: the entry's own sub-menu is attached before its action is added.
    b->populate();
    submenu_->addAction(b->action());
  }
  action_->setMenu(submenu_);
}

void MenuBinding::add_to_menu_bar(QMenuBar* bar) {
  // Entries below another menu are reached through their parent's populate().
  if (!attached() || menu().ParentMenu() != nullptr) return;
  populate();
  bar->addAction(action_);
}

ui::Menu* MenuBinding::pop_up(const QPoint& pos) {
  populate();
  if (!submenu_) return nullptr;
  QAction* chosen = nullptr;
  {
    FormView::PopupScope scope(view());
    // exec() runs an event loop of its own, in which this binding may be destroyed.
    QPointer<MenuBinding> self(this);
    chosen = submenu_->exec(pos);
    if (self.isNull() || !attached()) return nullptr;
  }
  if (chosen == nullptr) return nullptr;
  // The item chosen, if it is still one of the form's menus.
  for (ui::Control* c : control().form().Controls()) {
    if (c->kind() != ui::ControlKind::Menu) continue;
    auto* b = dynamic_cast<MenuBinding*>(view().binding(*c));
    // chosen is only compared, not dereferenced, as its action may have gone while the menu was
    // open.
    if (b != nullptr && b->action() == chosen) return static_cast<ui::Menu*>(c);
  }
  return nullptr;
}

}  // namespace ui_qt
