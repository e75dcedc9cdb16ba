#include "finance/screens/titles/title_openers.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "finance/screens/titles/frmAccount_ToPay.h"
#include "finance/screens/titles/frmAccount_ToReceive_New.h"
#include "platform/ui/form_registry.h"

namespace finance::titles {
namespace {

template <class F>
void show_title(const std::string& key, const ShowTitleOptions& options) {
  Forms().unload<F>();
  F& form = Forms().get<F>();
  form.Load();
  form.SetCurrentKey(key);
  form.SetUpdatable(options.updatable);
  form.VoqLoad();
  if (options.invoice_details) form.cmdDetalhesNF.SetEnabled(true);
  form.ShowModal();
  Forms().unload<F>();
}

}  // namespace

void show_receivable(const std::string& key, const ShowTitleOptions& options) {
  show_title<frmAccount_ToReceive_New>(key, options);
}

InvoiceGroupViewer& invoice_group_viewer() { return Session().State<InvoiceGroupViewer>(); }
CnabFileViewer& cnab_file_viewer() { return Session().State<CnabFileViewer>(); }

void show_payable(const std::string& key, const ShowTitleOptions& options) {
  show_title<frmAccount_ToPay>(key, options);
}

}  // namespace finance::titles
