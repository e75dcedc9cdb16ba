// frmTransfer_BankAccount_Maintenance: the browser of the transfers between bank accounts
// ("Manutenção de Transferências Entre Contas"): planned and made transfers filtered by dates,
// sides, value and state; from it a transfer is created, shown, changed, deleted or made.
#pragma once

#include <string>

#include "finance/banks/bank_transfer_store.h"
#include "finance/screens/banks/transfer_fields.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/toolbar.h"

namespace finance::banks {

// Holds the filter controls, the grid and its legend, and hands the six bank, account and
// cash-flow fields to a shared TransferFields, which sets up their searches. The grid carries each
// transfer's key in a hidden sub-item, so a chosen row can be traced back to its record. The form
// has its own store beside the one inside TransferFields, which serves the field lookups.
class frmTransfer_BankAccount_Maintenance : public ui::Form {
 public:
  // Dark red stands for a transfer that was made and dark green for an open one, the two states
  // named by the legend labels.
  static constexpr ui::Color kDone = ui::RGB(128, 0, 0);
  static constexpr ui::Color kOpen = ui::RGB(0, 128, 0);
  static constexpr int kKeyColumn = 9;  // the hidden sub-item with the transfer's key

  frmTransfer_BankAccount_Maintenance();

  ui::Toolbar tlbTransf{this, "tlbTransf"};
  ui::DatePicker dtpDataInicio{this, "dtpDataInicio"};
  ui::DatePicker dtpDataFinal{this, "dtpDataFinal"};
  ui::NumericEdit txtValor{this, "txtValor", 2};
  ui::ComboBox cboTransferencias{this, "cboTransferencias"};
  ui::Frame fraDebito{this, "fraDebito", "Conta a Ser Debitada"};
  ui::CodeDescription perDeb_Bank{this, "perDeb_Bank"};
  ui::CodeDescription perDeb_Account{this, "perDeb_Account"};
  ui::CodeDescription perDeb_CashFlow{this, "perDeb_CashFlow"};
  ui::Frame fraCredito{this, "fraCredito", "Conta a Ser Creditada"};
  ui::CodeDescription perCred_Bank{this, "perCred_Bank"};
  ui::CodeDescription perCred_Account{this, "perCred_Account"};
  ui::CodeDescription perCred_CashFlow{this, "perCred_CashFlow"};
  ui::CommandButton cmdAtualizar{this, "cmdAtualizar", "Atualizar Grid"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "Limpar Filtros"};
  ui::ListView lvwTransferencias{this, "lvwTransferencias"};
  ui::Label lblEfetuada{this, "lblEfetuada", "■ Transferência efetuada"};
  ui::Label lblAberta{this, "lblAberta", "■ Transferência não efetuada"};

  void cmdAtualizar_Click();
  void cmdLimpar_Click();
  void tlbTransf_ButtonClick(const std::string& key);
  TransferFilter filter() const;

 protected:
  void Form_Load() override;

 private:
  std::string selected_key() const;
  void open_transfer(const std::string& key, bool editing);

  // Must stay declared after the six lookup controls: it is built from references to them and
  // configures them in its constructor, and members are constructed in declaration order. Moved
  // above them, it would call methods on controls that do not exist yet.
  TransferFields fields_;
  BankTransferStore store_;
};

}  // namespace finance::banks
