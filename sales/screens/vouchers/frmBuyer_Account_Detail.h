// frmBuyer_Account_Detail, "Detalhes do Vale": one voucher in full (branch, number, issue date,
// customer, seller, state, total, memo), its items with their cancelled and billed quantities,
// and its installment plan. The issue date and memo can be changed and saved (unless another
// user changed them since the window read them); the customer card and an item's product card
// open from it; with the right "PERMITIR CANCELAMENTO" the pending balance of an item can be
// cancelled, and with the edit right of the voucher screen the pending items are repriced to
// their product's replacement cost.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/list_view.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/vb/datetime.h"

namespace sales::vouchers {

class frmBuyer_Account_Detail : public ui::Form {
 public:
  frmBuyer_Account_Detail();

  ui::TabControl tabVale_Novo{this, "tabVale_Novo", 3};
  ui::Panel panFilial{this, "panFilial"};
  ui::Panel panDocumento{this, "panDocumento"};
  ui::DatePicker dtpEmissao{this, "dtpEmissao"};
  ui::Panel panCust_Desc{this, "panCust_Desc"};
  ui::CommandButton cmdCust_Detail{this, "cmdCust_Detail", "Detalhes"};
  ui::Panel panCGC{this, "panCGC"};
  ui::Panel panIE{this, "panIE"};
  ui::Panel panEndereco{this, "panEndereco"};
  ui::Panel panCidade{this, "panCidade"};
  ui::Panel panFone{this, "panFone"};
  ui::Panel panSell_Desc{this, "panSell_Desc"};
  ui::Panel panStatus{this, "panStatus"};
  ui::Panel panTotal{this, "panTotal"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::ListView rptItens{this, "rptItens"};
  ui::Panel panQtdeItens{this, "panQtdeItens"};
  ui::Panel panValorProdutos{this, "panValorProdutos"};
  ui::CommandButton cmdDetalheProduto{this, "cmdDetalheProduto", "&Detalhar Produto"};
  ui::CommandButton cmdItem_Referenciado{this, "cmdItem_Referenciado",
                                         "&Alterar Preço com base no Custo de Reposição Atual"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar Produto"};
  ui::ListView lvwTore{this, "lvwTore"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Sair"};

  void CurrentKey(const std::string& key) { key_ = key; }
  // Reads the voucher into the window; false when it does not exist.
  bool Carregar_Vale(const std::string& key);
  void cmdSalvar_Click();
  void cmdCancelar_Click();
  void cmdItem_Referenciado_Click();
  void cmdCust_Detail_Click();
  void cmdDetalheProduto_Click();

 protected:
  void Form_Load() override;

 private:
  bool may_edit();

  std::string key_, customer_;
  // The issue date and memo as loaded, which a save expects to find still stored.
  vb::DateTime loaded_issued_;
  std::string loaded_memo_;
};

}  // namespace sales::vouchers
