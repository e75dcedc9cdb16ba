#include "invoicing/slips/slip_formats.h"

#include "core/session/session_context.h"
#include "invoicing/slips/slip_store.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace slips {

std::string amount_a(const vb::Currency& value) { return vb::Format(vb::Variant(value), "#.00"); }

std::string amount_s(const vb::Currency& value) {
  return vb::Format(vb::Variant(value), "Standard");
}

std::string currency_text(const vb::Currency& value) {
  return vb::Format(vb::Variant(value), "Currency");
}

std::string format_p(const vb::Currency& value) { return vb::Format(vb::Variant(value), "##0.00"); }

vb::Currency amount_of(const db::Value& value) {
  if (value.is_null() || value.is_empty() || !vb::IsNumeric(value)) return {};
  return vb::CCur(value);
}

std::string plain_number(const db::Value& value) {
  if (value.is_null()) return {};
  return vb::number_text(amount_of(value));
}

std::string signed_point_number(const db::Value& value) {
  const vb::Currency amount = amount_of(value);
  const std::string text = amount.to_string();
  return amount < vb::Currency() ? text : " " + text;
}

std::string cnpj_text(const std::string& cnpj) {
  std::string digits = cnpj;
  for (const char* mark : {".", "/", "-"}) digits = vb::Replace(digits, mark, "");
  return vb::Mid(digits, 1, 2) + "." + vb::Mid(digits, 3, 3) + "." + vb::Mid(digits, 6, 3) + "/" +
         vb::Mid(digits, 9, 4) + "-" + vb::Mid(digits, 13, 2);
}

std::string date_text(const db::Value& value) {
  if (value.is_null() || value.is_empty()) return {};
  return vb::Format(value, "dd/mm/yyyy");
}

std::string last_chars(const std::string& text, long n) { return vb::Right(text, n); }

std::string rule(long count, const char* c) { return vb::String(count, c); }

std::string slip_port(const std::string& given) {
  std::string port = given.empty() ? workstation_port(kSlipPortSetting) : given;
  const std::string& computer = Session().Computer;
  if (!computer.empty() && vb::InStr(port, computer, vb::vbTextCompare) > 0) port = "LPT1:";
  return port;
}

}  // namespace slips
