/*
 * Runs the product form modally for an item line and keeps the outcome for the caller. Create
 * picks the form by database name, loads it, fills it from an existing product when a key is
 * given, and hands it to show_form, which pre-fills, shows and unloads it. Success is derived from
 * the key left behind, so the two agree after each completed call.
 */
#include "sales/screens/direct_sale/Cls_Product_DirectSell.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"
#include "sales/direct_sale/direct_sale_store.h"
#include "sales/screens/direct_sale/frm_DirectSell.h"
#include "sales/screens/direct_sale/frm_DirectSell_QUENDA.h"

namespace sales::direct_sale {

namespace {

// The custom-made product form of the installation that describes its products through a
// supplier's product guide.
template <class Form>
void show_form(Form& form, Cls_Product_DirectSell& request, const std::string& description,
               const std::string& ncm) {
  // This runs after the caller's VoqLoad, so a description or NCM given here replaces the loaded
  // product's, while a blank one leaves it alone.
  if (!vb::Trim(description).empty()) form.txtDesc_Prod.SetText(description);
  if (!vb::Trim(ncm).empty()) Voq_Proc::SetMaskText(form.mskClass_Fiscal, vb::Trim(ncm));
  form.ShowModal();
  // The key is read before Unload, and a form that reports no success stores an empty one, which
  // Create then takes as failure.
  request.CurrentKey(form.Sucess() ? form.CurrentKey() : std::string());
  if (form.loaded()) form.Unload();
}

}  // namespace

void Cls_Product_DirectSell::Create(bool show_factory, std::string& key,
                                    const std::string& description, const std::string& ncm,
                                    const std::string& moty_pkey, const std::string& sopo_pkey,
                                    bool description_change) {
  ensure_family(Session().Connection());
  if (Session().DatabaseUpper() == "QUENDA_CAMBUI") {
    frm_DirectSell_QUENDA form;
    form.Load();
    form.Moty_Pkey(moty_pkey);
    form.Sopo_Pkey(sopo_pkey);
    if (!key.empty()) form.VoqLoad(key, description_change);
    form.ShowFactory(show_factory);
    show_form(form, *this, description, ncm);
    success_ = !current_key_.empty();
    return;
  }
  frm_DirectSell form;
  form.Load();
  if (!key.empty()) form.VoqLoad(key);
  form.ShowFactory(show_factory);
  show_form(form, *this, description, ncm);
  success_ = !current_key_.empty();
}

std::optional<std::string> request_direct_sale() {
  Cls_Product_DirectSell request;
  // An empty key makes Create skip VoqLoad, so the form opens without an existing product.
  std::string key;
  request.Create(true, key);
  if (!request.Sucess()) return std::nullopt;
  return request.CurrentKey();
}

}  // namespace sales::direct_sale
