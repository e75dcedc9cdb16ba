// The order bar's "Excluir": after the screen's question, the sales order's own deletion (its
// authorisation, the invoice and release guards asked before and checked again inside the one
// deleting transaction, the order locked), then the order list again.
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "sales/sell_orders/Cls_Sell_Order.h"

namespace sales {

void frmFluxoVendas_New::Excluir_Pedido(const std::string& key) {
  if (ui::MsgBox("Confirma exclusão do pedido e retorno do saldo empenhado para estoque ?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  ui::Screen::SetMousePointer(ui::vbHourglass);
  const bool deleted = Cls_Sell_Order().Excluirrr(key, false);
  ui::Screen::SetMousePointer(ui::vbDefault);
  if (!deleted) return;
  Carregar_Pedidos();
  ui::MsgBox("Pedido excluído com sucesso!", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
}

}  // namespace sales
