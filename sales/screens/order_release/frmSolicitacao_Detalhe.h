// frmSolicitacao_Detalhe, "Detalhes da Solicitação": one invoicing release request for reading:
// the items it asks to release with their quantities, every item of its order with what is
// still pending, its remarks and its transport data. From it the user opens the order read-only
// or asks the connector for the order's information window. Nothing is saved.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

namespace sales {

class frmSolicitacao_Detalhe : public ui::Form {
 public:
  frmSolicitacao_Detalhe();

  void VoqLoad(long request_id);
  const std::string& OrderKey() const { return order_key_; }

  ui::Frame fraSolicitacao{this, "fraSolicitacao", "ID da Solicitação"};
  ui::TextBox txtSolicitacao{this, "txtSolicitacao"};
  ui::Frame fraPedido{this, "fraPedido", "Pedido de Venda Vinculado"};
  ui::TextBox txtPV{this, "txtPV"};
  ui::CommandButton cmdDetalhes{this, "cmdDetalhes", "Detalhar Pedido"};
  ui::CommandButton cmdPV_Info{this, "cmdPV_Info", "Informações do Pedido"};
  ui::Panel panCliente{this, "panCliente"};
  ui::TabControl TabControl1{this, "TabControl1", 3};
  ui::ReportControl rptItens_Solicitacao{this, "rptItens_Solicitacao"};
  ui::ReportControl rptItens_PV{this, "rptItens_PV"};
  ui::TextBox txtMemo_NF{this, "txtMemo_NF"};
  ui::TextBox txtMemo_NF_Interna{this, "txtMemo_NF_Interna"};
  ui::TextBox txtMemo_Solicitacao{this, "txtMemo_Solicitacao"};
  ui::Frame fraTransporte{this, "fraTransporte", "Dados de Transporte"};
  ui::TextBox txtPeso_Bruto{this, "txtPeso_Bruto"};
  ui::TextBox txtPeso_Liquido{this, "txtPeso_Liquido"};
  ui::TextBox txtQuantidade{this, "txtQuantidade"};
  ui::TextBox txtEspecie{this, "txtEspecie"};
  ui::TextBox txtNumeros{this, "txtNumeros"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

  void cmdDetalhes_Click();
  void cmdPV_Info_Click();
  void cmdClose_Click();

 protected:
  void Form_Load() override;

 private:
  void LoadRequestItems();
  void LoadOrderItems();

  long request_id_ = 0;
  std::string order_key_;
};

}  // namespace sales
