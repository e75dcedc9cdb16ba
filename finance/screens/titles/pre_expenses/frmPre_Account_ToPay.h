// frmPre_Account_ToPay, "Pré-Despesa": creates one pre-expense, or shows and edits one loaded
// by VoqLoad; read-only when Updatable is false (a closed pre-expense). It saves and unloads
// itself; the closing columns are never written here.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/text_box.h"

class frmPre_Account_ToPay : public ui::Form {
 public:
  frmPre_Account_ToPay();

  void VoqLoad(const std::string& key);
  void SetUpdatable(bool updatable);
  // The key of the pre-expense shown; empty for a new one.
  const std::string& CurrentKey() const { return key_; }

  ui::CodeDescription perCedente{this, "perCedente"};
  ui::CodeDescription perEmployee{this, "perEmployee"};
  ui::DatePicker dtpEmissao{this, "dtpEmissao"};
  ui::TextBox txtDocumento{this, "txtDocumento"};
  ui::TextBox txtDescricao{this, "txtDescricao"};
  ui::ComboBox cboCategoria{this, "cboCategoria", ui::vbComboDropdown};
  ui::NumericEdit txtValor{this, "txtValor"};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::CommandButton cmdSave{this, "cmdSave", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

  void cmdSave_Click();

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  std::string key_;
};
