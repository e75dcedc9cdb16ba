#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/settings/settings_catalog.h"
#include "core/tests/session_test.h"
#include "platform/db/schema_bundle.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace {

using Marn_Generic::GetSetting;
using Marn_Generic::SaveSetting;

class SettingsTest : public voq::test::SessionTest {
 protected:
  void row(const char* key, const char* site, db::Value value, const char* alt = nullptr) {
    conn().execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_parametro, sett_valu, sett_site)"
        " VALUES ($1, $2, $3, $4)",
        {db::Value(key), alt ? db::Value(alt) : db::Value::null(), value,
         site ? db::Value(site) : db::Value::null()});
  }
  db::Recordset rows(const char* key) {
    return conn().open(
        "SELECT sett_pkey, sett_type, sett_valu, sett_desc, sett_modu, sett_site"
        " FROM VOQ_Setting WHERE sett_pkey = $1 ORDER BY sett_site NULLS FIRST",
        {db::Value(key)});
  }
};

TEST_F(SettingsTest, GetSettingReadsTheRowOfTheKeyAndBranch) {
  row("TESTE_VALOR", nullptr, db::Value("  42  "));
  row("TESTE_VALOR", "002", db::Value("filial 2"));
  row("TESTE_SO_FILIAL", "003", db::Value("1"));
  row("TESTE_BRANCO", "   ", db::Value("todas"));
  row("TESTE_NULO", nullptr, db::Value::null());
  row("TESTE_VAZIO", nullptr, db::Value(""));
  row("CHAVE_INTERNA", nullptr, db::Value("pelo nome"), "Nome_Alternativo");
  row("chave_minuscula", nullptr, db::Value("minúscula"));
  struct Case {
    const char* key;
    const char* branch;
    const char* default_value;
    const char* expected;
  };
  const Case cases[] = {
      {"TESTE_VALOR", "", "", "42"},
      {"teste_Valor", "", "", "42"},  // keys compare without letter case
      {"TESTE_VALOR", "002", "", "filial 2"},
      {"TESTE_VALOR", " 002 ", "", "filial 2"},
      {"TESTE_VALOR", "009", "", ""},  // a branch never falls back
      {"TESTE_VALOR", "009", "padrão", "padrão"},
      {"TESTE_SO_FILIAL", "", "x", "x"},  // rows of a branch are not for all
      {"TESTE_BRANCO", "", "", "todas"},  // a blank branch is all branches
      {"TESTE_NULO", "", "padrão", ""},   // a row found beats the default
      {"TESTE_VAZIO", "", "padrão", ""},
      {"NOME_ALTERNATIVO", "", "", "pelo nome"},  // the alternative name, without case
      {"CHAVE_MINUSCULA", "", "", "minúscula"},
      {"NAO_EXISTE", "", "", ""},
      {"NAO_EXISTE", "", "  ", ""},  // a blank default is no default
      {"NAO_EXISTE", "", " 5 ", " 5 "},
      {"", "", "d", "d"},
      {"X' OR '1'='1", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " / " + c.branch);
    EXPECT_EQ(GetSetting(c.key, nullptr, c.branch, c.default_value), c.expected);
  }
  // A snapshot answers the same, from one statement for every key.
  const std::int64_t before = Session().Connection().statements_run();
  {
    Marn_Generic::SettingsSnapshot snapshot;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string("snapshot: ") + c.key + " / " + c.branch);
      EXPECT_EQ(GetSetting(c.key, nullptr, c.branch, c.default_value), c.expected);
    }
  }
  EXPECT_EQ(Session().Connection().statements_run() - before, 1);

  // A prefetch of the keys answers the same from one statement; a key it does not name goes
  // to the server, and so does every key once a setting was saved inside it.
  const std::int64_t start = Session().Connection().statements_run();
  {
    Marn_Generic::SettingsPrefetch prefetch({"TESTE_VALOR", "teste_so_filial", "TESTE_BRANCO",
                                             "TESTE_NULO", "TESTE_VAZIO", "nome_alternativo",
                                             "CHAVE_MINUSCULA", "NAO_EXISTE", "", "X' OR '1'='1"});
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string("prefetch: ") + c.key + " / " + c.branch);
      EXPECT_EQ(GetSetting(c.key, nullptr, c.branch, c.default_value), c.expected);
    }
    EXPECT_EQ(GetSetting("CHAVE_INTERNA"), "pelo nome");
    EXPECT_EQ(Session().Connection().statements_run() - start, 2);
    SaveSetting("TESTE_VALOR", "S", "novo", "", "VoqMarn");
    EXPECT_EQ(GetSetting("TESTE_VALOR"), "novo");
  }
}

// The rows of a prefetch carried by another statement answer as the prefetch's own read does,
// with no statement of their own. They are kept for the next prefetch of the same keys, whose
// statement then carries only the settings' change stamp: every change committed by any
// workstation since is seen by the next pick, and nothing read inside a transaction is kept.
TEST_F(SettingsTest, ACarriedPrefetchReadAnswersTheSameAndIsNeverStale) {
  row("TESTE_VALOR", nullptr, db::Value("  42  "));
  row("TESTE_VALOR", "002", db::Value("filial 2"));
  row("TESTE_NULO", nullptr, db::Value::null());
  row("CHAVE_INTERNA", nullptr, db::Value("pelo nome"), "Nome_Alternativo");
  row("TESTE_ACENTO", nullptr, db::Value("minúscula ção"));  // lengths are counted in bytes
  row("TESTE_SEPARADOR", nullptr, db::Value("3:a\nb:1:"));
  db::Connection& session = Session().Connection();
  db::Connection other(conn().params());
  struct Case {
    const char* key;
    const char* branch;
    const char* expected;
  };
  // A pick: its statement carries the prefetch's read, then the cases are looked up; the rows
  // are read by a statement of their own only when the pick says so.
  const auto carried_pick = [&](const std::vector<Case>& cases, int own_statements) {
    Marn_Generic::SettingsPrefetch prefetch({"TESTE_VALOR", "TESTE_NULO", "nome_alternativo",
                                             "TESTE_ACENTO", "TESTE_SEPARADOR", "NAO_EXISTE"});
    std::vector<core::CarriedRead> reads{prefetch.carried_read()};
    ASSERT_TRUE(reads.front());
    std::vector<db::Value> params{db::Value(std::int64_t{7})};
    const core::CarriedSql sql = core::carried_sql(reads, params);
    db::Recordset rs = session.open(
        "SELECT x.n" + sql.columns + " FROM (SELECT $1::integer AS n) x" + sql.joins, params);
    core::take_carried(reads, rs);
    const std::int64_t start = session.statements_run();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.key) + " / " + c.branch);
      EXPECT_EQ(GetSetting(c.key, nullptr, c.branch), c.expected);
    }
    EXPECT_EQ(session.statements_run() - start, own_statements);
  };
  const std::vector<Case> stored = {{"TESTE_VALOR", "", "42"},
                                    {"TESTE_VALOR", "002", "filial 2"},
                                    {"TESTE_VALOR", "009", ""},
                                    {"TESTE_NULO", "", ""},
                                    {"NOME_ALTERNATIVO", "", "pelo nome"},
                                    {"TESTE_ACENTO", "", "minúscula ção"},
                                    {"TESTE_SEPARADOR", "", "3:a\nb:1:"},
                                    {"NAO_EXISTE", "", ""}};
  carried_pick(stored, 0);
  carried_pick(stored, 0);  // the kept rows, the stamp unmoved

  // Another workstation's change is seen by the next pick.
  other.execute(
      "UPDATE VOQ_Setting SET sett_valu = 'outro' WHERE sett_pkey = 'TESTE_VALOR'"
      " AND sett_site IS NULL");
  other.execute("INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('NAO_EXISTE', 'agora')");
  carried_pick({{"TESTE_VALOR", "", "outro"}, {"NAO_EXISTE", "", "agora"}}, 1);
  carried_pick({{"TESTE_VALOR", "", "outro"}, {"TESTE_VALOR", "002", "filial 2"}}, 0);

  // ...once committed: a change still in its transaction is not seen, and its commit is.
  other.begin_transaction();
  other.execute("UPDATE VOQ_Setting SET sett_valu = 'terceiro' WHERE sett_pkey = 'TESTE_NULO'");
  carried_pick({{"TESTE_NULO", "", ""}}, 0);
  other.commit();
  carried_pick({{"TESTE_NULO", "", "terceiro"}, {"TESTE_VALOR", "", "outro"}}, 1);

  // A pick inside a transaction sees the transaction's own change; once it is undone, the next
  // pick sees the stored value again.
  session.begin_transaction();
  session.execute("UPDATE VOQ_Setting SET sett_valu = 'desfeito' WHERE sett_pkey = 'TESTE_NULO'");
  carried_pick({{"TESTE_NULO", "", "desfeito"}}, 0);
  session.rollback();
  carried_pick({{"TESTE_NULO", "", "terceiro"}}, 0);

  // An inner scope names no keys of its own: it has nothing to carry.
  Marn_Generic::SettingsPrefetch outer({"TESTE_VALOR"});
  Marn_Generic::SettingsPrefetch inner({"TESTE_NULO"});
  EXPECT_FALSE(inner.carried_read());
}

// The change stamp moves once for each transaction that changed settings rows, whichever way
// they were written, and not for one that was undone.
TEST_F(SettingsTest, TheChangeStampMovesWithEveryCommittedChange) {
  const auto stamp = [&] {
    return conn().open("SELECT sest_stamp FROM VOQ_Setting_Stamp").Fields(0).Value().as_integer();
  };
  db::Connection other(conn().params());
  struct Case {
    const char* what;
    std::function<void()> change;
    std::int64_t moves;
  };
  const Case cases[] = {
      {"insert", [&] { row("TESTE_CARIMBO", nullptr, db::Value("1")); }, 1},
      {"save", [&] { SaveSetting("TESTE_CARIMBO", "S", "2", "", "VoqMarn"); }, 1},
      {"another workstation's update",
       [&] {
         other.execute("UPDATE VOQ_Setting SET sett_valu = '3' WHERE sett_pkey = 'TESTE_CARIMBO'");
       },
       1},
      {"several rows in one transaction",
       [&] {
         other.begin_transaction();
         SaveSetting(other, "TESTE_CARIMBO", "S", "4", "", "VoqMarn");
         SaveSetting(other, "TESTE_CARIMBO_2", "S", "5", "", "VoqMarn");
         other.execute("DELETE FROM VOQ_Setting WHERE sett_pkey = 'TESTE_CARIMBO_2'");
         other.commit();
       },
       1},
      {"undone",
       [&] {
         other.begin_transaction();
         SaveSetting(other, "TESTE_CARIMBO", "S", "6", "", "VoqMarn");
         other.rollback();
       },
       0},
      {"no settings row",
       [&] { conn().execute("UPDATE VOQ_Setting SET sett_valu = 'x' WHERE false"); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::int64_t before = stamp();
    c.change();
    EXPECT_EQ(stamp() - before, c.moves);
  }
}

TEST_F(SettingsTest, SnapshotSeesItsOwnSavesAndEndsWithItsScope) {
  row("TESTE_FOTO", nullptr, db::Value("antes"));
  db::Connection other(conn().params());
  {
    Marn_Generic::SettingsSnapshot snapshot;
    EXPECT_EQ(GetSetting("TESTE_FOTO"), "antes");
    // Another workstation's change is not seen inside the snapshot...
    other.execute("UPDATE VOQ_Setting SET sett_valu = 'outro' WHERE sett_pkey = 'TESTE_FOTO'");
    EXPECT_EQ(GetSetting("TESTE_FOTO"), "antes");
    // ...but a read on another connection still goes to the server.
    EXPECT_EQ(GetSetting("TESTE_FOTO", &other), "outro");
    {
      Marn_Generic::SettingsSnapshot inner;  // nested: the outer snapshot holds
      EXPECT_EQ(GetSetting("TESTE_FOTO"), "antes");
    }
    EXPECT_EQ(GetSetting("TESTE_FOTO"), "antes");
    // Its own save is seen at once, and so is every row of the server from then on.
    SaveSetting("TESTE_FOTO_NOVA", "S", "gravada", "", "VoqMarn");
    EXPECT_EQ(GetSetting("TESTE_FOTO_NOVA"), "gravada");
    EXPECT_EQ(GetSetting("TESTE_FOTO"), "outro");
  }
  other.execute("UPDATE VOQ_Setting SET sett_valu = 'depois' WHERE sett_pkey = 'TESTE_FOTO'");
  EXPECT_EQ(GetSetting("TESTE_FOTO"), "depois");
}

// Each snapshot starts from the settings as they stand: the table is read again only when its
// stamp moved, yet another workstation's committed change and the transaction's own uncommitted
// one are both seen by the next snapshot.
TEST_F(SettingsTest, EachSnapshotSeesTheSettingsAsTheyStandWithoutReadingThemAgain) {
  row("TESTE_FOTO", nullptr, db::Value("antes"));
  db::Connection& session = Session().Connection();
  db::Connection other(conn().params());
  // The value the snapshot answers and the statements it took.
  const auto snapshot_read = [&](const char* key) {
    Marn_Generic::SettingsSnapshot snapshot;
    const std::int64_t start = session.statements_run();
    std::string value = GetSetting(key);
    EXPECT_EQ(GetSetting("TESTE_FOTO_OUTRA"), "");
    return std::make_pair(value, session.statements_run() - start);
  };
  EXPECT_EQ(snapshot_read("TESTE_FOTO"), std::make_pair(std::string("antes"), std::int64_t{1}));
  EXPECT_EQ(snapshot_read("TESTE_FOTO"), std::make_pair(std::string("antes"), std::int64_t{1}));
  other.execute("UPDATE VOQ_Setting SET sett_valu = 'outro' WHERE sett_pkey = 'TESTE_FOTO'");
  EXPECT_EQ(snapshot_read("TESTE_FOTO").first, "outro");
  other.execute("DELETE FROM VOQ_Setting WHERE sett_pkey = 'TESTE_FOTO'");
  EXPECT_EQ(snapshot_read("TESTE_FOTO").first, "");
  {
    // A change of the session's own open transaction has not moved the stamp yet.
    Marn_Generic::TransactionScope tx(session, "teste");
    session.execute(
        "INSERT INTO VOQ_Setting (sett_pkey, sett_valu) VALUES ('TESTE_FOTO', 'na transação')");
    EXPECT_EQ(snapshot_read("TESTE_FOTO").first, "na transação");
  }
  EXPECT_EQ(snapshot_read("TESTE_FOTO").first, "");
}

TEST_F(SettingsTest, GetSettingUsesTheConnectionGiven) {
  row("TESTE_CONEXAO", nullptr, db::Value("sim"));
  Session().set_connection(nullptr);
  EXPECT_EQ(GetSetting("TESTE_CONEXAO", &conn()), "sim");
  EXPECT_THROW(GetSetting("TESTE_CONEXAO"), std::logic_error);
}

TEST_F(SettingsTest, SaveSettingInsertsThenUpdatesOneRowPerKeyAndBranch) {
  SaveSetting("PRICE_1_NAME", "S", "Atacado", "LISTA DE PREÇO 1", "MARN");
  SaveSetting("PRICE_1_NAME", "S", "Varejo", "NOME DA LISTA DE PREÇO 1", "VoqMarn");
  SaveSetting("PRICE_1_NAME", "S", "Filial", "NOME", "VoqMarn", "", "002");
  SaveSetting("price_1_name", "S", "   ", "NOME DA LISTA DE PREÇO 1", "VoqMarn",
              "Lista de Preço 1");
  db::Recordset rs = rows("PRICE_1_NAME");
  ASSERT_EQ(rs.RecordCount(), 2);
  EXPECT_TRUE(rs.Fields("sett_site").Value().is_null());
  EXPECT_EQ(rs.Fields("sett_valu").Value().as_text(), "Lista de Preço 1");  // the fallback
  EXPECT_EQ(rs.Fields("sett_desc").Value().as_text(), "NOME DA LISTA DE PREÇO 1");
  EXPECT_EQ(rs.Fields("sett_modu").Value().as_text(), "VoqMarn");
  rs.MoveNext();
  EXPECT_EQ(rs.Fields("sett_site").Value().as_text(), "002");
  EXPECT_EQ(rs.Fields("sett_valu").Value().as_text(), "Filial");
  EXPECT_EQ(GetSetting("PRICE_1_NAME", nullptr, "002"), "Filial");

  // Blank value and blank fallback: the blank is stored.
  SaveSetting("SELLER_BUDGET_PORT", "S", "COM3", "", "VoqMarn");
  SaveSetting("SELLER_BUDGET_PORT", "S", "", "", "VoqMarn");
  EXPECT_EQ(GetSetting("SELLER_BUDGET_PORT", nullptr, "", "LPT1"), "");
}

TEST_F(SettingsTest, SaveSettingUpdatesARowWhoseBranchIsBlankNotNull) {
  row("TESTE_BRANCO", "  ", db::Value("velho"));
  SaveSetting("TESTE_BRANCO", "N", "novo", "", "VoqMarn");
  EXPECT_EQ(rows("TESTE_BRANCO").RecordCount(), 1);
  EXPECT_EQ(GetSetting("TESTE_BRANCO"), "novo");
}

TEST_F(SettingsTest, SaveSettingJoinsTheCallersTransaction) {
  Marn_Generic::Transaction(0, "Teste.Run()");
  SaveSetting("TESTE_TRANSACAO", "S", "valor", "", "VoqMarn");
  EXPECT_EQ(GetSetting("TESTE_TRANSACAO"), "valor");      // seen inside
  EXPECT_EQ(GetSetting("TESTE_TRANSACAO", &conn()), "");  // not yet by others
  Marn_Generic::Transaction(2, "Teste.Run()");
  EXPECT_EQ(GetSetting("TESTE_TRANSACAO"), "");
}

TEST_F(SettingsTest, HostileTextsReadBackIdentical) {
  const std::string texts[] = {
      "O'Brien",        "'; DELETE FROM VOQ_Setting; --", "C:\\Relatórios\\",
      "ação \"x\" %_*", std::string(5000, '\''),
  };
  int n = 0;
  for (const std::string& t : texts) {
    std::string key = "TESTE_HOSTIL_" + std::to_string(++n);
    SaveSetting(key, "S", t, t, t, "", "");
    EXPECT_EQ(GetSetting(key), vb::Trim(t));
    EXPECT_EQ(rows(key.c_str()).Fields("sett_desc").Value().as_text(), t);
  }
  EXPECT_GE(conn().open("SELECT count(*) FROM VOQ_Setting").Fields(0).Value().as_integer(), 5);
}

TEST_F(SettingsTest, TwoWorkstationsSavingOneKeyAtOnceLeaveOneRow) {
  // Each writes the key in its own spelling, inside a transaction held open for a moment.
  run_on_workstations(4, [](int i, db::Connection& c) {
    for (int round = 0; round < 10; ++round) {
      c.begin_transaction();
      SaveSetting(c, i % 2 ? "teste_corrida" : "TESTE_CORRIDA", "N", std::to_string(i), "CORRIDA",
                  "VoqMarn");
      SaveSetting(c, "TESTE_CORRIDA", "S", std::to_string(i), "FILIAL", "VoqMarn", "", " 002 ");
      c.commit();
    }
  });
  db::Recordset rs = conn().open(
      "SELECT count(*)::text, count(sett_site)::text FROM VOQ_Setting WHERE upper(sett_pkey::text) "
      "= $1",
      {db::Value("TESTE_CORRIDA")});
  EXPECT_EQ(rs.Fields(0).Value().as_text(), "2");  // one for all branches, one for 002
  EXPECT_EQ(rs.Fields(1).Value().as_text(), "1");
}

TEST_F(SettingsTest, KeyIndexMergesDuplicatesKeepingTheNewestRow) {
  // A database written before the index: duplicates by letter case and by blank branch.
  conn().execute("DROP INDEX voq_setting_key_site");
  row("TESTE_DUPLO", nullptr, db::Value("velho"));
  row("teste_duplo", "  ", db::Value("meio"));
  row("Teste_Duplo", nullptr, db::Value("novo"));
  row("TESTE_DUPLO", "002", db::Value("filial"));
  row("TESTE_OUTRO", nullptr, db::Value("só"));
  std::string_view script;
  for (const db::SchemaFile& f : db::schema_bundle()) {
    if (f.name.ends_with("core/schema/014_setting_key.sql")) script = f.sql;
  }
  ASSERT_FALSE(script.empty());
  // The change stamp's trigger of a later file moves the stamp at once, or the index could not
  // be dropped with its events pending.
  conn().execute("SET CONSTRAINTS voq_setting_stamp IMMEDIATE;" + std::string(script));

  EXPECT_EQ(GetSetting("TESTE_DUPLO"), "novo");
  EXPECT_EQ(GetSetting("TESTE_DUPLO", nullptr, "002"), "filial");
  EXPECT_EQ(GetSetting("TESTE_OUTRO"), "só");
  db::Recordset rs = conn().open(
      "SELECT count(*)::text FROM VOQ_Setting WHERE upper(sett_pkey::text) = 'TESTE_DUPLO'");
  EXPECT_EQ(rs.Fields(0).Value().as_text(), "2");
  EXPECT_THROW(row("TESTE_OUTRO", " ", db::Value("de novo")), std::exception);
}

TEST_F(SettingsTest, BlankKeyIsRefused) {
  EXPECT_THROW(SaveSetting("  ", "S", "x", "", "VoqMarn"), vb::RuntimeError);
  EXPECT_EQ(rows("").RecordCount(), 0);
}

TEST_F(SettingsTest, NewDatabaseHoldsExactlyTheCatalogsSettings) {
  db::Recordset rs = conn().open(
      "SELECT sett_pkey, sett_type, sett_valu, sett_desc, sett_modu, sett_site"
      " FROM VOQ_Setting ORDER BY sett_id");
  std::size_t seen = 0;
  for (; !rs.EOF_(); rs.MoveNext(), ++seen) {
    std::string key = rs.Fields("sett_pkey").Value().as_text();
    SCOPED_TRACE(key);
    const voq::SettingDeclaration* d = voq::find_setting(key);
    ASSERT_NE(d, nullptr) << "seeded but not declared in core/settings/settings_catalog.cpp";
    EXPECT_EQ(key, d->key);
    EXPECT_EQ(rs.Fields("sett_type").Value().as_text(), d->type);
    EXPECT_EQ(rs.Fields("sett_valu").Value().as_text(), d->default_value);
    EXPECT_EQ(rs.Fields("sett_desc").Value().as_text(), d->description);
    EXPECT_EQ(rs.Fields("sett_modu").Value().as_text(), d->module);
    EXPECT_TRUE(rs.Fields("sett_site").Value().is_null());
  }
  EXPECT_EQ(seen, voq::settings_catalog().size())
      << "declared settings missing from the seed; the seed reads:\n"
      << voq::settings_seed_sql();
  EXPECT_EQ(GetSetting("erp_tracelog_transaction"), "0");
}

}  // namespace
