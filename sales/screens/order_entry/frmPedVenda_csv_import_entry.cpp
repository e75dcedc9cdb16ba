// One imported line put into the item entry fields and added through Add, so that it passes
// every item check and the installation's hooks as a typed item does. Used by the CSV and the
// contract-price imports.
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

namespace {
constexpr const char* kContract = "DE CONTRATO";
}  // namespace

// The imported lines carry list 0: the combo shows the contract entry without pricing it.
void frmPedVenda::select_contract_list() {
  bPreco_Em_Selecao = true;
  for (int i = 0; i < cboPreco.ListCount(); ++i) {
    if (cboPreco.List(i) == kContract) {
      cboPreco.SetListIndex(i);
      break;
    }
  }
  bPreco_Em_Selecao = false;
}

bool frmPedVenda::add_imported_entry(const ImportedEntry& e) {
  // Set by program: the product's own defaults (price, taxes, lists) are not applied.
  bLoading = true;
  perProduto.SetCode(e.code);
  perProduto.RaiseLookup(ui::kLookupCode);
  bLoading = false;
  if (perProduto.Description().empty()) return false;
  for (double& j : dJoke_Numeric) j = 0;
  if (e.formation) keep_formation(*e.formation);
  select_contract_list();
  const std::string price = vb::Format(e.price, sFormatoPreco);
  txtQty.SetText(vb::Format(e.qty, "General Number"));
  panProd_Price.SetCaption(price);
  txtProd_SellPrice.SetText(price);
  txtDiscount.SetText("0");
  txtICMS.SetText(vb::Format(e.icms, "Standard"));
  txtBaseICMS_Perc.SetText(vb::Format(e.icms_base, "Standard"));
  txtIPI.SetText(vb::Format(e.ipi, "Standard"));
  txtPedidoCliente.SetText("");
  txtNumeroItem_PC.SetText("0");
  txtObservacoes.SetText("");
  if (lTipoDocumento == 2)
    dtpDeli_Date.SetValue(e.delivery);
  else
    txtDeli_Days.SetText(std::to_string(e.delivery_days));
  const int before = rptItens.Records().Count();
  cmdAdicionar_Click();
  return rptItens.Records().Count() > before;
}

}  // namespace sales
