// The cheque register: the cheque object's numbering, rewrite and history reads (custody,
// passed-on party, reversal), the registration form's refusals and its save of a cheque with
// its title links in one transaction, the console's list and deletion, and the dialogs the
// receipts and the credit accounts open.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "finance/cheques/tests/cheque_fixture.h"

namespace finance::test {
namespace {

namespace console = finance::cheques::testing;

// Covers numbering and rewriting on the cheque object itself, without a form. The first object is
// kept through the test so that its second Save rewrites the row it inserted.
TEST_F(ChequeTest, NewKeysFollowTheHighestNumberedKeyAndARewriteKeepsRegistration) {
  Cls_Checks first(conn());
  first.Bank_Fkey = "01001";
  first.Numero = "1";
  first.Valor = money("10");
  // A key made of blanks must be stored as null, not as three spaces, which the count below
  // checks.
  first.Acer_Fkey = "   ";
  ASSERT_TRUE(first.Save());
  EXPECT_EQ(first.CurrentKey(), "##00000000000000000000001");
  EXPECT_EQ(count("SELECT count(*) FROM Checks WHERE chec_acer_fkey IS NULL"), 1);

  // The gap up to 41 shows that numbering goes on from the highest key and not from the number of
  // rows, so the next is 42. The ZZ key sorts above it as text but lacks the ## prefix and must
  // not take part.
  conn().execute(
      "INSERT INTO Checks (chec_pkey) VALUES ('##00000000000000000000041'),"
      " ('ZZ99999999999999999999999')");
  Cls_Checks next(conn());
  next.Bank_Fkey = "01001";
  next.Numero = "2";
  ASSERT_TRUE(next.Save());
  EXPECT_EQ(next.CurrentKey(), "##00000000000000000000042");

  // The status changes behind the object's back. The rewrite must leave DP in place instead of
  // putting back the status of a new cheque.
  conn().execute("UPDATE Checks SET chec_stat = 'DP' WHERE chec_pkey = $1", {first.CurrentKey()});
  const std::string registered =
      text("SELECT chec_regi_date::text FROM Checks WHERE chec_pkey = $1", first.CurrentKey());
  // Four decimals must survive the save, and the drawer loses its outer blanks, hence DP, NOVO and
  // 12.3456 joined into one text.
  first.Valor = money("12.3456");
  first.Sacado = " NOVO ";
  ASSERT_TRUE(first.Save());
  EXPECT_EQ(text("SELECT chec_stat || chec_sacado || chec_valo FROM Checks WHERE chec_pkey = $1",
                 first.CurrentKey()),
            "DPNOVO12.3456");
  EXPECT_EQ(
      text("SELECT chec_regi_date::text FROM Checks WHERE chec_pkey = $1", first.CurrentKey()),
      registered);
}

// A receipt's cheque takes the next cheque key, with the company's bank key, and the same
// cheque a second time writes nothing.
TEST_F(ChequeTest, AReceiptRegistersItsChequeUnderTheNextKeyOnce) {
  const std::string t = receivable("40", "01000001");
  // The receipt gives the bank's code, 237, while the cheque row must hold the bank's key, 01237.
  // The last field, 55, is the drawer's account.
  const dialogs::ChequeData c{
      "237", "1234", "000777", "ACME", vb::DateTime::from_parts(2026, 4, 14), money("40"), "55"};
  EXPECT_EQ(dialogs::register_cheque(c, t), "##00000000000000000000001");
  EXPECT_EQ(text("SELECT chec_bank_fkey || '|' || chec_cc || '|' || chec_stat FROM Checks"),
            "01237|55|AD");
  EXPECT_EQ(count("SELECT count(*) FROM Checks_Account WHERE chac_tore_fkey = $1", t), 1);
  // The empty key is how the caller learns that the cheque already exists. The row count then
  // proves that the first registration was left alone.
  EXPECT_EQ(dialogs::register_cheque(c, t), "");
  EXPECT_EQ(count("SELECT count(*) FROM Checks"), 1);
}

// Runs one history per cheque through three reads: the custody balance, the party the cheque was
// passed to and whether it was reversed.
TEST_F(ChequeTest, CustodyCountsTheFaceValueOnceABatchAndTheLastPayeeIsNamed) {
  // Only accounts marked as holding nothing but cheques count for custody. BANCO1 gets the mark
  // here, and BANCO2 serves as the account to be ignored.
  conn().execute("UPDATE Bank_Account SET bacc_apenas_cheque = 1 WHERE bacc_pkey = 'BANCO1'");
  conn().execute(
      "INSERT INTO Distributor (dist_pkey, dist_code, dist_alia) VALUES ('01000009', '000009',"
      " 'FORNECEDOR X')");
  // The supplier is reached from the bank movement through the payable's movement and title, and
  // is shown as code and alias.
  const std::string payable = title(1, "50");
  conn().execute("UPDATE Account_ToPay SET topa_dist_fkey = '01000009' WHERE topa_pkey = $1",
                 {payable});
  struct Case {
    const char* name;
    std::function<void(ChequeTest&, const std::string&)> moves;
    const char* custody;           // shown as positive only
    const char* negative_allowed;  // with negative balances shown
    const char* passed_to;
  };
  const Case cases[] = {
      {"only received",
       [](ChequeTest& t, const std::string& c) {
         t.movement(c, "BANCO1", "100", "2026-03-01", "7");
       },
       "100.0000", "100.0000", ""},
      {"received in one batch of three titles",
       [](ChequeTest& t, const std::string& c) {
         // The bank movement is 300 for three titles, but the cheque is worth 100, so custody must
         // be 100 and not 300.
         t.movement(c, "BANCO1", "300", "2026-03-01", "8");
         // Adds two rows to the movement just inserted. With its own row, batch 8 now has three,
         // and a sum taken per title row would count the cheque three times.
         t.batch_rows("M" + std::to_string(t.movements_), "8");
       },
       "100.0000", "100.0000", ""},
      {"received then paid to a supplier",
       [&](ChequeTest& t, const std::string& c) {
         t.movement(c, "BANCO1", "100", "2026-03-01", "9");
         // In and out cancel to 0, and the payable on the outgoing movement names the payee.
         t.movement(c, "BANCO1", "-100", "2026-03-05", {}, payable);
       },
       "0.0000", "0.0000", "000009 - FORNECEDOR X"},
      {"received then transferred",
       [](ChequeTest& t, const std::string& c) {
         t.movement(c, "BANCO1", "100", "2026-03-01", "10");
         // An outgoing movement without a payable has no supplier to name, so the result is the
         // word for a transfer.
         t.movement(c, "BANCO1", "-100", "2026-03-06");
       },
       "0.0000", "0.0000", "TRANSFERÊNCIA"},
      {"moved out twice",
       [](ChequeTest& t, const std::string& c) {
         // Two exits without an entry give -100 - 100 = -200. The caller sees this only when it
         // allows negatives; otherwise the balance is cut to 0.
         t.movement(c, "BANCO1", "-100", "2026-03-01");
         t.movement(c, "BANCO1", "-100", "2026-03-02");
       },
       "0.0000", "-200.0000", "TRANSFERÊNCIA"},
      {"an account that holds more than cheques is ignored",
       [](ChequeTest& t, const std::string& c) {
         t.movement(c, "BANCO2", "100", "2026-03-01", "11");
       },
       "0.0000", "0.0000", ""},
  };
  int n = 0;
  // A separate cheque for each case, C1 to C6, keeps one history out of another's balance while
  // the movement keys go on rising.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string key = "C" + std::to_string(++n);
    cheque(key, "100");
    c.moves(*this, key);
    Cls_Checks checks(conn());
    // The last argument decides whether a negative balance is reported as it is or as zero, so
    // both readings are checked on the same history.
    EXPECT_EQ(checks.Get_Saldo_Custodia(key, "", false).to_fixed(4), c.custody);
    EXPECT_EQ(checks.Get_Saldo_Custodia(key, "", true).to_fixed(4), c.negative_allowed);
    EXPECT_EQ(checks.Get_Cedente_Repassado(key), c.passed_to);
    EXPECT_FALSE(checks.IsEstornado(key));
  }
  // C1 was not reversed in the loop above. One more movement whose link carries the reversal mark
  // is enough to turn the answer.
  movement("C1", "BANCO1", "-100", "2026-03-09", {}, {}, true);
  EXPECT_TRUE(Cls_Checks(conn()).IsEstornado("C1"));
}

// Each case starts from a valid cheque and spoils one thing, so the message shown identifies the
// check that stopped the save.
TEST_F(ChequeTest, TheFormRefusesBadInputInOrderAndSavesNothing) {
  struct Case {
    const char* name;
    std::function<void(frmCad_Cheques&)> spoil;
    const char* message;
  };
  const Case cases[] = {
      {"bank edited after its look-up to a code of no bank",
       [](frmCad_Cheques& f) { f.txtBank_code.SetText("998"); },
       "É obrigatório o preenchimento do Banco!"},
      {"unknown bank",
       [](frmCad_Cheques& f) {
         f.txtBank_code.SetText("999");
         EXPECT_FALSE(f.confirm_bank());
       },
       "É obrigatório o preenchimento do Banco!"},
      {"agency", [](frmCad_Cheques& f) { f.txtSite.SetText("  "); },
       "Preencha corretamente a agencia emitente!"},
      {"account", [](frmCad_Cheques& f) { f.txtCC.SetText(""); },
       "Preencha corretamente a conta corrente emitente!"},
      {"number", [](frmCad_Cheques& f) { f.txtDocu_Numb.SetText(""); },
       "Preencha corretamente o número do cheque!"},
      {"drawer", [](frmCad_Cheques& f) { f.txtSacado.SetText(""); },
       "Preencha corretamente o nome do Sacado!"},
      {"empty value", [](frmCad_Cheques& f) { f.txtValor.SetText(""); },
       "Preencha corretamente o Valor do Cheque!"},
      {"text value", [](frmCad_Cheques& f) { f.txtValor.SetText("abc"); },
       "Preencha corretamente o Valor do Cheque!"},
      {"zero", [](frmCad_Cheques& f) { f.txtValor.SetText("0,00"); },
       "O Valor do Cheque deve ser maior que zero!"},
      {"negative", [](frmCad_Cheques& f) { f.txtValor.SetText("-5,00"); },
       "O Valor do Cheque deve ser maior que zero!"},
      {"above the limit",
       [](frmCad_Cheques& f) {
         // One cent above the limit is refused. That the limit itself passes is checked where a
         // cheque is saved with its titles.
         f.SetValorLimite(money("100"));
         f.txtValor.SetText("100,01");
       },
       "O valor do cheque não pode ultrapassar o valor de R$ 100,00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new form for each case keeps a limit or a spoiled field from reaching the next one.
    frmCad_Cheques& f = open_form();
    fill(f);
    c.spoil(f);
    // The answer is queued before the click, because the message opens while the click is still
    // being handled.
    host.answer(c.message, ui::vbOK);
    f.cmdSalvar.user_click();
    EXPECT_FALSE(f.Sucess());
    EXPECT_TRUE(f.Visible());
  }
  // One count after the loop is enough: a row saved by any of the cases would still be there.
  EXPECT_EQ(count("SELECT count(*) FROM Checks"), 0);
}

TEST_F(ChequeTest, ClosingAsksOnlyWhenSomethingWasTyped) {
  frmCad_Cheques& f = Forms().renew<frmCad_Cheques>();
  f.Load();
  f.txtValor.SetText("50,00");  // the caller's preset is not the user's input
  f.Show();
  f.cmdCancelar.user_click();
  EXPECT_FALSE(f.Visible());

  frmCad_Cheques& g = open_form();
  // Focus and typing go through the user's path, unlike SetText before Show, and this is what
  // makes the form ask on closing.
  ASSERT_TRUE(g.txtSacado.user_focus());
  g.txtSacado.user_type("FULANO");
  host.answer(core::kDiscardQuestion, ui::vbNo);
  g.cmdCancelar.user_click();
  EXPECT_EQ(g.txtSacado.Text(), "FULANO");
  // Closing the window must ask the same question as the cancel button, and a "no" must keep the
  // form open.
  host.answer(core::kDiscardQuestion, ui::vbNo);
  g.user_close();
  EXPECT_TRUE(g.Visible());
  host.answer(core::kDiscardQuestion, ui::vbYes);
  g.cmdCancelar.user_click();
  // After "yes" the form is gone from the open forms, not merely hidden.
  EXPECT_EQ(Forms().find<frmCad_Cheques>(), nullptr);
}

TEST_F(ChequeTest, ABankCodeTypedAndLeftWithoutEnterIsTheChequesBank) {
  for (const bool by_tab : {true, false}) {
    SCOPED_TRACE(by_tab ? "left by Tab" : "saved straight away");
    // Both passes type the same cheque, so the first one's row would make the second a duplicate.
    conn().execute("DELETE FROM Checks");
    frmCad_Cheques& f = open_form();
    fill(f);
    ASSERT_TRUE(f.txtBank_code.user_focus());
    // Replacing the code must clear the old description at once, since it belongs to bank 001 and
    // the new code has not been looked up yet.
    f.txtBank_code.user_replace("237");
    EXPECT_EQ(f.panBank_Desc.Caption(), "");
    if (by_tab) {
      f.user_key(ui::vbKeyTab);
      EXPECT_EQ(f.panBank_Desc.Caption(), "BRADESCO");
    }
    // In the second pass no Tab was pressed, so the save itself has to resolve 237 before it
    // writes the bank's key.
    f.cmdSalvar.user_click();
    ASSERT_TRUE(f.Sucess());
    EXPECT_EQ(text("SELECT chec_bank_fkey FROM Checks"), "01237");
  }
}

// Follows one cheque from its titles to a saved row, then through a refused repeat and a rewrite
// that drops a title.
TEST_F(ChequeTest, ASavedChequeCarriesItsTitlesAndARewriteReplacesThem) {
  const std::string r1 = receivable("60", "01000001");
  const std::string r2 = receivable("40", "01000001");
  // The caller places the titles before showing the form.
  frmCad_Cheques& f = Forms().renew<frmCad_Cheques>();
  f.Load();
  fill(f);
  // The drawer that fill wrote is emptied so that the form has room to propose the titles'
  // customer.
  f.txtSacado.SetText("");
  f.SetValorLimite(money("100"));  // the limit itself is accepted
  // The first receivable is added twice on purpose. With the one of no nature below, four
  // additions must leave two links.
  for (const std::string& key : {r1, r1, r2}) f.AddTitle(*cheques::title_link(2, key));
  f.AddTitle({0, "NONE", "", "", {}, {}});  // neither nature: never linked
  f.Show();
  EXPECT_EQ(f.txtSacado.Text(), "ACME LTDA");  // the titles' one customer, by name
  // The customer is marked as a legal entity, so the form picks that option and labels the
  // document CNPJ.
  EXPECT_TRUE(f.optJuridica.Value());
  EXPECT_EQ(f.lblDocu_01.Caption(), "CNPJ");
  f.cmdSalvar.user_click();
  ASSERT_TRUE(f.Sucess());
  const std::string key = "##00000000000000000000001";
  EXPECT_EQ(f.CurrentKey(), "");       // cleared for the next cheque
  EXPECT_EQ(f.txtCC.Text(), "98765");  // the account stays
  EXPECT_EQ(f.txtValor.Text(), "0,00");
  EXPECT_EQ(text("SELECT chec_bank_fkey || '|' || chec_agenc || '|' || chec_sacado || '|' ||"
                 " chec_tipo_sacado || '|' || chec_valo || '|' || chec_stat FROM Checks"),
            "01001|1234|ACME LTDA|J|100.0000|AD");
  EXPECT_EQ(count("SELECT count(*) FROM Checks_Account WHERE chac_chec_fkey = $1", key), 2);

  // The same cheque again is refused; the stored one loaded and saved unchanged is not.
  fill(f);
  // Only the titles differ from the stored cheque here, so the refusal rests on the cheque's own
  // data.
  host.answer(frmCad_Cheques::kDuplicateMessage, ui::vbOK);
  f.cmdSalvar.user_click();
  EXPECT_FALSE(f.Sucess());

  frmCad_Cheques& g = Forms().renew<frmCad_Cheques>();
  // With this set, a save hides the form and keeps its key for the caller, where the form above
  // stayed ready for the next cheque with an empty key.
  g.SetHideOnSave(true);
  g.Show();
  g.VoqLoad(key);
  EXPECT_EQ(g.panBank_Desc.Caption(), "BANCO DO BRASIL");
  EXPECT_EQ(g.lvwAccount.ItemCount(), 2);
  // One of the two titles is selected and removed, so the save has to leave a single link and not
  // add to the old ones.
  g.lvwAccount.user_click(g.lvwAccount.Item(1));
  g.cmdRemove.user_click();
  g.cmdSalvar.user_click();
  ASSERT_TRUE(g.Sucess());
  EXPECT_FALSE(g.Visible());
  // The loaded cheque must not be taken for a duplicate of itself: same key, still one row.
  EXPECT_EQ(g.CurrentKey(), key);
  EXPECT_EQ(count("SELECT count(*) FROM Checks"), 1);
  EXPECT_EQ(count("SELECT count(*) FROM Checks_Account WHERE chac_chec_fkey = $1", key), 1);
}

TEST_F(ChequeTest, TheMagneticLineFillsTheChequeOrIsRefused) {
  frmCad_Cheques& f = open_form();
  host.answer("O código de barras informado aparenta ser inválido.", ui::vbOK);
  // This line is also 34 characters long (8 + 25 + 1), so its length alone does not cause the
  // refusal. It differs in the signs at both ends.
  f.txtChequeCodBar.SetText(">2371234" + std::string(25, '0') + ":");
  EXPECT_EQ(f.txtBank_code.Text(), "");
  // 34 characters read as soon as the last arrives.
  f.txtChequeCodBar.SetText("<2371234" + std::string(5, '9') + "000456" + std::string(7, '8') +
                            "654321" + "0" + "ç");
  // The line is cleared once read, and its parts are found in the cheque's own fields.
  EXPECT_EQ(f.txtChequeCodBar.Text(), "");
  EXPECT_EQ(f.txtBank_code.Text(), "237");
  EXPECT_EQ(f.panBank_Desc.Caption(), "BRADESCO");
  EXPECT_EQ(f.txtSite.Text(), "1234");
  EXPECT_EQ(f.txtDocu_Numb.Text(), "000456");
  EXPECT_EQ(f.txtCC.Text(), "654321");
}

// Ten workstations register cheques at the same moment: each gets its own key; the same cheque
// typed at two of them is registered once, the other told it exists.
TEST_F(ChequeTest, WorkstationsRegisteringAtOnceNeverShareAKeyOrACheque) {
  // Each workstation is a process of its own, so keys and duplicates can only be kept apart
  // through the database.
  std::vector<int> outcomes = voq::test::run_as_processes(10, [&](int i, const auto& together) {
    become_workstation();
    ui_test::TestHost& station = *new ui_test::TestHost;
    frmCad_Cheques& f = Forms().renew<frmCad_Cheques>();
    f.Show();
    fill(f);
    // Processes 0 and 1 type the same number and the others N2 to N9, which makes nine different
    // cheques among ten.
    f.txtDocu_Numb.SetText(i < 2 ? "SAME" : "N" + std::to_string(i));
    // Which of the two will be refused is not known beforehand, so the answer is prepared in all
    // ten.
    station.answer(frmCad_Cheques::kDuplicateMessage, ui::vbOK);
    // The forms are filled before this meeting point, so that the saves themselves run against
    // each other.
    together();
    f.cmdSalvar.user_click();
    return f.Sucess() ? 0 : 1;
  });
  // Sorting removes the order of the processes: nine successes and one refusal are expected,
  // whichever process it falls on.
  std::sort(outcomes.begin(), outcomes.end());
  EXPECT_EQ(outcomes, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(count("SELECT count(DISTINCT chec_pkey) FROM Checks WHERE chec_pkey LIKE '##%'"), 9);
  // Nine distinct keys with the highest at 9 leave no gap, so the refused cheque used up no
  // number.
  EXPECT_EQ(text("SELECT max(chec_pkey) FROM Checks"), "##00000000000000000000009");
}

TEST_F(ChequeTest, TheConsoleFiltersAndDeletesOnlyAChequeStillToDeposit) {
  // Each row stands for one edge: 95 and 105 lie on the bounds of 100 give or take 5, and 105.01
  // lies just outside. ##4 was registered too long ago for the default period, and ##5 names a
  // bank that does not exist, so no filter lists it. The title and bank links of ##1 serve the
  // deletion at the end.
  for (const char* sql :
       {"INSERT INTO Checks (chec_pkey, chec_bank_fkey, chec_agenc, chec_docu_numb, chec_sacado,"
        " chec_valo, chec_stat, chec_regi_date) VALUES"
        " ('##1', '01001', '1234', '11', 'JOÃO 50%', 95, 'AD', '2026-03-14'),"
        " ('##2', '01001', '1234', '12', 'MARIA', 105, 'DP', '2026-03-14'),"
        " ('##3', '01001', '9999', '13', 'JOÃO', 105.01, 'AD', '2026-03-14'),"
        " ('##4', '01001', '9999', '14', 'OLD', 100, 'AD', '2026-01-01'),"
        " ('##5', '01999', '9999', '15', 'NO BANK', 100, 'AD', '2026-03-14')",
        "INSERT INTO Checks_Account (chac_chec_fkey, chac_tore_fkey) VALUES ('##1', 'T1')",
        "INSERT INTO Bank_Account_Moviment_Checks (bach_bamo_fkey, bach_chec_fkey) VALUES ('B',"
        " '##1')"})
    conn().execute(sql);
  frmCheck_Maintenance& c = Forms().renew<frmCheck_Maintenance>();
  c.Show();
  // Opening the console reads nothing; the list is filled only by the refresh.
  EXPECT_EQ(c.lblQtde.Caption(), "0 Cheque(s) encontrado(s)...");
  struct Case {
    const char* name;
    std::function<void(frmCheck_Maintenance&)> set;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"last ten days of registration", [](frmCheck_Maintenance&) {}, {"##1", "##2", "##3"}},
      {"every filter off",
       [](frmCheck_Maintenance& f) { f.dtpEmissao_Inicio.SetChecked(false); },
       {"##4", "##1", "##2", "##3"}},
      {"to deposit",
       [](frmCheck_Maintenance& f) { f.optDepositar.SetValue(true); },
       {"##1", "##3"}},
      {"100 give or take 5",
       [](frmCheck_Maintenance& f) {
         // Both bounds are included, 95 and 105, while 105.01 stays out.
         f.txtValor.SetText("100");
         f.txtValor_Variacao.SetText("5");
       },
       {"##1", "##2"}},
      {"a percent sign is a letter",
       [](frmCheck_Maintenance& f) { f.txtSacado.SetText("50%"); },
       {"##1"}},
      {"one title's cheques",
       [](frmCheck_Maintenance& f) {
         f.SetTitulo_Especifico_Pkey("T1");
         f.SetTitulo_Natureza(2);
       },
       {"##1"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Goes back to the default filters before each case. The title is put back through its own
    // setter, so that the last case does not narrow the list read after the loop.
    c.cmdLimpar_Filtros_Click();
    c.SetTitulo_Especifico_Pkey("");
    k.set(c);
    c.cmdRefreshGrid.user_click();
    std::vector<std::string> keys;
    for (const cheques::ConsoleRow& r : c.Rows()) keys.push_back(r.key);
    // Compares the order as well as the keys.
    EXPECT_EQ(keys, k.keys);
  }
  c.cmdLimpar_Filtros_Click();
  c.SetTitulo_Especifico_Pkey("");
  c.cmdRefreshGrid.user_click();
  EXPECT_EQ(c.lblQtde.Caption(), "3 Cheque(s) encontrado(s)...");
  EXPECT_EQ(console::shown(c, 2, frmCheck_Maintenance::kStatus), "DEPOSITADO");

  // The deletion tests go from the outermost check inwards: the right, the status in the list, the
  // status in the database, and at last a deletion that succeeds.
  console::select_row(c, 1);
  host.answer("Você não possui permissão para excluir cheques.", ui::vbOK);
  c.tbrCheque.user_click("Excluir");
  grant_form_rights({"MNU_FINANC_CHEQUES", "frmCheck_Maintenance"});
  // The list already shows this cheque as deposited, so the refusal comes without the question
  // being asked.
  console::select_row(c, 2);  // DP
  host.answer("Somente cheques com situação atual À DEPOSITAR podem ser excluídos.", ui::vbOK);
  c.tbrCheque.user_click("Excluir");
  // Deposited at another workstation after the list was read: still refused.
  conn().execute("UPDATE Checks SET chec_stat = 'DP' WHERE chec_pkey = '##3'");
  // The list still shows ##3 as to deposit, so the question is asked first. Only the check made
  // against the database afterwards can refuse it, hence two answers in this order.
  console::select_row(c, 3);
  host.answer("Confirma exclusão do cheque ?", ui::vbYes);
  host.answer("Somente cheques com situação atual À DEPOSITAR podem ser excluídos.", ui::vbOK);
  c.tbrCheque.user_click("Excluir");
  // ##1 is still to deposit in both places and has a title and a bank link, which have to go with
  // it.
  console::select_row(c, 1);
  host.answer("Confirma exclusão do cheque ?", ui::vbYes);
  c.tbrCheque.user_click("Excluir");
  EXPECT_EQ(count("SELECT count(*) FROM Checks WHERE chec_pkey IN ('##1', '##2', '##3')"), 2);
  EXPECT_EQ(count("SELECT count(*) FROM Checks_Account"), 0);
  EXPECT_EQ(count("SELECT count(*) FROM Bank_Account_Moviment_Checks"), 0);
  // The list is read again after the deletion, leaving ##2 and ##3.
  EXPECT_EQ(c.Rows().size(), 2u);
}

// The console's grid: the value and custody totals in its footer, the columns it hides and the
// ones it never offers, a group row that is no cheque, collapsing and expanding its groups, the
// user's saved layout on the next opening, the column chooser, the print preview and the CSV
// export of what it shows.
TEST_F(ChequeTest, TheConsolesGridToolsWorkOnItsList) {
  // The values add up to 100.25 + 200.50 + 0.05 = 300.80 for the footer. The quotes and the
  // semicolon in the second drawer are there for the CSV export.
  conn().execute(
      "INSERT INTO Checks (chec_pkey, chec_bank_fkey, chec_agenc, chec_docu_numb, chec_sacado,"
      " chec_valo, chec_stat, chec_regi_date, chec_cred_date) VALUES"
      " ('##1', '01001', '1234', '11', 'JOÃO', 100.25, 'AD', '2026-03-14', '2026-04-01'),"
      " ('##2', '01237', '1234', '12', 'MARIA \"M\"; FILHA', 200.50, 'DP', '2026-03-14',"
      " '2026-04-02'), ('##3', '01001', '9999', '13', 'JOSÉ', 0.05, 'AD', '2026-03-14',"
      " '2026-04-03')");
  frmCheck_Maintenance& c = Forms().renew<frmCheck_Maintenance>();
  c.Show();
  c.dtpEmissao_Inicio.SetChecked(false);
  c.cmdRefreshGrid.user_click();
  ui::ReportControl& grid = c.rptCheque;
  ASSERT_EQ(grid.Rows().Count(), 3);
  EXPECT_EQ(console::shown(c, 1, frmCheck_Maintenance::kCredito), "01/04/2026");
  EXPECT_EQ(console::shown(c, 2, frmCheck_Maintenance::kValor), "R$ 200,50");
  ASSERT_EQ(grid.FooterRecords().Count(), 1);
  EXPECT_EQ(grid.FooterRecords().Record(0).Item(frmCheck_Maintenance::kValor).Caption(),
            "R$ 300,80");
  // None of these cheques has a bank movement, so the custody total is zero.
  EXPECT_EQ(grid.FooterRecords().Record(0).Item(frmCheck_Maintenance::kCustodia).Caption(),
            "R$ 0,00");
  // The order of the column numbers carries meaning: those below kAcerto start visible, those from
  // there up to kPkey are hidden but offered in the chooser, and the rest are never offered. A new
  // column must take its number accordingly.
  for (int column = 0; column < frmCheck_Maintenance::kColumns; ++column) {
    SCOPED_TRACE(column);
    const ui::ReportColumn& shown = *grid.Columns().Find(column);
    EXPECT_EQ(shown.Visible(), column < frmCheck_Maintenance::kAcerto);
    EXPECT_EQ(shown.ShowInFieldChooser(), column < frmCheck_Maintenance::kPkey);
  }

  // Grouped by bank: a group row is no cheque, so "Detalhes" opens nothing.
  grid.GroupsOrder().Add(*grid.Columns().Find(frmCheck_Maintenance::kBanco));
  grid.Populate();
  // Two banks give two group rows over three cheques, five rows in all; collapsed, only the two
  // group rows remain.
  ASSERT_EQ(grid.Rows().Count(), 5);
  ASSERT_TRUE(grid.Rows().Row(0).GroupRow());
  grid.user_select(grid.Rows().Row(0));
  c.tbrCheque.user_click("Detalhes");
  EXPECT_EQ(Forms().find<frmCad_Cheques>(), nullptr);
  c.cmdCollapse.user_click();
  EXPECT_EQ(grid.Rows().Count(), 2);
  c.cmdExpand.user_click();
  EXPECT_EQ(grid.Rows().Count(), 5);

  // The custody column shown and saved as the user's layout comes back at the next opening.
  grid.GroupsOrder().DeleteAll();
  grid.Columns().Find(frmCheck_Maintenance::kCustodia)->SetVisible(true);
  Cls_CodeJock().Save_Layout(c, grid);
  // A new form starts from its defaults, so a visible custody column can come only from the stored
  // layout.
  frmCheck_Maintenance& again = Forms().renew<frmCheck_Maintenance>();
  again.Show();
  again.cmdRefreshGrid.user_click();
  EXPECT_TRUE(again.rptCheque.Columns().Find(frmCheck_Maintenance::kCustodia)->Visible());
  // Removes the stored layout once it has been checked, so nothing opened later picks it up.
  Cls_CodeJock().Delete_Layout(again, again.rptCheque);

  again.cmdField.user_click();
  ASSERT_NE(Forms().find<frmFieldChooser>(), nullptr);
  Forms().find<frmFieldChooser>()->Unload();

  // The preview opens over the console, as a window of its own.
  std::string previewed;
  // The handler is registered before the click, because a modal window holds the click until it is
  // hidden.
  host.on_modal<frmPreview_Crystal>([&](frmPreview_Crystal& p) {
    previewed = p.Caption();
    p.Hide();
  });
  again.cmdRptPreview.user_click();
  frmPreview_Crystal::close_all();
  EXPECT_EQ(previewed, "Manutenção de Cheques - PREVIEW");

  // The user's export flag is set before the first attempt to export.
  conn().execute("UPDATE VOQ_User SET cuse_exportacao_grid = 1");
  const std::string path = ::testing::TempDir() + "cheque_console.csv";
  host.answer_file(path);
  host.answer("Exportação Concluída!", ui::vbOK);
  again.cmdExportCSV.user_click();
  std::stringstream csv;
  csv << std::ifstream(path).rdbuf();
  std::remove(path.c_str());
  // A quote inside a value is doubled and the value stands in quotes, so the semicolon in it does
  // not split the column.
  EXPECT_NE(csv.str().find("\"MARIA \"\"M\"\"; FILHA\""), std::string::npos);
  // The footer total is exported too, as a number with a decimal comma and without the currency
  // sign or a trailing zero.
  EXPECT_NE(csv.str().find("\"300,8\""), std::string::npos) << csv.str();
  // The hidden key column must not reach the file.
  EXPECT_EQ(csv.str().find("chec_pkey"), std::string::npos);
  // A cancelled file dialog exports nothing and says nothing.
  host.answer_file(std::nullopt);
  again.cmdExportCSV.user_click();
}

// Checks that registering the commands also fills the dialog hooks, then uses two of them as their
// callers would.
TEST_F(ChequeTest, TheStartInstallsTheConsoleAndTheChequeDialogs) {
  shell::CommandRegistry registry;
  cheques::add_cheque_commands(registry);
  ASSERT_TRUE(cheques::new_cheque_dialog());
  ASSERT_TRUE(dialogs::cheque_entry());
  ASSERT_TRUE(cheques::predated_cheques_dialog());

  // A receipt's cheque: value and day fixed, only its data taken, nothing registered.
  host.on_modal<frmCad_Cheques>([&](frmCad_Cheques& f) {
    EXPECT_FALSE(f.txtValor.Enabled());
    EXPECT_EQ(f.txtValor.Text(), "40,00");
    fill(f);
    // The shared fill writes 100,00 even into the disabled field, so the receipt's 40,00 has to be
    // put back before saving.
    f.txtValor.SetText("40,00");
    f.cmdSalvar.user_click();
  });
  const std::optional<dialogs::ChequeData> d =
      dialogs::cheque_entry()({money("40"), vb::DateTime::from_parts(2026, 3, 15)});
  ASSERT_TRUE(d);
  // The typed "1" is handed back as the full code 001, and the agency and the drawer come without
  // their blanks.
  EXPECT_EQ(d->bank + "|" + d->agency + "|" + d->account + "|" + d->number + "|" + d->drawer,
            "001|1234|98765|000123|Fulano");
  EXPECT_EQ(d->date, vb::DateTime::from_parts(2026, 3, 15));
  EXPECT_EQ(count("SELECT count(*) FROM Checks"), 0);

  // The credit accounts' new cheque: registered by the form, its key handed back.
  host.on_modal<frmCad_Cheques>([&](frmCad_Cheques& f) {
    fill(f);
    f.cmdSalvar.user_click();
  });
  EXPECT_EQ(cheques::new_cheque_dialog()(),
            std::optional<std::string>("##00000000000000000000001"));
  // A cancelled dialog gives no key at all, which the caller can tell from a registered cheque.
  host.on_modal<frmCad_Cheques>([&](frmCad_Cheques& f) { f.cmdCancelar.user_click(); });
  EXPECT_EQ(cheques::new_cheque_dialog()(), std::nullopt);
}

}  // namespace
}  // namespace finance::test

namespace finance::test {
namespace {

class PreDatedChequeTest : public ChequeTest {
 public:
  // The due date and the instalment are set between Load and Show, so the form is complete when it
  // appears.
  frmPayment_Cheque_Pre& open_entry(const char* instalment) {
    frmPayment_Cheque_Pre& f = Forms().renew<frmPayment_Cheque_Pre>();
    f.Load();
    // The due date carries a time of day on purpose: the cheques' credit date is later compared
    // with the plain day.
    f.SetVencimento(vb::DateTime::from_parts(2026, 4, 20, 15, 0, 0));
    f.SetValorParcela(money(instalment));
    f.Show();
    return f;
  }
  static void type(frmPayment_Cheque_Pre& f, const char* number, const char* value) {
    f.txtBank_code.SetText("1");
    EXPECT_TRUE(f.confirm_bank());
    f.txtSite.SetText("1234");
    f.txtDocu_Numb.SetText(number);
    f.txtSacado.SetText("FULANO");
    f.txtValor.SetText(value);
  }
};

TEST_F(PreDatedChequeTest, ChequesAreRegisteredOnlyWhenTheyMakeUpTheInstalment) {
  frmPayment_Cheque_Pre& f = open_entry("500");
  // A first part of 300 out of 500 is held only in the form's list, and the database stays empty.
  type(f, "1", "300,00");
  f.cmdAdd.user_click();
  EXPECT_EQ(f.lvwChecks.ItemCount(), 1);
  EXPECT_EQ(f.txtSacado.Text(), "");  // cleared for the next cheque
  EXPECT_EQ(count("SELECT count(*) FROM Checks"), 0);

  // 300,00 + 200,01 = 500,01 passes the instalment by one cent, so the cheque is refused and the
  // list keeps its single row.
  type(f, "2", "200,01");
  host.answer("O valor total não pode ultrapassar o valor da parcela, que é de R$ 500,00",
              ui::vbOK);
  f.cmdAdd.user_click();
  EXPECT_EQ(f.lvwChecks.ItemCount(), 1);

  host.answer(
      "O(s) Cheque(s) lançado(s) são inferiores ao total da parcela. É necessário que o valor "
      "total da parcela seja alcançado pela soma de um ou mais cheques.",
      ui::vbOK);
  // Saving at 300 of 500 is refused as well: the sum has to reach the instalment exactly.
  f.cmdSalvar.user_click();
  EXPECT_FALSE(f.Sucess());

  type(f, "2", "200,00");
  host.answer(
      "Confirma os cheques lançados? ATENÇÃO! Caso confirme, só será possível alterar "
      "lançamentos diretamente no módulo financeiro.",
      ui::vbYes);
  // This cheque completes the 500,00, so adding it asks for the confirmation and saves at once,
  // with no click on the save button.
  f.cmdAdd.user_click();
  ASSERT_TRUE(f.Sucess());
  // The keys are handed back in the order in which the cheques were entered.
  EXPECT_EQ(f.Cheques(),
            (std::vector<std::string>{"##00000000000000000000001", "##00000000000000000000002"}));
  EXPECT_EQ(count("SELECT count(*) FROM Checks WHERE chec_cred_date = '2026-04-20' AND"
                  " chec_stat = 'AD' AND chec_bank_fkey = '01001'"),
            2);
}

TEST_F(PreDatedChequeTest, ACancelledOrRepeatedEntryRegistersNothing) {
  // Has the bank, agency and number that are typed below but another value, 10 against 100, so the
  // value does not make it a different cheque.
  conn().execute(
      "INSERT INTO Checks (chec_pkey, chec_bank_fkey, chec_agenc, chec_docu_numb, chec_valo)"
      " VALUES ('##00000000000000000000005', '01001', '1234', '9', 10)");
  frmPayment_Cheque_Pre& f = open_entry("100");
  type(f, "9", "100");
  host.answer(Cls_Checks::kDuplicateMessage, ui::vbOK);
  f.cmdAdd.user_click();
  EXPECT_EQ(f.lvwChecks.ItemCount(), 0);

  type(f, "1", "60");
  f.cmdAdd.user_click();
  // A negative value is refused on entry, so it cannot be used to bring the sum down to the
  // instalment.
  type(f, "2", "-40");
  host.answer("Preencha corretamente o Valor do Cheque!", ui::vbOK);
  f.cmdAdd.user_click();
  // List items count from 1; the selected cheque is the one that is removed.
  f.lvwChecks.user_click(f.lvwChecks.Item(1));
  f.cmdRemove.user_click();
  EXPECT_EQ(f.lvwChecks.ItemCount(), 0);
  type(f, "3", "50");
  f.cmdAdd.user_click();
  // One cheque of 50 is still in the list when the entry is cancelled, and it must not be
  // registered.
  f.cmdCancelar.user_click();
  EXPECT_FALSE(f.Sucess());
  EXPECT_TRUE(f.Cheques().empty());
  // The one row left is the cheque inserted at the start.
  EXPECT_EQ(count("SELECT count(*) FROM Checks"), 1);
}

}  // namespace
}  // namespace finance::test
