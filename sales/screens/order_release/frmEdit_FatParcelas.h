// frmEdit_FatParcelas, "Editar Parcelas": the due date and payment type of one installment of a
// sales order, changed before the order is invoiced. The caller sets CurrentKey and
// DataVencimento (a date not after today becomes today), shows it modally and reloads its own
// list. Only payment types that fit the due date are offered: any-use and term types for a
// later date, any-use and cash types for today.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/panel.h"
#include "platform/vb/datetime.h"

namespace sales {

class frmEdit_FatParcelas : public ui::Form {
 public:
  frmEdit_FatParcelas();

  void SetCurrentKey(std::string key) { current_key_ = std::move(key); }
  void SetDataVencimento(const vb::DateTime& due);

  ui::DatePicker dtpVencimento{this, "dtpVencimento"};
  ui::Panel panValor{this, "panValor"};
  ui::ComboBox cboTipoPagamento{this, "cboTipoPagamento"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "Cancelar"};

  void cmdSalvar_Click();
  void cmdCancelar_Click();

 protected:
  void Form_Load() override;

 private:
  void FillPaymentTypes(const vb::DateTime& date);
  void SelectPaymentType(const std::string& key);
  void LoadInstallment(const std::string& key);
  void SaveInstallment();

  std::string current_key_;
  std::optional<vb::DateTime> due_;
  vb::DateTime filled_for_;  // the date the payment types were listed for
};

}  // namespace sales
