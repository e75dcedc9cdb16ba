#include "core/text/voq_proc_text.h"

#include "platform/vb/convert.h"
#include "platform/vb/error.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace Voq_Proc {

bool IsNumber(const db::Value& text) {
  switch (text.kind()) {
    case db::Value::Kind::Integer:
    case db::Value::Kind::Double:
    case db::Value::Kind::Currency:
      return true;
    case db::Value::Kind::Text:
      return vb::parse_number(text.as_text()).has_value();
    default:
      return false;
  }
}

double RoundValue(double value, int decimals) {
  if (decimals < 0) vb::raise(vb::kInvalidProcedureCall, "RoundValue");
  return vb::round_half_away(value, decimals);
}

std::string ZeroFill(std::string_view text, int width, int side) {
  std::string trimmed = vb::Trim(text);
  const long missing = width - vb::Len(trimmed);
  if (missing <= 0) return trimmed;
  const std::string zeros(static_cast<std::size_t>(missing), '0');
  return side == 0 || side == 1 ? zeros + trimmed : trimmed + zeros;
}

std::string PadText(std::string_view text, int width, int side) {
  if (width <= 0) return {};
  const long missing = width - vb::Len(text);
  if (missing <= 0) return vb::Left(text, width);
  const std::string blanks(static_cast<std::size_t>(missing), ' ');
  return side == 1 ? std::string(text) + blanks : blanks + std::string(text);
}

db::Value Coalesce(const db::Value& first, const db::Value& second,
                   const std::optional<db::Value>& third, const std::optional<db::Value>& fourth,
                   const std::optional<db::Value>& fifth) {
  if (!first.is_null()) return first;
  if (!second.is_null()) return second;
  for (const auto* v : {&third, &fourth, &fifth}) {
    if (*v && !(*v)->is_null()) return **v;
  }
  return db::Value::null();
}

}  // namespace Voq_Proc
