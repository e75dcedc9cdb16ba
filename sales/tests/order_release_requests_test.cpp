// What the invoicing screen opens for an order on its way to invoicing: the detail of a release
// request (its items, every item of its order, its remarks and transport data) and the due-date
// dialog of an installment with the payment types that fit the date.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "sales/screens/order_release/frmEdit_FatParcelas.h"
#include "sales/screens/order_release/frmSolicitacao_Detalhe.h"
#include "sales/screens/order_release/order_release_entries.h"
#include "sales/tests/sell_order_fixture.h"

namespace sales::test {
namespace {

// One order with two lines and two release requests: R1 belongs to the order, R2 to none. The
// installment tests below build on the same order.
class OrderReleaseRequestsTest : public SellOrderTest {
 protected:
  void SetUp() override {
    SellOrderTest::SetUp();
    // Codes, names and even the request's order key carry spaces around them, so the screen has to
    // trim both what it shows and what it looks up. The order's value has a third decimal to show
    // that it is cut, and the second line has no warehouse.
    conn().execute_script(
        "UPDATE Customer SET cust_code = ' 000001 ', cust_alia = ' CLIENTE UM ' WHERE"
        " cust_pkey = 'C1';"
        "INSERT INTO Sell_Order (vivi_pkey, vivi_docu_numb, vivi_cust_fkey, vivi_valu) VALUES"
        " ('O1', ' 0000000077 ', 'C1', 1000.009);"
        "INSERT INTO Sell_Order_Iten (seli_pkey, seli_vivi_fkey, seli_orde, seli_prod_bar__code,"
        " seli_prod_desc, seli_prod_unit, seli_qty, seli_qty_faturado, seli_qty_cancelado,"
        " seli_almx_fkey) VALUES ('I1', 'O1', 1, ' P1 ', 'Parafuso', 'UN', 10, 4, 1,"
        " 'AAAAAAAA-0000-0000-0000-000000000001'), ('I2', 'O1', 2, 'P2', 'Porca', 'PC',"
        " 1.23456, 0, 0, NULL);"
        "INSERT INTO Solicitacao_Liberacao (solbp_pkey, solbp_id, solbp_vivi_fkey,"
        " solbp_observacoes_nota, solbp_observacoes, solbp_peso_bruto, solbp_quantidade,"
        " solbp_especie) VALUES ('R1', 41, ' O1 ', ' entregar de manhã ', NULL, 12.5, 3,"
        " 'CAIXA'), ('R2', 42, NULL, 'sem pedido', NULL, NULL, NULL, NULL);"
        "INSERT INTO Solicitacao_Liberacao_Itens (solbi_solbp_fkey, solbi_seli_fkey, solbi_qtde)"
        " VALUES ('R1', 'I1', 5);");
  }
  // The caption of every cell of the grid, row by row, "|" between cells.
  static std::vector<std::string> rows(ui::ReportControl& grid) {
    std::vector<std::string> out;
    for (int r = 0; r < grid.Records().Count(); ++r) {
      std::string line;
      const ui::ReportRecord& rec = grid.Records().Record(r);
      // The separator is written before every cell but the first, so an empty last cell still
      // shows as a trailing "|".
      for (int c = 0; c < rec.ItemCount(); ++c) line += (c ? "|" : "") + rec.Item(c).display_text();
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(OrderReleaseRequestsTest, RequestShowsItsItemsEveryOrderItemAndItsData) {
  frmSolicitacao_Detalhe f;
  f.Load();
  // The request is opened by its number, solbp_id, and not by its key 'R1'.
  f.VoqLoad(41);
  EXPECT_EQ(f.txtSolicitacao.Text(), "41");
  EXPECT_EQ(f.txtPV.Text(), "0000000077");
  EXPECT_EQ(f.panCliente.Caption(), "000001 - CLIENTE UM");
  // The quantity is the 5 asked for in the request, not the 10 ordered on the line.
  EXPECT_EQ(rows(f.rptItens_Solicitacao),
            std::vector<std::string>{"P1|Parafuso|UN|5,00|Principal"});
  // The last quantity is what remains: 10 ordered - 4 invoiced - 1 cancelled = 5. Quantities show
  // two to four decimals, so 1.23456 is rounded to 1,2346, and the line without a warehouse ends
  // in an empty cell.
  EXPECT_EQ(rows(f.rptItens_PV),
            (std::vector<std::string>{"P1|Parafuso|UN|10,00|4,00|1,00|5,00|Principal",
                                      "P2|Porca|PC|1,2346|0,00|0,00|1,2346|"}));
  EXPECT_EQ(f.txtMemo_NF.Text(), "entregar de manhã");
  // A NULL remark shows as empty text.
  EXPECT_EQ(f.txtMemo_Solicitacao.Text(), "");
  EXPECT_EQ(f.txtPeso_Bruto.Text(), "12,5");
  EXPECT_EQ(f.txtQuantidade.Text(), "3");
  EXPECT_EQ(f.txtEspecie.Text(), "CAIXA");

  // Without an order: the request's own data, no header, no order items.
  frmSolicitacao_Detalhe g;
  g.Load();
  // With no order to read, even the request number stays empty, although the request itself was
  // found and its remark is shown.
  g.VoqLoad(42);
  EXPECT_EQ(g.txtMemo_NF.Text(), "sem pedido");
  EXPECT_EQ(g.txtSolicitacao.Text(), "");
  EXPECT_EQ(g.panCliente.Caption(), "");
  EXPECT_EQ(g.rptItens_PV.Records().Count(), 0);
}

class InstallmentDueDateTest : public OrderReleaseRequestsTest {
 protected:
  void SetUp() override {
    OrderReleaseRequestsTest::SetUp();
    // Today is fixed at 15/03/2024, with a time of day so that dates have to be compared without
    // it. The pin takes the session's connection as well, and TearDown releases it before the base
    // fixture ends.
    clock_.emplace(vb::DateTime::from_parts(2024, 3, 15, 10, 0, 0),
                   std::initializer_list<db::Connection*>{&Session().Connection()});
    // The types differ in acpa_tipo_uso: 1 is offered for every date, 2 for a later date and 3 for
    // today. The 99 days match no due date used here, so they show whether the installment was
    // written.
    conn().execute_script(
        "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_tipo_uso) VALUES"
        " ('001', 'DINHEIRO OU PRAZO', 1), ('002', 'BOLETO', 2), ('003', 'PIX', 3);"
        "INSERT INTO Sell_Order_ToReceive (seto_pkey, seto_vivi_fkey, seto_perc, seto_acpa_fkey,"
        " seto_days) VALUES ('T1', 'O1', 30, '002', 99);");
  }
  static std::vector<std::string> offered(frmEdit_FatParcelas& f) {
    std::vector<std::string> out;
    for (int i = 0; i < f.cboTipoPagamento.ListCount(); ++i)
      out.push_back(f.cboTipoPagamento.List(i));
    return out;
  }
  // A '-' stands for no payment type. The date and the days have no such substitute: if either
  // were NULL, the whole text would be NULL.
  std::string saved() {
    return scalar(
        "SELECT to_char(seto_date, 'DD/MM/YYYY') || ' ' || seto_days || ' ' ||"
        " COALESCE(seto_acpa_fkey, '-') FROM Sell_Order_ToReceive WHERE seto_pkey = 'T1'");
  }
  void TearDown() override {
    clock_.reset();
    OrderReleaseRequestsTest::TearDown();
  }
  std::optional<voq::test::ClockPin> clock_;
};

TEST_F(InstallmentDueDateTest, OffersTheTypesOfTheDateAndSavesDaysFromToday) {
  // A past date is raised to today, which gives 0 days and drops BOLETO from the list, so the
  // choice falls to "Nenhum" and the type is saved as NULL. From 15 March to 15 April there are 31
  // days, and BOLETO is still offered and kept.
  const struct Case {
    const char* name;
    vb::DateTime due;
    std::vector<std::string> offered;
    const char* selected;
    const char* saved;
  } cases[] = {
      {"yesterday becomes today",
       vb::DateTime::from_parts(2024, 3, 14),
       {"Nenhum", "DINHEIRO OU PRAZO", "PIX"},
       "Nenhum",
       "15/03/2024 0 -"},
      {"next month keeps the term type",
       vb::DateTime::from_parts(2024, 4, 15),
       {"Nenhum", "DINHEIRO OU PRAZO", "BOLETO"},
       "BOLETO",
       "15/04/2024 31 002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case saves the installment without a type, so each case puts '002' back before
    // opening the dialog.
    conn().execute("UPDATE Sell_Order_ToReceive SET seto_acpa_fkey = '002'");
    host.on_modal<frmEdit_FatParcelas>([&](frmEdit_FatParcelas& f) {
      // The date compared is the later of the requested date and today: 14 March gives 15 March,
      // and 15 April stays.
      EXPECT_EQ(f.dtpVencimento.Value()->date_part(), std::max(c.due, vb::Date()));
      EXPECT_EQ(f.dtpVencimento.MinDate(), vb::Date());
      EXPECT_EQ(offered(f), c.offered);
      EXPECT_EQ(f.cboTipoPagamento.Text(), c.selected);
      EXPECT_EQ(f.panValor.Caption(), "R$ 300,00");  // 1.000,00 cut, times 30 %
      // Leaving the unchanged date for "Salvar" keeps the chosen type.
      f.dtpVencimento.user_focus();
      f.cmdSalvar.user_click();
    });
    order_release::edit_installment_due_date("T1", c.due);
    EXPECT_EQ(saved(), c.saved);
  }
}

TEST_F(InstallmentDueDateTest, LeavingTheDateRefillsTheTypesAndCancelWritesNothing) {
  host.on_modal<frmEdit_FatParcelas>([&](frmEdit_FatParcelas& f) {
    // The date has to hold the focus first: the list is refilled on leaving it, which the focus on
    // the type list brings about.
    f.dtpVencimento.user_focus();
    f.dtpVencimento.SetValue(vb::DateTime::from_parts(2024, 3, 20));
    f.cboTipoPagamento.user_focus();
    EXPECT_EQ(offered(f), (std::vector<std::string>{"Nenhum", "DINHEIRO OU PRAZO", "BOLETO"}));
    // The dialog opened on today's date, where BOLETO is not offered, so its choice was already
    // lost. The refill offers BOLETO again but does not select it.
    EXPECT_EQ(f.cboTipoPagamento.Text(), "Nenhum");
    f.cmdCancelar.user_click();
  });
  order_release::edit_installment_due_date("T1", vb::Date());
  // The original 99 days show that cancelling left the installment as it was.
  EXPECT_EQ(scalar("SELECT seto_days::text FROM Sell_Order_ToReceive"), "99");

  frmEdit_FatParcelas unset;
  try {
    unset.Load();
    // Reaching this line means that Load() accepted a missing key. The error is caught by hand
    // because its description is compared as well.
    ADD_FAILURE() << "loaded without its key";
  } catch (const vb::RuntimeError& e) {
    EXPECT_EQ(e.description(), "Propriedade CurrentKey não setada!");
  }
}

}  // namespace
}  // namespace sales::test
