// The portfolio tests' fixture: two customers, payment types of each kind the console and the
// receipt tell apart, a renegotiation code, the settlement setting, and the workstation's cash
// desk open on account BANCO1.
#pragma once

#include <string>

#include "finance/tests/finance_test_fixture.h"

namespace finance::test {

class PortfolioTest : public FinanceTest {
 public:
  // Payment types: portfolio, promissory note, bank collection, cash (offered by the receipt),
  // dated cheque, card, cash with a 2,5 % fee of code FEE.
  static constexpr const char* kPortfolio = "P01";
  static constexpr const char* kPromissory = "P02";
  static constexpr const char* kCollection = "P03";
  static constexpr const char* kCash = "P04";
  static constexpr const char* kCheque = "P05";
  static constexpr const char* kCard = "P06";
  static constexpr const char* kCashWithFee = "P07";
  static constexpr const char* kRenegotiation = "010008";
  static constexpr const char* kFee = "010009";

  void SetUp() override;

  struct Title {
    const char* value;
    const char* customer = "01000001";
    const char* payment = kPortfolio;
    const char* document = "000100/1";
    const char* due = "15/03/2026";
    const char* site = "001";
  };
  // A receivable issued for the title's value; its key.
  std::string receivable(const Title& t);
};

}  // namespace finance::test
