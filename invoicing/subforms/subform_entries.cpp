#include "invoicing/subforms/subform_entries.h"

#include "core/session_context.h"
#include "invoicing/subforms/frm_ConsultaNotaFiscal_Volumes.h"
#include "platform/ui/form_registry.h"

namespace invoicing::subforms {

void show_document_volumes(const std::string& fiou_pkey) {
  Forms().unload<frm_ConsultaNotaFiscal_Volumes>();
  frm_ConsultaNotaFiscal_Volumes& dialog = Forms().get<frm_ConsultaNotaFiscal_Volumes>();
  dialog.VoqLoad(fiou_pkey);
  dialog.ShowModal();
  Forms().unload<frm_ConsultaNotaFiscal_Volumes>();
}

}  // namespace invoicing::subforms
