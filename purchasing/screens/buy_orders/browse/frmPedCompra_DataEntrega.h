// frmPedCompra_DataEntrega: "Pedido de Compra - Alteração de Prazos de Entrega", the change of
// the delivery dates of one purchase order's items, each typed as a date or as days from the
// server's today. "Confirmar Prazos" writes the changed dates in one transaction; nothing else
// of the order changes. It needs the right to change orders.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"

namespace purchasing {

class frmPedCompra_DataEntrega : public ui::Form {
 public:
  frmPedCompra_DataEntrega();

  static constexpr int kDate = 4, kDays = 5, kItemKey = 6;

  void VoqLoad(const std::string& order_key);
  void cmdAlterar_Click();

  ui::Panel panPedido{this, "panPedido"};
  ui::Panel panCliente{this, "panCliente"};
  ui::ReportControl rptItens{this, "rptItens"};
  ui::CommandButton cmdAlterar{this, "cmdAlterar", "Confirmar Prazos"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

 private:
  bool edit(ui::ReportRow& row, int column, vb::Variant& value);
};

}  // namespace purchasing
