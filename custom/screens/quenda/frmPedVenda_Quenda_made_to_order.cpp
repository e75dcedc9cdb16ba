// The made-to-order product button of the firm's form: a product made for the sale at hand is
// created, or the one in the product field changed, and then taken into the product field as
// if its code had been typed. The direct-sale product form does it, or, when QUENDA_NOVO_F6 is
// "1", the companion connector, which may change only made-to-order products (family
// 01010101), never the firm's service products, nor one already bought for this order.
// F6 in the product field presses the button.
#include <array>
#include <string>

#include "core/data/marn_generic_work.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/interop_subjects.h"
#include "core/settings/marn_generic_settings.h"
#include "custom/quenda/quenda_order_store.h"
#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/direct_sale/Cls_Product_DirectSell.h"

namespace custom {

namespace oe = sales::order_entry;

namespace {

constexpr const char* kMadeToOrderFamily = "01010101";

// The firm's service products, whose data the connector may not change.
constexpr std::array<const char*, 13> kServiceCodes = {
    "SERV IÇA",     "SERV FRETE",   "SERV LOC",      "SERV DEMO",     "SERV ENT",
    "SERV INSTVTX", "SERV INSTCME", "SERV INSTEVO",  "COMISSÃO ARTE", "SERV ART",
    "SERV MONT",    "SERV INSTAGB", "SERV ROYALTIES"};

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, sales::frmPedVenda::kTitle);
}

}  // namespace

void frmPedVenda_Quenda::put_product(const std::string& product_key) {
  const std::string key = vb::Trim(product_key);
  if (key.empty()) return;
  perProduto.SetCode(vb::Trim(oe::product_facts(key).bar_code));
  perProduto.RaiseLookup(ui::kLookupCode);
}

bool frmPedVenda_Quenda::made_to_order_editable(const std::string& product_key) {
  if (oe::product_family(product_key) != kMadeToOrderFamily) {
    warn("Somente produtos de encomenda podem ser editados.");
    return false;
  }
  const std::string code = vb::UCase(vb::Trim(oe::product_facts(product_key).bar_code));
  for (const char* service : kServiceCodes) {
    if (code == service) {
      warn("O item " + code + " não possui permissão para ser editado.");
      return false;
    }
  }
  if (TipoDocumento() == 2 && !CurrentKey().empty() &&
      quenda::store::confirmed_purchase_items(CurrentKey(), product_key) > 0) {
    warn("Este item já foi comprado e confirmado, não podendo mais ser alterado.");
    return false;
  }
  return true;
}

void frmPedVenda_Quenda::Form_KeyDown(int& KeyCode, int Shift) {
  frmPedVenda::Form_KeyDown(KeyCode, Shift);  // discards every key while nothing may change
  if (KeyCode != ui::vbKeyF6) return;
  const ui::Control* active = ActiveControl();
  if (active != nullptr && active->Name() == perProduto.Name()) cmdDescartavel_Click();
}

void frmPedVenda_Quenda::cmdDescartavel_Click() {
  // The product is made for a movement type: without one there is nothing to make it for.
  if (cboTipoMovimento.ListIndex() < 0) {
    warn("Informe o tipo de movimento primeiro.");
    return;
  }
  std::string current;
  if (!vb::Trim(perProduto.Description()).empty())
    current = oe::product_key_of_code(vb::Trim(perProduto.Code()));
  const std::string movement = vb::Left(cboTipoMovimento.Text(), 4);
  const std::string order_type = vb::Left(cboTipoPedido.Text(), 3);
  if (vb::Trim(Marn_Generic::GetSetting("QUENDA_NOVO_F6")) != "1") {
    sales::direct_sale::Cls_Product_DirectSell direct;
    std::string key = current;
    direct.Create(true, key, {}, {}, movement, order_type, false);
    if (direct.Sucess()) put_product(direct.CurrentKey());
    return;
  }
  if (!current.empty() && !made_to_order_editable(current)) return;
  Marn_Generic::BusyWork busy("Aguarde...");
  Cls_Interop interop;
  std::string message_id, error;
  const std::string request =
      current + "|" + movement + "|" + order_type + "|PV|" + panCodigo.Caption();
  if (interop.Send_Message(Cls_Interop::kModuloConector, interop_subjects::QUENDA_F6, message_id,
                           "", request, error, "", true)) {
    const std::string chosen = interop.Get_Simple_Response(message_id);
    busy.end();
    put_product(chosen);
    return;
  }
  busy.end();
  warn("Não foi possível realizar a chamada devido ao erro abaixo:\r\n\r\n" + error);
}

void frmPedVenda_Quenda::lay_out_made_to_order() {
  ui::Placement(tabPedido_Orcamento, 1).buttons({cmdDescartavel});
  cmdDescartavel.Click = [this] { cmdDescartavel_Click(); };
}

}  // namespace custom
