// frmCash_Report, "Relatórios de Caixa": the cash-desk movement reports of a period. The user
// picks one of five models, the period and, for the daily-movement models, a fiscal series and
// a cash-desk station; the form builds the record selection (the values it places in it are
// quoted) and, for the daily-movement models, the embedded statement of the station's cash
// account, and previews the report.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/option_button.h"

namespace sales::cash_desk {

class frmCash_Report : public ui::Form {
 public:
  frmCash_Report();

  static constexpr const char* kSummaryModel = "Seller_Moviment_Faturamento_Seller_Resumo";

  ui::ComboBox cboType{this, "cboType"};
  ui::ComboBox cboOrdem{this, "cboOrdem"};
  ui::OptionButton optOrder_ASC{this, "optOrder_ASC", "Ordenação Ascendente"};
  ui::OptionButton optOrder_DESC{this, "optOrder_DESC", "Ordenação Descendente"};
  ui::DatePicker dtpBegin{this, "dtpBegin"};
  ui::DatePicker dtpEnd{this, "dtpEnd"};
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::ComboBox cboEstacao{this, "cboEstacao"};
  ui::CommandButton cmdPrinter{this, "cmdPrinter", "Im&primir"};
  ui::CommandButton cmdClear{this, "cmdClear", "&Limpar"};
  ui::CommandButton cmdClose{this, "cmdClose", "Fechar"};

  // The chosen model's report file name, without ".rpt".
  std::string model() const;
  std::string Make_CrystalFormula() const;
  // The cash account the statement shows: the chosen station's, else this workstation's.
  std::string statement_account() const;
  void cmdPrinter_Click();

 protected:
  void Form_Load() override;
};

}  // namespace sales::cash_desk
