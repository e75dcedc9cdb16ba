// Where the cheques of each title stand: none, in custody, moved less or more than a week ago,
// or without any bank movement.
#include "finance/title_console/tests/title_console_fixture.h"

namespace finance::title_console::test {
namespace {

class ChequePositionTest : public TitleConsoleTest {
 protected:
  // A cheque of the title, credited on `credit`, moved by a receipt into `account` or not moved.
  void cheque_of(const std::string& title, const char* key, const char* credit,
                 const char* account) {
    cheque(key, "10");
    conn().execute("UPDATE Checks SET chec_cred_date = $2 WHERE chec_pkey = $1",
                   {db::Value(key), db::Value(credit)});
    conn().execute(
        "INSERT INTO Checks_Account (chac_pkey, chac_chec_fkey, chac_tore_fkey) VALUES ($1, $1,"
        " $2)",
        {db::Value(key), db::Value(title)});
    if (!account) return;
    const std::string move = post(2, title, kSettle, "10", account);
    conn().execute(
        "INSERT INTO Bank_Account_Moviment_Checks (bach_bamo_fkey, bach_chec_fkey) SELECT"
        " remo_bamo_fkey, $1 FROM Account_ToReceive_Moviment WHERE remo_pkey = $2",
        {db::Value(key), db::Value(move)});
  }
};

TEST_F(ChequePositionTest, EachTitleTellsWhereItsChequesStand) {
  conn().execute("UPDATE Bank_Account SET bacc_apenas_cheque = 1 WHERE bacc_pkey = $1",
                 {db::Value(kOtherBank)});
  const std::string none = add({.document = "NONE"});
  const std::string week = add({.document = "WEEK"});
  const std::string recent = add({.document = "RECENT"});
  const std::string custody = add({.document = "CUSTODY"});
  const std::string lost = add({.document = "LOST"});
  cheque_of(week, "##1", "2026-03-08", kBank);    // 7 days before the 15th
  cheque_of(recent, "##2", "2026-03-09", kBank);  // 6 days
  cheque_of(custody, "##3", "2026-01-01", kOtherBank);
  cheque_of(lost, "##4", "2026-01-01", nullptr);
  const std::map<std::string, std::string> p = cheque_positions(
      2, {none, week, recent, custody, lost}, vb::DateTime::from_parts(2026, 3, 15, 10, 0, 0));
  EXPECT_EQ(p.at(none), "Sem Cheque");
  EXPECT_EQ(p.at(week), "OK");
  EXPECT_EQ(p.at(recent), "Pendente");
  EXPECT_EQ(p.at(custody), "Pendente");
  EXPECT_EQ(p.at(lost), "!Erro!");
}

}  // namespace
}  // namespace finance::title_console::test
