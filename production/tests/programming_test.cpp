// Programming a production order and posting it, through the order form's commands and the
// dialogs the program's start installs: the raw-material list, the sequence, the checks, the
// balance re-checked against another workstation, the used quantities and costs of the
// components and the unit cost of the product.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/ui/keyed_entries.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "production/orders/order_form_dialogs.h"
#include "production/orders/order_posting.h"
#include "production/programming/deviation_store.h"
#include "production/screens/programming/frmNota_Fiscal_OP_Romaneio.h"
#include "production/screens/programming/frmOP_Complemento_Desvio.h"
#include "production/screens/programming/frmOP_Moviment.h"
#include "production/screens/programming/frmOP_Moviment_Down_New.h"
#include "production/screens/programming/frmOP_Moviment_Romaneio.h"
#include "production/screens/programming/frmOP_Moviment_Romaneio_Detalhe.h"
#include "production/screens/programming/frmOP_Separation.h"
#include "production/screens/programming/frmRomaneio_Entrada.h"
#include "production/tests/order_form_fixture.h"
#include "security/rights/Cls_Security.h"
#include "security/tests/listed_pending_items.h"

namespace production::test {
namespace {

// P is made of 2 A and 3 B, bought at 5 and 7 into the raw-material warehouse, which is also
// the order's work-in-process warehouse; one entry and one exit transfer type exist.
class ProgrammingTest : public OrderFormTest {
 protected:
  // Replaces the lines of the sheet that P already has with 2 A and 3 B. This comes before add(),
  // so the order needs 20 of A and 30 of B. The request overrides two defaults of request():
  // ALMX-MP as the work-in-process warehouse, and valuation 1 instead of 2.
  void SetUp() override {
    OrderFormTest::SetUp();
    product("A", 4);
    product("B", 6);
    conn().execute("UPDATE Product SET prod_buy__pric = 40 WHERE prod_pkey = 'P'");
    conn().execute("DELETE FROM Product_Mount_Iten");
    sheet2();
    // As the only transfer type of their direction, TRE and TRS are preselected by the programming
    // dialog; a second exit type takes that away.
    conn().execute_script(
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_transf_almx) VALUES ('TRE', '901', 'Transf. entrada', 'E', 1, 1),"
        " ('TRS', '902', 'Transf. saída', 'S', 1, 1)");
    stock_in("A", kMP, 100, 5);
    stock_in("B", kMP, 100, 7);
    OrderRequest r = request("P", 10);
    r.sWIP_Almx_Fkey = kMP;
    r.eValorizacao = 1;
    order = add(r);
  }
  // Adds only the lines. sheet() would also insert the header FT-P, which is expected to be there
  // already.
  void sheet2() {
    int i = 0;
    for (const auto& [component, qty] : {std::pair<const char*, double>{"A", 2}, {"B", 3}})
      conn().execute(
          "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
          " prmi_order) VALUES (NEWID(), 'FT-P', $1, $2, $3)",
          {db::Value(component), db::Value(qty), db::Value(++i)});
  }
  // The raw-material list as "code need available shortage coverage" per row.
  static std::vector<std::string> list_of(frmOP_Moviment& d) {
    std::vector<std::string> out;
    for (const ui::ReportRow* row : d.rptMateriais.Rows()) {
      const ui::ReportRecord& r = *row->Record();
      std::string line = r.Item(0).Value().text_or_empty();
      // The displayed text is compared, not the number, so the expected strings also pin the three
      // decimals and the percent sign.
      for (int c = 3; c <= 6; ++c) line += " " + r.Item(c).display_text();
      out.push_back(line);
    }
    return out;
  }
  // A programming dialog as the order form opens it, for `maximum`.
  void open_programming(frmOP_Moviment& d, double maximum) {
    // The maximum and the order are given before the list is built. Here the maximum is passed by
    // hand; opened through the order form, the dialog gets it from there.
    d.Load();
    d.Qtde_Maxima(maximum);
    d.Pror_Pkey(order);
    d.Create_MP_List();
  }
  // Setting a value by code does not leave the field, so the lost-focus handler is called by hand;
  // the tests read the sequence and the material list after it.
  void type(frmOP_Moviment& d, double qty) {
    d.cboTipo.SetListIndex(0);
    d.txtQtde.SetValue(qty);
    d.txtQtde_LostFocus();
  }
  std::string order;
};

TEST_F(ProgrammingTest, TheOrderFormProgramsItsBalanceWithTheComponentAllocations) {
  frmOP f;
  open(f, order);
  // Handlers and answers are registered ahead of the action that needs them: the dialog opens
  // modally inside the command executed below, and this handler plays the user while the form
  // waits.
  host.on_modal<frmOP_Moviment>([&](frmOP_Moviment& d) {
    EXPECT_EQ(d.Qtde_Maxima(), 10);
    type(d, 4);
    // Units 1 to 4 of the order's 10. The needs in the list follow from the same 4: 4 × 2 = 8 of A
    // and 4 × 3 = 12 of B.
    EXPECT_EQ(d.txtSequencia.Text(), "1-4/10");
    // A: 80 free + 20 reserved, nothing programmed yet.
    EXPECT_EQ(list_of(d), (std::vector<std::string>{"C-A 8.000 100.000 0.000 100.00%",
                                                    "C-B 12.000 100.000 0.000 100.00%"}));
    EXPECT_EQ(ui::selected_key(d.cboEntrada), "TRE");
    host.answer("Confirma lançamento?", ui::vbYes);
    d.cmdSalvar_Click();
  });
  ui::CommandBarControls& bar = f.CommandBars_Progr.Item(1).Controls();
  f.CommandBars_Progr_Execute(bar.Item(1));
  EXPECT_EQ(f.lvwOP_Moviment.ItemCount(), 1);
  // TRS was not chosen in the handler: it comes from the preselection. The last field is the
  // session's user key.
  EXPECT_EQ(scalar("SELECT trim_scale(prom_qty) || '|' || prom_tipo || '|' || prom_qty_sequencia"
                   " || '|' || prom_entrada_almx_moty_fkey || '|' || prom_saida_almx_moty_fkey ||"
                   " '|' || prom_cuse_fkey FROM Production_Order_Moviment"),
            "4|1|1-4/10|TRE|TRS|0000000007");
  // Each component gets a consumption row allocated for the 4 units programmed, not for the 10
  // ordered.
  EXPECT_EQ(scalar("SELECT string_agg(prhy_prod_fkey || ':' || trim_scale(prhy_saldo_alocado) ||"
                   " ':' || prhy_tipo_valorizacao, ',' ORDER BY prhy_prod_fkey) FROM"
                   " Production_Order_Moviment_History"),
            "A:8:M,B:12:M");

  // The next programming starts after the first, and the 8 A still required come off A.
  frmOP_Moviment d;
  // 6 is what 10 − 4 leaves. The sequence goes on at 5, and 5 × 2 = 10 of A are needed.
  open_programming(d, 6);
  type(d, 5);
  EXPECT_EQ(d.txtSequencia.Text(), "5-9/10");
  EXPECT_EQ(list_of(d).front(), "C-A 10.000 92.000 0.000 100.00%");
}

TEST_F(ProgrammingTest, TheSaveRefusesWhatThePartsForbidAndWritesNothing) {
  // The maximum is the dialog's limit, qty the typed quantity, and kind tells whether a type is
  // chosen. The second case exceeds a balance of 0, the third a balance of 12.3 by only 0.05.
  struct Case {
    double maximum, qty;
    bool kind;
    const char* message;
  } cases[] = {
      {5, 1, false, "Preencha o campo TIPO corretamente primeiro."},
      {0, 1, true,
       "A quantidade programada não pode superar o saldo pendente de programação desta OP (Saldo "
       "Atual Pendente de Programação: 0)."},
      {12.3, 12.35, true,
       "A quantidade programada não pode superar o saldo pendente de programação desta OP (Saldo "
       "Atual Pendente de Programação: 12.3)."},
  };
  for (const Case& c : cases) {
    frmOP_Moviment d;
    open_programming(d, c.maximum);
    if (c.kind) d.cboTipo.SetListIndex(0);
    d.txtQtde.SetValue(c.qty);
    host.answer(c.message, ui::vbOK);
    d.cmdSalvar_Click();
    EXPECT_FALSE(d.Sucess());
  }
  // A second exit type: none is preselected, and an unseen save says so.
  conn().execute(
      "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_tipo, moty_movi_esto,"
      " moty_transf_almx) VALUES ('TRS2', '903', 'Outra saída', 'S', 1, 1)");
  frmOP_Moviment d;
  open_programming(d, 10);
  // Without messages the save asks for no confirmation, but a missing choice is still reported: an
  // answer is queued for that message and none for the confirmation.
  d.NoMessages(true);
  type(d, 2);
  host.answer(
      "Selecione os tipos movimentos utilizados nas transferências entre almoxarifados "
      "primeiro.",
      ui::vbOK);
  d.cmdSalvar_Click();
  // An empty key and an empty table: the refusal came before any schedule was written.
  EXPECT_TRUE(d.Prom_Pkey().empty());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order_Moviment"), "0");
  // 12.345 is compared as 12.34 and stored whole.
  d.cboSaida.SetListIndex(ui::find_key(d.cboSaida, "TRS"));
  d.Qtde_Maxima(12.34);
  d.txtQtde.SetValue(12.345);
  // The same dialog can go on after a refusal; choosing the exit type was all that was missing.
  d.cmdSalvar_Click();
  ASSERT_TRUE(d.Sucess());
  EXPECT_EQ(number("SELECT prom_qty FROM Production_Order_Moviment"), "12.345");
}

// A component short of stock covers nothing, never a negative share; a service always covers.
TEST_F(ProgrammingTest, ANegativeBalanceShowsItsShortageAndNoNegativeCoverage) {
  // Takes A to −5 free with nothing reserved, and turns B into a service.
  conn().execute(
      "UPDATE Stock SET stoc_actu_qty = -5, stoc_lock_qty = 0 WHERE stoc_prod_fkey = 'A';"
      "UPDATE Product SET prod_service = 1 WHERE prod_pkey = 'B'");
  frmOP_Moviment d;
  open_programming(d, 10);
  type(d, 5);
  // A needs 5 × 2 = 10 and has −5, so 10 + 5 = 15 are short and the coverage stops at 0 %. B needs
  // 15 and shows no stock, yet as a service it has no shortage.
  EXPECT_EQ(list_of(d), (std::vector<std::string>{"C-A 10.000 -5.000 15.000 0.00%",
                                                  "C-B 15.000 0.000 0.000 100.00%"}));
}

// Another workstation programs 6 of the 10 while the dialog is open: programming 5 more is
// refused with the balance now left, and 4 are accepted.
TEST_F(ProgrammingTest, AProgrammingSavedMeanwhileElsewhereLowersTheBalance) {
  frmOP_Moviment d;
  open_programming(d, 10);
  type(d, 5);
  // A second database connection plays the other workstation. Its row lock on the order holds up a
  // save that needs the same row, and the schedule it inserts stays invisible to others until the
  // commit.
  db::Connection other(params());
  other.begin_transaction();
  other.execute("SELECT 1 FROM Production_Order WHERE pror_pkey = $1 FOR UPDATE",
                {db::Value(order)});
  other.execute("INSERT INTO Production_Order_Moviment (prom_pror_fkey, prom_qty) VALUES ($1, 6)",
                {db::Value(order)});
  // The commit has to come from another thread, because this one is about to wait inside the save.
  // The 300 ms give the save time to reach the lock.
  std::thread commit([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.commit();
  });
  host.answer("Confirma lançamento?", ui::vbYes);
  host.answer(
      "Outra estação programou esta OP enquanto esta tela estava aberta. A quantidade programada "
      "não pode superar o saldo pendente de programação desta OP (Saldo Atual Pendente de "
      "Programação: 4).",
      ui::vbOK);
  // The confirmation is answered first; then the balance is found to be 10 − 6 = 4, and the 5 no
  // longer fit.
  d.cmdSalvar_Click();
  // Joined before the assertions: the thread uses the connection by reference, and destroying a
  // std::thread that is still joinable terminates the program.
  commit.join();
  EXPECT_FALSE(d.Sucess());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order_Moviment"), "1");
  d.txtQtde.SetValue(4);
  host.answer("Confirma lançamento?", ui::vbYes);
  d.cmdSalvar_Click();
  EXPECT_TRUE(d.Sucess());
}

// Programs all 10 units first, so its tests start from a saved schedule with 20 of A and 30 of B
// allocated and nothing used.
class PostingDialogTest : public ProgrammingTest {
 protected:
  void SetUp() override {
    ProgrammingTest::SetUp();
    frmOP_Moviment d;
    open_programming(d, 10);
    // Lets the save run without its confirmation, so no answer has to be queued here.
    d.NoMessages(true);
    type(d, 10);
    d.cmdSalvar_Click();
    prom = d.Prom_Pkey();
  }
  // The key is set before Show(), the end date after it. The test of the missing date opens the
  // dialog itself instead of calling this.
  void open_posting(frmOP_Moviment_Down_New& d) {
    d.Prom_Pkey(prom);
    d.Show();
    d.dtpEnd_Date.SetValue(day(6));
  }
  // Types a used quantity in the row of the component.
  bool edit_used(frmOP_Moviment_Down_New& d, int row, const std::string& text) {
    // Column 3 holds the used quantity. The result tells whether the grid took the edit; a refused
    // one may raise a message, whose answer must be queued beforehand.
    ui::ReportRow& r = d.rptDown.Rows().Row(row);
    return d.rptDown.user_edit(r, *d.rptDown.Columns().Find(3), vb::Variant(text));
  }
  std::string prom;
};

TEST_F(PostingDialogTest, TheOrderFormPostsWithTheUsedQuantitiesInOneTransactionWithTheStock) {
  // 90 + 30 = 120 minutes on equipment costing 60 an hour make 2 × 60 = 120, the amount the
  // dialog's caption shows and adds to the product's cost.
  conn().execute(
      "INSERT INTO Our_Equipments (ouqu_pkey, ouqu_custo_hora) VALUES ('EQ', 60);"
      "INSERT INTO Production_Order_Moviment_Detail (prmd_pkey, prmd_prom_fkey, prmd_ouqu_fkey,"
      " prmd_tempo_producao, prmd_tempo_setup) VALUES (NEWID(), '" +
      prom + "', 'EQ', 90, 30)");
  frmOP f;
  open(f, order);
  f.Show();
  f.user_activate();
  // The posting command works on the selected schedule, so the row is selected before it runs.
  f.lvwOP_Moviment.Item(1).SetSelected(true);
  host.on_modal<frmOP_Moviment_Down_New>([&](frmOP_Moviment_Down_New& d) {
    EXPECT_EQ(d.mvarSaldo_Pendente, 10);
    EXPECT_EQ(d.lblCusto_Apont.Caption(), "Custo sobre os Apontamentos: R$ 120.00");
    d.Show();
    d.dtpEnd_Date.SetValue(day(6));
    // The date is filled in, but no cost method is chosen yet, and the save stops there.
    host.answer(
        "Selecione o método de composição do custo final do produto fabricado antes de "
        "confirmar a baixa.",
        ui::vbOK);
    d.cmdSalvar_Click();
    d.optCusto_Medio.SetValue(true);
    // 22 A instead of 20; 0 is refused.
    host.answer("O valor preenchido é inválido para este campo.", ui::vbOK);
    EXPECT_FALSE(edit_used(d, 0, "0"));
    EXPECT_TRUE(edit_used(d, 0, "22"));
    // The deviation is used minus allocated: 22 − 20.
    EXPECT_EQ(d.rows()[0].deviation, 2);
    d.txtPerda.SetValue(2);
    // (22 × 5 + 30 × 7 + 120) / (10 − 2) good units.
    EXPECT_EQ(d.Custo_Unitario().to_double(), 55);
    host.answer("Confirma a baixa da programação selecionada?", ui::vbYes);
    // This second question comes up because a loss of 2 was typed; a posting without loss asks
    // only the first.
    host.answer(
        "ATENÇÃO! Você especificou um saldo de quebra/perda. Este saldo será subtraído do saldo "
        "gerado para o produto fabricado, mas não do saldo consumido nos componentes. Confirma "
        "esta posição?",
        ui::vbYes);
    d.cmdSalvar_Click();
    // Queued after the dialog's own save, since the message appears only when the form has carried
    // out the posting.
    host.answer(
        "Processo fabril concluído com sucesso. Para confirmar saldos e custos do produto "
        "acabado e componentes utilizados, verifique a posição dos mesmos através da Ficha "
        "Kardex.",
        ui::vbOK);
  });
  ui::CommandBarControls& bar = f.CommandBars_Progr.Item(1).Controls();
  // Finds the button by its parameter, so its position in the bar does not matter. The items count
  // from 1, hence the inclusive limit.
  for (int i = 1; i <= bar.Count(); ++i)
    if (bar.Item(i).Parameter() == "Produzir") f.CommandBars_Progr_Execute(bar.Item(i));
  // Per component: used, deviation, cost and valuation. The costs are the averages that the
  // purchases left, 5 and 7.
  EXPECT_EQ(scalar("SELECT string_agg(prhy_prod_fkey || ':' || trim_scale(prhy_saldo_utilizado) ||"
                   " ':' || trim_scale(prhy_saldo_desvio) || ':' || trim_scale(prhy_custo) || ':'"
                   " || prhy_tipo_valorizacao, ',' ORDER BY prhy_prod_fkey) FROM"
                   " Production_Order_Moviment_History"),
            "A:22:2:5:M,B:30:0:7:M");
  // The schedule keeps the gross 10; the loss of 2 is taken off only where the product enters
  // stock.
  EXPECT_EQ(number("SELECT prom_qty_produzido FROM Production_Order_Moviment"), "10");
  // The good 8 enter at (22 × 5 + 30 × 7 + 120) / 8.
  EXPECT_EQ(scalar("SELECT trim_scale(kard_qtde) || '@' || trim_scale(kard_custo) || ' ' ||"
                   " kard_almx_fkey FROM Kardex WHERE kard_prod_fkey = 'P'"),
            "8@55 ALMX-PA");
}

// When the stock posting fails, the components' rows keep what they held: both are written in
// one transaction.
TEST_F(PostingDialogTest, AFailedStockPostingKeepsNoUsedQuantity) {
  // X is neither E nor S, the kinds the other movement types have, so the issue of the components
  // fails.
  conn().execute("UPDATE Moviment_Type SET moty_tipo = 'X' WHERE moty_pkey = 'SAI'");
  frmOP_Moviment_Down_New d;
  // The dialog holds its component rows back and hands them over through history_rows(), so that
  // post_programming can write them together with the stock.
  d.WriteWithPosting(true);
  open_posting(d);
  d.optCusto_Medio.SetValue(true);
  ASSERT_TRUE(edit_used(d, 0, "500"));
  host.answer("Confirma a baixa da programação selecionada?", ui::vbYes);
  d.cmdSalvar_Click();
  ASSERT_TRUE(d.Sucess());
  PostingRequest q;
  q.order = order;
  q.programming = prom;
  // In order: produced, lost, unit cost, cost mode, end date and the component rows.
  q.answer = {d.Produzir(), d.Perda(), d.Custo_Unitario().to_double(), 1, day(6), d.history_rows()};
  q.finished_goods = kPA;
  q.work_in_process = kMP;
  bool posted = true;
  // A failed posting may come back as false or as an exception; both count as not posted.
  try {
    posted = post_programming(Session().Connection(), q);
  } catch (const std::exception&) {
    posted = false;
  }
  EXPECT_FALSE(posted);
  // Both rows still hold the 0 they had after programming, with no trace of the 500 typed for A.
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(prhy_saldo_utilizado)::text, ',' ORDER BY"
                   " prhy_prod_fkey) FROM Production_Order_Moviment_History"),
            "0,0");
}

TEST_F(PostingDialogTest, TheConfirmationRefusesBadInputBeforeWriting) {
  // Only B sends its allocation to deviation. The flag has to be set before the dialog loads its
  // rows, as it shapes the proposed quantities.
  conn().execute("UPDATE Product SET prod_op_auto_desvio = 1 WHERE prod_pkey = 'B'");
  frmOP_Moviment_Down_New d;
  d.Prom_Pkey(prom);
  d.Show();
  // A component whose allocation goes to deviation is proposed as unused, its deviation
  // the negative of what was allocated.
  EXPECT_EQ(d.rows()[1].used, 0);
  EXPECT_EQ(d.rows()[1].deviation, -30);
  // Each refusal is cleared in turn, and the next save meets the following check: missing date,
  // quantity above the balance, loss above the balance.
  host.answer("Informe a data da conclusão da fabricação.", ui::vbOK);
  d.cmdSalvar_Click();
  d.dtpEnd_Date.SetValue(day(6));
  d.optCusto_Medio.SetValue(true);
  d.txtQtde.SetValue(10.5);
  host.answer(
      "Você especificou um [Saldo Produzido]=10.5 superior ao [Saldo Pendente]=10. Essa "
      "operação não é permitida segundo os parâmetros atuais do sistema.",
      ui::vbOK);
  d.cmdSalvar_Click();
  d.txtQtde.SetValue(10);
  // Queued twice, as the message appears twice between typing 11 and the end of the save.
  host.answer("O saldo de perda ou quebra não pode exceder o saldo pendente [10 ]", ui::vbOK);
  host.answer("O saldo de perda ou quebra não pode exceder o saldo pendente [10 ]", ui::vbOK);
  d.txtPerda.SetValue(11);
  d.cmdSalvar_Click();
  EXPECT_FALSE(d.Sucess());
  // Counts the rows that differ from what the programming wrote; 0 means that no refused save
  // changed their valuation or used quantity.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order_Moviment_History WHERE"
                   " prhy_tipo_valorizacao <> 'M' OR prhy_saldo_utilizado <> 0"),
            "0");
  // Closing writes nothing and answers no posting.
  d.cmdFechar_Click();
  EXPECT_EQ(d.Produzir(), 0);
}

TEST_F(PostingDialogTest, ADeviationAboveTheLimitAsksForARelease) {
  conn().execute("UPDATE VOQ_Setting SET sett_valu = '10' WHERE sett_pkey = 'OP_DESVIO_MP'");
  frmOP_Moviment_Down_New d;
  open_posting(d);
  EXPECT_TRUE(edit_used(d, 0, "22"));  // 10 % of 20
  std::vector<std::string> listed;
  // Installs a factory whose dialog records the listed items in a local vector, and keeps the
  // previous one. That one must be put back before the vector goes out of scope, or a later dialog
  // would write through a dangling reference.
  auto saved_factory = security::set_pending_dialog_factory(
      [&listed] { return std::make_unique<security_test::ListedItems>(listed); });
  host.answer(security::kReleaseRefusedText, ui::vbOK);
  // 22.5 − 20 = 2.5 is 12.5 % of the allocated 20, while exactly 10 % passed above. With the
  // release refused, the row keeps the last accepted value, 22.
  EXPECT_FALSE(edit_used(d, 0, "22.5"));
  security::set_pending_dialog_factory(std::move(saved_factory));
  EXPECT_EQ(listed, std::vector<std::string>{"O desvio apontado no item [C-A]-[Produto A] foi de "
                                             "[12.5%] supera o máximo permitido(10%)."});
  EXPECT_EQ(d.rows()[0].used, 22);
}

}  // namespace
}  // namespace production::test

namespace production::test {
namespace {

class ShippingListTest : public ProgrammingTest {
 protected:
  // Goes through the grid as a user's typing would, so the column's checks run; false means that
  // the value was refused.
  bool edit(frmOP_Moviment_Romaneio& d, int row, int col, const std::string& text) {
    ui::ReportRow& r = d.rptMateriais.Rows().Row(row);
    return d.rptMateriais.user_edit(r, *d.rptMateriais.Columns().Find(col), vb::Variant(text));
  }
  // Code, then required, loaded, cancelled and pending, as displayed. Pending is what the other
  // two leave of the requirement, for instance 20 − 16 − 4 = 0.
  std::vector<std::string> balances(frmOP_Moviment_Romaneio& d) {
    std::vector<std::string> out;
    for (const ui::ReportRow* row : d.rptMateriais.Rows()) {
      std::string line = row->Record()->Item(0).Value().text_or_empty();
      for (int c = 3; c <= 6; ++c) line += " " + row->Record()->Item(c).display_text();
      out.push_back(line);
    }
    return out;
  }
};

TEST_F(ShippingListTest, ALoadedAndCancelledListIsSavedWithItsRowsAndTheNextShowsNothingPending) {
  frmOP_Moviment_Romaneio d;
  d.VoqLoad(order);
  d.Show();
  EXPECT_EQ(d.panDocumento.Caption(), "0000000001/1");
  EXPECT_EQ(balances(d), (std::vector<std::string>{"C-A 20.000 0.000 0.000 20.000",
                                                   "C-B 30.000 0.000 0.000 30.000"}));
  // With 4 cancelled, 20 − 4 = 16 remain to load: 16.5 is refused and 16 fills the line.
  EXPECT_TRUE(edit(d, 0, frmOP_Moviment_Romaneio::kColCancel, "4"));
  host.answer(
      "A quantidade informada é superior à [Quantidade Pendente] - [Quantidade Cancelada]. Para "
      "carregar uma quantidade acima da pendência, primeiro zere a [Quantidade Cancelada].",
      ui::vbOK);
  EXPECT_FALSE(edit(d, 0, frmOP_Moviment_Romaneio::kColLoad, "16.5"));
  EXPECT_TRUE(edit(d, 0, frmOP_Moviment_Romaneio::kColLoad, "16"));
  EXPECT_TRUE(edit(d, 1, frmOP_Moviment_Romaneio::kColLoad, "25"));
  host.answer(
      "A [Quantidade Cancelada] + [Quantidade Carregada] não pode superar a [Quantidade "
      "Pendente].",
      ui::vbOK);
  // 25 + 6 = 31 exceeds the 30 pending, while 25 + 5 = 30 uses them up exactly.
  EXPECT_FALSE(edit(d, 1, frmOP_Moviment_Romaneio::kColCancel, "6"));
  EXPECT_TRUE(edit(d, 1, frmOP_Moviment_Romaneio::kColCancel, "5"));
  host.answer("Valor inválido.", ui::vbOK);
  EXPECT_FALSE(edit(d, 1, frmOP_Moviment_Romaneio::kColCancel, "-1"));
  // Each line weighs by the share of its own total: 16/20 and 25/30.
  EXPECT_EQ(d.txtPercentual.Value(), 81.67);
  d.cmdSalvar_Click();
  ASSERT_TRUE(d.Success());
  // The percentage is the mean of the two shares, (80 + 83.33) / 2 = 81.67; pooling the
  // quantities, 41 of 50, would give 82. Shipping lists are stored with type 3, where the
  // programming dialog wrote 1.
  EXPECT_EQ(scalar("SELECT prom_tipo || '|' || prom_qty_sequencia || '|' ||"
                   " trim_scale(prom_perc_produto_acabado) || '|' || prom_romaneio_cancelado FROM"
                   " Production_Order_Moviment"),
            "3|0000000001/1|81.67|0");
  // The allocation is what was loaded; the cancelled 4 and 5 are kept as negative deviations.
  EXPECT_EQ(scalar("SELECT string_agg(prhy_prod_fkey || ':' || trim_scale(prhy_saldo_alocado) ||"
                   " ':' || trim_scale(prhy_saldo_desvio), ',' ORDER BY prhy_prod_fkey) FROM"
                   " Production_Order_Moviment_History"),
            "A:16:-4,B:25:-5");

  // The second list takes the rows of the first into account, so loaded and cancelled come back
  // and nothing is pending.
  frmOP_Moviment_Romaneio next;
  next.VoqLoad(order);
  next.Show();
  EXPECT_EQ(next.panDocumento.Caption(), "0000000001/2");
  EXPECT_EQ(balances(next), (std::vector<std::string>{"C-A 20.000 16.000 4.000 0.000",
                                                      "C-B 30.000 25.000 5.000 0.000"}));
  // With nothing cancelled in this list, loading past the pending quantity is a question and not a
  // plain refusal; answering No rejects the edit.
  host.answer("A quantidade informada é superior à quantidade pendente. Confirma?", ui::vbNo);
  EXPECT_FALSE(edit(next, 0, frmOP_Moviment_Romaneio::kColLoad, "2"));
  host.answer("Ao menos um item deve ser selecionado para carregamento.", ui::vbOK);
  next.cmdSalvar_Click();
  EXPECT_FALSE(next.Success());
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order_Moviment"), "1");
}

// Another workstation saves a programming of the order while this list is saved: the list is
// numbered after it, never with the same sequence.
TEST_F(ShippingListTest, TwoListsSavedAtOnceGetDistinctSequences) {
  frmOP_Moviment_Romaneio d;
  d.VoqLoad(order);
  d.Show();
  host.answer("Deseja carregar todo o saldo pendente preenchendo automaticamente?", ui::vbYes);
  d.cmdPreencher_Pendente_Click();
  EXPECT_EQ(d.txtPercentual.Value(), 100);
  db::Connection other(params());
  other.begin_transaction();
  other.execute("SELECT 1 FROM Production_Order WHERE pror_pkey = $1 FOR UPDATE",
                {db::Value(order)});
  // The rival list takes 0000000001/1, the number this one would get if it were saved first.
  other.execute(
      "INSERT INTO Production_Order_Moviment (prom_pror_fkey, prom_qty, prom_tipo,"
      " prom_qty_sequencia) VALUES ($1, 0, 3, '0000000001/1')",
      {db::Value(order)});
  // The commit arrives while the save below is held up by the lock on the order's row.
  std::thread commit([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.commit();
  });
  d.cmdSalvar_Click();
  commit.join();
  ASSERT_TRUE(d.Success());
  // Both lists exist, each with its own number, so the sequence is settled during the save and not
  // when the dialog opens.
  EXPECT_EQ(scalar("SELECT string_agg(prom_qty_sequencia, ',' ORDER BY prom_qty_sequencia) FROM"
                   " Production_Order_Moviment"),
            "0000000001/1,0000000001/2");
}

}  // namespace
}  // namespace production::test

namespace production::test {
namespace {

class ShippingDetailTest : public ShippingListTest {
 protected:
  // Saves a list that loads the whole 20 of A and 30 of B, then keeps its key for the tests.
  void SetUp() override {
    ShippingListTest::SetUp();
    frmOP_Moviment_Romaneio d;
    d.VoqLoad(order);
    d.Show();
    host.answer("Deseja carregar todo o saldo pendente preenchendo automaticamente?", ui::vbYes);
    d.cmdPreencher_Pendente_Click();
    d.cmdSalvar_Click();
    prom = scalar("SELECT prom_pkey FROM Production_Order_Moviment");
    // The right granted is the one for deleting production schedules; correcting a shipping list
    // depends on it too, as the first test shows by taking it away.
    conn().execute(
        "INSERT INTO VOQ_Function_Security_User (fscu_fuse_fkey, fscu_cuse_fkey) SELECT fuse_pkey,"
        " '0000000007' FROM VOQ_Function_Security WHERE fuse_function_name = 'PODE EXCLUIR"
        " PROGRAMAÇÃO DE PRODUÇÃO'");
  }
  // Product, loaded quantity and deviation per row; a cancelled quantity appears as a negative
  // deviation.
  std::string stored() {
    return scalar(
        "SELECT string_agg(prhy_prod_fkey || ':' || trim_scale(prhy_saldo_alocado) ||"
        " ':' || trim_scale(prhy_saldo_desvio), ',' ORDER BY prhy_prod_fkey) FROM"
        " Production_Order_Moviment_History");
  }
  bool edit(frmOP_Moviment_Romaneio_Detalhe& d, int row, int col, const std::string& text) {
    ui::ReportRow& r = d.rptMateriais.Rows().Row(row);
    return d.rptMateriais.user_edit(r, *d.rptMateriais.Columns().Find(col), vb::Variant(text));
  }
  std::string prom;
};

TEST_F(ShippingDetailTest, ACorrectionNeedsTheRightToChangeShippingLists) {
  conn().execute("DELETE FROM VOQ_Function_Security_User");
  frmOP_Moviment_Romaneio_Detalhe d;
  d.VoqLoad(prom);
  d.Show();
  host.answer("Seu usuário não possui permissão para alterar romaneios de produção.", ui::vbOK);
  // The return value is not checked; what counts is that the database and the grid both still say
  // 20.
  edit(d, 0, frmOP_Moviment_Romaneio_Detalhe::kColLoaded, "12");
  EXPECT_EQ(stored(), "A:20:0,B:30:0");
  EXPECT_EQ(d.rptMateriais.Records().Record(0).Item(3).Value().to_double(), 20);
}

TEST_F(ShippingDetailTest, EachCorrectionIsStoredAtOnceWhileTheListIsPending) {
  frmOP_Moviment_Romaneio_Detalhe d;
  d.VoqLoad(prom);
  d.Show();
  EXPECT_EQ(d.panDocumento.Caption(), "0000000001/1");
  // No save follows: each accepted edit is written at once. Loading 12 leaves A's deviation at 0,
  // and cancelling 5 of B leaves its loaded 30 as it is.
  EXPECT_TRUE(edit(d, 0, frmOP_Moviment_Romaneio_Detalhe::kColLoaded, "12"));
  EXPECT_TRUE(edit(d, 1, frmOP_Moviment_Romaneio_Detalhe::kColCancelled, "5"));
  host.answer("Valor inválido.", ui::vbOK);
  EXPECT_FALSE(edit(d, 0, frmOP_Moviment_Romaneio_Detalhe::kColLoaded, "-1"));
  EXPECT_EQ(stored(), "A:12:0,B:30:-5");
  // The loaded A valued at its average cost in the raw-material warehouse.
  d.Calcular_Colunas({frmOP_Moviment_Romaneio_Detalhe::kColTotal});
  // 12 loaded at an average cost of 5 give 60. Only the requested total column becomes visible;
  // column 5 stays hidden.
  EXPECT_EQ(d.rptMateriais.Records().Record(0).Item(6).Value().to_double(), 60);
  EXPECT_TRUE(d.rptMateriais.Columns().Find(6)->Visible());
  EXPECT_FALSE(d.rptMateriais.Columns().Find(5)->Visible());

  // Linked to a document at another workstation: nothing more changes, and the grid shows
  // what is stored.
  conn().execute("UPDATE Production_Order_Moviment SET prom_romaneio_fiou_fkey = 'NF'");
  host.answer(
      "Este romaneio não está mais pendente: ele foi faturado ou cancelado em outra estação. "
      "Nada foi alterado.",
      ui::vbOK);
  // Whether the list is pending is checked at the moment of the edit, not just when the dialog was
  // opened.
  edit(d, 0, frmOP_Moviment_Romaneio_Detalhe::kColLoaded, "1");
  EXPECT_EQ(stored(), "A:12:0,B:30:-5");
  EXPECT_EQ(d.rptMateriais.Records().Record(0).Item(3).Value().to_double(), 12);

  // Clearing the link makes the list pending again, and the same dialog accepts changes once more.
  conn().execute("UPDATE Production_Order_Moviment SET prom_romaneio_fiou_fkey = NULL");
  // The removal acts on the selected row, here B, and deletes its stored row along with the one in
  // the grid.
  d.rptMateriais.user_select(d.rptMateriais.Rows().Row(1));
  host.answer("Confirma remoção do iitem?", ui::vbYes);
  d.cmdRemover_Click();
  EXPECT_EQ(stored(), "A:12:0");
  EXPECT_EQ(d.rptMateriais.Records().Count(), 1);
}

}  // namespace
}  // namespace production::test

namespace production::test {
namespace {

class SeparationTest : public ProgrammingTest {
 protected:
  void SetUp() override {
    ProgrammingTest::SetUp();
    // Gives the session's user the rights on the order form; without them a separation is refused.
    grant_form_rights({.menu = "MNU_PRODUCAO_OP_NOVA", .form = "frmOP", .user = "0000000007"});
  }
  std::string line(const char* product) {
    return scalar("SELECT poit_pkey FROM Production_Order_Moviment_Itens WHERE poit_prod_fkey = $1",
                  {db::Value(product)});
  }
  std::string separated() {
    return scalar(
        "SELECT string_agg(poit_prod_fkey || ':' || trim_scale(poit_qty_separado), ','"
        " ORDER BY poit_prod_fkey) FROM Production_Order_Moviment_Itens");
  }
};

TEST_F(SeparationTest, OneLineTakesANewTotalOrAQuantityToAddAndLogsIt) {
  conn().execute(
      "UPDATE Production_Order_Moviment_Itens SET poit_qty_separado = 10 WHERE"
      " poit_prod_fkey = 'A'");
  frmOP_Separation d;
  d.VoqLoad(line("A"));
  EXPECT_EQ(d.panProdutoSelecionado.Caption(), "[C-A] - [Produto A]");
  EXPECT_EQ(d.panPendente.Caption(), "10.0000");
  // The two fields follow each other: 10 + 5 makes the total 15, and a total of 12 makes 12 − 10 =
  // 2 to add.
  d.txtQtde_Somar.SetValue(5);
  EXPECT_EQ(d.txtQtde.Value(), 15);
  d.txtQtde.SetValue(12);
  EXPECT_EQ(d.txtQtde_Somar.Value(), 2);
  d.txtQtde.SetValue(-1);
  host.answer("Saldo separado inválido!", ui::vbOK);
  // A negative total is refused before the confirmation is asked.
  d.cmdSalvar_Click();
  d.txtQtde.SetValue(12);
  d.txtMemo.SetText("  caixa 3 ");
  host.answer("Confirma lançamento?", ui::vbYes);
  d.cmdSalvar_Click();
  ASSERT_TRUE(d.Sucess());
  EXPECT_EQ(separated(), "A:12,B:0");
  // The log holds the new total 12, not the 2 added, and the memo without its outer blanks.
  EXPECT_EQ(scalar("SELECT trim_scale(prsl_separado) || '|' || prsl_memo || '|' || prsl_cuse_fkey"
                   " FROM Production_Order_Moviment_Separation_Log"),
            "12|caixa 3|0000000007");

  // Another workstation records 14 meanwhile: this total is not written over it.
  frmOP_Separation again;
  // This dialog reads 12; the update that follows changes the line to 14 while it is open.
  again.VoqLoad(line("A"));
  conn().execute(
      "UPDATE Production_Order_Moviment_Itens SET poit_qty_separado = 14 WHERE"
      " poit_prod_fkey = 'A'");
  again.txtQtde.SetValue(20);
  // The confirmation comes first; only then does the save find that the stored total is no longer
  // the one it read.
  host.answer("Confirma lançamento?", ui::vbYes);
  host.answer(
      "Outra estação registrou uma separação destes itens enquanto esta tela estava aberta. Os "
      "saldos foram lidos novamente: confira e lance outra vez.",
      ui::vbOK);
  again.cmdSalvar_Click();
  EXPECT_FALSE(again.Sucess());
  // The 14 stays, and the dialog now shows it, so a new entry starts from the current value.
  EXPECT_EQ(separated(), "A:14,B:0");
  EXPECT_EQ(again.panSeparado.Caption(), "14.0000");
}

TEST_F(SeparationTest, WithoutTheRightToEditOrdersNothingIsRecorded) {
  // Takes back what SetUp granted. No confirmation is queued, since the refusal comes before it.
  conn().execute("DELETE FROM VOQ_Rights WHERE voqr_cuse_fkey = '0000000007'");
  frmOP_Separation d;
  d.VoqLoad(line("A"));
  d.txtQtde.SetValue(5);
  host.answer(
      "Seu usuário não possui permissão para alterar ordens de produção: a separação não foi "
      "registrada.",
      ui::vbOK);
  d.cmdSalvar_Click();
  EXPECT_FALSE(d.Sucess());
  EXPECT_EQ(separated(), "A:0,B:0");
}

TEST_F(SeparationTest, TheGroupSetsTheTotalsOfTheTickedLinesAndLeavesFullLinesOut) {
  // All 20 of A are separated, so only B starts out ticked.
  conn().execute(
      "UPDATE Production_Order_Moviment_Itens SET poit_qty_separado = 20 WHERE"
      " poit_prod_fkey = 'A'");
  frmOP_Separacao_Lote d;
  d.VoqLoad(order);
  d.Show();
  EXPECT_FALSE(d.rptSep.Records().Record(0).Item(0).Checked());  // A, separated in full
  EXPECT_TRUE(d.rptSep.Records().Record(1).Item(0).Checked());
  ui::ReportRow& b = d.rptSep.Rows().Row(1);
  ui::ReportColumn& separar = *d.rptSep.Columns().Find(frmOP_Separacao_Lote::kColSeparate);
  // One above the 30 required, zero, and text that is not a number.
  for (const char* bad : {"31", "0", "x"}) {
    host.answer(
        "A quantidade informada é inválida. Entre com um número maior que zero e menor ou igual "
        "ao Saldo Requerido.",
        ui::vbOK);
    EXPECT_FALSE(d.rptSep.user_edit(b, separar, vb::Variant(std::string(bad)))) << bad;
  }
  EXPECT_TRUE(d.rptSep.user_edit(b, separar, vb::Variant(std::string("25"))));
  host.answer("Confirma o registro de separação informado acima?", ui::vbYes);
  host.answer("Separação em grupo realizada com sucesso.", ui::vbOK);
  d.cmdSalvar_Click();
  EXPECT_EQ(separated(), "A:20,B:25");
  // One log row, for B; the unticked A gets none. The first 21 characters are the fixed part of
  // the memo.
  EXPECT_EQ(scalar("SELECT COUNT(*) || '|' || MIN(left(prsl_memo, 21)) FROM"
                   " Production_Order_Moviment_Separation_Log"),
            "1|SEPARAÇÃO EM LOTE EM ");
}

}  // namespace
}  // namespace production::test

namespace production::test {
namespace {

// A list loading all of A (20) and B (30), and an exit document of 5 March.
class ShippingLinkTest : public ShippingListTest {
 protected:
  // Saves the list and keeps its key; it is still pending, as no document is linked to it yet.
  void SetUp() override {
    ShippingListTest::SetUp();
    frmOP_Moviment_Romaneio d;
    d.VoqLoad(order);
    d.Show();
    host.answer("Deseja carregar todo o saldo pendente preenchendo automaticamente?", ui::vbYes);
    d.cmdPreencher_Pendente_Click();
    d.cmdSalvar_Click();
    prom = scalar("SELECT prom_pkey FROM Production_Order_Moviment");
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_date) VALUES ('NF1', '2024-03-05"
        " 10:00')");
  }
  // The dialog as the viewer opens it, with the order found and its list chosen.
  void prepare(frmNota_Fiscal_OP_Romaneio& d) {
    d.Fiou_Pkey("NF1");
    d.Show();
    // Leaving the field pads the number to ten digits, the form in which the order is stored.
    d.txtOP.SetText("1");
    d.txtOP_LostFocus();
    EXPECT_EQ(d.txtOP.Text(), "0000000001");
    d.cmdBuscar_OP_Click();
    // ASSERT leaves only this helper, not the test that called it, so after a failure here the
    // test still runs its next steps.
    ASSERT_EQ(d.cboRomaneio.ListCount(), 1);
    d.cboRomaneio.SetListIndex(0);
  }
  // The stock date in the question is the document's own, 5 March at 10:00, not the current time.
  void confirm() {
    host.answer(
        "Confirma vinculação entre esta Nota Fiscal e o Romaneio de Embarque selecionado?\r\n\r\n"
        "A movimentação de estoque ocorrerá em: 05/03/2024 10:00:00",
        ui::vbYes);
  }
  std::string prom;
};

TEST_F(ShippingLinkTest, TheLinkIssuesEveryLoadedQuantityAndClosesTheList) {
  frmNota_Fiscal_OP_Romaneio d;
  prepare(d);
  confirm();
  host.answer(
      "Processamento efetuado com sucesso! Confirme na ficha kardex a movimentação dos itens.",
      ui::vbOK);
  d.cmdSalvar_Click();
  // For each component: the used quantity at its cost, then the quantity and the document of the
  // Kardex row it points at.
  EXPECT_EQ(scalar("SELECT string_agg(h.prhy_prod_fkey || ':' || trim_scale(h.prhy_saldo_utilizado)"
                   " || '@' || trim_scale(h.prhy_custo) || ':' || trim_scale(k.kard_qtde) || ':' ||"
                   " k.kard_fiou_fkey, ',' ORDER BY h.prhy_prod_fkey) FROM"
                   " Production_Order_Moviment_History h JOIN Kardex k ON k.kard_pkey ="
                   " h.prhy_baixa_kard_fkey"),
            "A:20@5:20:NF1,B:30@7:30:NF1");
  EXPECT_EQ(scalar("SELECT prom_romaneio_fiou_fkey || '|' || (prom_end__date IS NOT NULL) FROM"
                   " Production_Order_Moviment"),
            "NF1|true");
  // Nothing pending is offered again.
  frmNota_Fiscal_OP_Romaneio again;
  again.Fiou_Pkey("NF1");
  again.txtOP.SetText("0000000001");
  again.cmdBuscar_OP_Click();
  EXPECT_EQ(again.cboRomaneio.ListCount(), 0);
}

// Two rows of A take 20 and 90 of its 100: the exit type forbids negative stock,
// so the rows are summed, nothing is issued and the list stays pending.
TEST_F(ShippingLinkTest, RowsOfOneProductAreCheckedTogetherAgainstItsBalance) {
  // The fixture lets SAI take stock below zero, so the shortage matters only after this change.
  conn().execute("UPDATE Moviment_Type SET moty_stock_negative = 0 WHERE moty_pkey = 'SAI'");
  // 20 + 90 = 110 exceeds the 100 in the warehouse, though each row alone would fit.
  conn().execute(
      "INSERT INTO Production_Order_Moviment_History (prhy_prom_fkey, prhy_prod_fkey,"
      " prhy_saldo_alocado) VALUES ($1, 'A', 90)",
      {db::Value(prom)});
  std::vector<std::string> listed;
  auto saved_factory = security::set_pending_dialog_factory(
      [&listed] { return std::make_unique<security_test::ListedItems>(listed); });
  frmNota_Fiscal_OP_Romaneio d;
  prepare(d);
  confirm();
  // The shortage goes to the pending-items dialog and not to a message box, so it lands in the
  // vector and needs no queued answer.
  d.cmdSalvar_Click();
  security::set_pending_dialog_factory(std::move(saved_factory));
  // One entry for A, although two rows take from it.
  EXPECT_EQ(listed, std::vector<std::string>{
                        "O item [C-A]-[Produto A] não possui SALDO FÍSICO suficiente para baixa."});
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Kardex WHERE kard_fiou_fkey = 'NF1'"), "0");
  EXPECT_EQ(scalar("SELECT COALESCE(prom_romaneio_fiou_fkey, 'pendente') FROM"
                   " Production_Order_Moviment"),
            "pendente");
}

}  // namespace
}  // namespace production::test

namespace production::test {
namespace {

// The list linked to NF1 issued 20 A and 30 B; NF2 is an outbound document of an entry type.
class EntryListTest : public ShippingLinkTest {
 protected:
  // Runs the whole link first, so the list has been issued when the tests begin. NF2 carries
  // COMPRA, a type that brings stock in.
  void SetUp() override {
    ShippingLinkTest::SetUp();
    frmNota_Fiscal_OP_Romaneio d;
    prepare(d);
    confirm();
    host.answer(
        "Processamento efetuado com sucesso! Confirme na ficha kardex a movimentação dos itens.",
        ui::vbOK);
    d.cmdSalvar_Click();
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_date, fiou_docu_numb, fiou_moty_fkey)"
        " VALUES ('NF2', '2024-03-07 09:00', '000123', 'COMPRA')");
  }
  // Drives the picker that the import button opens: it finds the order, chooses its only list and
  // confirms. The handler is registered before the click, because the picker is modal.
  void import(frmRomaneio_Entrada& d) {
    host.on_modal<frmRomaneio_Entrada_OP>([&](frmRomaneio_Entrada_OP& p) {
      p.txtOP.SetText("1");
      p.txtOP_LostFocus();
      p.cmdBuscar_OP_Click();
      ASSERT_EQ(p.cboRomaneio.ListCount(), 1);
      p.cboRomaneio.SetListIndex(0);
      p.cmdSalvar_Click();
    });
    d.cmdPreencher_Pendente_Click();
  }
};

TEST_F(EntryListTest, TheIssuedItemsEnterBackOnceAgainstTheDocument) {
  frmRomaneio_Entrada d;
  d.Load();
  d.Data_Entrada(vb::DateTime::from_parts(2024, 3, 7, 9));
  d.Fiou_Pkey("NF2");
  d.Show();
  // Entry lists are numbered per document; the first one for 000123 ends in /1.
  EXPECT_EQ(d.panDocumento.Caption(), "000123/1");
  host.answer("Confirma processamento?", ui::vbYes);
  host.answer("Não há itens a dar entrada: importe os itens de um romaneio primeiro.", ui::vbOK);
  // The confirmation precedes the check for items, so saving the empty list uses up both answers.
  d.cmdSalvar_Click();
  import(d);
  ASSERT_EQ(d.rptMateriais.Records().Count(), 2);
  ui::ReportRow& a = d.rptMateriais.Rows().Row(0);
  // 12.349 is cut to 12.34 and not rounded up to 12.35: the total is 12.34 × 5 = 61.70, where
  // rounding would give 61.75.
  EXPECT_TRUE(d.rptMateriais.user_edit(a, *d.rptMateriais.Columns().Find(3),
                                       vb::Variant(std::string("12.349"))));
  EXPECT_EQ(d.rptMateriais.Records().Record(0).Item(5).display_text(), "61.70");
  host.answer("Valor inválido.", ui::vbOK);
  EXPECT_FALSE(d.rptMateriais.user_edit(a, *d.rptMateriais.Columns().Find(4),
                                        vb::Variant(std::string("0"))));
  d.rptMateriais.user_select(d.rptMateriais.Rows().Row(1));
  host.answer("Confirma remoção do item selecionado?", ui::vbYes);
  d.cmdRemover_Click();
  host.answer("Confirma processamento?", ui::vbYes);
  host.answer(
      "Processamento efetuado com sucesso! Confirme na ficha kardex a movimentação dos itens.",
      ui::vbOK);
  d.cmdSalvar_Click();
  ASSERT_TRUE(d.Sucess());
  // Only A is left after the removal of B. Its 12.34 enter at the issue cost of 5 and go to
  // ALMX-MP, the warehouse they were issued from.
  EXPECT_EQ(scalar("SELECT r.rment_documento || '|' || r.rment_fiou_fkey || '|' ||"
                   " trim_scale(k.kard_qtde) || '@' || trim_scale(k.kard_custo) || '|' ||"
                   " k.kard_almx_fkey FROM Romaneio_Entrada r JOIN Romaneio_Entrada_Itens i ON"
                   " i.rmeit_rment_id = r.rment_id JOIN Kardex k ON k.kard_pkey ="
                   " i.rmeit_kard_fkey"),
            "000123/1|NF2|12.34@5|ALMX-MP");

  // The same shipping list is not entered back a second time.
  frmRomaneio_Entrada again;
  again.Load();
  again.Fiou_Pkey("NF2");
  again.Show();
  EXPECT_EQ(again.panDocumento.Caption(), "000123/2");
  // The list counts as returned as a whole, though only 12.34 of A and nothing of B came back.
  host.answer(
      "Os itens deste romaneio já voltaram ao estoque pelo Romaneio de Entrada 000123/1. Para "
      "importá-los de novo, estorne primeiro aquele romaneio.",
      ui::vbOK);
  import(again);
  EXPECT_EQ(again.rptMateriais.Records().Count(), 0);
}

TEST_F(EntryListTest, APickerSearchThatFindsNothingForgetsThePreviousOrder) {
  frmRomaneio_Entrada_OP p;
  p.Load();
  p.Show();
  p.txtOP.SetText("0000000001");
  p.cmdBuscar_OP_Click();
  EXPECT_EQ(p.cboRomaneio.ListCount(), 1);
  // The failed search has to drop the lists of the order found before; otherwise the save could
  // import from an order that the field no longer names.
  p.txtOP.SetText("0000000999");
  host.answer("Ordem de Produção não encontrada.", ui::vbOK);
  p.cmdBuscar_OP_Click();
  EXPECT_EQ(p.cboRomaneio.ListCount(), 0);
  host.answer("Selecione a Ordem de Produção e o Romaneio cujos itens serão importados.", ui::vbOK);
  p.cmdSalvar_Click();
  EXPECT_FALSE(p.Sucess());
}

}  // namespace
}  // namespace production::test

namespace production::test {
namespace {

TEST(DeviationApportionTest, SharesKeepTwoDecimalsAndTheLastTakesTheRemainder) {
  // Builds postings from their consumed quantities alone, the weight by which the amount is split.
  const auto rows = [](std::initializer_list<double> consumed) {
    std::vector<deviation::Posting> out;
    for (double c : consumed) out.push_back({.consumed = c});
    return out;
  };
  // 10 over three equal rows gives 3.33 twice and 10 − 6.66 = 3.34 for the last. −6 over 1 and 2
  // splits into −2 and −4, so a negative amount keeps its sign. The single row shows that the last
  // share is held to two decimals as well.
  struct Case {
    std::vector<deviation::Posting> rows;
    double amount;
    std::vector<double> shares;
  } cases[] = {
      {rows({1, 1, 1}), 10, {3.33, 3.33, 3.34}},
      {rows({1, 2}), -6, {-2, -4}},
      {rows({5}), 10.125, {10.12}},
      {rows({0, 0}), 3, {1.5, 1.5}},  // nothing consumed: equal parts, no division by zero
  };
  for (const Case& c : cases) {
    const std::vector<double> got = deviation::apportion(c.rows, c.amount);
    // An ASSERT, since the loop below indexes both vectors by the same position.
    ASSERT_EQ(got.size(), c.shares.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.shares[i], 1e-9) << c.amount;
  }
}

class DeviationTest : public PostingDialogTest {
 protected:
  // Posts the schedule without the dialog. The answer carries no component rows, so the used
  // quantities are set in the table before the posting, equal to the allocated 20 and 30.
  void SetUp() override {
    PostingDialogTest::SetUp();
    PostingRequest q;
    q.order = order;
    q.programming = prom;
    q.answer = {10, 0, 31, 1, day(6)};
    q.finished_goods = kPA;
    q.work_in_process = kMP;
    conn().execute(
        "UPDATE Production_Order_Moviment_History SET prhy_saldo_utilizado ="
        " prhy_saldo_alocado");
    ASSERT_TRUE(post_programming(Session().Connection(), q));
    grant_form_rights({.menu = "MNU_PRODUCAO_COMPLEMENTO_DESVIO",
                       .form = "frmOP_Complemento_Desvio",
                       .user = "0000000007"});
  }
  // The typed code becomes a product only through the lookup, which has to be raised by hand. Both
  // dates are 6 March, the day of the posting.
  void search(frmOP_Complemento_Desvio& d) {
    d.perProduto.SetCode("C-A");
    d.perProduto.RaiseLookup(ui::kLookupCode);
    d.dtpInicio.SetValue(day(6));
    d.dtpFim.SetValue(day(6));
    d.cmdPesquisar_Click();
  }
};

TEST_F(DeviationTest, AnExtraConsumptionIsIssuedBesideThePostingsOfThePeriod) {
  frmOP_Complemento_Desvio d;
  d.Load();
  host.answer("Selecione a matéria-priam primeiro.", ui::vbOK);
  d.cmdPesquisar_Click();
  search(d);
  ASSERT_EQ(d.rptItem.Records().Count(), 1);
  EXPECT_EQ(d.rptItem.Records().Record(0).Item(5).Value().to_double(), 20);
  // 0.004 is zero at two decimals. The refusal leaves the processing button disabled, so a valid
  // split has to come first.
  d.txtQtde.SetValue(0.004);
  host.answer("Quantidade inválida", ui::vbOK);
  d.cmdRatear_Click();
  EXPECT_FALSE(d.cmdProcessar.Enabled());
  d.txtQtde.SetValue(3);
  d.cmdRatear_Click();
  // The only posting of the period takes the whole 3.
  EXPECT_EQ(d.shares(), std::vector<double>{3});
  host.answer("Confirma complemento de saída da matéria-prima?", ui::vbYes);
  host.answer("Processo concluído com sucesso!", ui::vbOK);
  d.cmdProcessar_Click();
  // The complement is a consumption row of its own with 0 allocated, which is how the query finds
  // it, so its whole 3 is deviation. Its Kardex row is stamped one second past midnight.
  EXPECT_EQ(scalar("SELECT trim_scale(k.kard_qtde) || '|' || to_char(k.kard_data, 'HH24:MI:SS')"
                   " || '|' || trim_scale(h.prhy_saldo_desvio) FROM"
                   " Production_Order_Moviment_History h JOIN Kardex k ON k.kard_pkey ="
                   " h.prhy_baixa_kard_fkey WHERE h.prhy_saldo_alocado = 0"),
            "3|00:00:01|3");
  EXPECT_EQ(d.rptItem.Records().Count(), 2);  // the complement is listed as a posting of its own
}

TEST_F(DeviationTest, WithoutTheRightNothingIsIssued) {
  conn().execute(
      "DELETE FROM VOQ_Rights WHERE voqr_form_name_cadastro = 'frmOP_Complemento_Desvio'");
  frmOP_Complemento_Desvio d;
  d.Load();
  // Searching and splitting work without the right; the refusal comes with the processing, where
  // stock would change.
  search(d);
  d.txtQtde.SetValue(3);
  d.cmdRatear_Click();
  host.answer("Seu usuário não possui permissão para complementar desvios de consumo.", ui::vbOK);
  d.cmdProcessar_Click();
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM Production_Order_Moviment_History WHERE"
                   " prhy_saldo_alocado = 0"),
            "0");
}

}  // namespace
}  // namespace production::test
