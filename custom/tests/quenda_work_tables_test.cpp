// The Quenda installation's work tables: the present-value rule and its three functions, the
// rebuild of the orders available for delivery (what it selects, what it matches, two
// workstations at once) and of the orders' profitability (costing, reserve sharing, the sellers'
// split, the users it is open to), and the sales-order report form printing both through the
// routines the program's start installs.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>

#include "analytics/screens/report_selection/frmSell_Order_Report_New.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/tests/session_test.h"
#include "custom/screens/quenda_forms/frmSebu_Vivi_Confirmacao_QUENDA.h"
#include "custom/screens/specific/specific_install.h"
#include "custom/specific/Mod_Specific_Customer.h"
#include "custom/specific/quenda_store.h"
#include "platform/reports/page.h"
#include "platform/testing/clock_pin.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"
#include "sales/screens/budgets/budget_conversion.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "sales/sell_orders/quenda_services.h"
#include "sales/tests/goal_analyses_fixture.h"

namespace custom {
namespace {

namespace M = Mod_Specific_Customer;

vb::DateTime day(int y, int m, int d) { return vb::DateTime::from_parts(y, m, d); }

// Cuts to the minute, leaving seconds out. The delivery rows compared through it expect 00:00 for
// an invoice issued at 10:00, so the table is expected to hold the day alone.
std::string stamp(const vb::DateTime& t) {
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", t.year(), t.month(), t.day(), t.hour(),
                     t.minute());
}

// The exponent is the days from sale to due date over the length of the month that ends on the due
// day. Due 15 March 2024 and sold 15 February gives 29 / 29, a whole month, so 1,000 at 1.5 %
// becomes 985.22. For a due date before the sale the days turn negative and the value grows: 10
// days over the 29 from 5 February to 5 March at 2 % gives about 1,006.85.
TEST(PresentValueTest, AmountsAreDiscountedByTheDaysOfTheMonthThatEndsOnTheDueDay) {
  const struct {
    const char* name;
    vb::DateTime due, sale;
    double rate, expected;
  } cases[] = {
      {"rate 0 keeps the face value", day(2024, 6, 1), day(2024, 1, 10), 0, 1000},
      {"due on the sale day", day(2024, 2, 15), day(2024, 2, 15), 1.5, 1000},
      {"one calendar month later", day(2024, 3, 15), day(2024, 2, 15), 1.5, 1000 / 1.015},
      {"31 March from 1 March: 30 of 31 days", day(2024, 3, 31), day(2024, 3, 1), 1.5,
       1000 / std::pow(1.015, 30.0 / 31)},
      {"ten days before the sale grows", day(2024, 3, 5), day(2024, 3, 15), 2,
       1000 * std::pow(1.02, 10.0 / 29)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(M::DiscountToSale(1000, c.due, c.sale, c.rate), c.expected, 1e-9);
  }
}

class QuendaTablesTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    // The session is shared by the whole process, so it is emptied first; otherwise a Database or
    // UserKey set by one test would still be there in the next.
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in({"7264918353", "QUENDA", "Quenda"});
    Session().BranchCode = "001";
    // The tests call the rebuilds through sales::quenda_services(), and this is the step that puts
    // the Quenda routines behind it.
    install_specific_services();
  }
  // The report form and the previews live in registries outside this object, so they are closed
  // here, while the session and its connection are still up, and not left for the next test.
  void TearDown() override {
    Forms().unload<analytics::report_selection::frmSell_Order_Report_New>();
    frmPreview_Crystal::close_all();
    SessionTest::TearDown();
  }
  // No row and NULL both read as 0, so a check against 0 accepts an empty column as well as a
  // stored zero.
  double scalar(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() || rs.Fields(0).Value().is_null() ? 0 : rs.Fields(0).Value().to_double();
  }
  ui_test::TestHost host;
};

TEST_F(QuendaTablesTest, TheSaleShareAndTheReserveCountTheTitlesOfTheOrderNumber) {
  // Each title covers one rule: R3 came out of a renegotiation, P2 has a "/1" suffix and a third
  // decimal, P3 a "D" suffix, P4 another account, and P5 was replaced by a renegotiation. Only R1,
  // R2, P1 and P2 should count.
  conn().execute_script(
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_site, vivi_valu) VALUES"
      " ('O1', '0000000050', '001', 600), ('O2', '0000000050', '002', 400),"
      " ('O3', '0000000060', '001', 100);"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_vivi_fkey, tore_valu, tore_orig_due__date)"
      " VALUES ('R1', 'O1', 1000, '2024-02-15'), ('R2', 'O3', 50, '2024-03-15'),"
      " ('R3', 'O3', 999, '2024-03-15');"
      "INSERT INTO Account_ToReceive_Renegotiation (rere_new__tore_fkey) VALUES ('R3');"
      "INSERT INTO Account_ToPay (topa_pkey, topa_docu_numb, topa_cafl_fkey, topa_valu,"
      " topa_orig_due__date) VALUES"
      " ('P1', '0000000050', '010010006', 100, '2024-02-15'),"
      " ('P2', '0000000050/1', '010010006', 10.559, '2024-02-15'),"
      " ('P3', '0000000050D1', '010010006', 500, '2024-02-15'),"
      " ('P4', '0000000050', '020020002', 700, '2024-02-15'),"
      " ('P5', '0000000050', '010010006', 800, '2024-02-15');"
      "INSERT INTO Account_ToPay_Renegotiation (repa_old__topa_fkey) VALUES ('P5');"
      "INSERT INTO Installmenting (tall_pkey, tall_desc) VALUES ('C1', '30/60'), ('C2', 'Vazia');"
      "INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_days, tald_perc) VALUES"
      " ('D2', 'C1', 60, 50), ('D1', 'C1', 30, 50);");
  // The sale falls on the due day of R1, P1 and P2, so these are not discounted and the first sum
  // shows the sharing alone.
  const vb::DateTime sale = day(2024, 2, 15);
  // 1,000 × 0.6 / 600 × 300: the item's share of the number's receivables.
  EXPECT_NEAR(M::Valor_Presente_Venda("O1", 300, 600, sale, 1.5), 300, 1e-9);
  // A title a renegotiation made is left out: 50 due a month later, item 100 of an order of 100.
  EXPECT_NEAR(M::Valor_Presente_Venda("O3", 100, 100, sale, 1.5), 50 / 1.015, 1e-9);
  // An order without receivables has nothing to discount by, so the item's own value comes back
  // unchanged.
  EXPECT_EQ(M::Valor_Presente_Venda("NONE", 80, 80, sale, 1.5), 80);
  // 100 and 10.55 (cut, not rounded) of the reserve account; "D" suffix, another account and
  // the replaced payable are left out.
  EXPECT_NEAR(M::Valor_Presente_RT("O1", sale, 1.5), 110.55, 1e-9);
  // Here no title means 0 and not a fallback value: number 60 has no payable, hence no reserve.
  EXPECT_EQ(M::Valor_Presente_RT("O3", sale, 1.5), 0);
  // The installments' days run from this base date, while the discount runs back to the sale date,
  // so the two dates are kept apart: 1 February plus 30 days is 2 March, plus 60 days is 1 April.
  const vb::DateTime base = day(2024, 2, 1);
  // Due 2 March (16 days after the sale, 29 days from 2 February) and 1 April (46 and 31).
  const double expected = 550 / std::pow(1.015, 16.0 / 29) + 550 / std::pow(1.015, 46.0 / 31);
  // Each half of 1,000 is first raised by the 10 % charge, 500 × 1.1 = 550, and then discounted
  // from its own due date; the two together come to about 1,083.48.
  EXPECT_NEAR(M::Valor_Presente_Compra("C1", 1000, base, 1.5, 10, sale), expected, 1e-9);
  // C2 has no day rows. Without installments the amount comes back as it was given, with neither
  // the charge nor the discount applied.
  EXPECT_EQ(M::Valor_Presente_Compra("C2", 1000, base, 1.5, 10, sale), 1000);
  EXPECT_EQ(M::Valor_Presente_Compra("", 1000, base, 1.5, 10, sale), 1000);
}

// Open items of goods, matched with the purchase order placed for them.
const char* const kDeliveryFixture =
    "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_service, prod_tipr_fkey)"
    " VALUES ('PA', 'A', 'Sofa', 0, '00001'), ('PB', 'B', 'Conserto', 0, '00046'),"
    " ('PS', 'S', 'Servico', 1, '00001');"
    "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_site, vivi_regi_date) VALUES"
    " ('O1', '12', '001', '2025-03-10 08:00'), ('O2', '0000000020', '010', '2025-03-10 09:00'),"
    " ('O3', '0000000030', '001', '2025-04-01 09:00');"
    "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
    " seli_qty_faturado, seli_qty_cancelado, seli_cust_invo) VALUES"
    " ('I1', 'O1', 'PA', 5, 3, 1, NULL), ('I2', 'O1', 'PA', 5, 3, 2, NULL),"
    " ('I3', 'O1', 'PA', 2, 0, 0, 'c'), ('I4', 'O1', 'PS', 2, 0, 0, NULL),"
    " ('I5', 'O2', 'PB', 1, 0, 0, 'X'), ('I6', 'O3', 'PA', 1, 0, 0, NULL);"
    "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb) VALUES ('B1', '123'), ('B2', '0000000020');"
    "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey, buoi_deli_qty) VALUES"
    " ('BI1', 'B1', 'PA', 9), ('BI2', 'B2', 'PB', 4);"
    "INSERT INTO Fiscal_Document_In (fiin_pkey) VALUES ('IN1'), ('IN2'), ('IN3');"
    "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey) VALUES ('II1', 'IN1'),"
    " ('II2', 'IN2'), ('II3', 'IN3');"
    "INSERT INTO Fiscal_Document_In_Item_Buy_Order_Item (fioi_fiit_fkey, fioi_buoi_fkey,"
    " fioi_fiin_fkey, fioi_qty) VALUES ('II1', 'BI1', 'IN1', 2), ('II2', 'BI1', 'IN2', 1.5),"
    " ('II3', 'BI2', 'IN3', 7);"
    "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_date, fiou_moty_fkey) VALUES"
    " ('F1', '2025-03-20 10:00', '010001'), ('F2', '2025-03-12 10:00', '010001'),"
    " ('F3', '2024-01-01', '010017'), ('F4', '2024-01-01', '010063');"
    "INSERT INTO Fiscal_Document_Out_Sell_Order (fise_vivi_fkey, fise_seli_fkey, fise_fiou_fkey)"
    " VALUES ('O1', 'I1', 'F1'), ('O1', 'I1', 'F2');"
    "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey) VALUES"
    " ('FI3', 'F3', 'PA'), ('FI4', 'F4', 'PB');"
    "INSERT INTO CRM_Follow_UP (crmf_pkey, crmf_buyo_fkey, crmf_vivi_fkey, crmf_concluido) VALUES"
    " ('E1', 'B1', NULL, 0), ('E2', 'B1', NULL, 1), ('E3', NULL, 'O1', 0),"
    " ('E4', NULL, 'O1', 1);"
    "INSERT INTO Stock (stoc_pkey, stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty)"
    " VALUES ('S1', 'PB', 'DCDCDCDC-DCDC-DCDC-DCDC-DCDCDCDCDCDC', 0, 1);";

// An item is open while its quantity exceeds what was invoiced plus what was cancelled: I1 has 5 -
// 3 - 1 = 1 left, I2 has 5 - 3 - 2 = 0 and stays out.
TEST_F(QuendaTablesTest, TheDeliveryTableHoldsTheOpenItemsWithTheirPurchaseAndDelivery) {
  conn().execute_script(kDeliveryFixture);
  // A row that matches no order; it can only disappear if the rebuild empties the table before
  // filling it.
  conn().execute(
      "INSERT INTO Report_Quenda_Disp_Entrega (rard_vivi_fkey, rard_seli_fkey)"
      " VALUES ('OLD', 'OLD')");
  // The blank third argument takes the orders of every branch, so rows of 001 and 010 are both
  // expected below.
  sales::quenda_services().delivery_availability(day(2025, 3, 1), day(2025, 3, 31), "", {});
  // The loop below formats by position in this select list, so a column added or moved here needs
  // the same change there. The ordering by item key makes the rows comparable as a list.
  db::Recordset rs = conn().open(
      "SELECT rard_seli_fkey, rard_buoi_fkey, rard_buyo_fkey, rard_count_eventos_pc,"
      " rard_fiin_fkey, rard_qtde_recebida, rard_fiou_fkey, rard_data_entrega,"
      " rard_count_eventos_pv, rard_saida_ass_fornec, rard_servico_disp_envio_forn,"
      " rard_servico_saiu_forn FROM Report_Quenda_Disp_Entrega ORDER BY rard_seli_fkey");
  std::vector<std::string> rows;
  for (; !rs.EOF_(); rs.MoveNext()) {
    std::string row;
    for (int c = 0; c < 12; ++c) {
      // NULL is written as "-" to keep it apart from 0 and from blank text. Column 5 is the
      // received quantity and column 7 the delivery date; the others are trimmed so that padding
      // cannot decide the comparison.
      const db::Value& v = rs.Fields(c).Value();
      row += (c ? "|" : "") + (v.is_null() ? std::string("-")
                               : c == 7    ? stamp(v.to_date())
                               : c == 5    ? fmt::format("{:.1f}", v.to_double())
                                           : vb::Trim(v.text_or_empty()));
    }
    rows.push_back(row);
  }
  // I1: order 12 matches purchase 123; two links received 3.5 (latest IN2); the earlier of two
  // invoices; one open purchase event, both order events; the product went back to a supplier.
  // I5: branch 010 takes the delivered quantity and no inbound document; an assistance product
  // with stock in the assistance warehouse that went to the supplier. I2 (fully invoiced and
  // cancelled), I3 (reference c), I4 (service) and I6 (April) are left out; the old row is gone.
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "I1|BI1|B1|1|IN2|3.5|F2|2025-03-12 00:00|2|1|0|0",
                      "I5|BI2|B2|0|-|4.0|-|-|0|0|1|1",
                  }));
  // With a branch given only I5, the item of branch 010, remains. The count of 1 also shows that
  // the second rebuild replaced the two rows of the first and did not add to them.
  sales::quenda_services().delivery_availability(day(2025, 3, 1), day(2025, 3, 31), "010", {});
  EXPECT_EQ(scalar("SELECT count(*) FROM Report_Quenda_Disp_Entrega"), 1);
}

// Each rebuild empties the table and fills it again. If two of them interleaved, both could insert
// their rows and every item would appear twice.
TEST_F(QuendaTablesTest, TwoWorkstationsRebuildingTheDeliveryTableLeaveOneSnapshot) {
  conn().execute_script(kDeliveryFixture);
  // Each workstation works on its own connection and repeats the rebuild five times, which makes
  // it likely that the two really overlap.
  voq::test::run_on_workstations(params(), 2, [](int, db::Connection& c) {
    for (int i = 0; i < 5; ++i)
      quenda_store::rebuild_delivery_availability(c, day(2025, 3, 1), day(2025, 3, 31), "");
  });
  // Two rows are one snapshot of this fixture, I1 and I5.
  EXPECT_EQ(scalar("SELECT count(*) FROM Report_Quenda_Disp_Entrega"), 2);
}

// Orders of sellers who are users, with and without the purchase order bought for them.
const char* const kProfitabilityFixture =
    "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc, cuse_empl_fkey) VALUES"
    " ('U1', 'V1', 'Vendedor 1', 'E1'), ('U2', 'V2', 'Vendedor 2', 'E2');"
    "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_venda) VALUES"
    " ('010001', '1', 'Venda', 'S', 1), ('010009', '9', 'Remessa', 'S', 0);"
    "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_buy__pric, prod_fal3_fkey)"
    " VALUES ('PA', 'A', 'Sofa', 40, '01010101'), ('PF', 'F', 'Tapete', 20, '01460101');"
    "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_site, vivi_site_2, vivi_valu,"
    " vivi_regi_date, vivi_moty_fkey, vivi_sell_fkey, vivi_sell2_fkey,"
    " vivi_sell_1_participacao_perc, vivi_sell_2_participacao_perc) VALUES"
    " ('O1', '0000000100', '001', NULL, 600, '2024-02-15 10:00', '010001', 'E1', NULL, NULL,"
    " NULL),"
    " ('O2', '0000000100', '001', NULL, 400, '2024-02-15 11:00', '010001', 'E1', NULL, NULL,"
    " NULL),"
    " ('O3', '0000000200', '001', '002', 1000, '2024-02-16 10:00', '010001', 'E1', 'E2', 60,"
    " 40),"
    " ('O4', '0000000300', '001', NULL, 50, '2024-02-16 10:00', '010009', 'E1', NULL, NULL,"
    " NULL),"
    " ('O5', '0000000400', '001', NULL, 50, '2024-02-16 10:00', '010001', 'E9', NULL, NULL,"
    " NULL);"
    "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_qty,"
    " seli_unit_pric, seli_qty_cancelado) VALUES ('I1', 'O1', 'PA', 3, 200, 0),"
    " ('I2', 'O2', 'PF', 2, 200, 0), ('I3', 'O3', 'PA', 1, 1000, 0),"
    " ('I4', 'O4', 'PA', 1, 50, 0), ('I5', 'O5', 'PA', 1, 50, 0);"
    "INSERT INTO Installmenting (tall_pkey, tall_desc) VALUES ('C1', '30');"
    "INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_days, tald_perc) VALUES"
    " ('D1', 'C1', 0, 100);"
    "INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb, buyo_tall_fkey) VALUES"
    " ('B1', '0000000100-A', 'C1'), ('B2', '0000000100-B', NULL);"
    "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey,"
    " buoi_unit_pric_final, buoi_tax2_valu, buoi_orig_deli_date) VALUES"
    " ('BI1', 'B1', 'PA', 100, 10, '2024-02-15'), ('BI2', 'B2', 'PF', 10, 0, '2024-02-15');"
    "INSERT INTO Sell_Order_Participantes (sepa_vivi_fkey, sepa_dist_fkey, sepa_comissao) VALUES"
    " ('O1', 'D1', 5.559), ('O2', 'D1', 5);"
    "INSERT INTO Account_ToPay (topa_pkey, topa_docu_numb, topa_cafl_fkey, topa_valu,"
    " topa_orig_due__date) VALUES ('P1', '0000000100', '010010006', 100, '2024-02-15');";

// Cost comes from the matched purchase item when there is one and its family allows it, with the
// order charge on top; otherwise from the product's own purchase price with the ready delivery
// charge. I1 gives (100 + 10) × 3 × 1.10 = 363; I3 gives 40 × 1.05 = 42, split into 25.20 and
// 16.80.
TEST_F(QuendaTablesTest, ProfitabilityValuesEachItemSharesTheReserveAndSplitsTwoSellers) {
  conn().execute_script(kProfitabilityFixture);
  // This row belongs to no existing order or item, so the rebuild has to remove it although
  // nothing in the period replaces it.
  conn().execute(
      "INSERT INTO Report_Quenda_Rentabilidade (rpar_vivi_fkey, rpar_seli_fkey)"
      " VALUES ('GONE', 'GONE')");
  sales::ProfitabilityRequest r;
  // At rate 0 the present values equal the face values, so the expected amounts show only costing,
  // charges and sharing.
  r.interest_rate = 0;
  // The two charges differ so that the result tells which one was applied: 10 % on an item costed
  // from its purchase order, 5 % on one costed from the product register.
  r.order_charges = 10;
  r.ready_delivery_charges = 5;
  r.first_day = day(2024, 2, 1);
  r.last_day = day(2024, 2, 29);
  // Keeps to sale movements, which leaves out O4, whose type has moty_venda 0. The report form's
  // run further down takes every type and does include it.
  r.movement_type = "venda";
  // Collects each progress call in order; only the last pair is checked, since it belongs to the
  // final phase.
  std::vector<std::pair<long, long>> progress;
  sales::quenda_services().profitability(r, [&](long position, long count) {
    progress.push_back({position, count});
  });
  // A split item has one row for each seller, so the item key alone would not fix the order; the
  // seller key settles it.
  db::Recordset rs = conn().open(
      "SELECT rpar_seli_fkey, rpar_sell_fkey, rpar_site, rpar_buoi_fkey, rpar_unitario_compra,"
      " rpar_venda_total_vp, rpar_compra_total_vp, rpar_valor_rt_rateado,"
      " rpar_participacao_vendedor, rpar_participante_dist_fkey, rpar_participante_perc"
      " FROM Report_Quenda_Rentabilidade ORDER BY rpar_seli_fkey, rpar_sell_fkey");
  std::vector<std::string> rows;
  for (; !rs.EOF_(); rs.MoveNext()) {
    std::string row;
    for (int c = 0; c < 11; ++c) {
      const db::Value& v = rs.Fields(c).Value();
      // Columns 0 to 3 and 9 are keys and are compared as text, the rest are amounts with two
      // decimals. A missing participant shows as "-" while its percentage is a stored 0.00.
      row += (c ? "|" : "") + (v.is_null()        ? std::string("-")
                               : c >= 4 && c != 9 ? fmt::format("{:.2f}", v.to_double())
                                                  : vb::Trim(v.text_or_empty()));
    }
    rows.push_back(row);
  }
  // I1: order costing, 110 × 3 + 10 % charges at face value; the reserve of number 100 (100)
  // shared 600 / 1,000 between the two orders of the number, all of it on the one item.
  // I2: family 01460101 keeps the purchase keys and cost but is costed from the register:
  // 20 × 1.05 × 2. I3: no purchase, split 60 / 40 between the sellers and their sites. I4 is
  // not a sale type, I5's seller is no user, and the row of a gone item was removed.
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "I1|E1|001|BI1|110.00|600.00|363.00|60.00|100.00|D1|5.55",
                      "I2|E1|001|BI2|10.00|400.00|42.00|40.00|100.00|D1|5.00",
                      "I3|E1|001|-|0.00|600.00|25.20|0.00|60.00|-|0.00",
                      "I3|E2|002|-|0.00|400.00|16.80|0.00|40.00|-|0.00",
                  }));
  // The order's part of the reserve is written back to the order as well: 100 × 600 / 1,000 = 60.
  EXPECT_EQ(scalar("SELECT vivi_joke_numeric_01 FROM Sell_Order WHERE vivi_pkey = 'O1'"), 60);
  // Number 200 has no payable in the reserve account, so there is nothing to share out.
  EXPECT_EQ(scalar("SELECT vivi_joke_numeric_01 FROM Sell_Order WHERE vivi_pkey = 'O3'"), 0);
  EXPECT_EQ(progress.back(), (std::pair<long, long>{1, 1}));  // the split phase
}

// The cleaning of stale rows comes before the user check and runs for everybody; the valuation is
// what the list restricts.
TEST_F(QuendaTablesTest, AUserOutsideTheListOnlyClearsTheStaleRows) {
  conn().execute_script(kProfitabilityFixture);
  // Two kinds of stale row: one whose item does not exist, and one whose item exists but has its
  // whole quantity of 1 cancelled.
  conn().execute_script(
      "INSERT INTO Report_Quenda_Rentabilidade (rpar_vivi_fkey, rpar_seli_fkey) VALUES"
      " ('GONE', 'GONE'), ('O4', 'I4');"
      "UPDATE Sell_Order_Iten SET seli_qty_cancelado = 1 WHERE seli_pkey = 'I4'");
  Session().UserKey = "0000000001";
  sales::ProfitabilityRequest r;
  r.first_day = day(2024, 2, 1);
  r.last_day = day(2024, 2, 29);
  sales::quenda_services().profitability(r, {});
  // Zero says two things: both stale rows are gone, and none of the fixture's orders in the period
  // was valued for this user.
  EXPECT_EQ(scalar("SELECT count(*) FROM Report_Quenda_Rentabilidade"), 0);
  // Keys are compared whole. A search for the text inside the list would accept this one, as it is
  // contained in the entry checked next.
  EXPECT_FALSE(sales::profitability_user("538274619"));  // part of a listed key only
  EXPECT_TRUE(sales::profitability_user("#538274619"));
}

// The form is run twice, for a user who is refused and for one who is accepted. The accepted run
// leaves five rows: I1, I2, I4 and the two halves of I3; I5 stays out because its seller is no
// user.
TEST_F(QuendaTablesTest, TheReportFormRefusesOthersAndPrintsTheTablesItRebuilds) {
  using analytics::report_selection::frmSell_Order_Report_New;
  conn().execute_script(kProfitabilityFixture);
  // The setting may already exist, and its unique index is on the upper-case key and the trimmed
  // branch. The conflict target has to repeat those expressions for the insert to turn into an
  // update.
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('QUENDA_RENTAB_JUROS', '1,5')"
      " ON CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, '')))"
      " DO UPDATE SET sett_valu = excluded.sett_valu");
  // Points the report directory at the source tree, so the layout printed is the one kept with the
  // code.
  conn().execute(
      "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('Report_Directory', $1)"
      " ON CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, '')))"
      " DO UPDATE SET sett_valu = excluded.sett_valu",
      {db::Value(voq::test::source_path("custom/reports"))});
  Session().Database = "Quenda_Cambui_Loja2";
  // Unloads the form first, so that the second run starts from a fresh one and keeps nothing of
  // the refused attempt. The reference returned is good only until the next unload.
  const auto open = [&]() -> frmSell_Order_Report_New& {
    Forms().unload<frmSell_Order_Report_New>();
    frmSell_Order_Report_New& f = Forms().get<frmSell_Order_Report_New>();
    f.Show();
    f.cboFilial.SetListIndex(0);
    // The report is found by its file name within the list text, so the test does not depend on
    // its position in the list.
    for (int i = 0; i < f.cboType.ListCount(); ++i)
      if (vb::InStr(f.cboType.List(i), "Quenda_Seller_Rentabilidade_M2R1.rpt") > 0)
        f.cboType.SetListIndex(i);
    // February 2024 holds all five orders of the fixture, so the period excludes none of them.
    f.dtpEmissaoInicio.SetValue(day(2024, 2, 1));
    f.dtpEmissaoFinal.SetValue(day(2024, 2, 29));
    return f;
  };
  Session().UserKey = "0000000001";
  // The answer has to be queued before the click, because the message is shown and answered while
  // cmdPrinter_Click is still running.
  host.answer("Acesso negado.", ui::vbOK);
  open().cmdPrinter_Click();
  // The table was empty before, so 0 shows that the refusal came before any row was written.
  EXPECT_EQ(scalar("SELECT count(*) FROM Report_Quenda_Rentabilidade"), 0);

  Session().UserKey = "7264918353";
  // The three input boxes take these answers in the order queued. The second, 10, is the one that
  // appears later as f_taxa_encargos.
  host.answer_input("0");
  host.answer_input("10");
  host.answer_input(std::nullopt);  // Cancel reads as 0
  open().cmdPrinter_Click();
  // With an input box as the last dialog, no message followed the questions and the run went
  // through to the preview.
  EXPECT_EQ(host.dialogs().back().kind, ui_test::ShownDialog::Kind::InputBox);
  // Every movement type: the remittance order counts too.
  EXPECT_EQ(scalar("SELECT count(*) FROM Report_Quenda_Rentabilidade"), 5);
  // Holding the report by shared pointer keeps it valid whatever happens to its preview form. The
  // loop keeps the last visible preview it meets.
  std::shared_ptr<reports::Report> shown;
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form); p && p->Visible()) shown = p->report();
  ASSERT_TRUE(shown);
  // The value typed as "10" reaches the report with a decimal point and two decimals, whatever the
  // comma used in the settings.
  EXPECT_EQ(shown->FormulaText("f_taxa_encargos"), "10.00");
  std::string text;
  // Only the first page is read, and its text is added to a failed check so that the printed
  // output can be seen.
  for (const std::string& l : reports::page_lines(shown->Render(), 0)) text += l + "\n";
  EXPECT_NE(text.find("RENTABILIDADE DOS PEDIDOS EMITIDOS"), std::string::npos) << text;
  EXPECT_NE(text.find("0000000200"), std::string::npos) << text;
}

}  // namespace
}  // namespace custom

namespace custom {
namespace {

// Uses the goals tab's own fixture and adds the Quenda routines, without which the tab would have
// no rebuild to call.
class DeliveriesTabTest : public sales::test::GoalsTabTest {
 protected:
  void SetUp() override {
    GoalsTabTest::SetUp();
    install_specific_services();
  }
};

// The goals tab's orders available for delivery: Yes rebuilds the table for the tab's period
// before the grid is filled from it, No lists what the last rebuild wrote.
TEST_F(DeliveriesTabTest, TheTabRebuildsTheTableOnlyWhenAskedTo) {
  order("O1", "0000000001", "C1", "S1", 10);
  item("I1", "O1", "P1", 2, 10);
  Session().Database = "QUENDA_CAMBUI";
  sales::frmFluxoVendas_New& f = goals_tab(5, 600);
  // The queued answers are matched by this text, so it must equal the form's question to the
  // letter, accents and quotes included.
  const char* question =
      "Deseja reprocessar os dados? Caso escolha 'NÃO', serão utilizados os dados do último "
      "processamento realizado.";
  host.answer(question, ui::vbYes);
  f.cmdRefreshGrid_Meta_Click();
  EXPECT_EQ(f.rptMeta.Records().Count(), 1);
  // This order is added after the first rebuild. Answering No must still list one row, which shows
  // that the grid reads the table and not the orders.
  order("O2", "0000000002", "C2", "S1", 11);
  item("I2", "O2", "P2", 1, 10);
  host.answer(question, ui::vbNo);
  f.cmdRefreshGrid_Meta_Click();
  EXPECT_EQ(f.rptMeta.Records().Count(), 1);
  // Rebuilding now picks up O2, so the count goes from 1 to 2.
  host.answer(question, ui::vbYes);
  f.cmdRefreshGrid_Meta_Click();
  EXPECT_EQ(f.rptMeta.Records().Count(), 2);
}

}  // namespace
}  // namespace custom

namespace custom {
namespace {

// The six products differ in the one thing each case needs: PA is outside the disposable family,
// PB and PC carry the prefix in upper and lower case, PD has a dot in its code, PE has none, and
// PF has no known prefix.
class OrderCodesTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    install_specific_services();
    // The preferred quotation gives PC the suffix ABC, while PB's is not preferred and must not
    // supply NOT. The procedure only records the number it receives, so the tests can tell whether
    // it was called, how often and with what.
    conn().execute_script(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('PROD_DESCARTAVEL_FAL3', 'DESC')"
        " ON CONFLICT (upper(sett_pkey::text), btrim(coalesce(sett_site::text, '')))"
        " DO UPDATE SET sett_valu = excluded.sett_valu;"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_fal3_fkey) VALUES"
        " ('PA', 'A-1', 'F1'), ('PB', 'PD-1', 'DESC'), ('PC', 'pd-99', 'DESC'),"
        " ('PD', 'SERV-12.5', 'DESC'), ('PE', 'SERV-7', 'DESC'), ('PF', 'XYZ', 'DESC');"
        "INSERT INTO Product_Quotation (proq_pkey, proq_prod_fkey, proq_dist_fkey,"
        " proq_preferencial) VALUES ('Q1', 'PC', 'D1', true), ('Q2', 'PB', 'D2', false);"
        "INSERT INTO Distributor_Extensao (diext_dist_fkey, diext_varchar_01) VALUES"
        " ('D1', 'ABC'), ('D2', 'NOT');"
        "CREATE TABLE called_numbers (n text);"
        "CREATE PROCEDURE sp_QUENDA_Pegar_Filial_Faturamento(vivi_docu_numb varchar)"
        " LANGUAGE sql AS $$ INSERT INTO called_numbers VALUES (vivi_docu_numb) $$;");
  }
  // The session's connection, where the routine works and the cases' transactions are.
  static db::Connection& session() { return Session().Connection(); }
  // An order of branch 010 with the six products in item order.
  void order(const std::string& movement_type) {
    session().execute(
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_site, vivi_moty_fkey) VALUES"
        " ('O1', '0000001234', '010', $1)",
        {db::Value(movement_type)});
    // The item order comes from the last letter of the product key, 65 for PA up to 70 for PF,
    // which keeps the items in alphabetical order.
    session().execute(
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_fkey, seli_orde,"
        " seli_prod_bar__code) SELECT 'I' || prod_pkey, 'O1', prod_pkey, ascii(right(prod_pkey,"
        " 1)), prod_bar__code FROM Product WHERE prod_pkey IN ('PA', 'PB', 'PC', 'PD', 'PE',"
        " 'PF')");
  }
  std::string scalar_text(const std::string& sql) {
    db::Recordset rs = session().open(sql);
    return rs.EOF_() ? std::string() : rs.Fields(0).Value().text_or_empty();
  }
  // Puts the item's code beside the product's code and family, because the routine rewrites all
  // three and the two codes must stay equal.
  std::vector<std::string> codes() {
    std::vector<std::string> out;
    db::Recordset rs = session().open(
        "SELECT p.prod_pkey, i.seli_prod_bar__code, p.prod_bar__code, p.prod_fal3_fkey FROM"
        " Product p JOIN Sell_Order_Iten i ON i.seli_prod_fkey = p.prod_pkey ORDER BY 1");
    for (; !rs.EOF_(); rs.MoveNext())
      out.push_back(
          rs.Fields(0).Value().text_or_empty() + " " + rs.Fields(1).Value().text_or_empty() + " " +
          rs.Fields(2).Value().text_or_empty() + " " + rs.Fields(3).Value().text_or_empty());
    return out;
  }
};

// Number 0000001234 of branch 010 becomes 1234.10, and the codes are built on it. The last figure
// counts all six items; PD keeps its code but still uses up number 3, so PE gets 4.
TEST_F(OrderCodesTest, TheMainDatabaseNumbersTheOrderAndCodesItsDisposableItems) {
  // The movement type chooses prefix and family for PB and PC: CS with 01460101, PL with 01560101
  // and a supplier suffix (XX when no quotation is preferred), or PV with the family kept. PE
  // becomes SV under each of them.
  const struct {
    const char* movement_type;
    std::vector<std::string> expected;
  } cases[] = {
      {"010072",
       {"PA A-1 A-1 F1", "PB CS-1234.10/1/6 CS-1234.10/1/6 01460101",
        "PC CS-1234.10/2/6 CS-1234.10/2/6 01460101", "PD SERV-12.5 SERV-12.5 DESC",
        "PE SV-1234.10/4/6 SV-1234.10/4/6 DESC", "PF XYZ XYZ DESC"}},
      {"010093",
       {"PA A-1 A-1 F1", "PB PL-1234.10/1/6XX PL-1234.10/1/6XX 01560101",
        "PC PL-1234.10/2/6ABC PL-1234.10/2/6ABC 01560101", "PD SERV-12.5 SERV-12.5 DESC",
        "PE SV-1234.10/4/6 SV-1234.10/4/6 DESC", "PF XYZ XYZ DESC"}},
      {"010001",
       {"PA A-1 A-1 F1", "PB PV-1234.10/1/6 PV-1234.10/1/6 DESC",
        "PC PV-1234.10/2/6 PV-1234.10/2/6 DESC", "PD SERV-12.5 SERV-12.5 DESC",
        "PE SV-1234.10/4/6 SV-1234.10/4/6 DESC", "PF XYZ XYZ DESC"}},
  };
  Session().Database = "Quenda_Tavrel";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.movement_type);
    // Each case inserts the same order O1 and rewrites the products, so it runs in a transaction
    // of its own that is undone at the end.
    Marn_Generic::TransactionScope tx("OrderCodesTest");
    order(c.movement_type);
    sales::budgets::conversion_services().item_bar_codes("O1");
    EXPECT_EQ(codes(), c.expected);
    EXPECT_EQ(scalar_text("SELECT vivi_docu_numb FROM Sell_Order"), "1234.10");
    // A single entry shows that the procedure ran once, and that it ran after the order had its
    // new number.
    EXPECT_EQ(scalar_text("SELECT string_agg(n, ',') FROM called_numbers"), "1234.10");
    // Takes back the order, the product codes and the recorded call together, since the routine
    // works on this same connection.
    tx.rollback();
  }
}

// Uses movement type 010072, which does recode PB in the main database, so unchanged codes here
// can only be due to the database name.
TEST_F(OrderCodesTest, OtherDatabasesKeepTheNumberAndTheCodes) {
  Session().Database = "QUENDA_CAMBUI";
  order("010072");
  sales::budgets::conversion_services().item_bar_codes("O1");
  EXPECT_EQ(scalar_text("SELECT vivi_docu_numb FROM Sell_Order"), "0000001234");
  EXPECT_EQ(codes()[1], "PB PD-1 PD-1 DESC");
  EXPECT_EQ(scalar_text("SELECT count(*)::text FROM called_numbers"), "0");
}

}  // namespace
}  // namespace custom

namespace custom {
namespace {

// One order with two items, and a user allowed to switch branches, so that the dialog has a second
// branch to offer. Each test drives the dialog through accept().
class QuendaAcceptanceTest : public sales::test::SalesFlowTest {
 protected:
  void SetUp() override {
    SalesFlowTest::SetUp();
    install_specific_services();
    // Fixes the time at 20 May 2024, 10:00, for the program and for the session's connection
    // alike, so the days picked in the tests, 18 May, are always in the past.
    clock_.emplace(vb::DateTime::from_parts(2024, 5, 20, 10),
                   std::initializer_list<db::Connection*>{&Session().Connection()});
    // A recognisable session number, expected again in the position log.
    Session().SessionId = "77";
    conn().execute_script(
        "INSERT INTO Site (site_pkey, site_site, site_code, site_alia) VALUES"
        " ('001', '001', '001', 'MATRIZ'), ('002', '002', '002', 'COMPRAS');"
        "UPDATE VOQ_User SET cuse_alternar_filial = 1");
    order("O1", "0000000001", "C1", "S1", 2);
    item("I1", "O1", "P1", 1, 10);
    item("I2", "O1", "P2", 1, 10);
  }
  void TearDown() override {
    // The pin was given the session's connection, so it is released before the base fixture takes
    // the session down.
    clock_.reset();
    SalesFlowTest::TearDown();
  }
  std::string text(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
  // The sales flow's hook, with what the user does in the dialog.
  void accept(const std::function<void(frmSebu_Vivi_Confirmacao_QUENDA&)>& user) {
    // The handler is registered first because the dialog is modal: acceptance_dialog returns only
    // after the user's part has closed it.
    host.on_modal<frmSebu_Vivi_Confirmacao_QUENDA>(user);
    sales::quenda_services().acceptance_dialog("O1");
  }
  // Optional because it needs the session's connection, which exists only once the base SetUp has
  // run.
  std::optional<voq::test::ClockPin> clock_;
};

// Saving a date in the firm's own database does three things at once: it stores date, trimmed memo
// and purchase branch on the order, moves each item to position 11 with a log row, and adds a
// follow-up entry.
TEST_F(QuendaAcceptanceTest, TheFirmsAcceptanceKeepsThePurchaseBranchAndMovesTheItems) {
  Session().Database = "QUENDA_CAMBUI";
  accept([](frmSebu_Vivi_Confirmacao_QUENDA& d) {
    // The order's own branch is proposed while none was chosen.
    EXPECT_EQ(mod_Shared::BranchCodeOf(d.cboFilial_Faturamento), "001");
    d.dtpDate.user_pick(vb::DateTime::from_parts(2024, 5, 18));
    // The blanks around the text are there to show that the memo is stored trimmed.
    d.txtMemo.SetText(" aceito ");
    for (int i = 0; i < d.cboFilial_Faturamento.ListCount(); ++i)
      if (mod_Shared::BranchCodeOf(d.cboFilial_Faturamento, i) == "002")
        d.cboFilial_Faturamento.SetListIndex(i);
    d.cmdSave_Click();
  });
  EXPECT_EQ(text("SELECT vivi_confirmacao_data::text || '|' || vivi_confirmacao_memo || '|' ||"
                 " vivi_site_pc_faturamento FROM Sell_Order"),
            "2024-05-18 00:00:00|aceito|002");
  EXPECT_EQ(text("SELECT string_agg(seli_pkey || ':' || seli_selip_id, ',' ORDER BY seli_pkey)"
                 " FROM Sell_Order_Iten"),
            "I1:11,I2:11");
  // One log row for each item moved, with its new position, the session number set in SetUp and
  // the fixed note.
  EXPECT_EQ(text("SELECT string_agg(soipl_seli_fkey || ':' || soipl_selip_id || ':' ||"
                 " soipl_sessa_id || ':' || soipl_observacoes, ',' ORDER BY soipl_seli_fkey)"
                 " FROM Sell_Order_Iten_Position_Log"),
            "I1:11:77:GERADO VIA VOQMARN - FLUXO DE VENDAS,"
            "I2:11:77:GERADO VIA VOQMARN - FLUXO DE VENDAS");
  EXPECT_EQ(text("SELECT crmf_assunto FROM CRM_Follow_Up"),
            "VOQMARN 5.0: Informação de Aceite INSERIDA");

  // Removing the acceptance records it and leaves the items where they are; the stored
  // purchase branch is proposed.
  conn().execute("UPDATE Sell_Order_Iten SET seli_selip_id = 3");
  // The items were put at position 3 just before, so a save that moved them again would show up as
  // 11.
  accept([](frmSebu_Vivi_Confirmacao_QUENDA& d) {
    EXPECT_EQ(mod_Shared::BranchCodeOf(d.cboFilial_Faturamento), "002");
    EXPECT_EQ(d.txtMemo.Text(), "aceito");
    // An empty date is what turns the save into a removal; there is no separate command for it.
    d.dtpDate.user_clear();
    d.cmdSave_Click();
  });
  EXPECT_EQ(text("SELECT COALESCE(vivi_confirmacao_data::text, '-') FROM Sell_Order"), "-");
  EXPECT_EQ(text("SELECT string_agg(seli_selip_id::text, ',') FROM Sell_Order_Iten"), "3,3");
  EXPECT_EQ(text("SELECT count(*) FROM CRM_Follow_Up WHERE crmf_assunto LIKE '%REMOVIDA'"), "1");
}

// The first save goes through in another database, where the order is updated but its items keep
// their position. The second dialog is closed without saving.
TEST_F(QuendaAcceptanceTest, AnotherDatabaseAndCancelLeaveTheItemsAlone) {
  Session().Database = "QUENDA_CAMBUI_LOJA2";
  accept([](frmSebu_Vivi_Confirmacao_QUENDA& d) {
    d.dtpDate.user_pick(vb::DateTime::from_parts(2024, 5, 18));
    d.cmdSave_Click();
  });
  EXPECT_EQ(text("SELECT count(*) FROM Sell_Order_Iten_Position_Log"), "0");
  // No branch was chosen in the dialog, so the proposed one, the order's own, is what gets stored.
  EXPECT_EQ(text("SELECT vivi_site_pc_faturamento FROM Sell_Order"), "001");
  // The date is cleared and the dialog closed, so the removal must not reach the order.
  accept([](frmSebu_Vivi_Confirmacao_QUENDA& d) {
    d.dtpDate.user_clear();
    d.cmdClose_Click();
  });
  // The date of the first save is still there, and the single follow-up entry below is that save's
  // own.
  EXPECT_NE(text("SELECT COALESCE(vivi_confirmacao_data::text, '-') FROM Sell_Order"), "-");
  EXPECT_EQ(text("SELECT count(*) FROM CRM_Follow_Up"), "1");
}

}  // namespace
}  // namespace custom
