// The delivery schedule through the headless Host: the lines each filter selects, the
// customer and order-number entries, and what the toolbar's delivery dialog writes back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "core/screens/forms/form_instances.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/format.h"
#include "sales/screens/deliveries/frmDataEntrega.h"
#include "sales/screens/deliveries/frmPedidos_Entrega.h"
#include "sales/tests/sales_flow_fixture.h"

namespace sales::test {
namespace {

using F = frmPedidos_Entrega;

// Orders of 2024-05-02, -10 and -20 (the clock pinned on 2024-05-20); O3's line is only partly
// invoiced, O1's wholly, O2's not at all.
class DeliveryScheduleTest : public SalesFlowTest {
 protected:
  // The base fixture comes first because the inserts and the clock pin both need its session and
  // connection. The form opens last, with the clock pinned and the rows in place, so whatever it
  // reads while opening is already there.
  void SetUp() override {
    SalesFlowTest::SetUp();
    // Today decides the default date range, so the pin has to precede Show. The session's
    // connection is handed over along with the date.
    clock_.emplace(vb::DateTime::from_parts(2024, 5, 20, 10),
                   std::initializer_list<db::Connection*>{&Session().Connection()});
    conn().execute_script(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_gera_nota) VALUES"
        " ('010002', '0002', 'REMESSA', 1), ('010003', '0003', 'ORCAMENTO', 0);");
    // Each item lands in a different invoicing state: I1 has 5 of 5 invoiced, I2 none of 4, and I3
    // has 4 of 10 invoiced with 1 cancelled, which leaves 5 pending.
    order("O1", "0000000001", "C1", "S1", 2);
    item("I1", "O1", "P1", 5, 10, "seli_qty_faturado = 5, seli_deli_date = '2024-06-01'");
    order("O2", "0000000002", "C2", "S2", 10, "vivi_moty_fkey = '010002'");
    item("I2", "O2", "P2", 4, 20, "seli_deli_date = '2024-05-31 18:00'");
    order("O3", "ABC-3", "C1", "S3", 20);
    item("I3", "O3", "P1", 10, 30,
         "seli_qty_faturado = 4, seli_qty_cancelado = 1, seli_cust_invo = 'PC-9',"
         " seli_deli_date = '2024-05-25'");
    form_ = &Forms().get<F>();
    form_->Show();
  }
  // Teardown reverses SetUp: the form goes while its session still exists, and the pin is released
  // before the base fixture tears down the connection it was given.
  void TearDown() override {
    Forms().unload<F>();
    clock_.reset();
    SalesFlowTest::TearDown();
  }
  // The item keys listed, in their order.
  std::vector<std::string> listed() {
    // The refresh reads the list under the filters as they stand, so a test sets its controls
    // first and calls this afterwards.
    form_->cmdRefreshGridPedido_Click();
    std::vector<std::string> keys;
    // List items count from 1, so the last valid index is ItemCount itself.
    for (int i = 1; i <= form_->lvwPedidos.ItemCount(); ++i)
      keys.push_back(form_->lvwPedidos.Item(i).SubItems(F::kSeliPkey));
    return keys;
  }
  // Clicks the line as a user would, so that the toolbar commands and SelectedItem have a current
  // line. It refreshes first, so the item must pass the filters in force.
  void select_line(const std::string& item) {
    form_->cmdRefreshGridPedido_Click();
    for (int i = 1; i <= form_->lvwPedidos.ItemCount(); ++i)
      if (form_->lvwPedidos.Item(i).SubItems(F::kSeliPkey) == item) {
        form_->lvwPedidos.user_click(form_->lvwPedidos.Item(i));
        return;
      }
    // FAIL returns only from this helper, which is why the helper is void; the calling test
    // records the failure and carries on.
    FAIL() << "no line " << item;
  }

  std::string text(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    return rs.EOF_() ? "<none>" : rs.Fields(0).Value().text_or_empty();
  }

  // Optional so that the pin can start in SetUp, once the connection exists, and end in TearDown
  // before the connection goes.
  std::optional<voq::test::ClockPin> clock_;
  // Owned by Forms(); it dangles once TearDown has unloaded the form.
  F* form_ = nullptr;
};

// One filter setting and the item keys it should list. The keys are compared as a vector, so their
// order counts as well.
struct FilterCase {
  const char* name;
  std::function<void(F&)> set;
  std::vector<std::string> expected;
};
// GoogleTest finds this by argument lookup and prints the case name; without it a failure would
// dump the struct's raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class DeliveryScheduleFilterTest : public DeliveryScheduleTest,
                                   public ::testing::WithParamInterface<FilterCase> {};

// SetUp has already opened the form with its defaults, so each case changes only the controls it
// is about.
TEST_P(DeliveryScheduleFilterTest, ListsTheLinesTheFiltersSelect) {
  GetParam().set(*form_);
  EXPECT_EQ(listed(), GetParam().expected);
}

// With today at 20 May the default start is 5 May, which drops O1 of 2 May. Cases that need I1 in
// the running therefore clear the start date first. An end before the start gives an empty list.
INSTANTIATE_TEST_SUITE_P(
    Filters, DeliveryScheduleFilterTest,
    ::testing::Values(
        // Emitted from 15 days before today through today, invoiced lines too.
        FilterCase{"Defaults", [](F&) {}, {"I2", "I3"}},
        FilterCase{"NoStartNoPeriod",
                   [](F& f) { f.dtpEmissaoInicio.SetValue(std::nullopt); },
                   {"I1", "I2", "I3"}},
        FilterCase{"EndBeforeStart",
                   [](F& f) { f.dtpEmissaoFinal.SetValue(vb::DateTime::from_parts(2024, 5, 1)); },
                   {}},
        // The whole end day counts: a line due at 18:00 of the 31st.
        FilterCase{"ByDeliveryThroughTheEndDay",
                   [](F& f) {
                     // The range now applies to the due date: I2 (31 May 18:00) and I3 (25 May)
                     // fall inside it, while I1, due on 1 June, falls outside.
                     f.optEntrega.SetValue(true);
                     f.dtpEmissaoFinal.SetValue(vb::DateTime::from_parts(2024, 5, 31));
                   },
                   {"I2", "I3"}},
        FilterCase{"Delivered",
                   [](F& f) {
                     f.dtpEmissaoInicio.SetValue(std::nullopt);
                     // Position 1 keeps wholly invoiced lines, here only I1 with 5 of 5.
                     f.cboPosicao.SetListIndex(1);
                   },
                   {"I1"}},
        FilterCase{"Partial",
                   [](F& f) {
                     f.dtpEmissaoInicio.SetValue(std::nullopt);
                     // Position 3 keeps lines invoiced in part: I3 with 4 of 10, but not I2 with
                     // none.
                     f.cboPosicao.SetListIndex(3);
                   },
                   {"I3"}},
        FilterCase{"Movement",
                   [](F& f) {
                     f.dtpEmissaoInicio.SetValue(std::nullopt);
                     // Only O2 was inserted with movement type 010002, so its item alone remains.
                     f.cboMovimento.user_select("0002 - REMESSA");
                   },
                   {"I2"}},
        FilterCase{"SortedByPending",
                   [](F& f) {
                     f.dtpEmissaoInicio.SetValue(std::nullopt);
                     // Ascending by pending quantity: I1 has 0, I2 has 4 and I3 has 5.
                     f.cboOrderPedido.user_select("Qtde Pendente");
                   },
                   {"I1", "I2", "I3"}},
        // A number with letters matches only an order numbered exactly so.
        FilterCase{"OrderNumbers",
                   [](F& f) {
                     f.dtpEmissaoInicio.SetValue(std::nullopt);
                     // The entry "1" is zero-filled and finds 0000000001, and the blanks around
                     // ABC-3 are dropped. The numbers added widen the selection, so the lines of
                     // both orders are listed.
                     f.txtPedido.SetText("1");
                     f.cmdAdd_Click();
                     f.txtPedido.SetText(" ABC-3 ");
                     f.cmdAdd_Click();
                   },
                   {"I1", "I3"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DeliveryScheduleTest, ALineShowsItsOrderAndQuantities) {
  form_->cmdRefreshGridPedido_Click();
  // The default filters list I2 and then I3, so the second line is I3 of order ABC-3.
  ui::ListItem& line = form_->lvwPedidos.Item(2);
  EXPECT_EQ(line.Text(), "ABC-3");
  EXPECT_EQ(line.SubItems(F::kEmissao), "20/05/2024");
  EXPECT_EQ(line.SubItems(F::kFaturado), vb::Format(4.0, "#,##0.00"));
  // Pending is ordered less invoiced less cancelled: 10 - 4 - 1 = 5.
  EXPECT_EQ(line.SubItems(F::kPendente), vb::Format(5.0, "#,##0.00"));
  EXPECT_EQ(line.SubItems(F::kEntrega), "25/05/2024");
  EXPECT_EQ(line.SubItems(F::kPdCliente), "PC-9");
  EXPECT_EQ(line.SubItems(F::kVendedor), "Rui");
}

TEST_F(DeliveryScheduleTest, CustomersEnteredByCodeNarrowTheListOnceEach) {
  conn().execute(
      "INSERT INTO Customer (cust_pkey, cust_code, cust_alia) VALUES ('01000001',"
      " '000001', 'Gama')");
  order("O4", "0000000004", "01000001", "S1", 20);
  item("I4", "O4", "P2", 1, 10);
  // The second round enters the same customer again and must leave the list with a single entry.
  for (int twice = 0; twice < 2; ++twice) {
    form_->txtCust_Code.SetFocus();
    form_->txtCust_Code.SetText("1");
    // The first Return completes the code to 000001, fetches the name and moves on to the name
    // field; the second adds the customer, empties the entry and goes back to the code.
    form_->user_key(ui::vbKeyReturn);
    EXPECT_EQ(form_->txtCust_Code.Text(), "000001");
    EXPECT_EQ(form_->txtCust_Desc.Text(), "Gama");
    EXPECT_EQ(form_->ActiveControl(), &form_->txtCust_Desc);
    form_->user_key(ui::vbKeyReturn);
    EXPECT_EQ(form_->txtCust_Desc.Text(), "");
    EXPECT_EQ(form_->ActiveControl(), &form_->txtCust_Code);
  }
  ASSERT_EQ(form_->cboCustDist.ListCount(), 1);
  // The customer's key is carried in the entry's text from character 150 on, behind the part meant
  // for reading.
  EXPECT_EQ(form_->cboCustDist.List(0).substr(150), "01000001");
  EXPECT_EQ(listed(), (std::vector<std::string>{"I4"}));
  form_->cmdLimparPedido_Click();
  EXPECT_EQ(form_->cboCustDist.ListCount(), 0);
}

TEST_F(DeliveryScheduleTest, ANumericOrderNumberIsZeroFilled) {
  form_->txtPedido.SetText("123");
  form_->cmdAdd_Click();
  EXPECT_EQ(form_->cboPedido.List(0), "0000000123");
  EXPECT_EQ(form_->txtPedido.Text(), "");
}

// The dialog writes only a change, clears the export date, and the line shows what it holds.
TEST_F(DeliveryScheduleTest, TheDeliveryDialogWritesOnlyAChange) {
  // A known export date makes a write detectable: it survives an unchanged save and turns null
  // after a changed one.
  conn().execute("UPDATE Sell_Order_Iten SET seli_expo_date = '2024-05-01' WHERE seli_pkey = 'I3'");
  select_line("I3");
  // The handler must be registered before the toolbar click, because the modal dialog opens and
  // closes within that click.
  host.on_modal<frmDataEntrega>([](frmDataEntrega& d) {
    EXPECT_EQ(d.txtPedidoCliente.Text(), "PC-9");
    d.cmdSalvar_Click();
  });
  form_->tbrPedidos.user_click("Prorrogar");
  EXPECT_EQ(text("SELECT seli_expo_date::date::text FROM Sell_Order_Iten WHERE seli_pkey = 'I3'"),
            "2024-05-01");

  host.on_modal<frmDataEntrega>([](frmDataEntrega& d) {
    d.txtPedidoCliente.SetText(" PC-9 ");  // blanks alone are a change; the text is trimmed
    d.cmdSalvar_Click();
  });
  form_->tbrPedidos.user_click("Prorrogar");
  // COALESCE is needed because joining a null with || would make the whole text null.
  EXPECT_EQ(text("SELECT COALESCE(seli_expo_date::text, 'NULL') || '|' || seli_cust_invo ||"
                 " '|' || seli_deli_date::date::text FROM Sell_Order_Iten WHERE seli_pkey = 'I3'"),
            "NULL|PC-9|2024-05-25");

  host.on_modal<frmDataEntrega>([](frmDataEntrega& d) {
    d.dtpData.user_pick(vb::DateTime::from_parts(2024, 7, 2));
    d.txtPedidoCliente.SetText("");
    d.cmdSalvar_Click();
  });
  form_->tbrPedidos.user_click("Prorrogar");
  // The leading bar proves that the emptied customer order is stored as an empty text; a null
  // would have made the whole result null.
  EXPECT_EQ(text("SELECT seli_cust_invo || '|' || seli_deli_date::date::text FROM"
                 " Sell_Order_Iten WHERE seli_pkey = 'I3'"),
            "|2024-07-02");
  // No refresh happens in between, so these values show that the dialog's result was put into the
  // selected line itself.
  ui::ListItem* line = form_->lvwPedidos.SelectedItem();
  EXPECT_EQ(line->SubItems(F::kEntrega), "02/07/2024");
  EXPECT_EQ(line->SubItems(F::kPdCliente), "");
}

TEST_F(DeliveryScheduleTest, LineCommandsNeedALine) {
  // The refresh fills the list but no line is clicked, so each command has to end without opening
  // a dialog.
  form_->cmdRefreshGridPedido_Click();
  for (const char* key : {"Detalhes", "Prorrogar", "Prorrogacao"})
    form_->tbrPedidos.user_click(key);
  EXPECT_TRUE(host.dialogs().empty());
}

}  // namespace
}  // namespace sales::test
