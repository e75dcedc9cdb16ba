#include "products/records/Cls_Product_Techinical.h"

#include "core/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/form_registry.h"
#include "products/form/product_card_hooks.h"
#include "products/records/frmProduct_Techinical.h"
#include "products/store/technical_note_store.h"

namespace products {

bool Cls_Product_Techinical::Delete_Techinical(const std::string& sPrte_Pkey) {
  return technical::remove(Session().Connection(), sPrte_Pkey);
}

bool Cls_Product_Techinical::Show_Techinical(const std::string& product_key,
                                             const std::string& sPrte_Pkey, bool bPermitSave) {
  const std::optional<technical::Note> note =
      sPrte_Pkey.empty() ? std::nullopt : technical::load(Session().Connection(), sPrte_Pkey);
  Forms().unload<frmProduct_Techinical>();
  frmProduct_Techinical& f = Forms().renew<frmProduct_Techinical>();
  f.Load();
  f.set_Prod_Pkey(product_key);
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
      f.perCustomer.SetCode(note->customer.size() > 2 ? note->customer.substr(2) : "");
      f.perCustomer.RaiseLookup(ui::kLookupCode);
    }
    f.chkShow_Vivi.SetValue(note->show_in_order ? 1 : 0);
  }
  f.ShowModal();
  const bool saved = f.Saved();
  Forms().unload<frmProduct_Techinical>();
  return saved;
}

bool Cls_Product_Techinical::Save_Techinical(
    const std::string& product_key, const std::string& sTitulo, const std::string& sDescription,
    const std::string& sAnexo_FilePathName, const std::string& sImage_FilePathName,
    const std::string& sAnexo_FileTitle, const std::string& sImage_FileTitle,
    std::string& sPrte_Pkey, const std::string& customer_key, bool bShow_In_Vivi) {
  using Kind = technical::FileChange::Kind;
  auto change = [](const std::string& path, const std::string& title) {
    if (!path.empty()) return technical::FileChange{Kind::Store, path, title};
    if (title.empty()) return technical::FileChange{Kind::Remove, {}, {}};
    return technical::FileChange{};
  };
  technical::Note note;
  note.key = sPrte_Pkey;
  note.product = product_key;
  note.title = sTitulo;
  note.description = sDescription;
  note.customer = customer_key;
  note.show_in_order = bShow_In_Vivi;
  ui::BusyPointer busy;
  try {
    const std::optional<std::string> key =
        technical::save(Session().Connection(), note, change(sImage_FilePathName, sImage_FileTitle),
                        change(sAnexo_FilePathName, sAnexo_FileTitle));
    if (!key) return false;
    sPrte_Pkey = *key;
    return true;
  } catch (const std::exception&) {
    // A failing statement is a failed save: the editor says so and keeps what was typed.
    return false;
  }
}

void install_technical_note_form() {
  product_card::install_note_form(
      [](const std::string& product, const std::string& note, bool may_save) {
        Cls_Product_Techinical().Show_Techinical(product, note, may_save);
      });
}

}  // namespace products
