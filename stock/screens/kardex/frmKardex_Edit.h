// frmKardex_Edit: the modal dialog "Alteração Manual de Ficha Kardex" that corrects one kardex
// row by hand: its date, time, unit cost and memo for a user with the kardex edit right; and,
// for the users listed in "SOLDRAN_KARDEX_EDIT_USERS", the move of a row posted by a fiscal
// document to another product or the deletion of a row of a type listed in
// "SOLDRAN_MOTY_KARD_EXCLUSAO". The move and the deletion copy the row into Kardex_Changed
// first, in the same transaction. The opener reads Success and Data_Ajustada after it hides.
#pragma once

#include <string>

#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace stock {

class frmKardex_Edit : public ui::Form {
 public:
  frmKardex_Edit();

  // Fills the fields from the row of that key; nothing when no row has it.
  void VoqLoad(const std::string& kard_pkey);
  // The day and time the fields show, whether saved or not.
  vb::DateTime Data_Ajustada() const;
  bool Success() const { return success_; }
  // What the move needs of the kardex screen: the selected ledger row's date and the warehouse
  // the screen shows, for the destination product's replay.
  void set_screen(vb::DateTime row_date, std::string warehouse_key);

  ui::Label lblAviso{this, "lblAviso"};
  ui::DatePicker dtpData{this, "dtpData"};
  ui::DatePicker dtpHora{this, "dtpHora"};
  ui::NumericEdit txtCusto{this, "txtCusto", 2};
  ui::TextBox txtObservacoes{this, "txtObservacoes"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Alterar"};
  ui::CommandButton cmdAlterar_Produto{this, "cmdAlterar_Produto", "Alterar Produto"};
  ui::CommandButton cmdExcluir{this, "cmdExcluir", "Excluir"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdSalvar_Click();
  void cmdAlterar_Produto_Click();
  void cmdExcluir_Click();
  void cmdFechar_Click();

 protected:
  void Form_Load() override;

 private:
  // Whether the session user is one of the listed users of move and deletion.
  bool may_move_or_delete() const;

  std::string key_;
  bool success_ = false;
  vb::DateTime loaded_date_;
  vb::Currency loaded_cost_;  // as the field showed it
  vb::DateTime row_date_;
  std::string warehouse_;
};

// Whether `key` is one of the keys the setting's text lists (separated by commas, semicolons,
// bars or blanks): a whole key, never a part of a longer one.
bool listed_in_setting(const std::string& setting_text, const std::string& key);

}  // namespace stock
