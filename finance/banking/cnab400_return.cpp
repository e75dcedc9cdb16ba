/*
 * Cuts CNAB 400 return records into typed values at fixed positions chosen by bank code. The
 * header and detail readers both take their text through column, then detail amounts pass through
 * amount and dates through credit_date. An amount that is not digits ends the detail with a
 * message in error, while an unusable date only leaves the date empty. Nothing is kept between
 * calls.
 */
#include "finance/banking/cnab400_return.h"

#include <algorithm>

#include "platform/vb/datetime.h"
#include "platform/vb/strings.h"

namespace finance::banking::cnab400 {

namespace {

bool digits(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string column(std::string_view record, size_t from, size_t width) {
  // Position 0 would wrap around in from - 1, and a start past the end would make substr throw, so
  // both give an empty text.
  if (from == 0 || from > record.size()) return {};
  return std::string(record.substr(from - 1, width));
}

std::optional<vb::Currency> amount(std::string_view record, size_t from) {
  const std::string field = column(record, from, 13);
  if (vb::Trim(field).empty()) return vb::Currency();
  if (field.size() != 13 || !digits(field)) return std::nullopt;
  // Currency counts ten-thousandths and the field counts cents, hence the factor 100:
  // "0000000012345" becomes raw 1234500, which is 123.45. Thirteen digits times 100 still fit in
  // 64 bits.
  return vb::Currency::from_raw(std::stoll(field) * 100);
}

std::string credit_date(std::string_view raw_text) {
  const std::string raw = vb::Trim(raw_text);
  if (raw.empty() || raw == "000000" || raw.size() != 6 || !digits(raw)) return {};
  const int day = std::stoi(raw.substr(0, 2));
  const int month = std::stoi(raw.substr(2, 2));
  const int year = 2000 + std::stoi(raw.substr(4, 2));
  // Six digits can still name no day: "310224" is refused here, while "050324" goes on to give
  // "2024-03-05".
  if (!vb::DateTime::try_from_parts(year, month, day)) return {};
  return "20" + raw.substr(4, 2) + "-" + raw.substr(2, 2) + "-" + raw.substr(0, 2);
}

HeaderText header_text(std::string_view r) {
  HeaderText h;
  h.bank_code = column(r, 77, 3);
  if (h.bank_code == "341") {
    h.account = column(r, 33, 5);
    h.digit = column(r, 38, 1);
  } else if (h.bank_code == "356") {
    h.account = column(r, 33, 7);
  } else if (h.bank_code == "001") {
    const std::string field = column(r, 32, 8);
    const auto first = field.find_first_not_of('0');
    // The zero padding is dropped, so "00012345" gives "12345"; a field of zeros alone gives an
    // empty account.
    h.account = first == std::string::npos ? std::string() : field.substr(first);
    h.digit = column(r, 40, 1);
  } else if (h.bank_code == "409") {
    h.account = column(r, 31, 6);
    h.digit = column(r, 37, 1);
  } else if (h.bank_code == "399") {
    h.account = column(r, 38, 5);
    h.digit = column(r, 43, 2);
  }
  return h;
}

std::optional<DetailFields> detail_fields(std::string_view r, const std::string& bank,
                                          bool occurrence_date_for_credit, std::string& error) {
  DetailFields d;
  d.occurrence = column(r, 109, 2);
  struct Field {
    size_t from;
    vb::Currency* into;
  };
  const Field fields[] = {
      {254, &d.paid}, {267, &d.interest}, {153, &d.face}, {228, &d.rebate}, {241, &d.discount}};
  for (const Field& f : fields) {
    const std::optional<vb::Currency> v = amount(r, f.from);
    if (!v) {
      error = "valor não numérico nas posições " + std::to_string(f.from) + " a " +
              std::to_string(f.from + 12);
      return std::nullopt;
    }
    *f.into = *v;
  }
  // For this bank the tariff is added back to a positive paid value: 100.00 paid with a tariff of
  // 2.50 is handed on as 102.50.
  if (bank == "341" && d.paid > vb::Currency()) {
    const std::optional<vb::Currency> tariff = amount(r, 176);
    if (!tariff) {
      error = "valor não numérico nas posições 176 a 188";
      return std::nullopt;
    }
    if (*tariff > vb::Currency()) d.paid += *tariff;
  }
  if (bank == "356") {
    const std::optional<vb::Currency> fine = amount(r, 215);
    if (!fine) {
      error = "valor não numérico nas posições 215 a 227";
      return std::nullopt;
    }
    d.fine = *fine;
  }
  struct Layout {
    const char* bank;
    size_t date_from;
    size_t our_from;
    size_t our_width;
    size_t key_from;
  };
  static constexpr Layout kLayouts[] = {{"001", 176, 63, 12, 39}, {"356", 296, 65, 7, 38},
                                        {"033", 296, 63, 10, 38}, {"237", 296, 71, 12, 38},
                                        {"341", 296, 63, 8, 38},  {"409", 111, 63, 11, 38},
                                        {"399", 111, 63, 11, 38}};
  // A bank outside the table is no error: its amounts are returned, but date, our-number and key
  // stay empty and has_keys stays false.
  for (const Layout& l : kLayouts) {
    if (bank != l.bank) continue;
    size_t date_from = l.date_from;
    if (bank == "341" && occurrence_date_for_credit) date_from = 111;
    d.credit_date = credit_date(column(r, date_from, 6));
    d.our_number = column(r, l.our_from, l.our_width);
    d.title_key = vb::Trim(column(r, l.key_from, 25));
    d.has_keys = true;
  }
  return d;
}

}  // namespace finance::banking::cnab400
