/*
 * Links a bank code box, the bank's name panel and a list of its open accounts, with optional
 * labels and a history list. A code typed or searched in key_down is confirmed by looking up the
 * bank's name, and then its accounts are loaded. A non-blank name panel is what marks the bank as
 * confirmed; editing the code blanks it and empties the accounts.
 */
#include "finance/screens/banks/bank_choice.h"

#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/strings.h"

namespace finance::banks {

// The handlers capture this object, so it must stay alive and at the same address while the
// controls can raise events.
BankChoice::BankChoice(Controls c) : c_(c) {
  c_.bank_code.Change = [this] { bank_code_changed(); };
  c_.accounts.Click = [this] { account_chosen(); };
}

namespace {
// A screen may leave a label out; a null pointer is skipped.
void caption(ui::Label* label, const std::string& text) {
  if (label) label->SetCaption(text);
}
}  // namespace

void BankChoice::load_histories() {
  if (!c_.histories) return;
  c_.histories->Clear();
  for (const BankMovementStore::Entry& h : store_.histories()) {
    ui::add_keyed(*c_.histories, h.text, h.key);
  }
}

bool BankChoice::bank_confirmed() const { return !vb::Trim(c_.bank_panel.Caption()).empty(); }

std::string BankChoice::account() const { return ui::selected_key(c_.accounts); }

std::string BankChoice::history_key() const {
  return c_.histories ? ui::selected_key(*c_.histories) : std::string();
}

void BankChoice::confirm_bank(const std::string& bank_pkey) {
  const std::string name = store_.bank_name(bank_pkey);
  c_.bank_panel.SetCaption(name);
  caption(c_.bank_name, vb::Trim(name));
}

// Selects a bank and one of its accounts. A bank already confirmed is kept and the code box is not
// rewritten.
void BankChoice::load_bank_account(const std::string& bank_pkey, const std::string& account,
                                   bool by_key, bool lock) {
  if (!bank_confirmed()) {
    // Drops the first two characters of the key, so "01341" puts "341" in the box. The text is set
    // before the name is confirmed, because the Change handler blanks the name panel.
    c_.bank_code.SetText(vb::Mid(bank_pkey, 3));
    confirm_bank(bank_pkey);
    if (!bank_confirmed()) return;
  }
  c_.accounts.Clear();
  int chosen = -1;
  for (const BankMovementStore::Entry& a : store_.open_accounts(bank_pkey)) {
    const int at = ui::add_keyed(c_.accounts, a.text, a.key);
    // The account is matched by key or by displayed text, as by_key says.
    if ((by_key ? a.key : a.text) == vb::Trim(account)) chosen = at;
  }
  // Without a match, as with an empty account, the first entry is selected.
  if (c_.accounts.ListCount() > 0) c_.accounts.SetListIndex(chosen >= 0 ? chosen : 0);
  if (lock) {
    c_.bank_code.SetEnabled(false);
    c_.accounts.SetEnabled(false);
  }
}

void BankChoice::bank_code_changed() {
  c_.bank_panel.SetCaption("");
  c_.accounts.Clear();
  for (ui::Label* l : {c_.account_bank, c_.account_site, c_.account_number, c_.bank_name}) {
    caption(l, "");
  }
}

void BankChoice::account_chosen() {
  const std::optional<BankMovementStore::AccountLabels> a = store_.account_labels(account());
  caption(c_.account_bank, a ? a->bank_code : "");
  caption(c_.account_site, a ? a->site : "");
  caption(c_.account_number, a ? a->code : "");
}

// Returns true when the key was handled here. F3 searches for a bank, Enter accepts the typed
// code.
bool BankChoice::key_down(int KeyCode) {
  ui::Control* active = c_.form.ActiveControl();
  if (active == &c_.bank_code && (KeyCode == ui::vbKeyF3 || KeyCode == ui::vbKeyReturn)) {
    std::string bank;
    if (KeyCode == ui::vbKeyF3) {
      const std::string chosen = forms::search::show_generic("Bank", "bank_desc", "bank_pkey");
      // A cancelled search, or focus that has moved elsewhere meanwhile, ends the step with the
      // box unchanged.
      if (chosen.empty() || c_.form.ActiveControl() != &c_.bank_code) return true;
      c_.bank_code.SetText(vb::Mid(chosen, 3));
      bank = chosen;
    } else {
      // With company code "01", a typed "1" becomes "001" and the bank key "01001".
      c_.bank_code.SetText(Voq_Proc::ZeroFill(c_.bank_code.Text(), 3));
      bank = Session().CompanyCode + c_.bank_code.Text();
    }
    confirm_bank(bank);
    if (bank_confirmed()) {
      Marn_Generic::MoveFocus(c_.form, &c_.bank_code, 2, true);
      load_bank_account(Session().CompanyCode + c_.bank_code.Text(), "", false, false);
    } else {
      Voq_Proc::SafeSetFocus(&c_.bank_code);
    }
    return true;
  }
  if (c_.history_code && c_.histories && active == c_.history_code && KeyCode == ui::vbKeyReturn) {
    const std::string code = Voq_Proc::ZeroFill(c_.history_code->Text(), 3);
    // Entries are matched on their first three characters, so "7" selects the first one starting
    // with "007". Without a match the typed code stays and the focus returns to it.
    for (int i = 0; i < c_.histories->ListCount(); ++i) {
      if (vb::Left(c_.histories->List(i), 3) == code) {
        c_.histories->SetListIndex(i);
        c_.history_code->SetText("");
        return true;
      }
    }
    Voq_Proc::SafeSetFocus(c_.history_code);
    return true;
  }
  return false;
}

}  // namespace finance::banks
