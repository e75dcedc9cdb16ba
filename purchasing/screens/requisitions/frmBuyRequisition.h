// frmBuyRequisition: "Requisição de Compra", the record of one purchase requisition. A new one
// asks for a registered product or a free-text item, for a site, spread over cost centres,
// optionally tied to a project and to a sales-order item; saving creates it with its shares
// in one transaction. An existing one is shown whole with its release history; while it waits
// for service and no sales order raised it, its document, dates, quantity, memo, project and
// shares can be changed, the shares and the row rewritten in one transaction.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

namespace purchasing {

class frmBuyRequisition : public ui::Form {
 public:
  frmBuyRequisition();

  // Fills the window from the stored requisition.
  void VoqLoad(const std::string& requisition);
  const std::string& requisition_key() const { return key_; }

  void optItem_Click();
  void perProduto_Search(std::string& key, bool& found, int mode);
  void perProduto_Change();
  void txtPedido_Enter();
  void cmdLP_RefreshGrid_Click();
  void cmdAccount_Browse_Click();
  void cmdSave_Click();
  void cmdCancelar_Click();

  ui::TabControl TabControl1{this, "TabControl1", 2};
  ui::Frame fraDocumento{this, "fraDocumento", "Documento"};
  ui::Panel panNumero{this, "panNumero"};
  ui::TextBox txtDocumento{this, "txtDocumento"};
  ui::DatePicker dtpEmissao{this, "dtpEmissao"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  ui::Panel panSituacao{this, "panSituacao"};
  ui::Panel panRequisitante{this, "panRequisitante"};
  ui::Frame fraItem{this, "fraItem", "Item Requisitado"};
  ui::OptionButton optItem_Cadastrado{this, "optItem_Cadastrado", "Item Cadastrado"};
  ui::OptionButton optItem_Livre{this, "optItem_Livre", "Requisição Livre (Item sem cadastro)"};
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::TextBox txtProduto_Livre{this, "txtProduto_Livre"};
  ui::NumericEdit txtQtde{this, "txtQtde", 4};
  ui::DatePicker dtpData_Esperada{this, "dtpData_Esperada"};
  ui::ComboBox cboAccount{this, "cboAccount"};
  ui::CommandButton cmdAccount_Browse{this, "cmdAccount_Browse", "Ratear"};
  ui::Panel panProjeto{this, "panProjeto"};
  ui::CommandButton cmdLP_RefreshGrid{this, "cmdLP_RefreshGrid", "&Buscar"};
  ui::TextBox txtPedido{this, "txtPedido"};
  ui::Panel panCliente{this, "panCliente"};
  ui::Panel panOP{this, "panOP"};
  ui::Panel panOP_Produto{this, "panOP_Produto"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::Label lblHelp{this, "lblHelp"};
  ui::ListView lvwLiberacao{this, "lvwLiberacao"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

 protected:
  void Form_Load() override;

 private:
  void save_new();
  void save_change();
  bool input_ok();

  std::string key_;        // the requisition shown; empty while a new one is entered
  std::string sell_item_;  // the tag of txtPedido: the sales-order item linked
  std::string project_;    // the tag of panProjeto: the project id
};

}  // namespace purchasing
