// The forms of the areas above the stock area that its screens open: the documents the kardex
// details, the production reservations of the product detail and the invoicing workbench the
// lot release hands its orders to.
#include <string>
#include <vector>

#include "app/program_services.h"
#include "core/screens/forms/form_instances.h"
#include "core/services/hook_registry.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/screens/workbench/frmFaturamento.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/form_registry.h"
#include "production/screens/orders/frmOP_open.h"
#include "production/screens/reservation/frmEmpenhos.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"
#include "sales/screens/order_release/order_release_entries.h"
#include "sales/screens/vouchers/frmBuyer_Account_Detail.h"
#include "stock/queries/screen_openers.h"

namespace app {

namespace {

// Lets the stock screens open forms that belong to other areas by filling the stock area's table
// of openers with functions. Each function defined here unloads its form's registered instance,
// gets one from the registry, gives it the key or list it was called with and shows it. The forms
// shown with ShowModal are unloaded again once the user closes them, while those shown with Show
// stay registered after the function returns. Nothing is reachable from the stock side until
// install_stock_screen_openers has run.
void show_outgoing_document(const std::string& fiou_pkey) {
  using invoicing::viewer::frm_ConsultaNotaFiscal;
  // Without this, get could hand back an instance still holding the document of an earlier call.
  Forms().unload<frm_ConsultaNotaFiscal>();
  frm_ConsultaNotaFiscal* viewer = nullptr;
  {
    // The busy pointer lasts only for this block, so it is gone before ShowModal starts waiting
    // for the user. That is why viewer is a pointer declared outside.
    ui::BusyPointer busy;
    viewer = &Forms().get<frm_ConsultaNotaFiscal>();
    viewer->Load();
    viewer->SetDocumentChange(false);
    viewer->CarregaNotaFiscal(fiou_pkey);
  }
  viewer->ShowModal();
  Forms().unload<frm_ConsultaNotaFiscal>();
}

void show_buyer_voucher(const std::string& buac_pkey) {
  using sales::vouchers::frmBuyer_Account_Detail;
  Forms().unload<frmBuyer_Account_Detail>();
  frmBuyer_Account_Detail& detail = Forms().get<frmBuyer_Account_Detail>();
  detail.CurrentKey(buac_pkey);
  detail.ShowModal();
  Forms().unload<frmBuyer_Account_Detail>();
}

void show_inbound_document(const std::string& fiin_pkey) {
  using purchasing::inbound::frm_Fiscal_Document_In;
  Forms().unload<frm_Fiscal_Document_In>();
  frm_Fiscal_Document_In& document = Forms().get<frm_Fiscal_Document_In>();
  document.Load();
  // VoqLoad takes no argument and works from the current key, so the key has to be set first.
  document.SetCurrentKey(fiin_pkey);
  document.VoqLoad();
  // Show does not wait for the user, so unloading here would close the window at once. The
  // instance stays until the unload at the top of the next call.
  document.Show();
}

void show_production_reservations(const std::string& prod_pkey) {
  Forms().unload<production::frmEmpenhos>();
  production::frmEmpenhos& reservations = Forms().get<production::frmEmpenhos>();
  reservations.Load();
  reservations.Prod_Pkey(prod_pkey);
  reservations.ShowModal();
  Forms().unload<production::frmEmpenhos>();
}

void show_released_orders(const std::string& tag, const std::vector<std::string>& orders) {
  Forms().unload<invoicing::frmFaturamento>();
  invoicing::frmFaturamento& workbench = Forms().get<invoicing::frmFaturamento>();
  workbench.Load();
  // The tag and the orders go in after Load and before Show, so the workbench first appears with
  // the release already in it.
  workbench.Mostrar_Liberacao_Lote(tag, orders);
  workbench.Show();
}

}  // namespace

void install_stock_screen_openers() {
  // Has to be a reference: the installs below write into the shared table, and a copy would be
  // lost on return.
  stock::StockScreenOpeners& o = stock::stock_screen_openers();
  core::services::install(o.outgoing_document, &show_outgoing_document);
  core::services::install(o.buyer_voucher, &show_buyer_voucher);
  core::services::install(o.inbound_document, &show_inbound_document);
  core::services::install(o.production_order, &production::show_production_order);
  core::services::install(o.sales_order, &sales::order_release::show_order_read_only);
  core::services::install(o.production_reservations, &show_production_reservations);
  core::services::install(o.released_orders, &show_released_orders);
}

}  // namespace app
