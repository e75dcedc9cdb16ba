/*
 * Runs one audit session on the registered form instance, from a clean start to its unload; an
 * empty key opens nothing.
 */
#include "purchasing/screens/inbound/audit/audit_opener.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "purchasing/screens/inbound/audit/frm_Fiscal_Document_In_SPED.h"

namespace purchasing::audit {

void open_fiscal_audit(const std::string& fiin_pkey) {
  if (fiin_pkey.empty()) return;
  // An instance still registered would be reused by get, earlier contents included.
  Forms().unload<frm_Fiscal_Document_In_SPED>();
  frm_Fiscal_Document_In_SPED& f = Forms().get<frm_Fiscal_Document_In_SPED>();
  f.Load();
  f.VoqLoad(fiin_pkey);
  f.ShowModal();
  Forms().unload<frm_Fiscal_Document_In_SPED>();
}

}  // namespace purchasing::audit
