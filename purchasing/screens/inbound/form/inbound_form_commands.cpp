/*
 * Ties the inbound document form to the shell command that opens it and to the viewer the purchase
 * analysis calls; both reach the form through Forms().
 */
#include "purchasing/screens/inbound/form/inbound_form_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"
#include "purchasing/supplier_rating/purchase_analysis_store.h"

namespace purchasing::inbound {

void add_inbound_form_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Estoque_Fiin", [] { Forms().get<frm_Fiscal_Document_In>().Show(); });
}

void show_inbound_document(const std::string& key) {
  // A fresh instance, so that nothing typed on an open one mixes with the loaded document.
  if (auto* open = Forms().find<frm_Fiscal_Document_In>()) open->Unload();
  frm_Fiscal_Document_In& form = Forms().get<frm_Fiscal_Document_In>();
  form.Load();
  // VoqLoad takes no argument, so the key has to be set on the form before it is called; Show
  // comes last, once the document is loaded.
  form.SetCurrentKey(key);
  form.VoqLoad();
  form.Show();
}

void install_inbound_form_openers() {
  purchase_analysis::install_inbound_viewer(
      [](const std::string& key) { show_inbound_document(key); });
}

}  // namespace purchasing::inbound
