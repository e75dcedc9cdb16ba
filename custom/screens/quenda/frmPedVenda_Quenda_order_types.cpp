// The order type follows the movement type and the items: "003" (outside services, with the
// commission issuer) for the direct-sale movements, "002" when every item is of the made-to-order
// family, "001" (ready stock, with its phrase in the memo) when none is. Only "003" keeps a
// commission issuer.
#include <initializer_list>
#include <string>

#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"

namespace custom {

namespace {

constexpr const char* kMadeToOrderFamily = "01010101";

bool outside_services_movement(const std::string& code) {
  return code == "0062" || code == "0082" || code == "0088";
}

}  // namespace

void frmPedVenda_Quenda::wire_order_type_events() {
  cboTipoMovimento.Click = [this] { cboTipoMovimento_Click(); };
  cboTipoPedido.Click = [this] { cboTipoPedido_Click(); };
  // Adding and removing lines, and the first product picked, choose the type again; lines
  // change the budget's second sellers per product line.
  for (ui::CommandButton* b : {&cmdAdicionar, &cmdRemover}) {
    b->Click = [this, standard = b->Click] {
      if (standard) standard();
      Set_Default_Tipo_Pedido("");
      Fill_Seller2_Grid();
    };
  }
  perProduto.Search = [this, standard = perProduto.Search](std::string& key, bool& found,
                                                           int mode) {
    if (standard) standard(key, found, mode);
    if (found) propose_warehouse(key);
    if (found && rptItens.Records().Count() == 0) Set_Default_Tipo_Pedido(key);
  };
}

std::string frmPedVenda_Quenda::order_type_code() const {
  return cboTipoPedido.ListIndex() < 0 ? std::string() : vb::Left(cboTipoPedido.Text(), 3);
}

// The first entry of that code; none leaves the selection as it is.
void frmPedVenda_Quenda::choose_order_type(const std::string& code) {
  for (int i = 0; i < cboTipoPedido.ListCount(); ++i) {
    if (vb::Left(cboTipoPedido.List(i), 3) == code) {
      cboTipoPedido.SetListIndex(i);
      return;
    }
  }
}

void frmPedVenda_Quenda::Set_Default_Tipo_Pedido(const std::string& product_key) {
  if (loading()) return;
  if (outside_services_movement(movement_code())) {
    choose_order_type("003");
    return;
  }
  const std::vector<std::string> products = item_products();
  if (!products.empty()) {
    int made_to_order = 0;
    for (const std::string& p : products)
      if (product_family_of(p) == kMadeToOrderFamily) ++made_to_order;
    if (made_to_order == static_cast<int>(products.size()))
      choose_order_type("002");
    else if (made_to_order == 0)
      choose_order_type("001");
    else
      cboTipoPedido.SetListIndex(0);
  } else if (!vb::Trim(product_key).empty()) {
    choose_order_type(product_family_of(vb::Trim(product_key)) == kMadeToOrderFamily ? "002"
                                                                                     : "001");
  } else if (cboTipoPedido.ListCount() > 0) {
    cboTipoPedido.SetListIndex(0);
  }
}

void frmPedVenda_Quenda::cboTipoMovimento_Click() { Set_Default_Tipo_Pedido(""); }

void frmPedVenda_Quenda::cboTipoPedido_Click() {
  if (cboTipoPedido.ListIndex() >= 0 && CurrentKey().empty()) {
    const std::string code = order_type_code();
    if (code == "001" && vb::InStr(vb::UCase(txtMemo.Text()), vb::UCase(kReadyStockPhrase)) == 0) {
      txtMemo.SetText(std::string(kReadyStockPhrase) + "\r\n");
    } else if (code == "003" && !outside_services_movement(movement_code())) {
      ui::MsgBox("Este tipo só pode ser utilizado com os movimentos 0062, 0082 e 0088",
                 ui::vbOKOnly | ui::vbExclamation, kTitle);
      cboTipoPedido.SetListIndex(0);
      return;  // the handler ran again for the first entry
    }
  }
  const bool outside_services = order_type_code() == "003";
  enable_issuer(outside_services);
  if (!outside_services && issuer_given()) {
    perTerceiro_Emissor_Comissao.ClearField();
    txtTerceiro_Comissao.SetText("0");
  }
}

}  // namespace custom
