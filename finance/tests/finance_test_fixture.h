// The finance tests' fixture: a signed-in session on database EMPRESA with the financial codes
// the engine is driven with, a bank account, and builders for titles, cheques and rows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/tests/session_test.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/testing/clock_pin.h"
#include "platform/vb/currency.h"

namespace finance::test {

inline vb::Currency money(const char* text) { return *vb::Currency::parse(text); }

class FinanceTest : public voq::test::SessionTest {
 public:
  // Codes: ISSUE (nominal and net +1, issue), SETTLE (net -1, settlement), REVERSE (net +1,
  // reversal), INTEREST (surcharge and net +1, interest), FINE (surcharge +1, fine), CREDIT
  // (net -1, settlement and credit).
  static constexpr const char* kIssue = "010001";
  static constexpr const char* kSettle = "010002";
  static constexpr const char* kReverse = "010003";
  static constexpr const char* kInterest = "010004";
  static constexpr const char* kFine = "010005";
  static constexpr const char* kCredit = "010006";
  static constexpr const char* kBank = "BANCO1";
  static constexpr const char* kOtherBank = "BANCO2";

  void SetUp() override;
  void TearDown() override {
    clock_.reset();
    SessionTest::TearDown();
  }

  // A new title of the nature (1 payable, 2 receivable) issued for `value`; its key.
  std::string title(int nature, const char* value);
  // Posts `code` for `value` on the title, with a bank movement (credit for receivables) when
  // `bank` is given; the movement's key.
  std::string post(int nature, const std::string& title, const char* code, const char* value,
                   const std::string& bank = {}, long lote = 0);
  // A cheque of `value` in status "AD".
  void cheque(const std::string& key, const char* value);
  // The receivable settled for `value` by the cheque taken into `account` on 10/03/2026: one
  // bank movement carrying the cheque and the title's settlement, in one transaction.
  void settle_with_cheque(const std::string& title, const std::string& account,
                          const std::string& cheque, const char* value);

  std::string text(const std::string& sql, const std::string& param = {});
  vb::Currency amount(const std::string& sql, const std::string& param = {});
  long long count(const std::string& sql, const std::string& param = {});

  Cls_FinanceMoviment engine() { return Cls_FinanceMoviment(Session().Connection()); }

  // The workstation's and the server's clocks, pinned at 15/03/2026 10:00.
  std::unique_ptr<voq::test::ClockPin> clock_;
};

}  // namespace finance::test
