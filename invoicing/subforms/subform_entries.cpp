#include "invoicing/subforms/subform_entries.h"

#include "core/session_context.h"
#include "invoicing/subforms/frm_ConsultaNotaFiscal_Item.h"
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

bool show_document_item(const std::string& fiot_pkey, bool editable) {
  Forms().unload<frm_ConsultaNotaFiscal_Item>();
  frm_ConsultaNotaFiscal_Item& dialog = Forms().get<frm_ConsultaNotaFiscal_Item>();
  dialog.VoqLoad(fiot_pkey);
  dialog.cmdSalvar.SetEnabled(editable);
  dialog.cmdImportacao.SetEnabled(editable);
  dialog.ShowModal();
  const bool saved = dialog.Success();
  Forms().unload<frm_ConsultaNotaFiscal_Item>();
  return saved;
}

bool show_new_document_item(const std::string& fiou_pkey) {
  Forms().unload<frm_ConsultaNotaFiscal_Item>();
  frm_ConsultaNotaFiscal_Item& dialog = Forms().get<frm_ConsultaNotaFiscal_Item>();
  dialog.VoqNew(fiou_pkey);
  dialog.ShowModal();
  const bool saved = dialog.Success();
  Forms().unload<frm_ConsultaNotaFiscal_Item>();
  return saved;
}

}  // namespace invoicing::subforms
