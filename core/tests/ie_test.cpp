#include <gtest/gtest.h>

#include <string>

#include "core/text/voq_proc_ie.h"

namespace {

struct IeCase {
  const char* state;
  const char* number;
  bool valid;
};

// Per state: numbers that pass (the tax offices' own examples, and numbers worked out by hand
// for the branches of each rule), each followed by the same number with a check digit changed.
const IeCase kCheckDigitCases[] = {
    {"AC", "01.004.823/001-12", true},  // tax office example
    {"AC", "01.004.823/001-13", false},
    {"AC", "01.004.823/001-22", false},  // first check digit
    {"AL", "240000048", true},           // tax office example
    {"AL", "240000049", false},
    {"AL", "240000030", true},  // remainder 10 gives 0
    {"AL", "240000031", false},
    {"AL", "241000009", true},  // any company kind is issued
    {"AL", "241000008", false},
    {"AL", "249000008", true},
    {"AL", "249000007", false},
    {"AP", "030123459", true},  // first range: p 5
    {"AP", "030123450", false},
    {"AP", "030180009", true},  // second range: p 9
    {"AP", "030180000", false},
    {"AP", "030170071", true},  // second range: 11 gives 1
    {"AP", "030170072", false},
    {"AP", "030190231", true},  // third range: p 0
    {"AP", "030190232", false},
    {"AM", "041555236", true},
    {"AM", "041555237", false},
    {"BA", "123456-63", true},  // tax office example, 8 digits, modulo 10
    {"BA", "123456-64", false},
    {"BA", "61234557", true},  // 8 digits, modulo 11
    {"BA", "61234558", false},
    {"BA", "1000003-06", true},  // tax office example, 9 digits, modulo 10
    {"BA", "1000003-07", false},
    {"BA", "160000005", true},  // 9 digits, modulo 11
    {"BA", "160000006", false},
    {"CE", "06000001-5", true},  // tax office example
    {"CE", "06000001-6", false},
    {"DF", "07300001001-09", true},  // tax office example
    {"DF", "07300001001-00", false},
    {"DF", "07300001001-19", false},  // first check digit
    {"DF", "08300001001-72", true},   // the 08 prefix
    {"DF", "08300001001-73", false},
    {"ES", "999999990", true},  // tax office example
    {"ES", "999999991", false},
    {"GO", "10.987.654-7", true},  // tax office example
    {"GO", "10.987.654-8", false},
    {"GO", "101031051", true},  // remainder 1 inside the range gives 1
    {"GO", "101031052", false},
    {"GO", "100000100", true},  // remainder 1 outside the range gives 0
    {"GO", "100000101", false},
    {"GO", "110944020", true},  // the one number that takes either 0 or 1
    {"GO", "110944021", true},
    {"GO", "110944022", false},
    {"GO", "200000004", true},  // prefixes 20 to 29
    {"GO", "200000005", false},
    {"GO", "25123456-8", true},
    {"GO", "290000009", true},
    {"GO", "290000008", false},
    {"MA", "120000385", true},  // tax office example
    {"MA", "120000386", false},
    {"MT", "0013000001-9", true},  // tax office example
    {"MT", "0013000001-0", false},
    {"MT", "130000019", true},  // written without the leading zeros
    {"MT", "130000010", false},
    {"MS", "283123451", true},
    {"MS", "283123452", false},
    {"MG", "062.307.904/0081", true},  // tax office example
    {"MG", "062.307.904/0082", false},
    {"MG", "062.307.904/0091", false},  // first check digit
    {"PA", "15-999999-5", true},        // tax office example
    {"PA", "15-999999-6", false},
    {"PA", "750000007", true},  // series 75 to 79
    {"PA", "750000008", false},
    {"PB", "06000001-5", true},  // tax office example
    {"PB", "06000001-6", false},
    {"PR", "123.45678-50", true},  // tax office example
    {"PR", "123.45678-51", false},
    {"PR", "123.45678-60", false},  // first check digit
    {"PE", "0321418-40", true},     // tax office example, 9 digits
    {"PE", "0321418-41", false},
    {"PE", "18.1.001.0000004-9", true},  // tax office example, 14 digits
    {"PE", "18.1.001.0000004-0", false},
    {"PE", "11001000000061", true},  // 14 digits, 11 gives 1
    {"PE", "11001000000062", false},
    {"PI", "012345679", true},  // tax office example
    {"PI", "012345670", false},
    {"RJ", "99.999.99-3", true},  // tax office example
    {"RJ", "99.999.99-4", false},
    {"RN", "20.040.040-1", true},  // tax office example, 9 digits
    {"RN", "20.040.040-2", false},
    {"RN", "20.0.040.040-0", true},  // tax office example, 10 digits
    {"RN", "20.0.040.040-1", false},
    {"RS", "224/3658792", true},  // tax office example
    {"RS", "224/3658793", false},
    {"RO", "0000000062521-3", true},  // tax office example, 14 digits
    {"RO", "0000000062521-4", false},
    {"RO", "00000000625001", true},  // 14 digits, 11 gives 1
    {"RO", "00000000625002", false},
    {"RO", "101.62521-3", true},  // tax office example, 9 digits
    {"RO", "101.62521-4", false},
    {"RR", "24006628-1", true},  // tax office example
    {"RR", "24006628-2", false},
    {"SC", "251.040.852", true},  // tax office example
    {"SC", "251.040.853", false},
    {"SP", "110.042.490.114", true},  // tax office example
    {"SP", "110.042.490.115", false},
    {"SP", "110.042.491.114", false},   // first check digit
    {"SP", "P-01100424.3/002", true},   // tax office example, rural producer
    {"SP", "P-01100424.4/002", false},  // check digit
    {"SP", "P-01100424.3/003", true},   // the last three digits are free
    {"SE", "27123456-3", true},         // tax office example
    {"SE", "27123456-4", false},
    {"TO", "29010227836", true},  // tax office example, 11 digits
    {"TO", "29010227837", false},
    {"TO", "290227836", true},  // 9 digits
    {"TO", "290227837", false},
};

TEST(ValidateIETest, CheckDigitsOfEveryState) {
  for (const auto& c : kCheckDigitCases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.number);
    EXPECT_EQ(Voq_Proc::ValidateIE(c.state, c.number), c.valid);
  }
}

// Numbers whose check digits are right by the arithmetic of the state's rule but whose length,
// prefix or company kind the state never issues.
const IeCase kShapeCases[] = {
    {"AC", "07300001001-09", false},     // a Federal District number
    {"DF", "01.004.823/001-12", false},  // an Acre number
    {"AC", "01.004.823/001-1", false},
    {"AL", "250000008", false},
    {"AP", "040123456", false},
    {"GO", "120000385", false},  // a Maranhão number
    {"GO", "300000006", false},
    {"GO", "190000007", false},
    {"DF", "09300001001-44", false},
    {"MA", "10.987.654-7", false},
    {"MS", "120000385", false},
    {"PA", "120000385", false},
    {"RR", "250000003", false},
    {"RN", "210400404", false},
    {"TO", "29050227836", false},  // company kind 05
    {"TO", "2901022783", false},
    {"ES", "99999999", false},
    {"ES", "9999999990", false},
    {"MT", "13000001", false},
    {"SP", "11004249011", false},
    {"SP", "1100424901140", false},
    {"BA", "1234563", false},
    {"PE", "0321418400", false},
    {"RO", "1016252130", false},
    {"RJ", "999999993", false},
    // Runs of zeros pass several rules' arithmetic but are never issued.
    {"ES", "000000000", false},
    {"SP", "000.000.000.000", false},
    {"MT", "00000000000", false},
    // The rural producer's "P" only means something in São Paulo.
    {"MG", "P-01100424.3/002", false},
    {"SP", "P", false},
    {"SP", "P-01100424.3", false},
};

TEST(ValidateIETest, LengthsAndPrefixesEachStateIssues) {
  for (const auto& c : kShapeCases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.number);
    EXPECT_EQ(Voq_Proc::ValidateIE(c.state, c.number), c.valid);
  }
}

TEST(ValidateIETest, ExemptIsValidInAnyState) {
  for (const char* text : {"ISENTO", "isento", "  Isento  "}) {
    EXPECT_TRUE(Voq_Proc::ValidateIE("SP", text)) << text;
    EXPECT_TRUE(Voq_Proc::ValidateIE("", text)) << text;
  }
  EXPECT_FALSE(Voq_Proc::ValidateIE("SP", "ISENTA"));
  EXPECT_FALSE(Voq_Proc::ValidateIE("SP", "ISENTO 1"));
}

TEST(ValidateIETest, StateIsReadByItsFirstTwoLettersInAnyCase) {
  EXPECT_TRUE(Voq_Proc::ValidateIE("sp", "110042490114"));
  EXPECT_TRUE(Voq_Proc::ValidateIE(" SP - São Paulo", "110042490114"));
  EXPECT_TRUE(Voq_Proc::ValidateIE("sp", "p-01100424.3/002"));
  EXPECT_FALSE(Voq_Proc::ValidateIE("RJ", "110042490114"));
}

TEST(ValidateIETest, BadInputIsInvalidWithoutRaising) {
  const db::Value null = db::Value::null();
  EXPECT_FALSE(Voq_Proc::ValidateIE("SP", null));
  EXPECT_FALSE(Voq_Proc::ValidateIE(null, "110042490114"));
  EXPECT_FALSE(Voq_Proc::ValidateIE("SP", db::Value()));
  EXPECT_FALSE(Voq_Proc::ValidateIE("SP", ""));
  EXPECT_FALSE(Voq_Proc::ValidateIE("SP", "   "));
  EXPECT_FALSE(Voq_Proc::ValidateIE("SP", "ABC.DEF"));
  EXPECT_FALSE(Voq_Proc::ValidateIE("SP", std::string(5000, '9')));
  EXPECT_FALSE(Voq_Proc::ValidateIE("XX", "110042490114"));
  EXPECT_FALSE(Voq_Proc::ValidateIE("EX", "110042490114"));
  EXPECT_FALSE(Voq_Proc::ValidateIE("S", "110042490114"));
  // Only the digits count: a number typed with stray letters or blanks still checks.
  EXPECT_TRUE(Voq_Proc::ValidateIE("SP", "IE 110 042 490 114"));
}

}  // namespace
