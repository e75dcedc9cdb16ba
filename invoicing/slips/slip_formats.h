// The number, date and text shapes the port slips print, in the workstation's regional
// conventions (Brazilian by default), and the port a slip goes to.
#pragma once

#include <string>

#include "platform/db/value.h"
#include "platform/vb/currency.h"

namespace slips {

// Two decimals, no thousands mark, nothing before the decimal mark below one: ",50", ",00".
std::string amount_a(const vb::Currency& value);
// "STANDARD": thousands grouped, two decimals ("1.234,50").
std::string amount_s(const vb::Currency& value);
// The regional currency ("R$ 1.234,50").
std::string currency_text(const vb::Currency& value);
// "##0.00": at least one digit, two decimals, no thousands mark ("0,33").
std::string format_p(const vb::Currency& value);
// The value as plain text with the regional decimal mark and only its own decimals ("2,5");
// NULL gives "".
std::string plain_number(const db::Value& value);
// The value with "." as decimal mark, a blank in front unless negative (" 2.5", "-1").
std::string signed_point_number(const db::Value& value);
// The value as an exact amount; NULL (and anything not a number) is 0.
vb::Currency amount_of(const db::Value& value);
// The CNPJ's digits as 12.345.678/0001-90; a shorter value leaves pieces empty, never the marks.
std::string cnpj_text(const std::string& cnpj);
// The date as dd/MM/yyyy; NULL gives "".
std::string date_text(const db::Value& value);
// The last `n` characters (all of a shorter text).
std::string last_chars(const std::string& text, long n);
// `count` copies of `c`.
std::string rule(long count, const char* c);

// The port the slips of setting "SELLER_BUDGET_PORT" go to on this workstation: the caller's
// when given, else the workstation's own (its shared value by default); "LPT1:" when it names
// this workstation.
std::string slip_port(const std::string& given);
inline constexpr const char* kSlipPortSetting = "SELLER_BUDGET_PORT";

}  // namespace slips
