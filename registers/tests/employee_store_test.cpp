// The employee store: the row written on insert and update, the histories replaced with it in
// one transaction, and deletion of the employee with its histories as one unit.
#include <gtest/gtest.h>

#include <string>

#include "platform/testing/support.h"
#include "platform/vb/dates.h"
#include "registers/tests/employee_fixture.h"

namespace employee_test {
namespace {

using registers::EmployeeRecord;
using registers::EmployeeStore;
using vb::DateTime;

registers::EmployeeHistories two_of_each() {
  registers::EmployeeHistories h;
  const DateTime d1 = DateTime::from_parts(2024, 3, 1, 15, 30);
  const DateTime d2 = DateTime::from_parts(2023, 1, 10);
  h.salarios = {{d1, *vb::Currency::parse("1500.25"), "Ao mês"},
                {d2, *vb::Currency::parse("12.34"), "O'Hara"}};
  h.ferias = {{d1, d1, d2, d2}, {d2, d2, d2, d2}};
  h.sindicato = {{"G1", d1, *vb::Currency::parse("10"), "Sind"},
                 {"G2", d2, *vb::Currency::parse("20"), "Sind"}};
  h.afastamentos = {{d1, d1, "Licença"}, {d2, d2, "Doença"}};
  h.beneficiarios = {{"Ana", d1, "Filha"}, {"Rui", d2, "Filho"}};
  return h;
}

TEST_F(EmployeeTest, AnInsertWritesKeyCodeCompanyStampsAndEveryTextBound) {
  EmployeeRecord r = minimal("123", "José d'Ávila'); DROP TABLE Employee; --");
  r.texts["empl_memo"] = "";
  r.keys["empl_stat"] = "";
  r.dates["empl_admi_date"] = DateTime::from_parts(2020, 5, 4);
  r.times["empl_in___time"] = 0.3333333;
  r.base_sala = *vb::Currency::parse("1234.5");
  EmployeeStore store;
  const std::string key = store.save("", r);
  EXPECT_EQ(key, "010010000123");
  EXPECT_EQ(scalar("SELECT empl_code || '|' || empl_ente || '|' || empl_site || '|' ||"
                   " empl_cuse_fkey || '|' || empl_desc FROM Employee WHERE empl_pkey = $1",
                   {db::Value(key)}),
            "0000123|01|001|0000000001|José d'Ávila'); DROP TABLE Employee; --");
  EXPECT_EQ(count("SELECT COUNT(*) FROM Employee WHERE empl_pkey = $1 AND empl_regi_date IS NOT"
                  " NULL AND empl_upda_date IS NOT NULL",
                  {db::Value(key)}),
            1);
  // Empty texts stay empty; empty keys and dates are NULL.
  EXPECT_EQ(scalar("SELECT COALESCE(empl_memo, '<null>') || '|' || COALESCE(empl_stat, '<null>')"
                   " || '|' || COALESCE(empl_birt_date::text, '<null>') || '|' ||"
                   " COALESCE(empl_bank_fkey, '<null>') FROM Employee"),
            "|<null>|<null>|<null>");
  EXPECT_EQ(scalar("SELECT empl_in___time::text || '|' || empl_base_sala::text FROM Employee"),
            "0.33333330|1234.5000");
}

TEST_F(EmployeeTest, AnUpdateKeepsTheIdentityAndClearsTheAlwaysNullColumns) {
  EmployeeStore store;
  const std::string key = store.save("", minimal("7", "Maria"));
  conn().execute(
      "UPDATE Employee SET empl_regi_date = '2001-01-01', empl_pict = 'x', empl_jo11 = 'y',"
      " empl_expo_date = '2001-01-01', empl_cuse_fkey = 'outro'");
  EmployeeRecord r = minimal("999", "Maria Souza");
  EXPECT_EQ(store.save(key, r), key);
  EXPECT_EQ(scalar("SELECT empl_pkey || '|' || empl_code || '|' || empl_desc || '|' ||"
                   " empl_regi_date::date || '|' || empl_cuse_fkey || '|' ||"
                   " COALESCE(empl_pict, empl_jo11, empl_expo_date::text, 'nulls') FROM Employee"),
            "010010000007|0000007|Maria Souza|2001-01-01|0000000001|nulls");
  // An update of a key no row has writes nothing and says so.
  EXPECT_EQ(store.save("010010009999", r), "");
  EXPECT_EQ(count("SELECT COUNT(*) FROM Employee"), 1);
}

TEST_F(EmployeeTest, HistoriesAreReplacedWithNewKeysAndReadBackInDateOrderAtMidnight) {
  EmployeeStore store;
  EmployeeRecord r = minimal("1", "Ana");
  r.histories = two_of_each();
  const std::string key = store.save("", r);
  EXPECT_EQ(history_counts(key), "2/2/2/2/2");
  const std::string keys_before =
      scalar("SELECT string_agg(emsl_pkey, ',' ORDER BY emsl_pkey) FROM Employee_Salarios");
  store.save(key, r);
  EXPECT_EQ(history_counts(key), "2/2/2/2/2");
  EXPECT_NE(scalar("SELECT string_agg(emsl_pkey, ',' ORDER BY emsl_pkey) FROM Employee_Salarios"),
            keys_before);
  std::optional<EmployeeRecord> loaded = store.load(key);
  ASSERT_TRUE(loaded);
  const auto& s = loaded->histories.salarios;
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].periodo, "O'Hara");                        // the earlier date first
  EXPECT_EQ(*s[1].data, DateTime::from_parts(2024, 3, 1));  // stored at midnight
  EXPECT_EQ(s[1].valor, *vb::Currency::parse("1500.25"));
  // An empty grid removes every row of its table.
  r.histories = {};
  store.save(key, r);
  EXPECT_EQ(history_counts(key), "0/0/0/0/0");
}

TEST_F(EmployeeTest, AFailingHistoryUndoesTheWholeSave) {
  conn().execute(
      "CREATE FUNCTION refuse_leave() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN IF NEW.emaf_motivo = 'falha' THEN RAISE EXCEPTION 'recusado'; END IF;"
      " RETURN NEW; END $$");
  conn().execute(
      "CREATE TRIGGER refuse_leave BEFORE INSERT ON Employee_Afastamentos FOR EACH ROW"
      " EXECUTE FUNCTION refuse_leave()");
  EmployeeStore store;
  EmployeeRecord r = minimal("1", "Ana");
  r.histories = two_of_each();
  const std::string key = store.save("", r);
  // A change whose leaves fail: the row, the photo and the histories saved before stay as they
  // were.
  EmployeeRecord changed = r;
  changed.texts["empl_desc"] = "Ana Maria";
  changed.histories.salarios.pop_back();
  changed.histories.afastamentos[0].motivo = "falha";
  changed.photo_change = registers::PhotoChange::Store;
  changed.photo = vb::Bytes{1, 2, 3};
  EXPECT_FALSE(voq::test::error_of([&] { store.save(key, changed); }).nothing());
  EXPECT_FALSE(Marn_Generic::InCriticalPoint());
  EXPECT_EQ(scalar("SELECT empl_desc || '|' || COALESCE(length(empl_foto)::text, 'sem foto')"
                   " FROM Employee"),
            "Ana|sem foto");
  EXPECT_EQ(history_counts(key), "2/2/2/2/2");
  // A new employee whose histories fail is not created at all.
  EmployeeRecord fresh = minimal("2", "Rui");
  fresh.histories.afastamentos = {{std::nullopt, std::nullopt, "falha"}};
  EXPECT_FALSE(voq::test::error_of([&] { store.save("", fresh); }).nothing());
  EXPECT_EQ(count("SELECT COUNT(*) FROM Employee"), 1);
}

TEST_F(EmployeeTest, PhotoIsStoredRemovedOrKept) {
  EmployeeStore store;
  EmployeeRecord r = minimal("1", "Ana");
  r.photo_change = registers::PhotoChange::Store;
  r.photo = vb::Bytes{0xFF, 0xD8, 0x00, 0x27};
  const std::string key = store.save("", r);
  EXPECT_EQ(scalar("SELECT encode(empl_foto, 'hex') FROM Employee"), "ffd80027");
  r.photo_change = registers::PhotoChange::Keep;
  r.photo.reset();
  store.save(key, r);
  EXPECT_EQ(store.load(key)->photo, (vb::Bytes{0xFF, 0xD8, 0x00, 0x27}));
  r.photo_change = registers::PhotoChange::Remove;
  store.save(key, r);
  EXPECT_EQ(scalar("SELECT empl_foto FROM Employee"), "<null>");
  EXPECT_FALSE(store.load(key)->photo);
}

TEST_F(EmployeeTest, DeleteRemovesHistoriesAndRowAndAReusedCodeStartsClean) {
  EmployeeStore store;
  EmployeeRecord r = minimal("5", "Ana");
  r.histories = two_of_each();
  const std::string key = store.save("", r);
  ASSERT_TRUE(store.remove(key));
  EXPECT_EQ(count("SELECT COUNT(*) FROM Employee"), 0);
  EXPECT_EQ(history_counts(key), "0/0/0/0/0");
  store.save("", minimal("5", "Outra"));
  EXPECT_EQ(history_counts(key), "0/0/0/0/0");
  EXPECT_TRUE(store.load(key)->histories.salarios.empty());
  // A key no row has deletes nothing.
  EXPECT_FALSE(store.remove("010010000404"));
}

TEST_F(EmployeeTest, DeleteIsRefusedWhileASellerOrUserStandsForTheEmployee) {
  struct Case {
    const char* setup;
    const char* message;
  } cases[] = {
      {"INSERT INTO seller (sell_pkey) VALUES ('010010000005')",
       "Este registro não pode ser excluído: Vendedores dependem desta informação!"},
      {"INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_empl_fkey) VALUES ('0000000077', 'RUI',"
       " '010010000005')",
       "Este registro não pode ser excluído: Usuários dependem desta informação!"},
  };
  EmployeeStore store;
  EmployeeRecord r = minimal("5", "Ana");
  r.histories = two_of_each();
  const std::string key = store.save("", r);
  for (const Case& c : cases) {
    conn().execute(c.setup);
    host.answer(c.message, ui::vbOK);
    EXPECT_FALSE(store.remove(key)) << c.setup;
    EXPECT_EQ(count("SELECT COUNT(*) FROM Employee"), 1);
    EXPECT_EQ(history_counts(key), "2/2/2/2/2");
    conn().execute("DELETE FROM seller");
    conn().execute("DELETE FROM VOQ_User WHERE cuse_pkey = '0000000077'");
  }
}

TEST_F(EmployeeTest, ADeleteTheDatabaseRefusesKeepsTheHistories) {
  conn().execute(
      "CREATE FUNCTION refuse_delete() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN RAISE EXCEPTION 'recusado'; END $$");
  conn().execute(
      "CREATE TRIGGER refuse_delete BEFORE DELETE ON Employee FOR EACH ROW"
      " EXECUTE FUNCTION refuse_delete()");
  EmployeeStore store;
  EmployeeRecord r = minimal("5", "Ana");
  r.histories = two_of_each();
  const std::string key = store.save("", r);
  EXPECT_FALSE(voq::test::error_of([&] { store.remove(key); }).nothing());
  EXPECT_EQ(history_counts(key), "2/2/2/2/2");
}

}  // namespace
}  // namespace employee_test
