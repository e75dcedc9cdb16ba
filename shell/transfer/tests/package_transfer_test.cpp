// Table packages between two databases of the test cluster: what the export selects and how it
// names the package, values that come back exactly, the stamping of the exported rows alone,
// the merge by key, and every kind of bad package refused with the destination unchanged.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/testing/support.h"
#include "platform/ui/list_box.h"
#include "platform/ui/ui.h"
#include "shell/screens/transfer/transfer_controls.h"
#include "shell/transfer/Cls_Transfer.h"
#include "shell/transfer/catalog_switch.h"
#include "shell/transfer/table_package.h"
#include "shell/transfer/tests/transfer_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;
using transfer_test::TransferTest;

const char* kSelectItems =
    "SELECT item_pkey, item_desc, item_valu::text, item_date::text, item_flag, item_local"
    " FROM Transf_Item ORDER BY item_pkey";

class PackageTransferTest : public TransferTest {
 protected:
  void SetUp() override {
    TransferTest::SetUp();
    transfer.Path(work());
    transfer.Key(transfer_test::kPackageKey);
  }
  // Exports source S1 of the session's database; the package's name ("" for none).
  std::string export_package(int days = 0) {
    std::string name;
    double length = 0;
    EXPECT_TRUE(transfer.Export(conn(), "S1", name, length, nullptr, &status_log, days));
    if (!name.empty()) EXPECT_EQ(length, std::filesystem::file_size(work() + name));
    return name;
  }
  bool import_package(const std::string& name, int& errors) {
    transfer.Accept(configured_tables());
    return transfer.Import(other(), work() + name, nullptr, &status_log, errors);
  }
  std::vector<std::string> status_lines() const {
    std::vector<std::string> out;
    for (int i = 0; i < status.ListCount(); ++i) out.push_back(status.List(i));
    return out;
  }

  ui::Form form{"frmTest"};
  ui::ListBox status{&form, "lstStatus"};
  shell::transfer::ListStatus status_log{status};
  Cls_Transfer transfer;
};

TEST_F(PackageTransferTest, ValuesComeBackExactlyAndTheLocalColumnStaysOut) {
  conn().execute(
      "INSERT INTO Transf_Item VALUES"
      " ('A''1', 'd''Ávila \\ \"x\" ~ 12:3', 0.0001, '2024-05-10 14:30:05.25', 1, NULL, 'loja'),"
      " ('B2', E'duas\\nlinhas\\t', -1234567.8912, NULL, NULL, NULL, NULL),"
      " ('C3', '', 0, '1900-01-01', 0, NULL, 'x')");
  const std::string name = export_package();
  ASSERT_THAT(name, MatchesRegex("CAM_[0-9]{8}_[0-9]{6}\\.VOQ"));
  int errors = 0;
  ASSERT_TRUE(import_package(name, errors)) << transfer.refusal();
  EXPECT_EQ(errors, 0);

  auto expected = rows(conn(), kSelectItems);
  for (std::string& r : expected) r = r.substr(0, r.rfind('|')) + "|~";  // never copied
  EXPECT_EQ(rows(other(), kSelectItems), expected);
  EXPECT_THAT(status_lines(), testing::Contains(HasSubstr(" - 3 Registros Novos [Transf_Item]")));
}

TEST_F(PackageTransferTest, SelectionByTransferDateDaysAndTableWithoutTransferColumn) {
  conn().execute("CREATE TABLE Transf_Whole (whol_pkey integer PRIMARY KEY, whol_text citext)");
  other().execute("CREATE TABLE Transf_Whole (whol_pkey integer PRIMARY KEY, whol_text citext)");
  conn().execute("INSERT INTO Transf_Whole VALUES (1, 'um'), (2, 'dois')");
  configure("S1", 2, "Transf_Whole", "", "whol_pkey", true);
  conn().execute(
      "INSERT INTO Transf_Item (item_pkey, item_transf) VALUES ('NEW', NULL),"
      " ('TODAY', GETDATE()), ('YESTERDAY', GETDATE() - interval '1 day'),"
      " ('OLD', GETDATE() - interval '5 days')");
  struct Case {
    int days;
    int days_repeat;
    std::vector<std::string> items;
    std::string name_end;
  };
  const Case cases[] = {
      {0, 0, {"NEW"}, "[0-9]{6}\\.VOQ"},
      {0, 2, {"NEW", "TODAY", "YESTERDAY"}, "[0-9]{6}\\.VOQ"},
      {2, 0, {"NEW", "TODAY", "YESTERDAY"}, "[0-9]{6}_RETR_2\\.VOQ"},
      {30, 0, {"NEW", "OLD", "TODAY", "YESTERDAY"}, "[0-9]{6}_RETR_30\\.VOQ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.days);
    conn().execute("UPDATE VOQ_Transfer_Tables SET tran_days_repeat = $1",
                   {db::Value(c.days_repeat)});
    other().execute("DELETE FROM Transf_Item");
    other().execute("DELETE FROM Transf_Whole");
    const std::string name = export_package(c.days);
    ASSERT_THAT(name, MatchesRegex("CAM_[0-9]{8}_" + c.name_end));
    int errors = 0;
    ASSERT_TRUE(import_package(name, errors)) << transfer.refusal();
    std::vector<std::string> got = rows(other(), "SELECT item_pkey FROM Transf_Item ORDER BY 1");
    EXPECT_EQ(got, c.items);
    EXPECT_THAT(rows(other(), "SELECT whol_text FROM Transf_Whole ORDER BY whol_pkey"),
                ElementsAre("um", "dois"));
  }
}

TEST_F(PackageTransferTest, APackageHoldsTheConfigurationThenOneMemberPerTableWithRowsInOrder) {
  for (const char* t : {"Transf_B", "Transf_C"}) {
    conn().execute(fmt::format("CREATE TABLE {} (k integer PRIMARY KEY)", t));
    other().execute(fmt::format("CREATE TABLE {} (k integer PRIMARY KEY)", t));
  }
  configure("S1", 3, "Transf_C", "", "k", true);
  configure("S1", 2, "Transf_B", "", "k", true);  // no rows: no member
  conn().execute("UPDATE VOQ_Transfer_Tables SET tran_filename = ' ITENS ' WHERE tran_order = 1");
  conn().execute("INSERT INTO Transf_Item (item_pkey) VALUES ('A')");
  conn().execute("INSERT INTO Transf_C VALUES (7)");
  const std::string name = export_package();
  std::vector<std::string> members;
  for (const auto& e : std::filesystem::directory_iterator(work()))
    members.push_back(e.path().filename().string());
  EXPECT_THAT(members, ElementsAre(name));  // nothing but the package stays
  members.clear();
  const auto package = shell::transfer::read_package(work() + name, transfer_test::kPackageKey);
  for (const auto& m : package.members)
    members.push_back(m.name + ":" + std::to_string(m.rows.rows.size()));
  EXPECT_THAT(members,
              ElementsAre("VOQ_Transfer_Tables.rows:3", "ITENS.rows:1", "Transf_C.rows:1"));
  EXPECT_EQ(package.source, "S1");
  EXPECT_EQ(package.site, "CAM");

  int errors = 0;
  ASSERT_TRUE(import_package(name, errors)) << transfer.refusal();
  EXPECT_THAT(rows(other(), "SELECT item_pkey FROM Transf_Item"), ElementsAre("A"));
  EXPECT_THAT(rows(other(), "SELECT k FROM Transf_C"), ElementsAre("7"));
  EXPECT_THAT(rows(other(), "SELECT count(*) FROM pg_class WHERE relname LIKE 'ie\\_%'"),
              ElementsAre("0"));
}

TEST_F(PackageTransferTest, NothingToSendMakesNoPackageAndEmptiesTheWorkFolder) {
  std::ofstream(work() + "stale.rows") << "x";
  EXPECT_EQ(export_package(), "");
  EXPECT_TRUE(std::filesystem::is_empty(work()));
  EXPECT_THAT(status_lines(), ElementsAre(HasSubstr(" - Exportando [Transf_Item]"),
                                          HasSubstr(" - Sem Registros Novos [Transf_Item]")));
}

TEST_F(PackageTransferTest, AnExportWithoutWorkFolderRaisesThePathError) {
  Cls_Transfer unset;
  std::string name;
  double length = 0;
  const auto raised =
      voq::test::error_of([&] { unset.Export(conn(), "S1", name, length, nullptr, nullptr, 0); });
  EXPECT_EQ(raised, -1);
  EXPECT_EQ(raised.description(), "A propriedade PATH não foi especificada.");
}

// A row written while the package travels is not stamped, so the next export sends it.
TEST_F(PackageTransferTest, StampingMarksOnlyTheRowsTheExportPacked) {
  conn().execute("INSERT INTO Transf_Item (item_pkey, item_desc) VALUES ('A', 'a'), ('B', 'b')");
  const std::string first = export_package();
  ASSERT_FALSE(first.empty());
  conn().execute("INSERT INTO Transf_Item (item_pkey, item_desc) VALUES ('LATE', 'during')");
  ASSERT_TRUE(transfer.Update_Data_Transfered(conn(), "S1", nullptr));

  EXPECT_THAT(rows(conn(), "SELECT item_pkey, item_transf IS NULL FROM Transf_Item ORDER BY 1"),
              ElementsAre("A|False", "B|False", "LATE|True"));
  const std::string second = export_package();
  int errors = 0;
  ASSERT_TRUE(import_package(second, errors)) << transfer.refusal();
  EXPECT_THAT(rows(other(), "SELECT item_pkey FROM Transf_Item"), ElementsAre("LATE"));
}

TEST_F(PackageTransferTest, MergeUpdatesExistingKeysOnlyWhenAskedAndInsertsTheRest) {
  conn().execute(
      "INSERT INTO Transf_Item (item_pkey, item_desc, item_local) VALUES"
      " ('O''Neil', 'novo', 'origem'), ('NEW', 'novo', 'origem')");
  for (bool update : {false, true}) {
    SCOPED_TRACE(update);
    conn().execute("UPDATE VOQ_Transfer_Tables SET tran_execute_update = $1",
                   {db::Value(update ? 1 : 0)});
    other().execute("DELETE FROM Transf_Item");
    other().execute(
        "INSERT INTO Transf_Item (item_pkey, item_desc, item_local) VALUES ('O''Neil', 'velho', "
        "'destino')");
    int errors = 0;
    ASSERT_TRUE(import_package(export_package(), errors)) << transfer.refusal();
    EXPECT_THAT(
        rows(other(), "SELECT item_pkey, item_desc, item_local FROM Transf_Item ORDER BY 1"),
        ElementsAre("NEW|novo|~", update ? "O'Neil|novo|destino" : "O'Neil|velho|destino"));
  }
}

TEST_F(PackageTransferTest, ForcedTransferDateStampsTheMergedRowsWithTheReceivingClock) {
  conn().execute("UPDATE VOQ_Transfer_Tables SET tran_force_exported = 1");
  conn().execute("INSERT INTO Transf_Item (item_pkey) VALUES ('A')");
  int errors = 0;
  ASSERT_TRUE(import_package(export_package(), errors)) << transfer.refusal();
  EXPECT_THAT(
      rows(other(), "SELECT item_transf > GETDATE() - interval '1 minute' FROM Transf_Item"),
      ElementsAre("True"));
}

TEST_F(PackageTransferTest, ARowTheDestinationRefusesIsCountedReportedAndTheOthersMerged) {
  other().execute("ALTER TABLE Transf_Item ADD CHECK (item_desc <> 'recusado')");
  conn().execute(
      "INSERT INTO Transf_Item (item_pkey, item_desc) VALUES ('A', 'bom'), ('B', 'recusado'),"
      " ('C', 'bom')");
  int errors = 1;  // the run's count so far
  ASSERT_TRUE(import_package(export_package(), errors)) << transfer.refusal();
  EXPECT_EQ(errors, 2);
  EXPECT_THAT(rows(other(), "SELECT item_pkey FROM Transf_Item ORDER BY 1"), ElementsAre("A", "C"));
  const auto lines = status_lines();
  const auto error = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.rfind("Error: ", 0) == 0; });
  ASSERT_NE(error, lines.end());
  ASSERT_NE(error + 1, lines.end());
  EXPECT_THAT(*(error + 1), testing::StartsWith("Last SQL: INSERT INTO \"transf_item\""));
  for (const std::string& l : lines) EXPECT_LE(l.size(), 500u);
}

// Replaces the bytes of one member of a zip, keeping its manifest as it was.
void replace_member(const std::string& path, const std::string& member, const std::string& bytes) {
  int error = 0;
  zip_t* z = zip_open(path.c_str(), 0, &error);
  ASSERT_NE(z, nullptr);
  const zip_int64_t index = zip_name_locate(z, member.c_str(), 0);
  ASSERT_GE(index, 0) << member;
  char* copy = static_cast<char*>(malloc(bytes.size() + 1));
  memcpy(copy, bytes.data(), bytes.size());
  zip_source_t* src = zip_source_buffer(z, copy, bytes.size(), 1);
  ASSERT_EQ(zip_file_replace(z, static_cast<zip_uint64_t>(index), src, 0), 0);
  ASSERT_EQ(zip_close(z), 0);
}

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(PackageTransferTest, BadPackagesAreRefusedWithAMessageAndChangeNothing) {
  using shell::transfer::Package;
  conn().execute("INSERT INTO Transf_Item (item_pkey, item_desc) VALUES ('A', 'a'), ('B', 'b')");
  other().execute("INSERT INTO Transf_Item (item_pkey, item_desc) VALUES ('A', 'antes')");
  const std::string good = export_package();
  const std::string path = work() + good;
  const std::string original = read_all(path);
  transfer.Accept({"Transf_Item", "Transf_Nowhere"});

  // A package made by hand from the good one, changed by `change`, signed under `key`.
  const auto remade = [&](const std::function<void(Package&)>& change,
                          const std::string& key = transfer_test::kPackageKey) {
    Package p = shell::transfer::read_package(path, transfer_test::kPackageKey);
    change(p);
    shell::transfer::write_package(work() + "remade.VOQ", p, key);
    return work() + "remade.VOQ";
  };
  // The good package with its manifest rewritten by `change`.
  const auto manifest_changed = [&](const std::function<void(std::string&)>& change) {
    std::filesystem::copy_file(path, work() + "manifest.VOQ",
                               std::filesystem::copy_options::overwrite_existing);
    int error = 0;
    zip_t* z = zip_open((work() + "manifest.VOQ").c_str(), 0, &error);
    zip_file_t* f = zip_fopen(z, "MANIFEST", 0);
    std::string manifest(4096, '\0');
    manifest.resize(static_cast<size_t>(zip_fread(f, manifest.data(), manifest.size())));
    zip_fclose(f);
    zip_close(z);
    change(manifest);
    replace_member(work() + "manifest.VOQ", "MANIFEST", manifest);
    return work() + "manifest.VOQ";
  };
  struct Case {
    std::string what;
    std::function<std::string()> make;  // the bad package's path
    std::string message_part;
  };
  const Case cases[] = {
      {"truncated",
       [&] {
         std::ofstream(work() + "cut.VOQ", std::ios::binary)
             << original.substr(0, original.size() / 2);
         return work() + "cut.VOQ";
       },
       "Não foi possível ler o pacote baixado."},
      {"a member changed",
       [&] {
         std::filesystem::copy_file(path, work() + "changed.VOQ",
                                    std::filesystem::copy_options::overwrite_existing);
         std::string member = shell::transfer::encode_rows(
             shell::transfer::read_package(path, transfer_test::kPackageKey).members[1].rows);
         member.replace(member.find("1:a"), 3, "1:z");
         replace_member(work() + "changed.VOQ", "Transf_Item.rows", member);
         return work() + "changed.VOQ";
       },
       "foi alterado ou está corrompido"},
      {"another version",
       [&] {
         return manifest_changed(
             [](std::string& m) { m.replace(0, m.find('\n'), "VOQ-PACKAGE\t1"); });
       },
       "outra versão do sistema (formato 1)"},
      // Whoever lacks the key cannot make a package this site takes, not even by recomputing
      // the hashes of a member they changed.
      {"signed under another key", [&] { return remade([](Package&) {}, "outra chave"); },
       "não foi assinado com a chave de transferência"},
      {"its signature taken away",
       [&] { return manifest_changed([](std::string& m) { m.erase(m.rfind("mac\t")); }); },
       "não foi assinado com a chave de transferência"},
      {"a member changed with its hash recomputed",
       [&] {
         return manifest_changed([&](std::string& m) {
           std::string member = shell::transfer::encode_rows(
               shell::transfer::read_package(path, transfer_test::kPackageKey).members[1].rows);
           const std::string old_hash = shell::transfer::sha256_hex(member);
           member.replace(member.find("1:a"), 3, "1:z");
           m.replace(m.find(old_hash), old_hash.size(), shell::transfer::sha256_hex(member));
           replace_member(work() + "manifest.VOQ", "Transf_Item.rows", member);
         });
       },
       "não foi assinado com a chave de transferência"},
      {"a statement in its configuration",
       [&] {
         return remade([](Package& p) {
           auto& config = p.members[0].rows;
           config.columns.push_back({"tran_execute_sql", "text"});
           for (auto& row : config.rows) row.emplace_back("DELETE FROM Transf_Item");
         });
       },
       "nunca instruções SQL"},
      {"a column the destination lacks",
       [&] {
         return remade([](Package& p) {
           auto& t = p.members[1].rows;
           t.columns.push_back({"item_extra", "text"});
           for (auto& row : t.rows) row.emplace_back("x");
         });
       },
       "traz a coluna \"item_extra\", que não existe"},
      {"a table the destination lacks",
       [&] {
         return remade([](Package& p) {
           p.members[0].rows.rows[0][1] = "Transf_Nowhere";
           p.members[0].rows.rows[0][2] = "Transf_Item";
         });
       },
       "A tabela \"Transf_Nowhere\" do pacote de dados não existe"},
      {"the same key twice",
       [&] {
         return remade([](Package& p) {
           auto& t = p.members[1].rows;
           t.rows.push_back(t.rows.front());
           t.rows.back()[static_cast<size_t>(t.column("item_desc"))] = "outra";
         });
       },
       "A tabela \"Transf_Item\" do pacote de dados traz a chave \"A\" (item_pkey) mais de uma "
       "vez. Nada foi importado."},
      {"larger than the limit of imported files",
       [&] {
         std::filesystem::copy_file(path, work() + "grande.VOQ",
                                    std::filesystem::copy_options::overwrite_existing);
         std::filesystem::resize_file(work() + "grande.VOQ", 200u * 1024u * 1024u);
         return work() + "grande.VOQ";
       },
       "acima do limite de 32 MB dos arquivos importados"},
      // A small file that unpacks past the limit is refused before the member is unpacked.
      {"unpacking past the limit",
       [&] {
         const std::string bomb = remade([](Package& p) {
           auto& t = p.members[1].rows;
           t.rows.front()[static_cast<size_t>(t.column("item_desc"))] =
               std::string(2 * 1024 * 1024, 'x');
         });
         Marn_Generic::SaveSetting(conn(), "ARQUIVO_IMPORTACAO_LIMITE_MB", "N", "1", "", "VoqMarn");
         EXPECT_LT(std::filesystem::file_size(bomb), 1024u * 1024u);
         return bomb;
       },
       "se expande além do limite de 1 MB dos arquivos importados"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.clear_dialogs();
    const std::string bad = c.make();
    host.answer(ui::vbOK);
    int errors = 0;
    EXPECT_FALSE(transfer.Import(other(), bad, nullptr, &status_log, errors));
    EXPECT_EQ(errors, 0);
    ASSERT_EQ(host.dialogs().size(), 1u);
    EXPECT_THAT(host.dialogs()[0].text, HasSubstr(c.message_part));
    EXPECT_EQ(host.dialogs()[0].icon, ui::vbExclamation);
    EXPECT_THAT(rows(other(), "SELECT item_pkey, item_desc FROM Transf_Item"),
                ElementsAre("A|antes"));
    EXPECT_EQ(other().transaction_depth(), 0);
  }
}

// A package made to add an administrator: whatever its own configuration names, a site writes
// only the tables its receiving configuration accepts, and only under the key it shares.
TEST_F(PackageTransferTest, APackageCannotAddAUserToASiteThatDoesNotReceiveUsers) {
  using shell::transfer::Package;
  using shell::transfer::PackageMember;
  const auto users = [&] { return rows(other(), "SELECT count(*) FROM VOQ_User"); };
  const auto before = users();
  Package p;
  p.source = "S1";
  p.site = "CAM";
  PackageMember config{shell::transfer::kConfigMember, shell::transfer::kConfigTable, {}};
  for (const char* c : {"tran_order", "tran_table_name", "tran_field_pkey", "tran_field_pkey_type",
                        "tran_execute_update"})
    config.rows.columns.push_back({c, "text"});
  config.rows.rows.push_back({"1", "VOQ_User", "cuse_pkey", "T", "1"});
  PackageMember user{"VOQ_User.rows", "VOQ_User", {}};
  user.rows.columns = {{"cuse_pkey", "citext"}, {"cuse_name", "citext"}};
  user.rows.rows.push_back({"#000000666", "INTRUSO"});
  p.members = {config, user};

  struct Case {
    std::string what;
    std::string signed_with;
    std::vector<std::string> accepted;
    std::string message_part;
  };
  const Case cases[] = {
      {"under another key", "chave adivinhada", {"Transf_Item", "VOQ_User"}, "não foi assinado"},
      {"under the key, users not received",
       transfer_test::kPackageKey,
       {"Transf_Item"},
       "tabela \"VOQ_User\", que a configuração de recebimento deste local não aceita"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.clear_dialogs();
    shell::transfer::write_package(work() + "intruso.VOQ", p, c.signed_with);
    transfer.Accept(c.accepted);
    host.answer(ui::vbOK);
    int errors = 0;
    EXPECT_FALSE(transfer.Import(other(), work() + "intruso.VOQ", nullptr, &status_log, errors));
    EXPECT_THAT(transfer.refusal(), HasSubstr(c.message_part));
    EXPECT_EQ(users(), before);
  }
  // Nothing is accepted before the receiving configuration is given.
  Cls_Transfer fresh;
  fresh.Key(transfer_test::kPackageKey);
  host.answer(ui::vbOK);
  int errors = 0;
  EXPECT_FALSE(fresh.Import(other(), work() + "intruso.VOQ", nullptr, &status_log, errors));
  EXPECT_EQ(users(), before);
}

// A destination row whose key is NULL does not keep the package's new rows out; a package row
// without a key is counted and reported.
TEST_F(PackageTransferTest, NullKeysInTheDestinationOrThePackageLoseNoRowInSilence) {
  other().execute(
      "ALTER TABLE Transf_Item DROP CONSTRAINT transf_item_pkey, ALTER item_pkey DROP NOT NULL");
  other().execute("INSERT INTO Transf_Item (item_pkey, item_desc) VALUES (NULL, 'sem chave')");
  conn().execute(
      "ALTER TABLE Transf_Item DROP CONSTRAINT transf_item_pkey, ALTER item_pkey DROP NOT NULL");
  conn().execute(
      "INSERT INTO Transf_Item (item_pkey, item_desc) VALUES ('A', 'a'), ('B', 'b'), (NULL, 'x')");
  int errors = 0;
  ASSERT_TRUE(import_package(export_package(), errors)) << transfer.refusal();
  EXPECT_THAT(rows(other(), "SELECT item_pkey, item_desc FROM Transf_Item ORDER BY 1 NULLS FIRST"),
              ElementsAre("~|sem chave", "A|a", "B|b"));
  EXPECT_EQ(errors, 1);
  EXPECT_THAT(status_lines(),
              testing::Contains(HasSubstr("não tem valor na coluna chave \"item_pkey\"")));
}

// A package whose second table is refused leaves the first table unmerged as well.
TEST_F(PackageTransferTest, ARefusedTableUndoesTheTablesMergedBeforeIt) {
  conn().execute("CREATE TABLE Transf_Second (seco_pkey integer PRIMARY KEY, seco_text citext)");
  other().execute("CREATE TABLE Transf_Second (seco_pkey integer PRIMARY KEY)");
  conn().execute("INSERT INTO Transf_Second VALUES (1, 'um')");
  configure("S1", 2, "Transf_Second", "", "seco_pkey", true);
  conn().execute("INSERT INTO Transf_Item (item_pkey) VALUES ('A')");
  host.answer(ui::vbOK);
  int errors = 0;
  EXPECT_FALSE(import_package(export_package(), errors));
  EXPECT_THAT(rows(other(), "SELECT count(*) FROM Transf_Item"), ElementsAre("0"));
}

TEST_F(PackageTransferTest, TheCatalogSwitchOpensItsOwnConnectionAndAMissingDatabaseLeavesNone) {
  shell::transfer::CatalogSwitch catalog(Session().Connection().params());
  ASSERT_TRUE(catalog.Conectar_Catalogo(other_name()));
  EXPECT_THAT(
      rows(catalog.connection(), "SELECT current_database(), current_setting('statement_timeout')"),
      ElementsAre(other_name() + "|5min"));
  EXPECT_FALSE(
      voq::test::error_of([&] { catalog.Conectar_Catalogo("voq_no_such_database"); }).nothing());
  EXPECT_FALSE(catalog.connected());
  EXPECT_THAT(rows(Session().Connection(), "SELECT current_database()"),
              ElementsAre(database_name()));
}

}  // namespace
