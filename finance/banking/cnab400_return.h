// The fields of a CNAB 400 collection return record, taken by position as each bank lays them
// out: the header's bank and account texts, and a detail's occurrence, amounts (13 digits, two
// implied decimals), credit date, bank our-number and title key. Nothing here reads the
// database; a record from outside that does not hold what its positions must hold (an amount
// that is not digits) is reported, never read as zero.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/currency.h"

namespace finance::banking::cnab400 {

// Columns `from` (1-based) for `width` characters; shorter or empty past the record's end.
std::string column(std::string_view record, size_t from, size_t width);

// An amount field: nullopt when it holds anything but digits (blanks count as zeros only when
// the whole field is blank, as banks leave unused amounts).
std::optional<vb::Currency> amount(std::string_view record, size_t from);

// "DDMMYY" as "20YY-MM-DD"; empty for "000000", blanks or a day that does not exist.
std::string credit_date(std::string_view raw);

// What a header record names.
struct HeaderText {
  std::string bank_code;  // columns 77-79
  std::string account;    // A: the account text to search for
  std::string digit;      // D: the check digit that ends the account code
};
HeaderText header_text(std::string_view record);

// One detail record as read, before the title and the occurrence are looked up.
struct DetailFields {
  std::string occurrence;  // columns 109-110
  vb::Currency paid;
  vb::Currency fine;
  vb::Currency interest;
  vb::Currency face;
  vb::Currency rebate;      // abatimento, columns 228-240
  vb::Currency discount;    // desconto, columns 241-253
  std::string credit_date;  // "yyyy-mm-dd" or empty
  std::string our_number;   // as read
  std::string title_key;    // trimmed
  bool has_keys = false;    // the bank is one whose date, our-number and key are known
};
// The detail of `bank_code`; nullopt with `error` set when an amount field is not a number.
// `occurrence_date_for_credit` reads Itaú's credit date from the occurrence date (columns
// 111-116), as one installation's bank agreement has it.
std::optional<DetailFields> detail_fields(std::string_view record, const std::string& bank_code,
                                          bool occurrence_date_for_credit, std::string& error);

}  // namespace finance::banking::cnab400
