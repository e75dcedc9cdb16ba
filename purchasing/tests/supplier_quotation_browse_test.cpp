// The supplier quotation browse from its menu command: the filters (price position, the
// request and order that used each quotation by its own number, the period and the
// requisitions), the commands the selection allows, deleting, and the ticked quotations of one
// supplier turned into a prepared quotation request or purchase order.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "core/screens/forms/form_instances.h"
#include "core/tests/session_test.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"
#include "purchasing/screens/quotations/frmProduct_Quotation_Maint.h"
#include "purchasing/screens/quotations/quotation_commands.h"
#include "shell/commands/command_registry.h"

namespace purchasing::quotations {
namespace {

// Seeds four quotations and opens the browse through its menu command. The tests set the filter
// controls, refresh, and compare the listed quotation numbers; message boxes and modal forms are
// answered through host.
class QuotationBrowseTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // Pins the time on the test's connection and on the session's own, so that the default period,
    // the current day, matches the seeded dates. It follows the base setup, which provides the
    // connections.
    clock_.emplace(vb::DateTime::from_parts(2026, 3, 5, 10, 0, 0),
                   std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    sign_in();
    conn().execute(
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc) VALUES ('P1', '1001',"
        " 'ARRUELA'), ('P2', '1002', 'BUCHA')");
    conn().execute(
        "INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_status) VALUES"
        " ('01000001', '000001', 'ALFA', '2'), ('01000002', '000002', 'BETA', '2')");
    // Q1 and Q2 of P1 (Q2 used by a request and an order), Q3 of P2 priced, Q4 from BETA,
    // registered the day before.
    conn().execute(
        "INSERT INTO Product_Quotation (proq_pkey, proq_id, proq_prod_fkey, proq_dist_fkey,"
        " proq_unit_pric, proq_regi_date, proq_data_cotacao, proq_qty, proq_entrega) VALUES"
        " ('Q1', 1, 'P1', '01000001', 0, '2026-03-05 09:00', '2026-03-01', 1, 7.9),"
        " ('Q2', 2, 'P1', '01000001', 0, '2026-03-05 09:00', '2026-03-01', 1, 0),"
        " ('Q3', 3, 'P2', '01000001', 12.5, '2026-03-05 23:59:59', '2026-03-01', 1, 0),"
        " ('Q4', 4, 'P2', '01000002', 0, '2026-03-04 08:00', '2026-03-05', 1, 0)");
    conn().execute(
        "INSERT INTO Quotation_Distributor (qudi_pkey, qudi_ente, qudi_site, qudi_code,"
        " qudi_docu_numb) VALUES ('S1', '01', '001', '000001', 'SC0503261')");
    // Use is linked by quotation number, not by key or product: this request item names quotation
    // 1, and the order item further down names 2. Both are for P1, so a link by product would mix
    // them up.
    conn().execute(
        "INSERT INTO Quotation_Distributor_Iten (qdit_pkey, qdit_qudi_fkey, qdit_prod_fkey,"
        " qdit_proq_id_atendido) VALUES ('SI1', 'S1', 'P1', 1)");
    conn().execute("INSERT INTO Buy_Order (buyo_pkey, buyo_docu_numb) VALUES ('B1', '000077')");
    conn().execute(
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_buyo_fkey, buoi_prod_fkey,"
        " buoi_proq_id_atendido) VALUES ('BI1', 'B1', 'P1', 2)");
  }
  // The form is held by Forms() and would survive into the next test. It goes first, while session
  // and database are still there, and the clock pin is released before the base closes the
  // connections it points to.
  void TearDown() override {
    Forms().unload<frmProduct_Quotation_Maint>();
    clock_.reset();
    SessionTest::TearDown();
  }
  // Runs the real menu command and then looks the form up among the open instances. The registry
  // can be local because the form is held by Forms(), not by the command.
  frmProduct_Quotation_Maint& open() {
    shell::CommandRegistry registry;
    add_supplier_quotation_commands(registry);
    (*registry.find("CALL_Compras_Cotacoes"))();
    return *Forms().find<frmProduct_Quotation_Maint>();
  }
  // Joins the quotation numbers in listed order, as in "1 2 4", so one comparison covers both
  // content and order. An empty list gives an empty text.
  static std::string ids(frmProduct_Quotation_Maint& f) {
    std::string out;
    for (int r = 0; r < f.rptCotacao.Records().Count(); ++r)
      out += (r ? " " : "") + f.rptCotacao.Records().Record(r).Item(1).Value().text_or_empty();
    return out;
  }
  // A control that does not exist counts as disabled.
  static bool enabled(frmProduct_Quotation_Maint& f, int id) {
    ui::CommandBarControl* c = f.bar_control(id);
    return c != nullptr && c->Enabled();
  }
  std::optional<voq::test::ClockPin> clock_;
  ui_test::TestHost host;
};

TEST_F(QuotationBrowseTest, FiltersListTheQuotationsByTheirOwnUse) {
  frmProduct_Quotation_Maint& f = open();
  EXPECT_EQ(f.rptCotacao.Records().Count(), 0);
  EXPECT_TRUE(enabled(f, 10));
  EXPECT_FALSE(enabled(f, 20));
  // With the default filters each quotation is hidden for its own reason: Q1 by its request, Q2 by
  // its order, Q3 by its price and Q4 by its registration the day before. Each case lifts some of
  // these. Q3, registered at 23:59:59, shows that the last day of the period counts to its end. By
  // quotation date the period matches Q4 alone, as the others are dated 1 March.
  struct Case {
    const char* what;
    std::function<void()> set;
    const char* listed;
  } cases[] = {
      // Q2 was used by an order only: the quotation of the highest number used does not hide Q1.
      {"padrão", [] {}, ""},
      {"todas as posições", [&] { f.optPosicao_Todas.SetValue(true); }, "3"},
      {"pedido todos",
       [&] {
         f.optPosicao_Todas.SetValue(true);
         f.optPC_Todas.SetValue(true);
       },
       "2 3"},
      {"solicitação emitida",
       [&] {
         f.optPosicao_Todas.SetValue(true);
         f.optPC_Todas.SetValue(true);
         f.optSC_Emitida.SetValue(true);
       },
       "1"},
      {"sem período",
       [&] {
         f.drgCadastro.SetStartDate(std::nullopt);
         f.optSC_Todas.SetValue(true);
         f.optPC_Todas.SetValue(true);
         f.optPosicao_Aberto.SetValue(true);
       },
       "1 2 4"},
      {"por data da cotação",
       [&] {
         f.optData_Cotacao.SetValue(true);
         f.optSC_Todas.SetValue(true);
         f.optPC_Todas.SetValue(true);
         f.optPosicao_Todas.SetValue(true);
       },
       "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Resets the filters first, so a case lists its own changes and does not build on the one
    // before.
    f.cmdLimpar_Click();
    c.set();
    f.cmdRefreshGrid_Click();
    EXPECT_EQ(ids(f), c.listed);
  }
  EXPECT_EQ(f.stdStatus.Panel(1).Text(), "1 cotação localizada...");
  f.cmdLimpar_Click();
  // Lifting both use filters brings back Q1 and Q2; Q3 stays out by price and Q4 by period.
  f.optSC_Todas.SetValue(true);
  f.optPC_Todas.SetValue(true);
  f.cmdRefreshGrid_Click();
  ASSERT_EQ(ids(f), "1 2");
  // The delivery of 7.9 is cut to whole days, not rounded to 8.
  EXPECT_EQ(f.rptCotacao.Records().Record(0).Item(9).Caption(), "7 Dias");
  EXPECT_EQ(f.rptCotacao.Records().Record(0).Item(10).Value().text_or_empty(), "SC0503261");
  EXPECT_EQ(f.rptCotacao.Records().Record(1).Item(11).Value().text_or_empty(), "000077");
}

TEST_F(QuotationBrowseTest, TickedQuotationsOfOneSupplierBecomeOneDocument) {
  frmProduct_Quotation_Maint& f = open();
  f.drgCadastro.SetStartDate(std::nullopt);
  f.optPosicao_Todas.SetValue(true);
  f.optSC_Todas.SetValue(true);
  f.optPC_Todas.SetValue(true);
  f.cmdRefreshGrid_Click();
  ASSERT_EQ(ids(f), "1 2 3 4");
  // Clears the four rows before ticking, so each call replaces the earlier selection. Rows count
  // from 0: rows 0 to 2 are Q1 to Q3 of ALFA, row 3 is Q4 of BETA.
  auto tick = [&](std::initializer_list<int> rows) {
    for (int r = 0; r < 4; ++r) f.rptCotacao.Records().Record(r).Item(0).SetChecked(false);
    for (int r : rows) f.rptCotacao.Records().Record(r).Item(0).SetChecked(true);
  };
  host.answer(
      "Nenhuma cotação foi marcada para que a solicitação pudesse ser gerada. Marque uma ou mais "
      "cotações do mesmo fornecedor e tente novamente.",
      ui::vbOK);
  f.Gerar_SC_Marcadas();
  // Q3 and Q4 have different suppliers, which is refused for a purchase order with the same
  // wording as for a request.
  tick({2, 3});
  host.answer(
      "As cotações marcadas para geração da solicitação não pertencem ao mesmo fornecedor. "
      "Marque cotações do mesmo fornecedor para que a solicitação possa ser gerada.",
      ui::vbOK);
  f.Gerar_PC_Marcadas();
  // Q1 and Q3 share a supplier, so the refusal now comes from Q1 having been used by a request
  // already.
  tick({0, 2});
  host.answer(
      "Uma ou mais cotações marcadas já geraram uma solicitação de cotação, não sendo permitido "
      "uma nova geração.",
      ui::vbOK);
  f.Gerar_SC_Marcadas();
  // Used by a request only, Q1 may still go into a purchase order.
  host.on_modal("frmProduct_Request", [](ui::Form& form) {
    auto& order = static_cast<frmProduct_Request&>(form);
    EXPECT_EQ(order.rptItens.Records().Count(), 2);
    order.Hide();
  });
  // The same two rows are still ticked, and both reach the prepared order as items.
  f.Gerar_PC_Marcadas();
}

TEST_F(QuotationBrowseTest, DeletingAsksAndReloads) {
  frmProduct_Quotation_Maint& f = open();
  f.drgCadastro.SetStartDate(std::nullopt);
  f.optSC_Todas.SetValue(true);
  f.optPC_Todas.SetValue(true);
  f.cmdRefreshGrid_Click();
  // The focus is set from code, so the command states are recalculated by hand before the delete
  // button is checked.
  f.rptCotacao.SetFocusedRow(f.rptCotacao.Rows().rows().front());
  f.Habilitar_Comandos();
  EXPECT_TRUE(enabled(f, 30));
  host.answer("Deseja excluir esse registro de cotação?", ui::vbNo);
  f.CommandBars_Execute(*f.bar_control(30));
  EXPECT_EQ(ids(f), "1 2 4");
  // Q1 is named by a request item, yet it can be deleted. The list is loaded again with the same
  // filters, leaving 2 and 4.
  host.answer("Deseja excluir esse registro de cotação?", ui::vbYes);
  f.CommandBars_Execute(*f.bar_control(30));
  EXPECT_EQ(ids(f), "2 4");
}

}  // namespace
}  // namespace purchasing::quotations
