// frmCustomer_Price_Orcamento, "Geração de Orçamento": the issue date, fiscal series, payment
// condition and seller of the budgets made from contract prices. Success is true when all four
// were given and the user saved.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/lookup_field.h"

namespace sales {

class frmCustomer_Price_Orcamento : public ui::Form {
 public:
  frmCustomer_Price_Orcamento();

  ui::DatePicker dtpEmissao{this, "dtpEmissao"};
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::CodeDescription perInstallmenting{this, "perInstallmenting"};
  ui::CodeDescription perSeller_1{this, "perSeller_1"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar Pedido"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};

  bool Success() const { return success_; }
  // The series key: the first character of the chosen entry.
  std::string series() const;
  std::string installmenting_key() const;
  std::string seller_key() const;

  void cmdSave_Click();
  void cmdCancelar_Click();

 protected:
  void Form_Load() override;

 private:
  bool success_ = false;
};

}  // namespace sales
