#include "invoicing/screens/viewer/document_viewer.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/screens/finance_openers.h"
#include "finance/screens/titles/title_openers.h"
#include "invoicing/screens/nfse/nfse_document_list.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/form_registry.h"
#include "sales/counter_sale/cash_desk_hooks.h"

namespace invoicing::viewer {

void show_outgoing_document(const std::string& fiou_pkey) {
  frm_ConsultaNotaFiscal& form = Forms().get<frm_ConsultaNotaFiscal>();
  form.Load();
  form.CarregaNotaFiscal(fiou_pkey);
  form.ShowModal();
}

void install_document_viewer() {
  nfse::document_viewer() = show_outgoing_document;
  finance::titles::invoice_group_viewer().show_document = show_outgoing_document;
  // The cash desk console's view of a document: its fields open for editing as the document's
  // state allows, for a user who may edit it.
  sales::cash_desk::cash_desk_screens().document = [](const std::string& fiou_pkey, bool may_edit) {
    frm_ConsultaNotaFiscal& viewer = Forms().get<frm_ConsultaNotaFiscal>();
    viewer.Load();
    viewer.CarregaNotaFiscal(fiou_pkey);
    viewer.SetDocumentChange(viewer.DocumentChange() && may_edit);
    viewer.ShowModal();
  };
  // The financial reports' view of a document: nothing that changes it enabled.
  finance::reports::report_screens().read_only_document = [](const std::string& fiou_pkey) {
    frm_ConsultaNotaFiscal& viewer = Forms().get<frm_ConsultaNotaFiscal>();
    {
      ui::BusyPointer busy;
      viewer.Load();
      viewer.SetDocumentChange(false);
      viewer.CarregaNotaFiscal(fiou_pkey);
    }
    viewer.ShowModal();
  };
}

}  // namespace invoicing::viewer
