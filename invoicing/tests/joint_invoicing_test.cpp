// Orders invoiced together must agree on what goes on one document; the items of a product
// invoiced apart go on a document of their own, and the other items wait for the next run with
// their released quantities, whatever becomes of this one.
#include <gtest/gtest.h>

#include <functional>

#include "invoicing/tests/invoicing_fixture.h"

namespace invoicing::test {
namespace {

// Checks when several orders may share one document and what happens to items that may not. Orders
// that disagree are refused with one message and an unchanged footprint, except that a consumer
// invoice accepts different customers once a recipient is chosen. For products invoiced apart,
// Faturar reports through its last argument that items remain, and calling it again with the same
// order invoices them.
class JointInvoicingTest : public InvoicingTest {};

TEST_F(JointInvoicingTest, OrdersThatDifferStopTheRunWithTheRuleThatTheyBreak) {
  // differ changes the second order after both were released alike, so the pair disagrees on the
  // one point that the expected message names. Some cases also change a table that both orders
  // share.
  struct Case {
    const char* what;
    std::function<void(const std::string& second)> differ;
    const char* message;
  };
  // The plan cases separate three checks: deleting the rows changes the number of installments,
  // 99.5 keeps the number but changes the division, and 45 days keeps both and changes only the
  // term. The customer rule appears twice because the series model decides which message is given.
  const Case cases[] = {
      {"voucher",
       [&](const std::string&) { conn().execute("UPDATE Moviment_Type SET moty_vale = 1"); },
       "Um ou mais pedidos selecionados são de VALE, o que impede que sejam processados em "
       "conjunto. Selecione individualmente cada pedido e tente novamente."},
      {"series",
       [&](const std::string& o) {
         conn().execute("UPDATE Sell_Order SET vivi_seri = '2' WHERE vivi_pkey = $1", {o});
       },
       "Os pedidos selecionados não possuem a mesma série! Faturamento cancelado."},
      {"customer",
       [&](const std::string& o) {
         conn().execute("UPDATE Sell_Order SET vivi_cust_fkey = 'C2' WHERE vivi_pkey = $1", {o});
       },
       "Os pedidos selecionados não pertencem ao mesmo cliente! Faturamento cancelado."},
      {"customer on a consumer invoice, no recipient chosen",
       [&](const std::string& o) {
         conn().execute("UPDATE Fiscal_Series SET seri_modelo = '2'");
         conn().execute("UPDATE Sell_Order SET vivi_cust_fkey = 'C2' WHERE vivi_pkey = $1", {o});
       },
       "Os pedidos selecionados não pertencem ao mesmo cliente e nenhum foi selecionado. "
       "Faturamento cancelado."},
      {"movement type",
       [&](const std::string& o) {
         conn().execute("UPDATE Sell_Order SET vivi_moty_fkey = 'SERV' WHERE vivi_pkey = $1", {o});
       },
       "Os pedidos selecionados não possuem o mesmo Tipo de Movimento! Faturamento cancelado."},
      {"number of installments",
       [&](const std::string& o) {
         conn().execute("DELETE FROM Sell_Order_ToReceive WHERE seto_vivi_fkey = $1", {o});
       },
       "Os pedidos selecionados não possuem o mesmo Número de Parcelas! Faturamento cancelado."},
      {"division of a hand-made plan",
       [&](const std::string& o) {
         conn().execute(
             "UPDATE Sell_Order_ToReceive SET seto_perc = 99.5 WHERE seto_vivi_fkey = $1", {o});
       },
       "Os pedidos selecionados não possuem a mesma Divisão de Parcelas! Faturamento cancelado."},
      {"days",
       [&](const std::string& o) {
         conn().execute("UPDATE Sell_Order_ToReceive SET seto_days = 45 WHERE seto_vivi_fkey = $1",
                        {o});
       },
       "Os pedidos selecionados não possuem o mesmo Prazo de Vencimento! Faturamento cancelado."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The voucher flag and the series model apply to all orders, so they are put back before each
    // case; a flag left on would stop the later cases with the voucher message.
    conn().execute("UPDATE Moviment_Type SET moty_vale = 0");
    conn().execute("UPDATE Fiscal_Series SET seri_modelo = '55'");
    const std::string first = released_order({{"P1", 1, 10}});
    const std::string second = released_order({{"P1", 1, 10}});
    c.differ(second);
    const std::string before = footprint();
    host.clear_dialogs();
    host.answer(ui::vbOK);
    std::string key;
    EXPECT_FALSE(invoice({first, second}, key));
    EXPECT_EQ(host.dialog_texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(footprint(), before);
  }
}

TEST_F(JointInvoicingTest, AConsumerInvoiceOfSeveralCustomersGoesToTheChosenRecipient) {
  conn().execute("UPDATE Fiscal_Series SET seri_modelo = '2'");
  conn().execute(
      "INSERT INTO Customer (cust_pkey, cust_desc, cust_stat) VALUES ('01000777',"
      " 'Destinatário', 'SP')");
  const std::string first = released_order({{"P1", 1, 10}});
  const std::string second = released_order({{"P1", 1, 10}}, {{30, 100}}, "C2");
  // A run of its own is built here to supply the recipient callback. The callback returns 000777
  // while the customer is stored as 01000777, so the run has to complete the key with the 01
  // prefix before looking it up.
  InvoicingRun consumer(
      InvoicingScreen{.choose_recipient = [] { return std::optional<std::string>("000777"); }});
  std::string key;
  std::vector<std::string> requests;
  bool more = false;
  ASSERT_TRUE(consumer.Faturar({first, second}, key, true, requests, more))
      << ::testing::PrintToString(host.dialog_texts());
  // The document names neither order's customer: both key and name come from the chosen
  // recipient's register.
  EXPECT_EQ(scalar("SELECT fiou_cust_fkey || ':' || fiou_cust_desc FROM Fiscal_Document_Out"),
            "01000777:Destinatário");
}

TEST_F(JointInvoicingTest, ProductsInvoicedApartLeaveTheOtherItemsReleasedForTheNextRun) {
  // The flag sits on the product, so one order with P1 and P2 is enough to force a split: P1 goes
  // first and P2 is withheld.
  conn().execute("UPDATE Product SET prod_nf_isolada = 1 WHERE prod_pkey = 'P1'");
  const std::string order = released_order({{"P1", 2, 10}, {"P2", 3, 10}});

  // A run that fails after the document was written gives nothing away, withheld items
  // included.
  conn().execute(
      "CREATE FUNCTION refuse_title() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE"
      " EXCEPTION 'título recusado'; END $$;"
      "CREATE TRIGGER refuse_title BEFORE INSERT ON Account_ToReceive FOR EACH ROW EXECUTE"
      " FUNCTION refuse_title()");
  // Taken with the trigger already in place, so the comparison covers just what the failing run
  // did. The title insert is refused inside the run, and all that was written before it must be
  // undone.
  const std::string before = footprint();
  host.answer(ui::vbOK);
  host.answer(ui::vbOK);
  std::string key;
  EXPECT_FALSE(invoice({order}, key));
  EXPECT_EQ(footprint(), before);
  // The trigger has to go before the next run, which inserts titles for the same order.
  conn().execute("DROP TRIGGER refuse_title ON Account_ToReceive");

  std::vector<std::string> requests;
  bool more = false;
  // more comes back true because P2 was withheld. It is the caller's signal to call again; the run
  // itself makes just the one document.
  ASSERT_TRUE(run.Faturar({order}, key, true, requests, more));
  EXPECT_TRUE(more);
  EXPECT_EQ(scalar("SELECT string_agg(fiot_prod_fkey, ',') FROM Fiscal_Document_Out_Item"), "P1");
  // P2 keeps its released quantity and its reservation.
  EXPECT_EQ(scalar("SELECT trim_scale(seli_qty_faturar) FROM Sell_Order_Iten WHERE"
                   " seli_prod_fkey = 'P2'"),
            "3");
  // The release left P2 at 97 free and 3 reserved out of 100, and the first run must not touch
  // either figure.
  EXPECT_EQ(balance("P2"), "97/3");

  // The order is passed again unchanged; P1 has nothing left to invoice, so this run picks up P2
  // alone and clears more.
  ASSERT_TRUE(run.Faturar({order}, key, true, requests, more));
  EXPECT_FALSE(more);
  // Two documents exist by now, so the items are filtered by the key that this second run
  // returned.
  EXPECT_EQ(scalar("SELECT string_agg(fiot_prod_fkey, ',') FROM Fiscal_Document_Out_Item WHERE"
                   " fiot_fiou_fkey = $1",
                   {key}),
            "P2");
  EXPECT_EQ(balance("P2"), "97/0");
}

}  // namespace
}  // namespace invoicing::test
