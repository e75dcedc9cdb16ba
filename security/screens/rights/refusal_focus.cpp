/*
 * Turns the first refusal of a check into a focus change, going from the most exact clue to the
 * loosest.
 */
#include "security/screens/rights/refusal_focus.h"

#include <string>

#include "platform/ui/field_caption.h"
#include "platform/ui/form.h"

namespace security {
namespace {

bool focus_named_field(ui::Form& form, const Pendencia& item) {
  if (!item.Campo.empty()) {
    // A control found by name settles it, even when it cannot take the focus.
    if (ui::Control* control = form.control(item.Campo)) return ui::reveal_and_focus(*control);
  }
  for (ui::Control* control : form.Controls()) {
    const std::string& tag = control->Tag();
    // The blank after the name keeps the mark "|NOME" from matching "O campo NOMES ...".
    if (tag.size() > 1 && tag[0] == '|' &&
        item.Descricao.rfind("O campo " + tag.substr(1) + " ", 0) == 0 &&
        ui::reveal_and_focus(*control)) {
      return true;
    }
  }
  return ui::focus_field_named(form, item.Descricao);
}

}  // namespace

bool focus_first_refusal(ui::Form& form, const std::vector<Pendencia>& items) {
  for (const Pendencia& item : items) {
    if (item.Especie == Especie_Nao_Permitido) return focus_named_field(form, item);
  }
  return false;
}

}  // namespace security
