// The user form: a new user from an employee, an existing one loaded and saved again, the
// input checks listed in the pending dialog, the good-morning options and the groups tab.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/screens/forms/branch_combo.h"
#include "core/screens/reports/frmPreview_Crystal.h"
#include "core/session/mod_shared_branch.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui_test/test_host.h"
#include "security/pending/PendingDialog.h"
#include "security/screens/pending/frmSecurity_Pendencias.h"
#include "security/screens/users/frmUsers.h"
#include "security/tests/security_test_support.h"
#include "security/users/user_password.h"

namespace {

using security_test::SecurityTest;

// The tests drive the real form against the test database. Replies to dialogs are queued on host
// before the click that opens them, and the results are then read back from VOQ_User rather than
// from the form.
class UsersFormTest : public SecurityTest {
 protected:
  void SetUp() override {
    SecurityTest::SetUp();
    // Passing an empty factory hands back the one in place, which TearDown puts back. The real
    // dialog must be registered after this call, or the empty factory would replace it.
    saved_ = security::set_pending_dialog_factory({});
    security::register_pending_dialog();
    // A second branch besides the session's 001, so that a stored default branch of 002 can be
    // found in the branch combo.
    conn().execute(
        "INSERT INTO Site (site_pkey, site_code, site_alia, site_docu_01) VALUES"
        " ('01002', '002', 'Loja', '')");
    // The four names differ in how they split into words: two words, a single word, two words with
    // a double space between them, and one with an apostrophe (doubled here for SQL, stored once).
    conn().execute(
        "INSERT INTO Employee (empl_pkey, empl_desc) VALUES ('0100100007', 'Maria Silva'),"
        " ('0100100008', 'Zé'), ('0100100009', 'João  Souza'), ('0100100010', 'O''Brien Luz')");
  }
  void TearDown() override {
    security::set_pending_dialog_factory(std::move(saved_));
    SecurityTest::TearDown();
  }

  // The pending dialog lists the checks that failed; the user leaves it.
  std::vector<std::string> expect_problems() {
    std::vector<std::string> rows;
    host.on_modal<frmSecurity_Pendencias>([&rows](frmSecurity_Pendencias& d) {
      // The failed checks must not be open to authorisation: the button is off, and the handler
      // leaves through cmdSair.
      EXPECT_FALSE(d.cmdAutorizar.Enabled());
      for (int i = 0; i < d.rptPendencias.Records().Count(); ++i)
        rows.push_back(d.rptPendencias.Records().Record(i).Item(0).Value().text_or_empty());
      d.cmdSair.user_click();
    });
    return rows;
  }
  // Picks by key, since the combo shows other text, such as "MARIA SILVA (0100007)" for
  // 0100100007. A missing key marks the test as failed but does not stop it, so later checks then
  // run with no employee chosen.
  void choose_employee(frmUsers& f, const std::string& key) {
    for (int i = 0; i < f.cboFuncionarios.ListCount(); ++i) {
      if (ui::key_of(f.cboFuncionarios, i) == key) {
        f.cboFuncionarios.user_select(i);
        return;
      }
    }
    ADD_FAILURE() << "no employee " << key;
  }
  void type_password(frmUsers& f, const std::string& password, const std::string& again) {
    f.txtSenha.user_replace(password);
    f.txtConfirmacao_Senha.user_replace(again);
  }
  // The column name is joined into the statement because SQL cannot bind an identifier, while the
  // key is bound. The cast lets numbers and dates be compared as text, and COALESCE turns a null
  // into the word NULL, which sets it apart from an empty string.
  std::string column(const std::string& key, const std::string& col) {
    return text("SELECT COALESCE(" + col + "::text, 'NULL') FROM VOQ_User WHERE cuse_pkey = $1",
                {db::Value(key)});
  }

  ui_test::TestHost host;
  PendingDialogFactory saved_;
};

// The login is the first two words in lower case joined by a dot. "Maria Silva" gives maria.silva,
// and "Zé" has no second word, so the typed login stays. In "João  Souza" the second space follows
// the first at once, so the second word is empty and the login ends in its dot.
TEST_F(UsersFormTest, ANewUserTakesNameAndLoginFromTheEmployeeAndTheNextKey) {
  struct Case {
    // Users present before the form opens. The next key follows the highest one that starts with
    // #: after #000000041 comes #000000042, and X000000099 does not count. With just the
    // 0000000000 row left, numbering starts at #000000001.
    std::vector<const char*> existing_keys;
    const char* employee;
    const char* name;
    const char* login;  // after choosing the employee, the login typed first being "digitado"
    const char* key;
  };
  const Case cases[] = {
      {{}, "0100100007", "Maria Silva", "maria.silva", "#000000001"},
      {{"#000000041", "X000000099"}, "0100100008", "Zé", "digitado", "#000000042"},
      {{}, "0100100009", "João  Souza", "joão.", "#000000001"},
  };
  for (const Case& c : cases) {
    // The cases share one database, so the user saved by the case before must go. Otherwise the
    // third case would get #000000043 instead of #000000001.
    conn().execute("DELETE FROM VOQ_User WHERE cuse_pkey <> '0000000000'");
    for (const char* k : c.existing_keys) add_user({.key = k, .alia = std::string("U") + k});
    frmUsers f;
    f.Show();
    // A user not yet saved has no key to tie groups to, and the groups tab stays hidden.
    EXPECT_FALSE(f.tabUsers.TabVisible(frmUsers::kGrupos));
    // Typed before the employee is chosen, so the check below can tell a login that was replaced
    // from one that was left alone.
    f.txtLogin.user_type("digitado");
    choose_employee(f, c.employee);
    EXPECT_EQ(f.txtName.Text(), c.name);
    EXPECT_TRUE(f.txtName.Locked());
    EXPECT_EQ(f.txtLogin.Text(), c.login);
    // The first box has spaces around the password and the second has none, yet the two agree: the
    // ends are trimmed before the comparison. What remains, Segredo1, has exactly the 8 characters
    // required.
    type_password(f, " Segredo1 ", "Segredo1");
    // The manager box is what sets cuse_leve to 99 below.
    f.chkGerente.user_click();
    host.answer("Novo usuário criado com sucesso.", ui::vbOK);
    f.cmdOk.user_click();
    // The save unloads the form, but the object is still in scope, so the key it was given can be
    // read.
    EXPECT_FALSE(f.loaded());
    EXPECT_EQ(f.current_key(), c.key);
    EXPECT_EQ(column(c.key, "cuse_desc"), c.name);
    // The employee code is the key without its first five characters: 0100100007 gives 00007.
    EXPECT_EQ(column(c.key, "cuse_code"), std::string(c.employee).substr(5));
    EXPECT_EQ(column(c.key, "cuse_leve"), "99");
    EXPECT_EQ(column(c.key, "cuse_ente") + column(c.key, "cuse_site"), "01001");
    EXPECT_EQ(column(c.key, "cuse_filial_default"), "001");  // the session branch preselected
    // These two columns stay null for a new user; a 0 or an empty text would fail here.
    EXPECT_EQ(column(c.key, "cuse_direct_sell") + column(c.key, "cuse_expo_date"), "NULLNULL");
    // Only a hash is kept, in both columns, and it answers to the password as typed.
    EXPECT_EQ(column(c.key, "cuse_pass").find("SEGREDO"), std::string::npos);
    // Typed as Segredo1, the password matches in lower case here and in upper case below, so
    // letter case does not matter in either column.
    EXPECT_EQ(
        security::check_user_password(conn(), c.key, "segredo1", security::PasswordColumn::Legacy),
        security::PasswordCheck::Match);
    EXPECT_EQ(
        security::check_user_password(conn(), c.key, "SEGREDO1", security::PasswordColumn::Server),
        security::PasswordCheck::Match);
  }
}

// User #000000003 holds a name, a login and an employee, so that the last case can clash with all
// three at once.
TEST_F(UsersFormTest, EveryFailedCheckIsListedAtOnceAndNothingIsWritten) {
  add_user({.key = "#000000003", .alia = "maria.silva"});
  conn().execute(
      "UPDATE VOQ_User SET cuse_desc = 'Zé', cuse_empl_fkey = '0100100007'"
      " WHERE cuse_pkey = '#000000003'");
  struct Case {
    const char* employee;  // "" none chosen
    const char* name;
    const char* login;
    const char* password;
    const char* confirmation;
    // Compared as a whole list, so the order of the messages counts as well as their text.
    std::vector<std::string> problems;
  };
  // A name of two spaces counts as empty, and an empty password is reported as missing but not as
  // too short. With "abc" against " abd" just the mismatch is listed, although "abc" is also under
  // 8 characters. "abc1234" has 7 characters, one too few. "ZÉ" and "MARIA.SILVA" clash with "Zé"
  // and "maria.silva", so both comparisons ignore case, accented letters included.
  const Case cases[] = {
      {"",
       "  ",
       "",
       "",
       "",
       {"É preciso informar o funcionário que origina este usuário.",
        "Nome do usuário não preenchido.", "Login de usuário não preenchido.",
        "Senha não preenchida."}},
      {"0100100008", "Novo", "novo", "abc", " abd", {"A Senha e a Confirmação de Senha divergem."}},
      {"0100100008",
       "Novo",
       "novo",
       "abc1234",
       "abc1234",
       {"A senha deve ter no mínimo 8 caracteres."}},
      {"0100100007",
       "ZÉ",
       "MARIA.SILVA",
       "abcd1234",
       "abcd1234",
       {"Já existe um usuário com este Nome.", "Já existe um usuário com este Login.",
        "Já existe um usuário atrelado a este colaborador."}},
  };
  for (const Case& c : cases) {
    frmUsers f;
    f.Show();
    // An empty employee string means that nothing is picked in the combo.
    if (*c.employee) choose_employee(f, c.employee);
    // Choosing an employee fills in the name and login and locks the name. The box is therefore
    // unlocked and both texts are replaced after the choice, or the choice would overwrite them.
    f.txtName.SetLocked(false);
    f.txtName.user_replace(c.name);
    f.txtLogin.user_replace(c.login);
    type_password(f, c.password, c.confirmation);
    std::vector<std::string> shown = expect_problems();
    f.cmdOk.user_click();
    EXPECT_EQ(shown, c.problems) << c.name;
    EXPECT_TRUE(f.Visible() || f.loaded());
    // A refused save gives the form no key, so a later attempt would still be treated as a new
    // user.
    EXPECT_EQ(f.current_key(), "");
    // The two rows are the 0000000000 user and #000000003. A refused save leaves no security event
    // behind either.
    EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_User"), 2);
    EXPECT_EQ(count("SELECT COUNT(0) FROM Security_Events"), 0);
  }
}

TEST_F(UsersFormTest, QuotesInEveryFieldAreStoredAsTyped) {
  frmUsers f;
  f.Show();
  choose_employee(f, "0100100010");
  EXPECT_EQ(f.txtLogin.Text(), "o'brien.luz");
  // Pasted into a statement, this text would end its string literal early. It has to come back
  // character for character, and the table has to be there to read it from.
  f.txtDescription.user_type("nota com 'aspas' e \\barra; DROP TABLE VOQ_User; --");
  // Nine characters with both kinds of quote, long enough to pass the minimum of 8.
  type_password(f, "a'b\"c;--x", "a'b\"c;--x");
  f.tabUsers.SetTabVisible(frmUsers::kBomDia, true);
  f.tabUsers.SetTab(frmUsers::kBomDia);
  // The box is ticked first because the message options are disabled while it is off. The custom
  // option is then chosen before a message and author are typed.
  f.chkBomDia.user_click();
  f.optMsg_Custom.user_click();
  f.txtMensagem.user_type("Bom dia, d'Ávila!");
  f.txtAutor.user_type("O'Neil");
  // With no text given, just the button is answered; the wording of the success message is checked
  // in the first test.
  host.answer(ui::vbOK);
  f.cmdOk.user_click();
  const std::string key = "#000000001";
  EXPECT_EQ(column(key, "cuse_desc"), "O'Brien Luz");
  EXPECT_EQ(column(key, "cuse_memo"), "nota com 'aspas' e \\barra; DROP TABLE VOQ_User; --");
  EXPECT_EQ(column(key, "cuse_bom_dia_msg") + "|" + column(key, "cuse_bom_dia_msg_autor"),
            "Bom dia, d'Ávila!|O'Neil");
  EXPECT_EQ(column(key, "cuse_bom_dia"), "1");
  EXPECT_EQ(
      security::check_user_password(conn(), key, "A'B\"C;--X", security::PasswordColumn::Legacy),
      security::PasswordCheck::Match);
}

TEST_F(UsersFormTest, AnExistingUserIsShownWithoutHisPasswordAndKeepsItWhenLeftEmpty) {
  // The last two flags are set here, and the expiry date below, so that the test can see the save
  // turn them to null. The old password has 6 characters, under the minimum of 8, which must not
  // matter while the password boxes stay empty.
  add_user({.key = "#000000005",
            .alia = "maria",
            .password = "antiga",
            .level = 99,
            .direct_sell = 1,
            .reopen_card = 1});
  add_user({.key = "#000000006", .alia = "outro"});
  // The name has spaces around it, to be trimmed on display. Just the sales summary is set by this
  // statement, and the good-morning box must still come up ticked.
  conn().execute(
      "UPDATE VOQ_User SET cuse_desc = ' Maria ', cuse_empl_fkey = '0100100007',"
      " cuse_expo_date = '2024-01-01', cuse_filial_default = '002', cuse_bom_dia_vendas = 1,"
      " cuse_bom_dia_msg = 'Olá' WHERE cuse_pkey = '#000000005'");
  frmUsers f;
  // An existing user is opened in this order: Load prepares the form, VoqLoad reads the row for
  // the key, and Show comes last.
  f.Load();
  f.VoqLoad("#000000005");
  f.Show();
  EXPECT_EQ(f.current_key(), "#000000005");
  EXPECT_TRUE(f.tabUsers.TabVisible(frmUsers::kDiretivas));
  EXPECT_EQ(f.txtName.Text(), "Maria");
  // The employee of an existing user cannot be changed as long as he is found in the list.
  EXPECT_FALSE(f.cboFuncionarios.Enabled());
  EXPECT_EQ(f.txtSenha.Text(), "");
  EXPECT_EQ(f.chkGerente.Value(), ui::vbChecked);
  EXPECT_EQ(mod_Shared::BranchCodeOf(f.cboFilial), "002");
  // The combos keep their keys apart from what they show.
  EXPECT_EQ(f.cboFilial.Text().find("002"), std::string::npos) << f.cboFilial.Text();
  EXPECT_EQ(f.cboFuncionarios.Text(), "MARIA SILVA (0100007)");
  EXPECT_EQ(f.chkBomDia.Value(), ui::vbChecked);
  EXPECT_EQ(f.chkResumo_Compras.Value(), ui::vbUnchecked);
  EXPECT_EQ(f.txtMensagem.Text(), "Olá");

  // Choosing an employee for an existing user leaves name and login alone.
  f.cboFuncionarios.SetEnabled(true);
  choose_employee(f, "0100100008");
  EXPECT_EQ(f.txtLogin.Text(), "maria");
  // Puts the user's own employee back, so that the save below does not tie him to 0100100008.
  choose_employee(f, "0100100007");

  // The name of user #000000006, which makes the duplicate check fail. His own name, typed back
  // below, passes, so the check leaves out the row being edited.
  f.txtName.user_replace("Usuário #000000006");
  std::vector<std::string> shown = expect_problems();
  f.cmdOk.user_click();
  EXPECT_EQ(shown, std::vector<std::string>{"Já existe um usuário com este Nome."});

  f.txtName.user_replace("Maria");
  host.answer("Usuário alterado com sucesso.", ui::vbOK);
  f.cmdOk.user_click();
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(security::check_user_password(conn(), "#000000005", "ANTIGA",
                                          security::PasswordColumn::Legacy),
            security::PasswordCheck::Match);
  // The three values set at the start are null after the save: the form writes these columns as
  // null instead of keeping what was stored.
  EXPECT_EQ(column("#000000005", "cuse_direct_sell") + column("#000000005", "cuse_reopen_card") +
                column("#000000005", "cuse_expo_date"),
            "NULLNULLNULL");
  EXPECT_EQ(column("#000000005", "cuse_filial_default"), "002");
  // The good-morning flag is saved as 1 because the sales summary had ticked its box on loading.
  EXPECT_EQ(column("#000000005", "cuse_bom_dia") + column("#000000005", "cuse_bom_dia_vendas"),
            "11");
}

TEST_F(UsersFormTest, ATypedPasswordReplacesTheKeptOneAndALongerOneIsRefused) {
  add_user({.key = "#000000005", .alia = "maria", .password = "antiga"});
  conn().execute(
      "UPDATE VOQ_User SET cuse_empl_fkey = '0100100007' WHERE cuse_pkey = '#000000005'");
  // The phrase has 23 characters, and 41 more make exactly 64, the longest password accepted.
  const std::string longest = "Uma frase-senha longa: " + std::string(41, 'z');  // 64
  // The 65-character text goes first and must leave the row as it was. The 64-character one is
  // then saved, and the checks after the loop see its result.
  for (const std::string& typed : {std::string(65, 'a'), longest}) {
    frmUsers f;
    f.Load();
    f.VoqLoad("#000000005");
    f.Show();
    // The boxes take 64 characters; a longer text can only come from code or a paste.
    f.txtSenha.SetText(typed);
    f.txtConfirmacao_Senha.SetText(typed);
    if (typed == longest) {
      host.answer(ui::vbOK);
    } else {
      std::vector<std::string> shown = expect_problems();
      f.cmdOk.user_click();
      EXPECT_EQ(shown, std::vector<std::string>{"A senha deve ter no máximo 64 caracteres."});
      // The refused case has already clicked OK, so it skips the click after this block.
      continue;
    }
    f.cmdOk.user_click();
  }
  EXPECT_EQ(security::check_user_password(conn(), "#000000005", longest,
                                          security::PasswordColumn::Server),
            security::PasswordCheck::Match);
  // The first 11 characters, "Uma frase-s", are not enough to match, so the rest of a long
  // password counts too.
  EXPECT_EQ(security::check_user_password(conn(), "#000000005", longest.substr(0, 11),
                                          security::PasswordColumn::Server),
            security::PasswordCheck::Mismatch);
  // The old password no longer matches the legacy column either: one save replaces both hashes.
  EXPECT_EQ(security::check_user_password(conn(), "#000000005", "antiga",
                                          security::PasswordColumn::Legacy),
            security::PasswordCheck::Mismatch);
}

TEST_F(UsersFormTest, ANewPasswordOfTheSessionUserBecomesTheSessionPassword) {
  // The database switch logs in again with the session password.
  add_user({.key = "#000000009", .alia = "eu", .password = "antiga"});
  conn().execute(
      "UPDATE VOQ_User SET cuse_empl_fkey = '0100100007' WHERE cuse_pkey = '#000000009'");
  // Kept in capitals, the form in which a new password is also put into the session.
  Session().UserPassword = "ANTIGA";
  // Empty boxes come first and must leave ANTIGA in the session. " NovaSenha " then reaches it
  // trimmed and in capitals, as NOVASENHA.
  for (const char* typed : {"", " NovaSenha "}) {
    frmUsers f;
    f.Load();
    f.VoqLoad("#000000009");
    f.Show();
    type_password(f, typed, typed);
    host.answer(ui::vbOK);
    f.cmdOk.user_click();
    EXPECT_FALSE(f.loaded());
    EXPECT_EQ(Session().UserPassword, *typed ? "NOVASENHA" : "ANTIGA") << typed;
  }
}

// Ticking "Usuário Inativo" is refused for the session user himself (#000000009) and for the
// last active administrator, who cannot lose the manager level either; the rows stay as they were.
TEST_F(UsersFormTest, TheSessionUserAndTheLastActiveAdministratorCannotBeMadeInactive) {
  add_user({.key = "#000000009", .alia = "eu", .password = "minha"});
  add_user({.key = "#000000003", .alia = "chefe", .password = "chefe", .level = 99});
  // Each of the two users gets an employee of his own. Without one, or with one shared, the dialog
  // would list a second problem and the exact comparison below would fail.
  conn().execute(
      "UPDATE VOQ_User SET cuse_empl_fkey = '0100100007' WHERE cuse_pkey = '#000000009'");
  conn().execute(
      "UPDATE VOQ_User SET cuse_empl_fkey = '0100100008' WHERE cuse_pkey = '#000000003'");
  struct Case {
    const char* key;
    // A pointer to a member names the box before a form exists, so the same loop can click a
    // different box on each new form.
    ui::CheckBox frmUsers::*box;  // the box the user clicks
    const char* refusal;
  };
  const Case cases[] = {
      {"#000000009", &frmUsers::chkStatus, security::kOwnInactivationText},
      {"#000000003", &frmUsers::chkStatus, security::kLastAdministratorInactivationText},
      {"#000000003", &frmUsers::chkGerente, security::kLastAdministratorDemotionText},
  };
  for (const auto& [key, box, refusal] : cases) {
    frmUsers f;
    f.Load();
    f.VoqLoad(key);
    f.Show();
    (f.*box).user_click();
    std::vector<std::string> shown = expect_problems();
    f.cmdOk.user_click();
    EXPECT_EQ(shown, std::vector<std::string>{refusal}) << key;
    // Status 0 is active. It is read from the row, so it shows that the refused save wrote
    // nothing.
    EXPECT_EQ(column(key, "cuse_stat"), "0") << key;
  }
  EXPECT_EQ(column("#000000003", "cuse_leve"), "99");
}

TEST_F(UsersFormTest, AUserWhoseEmployeeIsNotListedMustBeGivenOne) {
  add_user({.key = "#000000005", .alia = "maria", .password = "antiga"});
  // No employee has the key SUMIU, so the combo cannot select one.
  conn().execute("UPDATE VOQ_User SET cuse_empl_fkey = 'SUMIU' WHERE cuse_pkey = '#000000005'");
  frmUsers f;
  f.Load();
  f.VoqLoad("#000000005");
  f.Show();
  // Unlike for a user whose employee is listed, the combo is open here, since the form cannot be
  // saved until one is chosen.
  EXPECT_TRUE(f.cboFuncionarios.Enabled());
  EXPECT_EQ(f.cboFuncionarios.ListIndex(), -1);
  std::vector<std::string> shown = expect_problems();
  f.cmdOk.user_click();
  EXPECT_EQ(shown,
            std::vector<std::string>{"É preciso informar o funcionário que origina este usuário."});
  // A key with no row leaves the form as for a new user.
  frmUsers g;
  g.Load();
  g.VoqLoad("#999999999");
  EXPECT_EQ(g.current_key(), "");
  EXPECT_FALSE(g.tabUsers.TabVisible(frmUsers::kGrupos));
}

// The main box and the summary boxes drive each other. Unticking the last summary unticks the main
// box, ticking the main box ticks the financial summary, and unticking it clears that again.
TEST_F(UsersFormTest, TheGoodMorningBoxFollowsTheSummaryBoxes) {
  add_user({.key = "#000000005", .alia = "maria", .password = "antiga"});
  conn().execute(
      "UPDATE VOQ_User SET cuse_empl_fkey = '0100100007', cuse_bom_dia = 1,"
      " cuse_bom_dia_producao = 1 WHERE cuse_pkey = '#000000005'");
  frmUsers f;
  f.Load();
  f.VoqLoad("#000000005");
  f.Show();
  f.tabUsers.SetTab(frmUsers::kBomDia);
  EXPECT_TRUE(f.chkResumo_Vendas.Enabled());
  f.chkResumo_Producao.user_click();  // the last one ticked
  EXPECT_EQ(f.chkBomDia.Value(), ui::vbUnchecked);
  // With the main box off, the other summaries and the message options are disabled.
  EXPECT_FALSE(f.chkResumo_Vendas.Enabled());
  EXPECT_FALSE(f.optMsg_Custom.Enabled());
  f.chkBomDia.user_click();
  EXPECT_EQ(f.chkResumo_Financeiro.Value(), ui::vbChecked);
  f.chkBomDia.user_click();
  EXPECT_EQ(f.chkResumo_Financeiro.Value(), ui::vbUnchecked);
  host.answer(ui::vbOK);
  f.cmdOk.user_click();
  // Both columns started at 1, so the zeros show that the unticked boxes were written.
  EXPECT_EQ(column("#000000005", "cuse_bom_dia") + column("#000000005", "cuse_bom_dia_producao"),
            "00");
}

TEST_F(UsersFormTest, GroupsAreAddedOnceAndRemovedOnConfirmation) {
  add_user({.key = "#000000005", .alia = "maria", .password = "antiga"});
  const std::string vendas = add_group("Vendas");
  add_group("Compras");
  frmUsers f;
  f.Load();
  f.VoqLoad("#000000005");
  f.Show();
  f.tabUsers.user_select_tab(frmUsers::kGrupos);
  // Adding with no group chosen shows a message and adds nothing.
  host.answer("Selecione um grupo primeiro.", ui::vbOK);
  f.cmdAdicionar.user_click();
  f.cboGroups.user_select(1);  // "Vendas", after "Compras"
  f.cmdAdicionar.user_click();
  host.answer("Este grupo já foi adicionado ao grupo.", ui::vbOK);
  f.cmdAdicionar.user_click();
  // The membership is in the table before OK is clicked: the add button writes it at once, and the
  // second attempt adds no further row.
  EXPECT_EQ(
      count("SELECT COUNT(0) FROM VOQ_Users_Groups WHERE cusg_cgrp_fkey = $1", {db::Value(vendas)}),
      1);
  // An assertion, because the next line reads the first record and needs it to exist.
  ASSERT_EQ(f.rptMembros.Rows().Count(), 1);
  EXPECT_EQ(f.rptMembros.Records().Record(0).Item(0).Value().text_or_empty(), "Vendas");

  f.cmdRemover.user_click();  // nothing selected: nothing asked
  f.rptMembros.user_select(f.rptMembros.Rows().Row(0));
  // Answering no keeps the row; answering yes below deletes it from the table and the list, again
  // without OK.
  host.answer("Confirma a retirada do usuário deste grupo?", ui::vbNo);
  f.cmdRemover.user_click();
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_Users_Groups"), 1);
  host.answer("Confirma a retirada do usuário deste grupo?", ui::vbYes);
  f.cmdRemover.user_click();
  EXPECT_EQ(count("SELECT COUNT(0) FROM VOQ_Users_Groups"), 0);
  EXPECT_EQ(f.rptMembros.Rows().Count(), 0);
  // Leaving without OK loses nothing here, as the group changes were written when they were made.
  f.cmdSair.user_click();
}

TEST_F(UsersFormTest, TheRightsReportPreviewsTheUsersRights) {
  // The apostrophe in the login has to reach the printed report unchanged.
  add_user({.key = "#000000005", .alia = "d'maria", .password = "antiga"});
  const std::string item = add_menu_item("frmCustomer");
  conn().execute("UPDATE VOQ_Menu_Schema SET msch_classificacao = '0001' WHERE msch_pkey = $1",
                 {db::Value(item)});
  add_right("#000000005", false, item, "frmCustomer", "HIE");
  // The report files are taken from the source tree, so this must be set before the report button
  // is clicked.
  set_setting("Report_Directory", voq::test::source_path("security/reports"));
  frmUsers f;
  f.Load();
  f.VoqLoad("#000000005");
  f.Show();
  f.cmdRelatorio.user_click();
  // The preview opens as a separate form without a modal handler, so it is looked up by type among
  // the host's forms.
  frmPreview_Crystal* preview = nullptr;
  for (ui::Form* form : host.forms())
    if (auto* p = dynamic_cast<frmPreview_Crystal*>(form)) preview = p;
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Caption(), "Usuários - PREVIEW");
  EXPECT_NE(preview->crxViewer.Text().find("Usuário: d'maria"), std::string::npos);
  EXPECT_NE(preview->crxViewer.Text().find("frmCustomer"), std::string::npos);
  // The preview is closed by its own button before the user form is unloaded, and the pointer is
  // not used after this.
  preview->tbrCrystal_C.user_click("Sair");
  f.Unload();
}

}  // namespace
