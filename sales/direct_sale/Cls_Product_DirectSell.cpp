#include "sales/direct_sale/Cls_Product_DirectSell.h"

#include "core/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/vb/strings.h"
#include "sales/direct_sale/direct_sale_store.h"
#include "sales/direct_sale/frm_DirectSell.h"

namespace sales::direct_sale {

void Cls_Product_DirectSell::Create(bool show_factory, std::string& key,
                                    const std::string& description, const std::string& ncm,
                                    const std::string&, const std::string&, bool) {
  ensure_family(Session().Connection());
  frm_DirectSell form;
  form.Load();
  if (!key.empty()) form.VoqLoad(key);
  form.ShowFactory(show_factory);
  if (!vb::Trim(description).empty()) form.txtDesc_Prod.SetText(description);
  if (!vb::Trim(ncm).empty()) Voq_Proc::SetMaskText(form.mskClass_Fiscal, vb::Trim(ncm));
  form.ShowModal();
  success_ = form.Sucess();
  current_key_ = success_ ? form.CurrentKey() : std::string();
  if (form.loaded()) form.Unload();
}

std::optional<std::string> request_direct_sale() {
  Cls_Product_DirectSell request;
  std::string key;
  request.Create(true, key);
  if (!request.Sucess()) return std::nullopt;
  return request.CurrentKey();
}

}  // namespace sales::direct_sale
