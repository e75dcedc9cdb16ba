// The note editor that Cls_Product_Techinical shows, and the product card's hook that opens it.
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "products/form/product_card_hooks.h"
#include "products/records/Cls_Product_Techinical.h"
#include "products/screens/records/frmProduct_Techinical.h"
#include "products/store/technical_note_store.h"

namespace products {

// Reads the note before opening the form, so that a missing note can be treated as a new one. The
// form is filled completely before ShowModal, and the result tells whether the user saved.
bool Cls_Product_Techinical::Show_Techinical(const std::string& product_key,
                                             const std::string& sPrte_Pkey, bool bPermitSave) {
  // A blank key means a new note and needs no query.
  const std::optional<technical::Note> note =
      sPrte_Pkey.empty() ? std::nullopt : technical::load(Session().Connection(), sPrte_Pkey);
  Forms().unload<frmProduct_Techinical>();
  frmProduct_Techinical& f = Forms().renew<frmProduct_Techinical>();
  f.Load();
  f.set_Prod_Pkey(product_key);
  // If the key no longer finds a note, the form gets a blank key, just as for a new one.
  f.set_Prte_Pkey(note ? sPrte_Pkey : "");
  if (!note) {
    // A new note (or one removed meanwhile) is always editable.
    f.set_PermitSave(true);
    f.set_Anexo("");
    f.set_Imagem("");
  } else {
    f.set_PermitSave(bPermitSave);
    f.set_Anexo(note->attachment_name);
    f.set_AnexoFileTitle(note->attachment_name);
    f.set_Imagem(note->image_name);
    f.set_ImagemFileTitle(note->image_name);
    f.txtTitulo.SetText(note->title);
    f.txtDescricaoTecnica.SetText(note->description);
    if (!note->customer.empty()) {
      // The customer key starts with two company characters that the field does not show:
      // "01000042" becomes "000042".
      f.perCustomer.SetCode(note->customer.size() > 2 ? note->customer.substr(2) : "");
      f.perCustomer.RaiseLookup(ui::kLookupCode);
    }
    f.chkShow_Vivi.SetValue(note->show_in_order ? 1 : 0);
  }
  f.ShowModal();
  // Must be read before the unload below, which ends the form's life.
  const bool saved = f.Saved();
  Forms().unload<frmProduct_Techinical>();
  return saved;
}

// Gives the product card a callback to the editor; the saved result is dropped here.
void install_technical_note_form() {
  product_card::install_note_form(
      [](const std::string& product, const std::string& note, bool may_save) {
        Cls_Product_Techinical().Show_Techinical(product, note, may_save);
      });
}

}  // namespace products
