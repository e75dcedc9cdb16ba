// Numbers and dates written as SQL text. SqlNumber is also how the forms read a displayed
// amount back as a number: its result is always a plain number with "." as the decimal mark,
// so it may stand in a statement and Val reads it back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace Marn_Generic {

// The value as number text with "." as the decimal mark and no thousands mark.
// - Null, Empty or a blank text: "0", or "0." and `decimals` zeros.
// - A number (a value, or a text of digits with "," and "." marks, a sign and an exponent):
//   the right-most "," or "." is the decimal mark, the others are dropped; a number without a
//   mark gets "." and `decimals` zeros. Its decimals are cut (never rounded) or zero-padded to
//   `decimals` only where the workstation's decimal separator is "."; under the regional ","
//   they stay as written ("1234,5678" gives "1234.5678" there, "1234.56" under ".").
// - Any other text gives the number it begins with, as Val reads it (0 when none), written by
//   the same rule: what a caller reads back as a number is unchanged, and no text that is not
//   a number ever reaches a statement.
// - A figure no Double holds (infinity, NaN, a text such as "1e309") raises Overflow (6).
// A negative result begins with "-": write a blank after a minus sign in the statement.
std::string SqlNumber(const db::Value& value, int decimals);
// The number a form reads back from SqlNumber's text, Val(SqlNumber(value, decimals)), without
// writing the text where the value is a number and the regional decimal mark is not ".": the
// text then keeps every digit the value's own text has (15 significant ones for a Double).
double SqlNumberValue(const db::Value& value, int decimals);

// The date as "mm/dd/yyyy hh:mm:ss" (24-hour clock), the form the server reads month first. A
// date value is written as it is; an empty text means now; a text whose first three letters are
// a Portuguese month abbreviation ("FEV", "ABR", "MAI", "AGO", "SET", "OUT", "DEZ") is read
// with the English one ("Fev 10 2024 14:30"); other texts are read as CDate reads them. A text
// that is no date raises run-time error 13.
std::string DateToEnglish(const db::Value& date);

// The decimal separator of the workstation's regional settings, as one character.
std::string DecimalSeparator();

// What becomes of the decimals of a number that has them.
enum class DecimalsRule {
  Regional,  // SqlNumber's: cut or padded to the count only under the regional "."
  KeepAll,   // padded to at least the count, never cut: the value stays exact
};
// The number text of SqlNumber for a value that reads as a number (a number, or a text of the
// form SqlNumber accepts); nullopt for anything else, Null, Empty and blank texts included.
std::optional<std::string> sql_number_text(const db::Value& value, int decimals, DecimalsRule rule);

}  // namespace Marn_Generic
