/*
 * Wraps one run of the import form in a function call: inputs go in before the modal show, and the
 * answer is copied out before the form is unloaded.
 */
#include "purchasing/screens/inbound/xml_import/xml_import_dialog.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML.h"

namespace purchasing::xml_import {

std::optional<XmlImportResult> run_xml_import(const XmlImportRequest& request) {
  Forms().unload<frm_Fiscal_Document_In_XML>();
  frm_Fiscal_Document_In_XML& form = Forms().get<frm_Fiscal_Document_In_XML>();
  form.set_Modo_Emitente(request.modo_emitente);
  form.set_Filial(request.filial);
  // Forced keys are passed on only when given; otherwise the form's setter isn't called at all.
  if (!request.dist_pkey_forcado.empty()) form.set_Dist_Pkey_Forcado(request.dist_pkey_forcado);
  if (!request.cust_pkey_forcado.empty()) form.set_Cust_Pkey_Forcado(request.cust_pkey_forcado);
  form.set_Origem_Importacao(request.origem_importacao);
  form.ShowModal();
  std::optional<XmlImportResult> result;
  // Without success the result stays empty, which is how callers recognise an import that didn't
  // finish.
  if (form.Success())
    result = XmlImportResult{form.IDE_ID(), form.Dist_Pkey(), form.Cust_Pkey(),
                             form.panArquivo.Caption(), form.panArquivo.Tag()};
  Forms().unload<frm_Fiscal_Document_In_XML>();
  return result;
}

}  // namespace purchasing::xml_import
