// frmOP_Add_Detail, "Detalhamento de Ordem de Produção": asks, after a sales order was saved,
// the optional parameters of the production order made for one of its items: inspection (with
// its type and notes), drawing (number and the customer's approval), RQT and free notes. It
// writes nothing: the caller reads the answers after it hides, for this order only or, with
// the second button, for every following order of the same save.
#pragma once

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "production/orders/clsOP_Opcoes.h"

namespace production {

class frmOP_Add_Detail : public ui::Form {
 public:
  frmOP_Add_Detail();

  bool Success() const { return success_; }
  bool Salvar_para_Todas = false;
  // The answers as the caller stores them.
  clsOP_Opcoes answers() const;

  ui::Label lblInfo{this, "lblInfo",
                    "Esta tela permite que sejam espeficiados parâmetros adicionais e opcionais à "
                    "Ordem de Produção que será gerado para o item abaixo detalhado."};
  ui::Label lblAviso{this, "lblAviso",
                     "ATENÇÃO: Mantenha essa tela o menor tempo possível aberta sob risco de "
                     "bloquear demais usuários que estejam operando com Pedidos de Venda até que "
                     "você conclua sua operação."};
  ui::Panel panProd_Desc{this, "panProd_Desc"};
  ui::Frame fraInspecao{this, "fraInspecao",
                        "Esta Ordem de Produção está sujeita à Inspeção de Qualidade:"};
  ui::OptionButton optInspecao_SIM{this, "optInspecao_SIM", "SIM"};
  ui::OptionButton optInspecao_NAO{this, "optInspecao_NAO", "NÃO"};
  ui::ComboBox cboTipoInspecao{this, "cboTipoInspecao"};
  ui::TextBox txtInspecaoMemo{this, "txtInspecaoMemo"};
  ui::Frame fraDesenho{this, "fraDesenho", "Esta Ordem de Produção possui DESENHO amarrado a ela:"};
  ui::OptionButton optDesenho_SIM{this, "optDesenho_SIM", "SIM"};
  ui::OptionButton optDesenho_NAO{this, "optDesenho_NAO", "NÃO"};
  ui::TextBox txtDesenho{this, "txtDesenho"};
  ui::CheckBox chkAprovacao{this, "chkAprovacao", "Com Aprovação do Cliente"};
  ui::Frame fraRQT{this, "fraRQT",
                   "Esta Ordem de Produção possui RQT (Requer Qualificação Técnica):"};
  ui::OptionButton optRQT_SIM{this, "optRQT_SIM", "SIM"};
  ui::OptionButton optRQT_Nao{this, "optRQT_Nao", "NÃO"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CommandButton cmdSalvar0{this, "cmdSalvar", "&Salvar apenas esta Ordem"};
  ui::CommandButton cmdSalvar1{this, "cmdSalvar_1", "&Salvar para esta e Ordens Subsequentes"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdSalvar_Click(int index);

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  bool success_ = false;
};

// Installs the dialog as the question the sales order's save asks for each production order.
void install_order_detail_dialog();

}  // namespace production
