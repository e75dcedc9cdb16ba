// Marn_Generic's validators and small text calculations: the digits of a text, CPF and CNPJ
// numbers, e-mail addresses, the module-10 check digit, character counts and amounts written
// in words. The validators take whatever a field or a box may hold (Null, Empty, a
// number, letters, text of any length) and never raise for it: what is not a valid document
// is simply not valid.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/value.h"

namespace Marn_Generic {

// The characters "0" to "9" of the text, in order; "" when there are none (and for Null).
std::string OnlyDigits(const db::Value& text);
// The digits and the workstation's regional decimal separator, in order.
std::string OnlyNumber(const db::Value& text);

// Exactly 14 digits once everything else is dropped, not one digit repeated, and both
// modulo-11 check digits right.
bool IsValidCNPJ(const db::Value& number);
// Exactly 11 digits once everything else is dropped, not one digit repeated, and digits 10
// and 11 equal to the two modulo-11 check digits (a remainder below 2 gives 0).
bool IsValidCPF(const db::Value& number);

// Exactly one "@", neither first nor last, no blank, and at least one ".".
bool IsValidEmail(const db::Value& address);

// The module-10 check digit ("0" to "9") of a text of digits: from the right the digits are
// weighted 2, 1, 2, 1...; a product above 9 counts as the sum of its digits. "" for a text
// that is not all digits, the empty text included.
std::string Modulo10(const db::Value& digits);

// How many times `character` occurs in the text (non-overlapping, when it is longer than one
// character); 0 for an empty `character`.
long CountChar(std::string_view text, std::string_view character);

// The amount in words, the currency word after the whole part and the cent word after the
// cents, in language 1 (Portuguese), 2 (English) or 3 (Spanish); any other raises run-time
// error 5. Digits after the second decimal are cut. The currency and cent words are the
// caller's, used as given in every language, so a caller writing in English or Spanish passes
// them in that language:
//   NumberToWords(1234.5, 1, "Real", "Reais", "Centavo", "Centavos")
//     "mil duzentos e trinta e quatro Reais e cinquenta Centavos"
//   NumberToWords(1234.5, 2, "real", "reais", "cent", "cents")
//     "one thousand two hundred thirty-four reais and fifty cents"
//   NumberToWords(1234.5, 3, "real", "reales", "centavo", "centavos")
//     "mil doscientos treinta y cuatro reales con cincuenta centavos"
// In Portuguese "e" joins the last group of three digits only when it is below a hundred or a
// whole number of hundreds ("mil e cem", "dois mil cento e vinte e cinco"); a whole number of
// millions takes "de" before the currency in Portuguese and Spanish ("um milhão de Reais").
std::string NumberToWords(double value, int language, std::string_view currency,
                          std::string_view currency_plural, std::string_view cent,
                          std::string_view cent_plural);

}  // namespace Marn_Generic
