// frmQuotation ("Inserir nova Cotação"): enters one exchange rate of a currency for a day. A day
// that has a rate already is replaced on the user's word, in one transaction; a rate new for
// its day offers to recalculate the costs of the goods priced in that currency.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace purchasing::quotations {

inline constexpr const char* kCostSource = "Tela de Cotação Moeda (frmQuotation)";

class frmQuotation : public ui::Form {
 public:
  frmQuotation();

  ui::Frame fraCotacao{this, "fraCotacao", "Cotação"};
  ui::ComboBox cboUnidMonetaria{this, "cboUnidMonetaria"};
  ui::DatePicker dtpDataCotacao{this, "dtpDataCotacao"};
  ui::TextBox txtValor{this, "txtValor"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdClose{this, "cmdClose", "&Cancelar"};

  bool VerificaDados();
  void cmdSave_Click();

 protected:
  void Form_Load() override;

 private:
  // Deletes the day's rate and adds the new one in one transaction; false (nothing changed)
  // when either fails.
  bool replace(const std::string& currency, vb::DateTime day, vb::Currency value);
  void add_new(const std::string& currency, vb::DateTime day, vb::Currency value);
};

}  // namespace purchasing::quotations
