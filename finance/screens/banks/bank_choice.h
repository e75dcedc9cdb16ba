// BankChoice: the choice of a bank and one of its open accounts, and of a history template, as
// both bank movement dialogs offer it: the bank confirmed by its code (Enter zero-fills it, F3
// searches the banks by name), its open accounts listed with the chosen one's bank, branch and
// number shown, and a template picked by typing its code. An empty bank-name panel means that no
// bank is confirmed. It holds the dialog's controls, not its own.
#pragma once

#include <string>

#include "finance/banks/bank_movement_store.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"

namespace finance::banks {

class BankChoice {
 public:
  // The labels and the template fields are optional (null): a dialog without them has only
  // the bank and its accounts.
  struct Controls {
    ui::Form& form;
    ui::TextBox& bank_code;
    ui::Panel& bank_panel;
    ui::ComboBox& accounts;
    ui::Label* bank_name = nullptr;
    ui::Label* account_bank = nullptr;
    ui::Label* account_site = nullptr;
    ui::Label* account_number = nullptr;
    ui::TextBox* history_code = nullptr;
    ui::ComboBox* histories = nullptr;
  };
  explicit BankChoice(Controls c);

  // Fills the template list from the company's templates.
  void load_histories();
  // Shows the bank (when none is confirmed yet) and lists its open accounts, selecting the one
  // whose key (`by_key`) or code equals `account`, else the first; `lock` disables both fields.
  void load_bank_account(const std::string& bank_pkey, const std::string& account, bool by_key,
                         bool lock);
  // F3 and Enter on the bank code, Enter on the template code; true when the key was handled.
  bool key_down(int KeyCode);

  bool bank_confirmed() const;
  std::string account() const;  // the chosen account's key; empty for none
  // The chosen template's key; empty for none.
  std::string history_key() const;

 private:
  void bank_code_changed();
  void account_chosen();
  void confirm_bank(const std::string& bank_pkey);

  Controls c_;
  BankMovementStore store_;
};

}  // namespace finance::banks
