/*
 * Holds the helpers that both bank movement dialogs call: reading and showing amounts, the
 * reconciled mark's hold on the date, the blinking warning, the account's cash or cheque rule and
 * the cheque-like layout. The functions keep no state of their own; they work on the controls or
 * the store handed to them. Only the account rule speaks to the user, through a message box before
 * it returns false.
 */
#include "finance/screens/banks/bank_dialog_support.h"

#include "core/data/marn_generic_sql.h"
#include "core/session/app_title.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "finance/banks/bank_movement_store.h"
#include "finance/engine/engine_support.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::banks {

namespace {
constexpr ui::Color kButtonFace = static_cast<ui::Color>(0x8000000F);
constexpr ui::Color kLightRed = 0xC0C0FF;
}  // namespace

// Blank text and text that does not parse both give zero, so a caller that must tell a bad entry
// from a real 0 has to check the text itself. Extra decimals are dropped, not rounded: "10,999"
// gives 10.99.
vb::Currency typed_amount(const std::string& text) {
  if (vb::Trim(text).empty()) return {};
  // SqlNumber keeps every decimal under the regional ","; the amount is cut to two here.
  return engine::cut(
      vb::Currency::parse(Marn_Generic::SqlNumber(db::Value(text), 2)).value_or(vb::Currency()), 2);
}

std::string standard(vb::Currency value) { return vb::Format(db::Value(value), "Standard"); }

std::string in_words(vb::Currency value) {
  return Marn_Generic::NumberToWords(value.to_double(), 1, "Real", "Reais", "Centavo", "Centavos");
}

void reconciled_changed(const ui::CheckBox& mark, ui::DatePicker& date) {
  if (mark.Value() == 1) {
    const vb::DateTime today = vb::Date();
    // The old limit is lifted first, so that it cannot stand in the way of the new value. Only the
    // day changes: a picker showing 14:30 on another day moves to 14:30 today.
    date.SetMaxDate(std::nullopt);
    date.SetValue(vb::DateTime::from_parts(today.year(), today.month(), today.day(),
                                           date.Date().hour(), date.Date().minute(),
                                           date.Date().second()));
    // The limit is the last second of today, so every time of the current day can still be chosen.
    date.SetMaxDate(vb::DateTime::from_parts(today.year(), today.month(), today.day(), 23, 59, 59));
  } else {
    date.SetMaxDate(vb::DateTime::from_parts(9999, 12, 31));
  }
}

bool always_reconciled() {
  return vb::Trim(Marn_Generic::GetSetting("FINA_BANCO_SEMPRE_CONCILIADO")) == "1";
}

void blink(ui::Panel& status) {
  if (vb::Trim(status.Caption()).empty()) return;
  // The default colour counts as the button face, so a panel whose background was never set starts
  // blinking too. A panel in another colour is left alone.
  if (status.BackColor() == kButtonFace || status.BackColor() == ui::kDefaultColor) {
    status.SetBackColor(kLightRed);
  } else if (status.BackColor() == kLightRed) {
    status.SetBackColor(kButtonFace);
  }
}

bool restriction_allows(BankMovementStore& store, const std::string& account, int nature,
                        const std::vector<std::string>& titles, bool title_cheques,
                        bool cheques_chosen) {
  static constexpr const char* kCashOnly =
      "Esta conta NÃO PERMITE baixas que UTILIZAM CHEQUE ou de títulos com cheque(s) NÃO "
      "UTILIZADO(S) atrelado(s) a ele.";
  static constexpr const char* kChequesOnly =
      "Esta conta apermite APENAS BAIXAS QUE UTILIZAM CHEQUE. Selecione-os primeiro e tente "
      "novamente.";
  const auto refuse = [](const char* message) {
    ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return false;
  };
  const std::optional<BankMovementStore::Restrictions> r = store.restrictions(account);
  if (!r) return true;
  if (r->cash_only && title_cheques) {
    if (cheques_chosen) return refuse(kCashOnly);
    // The nature is tested first, so the store is asked for unused cheques only for payable or
    // receivable titles.
    if ((nature == 1 || nature == 2) && store.unused_cheques(nature, titles) > 0)
      return refuse(kCashOnly);
    return true;
  }
  if (r->cheques_only && (!title_cheques || !cheques_chosen)) return refuse(kChequesOnly);
  return true;
}

void place_cheque(const ChequeLayout& c) {
  ui::Placement cheque(c.cheque);
  cheque.row().field(c.kind).field(c.reconciled).field("Data", c.date);
  cheque.wide(c.company);
  cheque.row().field(c.bank).field(c.site).field(c.account).field(c.document);
  cheque.row().field(c.bank_name).field(c.value);
  cheque.field("Pague por este a quantia de", c.in_words);
  // The rows above place the frames; these last lines put each code, number or value inside its
  // own frame.
  ui::Placement(c.bank).field(c.bank_code);
  ui::Placement(c.site).field(c.site_code);
  ui::Placement(c.account).field(c.account_number);
  ui::Placement(c.document).field(c.document_field);
  ui::Placement(c.value).field(c.value_field);
}

}  // namespace finance::banks
