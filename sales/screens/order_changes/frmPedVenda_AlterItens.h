// frmPedVenda_AlterItens, "Pedido de Venda - Manutenção de Saldos": the ordered and cancelled
// quantities of an order's items (and in one installation their prices) edited directly in a
// grid, each value checked against what was invoiced and cancelled; "&Alterar Pedido" writes
// the change back with its taxes, totals, installments and reservations in one transaction.
// Opening it and applying need the right to change an order's balances.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "sales/order_changes/order_change_store.h"

namespace sales {

class frmPedVenda_AlterItens : public ui::Form {
 public:
  enum : int {
    kCodigo = 0,
    kProduto,
    kUN,
    kQtde,
    kUnitario,
    kFaturado,
    kCancelado,
    kAlmoxarifado,
    kSeliPkey,
    kAlmxPkey,
    kProdPkey,
    kColumns
  };

  frmPedVenda_AlterItens();

  void VoqLoad(const std::string& vivi_pkey);

  ui::Frame grpLabel{this, "grpLabel"};
  ui::Label Label1{this, "Label1"};
  ui::Label lblLabel{this, "lblLabel", "Pedido:"};
  ui::Panel panPedido{this, "panPedido"};
  ui::Panel panCliente{this, "panCliente"};
  ui::ReportControl rptItens{this, "rptItens"};
  ui::TaskDialog tskDialog{this, "tskDialog"};
  ui::CommandButton cmdAlterar{this, "cmdAlterar", "&Alterar Pedido"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void rptItens_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column, vb::Variant& value,
                              bool& cancel);
  void cmdAlterar_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  std::string order_key_;
  order_changes::OrderHeader header_;
  std::vector<order_changes::OrderItem> items_;  // by grid row
};

namespace order_changes {
// Whether the session's user may change order balances; tells the user when not.
bool may_change_balances();
}  // namespace order_changes

}  // namespace sales
