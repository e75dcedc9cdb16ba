// The Quenda entry form's totals: freight, expenses and discount shared over the lines (halves
// of a cent to the even cent, the last line taking the rest), the items' purchase cost as the
// commission issuer's base, and the issuer installments of the control, stored with the
// document in its one save transaction.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "custom/tests/quenda_entry_fixture.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/report_control.h"
#include "platform/vb/strings.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/sell_orders/sell_order_save_context.h"
#include "sales/tests/order_entry_fixture.h"

namespace custom {
namespace {

using namespace sales::order_entry::cells;
using sales::item_col;

class QuendaTotalsTest : public test::QuendaEntryTest {
 protected:
  void SetUp() override {
    QuendaEntryTest::SetUp();
    conn().execute_script(
        "INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('01000777', 'Emissora Ltda');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_venda,"
        " moty_pv, moty_orc_pv, moty_movi_esto) VALUES ('010062', '0062', 'VENDA DIRETA', 'S',"
        " 1, 1, 1, 0);"
        "INSERT INTO Sell_Order_Position (sopo_pkey, sopo_code, sopo_desc, sopo_default) VALUES"
        " ('SOP0000001', '001', 'PRONTA ENTREGA', 0), ('SOP0000002', '002', 'ENCOMENDA', 1),"
        " ('SOP0000003', '003', 'SERVIÇOS DE TERCEIROS', 0);"
        "UPDATE Product SET prod_buy__pric = 5000 WHERE prod_pkey = 'P1';");
  }

  // A line as the add button leaves it, without its checks.
  static void line(frmPedVenda_Quenda& f, const std::string& product, double qty, double price) {
    sales::ItemLine l;
    l.product_key = l.code = product;
    l.description = "Produto";
    l.qty = qty;
    l.unit_price = l.list_price = price;
    l.total = l.total_taxes = qty * price;
    l.warehouse_key = kWarehouse;
    f.Add_Item_Row(l);
  }
  static std::vector<double> column(frmPedVenda_Quenda& f, int col) {
    std::vector<double> values;
    for (const ui::ReportRecord* r : f.item_rows_in_order())
      values.push_back(std::round(number(*r, col) * 10000) / 10000);
    return values;
  }
  // An order of outside services (type "003") with its issuer at `percent` and one line of P1.
  std::unique_ptr<frmPedVenda_Quenda> outside_services(double qty, const std::string& percent) {
    auto f = with_header(2, "0062");
    line(*f, "P1", qty, 100);
    f->Set_Default_Tipo_Pedido("");
    f->perTerceiro_Emissor_Comissao.SetCode("777");
    f->perTerceiro_Emissor_Comissao.RaiseLookup(ui::kLookupCode);
    f->txtTerceiro_Comissao.SetText(percent);
    f->CalculaTotais(true);
    return f;
  }
  static void installment(frmPedVenda_Quenda& f, int days, double percent) {
    double value = 0;
    f.Pagto_Terceiros().Adicionar_Registro(days, vb::DateTime::from_parts(2026, 1, 1, 0, 0, 0),
                                           value, percent, "");
  }
  // The control's rows as "days:value:percent".
  static std::vector<std::string> control_rows(frmPedVenda_Quenda& f) {
    std::vector<std::string> rows;
    ui::ReportControl& grid = f.Pagto_Terceiros().rptParcelas;
    for (int i = 0; i < grid.Records().Count(); ++i) {
      const ui::ReportRecord& r = grid.Records().Record(i);
      rows.push_back(r.Item(uscQUENDA_Pagto_Terceiros::kDias).Caption() + ":" +
                     r.Item(uscQUENDA_Pagto_Terceiros::kValor).Caption() + ":" +
                     r.Item(uscQUENDA_Pagto_Terceiros::kPerc).Caption());
    }
    return rows;
  }
};

// Each case: the lines' quantities and prices, freight, expenses, discount and insurance typed,
// and the freight, expenses and discount shares of the lines in grid order.
TEST_F(QuendaTotalsTest, AdditionsAreSharedToTheEvenCentAndTheLastLineTakesTheRest) {
  struct Case {
    const char* name;
    std::vector<std::pair<double, double>> lines;
    const char *freight, *expenses, *discount, *insurance;
    std::vector<double> freight_shares, expense_shares, discount_shares;
  };
  const std::vector<std::pair<double, double>> eight(8, {1, 10});
  const Case cases[] = {
      {"thirds",
       {{1, 10}, {1, 10}, {1, 10}},
       "100,00",
       "0",
       "0",
       "0",
       {33.33, 33.33, 33.34},
       {0, 0, 0},
       {0, 0, 0}},
      // 0,125 goes to the even cent, 0,12; the eighth line takes 0,16.
      {"eighths",
       eight,
       "1,00",
       "0",
       "0",
       "0",
       {0.12, 0.12, 0.12, 0.12, 0.12, 0.12, 0.12, 0.16},
       std::vector<double>(8, 0),
       std::vector<double>(8, 0)},
      // 0,045 goes down to 0,04 and 0,015 up to 0,02, the even cents.
      {"weights",
       {{3, 1}, {1, 1}, {4, 1}},
       "0,12",
       "0",
       "0",
       "0",
       {0.04, 0.02, 0.06},
       {0, 0, 0},
       {0, 0, 0}},
      {"one line of nothing", {{0, 0}}, "10,00", "5,00", "2,50", "0", {10}, {5}, {2.5}},
      {"worth nothing: by line",
       {{1, 0}, {2, 0}, {3, 0}},
       "100,00",
       "0",
       "1,00",
       "0",
       {33.33, 33.33, 33.34},
       {0, 0, 0},
       {0.33, 0.33, 0.34}},
      {"freight below 0 shares nothing",
       {{1, 10}, {3, 10}},
       "-5,00",
       "4,00",
       "1,00",
       "0",
       {0, 0},
       {1, 3},
       {0.25, 0.75}},
      {"insurance is not shared",
       {{1, 10}, {1, 10}},
       "0",
       "0",
       "0",
       "50,00",
       {0, 0},
       {0, 0},
       {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto f = with_header(2, "VEND");
    for (const auto& [qty, price] : c.lines) line(*f, "P1", qty, price);
    f->txtFrete.SetText(c.freight);
    f->txtDespAcess.SetText(c.expenses);
    f->txtValor_Desconto.SetText(c.discount);
    f->txtValor_Seguro.SetText(c.insurance);
    f->CalculaTotais(true);
    EXPECT_EQ(column(*f, item_col::FreteRat), c.freight_shares);
    EXPECT_EQ(column(*f, item_col::DespRat), c.expense_shares);
    EXPECT_EQ(column(*f, item_col::DescontoRat), c.discount_shares);
  }
  // The insurance enters the document total all the same.
  auto f = with_header(2, "VEND");
  line(*f, "P1", 2, 10);
  f->CalculaTotais(true);
  const double before = frmPedVenda_Quenda::read_number(f->panTotal_Pedido.Caption());
  f->txtValor_Seguro.SetText("50,00");
  f->CalculaTotais(true);
  EXPECT_DOUBLE_EQ(frmPedVenda_Quenda::read_number(f->panTotal_Pedido.Caption()), before + 50);
}

// A customer chosen for a document with lines: the totals stay those of the lines, and the plan
// is built by the customer's own condition; a condition not found (unknown or not for sales)
// leaves no plan and the whole total pending; a customer without one keeps the condition typed.
TEST_F(QuendaTotalsTest, ChoosingACustomerKeepsTheTotalsWhateverItsCondition) {
  setting("VIVI_AUTO_PAGAMENTO", "1");
  conn().execute_script(
      "INSERT INTO Installmenting (tall_pkey, tall_desc, tall_inativo) VALUES"
      " ('01040', 'INATIVA', 1), ('01045', 'À VISTA', 0);"
      "INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_sequ, tald_days,"
      " tald_perc) VALUES ('D4', '01040', '1', 0, 100), ('D5', '01045', '1', 0, 100);");
  struct Case {
    const char* condition;  // the customer's
    int installments;
    const char* pending;
  } cases[] = {{"01045", 1, "0,00"},
               {"01099", 0, "200,00"},
               {"01040", 0, "200,00"},
               {nullptr, 3, "0,00"}};  // the 30/60/90 typed with the header
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition ? c.condition : "none");
    conn().execute("UPDATE Customer SET cust_tall_fkey = $1 WHERE cust_pkey = '01000001'",
                   {c.condition ? db::Value(c.condition) : db::Value::null()});
    auto f = with_header(2, "VEND");
    f->perInstallmenting.SetCode("030");
    f->perInstallmenting.RaiseLookup(ui::kLookupCode);
    line(*f, "P1", 2, 100);
    f->CalculaTotais(true);
    f->perCustomer.SetCode("000001");
    f->perCustomer.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(f->panTotal_Produtos.Caption(), "200,00");
    EXPECT_EQ(f->panTotal_Pedido.Caption(), "200,00");
    EXPECT_EQ(f->rptDuplicatas.Records().Count(), c.installments);
    EXPECT_EQ(f->panDuplicatas_Saldo.Caption(), c.pending);
  }
}

// The pick keeps the settings it read for the next pick; another workstation turning the
// customer's own condition off is seen by the very next pick, and turning it on again too.
TEST_F(QuendaTotalsTest, ASettingChangedByAnotherWorkstationIsSeenByTheNextPick) {
  setting("VIVI_AUTO_PAGAMENTO", "1");
  conn().execute_script(
      "INSERT INTO Installmenting (tall_pkey, tall_desc) VALUES ('01045', 'À VISTA');"
      "INSERT INTO Installmenting_Day (tald_pkey, tald_tall_fkey, tald_sequ, tald_days,"
      " tald_perc) VALUES ('D5', '01045', '1', 0, 100);"
      "UPDATE Customer SET cust_tall_fkey = '01045' WHERE cust_pkey = '01000001';");
  auto f = with_header(2, "VEND");
  line(*f, "P1", 2, 100);
  // Each pick after the condition 30/60/90 was typed again: on, the customer's own applies.
  for (const char* automatic : {"1", "0", "1"}) {
    SCOPED_TRACE(automatic);
    setting("VIVI_AUTO_PAGAMENTO", automatic);  // on the test's own connection
    f->perInstallmenting.SetCode("030");
    f->perInstallmenting.RaiseLookup(ui::kLookupCode);
    f->perCustomer.SetCode("000001");
    f->perCustomer.RaiseLookup(ui::kLookupCode);
    EXPECT_EQ(f->perInstallmenting.Code(), std::string(automatic) == "1" ? "045" : "030");
    EXPECT_EQ(f->rptDuplicatas.Records().Count(), std::string(automatic) == "1" ? 1 : 3);
  }
}

// The purchase cost counts only for outside services (type "003"); a line whose product has
// no purchase price adds nothing. The control's commission total is that cost times the
// issuer's percentage, and follows the percentage typed.
TEST_F(QuendaTotalsTest, TheIssuersCommissionIsItsShareOfThePurchaseCost) {
  auto f = outside_services(2, "10");
  line(*f, "P2", 3, 50);  // no purchase price
  f->CalculaTotais(true);
  EXPECT_EQ(f->lblCusto_Total.Caption(), "Custo Total: R$ 10.000,00");
  EXPECT_DOUBLE_EQ(f->Custo_Total(), 10000);
  EXPECT_DOUBLE_EQ(f->Total_Comissao(), 1000);
  EXPECT_EQ(f->Pagto_Terceiros().panDuplicatas_Total_Pedido.Caption(), "1.000,00");
  f->txtTerceiro_Comissao.SetText("2,5");
  EXPECT_EQ(f->Pagto_Terceiros().panDuplicatas_Total_Pedido.Caption(), "250,00");

  auto other = with_header(2, "VEND");
  line(*other, "P1", 2, 100);
  other->CalculaTotais(true);
  EXPECT_EQ(other->lblCusto_Total.Caption(), "Custo Total: R$ 0,00");
  EXPECT_DOUBLE_EQ(other->Custo_Total(), 0);
}

// Saved and loaded again: days and shares stored, each value from its share of the commission
// (12,5 % of 1.000,00 is 125,00). An order with receivables shows its installments read-only.
TEST_F(QuendaTotalsTest, IssuerInstallmentsAreStoredWithTheDocument) {
  for (long type : {1L, 2L}) {
    SCOPED_TRACE(type);
    const std::string p = type == 1 ? "sebu" : "vivi";
    auto f = with_header(type, "0062");
    line(*f, "P1", 2, 100);
    f->Set_Default_Tipo_Pedido("");
    f->perTerceiro_Emissor_Comissao.SetCode("777");
    f->perTerceiro_Emissor_Comissao.RaiseLookup(ui::kLookupCode);
    f->txtTerceiro_Comissao.SetText("10");
    f->CalculaTotais(true);
    installment(*f, 30, 12.5);
    installment(*f, 60, 87.5);
    f->cmdSave_Click();
    const std::string key = f->CurrentKey();
    ASSERT_FALSE(key.empty());
    EXPECT_EQ(
        scalar(
            "SELECT string_agg(trim_scale(que3p_dias)::text || ':' || trim_scale(que3p_perc)::text,"
            " ' ' ORDER BY que3p_id) FROM QUENDA_Terceiros_Parcelas WHERE que3p_" +
                p + "_fkey = $1",
            {db::Value(key)}),
        "30:12.5 60:87.5");
    if (type == 2)
      conn().execute(
          "INSERT INTO Account_ToReceive (tore_pkey, tore_cust_fkey, tore_vivi_fkey, tore_valu,"
          " tore_paid_valu, tore_valu_liqu) VALUES ('T1', '01000777', $1, 100, 0, 100)",
          {db::Value(key)});

    auto g = std::make_unique<frmPedVenda_Quenda>();
    g->SetTipoDocumento(type);
    g->SetCurrentKey(key);
    g->VoqLoad(key);
    EXPECT_EQ(control_rows(*g), (std::vector<std::string>{"30 Dias:R$ 125,00:12,5000%",
                                                          "60 Dias:R$ 875,00:87,5000%"}));
    EXPECT_EQ(g->Pagto_Terceiros().panDuplicatas_Saldo.Caption(), "0,00");
    const bool billed = type == 2;
    EXPECT_EQ(g->Pagto_Terceiros().cmdDuplicatas_ADD.Enabled(), !billed);
    EXPECT_EQ(g->txtTerceiro_Comissao.Enabled(), !billed);
  }
}

// The installments are written in the document's transaction: when they cannot be, nothing of
// the order is stored and the save says so.
TEST_F(QuendaTotalsTest, InstallmentsThatCannotBeStoredUndoTheWholeSave) {
  conn().execute_script(
      "CREATE FUNCTION pg_temp.refuse() RETURNS trigger LANGUAGE plpgsql AS"
      " $$BEGIN RAISE EXCEPTION 'parcela recusada'; END$$;"
      "CREATE TRIGGER refuse BEFORE INSERT ON QUENDA_Terceiros_Parcelas FOR EACH ROW EXECUTE"
      " FUNCTION pg_temp.refuse();");
  auto f = outside_services(2, "10");
  installment(*f, 30, 100);
  host.answer(ui::vbOK);  // "O documento não foi salvo." and the reason
  f->cmdSave_Click();
  EXPECT_TRUE(f->CurrentKey().empty());
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order"), "0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Iten"), "0");
}

// Two workstations saving their own installments of one order they both opened, at the same
// moment: one save goes through and the order keeps its whole set; the other is refused, as
// the order was saved elsewhere since it was opened, and writes nothing.
TEST_F(QuendaTotalsTest, TwoWorkstationsSavingOneOrdersInstallmentsLeaveOneSet) {
  std::string key;
  {
    auto f = outside_services(2, "10");
    installment(*f, 30, 100);
    f->cmdSave_Click();
    key = f->CurrentKey();
  }
  ASSERT_FALSE(key.empty());
  const std::vector<int> outcomes =
      voq::test::run_as_processes(2, [&](int i, const std::function<void()>& together) {
        become_workstation();
        ui_test::TestHost& station = *new ui_test::TestHost;
        auto f = std::make_unique<frmPedVenda_Quenda>();
        f->SetTipoDocumento(2);
        f->SetCurrentKey(key);
        f->VoqLoad(key);
        f->Pagto_Terceiros().Limpar();
        for (int n = 1; n <= 3; ++n) installment(*f, 100 * (i + 1) + n, n == 3 ? 34 : 33);
        together();
        station.answer(sales::kOrderChangedElsewhere, ui::vbOK);  // asked only of the later save
        f->cmdSave_Click();
        station.forget_answers();
        if (f->Sucess()) return 0;
        for (const std::string& text : station.dialog_texts())
          if (text == sales::kOrderChangedElsewhere) return 1;
        return 2;
      });
  ASSERT_EQ(outcomes[0] + outcomes[1], 1) << outcomes[0] << " " << outcomes[1];
  const std::string days = scalar(
      "SELECT string_agg(trim_scale(que3p_dias)::text, ' ' ORDER BY que3p_id) FROM "
      "QUENDA_Terceiros_Parcelas"
      " WHERE que3p_vivi_fkey = $1",
      {db::Value(key)});
  EXPECT_EQ(days, outcomes[0] == 0 ? "101 102 103" : "201 202 203");
}

// Enter in the control's fields walks the control's own entry (days, then its date), not the
// form's fields as well.
TEST_F(QuendaTotalsTest, EnterInTheControlIsTheControls) {
  auto f = outside_services(2, "10");
  uscQUENDA_Pagto_Terceiros& c = f->Pagto_Terceiros();
  f->Show();
  f->tabPedido_Orcamento.SetTab(6);
  c.txtDuplicatas_Dias.SetFocus();
  f->user_key(ui::vbKeyReturn);
  EXPECT_EQ(f->ActiveControl(), &c.dtpDuplicatas_Vencimento);
  f->user_key(ui::vbKeyReturn);
  EXPECT_EQ(f->ActiveControl(), &c.txtDuplicatas_Valor);
}

}  // namespace
}  // namespace custom
