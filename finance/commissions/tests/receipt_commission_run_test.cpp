// The commission on receipts computed into the work tables on the real database: the movement
// run by the title's customer's seller and by the invoice's seller (credit, debit and other
// kinds, the period's ends, titles without invoice), the item run gross and net of taxes (paid
// ratio, sellers, rate sources, an invoice whose receivables add up to nothing), simulation
// runs that consume only the simulation movements they read, and two workstations at once.
#include "finance/commissions/receipt_commission_run.h"

#include <gtest/gtest.h>

#include <thread>

#include "finance/commissions/tests/commission_test_fixture.h"

namespace finance::test {
namespace {

using commissions::Process_Item_Commission;
using commissions::Process_Movement_Commission;
using commissions::RateSource;
using commissions::ReceiptMode;
using commissions::ReceiptRun;
using commissions::SellerChoice;

class ReceiptRunTest : public CommissionTest {
 public:
  ReceiptRun run(ReceiptMode mode) const {
    ReceiptRun r;
    r.mode = mode;
    r.finance_types = {kPaid, kChargeback, kOther};
    r.from = vb::DateTime::from_parts(2026, 3, 1);
    r.to = vb::DateTime::from_parts(2026, 3, 31);
    r.workstation = "ESTACAO1";
    r.database_upper = "EMPRESA";
    return r;
  }
  std::string lines(const char* workstation = "ESTACAO1") {
    return text(
        "SELECT string_agg(concat_ws('|', acom_remo_fkey, acom_sell_fkey, acom_tipo,"
        " COALESCE(acom_base_comi::text, ''), acom_aliq_comi, COALESCE(round(acom_valo_comi,"
        " 6)::text, ''), acom_cust_desc), ';' ORDER BY acom_remo_fkey) FROM Account_Comission"
        " WHERE acom_comp_name = $1",
        workstation);
  }
};

TEST_F(ReceiptRunTest, TheMovementRunWritesOneLinePerCommissionableMovement) {
  invoice("NF1", "1000");
  receivable("T1", "1000", "NF1");
  receivable("T2", "300", nullptr);  // a title without invoice
  movement("M1", "T1", kPaid, "600");
  movement("M2", "T1", kChargeback, "100");
  movement("M3", "T1", kOther, "50");
  movement("M4", "T2", kPaid, "300");
  movement("M5", "T1", kPaid, "40", "2026-03-31 23:59:59");  // the last second of the period
  movement("M6", "T1", kPaid, "70", "2026-04-01 00:00:00");  // a day after it
  movement("M7", "T1", kFine, "10");                         // a type not chosen
  const char* invoice_lines =
      "M1|010010000001|C|600.0000|5.0000|30.000000|CLIENTE UM;"
      "M2|010010000001|d|-100.0000|5.0000|-5.000000|CLIENTE UM;"
      "M3|010010000001|X||5.0000||CLIENTE UM;"
      "M5|010010000001|C|40.0000|5.0000|2.000000|CLIENTE UM";
  const struct {
    const char* name;
    ReceiptMode mode;
    bool independent;
    std::string expected;
  } cases[] = {
      {"by the title's customer, invoiced titles", ReceiptMode::Title, false, invoice_lines},
      {"by the title's customer, every title", ReceiptMode::Title, true,
       "M1|010010000001|C|600.0000|5.0000|30.000000|CLIENTE UM;"
       "M2|010010000001|d|-100.0000|5.0000|-5.000000|CLIENTE UM;"
       "M3|010010000001|X||5.0000||CLIENTE UM;"
       "M4|010010000001|C|300.0000|5.0000|15.000000|CLIENTE UM;"
       "M5|010010000001|C|40.0000|5.0000|2.000000|CLIENTE UM"},
      {"by the invoice's seller", ReceiptMode::Invoice, true, invoice_lines},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReceiptRun r = run(c.mode);
    r.independent_titles = c.independent;
    Process_Movement_Commission(r);
    EXPECT_EQ(lines(), c.expected);
  }

  // On the due date, the titles due in the period count with every movement they have.
  conn().execute(
      "UPDATE Account_ToReceive SET tore_due__date = '2026-04-01' WHERE tore_pkey = 'T1'");
  ReceiptRun due = run(ReceiptMode::Title);
  due.due_date_basis = true;
  due.independent_titles = true;
  Process_Movement_Commission(due);
  EXPECT_EQ(lines(), "M4|010010000001|C|300.0000|5.0000|15.000000|CLIENTE UM");

  // Series restrict the invoice mode only to invoices of the ticked series.
  ReceiptRun series = run(ReceiptMode::Invoice);
  series.series = {"2"};
  Process_Movement_Commission(series);
  EXPECT_EQ(lines(), "");
}

TEST_F(ReceiptRunTest, TheItemRunWorksTheGrossAndNetCommissionOfEachItemAndSeller) {
  // The worked example, paid in full: 1 × 1000.00, IPI 10 %, ICMS 18 %, IPI in the ICMS base.
  invoice("NF1", "1000", kSeller2);
  item("NF1", "I1", "1", "1000", "5", "2", "01P1", "10", "18");
  receivable("T1", "600", "NF1");
  receivable("T2", "400", "NF1", "2026-05-10");  // due after the period: its payment counts too
  movement("M1", "T1", kPaid, "600");
  movement("M2", "T2", kPaid, "400");
  // Half paid, two items, the second of a product without a register.
  invoice("NF2", "1000", kSeller2);
  item("NF2", "I2", "2", "300", "4", "1");
  item("NF2", "I3", "1", "400", "4", "1", "01NOPE");
  receivable("T3", "1000", "NF2");
  movement("M3", "T3", kPaid, "500");
  // Not a sale, and an invoice whose receivables add up to nothing.
  invoice("NF3", "100", nullptr, "01D001");
  item("NF3", "I4", "1", "100");
  receivable("T4", "100", "NF3");
  movement("M4", "T4", kPaid, "100");
  invoice("NF4", "100");
  item("NF4", "I5", "1", "100");
  receivable("T5", "0", "NF4");
  movement("M5", "T5", kPaid, "0");
  conn().execute(
      "INSERT INTO Customer_Price (cupr_pkey, cupr_cust_fkey, cupr_prod_fkey, cupr_valu,"
      " cupr_perc_comissao) VALUES ('CP1', '01000001', '01P1', 1, 0)");

  ReceiptRun r = run(ReceiptMode::Item);
  r.sellers = SellerChoice::Both;
  long last = 0, of = 0;
  Process_Item_Commission(r, [&](long at, long count) {
    last = at;
    of = count;
  });
  EXPECT_EQ(last, 3);
  EXPECT_EQ(of, 3);
  EXPECT_EQ(
      text("SELECT string_agg(concat_ws('|', acin_fiot_fkey, acin_sell_indice,"
           " acin_valor_quitado, acin_valor_base_comissao_1, acin_valor_ipi, acin_valor_icms,"
           " acin_valor_icms_sobre_ipi, acin_valor_pis_cofins, acin_valor_base_comissao_liquido,"
           " acin_sell_comi, round(acin_valor_comissao, 6)), ';' ORDER BY acin_fiot_fkey,"
           " acin_sell_indice) FROM Account_Comission_Item_New"),
      "I1|1|1000.0000|1000.0000|90.9091|163.6364|16.3636|36.5000|692.5909|5.0000|34.629545;"
      "I1|2|1000.0000|1000.0000|90.9091|163.6364|16.3636|36.5000|692.5909|2.0000|13.851818;"
      "I2|1|500.0000|300.0000|0.0000|0.0000|0.0000|10.9500|289.0500|4.0000|11.562000;"
      "I2|2|500.0000|300.0000|0.0000|0.0000|0.0000|10.9500|289.0500|1.0000|2.890500;"
      "I3|1|500.0000|200.0000|0.0000|0.0000|0.0000|7.3000|192.7000|4.0000|7.708000;"
      "I3|2|500.0000|200.0000|0.0000|0.0000|0.0000|7.3000|192.7000|1.0000|1.927000;"
      "I5|1|0.0000|0.0000|0.0000|0.0000|0.0000|0.0000|0.0000|5.0000|0.000000");
  // The gross lines: the product-less item has none; nothing paid of NF4 makes a base of 0.
  EXPECT_EQ(text("SELECT string_agg(concat_ws('|', acci_fiot_fkey, acci_sell_fkey,"
                 " acci_base_comissao, acci_sell_comi, round(acci_valor_comissao, 6)), ';' ORDER BY"
                 " acci_fiot_fkey, acci_sell_fkey) FROM Account_Comission_Item"),
            "I1|010010000001|1000.0000|5.0000|50.000000;"
            "I1|010010000002|1000.0000|2.0000|20.000000;"
            "I2|010010000001|300.0000|4.0000|12.000000;"
            "I2|010010000002|300.0000|1.0000|3.000000;"
            "I5|010010000001|0.0000|5.0000|0.000000");

  // The rate sources: a special price at 0 falls back on the product's or the customer's rate.
  const struct {
    RateSource source;
    const char* rates;
  } sources[] = {{RateSource::Product, "7.0000,8.0000"}, {RateSource::Customer, "3.0000,4.0000"}};
  for (const auto& s : sources) {
    ReceiptRun rr = run(ReceiptMode::Item);
    rr.sellers = SellerChoice::Both;
    rr.rates = s.source;
    Process_Item_Commission(rr);
    EXPECT_EQ(text("SELECT string_agg(acci_sell_comi::text, ',' ORDER BY acci_sell_fkey) FROM"
                   " Account_Comission_Item WHERE acci_fiot_fkey = 'I1'"),
              s.rates);
  }
  conn().execute("UPDATE Customer_Price SET cupr_perc_comissao = 6.789");
  ReceiptRun special = run(ReceiptMode::Item);
  special.rates = RateSource::Product;
  Process_Item_Commission(special);
  EXPECT_EQ(text("SELECT acci_sell_comi::text FROM Account_Comission_Item WHERE acci_fiot_fkey ="
                 " 'I1'"),
            "6.7800");

  // Seller 2 only: the invoices without a second seller are left out.
  ReceiptRun second = run(ReceiptMode::Item);
  second.sellers = SellerChoice::Second;
  Process_Item_Commission(second);
  EXPECT_EQ(text("SELECT string_agg(DISTINCT acin_fiou_fkey || '/' || acin_sell_indice, ',')"
                 " FROM Account_Comission_Item_New"),
            "NF1/2,NF2/2");
}

TEST_F(ReceiptRunTest, ASimulationRunCountsAndConsumesOnlyTheSimulationMovementsItRead) {
  invoice("NF1", "1000");
  item("NF1", "I1", "1", "1000");
  receivable("T1", "1000", "NF1");
  movement("M1", "T1", kPaid, "300");
  movement("S1", "T1", kFine, "200", "2025-01-01 00:00:00", true);  // any type, any date
  // Another workstation posts a forecast while this one computes: it is left for the next run.
  db::Connection other(params());
  other.begin_transaction();
  other.execute(
      "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_mofi_fkey,"
      " remo_valu, remo_simulacao_comissao) VALUES ('S2', 'T1', '010002', 50, 1)");
  ReceiptRun r = run(ReceiptMode::Item);
  r.simulation = true;
  Process_Item_Commission(r);
  other.commit();
  EXPECT_EQ(text("SELECT acin_valor_quitado::text FROM Account_Comission_Item_New"), "200.0000");
  EXPECT_EQ(text("SELECT string_agg(remo_pkey, ',' ORDER BY remo_pkey) FROM"
                 " Account_ToReceive_Moviment"),
            "M1,S2");

  ReceiptRun m = run(ReceiptMode::Title);
  m.simulation = true;
  Process_Movement_Commission(m);
  EXPECT_EQ(lines(), "S2|010010000001|C|50.0000|5.0000|2.500000|CLIENTE UM");
  EXPECT_EQ(count("SELECT count(*) FROM Account_ToReceive_Moviment WHERE"
                  " remo_simulacao_comissao = 1"),
            0);
}

// Two workstations computing at the same moment each keep their own result.
TEST_F(ReceiptRunTest, TwoWorkstationsComputingAtOnceKeepTheirOwnLines) {
  invoice("NF1", "1000");
  receivable("T1", "1000", "NF1");
  movement("M1", "T1", kPaid, "600");
  Process_Movement_Commission(run(ReceiptMode::Title));  // an earlier result of ESTACAO1
  db::Connection a(params()), b(params());
  ReceiptRun first = run(ReceiptMode::Title), second = run(ReceiptMode::Invoice);
  first.connection = &a;
  second.connection = &b;
  second.workstation = "ESTACAO2";
  std::thread t1([&] {
    for (int i = 0; i < 5; ++i) Process_Movement_Commission(first);
  });
  std::thread t2([&] {
    for (int i = 0; i < 5; ++i) Process_Movement_Commission(second);
  });
  t1.join();
  t2.join();
  EXPECT_EQ(lines("ESTACAO1"), "M1|010010000001|C|600.0000|5.0000|30.000000|CLIENTE UM");
  EXPECT_EQ(lines("ESTACAO2"), "M1|010010000001|C|600.0000|5.0000|30.000000|CLIENTE UM");
}

}  // namespace
}  // namespace finance::test
