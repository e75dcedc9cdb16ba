// frm_Fiscal_Document_In_ToPay: "Duplicatas do Documento", where the payable installments of an
// inbound document are defined: their number, due dates and values (typed, or computed from a
// payment term over the document total), the cash-flow account, bank and title position of the
// titles and the cost centres they are apportioned over. Confirming writes them back into the
// inbound form; a saved document's installments are only shown.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/edit_flex.h"
#include "platform/ui/form.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace purchasing::inbound {

class frm_Fiscal_Document_In;

class frm_Fiscal_Document_In_ToPay : public ui::Form {
 public:
  frm_Fiscal_Document_In_ToPay();

  static constexpr const char* kCaption = "Duplicatas do Documento";

  // The inbound form the installments go to (the form's own instance when not set).
  void set_target(frm_Fiscal_Document_In* form) { target_ = form; }
  // The document total, shown and taken as the first balance.
  void SetTotal(vb::Currency total);
  vb::Currency Total() const { return total_; }
  vb::DateTime DataEmissao;
  // A saved document's installments: shown, not changed.
  bool mvarSaved = false;

  // The entry of a cost centre: label, share and key where the confirmation reads them back.
  static std::string account_entry(const std::string& acco_pkey, double percent);
  // Shows the cash-flow account or the bank of the key in its field.
  void set_cash_flow(const std::string& cafl_pkey);
  void set_bank(const std::string& bank_pkey);
  // Selects the first position entry, then the one of the position key (company code and the
  // three-character code) when there is one.
  void select_position(const std::string& acpo_pkey);
  // Adds the cost centre's entry to cboAccount.
  void add_account(const std::string& acco_pkey, double percent);
  // Rebuilds the grid for the number of installments typed, splitting the total evenly.
  void txtSequ_Validate();
  // A payment term chosen: its installments over the total from the issue date.
  void cboOption_Click();
  void cmdOk_Click();
  void cmdCancel_Click();
  // The balance still to split: the total less the grid's values.
  void Atualiza_Saldo();

  ui::TextBox txtSequ{this, "txtSequ"};
  ui::ComboBox cboOption{this, "cboOption"};
  ui::EditFlex cefDuplicatas{this, "cefDuplicatas", 1, 3};
  ui::Panel panTotal{this, "panTotal"};
  ui::Panel panSaldo{this, "panSaldo"};
  ui::CodeDescription perFluxoCaixa{this, "perFluxoCaixa"};
  ui::CodeDescription perBanco{this, "perBanco"};
  ui::ComboBox cboPosition{this, "cboPosition"};
  ui::ComboBox cboAccount{this, "cboAccount"};
  ui::CommandButton cmdOk{this, "cmdOk", "&Confirmar"};
  ui::CommandButton cmdCancel{this, "cmdCancel", "&Cancelar"};

 protected:
  void Form_Load() override;
  void Form_Activate() override;

 private:
  frm_Fiscal_Document_In& target();
  std::string document_number();
  void set_row(int row, const vb::DateTime& due, vb::Currency value);
  int message(const std::string& text, int buttons);

  frm_Fiscal_Document_In* target_ = nullptr;
  vb::Currency total_;
};

}  // namespace purchasing::inbound
