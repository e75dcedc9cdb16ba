// frmBank_Transfer: the balance transfer between two bank accounts ("Transferência de Saldo
// entre Contas"): a debit on the origin and a credit on the destination, reconciled on the
// transfer's day and sharing one transfer key; with cheques bound (from a cheque-only origin),
// one such pair per cheque for its value, the cheque linked to both legs. All pairs of one
// "&Lançar" are posted in one transaction.
#pragma once

#include <string>
#include <vector>

#include "finance/banks/balance_transfer_store.h"
#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"

namespace finance::banks {

class frmBank_Transfer : public ui::Form {
 public:
  static constexpr int kKeyColumn = 6;  // the hidden sub-item with the cheque's key

  frmBank_Transfer();

  // The form whose insert right "&Lançar" asks when it posts: its own menu form unless the
  // form that opened it says otherwise (the bank statement's toolbar).
  void set_rights_form(std::string form) { rights_form_ = std::move(form); }

  ui::Label lblAjuda{this, "lblAjuda"};
  ui::ComboBox cboBank_Account_Origem{this, "cboBank_Account_Origem"};
  ui::ComboBox cboBank_Account_Destino{this, "cboBank_Account_Destino"};
  ui::TextBox txtValor{this, "txtValor"};
  ui::DatePicker dtpDate{this, "dtpDate"};
  ui::TextBox txtDocumento{this, "txtDocumento"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CheckBox chkHistorico_Cheque{
      this, "chkHistorico_Cheque",
      "Incluir no histórico do extrato as informações de Banco, Agência e N° do Cheque"};
  ui::TabControl tabCheques{this, "tabCheques", 2};
  ui::CodeDescription perBanco{this, "perBanco"};
  ui::TextBox txtAgencia{this, "txtAgencia"};
  ui::TextBox txtNumero{this, "txtNumero"};
  ui::CommandButton cmdBuscar_Cheque{this, "cmdBuscar_Cheque", "Buscar Cheque"};
  ui::Panel panCheque{this, "panCheque"};
  ui::Panel panCheque_Valor{this, "panCheque_Valor"};
  ui::CommandButton cmdLimpar_Cheque{this, "cmdLimpar_Cheque", "Limpar Seleção"};
  ui::ListView rptCheque{this, "rptCheque"};
  ui::CommandButton cmdBuscar{this, "cmdBuscar", "&Localizar e Adicionar Cheque"};
  ui::CommandButton cmdRemover_Cheque{this, "cmdRemover_Cheque", "&Remover"};
  ui::TextBox txtChequeCodBar{this, "txtChequeCodBar"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Lançar"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Cancelar"};

  // The cheques chosen, each once, in the order chosen.
  const std::vector<std::string>& colCheques() const { return cheques_; }

  void cmdOk_Click();
  void cmdBuscar_Cheque_Click();
  void cmdLimpar_Cheque_Click();
  void cmdBuscar_Click();
  void cmdRemover_Cheque_Click();
  void Buscar_Cheque_Codigo_Barras();

 protected:
  void Form_Load() override;

 private:
  void Atualizar_Total_Cheques();
  void add_rows(const std::vector<TransferCheque>& cheques);
  void cheques_from_list();
  void choose(const std::string& key);
  bool post();
  void reset();
  std::string origin() const;
  std::string destination() const;

  BalanceTransferStore store_;
  std::vector<std::string> cheques_;
  std::string rights_form_ = "frmBank_Transfer";
};

}  // namespace finance::banks
