// The fixture of the contract-price tests: a signed-in user with the rights on the screen's
// records, two customers and three products, contract prices with history rows, and the
// screen itself.
#pragma once

#include <memory>
#include <string>

#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/ui_test/test_host.h"
#include "sales/screens/customer_prices/frmCustomer_Price.h"

namespace sales::test {

class CustomerPriceTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    Session().BranchCode = "001";
    grant_form_rights({.menu = "MNU_VENDAS_PRECO_CONTRATO", .form = "frmCustomer_Price"});
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_stat,"
        " cust_moty_fkey) VALUES ('01000001', '000001', 'BETA LTDA', 'BETA', 'SP', '01VEND'),"
        " ('01000002', '000002', 'ALFA SA', 'ALFA', 'RJ', NULL)");
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_type, prod_unit) VALUES"
        " ('P1', 'A100', 'PARAFUSO', '2', 'UN'), ('P2', 'B200', 'PORCA', '2', 'UN'),"
        " ('P3', 'EX123', 'EXTINTOR CURTO', '2', 'UN')");
  }
  void TearDown() override {
    screen_.reset();
    SessionTest::TearDown();
  }

  // A contract price of the product for the customer.
  void price(const std::string& product, const std::string& customer, const std::string& value,
             int days = 0) {
    conn().execute(
        "INSERT INTO Customer_Price (cupr_pkey, cupr_prod_fkey, cupr_cust_fkey, cupr_pric,"
        " cupr_dias_renovacao) VALUES ($1 || $2, $1, $2, $3::numeric, $4)",
        {db::Value(product), db::Value(customer), db::Value(value), db::Value(days)});
  }
  // A history row of the price, dated `when`, as user `user`.
  void history(const std::string& key, const std::string& old_price, const std::string& new_price,
               const std::string& when, const std::string& user = "0000000001") {
    conn().execute(
        "INSERT INTO Customer_Price_History (cprh_pkey, cprh_cupr_fkey, cprh_preco_antigo,"
        " cprh_novo_preco, cprh_cuse_fkey, cprh_regi_date) VALUES (NEWID(), $1, $2::numeric,"
        " $3::numeric, $4, $5::timestamp)",
        {db::Value(key), db::Value(old_price), db::Value(new_price), db::Value(user),
         db::Value(when)});
  }
  std::string stored_price(const std::string& key) {
    return conn()
        .open("SELECT cupr_pric::text FROM Customer_Price WHERE cupr_pkey = $1", {db::Value(key)})
        .Fields(0)
        .Value()
        .text_or_empty();
  }
  long history_count(const std::string& key) {
    return conn()
        .open("SELECT count(*) FROM Customer_Price_History WHERE cprh_cupr_fkey = $1",
              {db::Value(key)})
        .Fields(0)
        .Value()
        .to_long();
  }

  // The screen, loaded, refreshed for every price (the no-filter question answered Yes).
  frmCustomer_Price& refreshed() {
    if (!screen_) {
      screen_ = std::make_unique<frmCustomer_Price>();
      screen_->Show();
    }
    host.answer(ui::vbYes);
    screen_->cmdRefreshGrid_Click();
    return *screen_;
  }
  ui::ReportRecord& record(int row) { return screen_->rptContrato.Records().Record(row); }
  std::string caption(int row, int column) { return record(row).Item(column).display_text(); }
  // The user types `text` into a cell of a data row; true when the edit was stored.
  bool edit(int row, int column, const std::string& text) {
    ui::ReportControl& grid = screen_->rptContrato;
    ui::ReportRow* r = grid.row_of(record(row));
    return grid.user_edit(*r, *grid.Columns().Find(column), vb::Variant(text));
  }
  void mark(int row) { record(row).Item(0).SetChecked(true); }

  ui_test::TestHost host;
  std::unique_ptr<frmCustomer_Price> screen_;
};

}  // namespace sales::test
