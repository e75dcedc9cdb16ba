#include "registers/customer/customer_lookup.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_work.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/interop_subjects.h"
#include "core/text/marn_generic_validators.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace registers {

namespace {

// The postal-code reply is read up to field 8, the registration reply up to field 13.
constexpr std::size_t kAddressFields = 9;
constexpr std::size_t kCompanyFields = 14;

// Sends the value under the subject: the trimmed reply the connector left, or none with the
// message to show when the exchange failed.
std::optional<std::string> exchange(std::string_view subject, const std::string& value,
                                    std::string& failure) {
  Cls_Interop interop;
  std::string msg_id, error;
  if (!interop.Send_Message(Cls_Interop::kModuloConector, subject, msg_id, "", value, error, "",
                            true)) {
    failure = std::string(kLookupFailedText) + vb::vbCrLf + vb::vbCrLf + error;
    return std::nullopt;
  }
  return vb::Trim(interop.Get_Simple_Response(msg_id));
}

// The outcome of a reply before its fields are read: none when it is a list of at least
// `fields` fields; otherwise nothing to do (empty), the connector's own message (no "|"), or
// a reply too short to fill the card from.
template <class Result>
std::optional<Result> unusable(std::string_view reply, std::size_t fields) {
  Result r;
  if (reply.empty()) return r;
  r.outcome = LookupOutcome::Message;
  if (reply.find('|') == std::string_view::npos) {
    r.message = std::string(reply);
    return r;
  }
  if (vb::Split(reply, "|").size() < fields) {
    r.message = kIncompleteReplyText;
    return r;
  }
  return std::nullopt;
}

template <class Result>
Result failed(std::string message) {
  Result r;
  r.outcome = LookupOutcome::Failed;
  r.message = std::move(message);
  return r;
}

}  // namespace

AddressLookup address_from_reply(std::string_view reply) {
  if (auto r = unusable<AddressLookup>(reply, kAddressFields)) return *r;
  const std::vector<std::string> f = vb::Split(reply, "|");
  AddressLookup out;
  out.outcome = LookupOutcome::Found;
  out.street = f[4] + " " + f[5];
  const db::Value city =
      Marn_Generic::LookupValue("city_desc", "Cities", "city_ibge_code", db::Value(f[3]));
  out.city = vb::UCase(city.text_or_empty());
  if (vb::Trim(out.city).empty()) out.city = f[6];
  out.district = f[7];
  out.state = f[8];
  return out;
}

CompanyLookup company_from_reply(std::string_view reply) {
  if (auto r = unusable<CompanyLookup>(reply, kCompanyFields)) return *r;
  const std::vector<std::string> f = vb::Split(reply, "|");
  CompanyLookup out;
  out.outcome = LookupOutcome::Found;
  out.founded = vb::parse_date(vb::Trim(f[2]));
  out.name = f[3];
  out.trade_name = f[4];
  out.street = f[5];
  out.number = f[6];
  out.complement = f[7];
  out.city = f[8];
  out.postal_code = Marn_Generic::OnlyDigits(db::Value(f[9]));
  out.district = f[10];
  out.state = f[11];
  out.email = f[12];
  out.phone = f[13];
  return out;
}

AddressLookup look_up_postal_code(std::string_view typed, bool full) {
  const std::string digits = Marn_Generic::OnlyDigits(db::Value(typed));
  if (digits.size() != 8) {
    AddressLookup r;
    r.outcome = LookupOutcome::InvalidInput;
    r.message = kInvalidPostalCodeText;
    return r;
  }
  Marn_Generic::BusyWork busy(kLookupWaitText);
  std::string failure;
  const auto reply = exchange(
      full ? interop_subjects::CEPSOAWS : interop_subjects::CEPSOAWS_RESUMIDO, digits, failure);
  if (!reply) return failed<AddressLookup>(std::move(failure));
  return address_from_reply(*reply);
}

CompanyLookup look_up_company(std::string_view typed_document) {
  const std::string digits = Marn_Generic::OnlyDigits(db::Value(typed_document));
  if (!Marn_Generic::IsValidCNPJ(db::Value(digits))) {
    CompanyLookup r;
    r.outcome = LookupOutcome::InvalidInput;
    r.message = kInvalidCnpjText;
    return r;
  }
  Marn_Generic::BusyWork busy(kLookupWaitText);
  std::string failure;
  const auto reply = exchange(interop_subjects::RECEITAWS, digits, failure);
  if (!reply) return failed<CompanyLookup>(std::move(failure));
  return company_from_reply(*reply);
}

int state_entry_index(const std::vector<std::string>& entries, std::string_view state_code) {
  const std::string code = vb::UCase(state_code);
  if (vb::Trim(code).empty()) return 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (vb::UCase(vb::Left(entries[i], 2)) == code) return static_cast<int>(i);
  }
  return 0;
}

std::string cut_and_trim(std::string_view text, long max_length) {
  if (max_length > 0 && vb::Len(text) > max_length) return vb::Trim(vb::Left(text, max_length));
  return vb::Trim(text);
}

}  // namespace registers
