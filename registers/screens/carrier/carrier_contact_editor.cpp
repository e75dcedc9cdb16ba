/*
 * Keeps the contact form in a session slot and opens it on request. While the slot is empty,
 * edit_carrier_contact drives the built-in dialog itself: load, fill, show, unload.
 */
#include "registers/screens/carrier/carrier_contact_editor.h"

#include "core/session/session_context.h"
#include "registers/screens/carrier/frmCarrier_Contact.h"

namespace registers {

namespace {
struct ContactEditorSlot {
  CarrierContactEditor editor;
};
}  // namespace

void set_carrier_contact_editor(CarrierContactEditor editor) {
  Session().State<ContactEditorSlot>().editor = std::move(editor);
}

void edit_carrier_contact(const std::string& table, const std::string& owner_key,
                          const std::string& contact_id) {
  if (const CarrierContactEditor& editor = Session().State<ContactEditorSlot>().editor) {
    editor(table, owner_key, contact_id);
    return;
  }
  // The built-in dialog takes no table name, so `table` reaches only a registered form.
  frmCarrier_Contact dialog;
  dialog.Load();
  dialog.VoqLoad(owner_key, contact_id);
  dialog.ShowModal();
  dialog.Unload();
}

}  // namespace registers
