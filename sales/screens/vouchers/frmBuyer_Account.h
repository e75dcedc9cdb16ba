// frmBuyer_Account, "Manutenção de Vales": the customer vouchers found by the filters (branch,
// issue period, customers, item status, sales order, code, seller, product), with the totals,
// pending quantities and state of their matching items; a voucher selected alone can be cancelled
// (with the right "PERMITIR CANCELAMENTO") or printed, and the marked vouchers can be checked for
// billing together.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_range.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/text_box.h"
#include "sales/vouchers/voucher_store.h"

namespace sales::vouchers {

inline constexpr const char* kCancelRight = "PERMITIR CANCELAMENTO";

class frmBuyer_Account : public ui::Form {
 public:
  frmBuyer_Account();

  // The filters.
  ui::Label lblLabel_Filial{this, "lblLabel_Filial", "Filial Atual:"};
  ui::ComboBox cboFilial{this, "cboFilial", ui::vbComboDropdownList};
  ui::Frame grpCliente{this, "grpLabel_2", "Cliente Específico"};
  ui::PersistCombo perCustomer{this, "perCustomer"};
  ui::Frame fraVendedor{this, "fraLabel_0", "Vendedor Específico"};
  ui::ComboBox cboVendedor{this, "cboVendedor", ui::vbComboDropdownList};
  ui::Frame fraPedido{this, "fraLabel_2", "Pedido de Venda"};
  ui::TextBox txtNumeroPedido{this, "txtNumeroPedido"};
  ui::Frame fraVale{this, "fraLabel_1", "Vale Específico"};
  ui::TextBox txtVale{this, "txtVale"};
  ui::Frame grpProduto{this, "grpLabel_9", "Produto Específico"};
  ui::CodeDescription perProdutos{this, "perProdutos"};
  ui::Frame fraEmissao{this, "fraLabel_5", "Emissão"};
  ui::DateRange dtrPeriodo{this, "dtrPeriodo"};
  ui::Frame fraSituacao{this, "fraLabel_6", "Exibir aqueles que possuem itens"};
  ui::CheckBox chkTotalEntregue{this, "chkTotalEntregue", "Totalmente Faturados"};
  ui::CheckBox chkTotalPendente{this, "chkTotalPendente", "Totalmente Pendentes"};
  ui::CheckBox chkParcial{this, "chkParcial", "Pendentes ou Faturados PARCIALMENTE"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "&Atualizar Grid"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::ListView rptVales{this, "rptVales"};
  ui::CommandButton cmdDetalhar{this, "cmdDetalhar", "&Detalhar Vale"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar Vale"};
  ui::CommandButton cmdImprimir{this, "cmdImprimir", "&Imprimir Vale"};
  ui::CommandButton cmdImprimir_Zerado{this, "cmdImprimir_Zerado", "Imprimir &Zerado"};
  ui::CommandButton cmdFaturar{this, "cmdFaturar", "&Faturar Vale"};
  ui::CommandButton cmdNotas{this, "cmdNotas", "&Notas Emitidas"};
  ui::CommandButton cmdRelatorios{this, "cmdRelatorios", "&Relatórios"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};

  void cmdRefreshGrid_Click();
  void cmdLimpar_Click();
  void perCustomer_Search(std::string& key, bool& found, int mode);
  void perProdutos_Search(std::string& key, bool& found, int mode);
  // Dispatches a command key ("DETALHES", "CANCELAR", "IMPRIMIR", "IMPRIMIR_ZERADO", "FATURAR",
  // "NF", "RELATORIOS", "FECHAR").
  void CommandBars_Execute(const std::string& key);
  void Atualizar_Comandos();
  // Cancels the pending balance of the voucher; true when it did.
  bool Cancelar(const std::string& voucher);
  void Faturar_Vales();
  int Contar_Marcados() const;

 protected:
  void Form_Load() override;

 private:
  // False under cash-desk control while this workstation's cash desk is closed.
  bool billing_allowed() const;
  std::string selected_key() const;
  std::string selected_code() const;
  std::vector<std::string> marked_keys() const;
  // The filters as the list query takes them.
  VoucherFilter Montar_Filtro() const;
  void fill_sellers();
};

// A fresh voucher screen listing, for every date, the vouchers of the customer, or those with
// the product of that code.
void show_vouchers_of_customer(const std::string& cust_pkey, const std::string& description);
void show_vouchers_of_product(const std::string& product_code);

}  // namespace sales::vouchers
