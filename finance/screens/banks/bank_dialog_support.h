// What the two bank movement dialogs share: a typed amount read exactly (cut to two decimals),
// the amount shown and in words, the reconciled mark that bars dates after today, the
// installation setting that keeps every movement reconciled, and the blinking warning line.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/control.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/panel.h"
#include "platform/vb/currency.h"

namespace finance::banks {

class BankMovementStore;

inline constexpr const char* kTitleCheques = "ATENÇÃO! Existem cheques atrelados a este título.";
inline constexpr const char* kNoCheques = "0 Cheque(s) selecionado(s)...";

// The amount a box or caption holds as SqlNumber reads it, cut to two decimals; 0 when it is no
// number.
vb::Currency typed_amount(const std::string& text);
// "1.234,50" ("STANDARD").
std::string standard(vb::Currency value);
// The amount in words, in reais and centavos.
std::string in_words(vb::Currency value);

// The reconciled mark changed: ticked moves the date to today and bars later dates; cleared
// lets any date be chosen and keeps the date shown.
void reconciled_changed(const ui::CheckBox& mark, ui::DatePicker& date);

// True when the installation keeps every bank movement of the dialogs reconciled on the date
// they propose (setting "FINA_BANCO_SEMPRE_CONCILIADO" = "1"): the mark and the date are then
// not the user's to change.
bool always_reconciled();

// One tick of the warning line's blink: alternates its background between the button face and
// light red while it holds a text.
void blink(ui::Panel& status);

// The rule of the account on cash and cheques for a movement of titles of the nature (1
// payable, 2 receivable, other none), told to the user when it refuses: a cash-only account
// takes no cheque from titles that have linked ones, nor such titles while a linked cheque is
// still to be moved in their direction; a cheque-only account takes only chosen cheques of
// titles that have linked ones. An account that is not there has no rule.
bool restriction_allows(BankMovementStore& store, const std::string& account, int nature,
                        const std::vector<std::string>& titles, bool title_cheques,
                        bool cheques_chosen);

// The lower half of both dialogs, drawn like a cheque: the cash or cheque frame, the reconciled
// mark and the date, the company, the bank, branch, account and document frames, the value and
// the value in words.
struct ChequeLayout {
  ui::Frame& cheque;
  ui::Frame& kind;
  ui::CheckBox& reconciled;
  ui::DatePicker& date;
  ui::Panel& company;
  ui::Frame& bank;
  ui::Label& bank_code;
  ui::Frame& site;
  ui::Label& site_code;
  ui::Frame& account;
  ui::Label& account_number;
  ui::Frame& document;
  ui::Control& document_field;
  ui::Label& bank_name;
  ui::Frame& value;
  ui::Control& value_field;
  ui::Label& in_words;
};
void place_cheque(const ChequeLayout& c);

}  // namespace finance::banks
