// frmPedidos_Entrega: the delivery schedule, one line per order item, narrowed by customers,
// order numbers, a period of emission or delivery, seller, delivery position and movement type.
// From the selected line it opens the order read-only, changes the line's delivery date and
// customer order number, records postponements, or prints the postponement chart. It writes
// nothing itself.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "sales/deliveries/delivery_schedule_store.h"

namespace sales {

class frmPedidos_Entrega : public ui::Form {
 public:
  frmPedidos_Entrega();

  // Columns of lvwPedidos, 0-based ("Pedido" is the item's text, the others its sub-items).
  enum Column : int {
    kPedido = 0,
    kEmissao,
    kIT,
    kProduto,
    kFaturado,
    kPendente,
    kEntrega,
    kPdCliente,
    kUnitario,
    kVendedor,
    kSeliPkey,
    kViviPkey
  };

  ui::Toolbar tbrPedidos{this, "tbrPedidos"};
  ui::Frame fraCliente{this, "fraCliente", "Cliente Específico"};
  ui::TextBox txtCust_Code{this, "txtCust_Code"};
  ui::TextBox txtCust_Desc{this, "txtCust_Desc"};
  ui::ComboBox cboCustDist{this, "cboCustDist"};
  ui::CommandButton cmdOrcCustRemove{this, "cmdOrcCustRemove", ">>"};
  ui::Frame fraPedido{this, "fraPedido", "Pedidos Específicos"};
  ui::TextBox txtPedido{this, "txtPedido"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Adicionar >>"};
  ui::ComboBox cboPedido{this, "cboPedido"};
  ui::CommandButton cmdPedidoRemove{this, "cmdPedidoRemove", "Remover >>"};
  ui::Frame fraFiltros{this, "fraFiltros", "Filtros"};
  ui::OptionButton optEmissao{this, "optEmissao", "Por Emissão"};
  ui::OptionButton optEntrega{this, "optEntrega", "Por Entrega"};
  ui::DatePicker dtpEmissaoInicio{this, "dtpEmissaoInicio"};
  ui::DatePicker dtpEmissaoFinal{this, "dtpEmissaoFinal"};
  ui::ComboBox cboVendedor{this, "cboVendedor"};
  ui::ComboBox cboPosicao{this, "cboPosicao"};
  ui::ComboBox cboMovimento{this, "cboMovimento"};
  ui::ComboBox cboOrderPedido{this, "cboOrderPedido"};
  ui::CommandButton cmdLimparPedido{this, "cmdLimparPedido", "&Limpar Filtros"};
  ui::CommandButton cmdRefreshGridPedido{this, "cmdRefreshGridPedido", "Atualizar Grid"};
  ui::ListView lvwPedidos{this, "lvwPedidos"};

  void cmdRefreshGridPedido_Click();
  void cmdLimparPedido_Click();
  void cmdAdd_Click();
  void cmdPedidoRemove_Click();
  void cmdOrcCustRemove_Click();
  void tbrPedidos_ButtonClick(ui::ToolbarButton& button);

  // The list's condition as the filters stand.
  deliveries::ScheduleFilter Montar_Filtro() const;

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void defaults();
  void customer_code_entered();
  void customer_search();
  void customer_desc_entered();
  void show_details(const std::string& order_key);
  void change_delivery(ui::ListItem& line);
  void postponements(const std::string& item_key);
  void print_chart();
};

}  // namespace sales
