// mod_General_Trevandolio's text helpers: the first word of a text, a fixed-length
// abbreviation built from both ends of a text, UTF-8 bytes as single-byte characters for the
// text-file writer, and the numbers of a list of cheques joined for a caption.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/value.h"

namespace mod_General_Trevandolio {

// The trimmed text cut before its first blank; the whole trimmed text when it has none.
std::string FirstWord(std::string_view text);

// `length` characters taken alternately from the two ends of the text (first, last, second,
// second-to-last...) until the length is reached or the text is used up, then trimmed and
// filled with "0" in front to the length: "EMPRESA", 5 gives "EAMSP"; "ABC", 5 gives "00ACB".
std::string AbbreviateText(std::string_view text, int length);

// The UTF-8 encoding of the text with every byte given as the Windows-1252 character of that
// code ("ç" becomes "Ã§"), so that writing the result to a Windows-1252 text file puts exactly
// the UTF-8 bytes into the file. No byte-order mark.
std::string EncodeUTF8(std::string_view text);

// The numbers, trimmed, in order, joined by " / " without a trailing separator; "" for none.
std::string JoinCheckNumbers(const std::vector<std::string>& numbers);

// The same for a collection of cheque items: `number_of(item)` gives an item's cheque number
// (`chec_docu_numb`) as text or as a field value, Null counting as "".
template <class Items, class NumberOf>
std::string JoinCheckNumbers(const Items& items, NumberOf number_of) {
  std::vector<std::string> numbers;
  for (const auto& item : items) numbers.push_back(db::Value(number_of(item)).text_or_empty());
  return JoinCheckNumbers(numbers);
}

}  // namespace mod_General_Trevandolio
