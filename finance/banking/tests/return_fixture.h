// The return-file tests' fixture: an Itaú collection account with its bank and occurrence codes
// (02 entry confirmed, 06 settled), the movement types of returns configured, a customer's
// receivable of 100.00, and a builder of CNAB 400 records by column.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "finance/tests/finance_test_fixture.h"

namespace finance::banking::test {

// A 400-character record of `kind` with each (column, text) placed from its 1-based column.
std::string record(char kind, std::initializer_list<std::pair<size_t, std::string>> fields);
// An amount in a 13-digit field: "100.00" is "0000000010000".
std::string amount13(const char* value);

class ReturnTest : public finance::test::FinanceTest {
 public:
  static constexpr const char* kAccount = "01341ITAU";

  void SetUp() override;

  // An Itaú header naming agency 1234 and account 56789-7.
  static std::string header();
  // An Itaú detail for the title: occurrence, paid and interest amounts, credit date.
  static std::string detail(const std::string& title, const char* occurrence, const char* paid,
                            const char* interest = "0.00", const char* credit = "150326",
                            const char* our_number = "00000123", const char* face = "100.00");
  static std::string trailer() { return record('9', {}); }
  static std::string file(const std::vector<std::string>& lines);

  // A receivable of `value` of customer 00042 LOJA EXEMPLO, document 000123/1.
  std::string receivable(const char* value = "100.00", const char* our_number = "00000123");

  long long movements(const std::string& title) {
    return count("SELECT count(*) FROM Account_ToReceive_Moviment WHERE remo_tore_fkey = $1",
                 title);
  }
  long long bank_movements() {
    return count("SELECT count(*) FROM Bank_Account_Moviment WHERE bamo_bacc_fkey = $1", kAccount);
  }
  long long files() { return count("SELECT count(*) FROM CNAB_File"); }
};

}  // namespace finance::banking::test
