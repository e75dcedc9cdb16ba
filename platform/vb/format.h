// Format: the Format function of the forms, turning a value into display text through a mask, in
// the workstation's regional conventions (vb::regional(): Brazil by default).
//
// Promises:
// - Numeric masks: "0" a digit always shown, "#" a digit shown only when significant, "." the
//   decimal place and "," thousands grouping (or, right of the last digit, a division by 1000),
//   "%" (times 100), "E+00" / "E-00" (scientific), literals as "\x" or "\"text\"", and up to
//   four sections "positive;negative;zero;null". The mask's "." and "," are placeholders; the
//   output uses the regional decimal and thousands separators.
// - Rounding is half away from zero on the decimal value: exact for Currency and whole numbers,
//   on the 15 significant digits a Double is shown with (2.675 gives "2,68", 1.005
//   with "0.00" gives "1,01"). A value that rounds to zero shows no minus sign.
// - Date masks: d dd ddd dddd ddddd dddddd, w ww, m mm mmm mmmm (minutes when it follows an
//   hour), q, y yy yyyy, h hh, n nn, s ss, AM/PM am/pm A/P a/p AMPM, c, ttttt, any letter case;
//   Brazilian month and weekday names ("março", "mar", "segunda-feira", "seg"). Times are shown
//   to the nearest second, as CStr shows them.
// - Text masks: "@" (a character or a blank), "&" (a character or nothing), "<" and ">" (lower
//   and upper case), "!" (fill from the left); sections "text;empty or Null".
// - Named formats, any letter case: General Number, Currency, Fixed, Standard, Percent,
//   Scientific, Yes/No, True/False, On/Off, General Date, Long Date, Medium Date, Short Date,
//   Long Time, Medium Time, Short Time.
// - An empty mask gives CStr of the value. Null gives "" (or the null section); Empty formats
//   as 0 under a numeric mask and gives "" otherwise. A text that reads as a number (or else as
//   a date) in the regional conventions is formatted as one; any other text comes back as it
//   is under a numeric or date mask.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/vb/variant.h"

namespace vb {

std::string Format(const Variant& value, std::string_view mask = "");

// Format(value, "Standard") written into `out`, which the text returned views: an amount
// (Currency) directly, without working through the mask, since a list shows thousands of them;
// any other value through Format.
std::string_view FormatStandard(const Variant& value, std::string& out);

// Format over the values of one list, where they repeat: each distinct value (by kind and
// exact value) is formatted once per mask and its text kept. The texts are those Format gives;
// the regional conventions must not change while one cache is in use.
class FormatCache {
 public:
  const std::string& operator()(const Variant& value, std::string_view mask);

 private:
  struct Key {
    int kind = 0;
    std::int64_t bits = 0;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const noexcept {
      return std::hash<std::int64_t>()(k.bits) * 31 + static_cast<std::size_t>(k.kind);
    }
  };
  struct Texts {
    std::string mask;
    std::unordered_map<Key, std::string, KeyHash> values;
    std::unordered_map<std::string, std::string> texts;
  };
  std::vector<Texts> masks_;
  std::string scratch_;
};

}  // namespace vb
