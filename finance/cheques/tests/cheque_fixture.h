/*
 * Prepares a database with two banks and two customers, then offers helpers that either insert
 * rows by SQL or drive the registration form as a caller would. The SQL helpers build the
 * movements a cheque's history is read from, and the form helpers give a shown form and valid
 * input that a test then spoils or saves. A running counter names the movements, and the dialog
 * hooks that a test may install are cleared at the end.
 */
#pragma once

// Cheques on the finance fixture: the company's bank, a customer's titles and the helpers that
// register a cheque, read its state and open the console.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "core/data/marn_generic_transaction.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/unsaved_input.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/session_context.h"
#include "finance/cheques/Cls_Checks.h"
#include "finance/cheques/cheque_dialogs.h"
#include "finance/cheques/cheque_register_store.h"
#include "finance/cheques/cheque_return.h"
#include "finance/cheques/tests/console_support.h"
#include "finance/dialogs/portfolio_store.h"
#include "finance/dialogs/receipt_entries.h"
#include "finance/screens/cheques/forms/cheque_commands.h"
#include "finance/screens/cheques/forms/frmCad_Cheques.h"
#include "finance/screens/cheques/forms/frmCheck_Add.h"
#include "finance/screens/cheques/forms/frmCheck_Maintenance.h"
#include "finance/screens/cheques/forms/frmCheques_Disponiveis.h"
#include "finance/screens/cheques/forms/frmPayment_Cheque_Pre.h"
#include "finance/tests/finance_test_fixture.h"
#include "platform/db/connection.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "shell/commands/command_registry.h"

namespace finance::test {

namespace console = finance::cheques::testing;

class ChequeTest : public FinanceTest {
 public:
  void SetUp() override {
    FinanceTest::SetUp();
    conn().execute(
        "INSERT INTO Bank (bank_pkey, bank_code, bank_desc) VALUES ('01001', '001', 'BANCO DO"
        " BRASIL'), ('01237', '237', 'BRADESCO')");
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_desc, cust_alia, cust_is___ente, cust_docu_01)"
        " VALUES ('01000001', 'Acme Ltda', 'ACME', 1, '12345678000190'), ('01000002', 'Beta',"
        " 'BETA', 0, '')");
  }
  void TearDown() override {
    // These hooks are reached through functions and outlive the fixture object, so a dialog
    // installed by one test would still be there for the next one.
    cheques::new_cheque_dialog() = nullptr;
    cheques::predated_cheques_dialog() = nullptr;
    dialogs::cheque_entry() = nullptr;
    FinanceTest::TearDown();
  }
  // Creates a title of nature 2 (receivable) and then gives it the customer, whose name the form
  // can propose as the drawer.
  std::string receivable(const char* value, const char* customer) {
    const std::string key = title(2, value);
    conn().execute("UPDATE Account_ToReceive SET tore_cust_fkey = $2 WHERE tore_pkey = $1",
                   {key, customer});
    return key;
  }
  // A cheque-only account (custody) and a bank movement of `value` on `account` carrying the
  // cheque, with a receivable or payable movement of the batch when given.
  void movement(const std::string& cheque, const std::string& account, const char* value,
                const char* day, const std::string& receipt_batch = {},
                const std::string& payable = {}, bool reversal = false) {
    // The counter rises before use, so after the call "M" plus movements_ names the row just
    // written. Its title movements take the same key with a suffix: M3 gives M3R for a receivable
    // and M3P for a payable.
    const std::string bamo = "M" + std::to_string(++movements_);
    conn().execute(
        "INSERT INTO Bank_Account_Moviment (bamo_pkey, bamo_bacc_fkey, bamo_valu, bamo_data_bank,"
        " bamo_data_regi) VALUES ($1, $2, $3, $4::timestamp, $4::timestamp)",
        {bamo, account, db::Value(money(value)), day});
    conn().execute(
        "INSERT INTO Bank_Account_Moviment_Checks (bach_bamo_fkey, bach_chec_fkey,"
        " bach_chec_estorno) VALUES ($1, $2, $3)",
        {bamo, cheque, reversal});
    // With neither a batch nor a payable the bank movement stays without a title, which is how the
    // tests stand for a transfer.
    if (!receipt_batch.empty())
      conn().execute(
          "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_bamo_fkey, remo_lote) VALUES"
          " ($1, $2, $3)",
          {bamo + "R", bamo, receipt_batch});
    if (!payable.empty())
      conn().execute(
          "INSERT INTO Account_ToPay_Moviment (pamo_pkey, pamo_bamo_fkey, pamo_topa_fkey) VALUES"
          " ($1, $2, $3)",
          {bamo + "P", bamo, payable});
  }
  // Two more titles settled by the same bank movement in its batch.
  void batch_rows(const std::string& bamo, const char* batch) {
    // The two keys are fixed, so a second call in one test would repeat them.
    conn().execute(
        "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_bamo_fkey, remo_lote) VALUES"
        " ('X1', $1, $2), ('X2', $1, $2)",
        {bamo, batch});
  }
  // The form comes back already shown. A test that must preset values first calls renew and Load
  // itself and shows the form afterwards.
  frmCad_Cheques& open_form() {
    frmCad_Cheques& f = Forms().renew<frmCad_Cheques>();
    f.Show();
    return f;
  }
  // Fills every field of a valid cheque of 100,00 at bank 001.
  static void fill(frmCad_Cheques& f) {
    // The short code "1" has to resolve to bank 001, and the look-up must be confirmed for the
    // form to hold a bank. The blanks around the agency and the drawer are deliberate: the saved
    // values are expected without them.
    f.txtBank_code.SetText("1");
    EXPECT_TRUE(f.confirm_bank());
    f.txtSite.SetText(" 1234 ");
    f.txtCC.SetText("98765");
    f.txtDocu_Numb.SetText("000123");
    f.txtSacado.SetText(" Fulano ");
    f.txtValor.SetText("100,00");
  }

  ui_test::TestHost host;
  // Public because a test rebuilds the last movement's key from it.
  int movements_ = 0;
};

}  // namespace finance::test
