// The seven histories of the customer card on the real database: what each lists for a
// customer, the count as a limit, equal item lines once, the sales-only filter, the sales
// orders' seller restriction and which titles are open.
#include "registers/customer/customer_history_store.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tests/session_test.h"

namespace {

using registers::CustomerHistory;
using registers::CustomerHistoryRequest;

// Checks the queries behind the customer card's histories without any form. SetUp stores
// customers, sellers, movement types and invoices, and each test adds the further tables its
// history reads. A request built by of() goes through rows(), which runs the query, compares its
// fields with the declared columns and flattens each record into one text line; column() cuts a
// single field out of those lines. The expected lists therefore fix content, order and the column
// layout at once.
class CustomerHistoryStoreTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The sellers cover the flag combinations the sales order test needs: S1 is active without
    // sell_free_pv, S2 active with it, S3 inactive with it. Every item of an invoice that must not
    // be listed has its own description, so a wrongly included line shows in the failure text.
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc) VALUES"
        " ('01000001', '000001', 'ANA'), ('01000002', '000002', 'BETO');"
        "INSERT INTO Seller (sell_pkey, sell_alia, sell_inativo, sell_free_pv) VALUES"
        " ('S1', ' JOAO ', 0, 0), ('S2', 'MARIA', 0, 1), ('S3', 'INATIVO', 1, 1);"
        "INSERT INTO Moviment_Type (moty_pkey, moty_venda) VALUES ('V', 1), ('R', 0);"
        // Invoices: printed sales, a return, one not printed, one without seller, another
        // customer's; NF2 has two equal lines.
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_stat, fiou_date, fiou_docu_numb,"
        " fiou_cust_fkey, fiou_sell_fkey, fiou_moty_fkey) VALUES"
        " ('NF1', '4', '2026-01-10', '100', '01000001', 'S1', 'V'),"
        " ('NF2', '4', '2026-03-01', '101', '01000001', 'S2', 'V'),"
        " ('NF3', '4', '2026-02-01', '102', '01000001', 'S1', 'R'),"
        " ('NF4', '2', '2026-04-01', '103', '01000001', 'S1', 'V'),"
        " ('NF5', '4', '2026-04-02', '104', '01000001', NULL, 'V'),"
        " ('NF6', '4', '2026-04-03', '105', '01000002', 'S1', 'V');"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_desc,"
        " fiot_qty, fiot_unit_pric) VALUES"
        " ('I1', 'NF1', 'PARAFUSO', 2, 1.5), ('I2', 'NF2', 'PORCA', 3, 2),"
        " ('I3', 'NF2', 'PORCA', 3, 2), ('I4', 'NF2', 'ARRUELA', 1, 0.25),"
        " ('I5', 'NF3', 'DEVOLVIDO', 1, 1), ('I6', 'NF4', 'RASCUNHO', 1, 1),"
        " ('I7', 'NF5', 'SEM VENDEDOR', 1, 1), ('I8', 'NF6', 'OUTRO CLIENTE', 1, 1);");
  }

  // Each row as its columns' texts joined by "|" (NULL as "~").
  std::vector<std::string> rows(const CustomerHistoryRequest& request) {
    db::Recordset rs = registers::customer_history(conn(), request);
    // The declared columns and the query's fields are paired by position, so a field added to or
    // moved in only one of them fails here for every history that is read.
    const auto& columns = registers::customer_history_columns(request.history);
    EXPECT_EQ(rs.field_count(), static_cast<int>(columns.size()));
    // Bounded by both sizes, so a count mismatch is reported by the check above and does not index
    // past the end of the columns.
    for (int i = 0; i < rs.field_count() && i < static_cast<int>(columns.size()); ++i)
      EXPECT_EQ(rs.Fields(i).Name(), columns[i].caption);
    std::vector<std::string> out;
    for (; !rs.EOF_(); rs.MoveNext()) {
      std::string line;
      for (int i = 0; i < rs.field_count(); ++i) {
        const db::Value v = rs.Fields(i).Value();
        if (i) line += "|";
        // NULL and empty text must stay apart: an unpaid title has a NULL payment date, shown as
        // "~", while a title without a position has an empty text.
        line += v.is_null() ? "~" : v.text_or_empty();
      }
      out.push_back(line);
    }
    return out;
  }

  // Cuts one field out of the lines made by rows(), counting from zero. This works as long as no
  // seeded text contains the separator.
  std::vector<std::string> column(CustomerHistoryRequest request, int index) {
    std::vector<std::string> out;
    for (const auto& row : rows(request)) {
      size_t start = 0;
      // Each pass moves start just behind the next separator. For index 1 in
      // "10/01/2026|100|PARAFUSO" the first separator is at 10, so start becomes 11 and the field
      // is "100".
      for (int i = 0; i < index; ++i) start = row.find('|', start) + 1;
      // For the last field find returns npos; the length is then huge and substr cuts it at the
      // end of the line.
      out.push_back(row.substr(start, row.find('|', start) - start));
    }
    return out;
  }

  // The customer is fixed to the first one, and a limit left out means every line. The employee
  // key keeps its default, which the sales order test replaces to try the seller restriction.
  static CustomerHistoryRequest of(CustomerHistory h, std::optional<long> limit = std::nullopt,
                                   bool sales_only = false) {
    CustomerHistoryRequest r;
    r.history = h;
    r.customer_key = "01000001";
    r.limit = limit;
    r.sales_only = sales_only;
    return r;
  }
};

TEST_F(CustomerHistoryStoreTest, SalesInvoicesListPrintedItemLinesOnceNewestFirst) {
  // NF2's two PORCA lines are equal in every shown column and come out as one, still with quantity
  // 3 and total 6, not added up. Within one invoice the expected lines run by description, ARRUELA
  // before PORCA. NF4 is missing for its status, NF5 for its empty seller and NF6 for its
  // customer.
  EXPECT_EQ(rows(of(CustomerHistory::SalesInvoices)),
            (std::vector<std::string>{
                "01/03/2026|101|ARRUELA|1|0,25|0,25|MARIA",
                "01/03/2026|101|PORCA|3|2|6|MARIA",
                "01/02/2026|102|DEVOLVIDO|1|1|1|JOAO",
                "10/01/2026|100|PARAFUSO|2|1,5|3|JOAO",
            }));
  // The count limits item lines, not documents; the check box keeps sales only.
  EXPECT_EQ(column(of(CustomerHistory::SalesInvoices, 1), 2), std::vector<std::string>{"ARRUELA"});
  // NF3 disappears because its type R has moty_venda 0. Number 101 stays twice, since its two
  // remaining lines differ.
  EXPECT_EQ(column(of(CustomerHistory::SalesInvoices, std::nullopt, true), 1),
            (std::vector<std::string>{"101", "101", "100"}));
  // A customer not saved yet has no history.
  auto unsaved = of(CustomerHistory::SalesInvoices);
  // An empty key must give an empty result with the usual columns, because rows() still compares
  // the field count and the captions.
  unsaved.customer_key.clear();
  EXPECT_TRUE(rows(unsaved).empty());
}

TEST_F(CustomerHistoryStoreTest, BudgetsNeedAPositionAndASeller) {
  // B1 and B3 have a position and differ in movement type; B2 has everything but a position. B2
  // must be missing from both lists below, while B3 is missing only from the one limited to sales.
  conn().execute_script(
      "INSERT INTO Budget_Position (bupo_pkey, bupo_desc) VALUES ('P1', 'ABERTO');"
      "INSERT INTO Sell_Order_Budget (sebu_pkey, sebu_docu_numb, sebu_regi_date, sebu_cust_fkey,"
      " sebu_sell_fkey, sebu_moty_fkey, sebu_bupo_fkey) VALUES"
      " ('B1', '7', '2026-01-01', '01000001', 'S1', 'V', 'P1'),"
      " ('B2', '8', '2026-01-02', '01000001', 'S1', 'V', NULL),"
      " ('B3', '9', '2026-01-03', '01000001', 'S1', 'R', 'P1');"
      "INSERT INTO Sell_Order_Budget_Iten (sebi_pkey, sebi_sebu_fkey, sebi_prod_desc,"
      " sebi_qty_total, sebi_unit_pric) VALUES"
      " ('BI1', 'B1', 'MESA', 2, 10), ('BI2', 'B2', 'SEM POSICAO', 1, 1),"
      " ('BI3', 'B3', 'REMESSA', 1, 1);");
  // Newest first, with the total worked out per line: MESA is 2 x 10 = 20.
  EXPECT_EQ(rows(of(CustomerHistory::Budgets)), (std::vector<std::string>{
                                                    "03/01/2026|9|REMESSA|1|1|1|JOAO|ABERTO",
                                                    "01/01/2026|7|MESA|2|10|20|JOAO|ABERTO",
                                                }));
  EXPECT_EQ(column(of(CustomerHistory::Budgets, std::nullopt, true), 1),
            std::vector<std::string>{"7"});
}

TEST_F(CustomerHistoryStoreTest, SalesOrdersFollowTheUsersSeller) {
  // O1 has both payment terms and a carrier, the other two have neither. Each order belongs to a
  // different seller, so the order number alone tells which sellers the restriction let through.
  conn().execute_script(
      "INSERT INTO installmenting (tall_pkey, tall_desc) VALUES ('T1', ' 30 DIAS ');"
      "INSERT INTO carrier (carr_pkey, carr_code, carr_desc) VALUES ('C1', '001', 'RAPIDO');"
      "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_regi_date, vivi_cust_fkey,"
      " vivi_sell_fkey, vivi_moty_fkey, vivi_tall_fkey, vivi_carr_fkey) VALUES"
      " ('O1', '50', '2026-01-01', '01000001', 'S1', 'V', 'T1', 'C1'),"
      " ('O2', '51', '2026-01-02', '01000001', 'S2', 'V', NULL, NULL),"
      " ('O3', '52', '2026-01-03', '01000001', 'S3', 'V', NULL, NULL);"
      "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_prod_desc, seli_qty_total,"
      " seli_unit_pric) VALUES ('L1', 'O1', 'A', 1, 1), ('L2', 'O2', 'B', 1, 1),"
      " ('L3', 'O3', 'C', 1, 1);");
  // Missing payment terms or a missing carrier leave NULL columns and do not drop the order, and
  // neither does an inactive seller. The terms, stored as ' 30 DIAS ', arrive trimmed.
  EXPECT_EQ(rows(of(CustomerHistory::SalesOrders)), (std::vector<std::string>{
                                                        "03/01/2026|52|C|1|1|1|INATIVO|~|~",
                                                        "02/01/2026|51|B|1|1|1|MARIA|~|~",
                                                        "01/01/2026|50|A|1|1|1|JOAO|30 DIAS|RAPIDO",
                                                    }));
  struct Case {
    const char* employee;
    std::vector<std::string> orders;
  };
  // S2 and S3 both have sell_free_pv 1 and differ in sell_inativo, so the pair shows that the
  // inactive flag outweighs the freedom.
  const Case cases[] = {
      {"", {"52", "51", "50"}},    // no seller row: every order
      {"S1", {"50"}},              // active without the freedom
      {"S2", {"52", "51", "50"}},  // free to see every order
      {"S3", {"52"}},              // inactive: its own, whatever the freedom
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.employee);
    auto request = of(CustomerHistory::SalesOrders);
    // The employee key is compared with the seller keys; the customer and the other request fields
    // stay the same in each case.
    request.employee_key = c.employee;
    EXPECT_EQ(column(request, 1), c.orders);
  }
}

TEST_F(CustomerHistoryStoreTest, ContractPricesAndPendingVouchers) {
  // CP3 belongs to the other customer and must not appear. The vouchers cover an item with a
  // remainder, one with nothing left and one whose voucher has no seller.
  conn().execute_script(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES"
      " ('P1', ' 0001 ', 'BROCA'), ('P2', '0002', 'ALICATE');"
      "INSERT INTO Customer_Price (cupr_pkey, cupr_cust_fkey, cupr_prod_fkey, cupr_pric) VALUES"
      " ('CP1', '01000001', 'P1', 12.5), ('CP2', '01000001', 'P2', 3),"
      " ('CP3', '01000002', 'P2', 9);"
      "INSERT INTO Buyer_Account (buac_pkey, buac_code, buac_regi_date, buac_cust_fkey,"
      " buac_sell_fkey) VALUES ('V1', '10', '2026-01-05', '01000001', 'S1'),"
      " ('V2', '11', '2026-01-06', '01000001', NULL);"
      "INSERT INTO Buyer_Account_Iten (buai_pkey, buai_buac_fkey, buai_prod_bar__code,"
      " buai_prod_desc, buai_qty, buai_qty_fechado, buai_qty_cancelado) VALUES"
      " ('VI1', 'V1', ' 0001 ', 'BROCA', 5, 1, 1), ('VI2', 'V1', '0002', 'ALICATE', 2, 1, 1),"
      " ('VI3', 'V2', '0002', 'SEM VENDEDOR', 1, 0, 0);");
  // The prices run by description and not by bar code: ALICATE with 0002 comes before BROCA with
  // 0001. The blanks around ' 0001 ' are trimmed.
  EXPECT_EQ(rows(of(CustomerHistory::ContractPrices)),
            (std::vector<std::string>{"0002|ALICATE|3", "0001|BROCA|12,5"}));
  // The quantity is what remains after closing and cancelling: VI1 has 5 - 1 - 1 = 3. VI2 has 2 -
  // 1 - 1 = 0 and is left out, and VI3 is left out because its voucher has no seller.
  EXPECT_EQ(rows(of(CustomerHistory::PendingVouchers)),
            (std::vector<std::string>{"10|05/01/2026|0001|BROCA|3"}));
}

TEST_F(CustomerHistoryStoreTest, OpenTitlesAndTheFinancialHistory) {
  // The update first clears the discount flag on positions already in the database, leaving DESC
  // as the one discount position. D2 and D3 both have net value 0, and only D2, on DESC, counts as
  // open, with its face value 80. D1 has settling movements on 20 and 25 January and a later one
  // of a type that does not settle, so its payment date is the 25th. D3 must not use up a place in
  // the two-title financial list, although it is due after D1.
  conn().execute_script(
      "UPDATE Account_Position SET acpo_desconto_titulo = 0;"
      "INSERT INTO Account_Position (acpo_pkey, acpo_desc, acpo_desconto_titulo) VALUES"
      " ('DESC', 'DESCONTO', 1), ('CART', 'CARTEIRA', 0);"
      "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_quit) VALUES ('Q', true), ('J', false);"
      "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_docu_numb, tore_prin_date,"
      " tore_due__date, tore_valu, tore_valu_liqu, tore_paid_valu, tore_acpo_fkey) VALUES"
      " ('T1', '01000001', 'D1', '2026-01-01', '2026-02-01', 100, 60, 40, 'CART'),"
      " ('T2', '01000001', 'D2', '2026-01-01', '2026-01-15', 80, 0, 0, 'DESC'),"
      " ('T3', '01000001', 'D3', '2026-01-01', '2026-03-01', 50, 0, 50, 'CART'),"
      " ('T4', '01000001', 'D4', '2026-01-01', '2026-04-01', 30, 30, 0, NULL);"
      "INSERT INTO Account_ToReceive_Moviment (remo_pkey, remo_tore_fkey, remo_mofi_fkey,"
      " remo_movi_date) VALUES ('M1', 'T1', 'Q', '2026-01-20'), ('M2', 'T1', 'Q', '2026-01-25'),"
      " ('M3', 'T1', 'J', '2026-01-30');");
  // A discounted title without net value shows its face value; a paid one is not open.
  EXPECT_EQ(rows(of(CustomerHistory::OpenReceivables)), (std::vector<std::string>{
                                                            "01/01/2026|D2|15/01/2026|80|DESCONTO",
                                                            "01/01/2026|D1|01/02/2026|60|CARTEIRA",
                                                            "01/01/2026|D4|01/04/2026|30|",
                                                        }));
  // The latest titles first; the payment date is the latest settling movement.
  EXPECT_EQ(rows(of(CustomerHistory::Financial, 2)),
            (std::vector<std::string>{
                "01/01/2026|D4|01/04/2026|~||30|30|0",
                "01/01/2026|D1|01/02/2026|25/01/2026|CARTEIRA|100|"
                "60|40",
            }));
}

TEST_F(CustomerHistoryStoreTest, CountTexts) {
  // An absent limit, not a large number, stands for all lines.
  EXPECT_EQ(registers::customer_history_limit("TODOS"), std::nullopt);
  EXPECT_EQ(registers::customer_history_limit("20"), 20);
  // The word is matched by exact case. In lower case it is read as a number instead and gives 0,
  // which is a limit and not the absence of one.
  EXPECT_EQ(registers::customer_history_limit("todos"), 0);
}

}  // namespace
