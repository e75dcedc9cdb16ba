#include "security/screens/rights/window_menu_rights.h"

#include <exception>

#include "platform/ui/form.h"
#include "platform/ui/menu.h"
#include "platform/ui/toolbar.h"
#include "security/rights/Cls_Security.h"

namespace security {

namespace {

void hide_all(ui::Form& form) {
  for (ui::Control* c : form.Controls()) {
    auto* item = dynamic_cast<ui::Menu*>(c);
    if (!item || item->Caption() == "-") continue;
    item->SetVisible(false);
    item->SetEnabled(false);
  }
  auto* bar = dynamic_cast<ui::Toolbar*>(form.control("tbrShortcut"));
  if (!bar) return;
  for (int i = 1; i <= bar->ButtonCount(); ++i) {
    bar->Button(i).SetVisible(false);
    bar->Button(i).SetEnabled(false);
  }
}

}  // namespace

vb::Variant MenuValidate(ui::Form& form) {
  try {
    hide_all(form);
    for (const DetailedRight& right : Cls_Security::detailed_rights()) {
      ui::Control* c = form.control(right.control_name);
      if (!c) continue;  // a control this window does not have
      c->SetVisible(right.visible);
      c->SetEnabled(right.enabled);
    }
  } catch (const std::exception&) {
    // The menu is left as far as it got; this check never reports an error.
  }
  return {};
}

}  // namespace security
