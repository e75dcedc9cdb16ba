#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "sales/sales_flow/sales_flow_store.h"
#include "sales/screens/sales_flow/flow_grids.h"
#include "sales/screens/sales_flow/frmFluxoVendas_New.h"
#include "sales/tests/sales_flow_fixture.h"

namespace sales::test {
namespace {

using flow::OrderPanel;

std::vector<std::string> numbers(const flow::Statement& st, int field) {
  std::vector<std::string> out;
  for (db::Recordset rs = flow::open(st); !rs.EOF_(); rs.MoveNext())
    out.push_back(rs.Fields(field).Value().text_or_empty());
  return out;
}

class SalesFlowFilterTest : public SalesFlowTest {
 protected:
  void SetUp() override {
    SalesFlowTest::SetUp();
    order("O1", "PED'01", "C1", "S1", 2);
    item("O1-1", "O1", "P1", 10, 5, "seli_cust_invo = 'REF%01'");
    order("O2", "0000000123", "C2", "S3", 20);
    item("O2-1", "O2", "P2", 1, 7, "seli_cust_invo = 'REFX01'");
    order("O3", "0000000200", "C1", "S3", 25);
    item("O3-1", "O3", "P2", 1, 7);
  }
};

// Typed text, quotes and wildcards included, is searched for as typed; one bound of a range or
// a start without an end never fails the query.
TEST_F(SalesFlowFilterTest, TypedTextAndRangesReachTheServerAsValues) {
  struct Case {
    const char* name;
    void (*set)(OrderPanel&);
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"nothing", [](OrderPanel&) {}, {"PED'01", "0000000123", "0000000200"}},
      {"quote", [](OrderPanel& p) { p.our_number = "D'01"; }, {"PED'01"}},
      {"percent matches itself", [](OrderPanel& p) { p.customer_order = "F%01"; }, {"PED'01"}},
      {"underscore matches itself", [](OrderPanel& p) { p.our_number = "_23"; }, {}},
      {"hostile text", [](OrderPanel& p) { p.our_number = "1' OR '1'='1"; }, {}},
      {"one bound of the range",
       [](OrderPanel& p) { p.number_from = "0000000100"; },
       {"PED'01", "0000000123", "0000000200"}},
      {"range compares texts",
       [](OrderPanel& p) {
         p.number_from = "0000000100";
         p.number_to = "0000000150";
       },
       {"0000000123"}},
      {"start without end",
       [](OrderPanel& p) { p.start = vb::DateTime::from_parts(2024, 5, 20); },
       {"0000000123", "0000000200"}},
      {"whole last day",
       [](OrderPanel& p) {
         p.start = vb::DateTime::from_parts(2024, 5, 1);
         p.end = vb::DateTime::from_parts(2024, 5, 20);
       },
       {"PED'01", "0000000123"}},
      {"customers", [](OrderPanel& p) { p.customers = {"C1"}; }, {"PED'01", "0000000200"}},
  };
  for (const Case& c : cases) {
    OrderPanel p;
    c.set(p);
    EXPECT_EQ(numbers(flow::order_list(p, {}, {}), 6), c.expected) << c.name;
  }
}

// A restricted seller's rows are chosen by the server: the other sellers' orders never arrive,
// in both parts of the shared list.
TEST_F(SalesFlowFilterTest, RestrictedSellerSeesOnlyHisSellersRows) {
  conn().execute("UPDATE Sell_Order SET vivi_sell2_fkey = 'S1' WHERE vivi_pkey = 'O3'");
  const flow::SellerScope scope{{"S1"}};
  EXPECT_EQ(numbers(flow::order_list({}, scope, {}), 6), std::vector<std::string>{"PED'01"});
  // Shared: O3 is listed for its second seller S1 only.
  EXPECT_EQ(numbers(flow::order_list({}, scope, {.shared = true}), flow::kOrdPart),
            (std::vector<std::string>{"V1", "V2"}));
  EXPECT_EQ(numbers(flow::order_items({}, scope, 0, true), 1), std::vector<std::string>{"PED'01"});
}

// Two sellers with equal aliases sharing 50/50 keep both rows, each with its half.
TEST_F(SalesFlowTest, SharedOrderKeepsBothEqualShares) {
  order("O1", "1", "C1", "S1", 2,
        "vivi_sell2_fkey = 'S2', vivi_sell_1_participacao_perc = 50,"
        " vivi_sell_2_participacao_perc = 50");
  item("O1-1", "O1", "P1", 2, 50);
  db::Recordset rs = flow::open(flow::order_list({}, {}, {.shared = true}));
  std::vector<std::string> totals;
  for (; !rs.EOF_(); rs.MoveNext())
    totals.push_back(rs.Fields(flow::kOrdTotalPedido).Value().to_currency().to_string() + "/" +
                     rs.Fields(flow::kOrdTotalProdutos).Value().to_currency().to_string());
  EXPECT_EQ(totals, (std::vector<std::string>{"50/50", "50/50"}));
}

// The value per position tab: each item rounded to cents before the sum.
TEST_F(SalesFlowTest, OrderValuePerPosition) {
  order("O1", "1", "C1", "S1", 2, "vivi_desp_acce = 1.239");
  item("O1-1", "O1", "P1", 10, 5, "seli_qty_cancelado = 3");
  order("O2", "2", "C1", "S1", 2);
  for (int i = 0; i < 3; ++i) item("O2-" + std::to_string(i), "O2", "P1", 0.333, 1);
  item("O2-x", "O2", "P1", 1, 10, "seli_comprimento = -2, seli_largura = 0.5");
  struct Case {
    const char* order;
    int tab;
    bool expenses;
    const char* expected;
  } cases[] = {{"O1", 0, false, "35"},
               {"O1", 5, false, "15"},
               {"O1", 1, false, "35"},
               {"O1", 0, true, "36.23"},
               {"O2", 0, false, "5.99"}};
  for (const Case& c : cases)
    EXPECT_EQ(
        flow::Calcular_Total_Pedido_Posicao(c.order, "", c.expenses, c.tab, false).to_string(),
        c.expected)
        << c.order << " tab " << c.tab;
}

// Deliveries: an item without a stock row stays once; a product with several serial rows
// appears once with their sum.
TEST_F(SalesFlowTest, DeliveriesKeepEveryItemOnce) {
  order("O1", "1", "C1", "S1", 2);
  item("I1", "O1", "P1", 5, 1);
  item("I2", "O1", "P2", 5, 1);
  conn().execute_script(
      "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_seri_numb, stoc_actu_qty, "
      "stoc_lock_qty)"
      " VALUES"
      " ('P2', 'A1', 'N1', 2, 0), ('P2', 'A1', 'N2', 3, 1);"
      "INSERT INTO Report_Quenda_Disp_Entrega (rard_vivi_fkey, rard_seli_fkey) VALUES"
      " ('O1', 'I1'), ('O1', 'I2');");
  db::Recordset rs = flow::open(flow::deliveries("", {}, {}));
  std::vector<std::string> rows;
  for (; !rs.EOF_(); rs.MoveNext())
    rows.push_back(rs.Fields(4).Value().text_or_empty() + " " +
                   rs.Fields(16).Value().text_or_empty() + " " +
                   rs.Fields(17).Value().text_or_empty());
  EXPECT_EQ(rows,
            (std::vector<std::string>{"000001 0 ** NÃO COMPROU **", "000002 6 ** DISPONÍVEL **"}));
}

class SalesFlowFormTest : public SalesFlowTest {
 protected:
  frmFluxoVendas_New& open() {
    Forms().unload<frmFluxoVendas_New>();
    frmFluxoVendas_New& form = Forms().get<frmFluxoVendas_New>();
    form.Show();
    return form;
  }
};

TEST_F(SalesFlowFormTest, ListsOrdersAndBudgetsOnRefresh) {
  order("O1", "0000000001", "C1", "S1", 2, "vivi_sopo_fkey = NULL");
  item("O1-1", "O1", "P1", 10, 5, "seli_criticidade = 1");
  budget("B1", "0000000007", "S1");
  frmFluxoVendas_New& form = open();
  EXPECT_EQ(form.orc.cboVendedor.List(0), "<TODOS>");
  EXPECT_EQ(form.orc.rptSint.Records().Count(), 1);  // listed on opening

  form.cmdRefreshGrid_Click(0);
  ASSERT_EQ(form.orc.rptSint.Records().Count(), 1);
  EXPECT_EQ(form.stdStatus.Panel(2).Text(), "1 orçamento encontrado...");
  ui::ReportRecord& b = form.orc.rptSint.Records().Record(0);
  EXPECT_EQ(b.Item(10).Caption(), "N/A");
  int visible = 0;
  for (int i = 0; i < form.orc.rptSint.Columns().Count(); ++i)
    visible += form.orc.rptSint.Columns().Column(i).Visible() ? 1 : 0;
  EXPECT_EQ(visible, 11);

  form.tabFluxo.SetTab(frmFluxoVendas_New::kTabPedido);
  form.cboMovimentType.SetListIndex(0);
  form.cmdRefreshGrid_Click(1);
  ASSERT_EQ(form.ped.rptSint.Records().Count(), 1);
  EXPECT_EQ(form.stdStatus.Panel(2).Text(), "1 pedido encontrado...");
  ui::ReportRecord& o = form.ped.rptSint.Records().Record(0);
  EXPECT_EQ(o.Item(6).BackColor(), 255);  // critical: the number white on red
  EXPECT_EQ(o.Item(flow::kOrdTotalProdutos).Caption(), "R$ 50,00");
  form.ped.tabSub.SetTab(1);
  EXPECT_EQ(form.stdStatus.Panel(2).Text(), "1 item de pedido encontrado...");
}

// A failing load is reported, ends the busy state and leaves the program running.
TEST_F(SalesFlowFormTest, FailedRefreshEndsTheBusyStateOnly) {
  frmFluxoVendas_New& form = open();
  conn().execute("ALTER TABLE Sell_Order_Budget RENAME COLUMN sebu_valu TO sebu_valu_old");
  host.answer(ui::vbOK);
  form.cmdRefreshGrid_Click(0);
  EXPECT_FALSE(host.ended());
  EXPECT_FALSE(form.bCarregando);
  EXPECT_NE(host.mouse_pointer(), ui::vbHourglass);
  EXPECT_FALSE(host.dialogs().empty());
}

TEST_F(SalesFlowFormTest, GoalsNeedASeller) {
  frmFluxoVendas_New& form = open();
  form.cboVendedor_Meta.SetListIndex(-1);
  host.answer(Voq_Proc::kTaskOk);
  form.cmdRefreshGrid_Meta_Click();
  ASSERT_FALSE(host.dialogs().empty());
  EXPECT_EQ(host.dialogs().back().instruction, "Vendedor Inválido");
}

}  // namespace
}  // namespace sales::test
