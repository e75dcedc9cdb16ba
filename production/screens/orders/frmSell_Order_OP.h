// frmSell_Order_OP, "Ordens de Produção Emitidas": for one sales order, the production orders
// issued for each of its items (the linked orders and the orders below them in the tree of
// classifications) and the shop-floor appointments of the selected order. It writes nothing;
// an order opens read-only in the production order form.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"

namespace production {

class frmSell_Order_OP : public ui::Form {
 public:
  frmSell_Order_OP();

  void VoqLoad(const std::string& vivi_pkey);
  void Carregar_OP(const std::string& seli_pkey);
  void Carregar_Apontamentos(const std::string& pror_pkey);

  ui::Panel panCodigo{this, "panCodigo"};
  ui::Panel panCliente{this, "panCliente"};
  ui::ReportControl rptPedidos{this, "rptPedidos"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "&Detalhar OP"};
  ui::CommandButton cmdPrint{this, "cmdPrint", "&Imprimir Listagem"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Sair"};
  ui::ReportControl rptOP{this, "rptOP"};
  ui::ReportControl rptApont{this, "rptApont"};

  void cmdDetalhes_Click();
  void cmdPrint_Click();

 protected:
  void Form_Load() override;
};

// Shows the production orders of the sales order, modally.
void show_sell_order_production_orders(const std::string& vivi_pkey);

}  // namespace production
