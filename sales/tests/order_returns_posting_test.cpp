// The return of part of an order through the headless Host: the grid's limits on quantity and
// price, the checks before posting, the return order written in one transaction (negative
// lines counting only what came back, for this order alone), and the Quenda installation's
// product family rule and titles.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

#include "platform/testing/clock_pin.h"
#include "platform/vb/format.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"
#include "sales/screens/order_returns/frmPedVenda_Devolucao.h"
#include "sales/sell_orders/sell_order_services.h"
#include "sales/tests/sales_flow_fixture.h"

namespace sales::test {
namespace {

using R = frmPedVenda_Devolucao;

// Order 0000012345 of customer C1 (CNPJ 12.345.678/0001-90, also supplier D1) with a line of
// 10 at 10,00 and one of 4 at 5,00, and a participant of 5 % commission.
class OrderReturnTest : public SalesFlowTest {
 protected:
  void SetUp() override {
    SalesFlowTest::SetUp();
    // The pinned time is the registration time expected on the return order.
    clock_.emplace(vb::DateTime::from_parts(2024, 5, 20, 10),
                   std::initializer_list<db::Connection*>{&Session().Connection()});
    // The customer's document has punctuation and supplier D1 holds the bare digits of the same
    // number, so the supplier can be found only by comparing digits.
    conn().execute_script(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('A1', 'PRINCIPAL');"
        "UPDATE Customer SET cust_docu_01 = '12.345.678/0001-90' WHERE cust_pkey = 'C1';"
        "INSERT INTO Distributor (dist_pkey, dist_alia, dist_docu_01) VALUES"
        " ('D1', 'Alfa', '12345678000190'), ('D2', 'Dra. Lia', '111.222.333-44');"
        "UPDATE Moviment_Type SET moty_stat = 0, moty_pv = 1 WHERE moty_pkey = '010001';");
    order("S", "0000012345", "C1", "S1", 2, "vivi_memo = 'da venda', vivi_mofi_fkey = 'MF'");
    // The cancelled and to-be-invoiced quantities are set so that a return which copied them from
    // the sale would show it.
    item("L1", "S", "P1", 10, 10, "seli_qty_cancelado = 1, seli_qty_faturar = 3");
    item("L2", "S", "P2", 4, 5);
    conn().execute(
        "INSERT INTO Sell_Order_Participantes (sepa_pkey, sepa_vivi_fkey, sepa_dist_fkey,"
        " sepa_comissao) VALUES ('SP1', 'S', 'D2', 5)");
  }
  void TearDown() override {
    // The dialog goes first, while the clock and the session it was opened under are still in
    // place.
    dialog_.reset();
    clock_.reset();
    SalesFlowTest::TearDown();
  }
  // Each call destroys the dialog of the call before, so a reference from an earlier open() must
  // not be used after the next one.
  R& open() {
    dialog_ = std::make_unique<R>();
    dialog_->Load();
    dialog_->VoqLoad("S");
    dialog_->Show();
    return *dialog_;
  }
  ui::ReportRow& row(R& d, int i) { return d.rptItens.Rows().Row(i); }
  // Gives back whether the grid accepted the value; a refused edit leaves the cell as it was.
  bool edit(R& d, int i, int column, const vb::Variant& value) {
    return d.rptItens.user_edit(row(d, i), d.rptItens.Columns().Column(column), value);
  }
  // Returns `qty` of line `i` at `price`, confirmed; the success told.
  void post(R& d, int i, double qty, double price) {
    ASSERT_TRUE(edit(d, i, R::kQtdeDevolvida, qty));
    ASSERT_TRUE(edit(d, i, R::kUnitarioDev, price));
    host.answer("Confirma geração do pedido de devolução?", ui::vbYes);
    host.answer("Devolução gerada com sucesso.", ui::vbOK);
    d.cmdAlterar_Click();
  }
  std::string text(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }
  long count(const std::string& sql) { return conn().open(sql).Fields(0).Value().to_long(); }

  std::optional<voq::test::ClockPin> clock_;
  std::unique_ptr<R> dialog_;
};

TEST_F(OrderReturnTest, TheDialogShowsTheOrderAndItsLines) {
  R& d = open();
  EXPECT_EQ(d.panPedido.Caption(), "0000012345");
  EXPECT_EQ(d.panCliente.Caption(), "Alfa");
  EXPECT_EQ(d.panEmissao.Caption(), "02/05/2024");
  EXPECT_EQ(d.cboTipoMovimento.ItemKey(d.cboTipoMovimento.ListIndex()), "010001");
  ASSERT_EQ(d.rptItens.Rows().Count(), 2);
  // Nothing is chosen for return at first, and the price starts at the order's own, which is also
  // its upper limit.
  EXPECT_EQ(row(d, 0).Record()->Item(R::kQtdeDevolvida).Value().to_double(), 0);
  EXPECT_EQ(row(d, 0).Record()->Item(R::kUnitarioDev).Value().to_double(), 10);
}

// One edit of one cell of the first line. An empty message, not a null pointer, means accepted, as
// the test reads its first character.
struct CellCase {
  const char* name;
  int column;
  vb::Variant typed;
  const char* message;  // "" when accepted
  double value;         // the cell's value afterwards
};
// GoogleTest finds this overload by the argument's namespace and prints the case name on a failure
// instead of the raw bytes.
void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class OrderReturnCellTest : public OrderReturnTest,
                            public ::testing::WithParamInterface<CellCase> {};

// Line 1 (10 ordered) of which 8 came back already: 2 are left to return.
TEST_P(OrderReturnCellTest, EditedCellsKeepToTheirLimits) {
  const CellCase& c = GetParam();
  // The earlier return is tied to the sale by vivi_devolucao_vivi_fkey and holds its quantity as
  // -8, so 10 - 8 = 2 remain. The unit cancelled on the line does not lower that limit.
  order("R0", "000012345D", "C1", "S1", 3, "vivi_devolucao_vivi_fkey = 'S'");
  item("R0-1", "R0", "P1", -8, 10);
  R& d = open();
  if (*c.message) host.answer(c.message, ui::vbOK);
  // An edit must be accepted exactly when its case has no message.
  EXPECT_EQ(edit(d, 0, c.column, c.typed), !*c.message);
  EXPECT_DOUBLE_EQ(row(d, 0).Record()->Item(c.column).Value().to_double(), c.value);
}

constexpr const char* kTooMuch =
    "A quantidade devolvida não pode superar a quatidade do pedido somada às devoluçõe sjá "
    "feitas para o item atual.";

// Exactly 2 is accepted and 2,5 is refused. Extra decimals are cut, so 1,239 becomes 1.23 and
// 9,999 becomes 9.99. After a refusal the cell is back at its opening value, 0 for the quantity
// and 10 for the price.
INSTANTIATE_TEST_SUITE_P(
    Cells, OrderReturnCellTest,
    ::testing::Values(CellCase{"QuantityLeft", R::kQtdeDevolvida, "2", "", 2},
                      CellCase{"QuantityOverWhatIsLeft", R::kQtdeDevolvida, "2,5", kTooMuch, 0},
                      CellCase{"QuantityCutNotRounded", R::kQtdeDevolvida, "1,239", "", 1.23},
                      CellCase{"QuantityNotANumber", R::kQtdeDevolvida, "x", "Valor Inválido.", 0},
                      CellCase{"PriceOfTheOrder", R::kUnitarioDev, "10", "", 10},
                      CellCase{"PriceOverTheOrders", R::kUnitarioDev, "10,01", "Valor Inválido.",
                               10},
                      CellCase{"PriceCut", R::kUnitarioDev, "9,999", "", 9.99}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OrderReturnTest, AReturnOrderHoldsOnlyWhatCameBack) {
  R& d = open();
  d.txtMemo.SetText(" avaria ");
  post(d, 0, 3, 9.5);
  // The sale is the only other order here, so excluding 'S' leaves just the return.
  db::Recordset r = conn().open(
      "SELECT vivi_pkey, vivi_docu_numb, vivi_valu, vivi_sell_fkey, vivi_memo, vivi_site,"
      " vivi_cust_fkey, vivi_mofi_fkey, vivi_regi_date::text AS d,"
      " COALESCE(vivi_confirmacao_data::text, 'NULL') AS c FROM Sell_Order WHERE vivi_pkey <> 'S'");
  ASSERT_FALSE(r.EOF_());
  // The return's number drops the first digit of the sale's and adds a D, keeping ten characters:
  // 0000012345 becomes 000012345D.
  EXPECT_EQ(r.Fields("vivi_docu_numb").Value().text_or_empty(), "000012345D");
  // 3 units at 9,50 make 28,50, held as a negative value.
  EXPECT_DOUBLE_EQ(r.Fields("vivi_valu").Value().to_double(), -28.5);
  EXPECT_EQ(r.Fields("vivi_sell_fkey").Value().text_or_empty(), "S1");  // no seller chosen
  // The memo is the one typed in the dialog, trimmed, and not the "da venda" of the sale.
  EXPECT_EQ(r.Fields("vivi_memo").Value().text_or_empty(), "avaria");
  EXPECT_EQ(r.Fields("vivi_site").Value().text_or_empty(), "001");
  EXPECT_EQ(r.Fields("vivi_cust_fkey").Value().text_or_empty(), "C1");
  EXPECT_EQ(r.Fields("vivi_mofi_fkey").Value().text_or_empty(), "MF");
  EXPECT_EQ(r.Fields("d").Value().text_or_empty(), "2024-05-20 10:00:00");
  const std::string key = r.Fields("vivi_pkey").Value().text_or_empty();
  // Quantity and total quantity are negative while the price stays positive. The three closing
  // zeros are the invoiced, cancelled and to-be-invoiced quantities, which start afresh. P2, with
  // nothing returned, has no line at all.
  EXPECT_EQ(text("SELECT string_agg(seli_prod_fkey || ':' || seli_qty::float8 || ':' ||"
                 " seli_qty_total::float8 || ':' || seli_unit_pric::float8 || ':' ||"
                 " seli_qty_faturado::float8 || seli_qty_cancelado::float8 ||"
                 " seli_qty_faturar::float8, ',') FROM Sell_Order_Iten WHERE seli_vivi_fkey = '" +
                 key + "'"),
            "P1:-3:-3:9.5:000");
  EXPECT_EQ(text("SELECT sepa_dist_fkey || ':' || sepa_comissao::float8 FROM"
                 " Sell_Order_Participantes WHERE sepa_vivi_fkey = '" +
                 key + "'"),
            "D2:5");
  // A posted return closes the dialog, but the object lives on until the next open(), so it can
  // still be asked.
  EXPECT_FALSE(d.loaded());

  // The second return shares the number and counts the first: 3 came back, 1 was cancelled.
  R& again = open();
  host.answer(kTooMuch, ui::vbOK);
  // The limit is now 10 - 3 = 7, so 7.01 is refused and exactly 7 can still be posted.
  EXPECT_FALSE(edit(again, 0, R::kQtdeDevolvida, 7.01));
  post(again, 0, 7, 10);
  EXPECT_EQ(count("SELECT COUNT(*) FROM Sell_Order WHERE vivi_docu_numb = '000012345D'"), 2);
}

// Another branch's order of the same number has returns of its own; they leave this one's
// limit alone.
TEST_F(OrderReturnTest, AnotherBranchsReturnsOfTheSameNumberDoNotCount) {
  order("X", "0000012345", "C1", "S1", 2, "vivi_site = '002'");
  order("XR", "000012345D", "C1", "S1", 3, "vivi_site = '002', vivi_devolucao_vivi_fkey = 'X'");
  // If these 9 units were counted, only 1 would be left and the edit of 10 below would be refused.
  item("XR-1", "XR", "P1", -9, 10);
  R& d = open();
  EXPECT_DOUBLE_EQ(d.Qtde_Devolvida_Anterior("P1"), 0);
  EXPECT_TRUE(edit(d, 0, R::kQtdeDevolvida, 10));
}

// A return posted meanwhile from another workstation is counted again when posting.
TEST_F(OrderReturnTest, TheLimitIsCheckedAgainWhenPosting) {
  R& d = open();
  // At this point all 10 can be returned, so 6 is accepted. The 5 units inserted next leave only
  // 5, and the quantity already in the grid is then too high.
  ASSERT_TRUE(edit(d, 0, R::kQtdeDevolvida, 6));
  order("R0", "000012345D", "C1", "S1", 3, "vivi_devolucao_vivi_fkey = 'S'");
  item("R0-1", "R0", "P1", -5, 10);
  // The question comes before the limit is counted again, so its reply is queued first.
  host.answer("Confirma geração do pedido de devolução?", ui::vbYes);
  host.answer(kTooMuch, ui::vbOK);
  d.cmdAlterar_Click();
  // The two orders are the sale and the inserted return; the refused posting added none, and the
  // dialog stays open for a correction.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Sell_Order"), 2);
  EXPECT_TRUE(d.loaded());
}

// The setup SQL takes away one thing the return needs, and choose tells whether a quantity is
// typed first. With neither, the empty choice itself is what gets refused.
struct RefusalCase {
  const char* name;
  const char* setup;
  bool choose;
  const char* message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class OrderReturnRefusalTest : public OrderReturnTest,
                               public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(OrderReturnRefusalTest, NothingIsWrittenWithoutWhatTheReturnNeeds) {
  const RefusalCase& c = GetParam();
  // The data is changed before the dialog opens, so the dialog never sees the complete state.
  if (*c.setup) conn().execute(c.setup);
  R& d = open();
  if (c.choose) ASSERT_TRUE(edit(d, 1, R::kQtdeDevolvida, 1));
  // No reply is queued for the confirmation, because these checks stop the posting before it is
  // asked.
  host.answer(c.message, ui::vbOK);
  d.cmdAlterar_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM Sell_Order"), 1);
}

// A document of a single space counts as not filled in. Without D1 no supplier has the customer's
// digits, since D2 carries another document.
INSTANTIATE_TEST_SUITE_P(
    Checks, OrderReturnRefusalTest,
    ::testing::Values(
        RefusalCase{"NothingChosen", "", false, "Selecione ao menos um item para devolução."},
        RefusalCase{"NoDocument", "UPDATE Customer SET cust_docu_01 = ' ' WHERE cust_pkey = 'C1'",
                    true,
                    "O cliente do pedido não possui o campo de CPF ou CNPJ preenchido. Corrija os "
                    "dados cadastrais e tente novamente."},
        RefusalCase{"NoSupplier", "DELETE FROM Distributor WHERE dist_pkey = 'D1'", true,
                    "Não foi possível localizar o fornecedor correspondente a esse cliente para "
                    "geração do contas a pagar da devolução. Gere o fornecedor antes de "
                    "prosseguir."}),
    [](const auto& info) { return std::string(info.param.name); });

// The Quenda installation: the participant is a customer too (by its document's digits), the
// product's family moves, and the titles are made inside the return's transaction.
class QuendaReturnTest : public OrderReturnTest {
 protected:
  void SetUp() override {
    OrderReturnTest::SetUp();
    // The database name is what turns on this installation's rules, so it is set before a test
    // opens the dialog.
    Session().Database = "quenda_cambui";
    // C9 has the bare digits of participant D2's document, which makes it the customer to charge.
    // The site's account is the cost centre expected on the payable.
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_alia, cust_docu_01) VALUES ('C9', 'Lia',"
        " '11122233344');"
        "UPDATE Product SET prod_fal3_fkey = '01010101', prod_service = 0 WHERE prod_pkey = 'P1';"
        "UPDATE Site SET site_default_acco_fkey = 'CC1' WHERE site_code = '001';");
    sell_order_services().add_participant_payable = [this](db::Connection&,
                                                           const ParticipantPayable& p) {
      payables.push_back(p);
      return payable_made;
    };
    // Receivables are always accepted; no test here needs one to be refused.
    flow::order_action_services().add_receivable = [this](const flow::OrderReceivable& r,
                                                          std::string&) {
      receivables.push_back(r);
      return true;
    };
  }
  void TearDown() override {
    sell_order_services().add_participant_payable = nullptr;
    flow::order_action_services().add_receivable = nullptr;
    OrderReturnTest::TearDown();
  }
  std::vector<ParticipantPayable> payables;
  std::vector<flow::OrderReceivable> receivables;
  bool payable_made = true;
};

TEST_F(QuendaReturnTest, TheReturnPaysTheCustomerAndChargesTheParticipant) {
  R& d = open();
  post(d, 0, 10, 10);  // -100,00
  ASSERT_EQ(payables.size(), 1U);
  // The amount is positive although the return order is negative: 10 x 10,00 = 100,00, owed to the
  // customer through its supplier record D1.
  EXPECT_EQ(payables[0].dist_fkey, "D1");
  EXPECT_EQ(payables[0].valor, vb::Currency::from_units(100));
  EXPECT_EQ(payables[0].descricao, "CREDITO DEVOLUÇÃO DO PV 000012345D");
  EXPECT_EQ(payables[0].cost_centre, "CC1");
  EXPECT_EQ(payables[0].cash_flow_fkey, "010010093");
  ASSERT_EQ(receivables.size(), 1U);
  // The participant gives back the 5 % commission: 5 % of 100,00 is 5,00, charged to C9.
  EXPECT_EQ(receivables[0].cust_fkey, "C9");
  EXPECT_EQ(receivables[0].valor, vb::Currency::from_units(5));
  EXPECT_EQ(receivables[0].descricao,
            "DEVOLUÇÃO DE PRESTAÇÃO DE SERVIÇO DO PROFISSIONAL SOBRE PV 000012345D (5%)");
  // Only the second pair of digits of the family changes, from 01 to 44; the rest of the code is
  // kept.
  EXPECT_EQ(text("SELECT prod_fal3_fkey FROM Product WHERE prod_pkey = 'P1'"), "01440101");
}

// A payable the engine refuses is told after the return was saved, in place of the success.
TEST_F(QuendaReturnTest, ARefusedPayableIsToldAfterTheReturnIsSaved) {
  payable_made = false;
  R& d = open();
  ASSERT_TRUE(edit(d, 1, R::kQtdeDevolvida, 1));
  host.answer("Confirma geração do pedido de devolução?", ui::vbYes);
  // Queued where post() would expect the success message, which is why this test does not use that
  // helper.
  host.answer(
      "Não foi possível gerar o título a pagar referente à devolução! Informe ao financeiro "
      "para geração manual.",
      ui::vbOK);
  d.cmdAlterar_Click();
  // The refused payable does not undo the return, and the participant is not charged afterwards.
  EXPECT_EQ(count("SELECT COUNT(*) FROM Sell_Order WHERE vivi_docu_numb = '000012345D'"), 1);
  EXPECT_TRUE(receivables.empty());
}

TEST_F(QuendaReturnTest, AParticipantWithoutCustomerStopsBeforeAnythingIsWritten) {
  conn().execute("DELETE FROM Customer WHERE cust_pkey = 'C9'");
  R& d = open();
  ASSERT_TRUE(edit(d, 1, R::kQtdeDevolvida, 1));
  // The message is a question offering to open the participant's record. With No, the posting ends
  // there and the sale remains the only order.
  host.answer(
      "O participante Dra. Lia não está cadastrado como cliente geração de contas a receber da "
      "devolução. Deseja detalhar seu cadastro?.",
      ui::vbNo);
  d.cmdAlterar_Click();
  EXPECT_EQ(count("SELECT COUNT(*) FROM Sell_Order"), 1);
}

}  // namespace
}  // namespace sales::test
