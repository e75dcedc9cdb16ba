// frmOP_Dependency, "Adicionar Dependência": links a production order to the items of its
// product in a sales order (found by our number or by the customer's reference) or to another
// production order (found by its number). The links are written in one transaction when the
// user confirms; Sucess tells the caller whether they were.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

namespace production {

class frmOP_Dependency : public ui::Form {
 public:
  frmOP_Dependency();

  void Prod_Pkey(const std::string& key) { prod_pkey_ = key; }
  void Prod_Desc(const std::string& desc) { prod_desc_ = desc; }
  void Pror_Pkey(const std::string& key) { pror_pkey_ = key; }
  void Qtde(double qty) { qtde_ = qty; }
  bool Sucess() const { return sucess_; }

  ui::TabControl tabDep{this, "tabDep", 2};
  ui::TextBox txtNossoPedido{this, "txtNossoPedido"};
  ui::CommandButton cmdBuscar0{this, "cmdBuscar", "Buscar"};
  ui::TextBox txtPedidoCliente{this, "txtPedidoCliente"};
  ui::CommandButton cmdBuscar1{this, "cmdBuscar_1", "Buscar"};
  ui::ReportControl rptItens{this, "rptItens"};
  ui::TextBox txtOP{this, "txtOP"};
  ui::CommandButton cmdBuscar_OP{this, "cmdBuscar_OP", "Buscar"};
  ui::Panel panOP_Produto{this, "panOP_Produto"};
  ui::Panel panOP_Emissao{this, "panOP_Emissao"};
  ui::Panel panOP_Qtde{this, "panOP_Qtde"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void txtNossoPedido_LostFocus();
  void txtOP_LostFocus();
  void txtOP_Change();
  void cmdBuscar_Click(int index);
  void cmdBuscar_OP_Click();
  void cmdSalvar_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  void save_order_link();
  void save_item_links();

  std::string prod_pkey_, prod_desc_, pror_pkey_;
  double qtde_ = 0;
  bool sucess_ = false;
};

}  // namespace production
