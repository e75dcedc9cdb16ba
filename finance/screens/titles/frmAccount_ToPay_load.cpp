// Loading the payable-title form: its own columns, the invoice and sales-order panels, the
// project, the cost-centre shares and, through the SISPAG tab's code, the payment data.
#include "core/screens/forms/mod_shared_forms.h"
#include "core/session/session_context.h"
#include "finance/engine/engine_support.h"
#include "finance/screens/titles/frmAccount_ToPay.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

using finance::titles::TitleRow;

void frmAccount_ToPay::load_own_columns(const TitleRow& row) {
  SupplierKey = row.text("dist_fkey");
  panSispag_Valor_Titulo.SetCaption(panValu_Liquido.Caption());
  cboArrecadacao_Modelo.SetListIndex(0);
  const std::string model = row.text("doc_arrecadacao_codigo");
  for (int i = 0; i < cboArrecadacao_Modelo.ListCount(); ++i)
    if (vb::Left(cboArrecadacao_Modelo.List(i), 1) == model) {
      cboArrecadacao_Modelo.SetListIndex(i);
      break;
    }
  cboArrecadacao_UF.SetListIndex(0);
  const std::string uf = row.text("doc_arrecadacao_uf");
  for (int i = 0; i < cboArrecadacao_UF.ListCount(); ++i)
    if (vb::Left(cboArrecadacao_UF.List(i), 2) == uf) {
      cboArrecadacao_UF.SetListIndex(i);
      break;
    }
  txtArrecadacao_Numero.SetText(row.text("doc_arrecadacao_documento"));
  txtArrecadacao_Autenticacao.SetText(row.text("doc_arrecadacao_autent_bancaria"));
  const std::optional<finance::titles::SalesOrderPanel> order =
      SalesOrderKey.empty() ? std::nullopt : finance::titles::sales_order_panel(SalesOrderKey);
  panPedido_Venda_Numero.SetCaption(order ? order->number : std::string());
  panPedido_Venda_Cliente.SetCaption(order ? order->customer_alias : std::string());
  const std::string project = row.text("proj_fkey");
  panProjeto.SetCaption(project.empty()
                            ? std::string()
                            : " " + project + " | " + finance::titles::project_name(project));
  panProjeto.SetTag(project);
  // The electronic-payment tab is shown again for the installations that use it.
  if (vb::InStr(vb::UCase(Session().Database), "NORBELT") > 0 ||
      vb::InStr(vb::UCase(Session().Database), "KOLVENA") > 0)
    tabTopa.SetTabVisible(3, true);
}

void frmAccount_ToPay::load_panels() {
  LoadInvoicePanel();
  LoadCostCentreShares();
  if (sispag_load) sispag_load();
}

void frmAccount_ToPay::LoadInvoicePanel() {
  if (InvoiceKey.empty()) {
    cmdDetalhesNF.SetEnabled(false);
    return;
  }
  cmdDetalhesNF.SetEnabled(true);
  const std::optional<finance::titles::InvoicePanel> invoice =
      finance::titles::invoice_panel(InvoiceKey);
  panNFNumero.SetCaption(invoice ? vb::Trim(invoice->number) : "INEXISTENTE");
  panNFSerie.SetCaption(invoice ? invoice->series_name : "-");
  panNFTotal.SetCaption(invoice ? vb::Format(db::Value(invoice->total), "Currency") : "-");
}

void frmAccount_ToPay::LoadCostCentreShares() {
  cboAccount.Clear();
  for (const finance::titles::CostCentreShare& s :
       finance::titles::cost_centre_shares(current_key_)) {
    const std::string label = vb::Trim(s.classification).empty()
                                  ? s.description
                                  : s.classification + " - " + s.description;
    cboAccount.AddItem(mod_Shared::account_share_line({label, s.percent, s.account}));
  }
  if (cboAccount.ListCount() > 0) cboAccount.SetListIndex(0);
}
