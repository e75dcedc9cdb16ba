/*
 * Turns typed text into an amount by testing it with IsNumber before converting and cutting it,
 * with typed_number_or_zero for callers that need not tell refused text from 0.
 */
#include "production/routings/typed_number.h"

#include "core/data/marn_generic_sql.h"
#include "core/text/voq_proc_text.h"
#include "platform/vb/strings.h"
#include "registers/common/finance_register_support.h"

namespace production::routings {

std::optional<vb::Currency> typed_number(const std::string& text) {
  // Blank text is answered before IsNumber is asked, so it never counts as refused.
  if (vb::Trim(text).empty()) return vb::Currency();
  if (!Voq_Proc::IsNumber(db::Value(text))) return std::nullopt;
  return vb::Currency::parse(
      registers::cut_decimals(Marn_Generic::SqlNumber(db::Value(text), 2), 2));
}

vb::Currency typed_number_or_zero(const std::string& text) {
  return typed_number(text).value_or(vb::Currency());
}

}  // namespace production::routings
