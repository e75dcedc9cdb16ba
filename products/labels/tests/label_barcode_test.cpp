// The Code 128 texts of the labels: the symbols each code gives, the switches between code sets
// B and C, the check symbol, and the codes that cannot be encoded.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "products/labels/Encode_Barcode.h"

namespace {

using products::labels::barcode_symbols;
using products::labels::Encode_Barcode;

struct Case {
  const char* code;
  std::vector<int> symbols;
};

class BarcodeTest : public ::testing::TestWithParam<Case> {};

TEST_P(BarcodeTest, GivesTheSymbolsOfTheCode) {
  EXPECT_EQ(barcode_symbols(Encode_Barcode(GetParam().code)), GetParam().symbols);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, BarcodeTest,
    ::testing::Values(Case{"12345678", {105, 12, 34, 56, 78, 47, 106}},
                      Case{"ABC1", {104, 33, 34, 35, 17, 69, 106}},
                      Case{"1234", {105, 12, 34, 82, 106}}, Case{"123", {104, 17, 18, 19, 8, 106}},
                      Case{"12345", {105, 12, 34, 100, 21, 54, 106}},
                      Case{"A1234567", {104, 33, 99, 12, 34, 56, 100, 23, 3, 106}},
                      Case{"AB1234", {104, 33, 34, 99, 12, 34, 102, 106}},
                      Case{"A12345", {104, 33, 17, 99, 23, 45, 64, 106}}));

TEST(BarcodeText, WritesTheHighSymbolsAsTheFontsCharacters) {
  // 12345678: Start C, then the check 47 and the stop; 209..211 stand for Start B, C and Stop.
  EXPECT_EQ(Encode_Barcode("12345678"),
            "\u00D2,BXn"
            "O"
            "\u00D3");
  // A check of 95 or more is a character from 200 up: AB1234 checks to 102 (U+00CF).
  const std::string text = Encode_Barcode("AB1234");
  EXPECT_NE(text.find("\u00CF"), std::string::npos);
  // Digit pairs 95 to 99 in set C are the same characters 200 to 204.
  EXPECT_EQ(barcode_symbols(Encode_Barcode("9999")), (std::vector<int>{105, 99, 99, 93, 106}));
}

TEST(BarcodeText, RefusesWhatItCannotEncode) {
  for (const char* code : {"", "é", "AB\tC", "ABC\xC3\xA7"}) {
    EXPECT_EQ(Encode_Barcode(code), "") << code;
  }
}

}  // namespace
