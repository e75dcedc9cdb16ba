// The fixture of the port slip tests: a signed-in session at workstation ESTACAO1 with both
// clocks pinned, the test Host, a recording printer port, and builders for a branch, a customer
// with a contact, a seller, a sales order and a budget with their items.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/tests/session_test.h"
#include "invoicing/text_print/pc_text.h"
#include "platform/reports/port_device.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"

namespace slips::test {

struct SlipLine {
  std::string code, description, unit;
  double qty = 1, price = 10;
  std::optional<double> qty_total;  // a budget's total quantity; the quantity when not given
};

class SlipsTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    Session().Database = "voqmarn";
    clock_ = std::make_unique<voq::test::ClockPin>(
        vb::DateTime::from_parts(2026, 3, 4, 9, 5, 0),
        std::initializer_list<db::Connection*>{&Session().Connection()});
    previous_ = reports::set_port_device(port);
    conn().execute(
        "INSERT INTO Site (site_pkey, site_ente, site_site, site_code, site_desc, site_alia,"
        " site_addr, site_numb, site_city, site_stat, site_phon, site_docu_01, site_inet_addr)"
        " VALUES ('01001', '01', '001', '001', 'Loja Matriz', 'Matriz', 'Rua das Flores', '12',"
        " 'Campinas', 'SP', '1933334444', '12.345.678/0001-90', 'www.loja.com.br')"
        " ON CONFLICT (site_pkey) DO UPDATE SET site_desc = EXCLUDED.site_desc,"
        " site_alia = EXCLUDED.site_alia, site_addr = EXCLUDED.site_addr,"
        " site_numb = EXCLUDED.site_numb, site_city = EXCLUDED.site_city,"
        " site_stat = EXCLUDED.site_stat, site_phon = EXCLUDED.site_phon,"
        " site_docu_01 = EXCLUDED.site_docu_01, site_inet_addr = EXCLUDED.site_inet_addr,"
        " site_code = '001'");
    conn().execute(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_adrr, cust_numb, cust_city,"
        " cust_stat, cust_alia, cust_deli_adrr, cust_deli_numb, cust_deli_city, cust_deli_stat)"
        " VALUES ('01000042', '000042', 'Maria Souza', 'Av. Brasil', '100', 'Campinas', 'SP',"
        " 'Sítio Boa Vista', ' Estrada Velha ', ' 5 ', 'Valinhos', 'SP')");
    conn().execute(
        "INSERT INTO Contact (cont_pkey, cont_fkey, cont_fone, cont_desc) VALUES"
        " ('K2', '01000042', '1977776666', 'Segundo'), ('K1', '01000042', '1988887777', 'Joana')");
    conn().execute("INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('0000000123', ' Carlos ')");
  }
  void TearDown() override {
    reports::set_port_device(previous_);
    clock_.reset();
    SessionTest::TearDown();
  }

  void order(const std::string& key, const std::vector<SlipLine>& lines,
             const std::string& number = "0000001234") {
    document({"Sell_Order", "vivi", "Sell_Order_Iten", "seli"}, key, lines, number);
  }
  void budget(const std::string& key, const std::vector<SlipLine>& lines,
              const std::string& number = "0000000077") {
    document({"Sell_Order_Budget", "sebu", "Sell_Order_Budget_Iten", "sebi"}, key, lines, number);
  }
  void setting_report_folder() {
    Marn_Generic::SaveSetting("Report_Directory", "S",
                              voq::test::source_path("invoicing/reports") + "/", "", "VoqMarn");
  }
  void slip_port_setting(const std::string& value) {
    Marn_Generic::SaveSetting("SELLER_BUDGET_PORT", "S", value, "", "VoqMarn");
  }

  // The lines of job `job` without their CR LF (the set-up codes left in front of the first),
  // read back from the printer's code page.
  std::vector<std::string> printed(std::size_t job = 0) const {
    std::vector<std::string> lines =
        vb::Split(text_print::utf8_text(text_print::decode_text(port->jobs.at(job).bytes)), "\r\n");
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
  // The job's lines as one text, blanks at their ends dropped, for finding what a line holds.
  std::string printed_text(std::size_t job = 0) const {
    std::string text;
    for (const std::string& l : printed(job)) text += vb::RTrim(l) + "\n";
    return text;
  }

  ui_test::TestHost host;
  std::shared_ptr<reports::RecordingPortDevice> port =
      std::make_shared<reports::RecordingPortDevice>();

 private:
  struct Tables {
    std::string document, d, items, i;
  };
  // The document of customer 01000042 at branch 001, sold by 0000000123 on 27/02/2026, with
  // its items in order.
  void document(const Tables& t, const std::string& key, const std::vector<SlipLine>& lines,
                const std::string& number) {
    const std::string& d = t.d;
    const std::string& i = t.i;
    conn().execute("INSERT INTO " + t.document + " (" + d + "_pkey, " + d + "_site, " + d +
                       "_cust_fkey, " + d + "_docu_numb, " + d + "_sell_fkey, " + d +
                       "_sell_efet_fkey, " + d +
                       "_regi_date) VALUES ($1, '001', '01000042', $2, '0000000123',"
                       " '0000000123', '2026-02-27 10:00')",
                   {db::Value(key), db::Value(number)});
    int n = 0;
    for (const SlipLine& l : lines) {
      ++n;
      conn().execute("INSERT INTO " + t.items + " (" + i + "_pkey, " + i + "_" + d + "_fkey, " + i +
                         "_orde, " + i + "_prod_fkey, " + i + "_prod_bar__code, " + i +
                         "_prod_desc, " + i + "_prod_unit, " + i + "_qty, " + i + "_qty_total, " +
                         i +
                         "_unit_pric) VALUES ($1 || '-' || $2::text, $1, $2::int,"
                         " 'P' || $2::text, $3, $4, $5, $6, $7, $8)",
                     {db::Value(key), db::Value(n), db::Value(l.code), db::Value(l.description),
                      db::Value(l.unit), db::Value(l.qty), db::Value(l.qty_total.value_or(l.qty)),
                      db::Value(l.price)});
    }
  }

  std::unique_ptr<voq::test::ClockPin> clock_;
  std::shared_ptr<reports::PortDevice> previous_;
};

}  // namespace slips::test
