// frmPedidos_Romaneio, "Manutenção de Romaneios de Embarque": the shipping lists found by
// customers, order numbers and emission period, each with its invoicing status, destination,
// weights and order totals; from its toolbar a list is created, opened, deleted (a list whose
// orders were invoiced only with its own right) or printed. The grid can be previewed, its
// columns chosen and exported to CSV.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "sales/shipping_lists/shipping_list_store.h"

namespace sales {

class frmPedidos_Romaneio : public ui::Form {
 public:
  enum : int {
    kRomaneio = 0,
    kEmissao,
    kFaturamento,
    kDestino,
    kPesoBruto,
    kPesoLiquido,
    kTotalPedidos,
    kTotalCancelado,
    kRomaPkey,
    kColumns
  };

  frmPedidos_Romaneio();

  ui::Frame fraClientes{this, "fraClientes", "Pedidos com Clientes"};
  ui::TextBox txtCust_Code{this, "txtCust_Code"};
  ui::TextBox txtCust_Desc{this, "txtCust_Desc"};
  ui::ComboBox cboCustDist{this, "cboCustDist"};
  ui::CommandButton cmdOrcCustRemove{this, "cmdOrcCustRemove", ">>"};
  ui::Frame fraPedidos{this, "fraPedidos", "Referente aos Pedidos"};
  ui::TextBox txtPedido{this, "txtPedido"};
  ui::CommandButton cmdAdd{this, "cmdAdd", "&Adicionar >>"};
  ui::ComboBox cboPedido{this, "cboPedido"};
  ui::CommandButton cmdPedidoRemove{this, "cmdPedidoRemove", ">>"};
  ui::Frame fraEmissao{this, "fraEmissao", "Emissão"};
  ui::DatePicker dtpEmissaoInicio{this, "dtpEmissaoInicio"};
  ui::Label lblA{this, "lblA", "a"};
  ui::DatePicker dtpEmissaoFinal{this, "dtpEmissaoFinal"};
  ui::CommandButton cmdRefreshGridPedido{this, "cmdRefreshGridPedido", "Atualizar Grid"};
  ui::CommandButton cmdLimparPedido{this, "cmdLimparPedido", "&Limpar Filtros"};
  ui::Toolbar tbrPedidos{this, "tbrPedidos"};
  ui::ReportControl rptRomaneio{this, "rptRomaneio"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::CommandButton cmdField{this, "cmdField", "Campos"};
  ui::CommandButton cmdExportCSV{this, "cmdExportCSV", "Exportar"};

  void cmdAdd_Click();
  void cmdOrcCustRemove_Click();
  void cmdPedidoRemove_Click();
  void cmdLimparPedido_Click();
  void cmdRefreshGridPedido_Click();
  void tbrPedidos_ButtonClick(const std::string& key);
  void cmdRptPreview_Click();
  void cmdField_Click();
  void cmdExportCSV_Click();

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  shipping::BrowseFilter Montar_Filtro() const;
  void Print_Romaneio(const std::string& key);
  void delete_selected(const std::string& key);
  std::string selected_key();
  void customer_code_entered();
  void customer_name_entered();
  void customer_search();
};

}  // namespace sales
