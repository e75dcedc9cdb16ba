// frmProduct_Request_App: the approval dialog ("Aprovação de Pedidos de Compra"). An approver
// picks the position of the listed orders, identifies himself by login name and password
// (checked against the stored password hash), adds remarks and may ask for a reminder to each
// buyer; after a confirmation every decision, log row and buyer notice is recorded in one
// transaction. The buyer is told the state each order was stored in.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "purchasing/buy_orders/buy_order_approval.h"

class frmProduct_Request_App : public ui::Form {
 public:
  frmProduct_Request_App();

  // Adds an order to decide on; no check. The order's version (total and last save) as it
  // stands now is what the approver decides on: a change made to it before the decision is
  // recorded refuses the decision.
  void Add_Buy_Order(std::string sBuyo_Pkey);
  bool Success() const { return success_; }

  ui::Label lblLabel{this, "lblLabel",
                     "Indique a posição dos pedidos selecionados com relação à sua Aprovação, "
                     "entre com as credenciais do aprovador responsável e clique em \"Alterar "
                     "Posição\"."};
  ui::Frame grpPosicao{this, "grpPosicao", "Posição"};
  ui::OptionButton optAprovacao_Aguardando{this, "optAprovacao_Aguardando", "Aguardando Aprovação"};
  ui::OptionButton optAprovacao_Sim{this, "optAprovacao_Sim", "Pedido Aprovado"};
  ui::OptionButton optAprovacao_Nao{this, "optAprovacao_Nao", "Pedido Rejeitado"};
  ui::Frame grpAprovador{this, "grpAprovador", "Identificação do Aprovador"};
  ui::Label lblUsuario{this, "lblUsuario", "Usuário:"};
  ui::TextBox txtUsuario{this, "txtUsuario"};
  ui::Label lblSenha{this, "lblSenha", "Senha:"};
  ui::TextBox txtSenha{this, "txtSenha"};
  ui::Label lblMemo{this, "lblMemo", "Observações:"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CheckBox chkLembrete{this, "chkLembrete",
                           "Enviar lembrete ao comprador do pedido alertando sobre este evento"};
  ui::CommandButton cmdAlterar{this, "cmdAlterar", "&Alterar Posição"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdAlterar_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;
  void Form_KeyPress(int& KeyAscii) override;

 private:
  bool Validate_Approval();
  bool VoqSave();
  // The chosen position (0, 1 or 2); -1 when none is chosen.
  int position() const;

  std::vector<std::string> orders_;
  std::map<std::string, purchasing::buy_orders::OrderSummary> seen_;
  std::string approver_name_;
  std::string approver_employee_;
  std::string approver_user_;
  bool success_ = false;
};
