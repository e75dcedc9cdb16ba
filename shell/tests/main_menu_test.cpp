// The main window's menu bar and toolbars built from small menu tables for a user with rights
// of his own and through a group, and the commands run from them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/session/frmEnd.h"
#include "core/screens/session/mod_shared_start.h"
#include "core/session/Cls_Trevandolio.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/session/session_pass.h"
#include "core/settings/user_settings.h"
#include "core/tests/session_test.h"
#include "core/tests/startup_env.h"
#include "platform/db/schema_bundle.h"
#include "platform/testing/support.h"
#include "platform/ui/dispatch.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/strings.h"
#include "security/login/first_administrator.h"
#include "security/screens/login/frmBloqueio.h"
#include "security/screens/rights/frmSecurity_Autorizacao.h"
#include "security/screens/users/frmUsuarios_e_Grupos.h"
#include "security/screens/users/frm_ChangePass.h"
#include "shell/commands/command_catalog.h"
#include "shell/commands/command_providers.h"
#include "shell/commands/registers_program.h"
#include "shell/screens/control_panel/frmControl_Panel.h"
#include "shell/screens/menu/mdiMain.h"
#include "shell/screens/menu/menu_builder.h"

namespace {

// SetUp writes the same key as a literal into VOQ_User and VOQ_Users_Groups, and the settings test
// uses it in its section name, so these must change together.
constexpr const char* kUser = "U1";

// One line per control: depth by indentation, "|" for a separator before it, the caption,
// "+" enabled or "-" disabled, then ">" for a pop-up or the parameter text.
void outline(ui::CommandBarControls& controls, int depth, std::vector<std::string>& out) {
  // Control collections count from 1. The children follow their parent one level deeper, so "    |
  // Moedas + call_cadastro_MOEDAS" is an enabled command two levels down with a separator before
  // it.
  for (int i = 1; i <= controls.Count(); ++i) {
    ui::CommandBarControl& c = controls.Item(i);
    // A command item without a command prints an empty parameter and so ends in a space, as in
    // "Sem função + ".
    out.push_back(std::string(depth * 2, ' ') + (c.BeginGroup() ? "| " : "") + c.Caption() +
                  (c.Enabled() ? " +" : " -") +
                  (c.Type() == ui::xtpControlPopup ? " >" : " " + c.Parameter()));
    outline(c.Controls(), depth + 1, out);
  }
}

std::vector<std::string> outline(ui::CommandBarControls& controls) {
  std::vector<std::string> out;
  outline(controls, 0, out);
  return out;
}

class MainMenuTest : public voq::test::SessionTest {
 protected:
  // The rights, menu and toolbar tables are emptied first so that a test sees nothing but the rows
  // it adds. The user belongs to G1 and not to G2, which lets a test give a right to a group that
  // must not count. Silent has to be false, or no menu would be built at all.
  void SetUp() override {
    SessionTest::SetUp();
    conn().execute_script(
        "DELETE FROM VOQ_Rights; DELETE FROM VOQ_Menu_Schema; DELETE FROM VOQ_Toolbars;"
        "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc) VALUES ('U1', 'ANA', 'Ana');"
        "INSERT INTO VOQ_Groups (cgrp_pkey, cgrp_name) VALUES ('G1', 'Vendas'), ('G2', 'Outro');"
        "INSERT INTO VOQ_Users_Groups (cusg_cgrp_fkey, cusg_cuse_fkey) VALUES ('G1', 'U1');");
    Session().UserKey = kUser;
    Session().Silent = false;
    // The registers program is not installed unless a test says so.
    shell::registers_program().find = [] { return std::nullopt; };
  }
  // The window goes before the session objects and the connection. A test that ends the session
  // through the exit command can leave no connection, so one is put back before the base class
  // cleans up.
  void TearDown() override {
    main.reset();
    mod_Shared::release_session_objects();
    Session().Silent = false;
    if (!Session().has_connection())
      Session().set_connection(std::make_unique<db::Connection>(params()));
    SessionTest::TearDown();
  }

  // The id is what control() later looks for. The caption is written as the description too ($4
  // twice), which is why the status text and the messages in these tests show the caption.
  void item(const std::string& key, const std::string& cls, const std::string& caption,
            const std::string& command, int id, bool group_before = false) {
    conn().execute(
        "INSERT INTO VOQ_Menu_Schema (msch_pkey, msch_classificacao, msch_id_aleatorio,"
        " msch_menu_name, msch_call_by_name, msch_description, msch_start_group_before)"
        " VALUES ($1, $2, $3, $4, $5, $4, $6)",
        {db::Value(key), db::Value(cls), db::Value(id), db::Value(caption), db::Value(command),
         db::Value(group_before)});
  }
  // The name also serves as the description ($3 twice). An icon size of 0 is stored as null, as is
  // done for the buttons, which have no size of their own.
  void toolbar_row(const std::string& key, const std::string& cls, const std::string& name,
                   const std::string& command, int icon_size = 0) {
    conn().execute(
        "INSERT INTO VOQ_Toolbars (voqt_pkey, voqt_classificacao, voqt_toolbar_name,"
        " voqt_icon_size, voqt_description, voqt_call_by_name) VALUES ($1, $2, $3, $4, $3, $5)",
        {db::Value(key), db::Value(cls), db::Value(name),
         icon_size ? db::Value(icon_size) : db::Value::null(), db::Value(command)});
  }
  // A right joins a user or a group to a row's key, and its tag is a string of letters. The "H" is
  // the one that enables the item; group_right() writes the same row with the group's column
  // filled instead.
  void user_right(const std::string& key, const std::string& tag) {
    conn().execute(
        "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag) VALUES ($1, $2, $3)",
        {db::Value(kUser), db::Value(key), db::Value(tag)});
  }
  void group_right(const std::string& group, const std::string& key, const std::string& tag) {
    conn().execute(
        "INSERT INTO VOQ_Rights (voqr_cgrp_fkey, voqr_msch_fkey, voqr_tag) VALUES ($1, $2, $3)",
        {db::Value(group), db::Value(key), db::Value(tag)});
  }

  // A small menu: a pop-up with two commands stored out of order, a sub-menu, rows in no
  // well-formed place, an empty pop-up, a command that does not exist and one with no command.
  void small_menu() {
    // The classification gives the place in the tree: four digits for the top level, then five for
    // each level below. "00010003000010" reads as 0001, 00030, 00010, so its parent is
    // "000100030", the sub-menu S1.
    item("P1", "0001", "Cadastros", "", 1);
    // Stored before "Clientes" although its classification is higher, so the expected order can
    // only come from sorting on the classification.
    item("C2", "000100020", "Fornecedores", "CALL_Cadastro_Fornecedores", 3);
    item("C1", "000100010", "Clientes", "CALL_Cadastro_Clientes", 2);
    item("S1", "000100030", "Tabelas", "", 4);
    item("S11", "00010003000010", "Moedas", "call_cadastro_MOEDAS", 5, true);
    // After "0001" four digits are left instead of five, so the row fits no level and is left out.
    item("BAD", "00010004", "Torto", "CALL_Sair", 6);
    // Well formed, but its parent "0002" has no row, so there is no pop-up to hold it.
    item("ORF", "000200010", "Órfão", "CALL_Sair", 7);
    item("P3", "0003", "Vazio", "", 8);
    // Its parent would be "000300010", which has no row. It must not be hung under "0003" instead,
    // so that pop-up stays empty.
    item("DEEP", "00030001000010", "Fundo", "CALL_Sair", 9);
    item("X", "000100040", "Inexistente", "CALL_Nao_Existe", 10);
    item("E", "000100050", "Sem função", "", 11);
    item("R", "000100060", "Atividades", "CALL_Cadastro_Atividades", 12);
    user_right("P1", "HIEDP");
    user_right("C1", "IEDP");  // no "H" of his own, but his group's row gives it
    group_right("G1", "C1", "H");
    group_right("G1", "C2", "h");  // the letter's case counts
    group_right("G2", "C2", "H");  // a group he is not in
    // "X" gets the right as well, so that its absence from the menu is due to the unknown command
    // and not to a missing right.
    for (const char* key : {"S1", "S11", "P3", "E", "R", "X"}) group_right("G1", key, "H");
  }

  // show() builds the menu, so rows, rights and session flags must be in place before this call. A
  // test that has to prepare the window itself first, such as the one for icons, does these steps
  // on its own.
  void open_main() {
    main = std::make_unique<mdiMain>();
    core::register_main_window(main.get());
    main->show();
  }
  ui::CommandBarControl& control(int id) {
    ui::CommandBarControl* c = main->CommandBars.FindControl(0, id);
    EXPECT_NE(c, nullptr) << id;
    return *c;
  }
  long count(const std::string& sql) {
    return static_cast<long>(conn().open(sql).Fields(0).Value().to_long());
  }

  voq::test::UserFolders folders;
  ui_test::TestHost host;
  // Declared after the host, so it would be destroyed before it; TearDown normally lets go of it
  // earlier still.
  std::unique_ptr<mdiMain> main;
};

TEST_F(MainMenuTest, TheMenuFollowsTheClassificationsAndTheRightsOfUserAndGroups) {
  small_menu();
  open_main();
  EXPECT_EQ(main->CommandBars.ActiveMenuBar().Title(), "VoqMarn® 5.0 - Menu de Opções");
  // Four rows are missing: "Torto", "Órfão" and "Fundo" for their place, "Inexistente" for its
  // command. "Fornecedores" is shown disabled, since the user's group has a small "h" and the "H"
  // belongs to the other group. A pop-up with no children and an item with no command both stay.
  const std::vector<std::string> expected = {
      "Cadastros + >",
      "  Clientes + CALL_Cadastro_Clientes",
      "  Fornecedores - CALL_Cadastro_Fornecedores",
      "  Tabelas + >",
      "    | Moedas + call_cadastro_MOEDAS",
      "  Sem função + ",
      "  Atividades + CALL_Cadastro_Atividades",
      "Vazio + >",
  };
  EXPECT_EQ(outline(main->CommandBars.ActiveMenuBar().Controls()), expected);
  // The row naming a command that does not exist is left out with one line in the error log.
  EXPECT_EQ(count("SELECT count(*) FROM voq_ErrorLOG WHERE erlo_source = 'mdiMain.Make_Menu()'"
                  " AND erlo_err_desc LIKE '%\"X\"%CALL_Nao_Existe%'"),
            1);
  // A rebuild starts from nothing.
  main->Make_Menu();
  EXPECT_EQ(outline(main->CommandBars.ActiveMenuBar().Controls()), expected);
}

TEST_F(MainMenuTest, ASilentSessionBuildsNoMenu) {
  small_menu();
  toolbar_row("T1", "0001", "Principal", "", 32);
  // Set before the window is shown, because the build happens then. The tables hold a full menu
  // and a toolbar, so the empty result comes from this flag alone.
  Session().Silent = true;
  open_main();
  EXPECT_EQ(main->CommandBars.ActiveMenuBar().Controls().Count(), 0);
  EXPECT_EQ(main->CommandBars.Count(), 0);
}

TEST_F(MainMenuTest, ToolbarsCarryTheirButtonsKeyAndCommandWithTheButtonsRights) {
  // A toolbar has a four-digit classification and its buttons add a dot and a number to it:
  // "0001.02" is a button of "0001". Rows are stored out of order here as well, so "Sair" at .01
  // must come out before "Clientes" at .02.
  toolbar_row("T1", "0001", "Principal", "", 32);
  toolbar_row("C1", "0001.02", "Clientes", "CALL_Cadastro_Clientes");
  toolbar_row("B0", "0001.01", "Sair", "CALL_Sair");
  toolbar_row("B9", "0001.03", "Nada", "CALL_Nao_Existe");
  toolbar_row("T2", "0002", "Sistema", "", 16);
  toolbar_row("B2", "0002.01", "Senha", "CALL_Usuario_Alterar_Senha");
  toolbar_row("B3", "00031", "Solta", "CALL_Sair");  // under no toolbar
  // Rights on a button are looked up by the key of its toolbar row. "B0" and "B2" get none and so
  // stay visible but disabled.
  group_right("G1", "C1", "HI");
  open_main();
  main->Make_Menu();  // the toolbars are rebuilt, not added again
  ui::CommandBars& bars = main->CommandBars;
  // With the bars of the first build still there, the second would bring the count to 4.
  ASSERT_EQ(bars.Count(), 2);
  EXPECT_EQ(bars.Item(1).Title(), "Principal");
  EXPECT_EQ(bars.Item(1).IconWidth(), 32);
  EXPECT_EQ(bars.Item(2).IconWidth(), 16);
  // The parameter of a button is "key|command", while that of a menu item is the command alone.
  // The button naming an unknown command is left out.
  EXPECT_EQ(
      outline(bars.Item(1).Controls()),
      (std::vector<std::string>{"Sair - B0|CALL_Sair", "Clientes + C1|CALL_Cadastro_Clientes"}));
  EXPECT_EQ(outline(bars.Item(2).Controls()),
            (std::vector<std::string>{"Senha - B2|CALL_Usuario_Alterar_Senha"}));
  // Side by side on the first line of the top dock, in the tables' order.
  EXPECT_EQ(bars.Item(2).Position(), ui::xtpBarTop);
  // The same row and the next place: a second bar on a row of its own would push the window's
  // contents down.
  EXPECT_EQ(bars.Item(2).DockRow(), bars.Item(1).DockRow());
  EXPECT_EQ(bars.Item(2).DockPlace(), bars.Item(1).DockPlace() + 1);
  EXPECT_EQ(count("SELECT count(*) FROM voq_ErrorLOG WHERE erlo_err_desc LIKE '%CALL_Nao_Existe%'"),
            2);  // once per build
}

TEST_F(MainMenuTest, IconsComeFromTheListOfTheToolbarsIconSize) {
  item("P1", "0001", "Cadastros", "", 1);
  item("C1", "000100010", "Clientes", "CALL_Cadastro_Clientes", 2);
  item("C2", "000100020", "Fornecedores", "CALL_Cadastro_Fornecedores", 3);
  item("S1", "000100030", "Tabelas", "", 4);
  item("S11", "00010003000010", "Moedas", "CALL_Cadastro_Moedas", 5);
  // The size sets the classification: 16 gives "0002", 32 gives "0004" and 24 gives "0003". The
  // bars are stored in that order but built in classification order, so Item(1), Item(2) and
  // Item(3) are the sizes 16, 24 and 32.
  for (int size : {16, 32, 24}) {
    const std::string bar = "000" + std::to_string(size / 8);
    toolbar_row("T" + bar, bar, "Barra", "", size);
    toolbar_row("B" + bar, bar + ".1", "Clientes", "CALL_Cadastro_Clientes");
  }
  // The helpers write no icon name, so it is set afterwards. The pattern 'B%' reaches the buttons
  // and leaves out the toolbars, whose keys begin with "T".
  conn().execute_script(
      "UPDATE VOQ_Menu_Schema SET msch_icon_name = 'cli' WHERE msch_pkey = 'C1';"
      "UPDATE VOQ_Menu_Schema SET msch_icon_name = 'nenhum' WHERE msch_pkey = 'C2';"
      "UPDATE VOQ_Toolbars SET voqt_icon_name = 'cli' WHERE voqt_pkey LIKE 'B%';");
  // open_main() cannot be used here: the image lists must hold their pictures before show() builds
  // the controls.
  main = std::make_unique<mdiMain>();
  // The tag holds the icon id a control ends up with. Using the size as the tag shows which list
  // an icon came from, and "CLI" in the second list shows that names match without regard to case.
  main->imgImageMenu_16.Add(-1, "cli").tag = vb::Variant(16);
  main->imgImageMenu_32.Add(-1, "CLI").tag = vb::Variant(32);
  core::register_main_window(main.get());
  main->show();
  EXPECT_EQ(control(4).IconId(), -1);  // a pop-up without an icon
  EXPECT_EQ(control(2).IconId(), 16);
  EXPECT_EQ(control(3).IconId(), 0);  // a name the list does not have: no icon
  ASSERT_EQ(main->CommandBars.Count(), 3);
  EXPECT_EQ(main->CommandBars.Item(1).Controls().Item(1).IconId(), 16);  // "0002": 16 pixels
  EXPECT_EQ(main->CommandBars.Item(2).Controls().Item(1).IconId(), 32);  // "0003": 24 pixels
  EXPECT_EQ(main->CommandBars.Item(3).Controls().Item(1).IconId(), 32);  // "0004": 32 pixels
}

TEST_F(MainMenuTest, ItemsAndButtonsRunTheCommandTheyName) {
  small_menu();
  toolbar_row("T1", "0001", "Principal", "", 32);
  // The spaces around the command must not keep it from being found.
  toolbar_row("C1", "0001.01", "Clientes", "  CALL_Cadastro_Clientes ");
  open_main();
  const std::string customers =
      "A função \"Cadastro de Clientes\" não está disponível nesta versão.";
  struct Case {
    const char* what;
    // A function rather than a reference, so the control is looked up when its case runs.
    std::function<ui::CommandBarControl&()> control;
    std::string text;
    int icon;
  };
  // The numbers are the ids given in small_menu(): 2 is "Clientes", 5 is "Moedas", 12 is
  // "Atividades" and 11 is "Sem função". The retired command ends in a message because SetUp lets
  // no registers program be found.
  const Case cases[] = {
      {"menu item", [&]() -> ui::CommandBarControl& { return control(2); }, customers,
       ui::vbInformation},
      {"toolbar button",
       [&]() -> ui::CommandBarControl& { return main->CommandBars.Item(1).Controls().Item(1); },
       customers, ui::vbInformation},
      {"name in other letter case", [&]() -> ui::CommandBarControl& { return control(5); },
       "A função \"Cadastro de Moedas\" não está disponível nesta versão.", ui::vbInformation},
      {"retired command", [&]() -> ui::CommandBarControl& { return control(12); }, shell::kR1,
       ui::vbInformation},
      {"no command", [&]() -> ui::CommandBarControl& { return control(11); },
       "A função disparada não foi encontrada no sistema. Contacte e informe o suporte técnico.",
       ui::vbCritical},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.clear_dialogs();
    host.answer(c.text, ui::vbOK);
    main->CommandBars.user_execute(c.control());
    ASSERT_EQ(host.dialogs().size(), 1u);
    EXPECT_EQ(host.dialogs()[0].icon, c.icon);
    EXPECT_EQ(host.dialogs()[0].title, core::kAppTitle);
  }
}

// What the areas' command providers ran, in the test below.
bool area_form_opened = false;
// Kept outside the test because the provider handed over below is not taken back at its end: its
// functions must not refer to variables that are gone by then.
bool retired_command_replaced = false;

TEST_F(MainMenuTest, AreasReplaceTheNotAvailableCommandsButNeverARetiredOne) {
  // Set again at the start so that a repeated run in the same process does not see the values of
  // the one before.
  area_form_opened = retired_command_replaced = false;
  // The provider must be known before the window is made, since the window's commands are what it
  // changes. It tries to replace one command of each kind, an ordinary one and a retired one; the
  // first must give way and the second must not.
  shell::add_command_provider([](shell::CommandRegistry& registry) {
    registry.add("CALL_Cadastro_Clientes", [] { area_form_opened = true; });
    registry.add("CALL_Cadastro_Cargos", [] { retired_command_replaced = true; });
  });
  open_main();
  (*main->commands().find("call_cadastro_clientes"))();
  EXPECT_TRUE(area_form_opened);
  EXPECT_TRUE(host.dialogs().empty());
  host.answer(shell::kR1, ui::vbOK);
  (*main->commands().find("CALL_Cadastro_Cargos"))();
  EXPECT_FALSE(retired_command_replaced);
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].icon, ui::vbExclamation);
}

TEST_F(MainMenuTest, RetiredRegistersOpenInTheRegistersProgramAsTheSessionsUser) {
  std::vector<std::string> argv, env;
  bool starts = true;
  shell::RegistersProgram& program = shell::registers_program();
  program.find = [] { return std::filesystem::path("/opt/voqmarn/cadastros_sim"); };
  // Stands in for the real start: it keeps the arguments and the environment it was given and
  // returns whatever "starts" says, so no process is run and a failed start can be played.
  program.start = [&](const std::vector<std::string>& a, const std::vector<std::string>& e) {
    argv = a;
    env = e;
    return starts;
  };
  Session().Database = "voq_empresa";
  open_main();
  // Finds the entry that begins with the variable's name and "=" and returns what follows, or an
  // empty string when there is none. It reads the environment of the latest start, so its result
  // changes with each command run.
  const auto pass_of = [&] {
    const std::string prefix = std::string(core::kSessionPassVariable) + "=";
    for (const std::string& e : env)
      if (e.rfind(prefix, 0) == 0) return e.substr(prefix.size());
    return std::string();
  };
  (*main->commands().find("CALL_Cadastro_F1"))();
  EXPECT_TRUE(host.dialogs().empty());
  // Exactly two arguments, the program and the register's name: the pass travels in the
  // environment and must not show up in the command line.
  EXPECT_EQ(argv, (std::vector<std::string>{"/opt/voqmarn/cadastros_sim", "familias1"}));
  EXPECT_NE(std::find(env.begin(), env.end(),
                      std::string(core::kSessionDatabaseVariable) + "=voq_empresa"),
            env.end());
  // The pass stands for this user once, and only its hash is kept.
  const std::string pass = pass_of();
  ASSERT_EQ(pass.size(), 64u);
  EXPECT_EQ(
      conn()
          .open("SELECT count(*) FROM VOQ_Sessao_Passe WHERE sepa_hash = $1", {db::Value(pass)})
          .Fields(0)
          .Value()
          .to_long(),
      0);
  // A wrong pass is refused and must not use up the good one, which the next line still redeems.
  // The third call shows that the same pass is worth nothing the second time.
  EXPECT_EQ(core::redeem_session_pass(conn(), "outra coisa"), std::nullopt);
  EXPECT_EQ(core::redeem_session_pass(conn(), pass), std::optional<std::string>(kUser));
  EXPECT_EQ(core::redeem_session_pass(conn(), pass), std::nullopt);

  // A register the program does not keep, or a program that cannot start: the message, and no
  // pass left good.
  argv.clear();
  // The arguments were cleared just before, so finding them still empty shows that start was never
  // called for a register the program does not keep.
  host.answer(shell::kR1, ui::vbOK);
  (*main->commands().find("CALL_Cadastro_Atividades"))();
  EXPECT_TRUE(argv.empty());
  // From here start reports failure but still records what it was given. The register's name
  // therefore arrives, and the pass made for that attempt can be read back to show that it has
  // been withdrawn.
  starts = false;
  host.answer(shell::kR1, ui::vbOK);
  (*main->commands().find("CALL_Cadastro_Unidades"))();
  EXPECT_EQ(argv.back(), "unidades");
  EXPECT_EQ(core::redeem_session_pass(conn(), pass_of()), std::nullopt);
}

// The children of this process that ended and were not collected.
int zombie_children() {
  int zombies = 0;
  // Relies on the Linux /proc file system. Entries that are not processes, and processes that end
  // during the walk, give no readable line in "stat" and are skipped.
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream in(entry.path() / "stat");
    std::string stat;
    if (!std::getline(in, stat)) continue;
    // The program name stands in brackets and may itself hold spaces or brackets, so the fields
    // are read after the last ")". In "42 (a) b) Z 7" this leaves " Z 7": state Z, parent 7.
    const auto close = stat.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(stat.substr(close + 1));
    char state = 0;
    long parent = 0;
    rest >> state >> parent;
    // State Z is a process that has ended but whose parent has not yet waited for it. Those of
    // other parents are no concern of this test.
    if (state == 'Z' && parent == ::getpid()) ++zombies;
  }
  return zombies;
}

TEST_F(MainMenuTest, ARegistersWindowThatEndsIsCollectedAtOnce) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("voq_registers_end_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path program = folder / "cadastros_sim", done = folder / "done";
  // The script's one act is to create the file "done", which tells the test that it really ran.
  std::ofstream(program) << "#!/bin/sh\ntouch '" << done.string() << "'\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  shell::registers_program().find = [&] { return program; };
  open_main();
  (*main->commands().find("CALL_Cadastro_Unidades"))();
  EXPECT_TRUE(host.dialogs().empty());
  // Nothing else is started: the registers window ends by itself and nothing is left of it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waits for both conditions, because the file appears a moment before the script has ended. The
  // time limit turns a window that never ends, or is never collected, into a failed expectation
  // instead of a test that hangs.
  while ((!std::filesystem::exists(done) || zombie_children() > 0) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(std::filesystem::exists(done));
  EXPECT_EQ(zombie_children(), 0);
  std::filesystem::remove_all(folder);
}

TEST_F(MainMenuTest, EightWorkstationsRedeemingOnePassGetItOnce) {
  const std::string pass = core::issue_session_pass(conn(), kUser);
  // Atomic because the workstations redeem at the same time and may count together.
  std::atomic<int> redeemed{0};
  voq::test::run_on_workstations(params(), 8, [&](int, db::Connection& c) {
    if (core::redeem_session_pass(c, pass)) ++redeemed;
  });
  EXPECT_EQ(redeemed.load(), 1);
  // Redeeming takes the row out of the table, so nothing is left of the pass once one workstation
  // has had it.
  EXPECT_EQ(conn().open("SELECT count(*) FROM VOQ_Sessao_Passe").Fields(0).Value().to_long(), 0);
}

TEST(RegistersProgramTest, IsFoundBesideTheProgramOrInTheBuildTree) {
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("voq_registers_" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  // Two layouts are imitated: the program beside the application, and in the build tree under
  // "tools" in a folder of the same name next to the application's own.
  const std::filesystem::path app = root / "app", tool = root / "tools" / "cadastros_sim";
  std::filesystem::create_directories(app);
  std::filesystem::create_directories(tool);
  // Sets the permissions after writing, so one helper can make a file that may be run and one that
  // may only be read.
  const auto make = [](const std::filesystem::path& file, bool runnable) {
    std::ofstream(file) << "#!/bin/sh\n";
    std::filesystem::permissions(
        file, runnable ? std::filesystem::perms::owner_all : std::filesystem::perms::owner_read);
  };
  EXPECT_EQ(shell::find_registers_program(app), std::nullopt);
  make(tool / "cadastros_sim", false);
  EXPECT_EQ(shell::find_registers_program(app), std::nullopt);  // not a program
  // The same path as before, now with the right to run it: the permission alone makes the
  // difference between found and not found.
  make(tool / "cadastros_sim", true);
  EXPECT_EQ(shell::find_registers_program(app), tool / "cadastros_sim");
  // Both places now hold a program that can be run, and the one beside the application wins.
  make(app / "cadastros_sim", true);
  EXPECT_EQ(shell::find_registers_program(app), app / "cadastros_sim");  // as installed
  std::filesystem::remove_all(root);
}

TEST_F(MainMenuTest, TheDispatchChecksTheRightAgainAndReportsAFailedCommand) {
  small_menu();
  open_main();
  ui::CommandBarControl& customers = control(2);
  // The right is taken away after the build, so the item on screen is still enabled. The refusal
  // must then come from a check made when the command runs, not from the state of the control.
  conn().execute("DELETE FROM VOQ_Rights WHERE voqr_msch_fkey = 'C1'");
  host.answer("Você não tem permissão para acessar a função \"Clientes\".", ui::vbOK);
  main->CommandBars.user_execute(customers);
  EXPECT_EQ(host.dialogs().size(), 1u);

  // A control naming a command the window does not have: the failure message, with the
  // control's description and the error's text; the window goes on.
  ui::CommandBarControl& odd =
      main->CommandBars.ActiveMenuBar().Controls().Add(ui::xtpControlButton, 99, "Estranha");
  odd.SetParameter("CALL_Estranha");
  odd.SetDescriptionText("Função estranha");
  // The tag carries the key under which the right is looked up. "S11" has its "H" through the
  // group, so the click passes the rights check and gets as far as the unknown command.
  odd.SetTag(vb::Variant("S11"));
  host.answer(
      "A função disparada está mapeada corretamente mas falhou ao executar: Função estranha\n\n"
      "A função \"CALL_Estranha\" não existe no sistema.",
      ui::vbOK);
  main->CommandBars.user_execute(odd);
  // The error ends in the message and does not leave the dispatch, so the window is still there
  // afterwards.
  EXPECT_TRUE(main->loaded());
}

TEST_F(MainMenuTest, CommandsOfTheFormsThereAreOpenThem) {
  item("P1", "0001", "Sistema", "", 1);
  item("A", "000100010", "Alterar Senha", "CALL_Usuario_Alterar_Senha", 2);
  item("B", "000100020", "Painel de Controle", "CALL_Painel_Controle", 3);
  item("C", "000100030", "Liberação de Acesso", "CALL_Liberacao_Acesso", 4);
  item("D", "000100040", "Sair", "CALL_Sair", 5);
  for (const char* key : {"P1", "A", "B", "C", "D"}) user_right(key, "H");
  open_main();

  std::string caption;
  // The form is modal, so the command does not return until it is closed. The handler has to be in
  // place before the command runs, and its click on cancel is what lets the test go on.
  host.on_modal<frm_ChangePass>([&](frm_ChangePass& f) {
    caption = f.Caption();
    f.cmdCancel.user_click();
  });
  main->CommandBars.user_execute(2);
  EXPECT_EQ(caption, " Alteração De Senha (ANA)");  // the session user's

  main->CommandBars.user_execute(3);
  ASSERT_NE(Forms().find<frmControl_Panel>(), nullptr);
  EXPECT_TRUE(Forms().find<frmControl_Panel>()->Visible());
  // Not modal, so the command returns with the panel still open and the later steps can work
  // beside it.
  EXPECT_FALSE(Forms().find<frmControl_Panel>()->modal());
  // Opened directly, since this menu has no item for it; the lock below must find both panels
  // open.
  Forms().get<frmUsuarios_e_Grupos>().Show();
  main->CommandBars.user_execute(4);
  ASSERT_NE(Forms().find<frmSecurity_Autorizacao>(), nullptr);
  EXPECT_TRUE(Forms().find<frmSecurity_Autorizacao>()->Visible());
  // The lock closes both panels with the child windows: the next user does not find them open.
  bool panel_open = true;
  host.on_modal<frmBloqueio>([&](frmBloqueio& lock) {
    // A form that was never made or is already gone counts as closed, so the pointer is tested
    // before it is used.
    const auto open = [](ui::Form* f) { return f != nullptr && f->loaded(); };
    panel_open =
        open(Forms().find<frmUsuarios_e_Grupos>()) || open(Forms().find<frmControl_Panel>());
    // Hiding the lock ends its modal run and lets the click on the lock button return.
    lock.Hide();
  });
  main->cmdBloquear_Sessao.user_click();
  EXPECT_FALSE(panel_open);
  Forms().unload<frmSecurity_Autorizacao>();

  // The exit command asks as the close box does; declined, everything stays.
  host.on_modal<frmEnd>([](frmEnd& f) { f.cmdNao.user_click(); });
  main->CommandBars.user_execute(5);
  EXPECT_TRUE(main->loaded());
  EXPECT_FALSE(host.ended());
}

TEST_F(MainMenuTest, TheToolbarArrangementIsKeptPerUserFromTheSecondBuildOn) {
  toolbar_row("T1", "0001", "Principal", "", 32);
  toolbar_row("T2", "0002", "Sistema", "", 16);
  const std::string section = "Menu Position - U1";
  // Written before the first start to show when the saved values begin to count: the first build
  // must ignore this "0" and show the bar, and the second must hide it.
  core::SaveUserSetting(core::kUserSettingsApp, section, "Principal - Visible", "0");
  open_main();
  // The first build for the user keeps the tables' arrangement and sets the flag.
  EXPECT_TRUE(main->CommandBars.Item(1).Visible());
  // The flag is kept per user, so another user would still get the tables' arrangement on a first
  // build.
  EXPECT_EQ(core::GetUserSetting(core::kUserSettingsApp, "Toolbars", "Reset - U1"), "1");
  main->Make_Menu();
  EXPECT_FALSE(main->CommandBars.Item(1).Visible());

  // The close saves the arrangement; the next start's build brings it back.
  main->CommandBars.Item(2).SetPosition(ui::xtpBarLeft);
  main->CommandBars.Item(2).SetDockRow(3, 1);
  // The exit closes a running session, so the test has to start one and record its number first.
  set_session_object(std::make_unique<Cls_Trevandolio>(Cls_Trevandolio::NoConnections{}));
  Session().SessionId = std::to_string(session_object()->Iniciar_Sessao());
  host.on_modal<frmEnd>([](frmEnd& f) { f.cmdSim.user_click(); });
  EXPECT_THROW(main->CALL_Sair(), ui::EndProgram);
  // The exit is over and the next window reads the menu tables again, so the session is given a
  // new connection before it is made.
  Session().set_connection(std::make_unique<db::Connection>(params()));
  // A second window plays the next start of the program for the same user. It has nothing from the
  // first but the saved settings, so the left dock, row 3 and place 1 can only have come from
  // there.
  mdiMain next;
  next.show();
  EXPECT_EQ(next.CommandBars.Item(2).Position(), ui::xtpBarLeft);
  EXPECT_EQ(next.CommandBars.Item(2).DockRow(), 3);
  EXPECT_EQ(next.CommandBars.Item(2).DockPlace(), 1);
  // The hidden state goes through the same save and return as the position.
  EXPECT_FALSE(next.CommandBars.Item(1).Visible());
  next.set_bIsLogin(true);
  next.user_close();
}

// The first status panel shows the description of the item or button under the pointer, even
// a disabled one, and is emptied once the pointer leaves the menus and toolbars.
TEST_F(MainMenuTest, TheHighlightedItemsDescriptionIsTheStatusText) {
  small_menu();
  toolbar_row("T1", "0001", "Principal", "");
  toolbar_row("B1", "0001.01", "Senha", "CALL_Usuario_Alterar_Senha");
  open_main();
  ui::CommandBars& bars = main->CommandBars;
  // Expects "Clientes" because item() stores the caption as the description; the button below
  // works the same way through toolbar_row().
  bars.user_highlight(&control(2));
  EXPECT_EQ(main->stbStatusBar.Panel(1).Text(), "Clientes");
  bars.user_highlight(&control(3));  // disabled: its description all the same
  EXPECT_EQ(main->stbStatusBar.Panel(1).Text(), "Fornecedores");
  bars.user_highlight(&bars.Item(1).Controls().Item(1));
  EXPECT_EQ(main->stbStatusBar.Panel(1).Text(), "Senha");
  bars.user_highlight(nullptr);
  EXPECT_EQ(main->stbStatusBar.Panel(1).Text(), "");
}

TEST_F(MainMenuTest, TheStatusStripFollowsTheWindowWidthAfterTheResizeTimer) {
  open_main();
  EXPECT_EQ(main->stbStatusBar.BackColor(), ui::RGB(191, 219, 255));
  // Opening the window starts the timer too, so this first tick must be used up before the resize
  // can be seen to start it again.
  ASSERT_TRUE(host.running(main->tmrResize));
  host.fire(main->tmrResize);
  EXPECT_FALSE(host.running(main->tmrResize));  // one tick only

  // The resize itself starts the timer, and the widths change when it fires, so firing it is part
  // of each step here.
  main->host_resized(20000, 9000);
  ASSERT_TRUE(host.running(main->tmrResize));
  host.fire(main->tmrResize);
  // The three fixed widths add up to 9000. With 1200, 1500 and 270 the sum is 11970, so at a width
  // of 20000 the first panel gets 8030. At 3000 the result would be negative, and the 8030 must
  // stay.
  const int fixed = 3600 + 1800 + 3600;
  EXPECT_EQ(main->stbStatusBar.Panel(1).Width(), 20000 - (1200 + 1500 + fixed + 270));
  // Too narrow: the panels keep their widths, nothing fails.
  main->host_resized(3000, 9000);
  host.fire(main->tmrResize);
  EXPECT_EQ(main->stbStatusBar.Panel(1).Width(), 20000 - (1200 + 1500 + fixed + 270));
  EXPECT_EQ(main->stbStatusBar.Panel(2).Width(), 3600);
}

// The menu a new installation starts with, as its first administrator and a user with no
// rights see it.
class NewInstallationMenuTest : public voq::test::SessionTest {
 protected:
  // The two counters take in pop-ups as well as commands, while the map holds command items alone.
  struct Walk {
    std::map<std::string, int> commands;  // upper-cased command names of the command items
    int enabled = 0;
    int disabled = 0;
  };
  // Adds to the tally it is given, so a sub-menu's items, or several toolbars in turn, end up in
  // the same one.
  static void walk(ui::CommandBarControls& controls, Walk& w) {
    for (int i = 1; i <= controls.Count(); ++i) {
      ui::CommandBarControl& c = controls.Item(i);
      (c.Enabled() ? w.enabled : w.disabled)++;
      if (c.Type() == ui::xtpControlPopup) {
        walk(c.Controls(), w);
      } else {
        // command_of() yields the command for menu items and for toolbar buttons, whose parameter
        // also holds a key, so the two can be compared. Upper case makes names that differ in case
        // count as one.
        ++w.commands[vb::UCase(shell::command_of(c).command)];
      }
    }
  }
  // Builds a new window for the given user and returns the tally of its menu. That of its toolbars
  // is left in "buttons", which the next call overwrites, so it must be read before then.
  Walk build_for(const std::string& user_key) {
    Session().UserKey = user_key;
    Session().Silent = false;
    mdiMain main;
    main.show();
    Walk w;
    walk(main.CommandBars.ActiveMenuBar().Controls(), w);
    buttons = {};
    for (int i = 1; i <= main.CommandBars.Count(); ++i)
      walk(main.CommandBars.Item(i).Controls(), buttons);
    // This fixture prepares no answer to the question asked on closing; the flag is set so that
    // the window closes without one.
    main.set_bIsLogin(true);
    main.user_close();
    return w;
  }

  voq::test::UserFolders folders;
  ui_test::TestHost host;
  Walk buttons;
};

TEST_F(NewInstallationMenuTest, TheFirstAdministratorHasEveryCommandAndAUserWithoutRightsNone) {
  // This fixture leaves the menu tables as the installation filled them, so the test looks at the
  // standard menu itself.
  auto admin = security::create_first_administrator(conn(), "ADMIN");
  ASSERT_TRUE(admin.has_value());
  Walk w = build_for(admin->user_key);
  EXPECT_EQ(w.disabled, 0);
  // Looking up a missing name adds it with a count of 0, which fails the comparison with 1. After
  // the loop the map holds every name of the catalog, so the equal size checked next means that
  // the menu names no command outside it.
  for (const shell::CatalogCommand& c : shell::command_catalog())
    EXPECT_EQ(w.commands[vb::UCase(c.name)], 1) << c.name;
  EXPECT_EQ(w.commands.size(), shell::command_catalog().size());
  EXPECT_GT(buttons.enabled, 0);
  EXPECT_EQ(buttons.disabled, 0);
  // A button may repeat a command of the menu but must not offer one that the menu lacks.
  for (const auto& [command, n] : buttons.commands)
    EXPECT_EQ(w.commands.count(command), 1u) << command;
  EXPECT_EQ(conn().open("SELECT count(*) FROM voq_ErrorLOG").Fields(0).Value().to_long(), 0);

  // A user with no rights row and no group: every item is still shown, but disabled. The lower
  // bound on the disabled ones guards against passing with an empty menu.
  conn().execute("INSERT INTO VOQ_User (cuse_pkey, cuse_alia) VALUES ('U9', 'SEM')");
  w = build_for("U9");
  EXPECT_EQ(w.enabled, 0);
  EXPECT_EQ(buttons.enabled, 0);
  EXPECT_GT(w.disabled, 200);
}

TEST_F(NewInstallationMenuTest, AnEmptyMenuGetsTheStandardOneWithRightsForTheManagers) {
  // Runs the shell's row files from the schema bundle again, as a later start on the same database
  // might, leaving out the files that are not named as rows.
  auto run_seed = [&] {
    for (const db::SchemaFile& f : db::schema_bundle()) {
      if (f.name.find("shell/schema/") == 0 && f.name.find("_rows.sql") != std::string_view::npos)
        conn().execute_script(f.sql);
    }
  };
  // Counts rows with the full tag that belong to the user directly; one that came through a group
  // or held fewer letters would not be counted.
  auto rights_of = [&](const char* user) {
    return conn()
        .open("SELECT count(*) FROM VOQ_Rights WHERE voqr_cuse_fkey = $1 AND voqr_tag = 'HIEDP'",
              {db::Value(user)})
        .Fields(0)
        .Value()
        .to_long();
  };
  // Taken before the tables are emptied, as the measure of how many rows the standard menu has.
  const long items =
      conn().open("SELECT count(*) FROM VOQ_Menu_Schema").Fields(0).Value().to_long();
  // Two users at the two ends of the level column: the one at 99 must get one right per menu row,
  // the one at 0 none.
  conn().execute_script(
      "DELETE FROM VOQ_Menu_Schema; DELETE FROM VOQ_Toolbars;"
      "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_leve) VALUES ('GER', 'GERENTE', 99),"
      " ('OPE', 'OPERADOR', 0);");
  run_seed();
  EXPECT_EQ(rights_of("GER"), items);
  EXPECT_EQ(rights_of("OPE"), 0);
  // A menu that is there stays as it is.
  conn().execute("UPDATE VOQ_Menu_Schema SET msch_menu_name = 'Meu' WHERE msch_pkey = 'MNU_0001'");
  // The second run meets a filled menu. Equal counts show that neither rows nor rights were added
  // twice, and the changed name shows that existing rows were not written over.
  run_seed();
  EXPECT_EQ(rights_of("GER"), items);
  EXPECT_EQ(conn().open("SELECT count(*) FROM VOQ_Menu_Schema").Fields(0).Value().to_long(), items);
  EXPECT_EQ(conn()
                .open("SELECT msch_menu_name FROM VOQ_Menu_Schema WHERE msch_pkey = 'MNU_0001'")
                .Fields(0)
                .Value()
                .text_or_empty(),
            "Meu");
  EXPECT_GT(conn().open("SELECT count(*) FROM VOQ_Toolbars").Fields(0).Value().to_long(), 0);
}

}  // namespace
