// The runtime's conversion functions (Val, IsNumeric, IsDate, CDbl, CLng, CInt, CCur, CDate,
// CStr, CBool) and the text readers and writers behind them. Text to number follows the
// workstation's regional conventions (with the decimal comma, "1.234,5" is 1234.5 and "1.5" is
// 15), except Val, which always reads "." as the decimal mark. Number to text writes the
// regional decimal separator, no thousands separator and at most 15 significant digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/vb/currency.h"
#include "platform/vb/dates.h"
#include "platform/vb/datetime.h"
#include "platform/vb/variant.h"

namespace vb {

// A number as CDbl and IsNumeric read it: blanks around it, a leading sign and the currency
// symbol, thousands separators in the whole part, the regional decimal separator, an exponent
// ("1e3", "1D3"), or "&H1F" / "&O17" (16 bits when four hex digits or fewer, else 32, both
// signed). nullopt when the text is not such a number or overflows a double.
std::optional<double> parse_number(std::string_view text);
// The same texts read exactly as Currency (no binary rounding of "0.1"); Overflow (6) when out of
// range, nullopt when not a number.
std::optional<Currency> parse_currency(std::string_view text);
// Numbers as CStr writes them: "1,5", "0,1", "1E+16", "-1,25E-05"; Currency with up to four
// decimals. (Dates: date_text in dates.h.)
std::string number_text(double x);
std::string number_text(Currency c);

// Val: the leading number of the text with "." as decimal mark, blanks anywhere ignored,
// "&H"/"&O" prefixes; stops at the first other character; 0 when there is none; never raises
// (a Null Variant raises 94, as the text of one is needed).
double Val(std::string_view text);
double Val(const char* text);
double Val(const std::string& text);
double Val(const Variant& v);

// Empty is numeric, Null is not; Boolean and the number kinds are; text when parse_number reads
// it; dates and bytes are not.
bool IsNumeric(const Variant& v);
// True for a Date value and for text parse_date reads; false for numbers, Null and Empty.
bool IsDate(const Variant& v);

double CDbl(const Variant& v);
long CLng(const Variant& v);  // halves to even; outside 32 bits Overflow (6)
int CInt(const Variant& v);   // halves to even; outside 16 bits Overflow (6)
Currency CCur(const Variant& v);
DateTime CDate(const Variant& v);
std::string CStr(const Variant& v);
bool CBool(const Variant& v);

}  // namespace vb
