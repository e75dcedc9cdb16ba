/*
 * Stateless helpers that convert amounts and adjust the controls handed to them. The date limit
 * and the blink colour live in the controls themselves, so each call works from what the control
 * currently holds.
 */
#include "finance/banks/bank_dialog_support.h"

#include "core/data/marn_generic_sql.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/marn_generic_validators.h"
#include "finance/engine/engine_support.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::banks {

namespace {
constexpr ui::Color kButtonFace = static_cast<ui::Color>(0x8000000F);
constexpr ui::Color kLightRed = 0xC0C0FF;
}  // namespace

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
    // The old limit is lifted first, so that today's date is not held against a limit set on an
    // earlier day.
    date.SetMaxDate(std::nullopt);
    // Only the day changes: a date showing 14:30 becomes today at 14:30. The limit set afterwards
    // is the last second of today, so any time of today stays allowed.
    date.SetValue(vb::DateTime::from_parts(today.year(), today.month(), today.day(),
                                           date.Date().hour(), date.Date().minute(),
                                           date.Date().second()));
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
  // The default colour counts as the button face, so the first tick turns the line red. Any other
  // colour is left alone, and an emptied caption stops the blink in whatever colour it had.
  if (status.BackColor() == kButtonFace || status.BackColor() == ui::kDefaultColor) {
    status.SetBackColor(kLightRed);
  } else if (status.BackColor() == kLightRed) {
    status.SetBackColor(kButtonFace);
  }
}

}  // namespace finance::banks
