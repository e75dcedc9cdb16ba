// frmQuotation_Maintance ("Manutenção de Cotações"): the list of the daily exchange rates, by
// currency and period, newest first; from its toolbar a rate is entered (frmQuotation) or the
// rates of a currency on a day are deleted.
#pragma once

#include <string>

#include "core/money/quotation_list.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/toolbar.h"

namespace purchasing::quotations {

class frmQuotation_Maintance : public ui::Form {
 public:
  frmQuotation_Maintance();

  ui::Toolbar tbrQuotation{this, "tbrQuotation"};
  ui::ComboBox cboUnidMonetaria{this, "cboUnidMonetaria"};
  ui::DatePicker dtpPeriodoInicio{this, "dtpPeriodoInicio"};
  ui::DatePicker dtpPeriodoFinal{this, "dtpPeriodoFinal"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "Atualizar Grid"};
  ui::ListView lvwQuotation{this, "lvwQuotation"};
  ui::Label panTotal{this, "panTotal", "0"};
  ui::CommandButton Command1{this, "Command1", "&Sair"};

  // The list's filter: the chosen currency (none for "<TODOS>") and the period when the start
  // day is ticked.
  core::money::QuotationFilter FazFiltro() const;
  void cmdRefreshGrid_Click();
  void tbrQuotation_ButtonClick(const std::string& key);
  void dtpPeriodoInicio_Click();

 protected:
  void Form_Load() override;

 private:
  void delete_selected();
};

}  // namespace purchasing::quotations
