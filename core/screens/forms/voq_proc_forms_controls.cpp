/*
 * Gives the form routines one way to read, write and lock text boxes, combos, masked edits and
 * look-up fields, choosing by the control's run-time type. Other kinds yield an empty text or are
 * left unchanged.
 */
#include "core/screens/forms/voq_proc_forms_controls.h"

#include "platform/ui/combo_box.h"
#include "platform/ui/host.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/text_box.h"
#include "platform/vb/strings.h"

namespace core::form_controls {

// The Tag is upper-cased but the letter is not, so callers must pass a capital.
bool tag_has(const ui::Control& control, char letter) {
  return vb::UCase(control.Tag()).find(letter) != std::string::npos;
}

std::string text_of(const ui::Control& control) {
  if (auto* t = dynamic_cast<const ui::TextBox*>(&control)) return t->Text();
  if (auto* c = dynamic_cast<const ui::ComboBox*>(&control)) return c->Text();
  // ClipText leaves out the mask's literals and prompts, so an unfilled box reads as empty.
  if (auto* m = dynamic_cast<const ui::MaskedEdit*>(&control)) return m->ClipText();
  if (auto* l = dynamic_cast<const ui::LookupField*>(&control)) return l->Code();
  return {};
}

void set_text_of(ui::Control& control, const std::string& text) {
  if (auto* t = dynamic_cast<ui::TextBox*>(&control)) {
    t->SetText(text);
  } else if (auto* c = dynamic_cast<ui::ComboBox*>(&control)) {
    // A drop-down list takes only texts among its entries, so it is skipped.
    if (c->Style() != ui::vbComboDropdownList) c->SetText(text);
  } else if (auto* m = dynamic_cast<ui::MaskedEdit*>(&control)) {
    m->SetText(text);
  } else if (auto* l = dynamic_cast<ui::LookupField*>(&control)) {
    l->SetCode(text);
  }
}

bool set_locked(ui::Control& control, bool locked) {
  if (auto* t = dynamic_cast<ui::TextBox*>(&control)) {
    t->SetLocked(locked);
  } else if (auto* c = dynamic_cast<ui::ComboBox*>(&control)) {
    c->SetLocked(locked);
  } else if (auto* m = dynamic_cast<ui::MaskedEdit*>(&control)) {
    m->SetLocked(locked);
  } else if (auto* l = dynamic_cast<ui::LookupField*>(&control)) {
    l->SetLocked(locked);
  } else {
    // False tells the caller that this kind has no lock here and nothing changed.
    return false;
  }
  return true;
}

void do_events() {
  // Without a current host there are no events to run, and the call does nothing.
  if (ui::Host* host = ui::current_host()) host->do_events();
}

}  // namespace core::form_controls
