// frmBuyer_Report, "Relatórios de Vale": the customer vouchers issued in a period, for the
// customers chosen, by how far their items are pending, billed or cancelled.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/option_button.h"

namespace analytics::report_selection {

// The constructor stores callbacks that capture `this` in the controls, so an instance has to stay
// at its address as long as they can fire.
class frmBuyer_Report : public ui::Form {
 public:
  frmBuyer_Report();

  // Passing false clears the filter as well as disabling it, so a value chosen earlier doesn't
  // reach the next report's formula.
  void Habilitar_Filtros(bool customer, bool situation, bool period);
  // Reads the controls as they stand and changes none. The fields it names belong to Buyer_Account
  // and Buyer_Account_Iten, which the report template has to contain.
  std::string Make_CrystalFormula();

  void cboType_Click();
  void cboOrdem_Click();
  void dtpBegin_Change();
  void cmdClear_Click();
  void cmdPrinter_Click();
  void cmdClose_Click();

  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ordenação Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Ordenação Descendente"};
  ui::PersistCombo perCustomer{this, "perCustomer"};
  ui::ComboBox cboSituacao{this, "cboSituacao"};
  ui::Frame fraEmissao{this, "fraEmissao", "Emissão"};
  ui::DatePicker dtpBegin{this, "dtpBegin"};
  ui::DatePicker dtpEnd{this, "dtpEnd"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

 protected:
  void Form_Load() override;
};

}  // namespace analytics::report_selection
