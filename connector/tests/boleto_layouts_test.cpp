// The five banks' boletos: each bank's free field, our-number and check digits, set in the
// general structure that passes a bank's checks; boletos known good outside the program rebuilt
// from their fields; the due-date factor across its reset; and the refusals of what cannot make
// a valid boleto.
#include "connector/boleto_layouts.h"

#include <gtest/gtest.h>

#include <map>

#include "connector/tests/boleto_check.h"

namespace connector::test {
namespace {

using finance::banking::BoletoSource;

// Builds a title with just the fields these tests need. The year is fixed at 2026, and sequence 42
// is the number behind the expected our-numbers ending in 42 and a check digit. The value is
// written with a decimal point and must parse, as the result is dereferenced at once.
BoletoInput input(const char* bank, const char* value, vb::DateTime due,
                  const char* agency = "1234", const char* account = "56789-0",
                  long long sequence = 42) {
  BoletoSource s;
  s.bank_code = bank;
  s.due = due;
  s.net = *vb::Currency::parse(value);
  s.agency = agency;
  s.account_code = account;
  return {s, "2026", sequence};
}

// Stands in for the stored bank parameters. A key that is not in the map gives an empty text,
// which is how the refusal cases present a parameter nobody filled in.
Parameters params(std::map<std::string, std::string> values) {
  // The map is captured by value because the function returned outlives the argument.
  return [values](const std::string& key) {
    const auto it = values.find(key);
    return it == values.end() ? std::string() : it->second;
  };
}

// The due date of most cases (a function: no date is built before the program starts).
vb::DateTime kDue() { return vb::DateTime::from_parts(2026, 4, 10); }

struct Case {
  BoletoBank bank;
  // Used twice: as the title's bank code, and as the first three digits expected in the bar code.
  const char* code;
  std::map<std::string, std::string> params;
  const char* our_number;  // expected, with its check digit
  const char* free_field;  // expected positions 20 to 44 of the bar code
};

// The digits can be followed by hand. Daycoval's runs module 10 over 1234, 121 and 0000000042: the
// sum is 28, so the digit is 2. Caixa's runs module 11 over 14000000000000042: the sum is 54, the
// remainder 10, and 11 - 10 gives 1. Sicredi's parameters leave out the byte, and the expected
// our-number shows 2 in its place.
TEST(ConnectorBoletos, EachBankBuildsItsFreeFieldInTheGeneralStructure) {
  // Free fields by the banks' layouts; their check digits worked out apart from the code.
  const Case cases[] = {
      // Caixa SIGCB: beneficiary 123456 (digit 0), our-number 14 + 15 digits (digit 1);
      // free field: code, digit, NN 3-5, 1, NN 6-8, 4, NN 9-17, digit.
      {BoletoBank::Caixa,
       "104",
       {{"caixa_240_CodigoBeneficiario", "123456"}},
       "140000000000000421",
       "1234560000100040000000420"},
      // Sicoob: carteira 1, cooperative 1234, modality 01, client 0004567 (with its digit),
      // our-number 0000042 and its 3197 digit, instalment 001.
      {BoletoBank::Sicoob,
       "756",
       {{"sicoob_400_Carteira", "1"},
        {"sicoob_400_Modalidade", "01"},
        {"sicoob_400_CodigoBenef", "456"},
        {"sicoob_400_CodigoBenef_DV", "7"}},
       "00000428",
       "1123401000456700000428001"},
      // Sicredi: 1 1, our-number 26 2 00042 and digit, cooperative 1234, post 05,
      // beneficiary 12345, 1 0, digit.
      {BoletoBank::Sicredi,
       "748",
       {{"sicredi_240_CodigoBeneficiario", "12345"}, {"sicredi_240_UA_Posto", "05"}},
       "262000429",
       "1126200042912340512345103"},
      // Daycoval: agency, carteira 121, operation 7654321, our-number of ten and its digit.
      {BoletoBank::Daycoval,
       "707",
       {{"Day_400_NumeroCarteira", "121"}, {"Day_400_Operacao", "7654321"}},
       "00000000422",
       "1234121765432100000000422"},
      {BoletoBank::Sofisa,
       "637",
       {{"sofisa_240_CodigoCarteira", "121"}, {"sofisa_240_CodigoBeneficiario", "1234567"}},
       "00000000422",
       "1234121123456700000000422"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(bank_name(c.bank));
    // The same title goes through the five layouts, so the factor and the value are the same in
    // each and the rest follows from bank, agency and parameters.
    const BoletoResult r = build_boleto(c.bank, input(c.code, "1234.56", kDue()), params(c.params));
    // A refused boleto has no value to dereference below, so the case stops here and shows the
    // reason.
    ASSERT_TRUE(r.boleto) << r.refusal;
    const auto& b = *r.boleto;
    // Checks the bar code against the digitable line with arithmetic kept apart from the code
    // under test. The comparisons below then pin the exact fields, which matching check digits
    // alone would not prove.
    EXPECT_EQ(febraban_fault(b.code.bar_code, b.code.line), "");
    EXPECT_EQ(b.code.bar_code.substr(0, 3), c.code);
    EXPECT_EQ(b.code.bar_code.substr(5, 4), "1412");  // 2026-04-10: 1000 + 412 days
    // 1234.56 in cents, filled to the ten digits of positions 10 to 19.
    EXPECT_EQ(b.code.bar_code.substr(9, 10), "0000123456");
    // The last 25 of the 44 digits, the part each bank lays out in its own way.
    EXPECT_EQ(b.code.bar_code.substr(19), c.free_field);
    EXPECT_EQ(b.our_number, c.our_number);
    // The printed form: 47 digits, 3 dots and 4 blanks.
    EXPECT_EQ(b.code.line.size(), 54u);
  }
}

TEST(ConnectorBoletos, TheBanksOwnCheckDigitsHold) {
  // Caixa's and Sicredi's free fields end in their module-11 digit; Sicredi's our-number digit
  // is module 11 over cooperative, post, beneficiary and number; Daycoval's module 10 over
  // agency, carteira and number.
  const auto caixa =
      build_boleto(BoletoBank::Caixa, input("104", "10.00", kDue(), "1", "1", 987654),
                   params({{"caixa_240_CodigoBeneficiario", "654321"}}));
  ASSERT_TRUE(caixa.boleto);
  // The 25 digits of the free field, so the indexes below count from its own start.
  const std::string cf = caixa.boleto->code.bar_code.substr(19);
  // The second argument is the digit used when 11 minus the remainder is above 9. It is 0 for the
  // banks' own digits, while the bar code's general digit uses 1.
  EXPECT_EQ(cf.back() - '0', mod11(cf.substr(0, 24), 0));
  // For 654321 the weighted sum is 112, the remainder 2 and the digit 9.
  EXPECT_EQ(cf[6] - '0', mod11("654321", 0));
  const std::string cn = caixa.boleto->our_number;
  // Covers the 17 digits before the last: the leading 14 and the 15 of the sequence.
  EXPECT_EQ(cn.back() - '0', mod11(cn.substr(0, 17), 0));
  // The our-number's pieces sit in the free field around the constants 1 and 4.
  EXPECT_EQ(cf.substr(7, 3) + cf.substr(11, 3) + cf.substr(15, 9), cn.substr(2, 15));
  // The empty std::string comes first so that the two characters are joined as text; adding two
  // chars directly would add their codes.
  EXPECT_EQ(std::string() + cf[10] + cf[14], "14");

  // Differs from the first Sicredi case in three ways: an agency with a leading zero, a byte given
  // as 3, and a beneficiary stored with six digits instead of five.
  const auto sicredi =
      build_boleto(BoletoBank::Sicredi, input("748", "99.90", kDue(), "0710", "1", 31),
                   params({{"sicredi_240_CodigoBeneficiario", "654329"},
                           {"sicredi_240_UA_Posto", "12"},
                           {"sicredi_240_Bite_Geracao", "3"}}));
  ASSERT_TRUE(sicredi.boleto) << sicredi.refusal;
  const std::string sf = sicredi.boleto->code.bar_code.substr(19);
  EXPECT_EQ(sf.back() - '0', mod11(sf.substr(0, 24), 0));
  const std::string sn = sicredi.boleto->our_number;
  // Year 26, byte 3 and sequence 31 filled to five digits.
  EXPECT_EQ(sn.substr(0, 8), "26300031");
  // The text before the number is cooperative 0710, post 12 and beneficiary 65432, in that order.
  // Module 11 weighs by place, so a missing leading zero inside the number or another order would
  // give another digit.
  EXPECT_EQ(sn.back() - '0', mod11("07101265432" + sn.substr(0, 8), 0));
  EXPECT_EQ(sf.substr(17, 5), "65432");  // the beneficiary without its stored digit

  // Carteira 3 and agency 0001 show the filling with zeros: the carteira enters the digit as 003.
  const auto day =
      build_boleto(BoletoBank::Daycoval, input("707", "1.00", kDue(), "0001", "1", 77),
                   params({{"Day_400_NumeroCarteira", "3"}, {"Day_400_Operacao", "1"}}));
  ASSERT_TRUE(day.boleto);
  // The sum is 5 + 7 + 6 + 1 = 19, so the digit is 1. The first 7 doubles to 14, which counts as
  // 5.
  EXPECT_EQ(day.boleto->our_number.back() - '0', mod10("0001003"
                                                       "0000000077"));
}

// A boleto known good outside this program: the title's and account's fields and what they must
// give. Empty texts are not given by the source.
struct Published {
  const char* source;
  BoletoBank bank;
  const char* agency;
  const char* year;  // the title's year (Sicredi's our-number)
  // The running number without prefix or check digit. It needs 64 bits in general: 8019525086 does
  // not fit in 32.
  long long sequence;
  const char* value;
  vb::DateTime due;
  // The same parameter keys as in the first test, with the values of the source's account.
  std::map<std::string, std::string> params;
  const char* our_number;
  const char* free_field;
  const char* bar_code;
  const char* line;
};

// Guards against a mistake shared by the layouts and the expectations worked out above, since
// these results come from other programs. Together they also cover due dates on both sides of the
// factor's reset.
TEST(ConnectorBoletos, PublishedExamplesAreRebuiltFromTheTitlesFields) {
  const auto day = [](int y, int m, int d) { return vb::DateTime::from_parts(y, m, d); };
  const Published cases[] = {
      // pyboleto, tests/test_banco_caixa.py (SIGCB, carteira 1, beneficiary 123456).
      {"pyboleto Caixa SIGCB",
       BoletoBank::Caixa,
       "1565",
       "2012",
       8019525086,
       "2952.95",
       day(2012, 7, 8),
       {{"caixa_240_CodigoBeneficiario", "123456"}},
       "",
       "1234560000100840195250864",
       "10493538800002952951234560000100840195250864",
       "10491.23456 60000.100846 01952.508644 3 53880000295295"},
      // Caelum Stella, CaixaSIGCBTest (beneficiary 5507, our-number 19).
      {"Stella Caixa SIGCB",
       BoletoBank::Caixa,
       "1234",
       "2006",
       19,
       "321.12",
       day(2006, 8, 23),
       {{"caixa_240_CodigoBeneficiario", "5507"}},
       "",
       "",
       "10491324200000321120055077000100040000000190",
       ""},
      // brcobranca, its Caixa boleto test (convenio 245274, our-number 1).
      {"brcobranca Caixa SIGCB",
       BoletoBank::Caixa,
       "1825",
       "2026",
       1,
       "10.00",
       day(2026, 4, 10),
       {{"caixa_240_CodigoBeneficiario", "245274"}},
       "140000000000000014",
       "2452740000100040000000017",
       "",
       ""},
      // br_boleto, test/br_boleto/boleto/sicoob_test.rb (cooperative 3069, client 82819-0).
      {"br_boleto Sicoob 1",
       BoletoBank::Sicoob,
       "3069",
       "2020",
       10010,
       "93015.78",
       day(2020, 2, 17),
       {{"sicoob_400_Carteira", "1"},
        {"sicoob_400_Modalidade", "01"},
        {"sicoob_400_CodigoBenef", "82819"},
        {"sicoob_400_CodigoBenef_DV", "0"}},
       "00100107",
       "",
       "75699816800093015781306901082819000100107001",
       "75691.30698 01082.819002 01001.070018 9 81680009301578"},
      {"br_boleto Sicoob 2",
       BoletoBank::Sicoob,
       "3069",
       "2016",
       15679,
       "408.50",
       day(2016, 9, 1),
       {{"sicoob_400_Carteira", "1"},
        {"sicoob_400_Modalidade", "01"},
        {"sicoob_400_CodigoBenef", "82819"},
        {"sicoob_400_CodigoBenef_DV", "0"}},
       "00156790",
       "",
       "75694690400000408501306901082819000156790001",
       "75691.30698 01082.819002 01567.900012 4 69040000040850"},
      // br_boleto, test/br_boleto/boleto/sicredi_test.rb (cooperative 3069, post 66,
      // beneficiary 82819, byte 2, year 16).
      {"br_boleto Sicredi 1",
       BoletoBank::Sicredi,
       "3069",
       "2016",
       10010,
       "93015.78",
       day(2020, 2, 17),
       {{"sicredi_240_CodigoBeneficiario", "82819"},
        {"sicredi_240_UA_Posto", "66"},
        {"sicredi_240_Bite_Geracao", "2"}},
       "162100100",
       "",
       "74897816800093015781116210010030696682819108",
       "74891.11620 10010.030699 66828.191081 7 81680009301578"},
      {"br_boleto Sicredi 2",
       BoletoBank::Sicredi,
       "3069",
       "2016",
       15679,
       "408.50",
       day(2016, 9, 1),
       {{"sicredi_240_CodigoBeneficiario", "82819"},
        {"sicredi_240_UA_Posto", "66"},
        {"sicredi_240_Bite_Geracao", "2"}},
       "162156792",
       "",
       "74892690400000408501116215679230696682819106",
       "74891.11620 15679.230696 66828.191065 2 69040000040850"},
      // brcobranca, its Sicredi boleto test: the our-number 12/213871-5.
      {"brcobranca Sicredi",
       BoletoBank::Sicredi,
       "1234",
       "2012",
       13871,
       "2952.95",
       day(2012, 1, 24),
       {{"sicredi_240_CodigoBeneficiario", "12345"},
        {"sicredi_240_UA_Posto", "18"},
        {"sicredi_240_Bite_Geracao", "2"}},
       "122138715",
       "",
       "",
       ""},
      // JRimum Bopepo, TestCLDaycoval (agency 0001, carteira 121, operation 1537229).
      {"Bopepo Daycoval",
       BoletoBank::Daycoval,
       "0001",
       "2026",
       84580106,
       "10.00",
       day(2026, 4, 10),
       {{"Day_400_NumeroCarteira", "121"}, {"Day_400_Operacao", "1537229"}},
       "00845801060",
       "0001121153722900845801060",
       "",
       ""},
  };
  // The cases give different parts of a result, so each runs the general checks and then compares
  // the parts it has.
  for (const Published& c : cases) {
    SCOPED_TRACE(c.source);
    // The account is 1-0 throughout. The expected free fields are made of agency, parameters and
    // sequence, so the account's value does not show in them.
    BoletoInput in = input(bank_code(c.bank), c.value, c.due, c.agency, "1-0", c.sequence);
    // input() fixes the year at 2026, and Sicredi's our-number begins with the title's own year:
    // 2012 with byte 2 and sequence 13871 gives 12213871 and then the digit 5. The year is set
    // apart from the due date, which in one case is 2020 for a title of 2016.
    in.title_year = c.year;
    const BoletoResult r = build_boleto(c.bank, in, params(c.params));
    ASSERT_TRUE(r.boleto) << r.refusal;
    const auto& b = *r.boleto;
    // Holds even for a case whose source gives neither bar code nor line.
    EXPECT_EQ(febraban_fault(b.code.bar_code, b.code.line), "");
    // An empty text means there is nothing to compare, not that an empty our-number is expected.
    if (*c.our_number) {
      EXPECT_EQ(b.our_number, c.our_number);
    }
    if (*c.free_field) {
      EXPECT_EQ(b.code.bar_code.substr(19), c.free_field);
    }
    if (*c.bar_code) {
      EXPECT_EQ(b.code.bar_code, c.bar_code);
    }
    if (*c.line) {
      EXPECT_EQ(b.code.line, c.line);
    }
  }
}

// The two carteiras differ in what the digit covers, and the numbers are such that a mix-up shows.
// For 112 the sum is 19 without the agency, digit 1; with 0001 it would be 20, digit 0. For 121
// the agency belongs in: 19 gives 1, and without it 18 would give 2.
TEST(ConnectorBoletos, DaycovalsDiscountCarteirasLeaveTheAgencyOutOfTheDigit) {
  const struct {
    const char* wallet;
    // The digits the check digit runs over, written out in full so that the expectation does not
    // depend on the layout code.
    const char* digit_of;
  } cases[] = {{"121",
                "0001121"
                "0000000077"},
               {"112",
                "112"
                "0000000077"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wallet);
    const auto r =
        build_boleto(BoletoBank::Daycoval, input("707", "1.00", kDue(), "0001", "1", 77),
                     params({{"Day_400_NumeroCarteira", c.wallet}, {"Day_400_Operacao", "1"}}));
    ASSERT_TRUE(r.boleto) << r.refusal;
    EXPECT_EQ(r.boleto->our_number, "0000000077" + std::to_string(mod10(c.digit_of)));
  }
}

// The factor has four digits, so after 9999 it goes back to 1000 and not to 0000. The same factor
// then stands for two dates: 3 July 2000 and 22 February 2025 both give 1000.
TEST(ConnectorBoletos, TheDueDateFactorStartsAgainAt1000On22February2025) {
  const std::map<std::string, std::string> caixa{{"caixa_240_CodigoBeneficiario", "123456"}};
  const struct {
    vb::DateTime due;
    const char* factor;
  } cases[] = {{vb::DateTime::from_parts(2025, 2, 21), "9999"},
               {vb::DateTime::from_parts(2025, 2, 22), "1000"},
               {vb::DateTime::from_parts(2025, 2, 23), "1001"},
               {vb::DateTime::from_parts(2000, 7, 3), "1000"}};
  for (const auto& c : cases) {
    const auto r = build_boleto(BoletoBank::Caixa, input("104", "5.00", c.due), params(caixa));
    ASSERT_TRUE(r.boleto) << r.refusal;
    EXPECT_EQ(r.boleto->code.bar_code.substr(5, 4), c.factor);
    // The general check digit covers the factor, so it is checked again on each side of the reset.
    EXPECT_EQ(febraban_fault(r.boleto->code.bar_code, r.boleto->code.line), "");
  }
}

// Each case leaves one thing wrong, so the reason found must be the one for that fault.
TEST(ConnectorBoletos, WhatCannotMakeAValidBoletoIsRefusedWithItsReason) {
  const std::map<std::string, std::string> caixa{{"caixa_240_CodigoBeneficiario", "123456"}};
  BoletoInput no_due = input("104", "5.00", kDue());
  // input() sets a due date each time, so the title without one is made by clearing it afterwards.
  no_due.source.due.reset();
  // Some of the limits: 100000000.00 is 10000000000 cents, eleven digits for a field of ten; 1
  // January 1999 lies before 3 July 2000, the date of factor 1000 in the test above; sequence
  // 100000 has six digits where Sicredi's our-number holds five. The number is refused, not cut,
  // since a cut one could repeat another title's.
  const struct {
    const char* name;
    BoletoBank bank;
    BoletoInput in;
    std::map<std::string, std::string> params;
    // Part of the refusal's text, mostly the name of the field or parameter, so that the user
    // learns what to correct.
    const char* reason;
  } cases[] = {
      {"other bank", BoletoBank::Caixa, input("341", "5.00", kDue()), caixa,
       "não é do banco Caixa"},
      {"zero value", BoletoBank::Caixa, input("104", "0.00", kDue()), caixa, "maior que zero"},
      {"too large", BoletoBank::Caixa, input("104", "100000000.00", kDue()), caixa,
       "não cabe no código de barras"},
      {"no due date", BoletoBank::Caixa, no_due, caixa, "vencimento"},
      {"before the factor", BoletoBank::Caixa,
       input("104", "5.00", vb::DateTime::from_parts(1999, 1, 1)), caixa, "fator de vencimento"},
      {"no beneficiary",
       BoletoBank::Caixa,
       input("104", "5.00", kDue()),
       {},
       "Código Beneficiário"},
      {"beneficiary not digits",
       BoletoBank::Caixa,
       input("104", "5.00", kDue()),
       {{"caixa_240_CodigoBeneficiario", "12A456"}},
       "Código Beneficiário"},
      {"sicredi byte",
       BoletoBank::Sicredi,
       input("748", "5.00", kDue()),
       {{"sicredi_240_CodigoBeneficiario", "12345"},
        {"sicredi_240_UA_Posto", "05"},
        {"sicredi_240_Bite_Geracao", "1"}},
       "Bite Geração"},
      {"sicoob modality",
       BoletoBank::Sicoob,
       input("756", "5.00", kDue()),
       {{"sicoob_400_Carteira", "1"}, {"sicoob_400_CodigoBenef", "456"}},
       "Modalidade"},
      {"daycoval operation",
       BoletoBank::Daycoval,
       input("707", "5.00", kDue()),
       {{"Day_400_NumeroCarteira", "121"}},
       "Operação"},
      {"sequence overflow",
       BoletoBank::Sicredi,
       input("748", "5.00", kDue(), "1234", "1", 100000),
       {{"sicredi_240_CodigoBeneficiario", "12345"}, {"sicredi_240_UA_Posto", "05"}},
       "passou de 5 dígitos"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const BoletoResult r = build_boleto(c.bank, c.in, params(c.params));
    // A refusal comes without a boleto, so a caller can tell the two outcomes apart by testing
    // this value.
    EXPECT_FALSE(r.boleto);
    EXPECT_NE(r.refusal.find(c.reason), std::string::npos) << r.refusal;
  }
}

}  // namespace
}  // namespace connector::test
