// The boleto's check digits, due-date factor, bar code and digitable line, against the banks'
// worked examples and against the rules that tie the line to the bar code.
#include <gtest/gtest.h>

#include "core/text/marn_generic_validators.h"
#include "finance/banking/Cls_Boleto.h"

namespace finance::banking {
namespace {

using B = Cls_Boleto;

// The defaults make an agency and account whose computed digit is the stored 7. The net text must
// parse, since the result is dereferenced unchecked; a negative or zero amount still parses and is
// left for the builder to refuse.
BoletoSource source(const char* bank, vb::DateTime due, const char* net,
                    const char* account = "56789-7", const char* agency = "1234") {
  BoletoSource s;
  s.bank_code = bank;
  s.due = due;
  s.net = *vb::Currency::parse(net);
  s.account_code = account;
  s.agency = agency;
  return s;
}

// 2025-03-01: factor 1007.
vb::DateTime due() { return vb::DateTime::from_parts(2025, 3, 1); }

// The digitable line carries the bar code's bank, currency, free field, general digit, factor
// and value, each of its first three fields closed by its module-10 digit.
void expect_line_matches_bar_code(const BoletoCode& c) {
  // The sizes are asserted first because the substr calls below would throw on a shorter text.
  ASSERT_EQ(c.bar_code.size(), 44u);
  ASSERT_EQ(c.digits.size(), 47u);
  // The free field is the bar code's last 25 digits, from position 19. The line splits it 5, 10
  // and 10, with the bank and currency in front of the first part.
  const std::string f1 = c.bar_code.substr(0, 4) + c.bar_code.substr(19, 5);
  const std::string f2 = c.bar_code.substr(24, 10);
  const std::string f3 = c.bar_code.substr(34, 10);
  EXPECT_EQ(c.digits.substr(0, 10), f1 + Marn_Generic::Modulo10(f1));
  EXPECT_EQ(c.digits.substr(10, 11), f2 + Marn_Generic::Modulo10(f2));
  EXPECT_EQ(c.digits.substr(21, 11), f3 + Marn_Generic::Modulo10(f3));
  // The general digit, the four-digit factor and the ten-digit value go over unchanged and without
  // a module-10 digit of their own.
  EXPECT_EQ(c.digits.substr(32, 15), c.bar_code.substr(4, 15));
  // The printed line is the 47 digits plus three dots and four spaces.
  EXPECT_EQ(c.line.size(), 54u);
}

// The routines share a weighted sum but differ in the highest weight and in what they return when
// 11 minus the remainder is 10 or 11. Empty or non-numeric input gives an empty text in all of
// them.
TEST(BoletoCheckDigits, ModuleElevenAndTenFollowEachRoutinesWeightsAndRemainders) {
  struct Case {
    const char* digits;
    const char* general;
    const char* santander;
    const char* bradesco;
    const char* hsbc;
    const char* module10;
  };
  // For 000000037 the sum is 7x2 + 3x3 = 23, remainder 1, and 11 - 1 = 10 is no single digit: the
  // routines answer 1, 0, P and 0. For 123456789, weights 2 to 9 sum to 202, remainder 4, digit 7;
  // weights 2 to 7 sum to 174, remainder 9, digit 2.
  const Case cases[] = {
      {"123456789", "7", "7", "2", "2", "7"},  // remainders 4 (weights 2-9) and 9 (2-7)
      {"000000037", "1", "0", "P", "0", "2"},  // remainder 1
      {"000000028", "1", "0", "0", "0", "1"},  // remainder 0
      {"000000019", "1", "1", "1", "1", "0"},  // remainder 10
      {"", "", "", "", "", ""},
      {"12a45", "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    EXPECT_EQ(B::Modulo11_ITAU_BB_BRADESCO(c.digits), c.general);
    EXPECT_EQ(B::Modulo11_SANTANDER(c.digits), c.santander);
    EXPECT_EQ(B::Modulo11_Base_7_Nosso_Numero_Bradesco(c.digits), c.bradesco);
    EXPECT_EQ(B::Modulo11_Base_7_Nosso_Numero_HSBC(c.digits), c.hsbc);
    EXPECT_EQ(Marn_Generic::Modulo10(std::string(c.digits)), c.module10);
  }
  EXPECT_EQ(B::Get_DAC_Nosso_Numero_SICOOB("123", "4321", "98765"), "6");
  EXPECT_EQ(B::Get_DAC_Nosso_Numero_SICOOB("1", "1", "1"), "0");  // remainder 0
}

TEST(BoletoCheckDigits, TheDueDateFactorRestartsAtOneThousandOnTheSecondBase) {
  struct Case {
    vb::DateTime due;
    const char* factor;
  };
  // The factor counts days from 1997-10-07 up to 9999 on 2025-02-21. The next day starts again at
  // 1000, so 2025-03-01, seven days later, is 1007.
  const Case cases[] = {
      {vb::DateTime::from_parts(1997, 10, 7), "0"},
      {vb::DateTime::from_parts(2000, 7, 3), "1000"},
      {vb::DateTime::from_parts(2025, 2, 21), "9999"},
      {vb::DateTime::from_parts(2025, 2, 22), "1000"},
      {vb::DateTime::from_parts(2025, 3, 1, 15, 30), "1007"},  // the time of day counts not
      {vb::DateTime::from_parts(2049, 10, 13), "9999"},
  };
  for (const Case& c : cases) EXPECT_EQ(B::Fator_Vencimento(c.due), c.factor) << c.factor;
}

TEST(BoletoBarCode, ItauBuildsTheBanksWorkedExample) {
  const auto c = B::Itau(source("341", due(), "150.00"), "109", "12345678");
  ASSERT_TRUE(c);
  // Read in pieces: bank 341, currency 9, general digit 5, factor 1007, value 0000015000, then the
  // free field 109, 12345678, 4, 1234, 56789, 7 and 000.
  EXPECT_EQ(c->bar_code, "34195100700000150001091234567841234567897000");
  EXPECT_EQ(c->digits, "34191091233456784123345678970000510070000015000");
  EXPECT_EQ(c->line, "34191.09123 34567.841233 45678.970000 5 10070000015000");
  EXPECT_EQ(c->our_number_digit, "4");
  expect_line_matches_bar_code(*c);
}

// An account whose stored digit is wrong (56789-0; agency 1234 and account 56789 give 7): the
// line and the bar code both take the computed digit, so the bar code a payer's bank rebuilds
// from the typed line passes its general check digit.
TEST(BoletoBarCode, ItausLineAndBarCodeTakeTheComputedAccountDigit) {
  for (const char* stored : {"56789-7", "56789-0", "56789-3"}) {
    SCOPED_TRACE(stored);
    const auto c = B::Itau(source("341", due(), "150.00", stored), "109", "12345678");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->bar_code, "34195100700000150001091234567841234567897000");
    // This is the third field without its check digit: the agency's last digit 4, account 56789,
    // the computed digit 7 and three zeros.
    EXPECT_EQ(c->digits.substr(21, 10), "4567897000");
    expect_line_matches_bar_code(*c);
    // The bar code as the line gives it back, its general digit checked over the other 43.
    const std::string& d = c->digits;
    // Positions 9, 20 and 31 of the line are skipped, being the module-10 digits that the bar code
    // does not carry.
    const std::string rebuilt = d.substr(0, 4) + d.substr(32, 1) + d.substr(33, 14) +
                                d.substr(4, 5) + d.substr(10, 10) + d.substr(21, 10);
    EXPECT_EQ(rebuilt, c->bar_code);
    EXPECT_EQ(B::Modulo11_ITAU_BB_BRADESCO(rebuilt.substr(0, 4) + rebuilt.substr(5)),
              rebuilt.substr(4, 1));
  }
}

TEST(BoletoBarCode, EveryComputedLayoutKeepsItsLineConsistentWithItsBarCode) {
  const BoletoSource s = source("001", due(), "1234567.89");
  const auto bb = B::BB(s, "17", "1234567", "12345670000000042");
  ASSERT_TRUE(bb);
  // 1234567.89 becomes cents, padded on the left to ten digits.
  EXPECT_EQ(bb->bar_code.substr(9, 10), "0123456789");
  // Six zeros, the 17-digit our-number and the portfolio 17 make the 25 digits.
  EXPECT_EQ(bb->bar_code.substr(19), "0000001234567000000004217");
  expect_line_matches_bar_code(*bb);

  const auto bradesco =
      B::Bradesco(source("237", due(), "10.00", "0012345-6", "1234-5"), "09", "000000001232");
  ASSERT_TRUE(bradesco);
  // The agency and account lose what follows their dash, and the our-number 000000001232 loses its
  // last digit: 1234, 09, 00000000123, 0012345 and a closing 0.
  EXPECT_EQ(bradesco->bar_code.substr(19), "1234090000000012300123450");
  expect_line_matches_bar_code(*bradesco);
  const auto short_agency =
      B::Bradesco(source("237", due(), "10.00", "12345-6", "123"), "09", "000000001232");
  ASSERT_TRUE(short_agency);
  // A three-digit agency is padded on the left, or the free field would be one digit short.
  EXPECT_EQ(short_agency->bar_code.substr(19, 4), "0123");

  const auto santander =
      B::Santander(source("033", due(), "99.90"), "101", "0000000001244", "7654321");
  const auto hsbc = B::HSBC(source("033", due(), "99.90"), "101", "0000000001244", "7654321");
  ASSERT_TRUE(santander && hsbc);
  // Given the same bank code and data, the two builders must agree digit for digit.
  EXPECT_EQ(santander->bar_code, hsbc->bar_code);
  EXPECT_EQ(santander->bar_code.substr(19), "9765432100000000012440101");
  EXPECT_NE(santander->bar_code[4], '0');
  expect_line_matches_bar_code(*santander);

  const auto sicoob =
      B::Sicoob(source("756", due(), "50.00", "123-4", "4321"), "01", "1236", "01", "98765");
  ASSERT_TRUE(sicoob);
  // Short parts are padded on the left to their fixed widths: 98765 to seven digits and 1236 to
  // eight.
  EXPECT_EQ(sicoob->bar_code.substr(19), "1432101009876500001236001");
  expect_line_matches_bar_code(*sicoob);

  // The general digit over the 43 other digits is never 0.
  for (const auto* c : {&*bb, &*bradesco, &*santander, &*sicoob}) {
    // The general digit sits at position 4 and has to be left out of its own calculation.
    const std::string others = c->bar_code.substr(0, 4) + c->bar_code.substr(5);
    EXPECT_EQ(std::string(1, c->bar_code[4]), B::Modulo11_ITAU_BB_BRADESCO(others));
  }
}

// Each case of the table breaks one input of an otherwise valid Itaú boleto. The 1999 date gives
// the factor 451, one digit too few, and a hundred million is 10000000000 cents, eleven digits
// where ten fit.
TEST(BoletoBarCode, ABuilderRefusesWhatCannotMakeFortyFourDigits) {
  BoletoSource no_net = source("341", due(), "1.00");
  no_net.net.reset();
  BoletoSource no_due = source("341", due(), "1.00");
  no_due.due.reset();
  const struct {
    const char* what;
    BoletoSource s;
  } cases[] = {
      {"net value 0", source("341", due(), "0.00")},
      {"negative net value", source("341", due(), "-10.00")},
      {"no net value", no_net},
      {"no due date", no_due},
      {"factor below 1000", source("341", vb::DateTime::from_parts(1999, 1, 1), "10.00")},
      {"value of a hundred million", source("341", due(), "100000000.00")},
      {"account code without a dash", source("341", due(), "10.00", "567897")},
      {"agency with a dash", source("341", due(), "10.00", "56789-7", "123-4")},
  };
  for (const auto& c : cases) EXPECT_FALSE(B::Itau(c.s, "109", "12345678")) << c.what;
  EXPECT_FALSE(B::Itau(source("341", due(), "10.00"), "109", "1234567"));  // our-number of 7
  // A six-digit agreement code is refused even though the our-number has its full 17 digits.
  EXPECT_FALSE(B::BB(source("001", due(), "10.00"), "17", "123456", "12345600000000042"));
  EXPECT_FALSE(B::Bradesco(source("237", due(), "10.00", "1234567"), "09", "000000001232"));
}

}  // namespace
}  // namespace finance::banking
