// frmPedvenda_Almx, "Almoxarifado de Empenho": the items of an order with nothing invoiced and
// nothing cancelled, ticked and moved to another reservation warehouse with their
// reservations in one transaction. A failure rolls the move back before it is shown; the items
// whose pending quantity found no stock in the destination are named after the move. Opening
// it needs the right to change an order's warehouse.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "sales/order_changes/warehouse_change_store.h"

namespace sales {

class frmPedvenda_Almx : public ui::Form {
 public:
  enum : int {
    kS = 0,
    kCodigo,
    kProduto,
    kUN,
    kQtde,
    kAlmoxarifado,
    kSeliPkey,
    kAlmxPkey,
    kProdPkey,
    kPendente,
    kColumns
  };

  frmPedvenda_Almx();

  void VoqLoad(const std::string& vivi_pkey);

  ui::Label Label1{this, "Label1"};
  ui::Label lblPedido{this, "lblPedido", "Pedido:"};
  ui::Panel panPedido{this, "panPedido"};
  ui::Panel panCliente{this, "panCliente"};
  ui::ReportControl rptItens{this, "rptItens"};
  ui::Label lblAlmx{this, "lblAlmx", "Novo Almoxarifado de Empenho:"};
  ui::ComboBox cboAlmoxarigado{this, "cboAlmoxarigado"};
  ui::CommandButton cmdAlterar{this, "cmdAlterar", "&Alterar Almoxarifado"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdAlterar_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  std::string order_key_;
  std::vector<order_changes::WarehouseItem> items_;  // by grid row
};

namespace order_changes {
// Whether the session's user may move an order's items to another warehouse; tells the user
// when not.
bool may_change_warehouse();
}  // namespace order_changes

}  // namespace sales
