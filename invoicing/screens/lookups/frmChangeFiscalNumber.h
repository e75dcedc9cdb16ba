// frmChangeFiscalNumber, "Alterar Numeração Fiscal": sets the last printed number of a paper
// series, kept in the settings row "FIOU" + series + "_ACTU_NUMBER"; the next printed invoice
// of the series takes that number plus one. Series numbered by the last issued document (NF-e,
// NFC-e, CF-e SAT) or by the fiscal printer (ECF) are refused. Saving asks an entitled user to
// confirm.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/text_box.h"

namespace invoicing {

class frmChangeFiscalNumber : public ui::Form {
 public:
  frmChangeFiscalNumber();

  static constexpr double kMaximum = 99'999'999;

  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::TextBox txtNumero{this, "txtNumero"};
  ui::NumericEdit updIncrement{this, "updIncrement", 0};
  ui::CommandButton cmdOK{this, "cmdOK", "&Alterar"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Fechar"};

  void cboSerie_Click();
  void cmdOK_Click();

 protected:
  void Form_Load() override;

 private:
  std::string series() const;
  bool filling_ = false;
};

}  // namespace invoicing
