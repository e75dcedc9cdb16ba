// The transfer console under the headless Host: a package sent through a real FTP server on
// loopback and received into the other site's database, the local synchronisation, the
// session's connection left on its database by every run (a failing one too), the days asked
// for a retroactive run, the choice of the oldest package, the listing lines, the masked
// replies and the saved log.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/ui.h"
#include "shell/ftp/ftp_place_store.h"
#include "shell/screens/transfer/frmEnviar.h"
#include "shell/screens/transfer/transfer_commands.h"
#include "shell/tests/ftp_test_server.h"
#include "shell/transfer/ftp_listing.h"
#include "shell/transfer/tests/transfer_fixture.h"
#include "shell/transfer/transfer_config.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using transfer_test::TransferTest;
using voq::test::FtpTestServer;

// Copies the rows as they stand at the call, so that gmock's container matchers can be used on
// them. A run that adds or clears rows later does not show in the copy, hence the fresh call after
// each click.
std::vector<std::string> lines_of(const ui::ListBox& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
  return out;
}

// Each test has its own console and acts on it as a user would. The answers to the expected
// dialogs are queued on `host` before the click, because the run happens inside the click and the
// checks follow at once.
class TransferConsoleTest : public TransferTest {
 protected:
  void SetUp() override {
    TransferTest::SetUp();
    // The address is kept to tell the same connection object from a replacement. Reading it needs
    // the session that the base SetUp prepares, so the base call comes first.
    session_connection = &Session().Connection();
    // The folder is given before Load and Show, so the form works in the test's own directory from
    // the start.
    form.work_folder = work() + "Export/";
    form.Load();
    form.Show();
  }
  // The reverse of SetUp: the form is unloaded while the database and the work directory of the
  // base fixture still stand.
  void TearDown() override {
    form.Unload();
    TransferTest::TearDown();
  }

  // Registers a database to send from, and stores its package key under the same `key`. The tests
  // then link that key to destinations in the Send_Destiny or Send_Destiny_Local table.
  void add_source(const std::string& key, const std::string& database, int order) {
    conn().execute(
        "INSERT INTO VOQ_Transfer_Tables_Send (tdbs_pkey, tdbs_database, tdbs_order)"
        " VALUES ($1, $2, $3)",
        {db::Value(key), db::Value(database), db::Value(order)});
    shell::transfer::save_source_package_key(conn(), key, transfer_test::kPackageKey);
  }
  // A receive box on `place` into the other database, under the sites' key, taking `tables`.
  void add_box(const std::string& key, const std::string& place,
               const std::vector<std::string>& tables = {"Transf_Item"},
               const std::string& package_key = transfer_test::kPackageKey) {
    // These inserts name no columns, so the values go by position and depend on the column order
    // of the schema. `place` is the key given to add_place, not an address.
    conn().execute("INSERT INTO VOQ_Transfer_Tables_Receive VALUES ($1, $2)",
                   {db::Value(key), db::Value(place)});
    conn().execute("INSERT INTO VOQ_Transfer_Tables_Receive_Destiny VALUES ($1, $2)",
                   {db::Value(key), db::Value(other_name())});
    // An empty `package_key` leaves the box without a key of its own. The default is the same
    // kPackageKey that add_source stores, so a package made by one side can be read by the other.
    if (!package_key.empty()) shell::transfer::save_box_package_key(conn(), key, package_key);
    for (const std::string& t : tables)
      conn().execute("INSERT INTO VOQ_Transfer_Tables_Receive_Table VALUES ($1, $2)",
                     {db::Value(key), db::Value(t)});
  }
  void add_place(const std::string& key, const std::string& address, const std::string& folder,
                 const std::string& password = FtpTestServer::kPassword) {
    shell::save_ftp_place(conn(), {key, address, FtpTestServer::kUser, password, folder});
  }
  void click(const std::string& key) { form.tbrTransf.user_click(key); }
  // The session's connection is the one the test opened, still on the session's database.
  void expect_session_untouched() {
    EXPECT_EQ(&Session().Connection(), session_connection);
    // A pointer check alone would miss the same object being reconnected elsewhere. This line
    // reads the connection's own parameters, and the query after it asks the server which database
    // is really in use.
    EXPECT_EQ(Session().Connection().params().database, database_name());
    EXPECT_THAT(rows(Session().Connection(), "SELECT current_database()"),
                ElementsAre(database_name()));
    // An enabled toolbar shows that the run has given control back to the user, after a failure
    // too.
    EXPECT_TRUE(form.tbrTransf.Enabled());
  }

  // Not owned: it points at the session's connection and is used for comparison alone.
  db::Connection* session_connection = nullptr;
  frmEnviar form;
};

TEST_F(TransferConsoleTest, APackageTravelsThroughFtpIntoTheOtherSitesDatabase) {
  FtpTestServer server;
  // The place added below names this folder, and the send expects to find it on the server.
  std::filesystem::create_directories(server.root() / "matriz");
  conn().execute("INSERT INTO Transf_Item (item_pkey, item_desc) VALUES ('A', 'a'), ('B', 'b')");
  add_source("S1", database_name(), 1);
  add_place("F1", server.address(), "matriz");
  conn().execute("INSERT INTO VOQ_Transfer_Tables_Send_Destiny VALUES ('S1', 'F1')");

  // Queued before the run, since the closing message appears while Enviar_Dados is still
  // executing.
  host.answer(shell::transfer::kSendDone, ui::vbOK);
  // Called directly instead of through the "Enviar" button, which would run the local
  // synchronisation first.
  form.Enviar_Dados(0);
  EXPECT_THAT(lines_of(form.lstStatus), Contains(HasSubstr(" - Dados transmitidos com sucesso.")));
  ASSERT_EQ(server.files().size(), 1u);
  // The server lists files with their folder, as in "matriz/CAM_...", so the folder is cut off
  // before the name is matched and later looked for in the log.
  const std::string package = std::filesystem::path(server.files()[0]).filename().string();
  EXPECT_THAT(package, ::testing::MatchesRegex("CAM_[0-9]{8}_[0-9]{6}\\.VOQ"));
  // A null item_transf marks a row that has not been sent. After a successful upload neither A nor
  // B may be left without a stamp, or the next send would repeat them.
  EXPECT_THAT(rows(conn(), "SELECT count(*) FROM Transf_Item WHERE item_transf IS NULL"),
              ElementsAre("0"));
  for (const std::string& line : lines_of(form.lstStatus_FTP))
    EXPECT_THAT(line, ::testing::Not(HasSubstr(FtpTestServer::kPassword)));
  expect_session_untouched();

  // The receiving site: a box on the same folder, imported into the other database.
  add_box("R1", "F1");
  host.answer(shell::transfer::kReceiveDone, ui::vbOK);
  click("Receber");
  EXPECT_THAT(rows(other(), "SELECT item_pkey, item_desc FROM Transf_Item ORDER BY 1"),
              ElementsAre("A|a", "B|b"));
  // A package that was imported is taken off the server, so the next receive does not find it
  // again. The local copy must be gone as well, which the empty work folder shows further down.
  EXPECT_THAT(server.files(), IsEmpty());
  EXPECT_THAT(lines_of(form.lstStatus),
              Contains(HasSubstr(" - Arquivo " + package + " importado com sucesso.")));
  EXPECT_TRUE(std::filesystem::is_empty(form.work_folder));
  expect_session_untouched();
}

TEST_F(TransferConsoleTest, AnUnreachableDestinationLeavesTheRowsUnmarkedForTheNextSend) {
  conn().execute("INSERT INTO Transf_Item (item_pkey) VALUES ('A')");
  add_source("S1", database_name(), 1);
  // Both places share one address that accepts no connection and differ in folder alone. The
  // failure belongs to the address, which is why a single warning covers the two.
  add_place("F1", "127.0.0.1:1", "x");
  add_place("F2", "127.0.0.1:1", "y");
  conn().execute("INSERT INTO VOQ_Transfer_Tables_Send_Destiny VALUES ('S1', 'F1'), ('S1', 'F2')");
  host.answer(shell::transfer::kFtpConnectWarning, ui::vbOK);  // once: F2 is skipped
  // The closing message is the same as after a good send; the failure is told by the status line
  // checked below.
  host.answer(shell::transfer::kSendDone, ui::vbOK);
  form.Enviar_Dados(0);
  EXPECT_THAT(lines_of(form.lstStatus), Contains(HasSubstr(" - Dados não transmitidos.")));
  // The row keeps its null stamp because no destination received it, so the next send will pick it
  // up.
  EXPECT_THAT(rows(conn(), "SELECT count(*) FROM Transf_Item WHERE item_transf IS NULL"),
              ElementsAre("1"));
}

// The session's connection never moves, also when a run fails on a database it cannot open.
TEST_F(TransferConsoleTest, EveryRunLeavesTheSessionsConnectionOnItsDatabase) {
  conn().execute("INSERT INTO Transf_Item (item_pkey) VALUES ('A')");
  add_source("S1", database_name(), 1);
  conn().execute("INSERT INTO VOQ_Transfer_Tables_Send_Destiny_Local VALUES ('S1', $1)",
                 {db::Value(other_name())});

  // Enviar: the local synchronisation, then the send (no FTP destination: stamped).
  host.answer(shell::transfer::kSendDone, ui::vbOK);
  click("Enviar");
  EXPECT_THAT(rows(other(), "SELECT item_pkey FROM Transf_Item"), ElementsAre("A"));
  EXPECT_THAT(rows(conn(), "SELECT item_transf IS NULL FROM Transf_Item"), ElementsAre("False"));
  const auto lines = lines_of(form.lstStatus);
  // The first line of the log belongs to the local synchronisation, which proves that it runs
  // before the send.
  EXPECT_THAT(lines.front(), HasSubstr(" - Procurando novos dados para SINCRONISMO LOCAL..."));
  EXPECT_THAT(lines, Contains(HasSubstr(" - Dados transmitidos com sucesso.")));
  expect_session_untouched();

  // Points the destination at a database that cannot be opened, so the next run fails while
  // connecting.
  conn().execute("UPDATE VOQ_Transfer_Tables_Send_Destiny_Local SET ttls_database = 'voq_none'");
  conn().execute("INSERT INTO Transf_Item (item_pkey) VALUES ('B')");
  host.answer(ui::vbYes);  // "Confirma sincronismo local?"
  host.answer(ui::vbOK);   // the error
  click("Sinc_Local");
  // Stops the test here if the question and the error were not both shown, since back() on an
  // empty list is undefined.
  ASSERT_GE(host.dialogs().size(), 2u);
  EXPECT_EQ(host.dialogs().back().icon, ui::vbCritical);
  EXPECT_THAT(lines_of(form.lstStatus).back(), HasSubstr(" - ERRO: "));
  expect_session_untouched();
}

// Three listings over the same four places: the inbox filters by file type, the outbox merges
// equal destinations, and the connection test visits each place by itself.
TEST_F(TransferConsoleTest, TheBoxListingsAndTheConnectionTestVisitEachPlace) {
  FtpTestServer server;
  FtpTestServer::write(server.root() / "entrada" / "CAM_19122026_100000.VOQ", "pacote");
  FtpTestServer::write(server.root() / "entrada" / "leia.txt", "x");
  std::filesystem::create_directories(server.root() / "saida");
  add_place("F1", server.address(), "entrada");
  add_place("F2", server.address(), "saida");
  add_place("F3", server.address(), "saida");  // the same place and folder as F2
  add_place("F4", server.address(), "nenhuma");
  conn().execute("INSERT INTO VOQ_Transfer_Tables_Receive VALUES ('R1', 'F1')");
  conn().execute(
      "INSERT INTO VOQ_Transfer_Tables_Send_Destiny VALUES ('S1', 'F2'), ('S2', 'F3'),"
      " ('S3', 'F2')");

  click("Caixa_Entrada");
  auto lines = lines_of(form.lstStatus);
  EXPECT_THAT(lines, Contains(HasSubstr(" - Arquivos na Caixa de Entrada: entrada")));
  EXPECT_THAT(lines, Contains("CAM_19122026_100000.VOQ"));
  EXPECT_THAT(lines, ::testing::Not(Contains(HasSubstr("leia.txt"))));

  click("Caixa_Saida");
  lines = lines_of(form.lstStatus);
  // F2 is linked from S1 and S3, and F3 has the same address and folder under another key. Three
  // links therefore come down to one folder, and its heading must appear exactly once.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            return l.find(" - Arquivos na Caixa de Saída: saida") !=
                                   std::string::npos;
                          }),
            1);

  // Four places: three folders entered, one missing; no warning for the missing folder.
  click("Testar");
  lines = lines_of(form.lstStatus);
  // F1, F2 and F3 succeed and F4 has no folder, which makes three. Unlike the outbox listing, F2
  // and F3 are not merged here.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            return l.find(" - Teste de conexão concluído sem erros.") !=
                                   std::string::npos;
                          }),
            3);
  EXPECT_THAT(lines, Contains(HasSubstr(" - Entrando na pasta (nenhuma')...")));

  // An unreachable place is warned about, and the test goes on with the next.
  conn().execute(
      "UPDATE VOQ_Transfer_Tables_FTP_Place SET tftp_ftp_address = '127.0.0.1:1'"
      " WHERE tftp_pkey = 'F1'");
  host.answer(shell::transfer::kFtpConnectWarning, ui::vbOK);
  click("Testar");
  lines = lines_of(form.lstStatus);
  EXPECT_THAT(lines, Contains(HasSubstr(" - Não foi possível conectar...")));
  // F1 now fails to connect, so F2 and F3 remain, which makes two. The number also shows that the
  // log starts afresh with each test: with the earlier three lines kept it would be five.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            return l.find(" - Teste de conexão concluído sem erros.") !=
                                   std::string::npos;
                          }),
            2);
}

TEST_F(TransferConsoleTest, AReceiveRunThatImportsNothingEndsWithTheFailureWarning) {
  FtpTestServer server;
  add_place("F1", server.address(), "entrada");
  // No box at all, then a box whose only package is stamped two days ahead of the server.
  host.answer(shell::transfer::kReceiveFailed, ui::vbOK);
  click("Receber");

  // Counted from the database server's clock, not from the machine running the test. Two days
  // ahead is past the limit of tomorrow at whatever hour the test runs: on 30 December 2024 the
  // name becomes CAM_01012025_100000.VOQ.
  const vb::DateTime ahead =
      vb::DateTime::from_micros(conn().server_now().micros() + 2 * vb::DateTime::kMicrosPerDay);
  char name[64];
  std::snprintf(name, sizeof name, "CAM_%02d%02d%04d_100000.VOQ", ahead.day(), ahead.month(),
                ahead.year());
  FtpTestServer::write(server.root() / "entrada" / name, "pacote");
  add_box("R1", "F1");
  host.answer(shell::transfer::kReceiveFailed, ui::vbOK);
  click("Receber");
  EXPECT_THAT(lines_of(form.lstStatus),
              Contains(HasSubstr(" - ERRO: Não foi possível determinar qual era o arquivo mais "
                                 "antigo.")));
  // A package that was not chosen is neither imported nor removed; it waits on the server until
  // its date comes within the limit.
  EXPECT_THAT(server.files(), ElementsAre(std::string("entrada/") + name));
  expect_session_untouched();
}

// A package the destination refuses is deleted here and stays on the server for the next run.
TEST_F(TransferConsoleTest, ARefusedPackageStaysOnTheServer) {
  FtpTestServer server;
  add_place("F1", server.address(), "entrada");
  // The name is well formed and its date is long past, so the package is chosen and downloaded.
  // The failure comes when its content is opened, which is the step under test.
  FtpTestServer::write(server.root() / "entrada" / "CAM_01012024_100000.VOQ", "não é um zip");
  add_box("R1", "F1");
  // No text is given, so this answer does not tie the test to the wording of the read error. The
  // failure warning that ends the run comes after it.
  host.answer(ui::vbOK);  // the package cannot be read
  host.answer(shell::transfer::kReceiveFailed, ui::vbOK);
  click("Receber");
  EXPECT_THAT(lines_of(form.lstStatus),
              Contains(HasSubstr(" - Falha ao importar o Arquivo CAM_01012024_100000.VOQ.")));
  EXPECT_THAT(server.files(), ElementsAre("entrada/CAM_01012024_100000.VOQ"));
  EXPECT_FALSE(std::filesystem::exists(form.work_folder + "CAM_01012024_100000.VOQ"));
}

TEST_F(TransferConsoleTest, RowsADestinationRefusesEndTheLocalSynchronisationWithTheErrorsWarning) {
  // The constraint is put on the destination alone, so the source can hold 'recusado' and the
  // refusal happens during the copy. Row A must still arrive: one refused row does not undo the
  // others.
  other().execute("ALTER TABLE Transf_Item ADD CHECK (item_desc <> 'recusado')");
  conn().execute(
      "INSERT INTO Transf_Item (item_pkey, item_desc) VALUES ('A', 'bom'), ('B', 'recusado')");
  add_source("S1", database_name(), 1);
  conn().execute("INSERT INTO VOQ_Transfer_Tables_Send_Destiny_Local VALUES ('S1', $1)",
                 {db::Value(other_name())});
  // The dialogs come in this order: the confirmation, the warning about errors, then the closing
  // message, which is shown even though a row was refused.
  host.answer(ui::vbYes);
  host.answer(shell::transfer::kLocalErrors, ui::vbOK);
  host.answer(shell::transfer::kLocalDone, ui::vbOK);
  click("Sinc_Local");
  EXPECT_THAT(rows(other(), "SELECT item_pkey FROM Transf_Item"), ElementsAre("A"));
  EXPECT_THAT(lines_of(form.lstStatus), Contains(::testing::StartsWith("Error: ")));
  // The local synchronisation stamps nothing: the send marks what it sends.
  EXPECT_THAT(rows(conn(), "SELECT count(*) FROM Transf_Item WHERE item_transf IS NULL"),
              ElementsAre("2"));
  EXPECT_TRUE(std::filesystem::is_empty(form.work_folder));
}

TEST_F(TransferConsoleTest, TheRetroactiveDaysAreAWholeNumberFrom1To350) {
  struct Case {
    std::optional<std::string> typed;
    std::string warning;  // empty: accepted
  };
  // 0 and 351 are the first values outside the range, 1 and 350 the last inside it. "1e9" is read
  // as a number and so fails on range, while text, an empty answer and a cancelled box count as
  // invalid. The comma in "2,5" is the decimal separator.
  const Case cases[] = {
      {"0", shell::transfer::kDaysRange},
      {"351", shell::transfer::kDaysRange},
      {"1e9", shell::transfer::kDaysRange},
      {"abc", shell::transfer::kDaysInvalid},
      {"", shell::transfer::kDaysInvalid},
      {std::nullopt, shell::transfer::kDaysInvalid},
      {"1", ""},
      {"350", ""},
      {"2,5", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.value_or("(cancel)"));
    // The loop shares one host, so dialogs from the previous case are dropped before the next one
    // is judged.
    host.clear_dialogs();
    host.answer_input(c.typed);
    // An accepted number leads to the confirmation, which is answered No so that the case ends
    // without sending anything.
    if (c.warning.empty())
      host.answer("Confirma envio retroativo?", ui::vbNo);
    else
      host.answer(c.warning, ui::vbOK);
    form.mnuEnviar_Retroativo.user_click();
    EXPECT_TRUE(form.tbrTransf.Enabled());
  }
  EXPECT_EQ(shell::transfer::days_from_answer("2,5"), 2);  // a half to the even neighbour
}

TEST_F(TransferConsoleTest, TheOldestPackageIsChosenByItsTimeStampBeforeTomorrow) {
  const std::string folder = work() + "pick/";
  std::filesystem::create_directories(folder);
  const vb::DateTime now = conn().server_now();
  // Builds the stamp used in package names, day first: 5 January 2023 at 10:00:00 gives
  // 05012023_100000. With the day in front, sorting names as text would not sort them by time.
  const auto stamp = [](const vb::DateTime& d) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d%02d%04d_%02d%02d%02d", d.day(), d.month(), d.year(),
                  d.hour(), d.minute(), d.second());
    return std::string(text);
  };
  const vb::DateTime ahead =
      vb::DateTime::from_micros(now.micros() + 2 * vb::DateTime::kMicrosPerDay);
  // One second apart, both on the server's current date. Early in the morning both lie in the
  // future and must still be eligible, because the limit is the start of tomorrow and not the
  // present moment.
  const vb::DateTime nine = vb::DateTime::from_parts(now.year(), now.month(), now.day(), 9, 59, 59);
  const vb::DateTime ten = vb::DateTime::from_parts(now.year(), now.month(), now.day(), 10, 0, 0);
  EXPECT_EQ(form.Arquivo_Mais_Antigo(folder), "");
  // The oldest eligible package is third in the list, not first. The names also cover a lower-case
  // extension, a suffix after the stamp, and a name with no stamp, which must be passed over and
  // not end the search.
  for (const std::string& name : {"CAM_" + stamp(ahead) + ".VOQ", "CAM_" + stamp(ten) + ".voq",
                                  "CAM_" + stamp(nine) + "_RETR_75.VOQ", std::string("XY_bad.VOQ")})
    std::ofstream(folder + name) << "x";
  EXPECT_EQ(form.Arquivo_Mais_Antigo(folder), "CAM_" + stamp(nine) + "_RETR_75.VOQ");
  // With the winner removed, the same call must give the next oldest. After that the folder holds
  // just the future package and the unreadable name, and the answer is empty.
  std::filesystem::remove(folder + "CAM_" + stamp(nine) + "_RETR_75.VOQ");
  EXPECT_EQ(form.Arquivo_Mais_Antigo(folder), "CAM_" + stamp(ten) + ".voq");
  std::filesystem::remove(folder + "CAM_" + stamp(ten) + ".voq");
  EXPECT_EQ(form.Arquivo_Mais_Antigo(folder), "");  // two days ahead: never
}

TEST_F(TransferConsoleTest, TheMainWindowsCommandShowsTheConsole) {
  shell::CommandRegistry commands;
  shell::add_transfer_commands(commands);
  // find gives a null pointer for an unknown command, so this must stop the test before the
  // pointer is called.
  ASSERT_NE(commands.find("CALL_DB_Transf"), nullptr);
  (*commands.find("CALL_DB_Transf"))();
  // This is the shared instance that the command opens, not the fixture's `form`. It is closed at
  // the end so that it does not stay open after the test.
  frmEnviar& shown = Forms().get<frmEnviar>();
  EXPECT_TRUE(shown.Visible());
  EXPECT_EQ(shown.Caption(), shell::transfer::kConsoleCaption);
  shown.tbrTransf.user_click("Sair");  // closes it
}

// Reads text alone, so it needs neither the fixture nor a database.
TEST(TransferListingTest, ListingLinesAreShownAndPackagesCollected) {
  struct Case {
    std::string line;
    std::optional<std::string> shown;
    std::optional<std::string> name;
    double size;
  };
  // A line can be shown and collected, shown only, or dropped. A package is shown by its bare
  // name, and line ends are cut. The line dated with a year instead of a time is shown whole and
  // not collected, and notes.txt is dropped. The size follows the first "ftp", or the group column
  // when there is none: 77, 99 and 512, with padded columns allowed.
  const Case cases[] = {
      {"total 12\r\n", "total 12", std::nullopt, 0},
      {"-rw-r--r-- 1 owner ftp 2048 Jan 05  2023 CAM_05012023_100000.VOQ",
       "-rw-r--r-- 1 owner ftp 2048 Jan 05  2023 CAM_05012023_100000.VOQ", std::nullopt, 0},
      // The word after the first "ftp" is the group here, not a size.
      {"-rw-r--r-- 1 ftp ftp 1234 Dec 19 10:00 CAM_19122026_100000.VOQ\r\n",
       "CAM_19122026_100000.VOQ", "CAM_19122026_100000.VOQ", 0},
      {"-rw-r--r-- 1 owner ftp 77 Dec 19 10:00 cam_19122026_100000.voq", "cam_19122026_100000.voq",
       "cam_19122026_100000.voq", 77},
      {"-rw-r--r-- 1 owner group 99 Dec 19 10:00 SAO_19122026_100000.VOQ",
       "SAO_19122026_100000.VOQ", "SAO_19122026_100000.VOQ", 99},
      {"-rw-r--r--   1 root     root          512 Dec 19 10:00 RIO_19122026_100000.VOQ",
       "RIO_19122026_100000.VOQ", "RIO_19122026_100000.VOQ", 512},
      {"-rw-r--r-- 1 ftp ftp 1 Dec 19 10:00 notes.txt", std::nullopt, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const auto read = shell::transfer::read_listing_line(c.line);
    EXPECT_EQ(read.shown, c.shown);
    // Both sides must agree before either is read; after this, a file that is present means
    // `c.name` holds a value too.
    ASSERT_EQ(read.file.has_value(), c.name.has_value());
    if (read.file) {
      EXPECT_EQ(read.file->Nome, *c.name);
      EXPECT_EQ(read.file->Tamanho, c.size);
    }
  }
}

// The password is found whatever its case and at each place it occurs. The mask is longer than the
// seven letters of "segredo", so it does not give away their number.
TEST_F(TransferConsoleTest, RepliesShowThePasswordMaskedAndARunOfOnSendOnce) {
  EXPECT_EQ(shell::transfer::masked_reply("331 senha SeGrEdO ok seGREDO\r\n", "segredo"),
            "331 senha ***************** ok *****************");
  // Replies are fed in by hand, without a server. Three "OnSend" in a row leave one line, and the
  // one after "226 ok" is shown again because a different reply came between.
  form.voqFTP.on_reply("OnSend");
  form.voqFTP.on_reply("OnSend");
  form.voqFTP.on_reply("OnSend");
  form.voqFTP.on_reply("226 ok");
  form.voqFTP.on_reply("OnSend");
  EXPECT_THAT(lines_of(form.lstStatus_FTP), ElementsAre("OnSend", "226 ok", "OnSend"));
}

TEST_F(TransferConsoleTest, SavingALogWritesEveryLineEndedByCrLf) {
  // The empty log goes first: it must give a file of zero bytes, not a lone line end. The second
  // pass saves to the same path and must leave exactly its own two lines.
  for (bool empty : {true, false}) {
    SCOPED_TRACE(empty);
    form.lstStatus.Clear();
    if (!empty) {
      form.lstStatus.AddItem("um");
      form.lstStatus.AddItem("dois");
    }
    const std::string path = work() + "log.LOG";
    host.answer_file(path);
    host.answer(shell::transfer::kLogSaved, ui::vbOK);
    form.cmdSave_Local.user_click();
    // Opened in binary so that CR LF is compared as written; text mode on Windows would turn it
    // into a single LF.
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), empty ? "" : "um\r\ndois\r\n");
  }
  // A cancelled file choice ends the command, so no answer for the "saved" message is queued.
  host.answer_file(std::nullopt);  // cancelled: nothing more
  form.cmdSave_FTP.user_click();
}

}  // namespace
