// The approval dialog, the printed order and the supplier's confirmation, through the headless
// Host on the test database.
#include <gtest/gtest.h>

#include "core/screens/reports/frmPreview_Crystal.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "purchasing/buy_orders/buy_order_deletion.h"
#include "purchasing/buy_orders/buy_order_rights.h"
#include "purchasing/screens/buy_orders/buy_order_printing.h"
#include "purchasing/screens/buy_orders/frmProduct_Request_App.h"
#include "purchasing/screens/buy_orders/frmProduct_Request_Confirm.h"
#include "purchasing/tests/buy_order_fixture.h"
#include "security/pending/PendingDialog.h"
#include "security/tests/listed_pending_items.h"

namespace purchasing {
namespace {

namespace bo = buy_orders;

// Drives the real forms: answers are queued on the host before the click that needs them, and the
// problems a form lists are collected in pending for comparison.
class BuyOrderDialogsTest : public test::BuyOrderTest {
 protected:
  void SetUp() override {
    BuyOrderTest::SetUp();
    // The setter hands back the previous factory, which is kept for TearDown. The replacement
    // captures this fixture, so it must not stay installed after the test ends.
    saved_ = security::set_pending_dialog_factory(
        [this] { return std::make_unique<security_test::ListedItems>(pending); });
    // Two approvers at levels 1 and 2, with limits of 10,000 and 50,000. An order of 5,000 is
    // within reach of both, while 20,000 is beyond the first.
    approver("E2", "Ana Gerente", 1, "0", "10000", "GERENTE", "Segredo-Longo-2024");
    approver("E3", "Caio Diretor", 2, "0", "50000", "DIRETOR", "d1r");
  }
  void TearDown() override {
    // The factory goes back before the base fixture is torn down, the reverse of the order in
    // SetUp.
    security::set_pending_dialog_factory(std::move(saved_));
    BuyOrderTest::TearDown();
  }
  // Opens the dialog for the orders, fills it and asks for the change, answering Yes.
  bool decide(std::initializer_list<std::string> keys,
              ui::OptionButton frmProduct_Request_App::*option, const std::string& login,
              const std::string& password, bool reminder = false, bool confirmed = true) {
    frmProduct_Request_App f;
    f.Show();
    for (const auto& k : keys) f.Add_Buy_Order(k);
    // The option is a pointer to a member of the form, so one helper can press whichever button a
    // test names. A nullptr leaves no position chosen.
    if (option) (f.*option).user_click();
    f.txtUsuario.SetText(login);
    f.txtSenha.SetText(password);
    // The surrounding blanks are deliberate: the log and the message are later expected to hold
    // the memo trimmed.
    f.txtMemo.SetText(" conforme cotação ");
    f.chkLembrete.SetValue(reminder ? 1 : 0);
    // Yes is queued only when the confirmation question is expected. Refused attempts pass false,
    // because they end in the problem list before anything is asked.
    if (confirmed) host.answer(ui::vbYes);
    f.cmdAlterar.user_click();
    const bool success = f.Success();
    f.Unload();
    return success;
  }
  std::vector<std::string> pending;
  PendingDialogFactory saved_;
};

TEST_F(BuyOrderDialogsTest, TheApproverIsCheckedAndEveryProblemShownAtOnce) {
  const std::string small = save_new("5000");
  const std::string big = save_new("20000");
  // The user is given a working password, so the inactive status is the only thing left that can
  // refuse the login.
  conn().execute(
      "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_stat) VALUES ('UX', 'INATIVO', 1)");
  security::set_user_password(conn(), "UX", "x");
  struct Case {
    const char* name;
    bool chosen;
    const char* login;
    const char* password;
  };
  // Apart from the missing position, every row expects the same message, which does not tell which
  // part of the login failed. The last row gives 11 of the password's 18 characters, proving that
  // the comparison covers its full length.
  const Case refused[] = {
      {"no position", false, "GERENTE", "Segredo-Longo-2024"},
      {"empty password", true, "GERENTE", " "},
      {"unknown login", true, "NINGUEM", "x"},
      {"inactive user", true, "INATIVO", "x"},
      {"wrong password", true, "GERENTE", "Segredo-Longo-2025"},
      {"only the first 11 characters", true, "GERENTE", "Segredo-Lon"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    // The list belongs to the fixture and is compared whole, so it is emptied before each case.
    pending.clear();
    EXPECT_FALSE(decide({small}, c.chosen ? &frmProduct_Request_App::optAprovacao_Sim : nullptr,
                        c.login, c.password, false, false));
    EXPECT_EQ(pending,
              std::vector<std::string>{c.chosen ? "Usuário não cadastrado ou senha incorreta."
                                                : "Nenhuma posição foi selecionada."});
  }
  // Letter case and blanks around the password do not count; both problems are listed, and
  // nothing changes.
  conn().execute("UPDATE Buy_Order SET buyo_aprovacao = 1 WHERE buyo_pkey = $1", {big});
  pending.clear();
  // The small order already waits for approval, so the request changes nothing for it. The big one
  // was set to approved, making the request a real change that its 20,000 total puts above this
  // approver's limit. The key "GONE" matches no order and adds no line.
  EXPECT_FALSE(decide({small, big, "GONE"}, &frmProduct_Request_App::optAprovacao_Aguardando,
                      " gerente ", "  segredo-longo-2024 ", false, false));
  EXPECT_EQ(pending, (std::vector<std::string>{
                         "O pedido 000001 já se encontra na posição de aprovação: AGUARDANDO "
                         "APROVAÇÃO",
                         "Você não possui autorização para aprovar o pedido 000002 no valor de "
                         "R$ 20.000,00"}));
  // log_of gives position:memo for each decision, joined by semicolons. The single "2:" is the
  // entry left by saving the order, so the refused attempt added none.
  EXPECT_EQ(log_of(small), "2:");
  EXPECT_EQ(log_of(big), "2:");
  EXPECT_EQ(state_of(big), 1);
}

TEST_F(BuyOrderDialogsTest, AnOrderIsApprovedAtTwoLevelsAndTheBuyerToldWhatWasStored) {
  const std::string key = save_new("5000");
  EXPECT_TRUE(decide({key}, &frmProduct_Request_App::optAprovacao_Sim, "GERENTE",
                     "Segredo-Longo-2024", true));
  EXPECT_EQ(state_of(key), 2);  // a higher level still decides
  EXPECT_TRUE(decide({key}, &frmProduct_Request_App::optAprovacao_Sim, "DIRETOR", "d1r"));
  EXPECT_EQ(state_of(key), 1);
  // The log keeps what each approver decided, while state_of gives the position of the order
  // itself. The first approval is therefore logged as 1 although the order stayed at 2 until the
  // second.
  EXPECT_EQ(log_of(key), "2:;1:conforme cotação;1:conforme cotação");
  // Sorting by subject puts AGUARDANDO before APROVADO, which here is also the order of the two
  // decisions. The fourth column counts the reminders attached to each event.
  db::Recordset rs = conn().open(
      "SELECT crmf_assunto, crmf_para_empl_fkey, crmf_memo, (SELECT count(*) FROM"
      " CRM_Follow_Up_Alert WHERE crma_crmf_fkey = crmf_pkey) FROM CRM_Follow_Up ORDER BY"
      " crmf_assunto");
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs.Fields(0).Value().to_text(),
            "VOQMARN 5.0: ATENÇÃO! Pedido 000001 - Aprovação: AGUARDANDO APROVAÇÃO");
  EXPECT_EQ(rs.Fields(1).Value().to_text(), "E1");
  EXPECT_EQ(rs.Fields(3).Value().to_long(), 1);  // the reminder asked for
  rs.MoveNext();
  EXPECT_EQ(rs.Fields(0).Value().to_text(),
            "VOQMARN 5.0: ATENÇÃO! Pedido 000001 - Aprovação: APROVADO");
  // The whole text is compared, including the time, so it depends on the test clock standing at
  // 10:00 on 15/03/2024. The approver's name is printed in capitals although it was registered as
  // "Caio Diretor".
  EXPECT_EQ(rs.Fields(2).Value().to_text(),
            "O Pedido de Compra número 000001 teve sua posição de aprovação alterada.\r\n"
            "Total do Pedido no momento da aprovação: R$ 5.000,00\r\n"
            "Posição alterada para: APROVADO\r\n"
            "Evento ocorrido em: 15/03/2024 10:00:00\r\n"
            "Aprovador: CAIO DIRETOR\r\n"
            "Observações Do Aprovador: conforme cotação\r\n\r\n"
            "** MENSAGEM GERADA AUTOMATICAMENTE PELO SISTEMA **");
  EXPECT_EQ(rs.Fields(3).Value().to_long(), 0);
}

// The approver decides on the order as it stood when it was put before him: raised meanwhile by
// another workstation's save from 5,000 to 15,000, the approval is refused naming the order and
// nothing is recorded; opened again, the order is approved as it now stands.
TEST_F(BuyOrderDialogsTest, AnApprovalOfAnOrderChangedSinceItWasShownIsRefused) {
  const std::string key = save_new("5000");
  frmProduct_Request_App f;
  f.Show();
  // The order is put before the approver here, ahead of the other save, so the dialog holds the
  // 5,000 total that the refusal later quotes.
  f.Add_Buy_Order(key);
  // A second connection stands in for the other workstation; the open dialog gets no notice of
  // what it writes.
  db::Connection other(params());
  // The total and the change stamp move together. clock_timestamp() gives the actual time of the
  // call, not the start of the transaction as now() would.
  other.execute(
      "UPDATE Buy_Order SET buyo_tota_valu = 15000, buyo_data_alteracao = clock_timestamp()"
      " WHERE buyo_pkey = $1",
      {db::Value(key)});
  f.optAprovacao_Sim.user_click();
  f.txtUsuario.SetText("DIRETOR");
  f.txtSenha.SetText("d1r");
  // Two answers are queued in the order they are used: the confirmation comes first, and the
  // refusal appears only after Yes.
  host.answer(ui::vbYes);
  host.answer(
      "O pedido 000001 foi alterado depois de aberto para aprovação (total de R$ 5.000,00 para "
      "R$ 15.000,00): nenhuma aprovação foi registrada. Feche esta tela e abra a aprovação "
      "novamente para decidir sobre o pedido como está agora.",
      ui::vbOK);
  f.cmdAlterar.user_click();
  EXPECT_FALSE(f.Success());
  f.Unload();
  // The new total of 15,000 is still within this approver's 50,000, so the limit cannot be what
  // refused it.
  EXPECT_EQ(state_of(key), 2);
  EXPECT_EQ(log_of(key), "2:");
  // A new dialog reads the order afresh. One approval at the higher level settles it, with no
  // decision from the first level needed.
  EXPECT_TRUE(decide({key}, &frmProduct_Request_App::optAprovacao_Sim, "DIRETOR", "d1r"));
  EXPECT_EQ(state_of(key), 1);
}

TEST_F(BuyOrderDialogsTest, OnlyApprovedOrdersPrintAndTheRightHidesTheValues) {
  // Points the report folder at the templates in the source tree, so that real layouts are
  // rendered.
  conn().execute("UPDATE VOQ_Setting SET sett_valu = $1 WHERE sett_pkey = 'Report_Directory'",
                 {voq::test::source_path("purchasing/reports")});
  const std::string key = save_new("5000");
  Cls_Buy_Order o;
  bool without = false;
  // A newly saved order still waits for approval, so printing it ends in this dialog.
  host.answer("Acesso Negado", ui::vbOK);
  o.Print_BuyOrder(key, without);
  // ASSERT stops the test here if no dialog was shown, since the next line indexes the first one.
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].kind, ui_test::ShownDialog::Kind::TaskDialog);

  conn().execute("UPDATE Buy_Order SET buyo_aprovacao = 1");
  // Collects the text of the open preview and closes it, so the next call can only find a newer
  // one. With no preview open it returns an empty string, and the search for the order number then
  // fails.
  auto preview_text = [&] {
    std::string text;
    for (ui::Form* form : host.forms())
      if (auto* p = dynamic_cast<frmPreview_Crystal*>(form)) {
        EXPECT_EQ(p->Caption(), "Pedido de Compra - PREVIEW");
        text = p->crxViewer.Text();
        p->Unload();
      }
    return text;
  };
  o.Print_BuyOrder(key, without);
  std::string shown = preview_text();
  EXPECT_NE(shown.find("PEDIDO DE COMPRA Nº 000001"), std::string::npos) << shown;
  EXPECT_NE(shown.find("10,50"), std::string::npos) << shown;
  EXPECT_FALSE(without);

  // The restriction is a row linking the user to a named function. If that name were not
  // registered, the SELECT would insert nothing and the check on without below would fail.
  conn().execute(
      "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT"
      " '0000000001', fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name ="
      " 'BLOQUEAR IMPRESSAO COM VALORES'");
  host.answer(ui::vbOK);
  o.Print_BuyOrder(key, without);
  EXPECT_TRUE(without);
  shown = preview_text();
  EXPECT_NE(shown.find("PEDIDO DE COMPRA Nº 000001"), std::string::npos);
  // The order number is still printed and only the amount has gone, which shows that the values
  // were hidden and not the whole page.
  EXPECT_EQ(shown.find("10,50"), std::string::npos) << shown;
}

// Needs no database: the choice depends on the facts, the database name and a predicate that says
// whether a file exists.
TEST(BuyOrderTemplate, TheLayoutFollowsTheOrderAndTheInstallation) {
  struct Case {
    bool import;
    const char* movement;
    const char* commission;
    const char* database;
    const char* own_file;  // the report folder holds it
    const char* chosen;
  };
  // The Terceiros layout needs the commission customer as well as the movement type: row two has
  // both, row three lacks the customer and falls back to Buy_Order.rpt. Import outranks Terceiros.
  // A file carrying the database name wins when present, as Buy_Order_Externo_VOQ.rpt does over
  // Buy_Order_Externo.rpt.
  const Case cases[] = {
      {false, "", "", "VOQ", "", "Buy_Order.rpt"},
      {false, "010075", "C1", "QUENDA_CAMBUI_2", "", "Buy_Order_Terceiros.rpt"},
      {false, "010075", "", "QUENDA_CAMBUI", "", "Buy_Order.rpt"},
      {false, "010075", "C1", "QUENDA_CAMBUI", "Buy_Order_QUENDA_CAMBUI.rpt",
       "Buy_Order_QUENDA_CAMBUI.rpt"},
      {true, "010075", "C1", "QUENDA_CAMBUI", "", "Buy_Order_Externo.rpt"},
      {true, "", "", "VOQ", "Buy_Order_Externo_VOQ.rpt", "Buy_Order_Externo_VOQ.rpt"},
  };
  for (const Case& c : cases) {
    bo::PrintFacts facts;
    facts.import = c.import;
    facts.movement_type = c.movement;
    facts.commission_customer = c.commission;
    EXPECT_EQ(bo::choose_template(facts, c.database,
                                  [&](const std::string& f) { return f == c.own_file; }),
              c.chosen);
  }
}

TEST_F(BuyOrderDialogsTest, TheSuppliersConfirmationIsRecordedOrWithdrawn) {
  grant_form_rights({.menu = "MNU_COMPRAS_PEDIDOS", .form = "frmProduct_Request_Maintenance"});
  Cls_Buy_Order order = new_order("10", 2);
  // Both items point to the same sales item, which is why one confirmation later leaves two log
  // entries for S1.
  order.Get_Iten(1).buoi_seli_fkey = "S1";
  order.Get_Iten(2).buoi_seli_fkey = "S1";
  order.Docu_numb = "1";
  ASSERT_TRUE(order.Save_BuyOrder());
  conn().execute("INSERT INTO Sell_Order_Iten (seli_pkey, seli_selip_id) VALUES ('S1', 4)");
  Session().Database = "Quenda_Cambui";
  // This value comes back as the third part of each position log entry.
  Session().SessionId = "77";
  // Every call builds a new form and loads the order from the database, so a reopened form shows
  // what was stored and not what was typed.
  auto open = [&] {
    auto f = std::make_unique<frmProduct_Request_Confirm>();
    f->Show();
    f->VoqLoad(order.Pkey);
    return f;
  };
  auto f = open();
  EXPECT_FALSE(f->dtpDate.Value().has_value());
  EXPECT_FALSE(f->txtMemo.Enabled());
  // Setting the text from code gets past the disabled box. Saving without a date must still store
  // an empty memo and leave the sales item and its log untouched.
  f->txtMemo.SetText("typed while locked");
  f->cmdSave.user_click();
  EXPECT_TRUE(value("SELECT buyo_confirmado_data FROM Buy_Order").is_null());
  EXPECT_EQ(value("SELECT buyo_confirmado_memo FROM Buy_Order").to_text(), "");
  EXPECT_EQ(value("SELECT count(*) FROM Sell_Order_Iten_Position_Log").to_long(), 0);

  f = open();
  // Choosing a date is what unlocks the memo.
  f->dtpDate.SetValue(vb::DateTime::from_parts(2024, 3, 14));
  EXPECT_TRUE(f->txtMemo.Enabled());
  f->txtMemo.SetText("  recebido por email  ");
  f->cmdSave.user_click();
  EXPECT_EQ(value("SELECT buyo_confirmado_data FROM Buy_Order").to_date(),
            vb::DateTime::from_parts(2024, 3, 14));
  EXPECT_EQ(value("SELECT buyo_confirmado_memo FROM Buy_Order").to_text(), "recebido por email");
  // The sales item started at position 4 and is moved to 1 by the confirmation.
  EXPECT_EQ(value("SELECT seli_selip_id FROM Sell_Order_Iten").to_long(), 1);
  EXPECT_EQ(
      value("SELECT string_agg(soipl_seli_fkey || ':' || soipl_selip_id || ':' ||"
            " soipl_sessa_id || ':' || soipl_observacoes, ',') FROM Sell_Order_Iten_Position_Log")
          .to_text(),
      "S1:1:77:ALTERADO VIA VOQMARN - MANUTENÇÃO DE PC,S1:1:77:ALTERADO VIA VOQMARN - "
      "MANUTENÇÃO DE PC");

  // Reopened, it shows what was stored; without the right nothing is written.
  f = open();
  EXPECT_EQ(f->txtMemo.Text(), "recebido por email");
  // The tag changes while the form is already open, so the refusal shows that the right is checked
  // at the moment of saving.
  conn().execute("UPDATE VOQ_Rights SET voqr_tag = 'HIP'");
  // An empty date would withdraw the confirmation. Since the save is refused, the stored date has
  // to remain.
  f->dtpDate.SetValue(std::nullopt);
  host.answer(bo::kNoConfirmRightText, ui::vbOK);
  f->cmdSave.user_click();
  EXPECT_FALSE(value("SELECT buyo_confirmado_data FROM Buy_Order").is_null());
}

}  // namespace
}  // namespace purchasing
