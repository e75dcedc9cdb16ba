// A batch of postings of different products, as an invoice's lines make it, is written by the
// server in set statements: its kardex rows, keys, balances and reservations must be those of
// posting the same movements one by one, and its refusals the same.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/support.h"
#include "stock/tests/stock_fixture.h"

namespace stock {
namespace {

class StockBatchPostingTest : public test::StockTest {
 protected:
  void SetUp() override {
    StockTest::SetUp();
    Session().CompanyCode = "01";
    Session().BranchCode = "001";
    for (const char* key : {"Q", "R", "S", "V", "Y", "Z"}) product(key);
    product("SRV", "", 1);
    conn().execute_script(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb) VALUES ('F1', '9');"
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code) VALUES ('E1', '77');"
        // Z has a balance row of another branch only, where an entry makes one of its own; Y
        // has its first row in another branch, before the branch's own.
        "INSERT INTO Stock (stoc_pkey, stoc_ente, stoc_site, stoc_prod_fkey, stoc_almx_fkey,"
        " stoc_seri_numb, stoc_actu_qty, stoc_lock_qty) VALUES ('ZS', '01', '002', 'Z', 'W1',"
        " '0', 4, 0), ('YA', '01', '002', 'Y', 'W1', '0', 4, 0), ('YB', '01', '001', 'Y', 'W1',"
        " '0', 4, 0)");
  }

  // A history: P with a reservation on its balance row, Q in W2, S near zero, V at zero; P's
  // and S's balance rows out of step with their kardex, which a posting puts right.
  void history() {
    post("IN", 10, "5", at(1));
    post("IN", 6, "8", at(2));
    conn().execute(
        "INSERT INTO Stock_Lock (stol_stoc_fkey, stol_qty, stol_seli_fkey)"
        " SELECT stoc_pkey, 3, 'SL1' FROM Stock WHERE stoc_prod_fkey = 'P'");
    post("IN", 4, "2.5", at(2), "W2", "Q");
    post("IN", 1, "3", at(1), "W1", "S");
    post("IN", 2, "1", at(1), "W1", "V");
    post("OUT", 2, "0", at(2), "W1", "V");
    conn().execute(
        "UPDATE Stock SET stoc_actu_qty = stoc_actu_qty + 1 WHERE stoc_prod_fkey = 'P';"
        "UPDATE Stock SET stoc_lock_qty = 2 WHERE stoc_prod_fkey = 'S'");
  }

  StockMovement line(const char* type, const char* prod, const char* almx, double qty,
                     const char* cost) {
    StockMovement m = movement(type, qty);
    m.sProd_Pkey = prod;
    m.sAlmx_Pkey = almx;
    m.dCusto = *vb::Currency::parse(cost);
    m.sFiou_Pkey = "F1";
    m.sFiit_Pkey = std::string("IT-") + prod;
    m.sKardex_Memo = "nota 'F1'";
    return m;
  }

  // Every kardex and balance row, keys counted from the first row after the history.
  std::string written(const std::string& from_key) {
    return scalar(
               "SELECT string_agg(concat_ws(' ', kard_pkey - $1::bigint, kard_prod_fkey,"
               " kard_almx_fkey, kard_tipo, kard_moty_desc, trim_scale(kard_qtde),"
               " trim_scale(kard_actu_qtde), trim_scale(kard_lock_qtde),"
               " trim_scale(kard_custo_medio), trim_scale(kard_custo), kard_docu_numb,"
               " kard_fiou_fkey, kard_fiin_fkey, kard_fiit_fkey, kard_memo, kard_cuse_fkey,"
               " kard_custo_ignorar_recalculo, kard_data, kard_regi_date IS NOT NULL), '; '"
               " ORDER BY kard_orde) FROM Kardex WHERE kard_pkey > $1::bigint",
               {db::Value(from_key)}) +
           " / " +
           scalar(
               "SELECT string_agg(concat_ws(' ', stoc_ente, stoc_site, stoc_prod_fkey,"
               " stoc_almx_fkey, stoc_seri_numb, trim_scale(stoc_actu_qty),"
               " trim_scale(stoc_lock_qty), stoc_in___date IS NOT NULL), '; ' ORDER BY"
               " stoc_prod_fkey, stoc_almx_fkey, stoc_site) FROM Stock");
  }
  static std::string outcomes(const std::vector<StockMovement>& list) {
    std::string out;
    for (const StockMovement& m : list)
      out += (m.sKardPkey.empty() ? "-" : "k") + m.sDocument_Number + m.sSeri_Numb + " ";
    return out;
  }
  // How often the one-row kardex writer ran on the session's connection (counts not yet sent
  // to the statistics).
  static std::string single_writes() {
    db::Recordset rs = Session().Connection().open(
        "SELECT COALESCE(sum(calls), 0)::text FROM pg_stat_xact_user_functions"
        " WHERE funcname = 'voq_kardex_write'");
    return rs.Fields(0).Value().text_or_empty();
  }
  std::string last_key() { return scalar("SELECT COALESCE(max(kard_pkey), 0) FROM Kardex"); }

  // Posts `make()` one by one, then, on the same history, as one batch; the batch must take the
  // set way (`set_way`) or not, and leave what the single postings left.
  void expect_batch_equals_single(const std::function<std::vector<StockMovement>()>& make,
                                  bool set_way) {
    Session().Connection().execute("SET track_functions = 'pl'");
    conn().execute(
        "DELETE FROM Stock_Lock; DELETE FROM Kardex; DELETE FROM Stock WHERE"
        " stoc_pkey NOT IN ('ZS', 'YA', 'YB'); UPDATE Stock SET stoc_actu_qty = 4");
    history();
    std::string from = last_key();
    std::vector<StockMovement> single = make();
    for (StockMovement& m : single) stock.Make_Moviment_New(m);
    const std::string one_by_one = written(from);

    conn().execute(
        "DELETE FROM Stock_Lock; DELETE FROM Kardex; DELETE FROM Stock WHERE"
        " stoc_pkey NOT IN ('ZS', 'YA', 'YB'); UPDATE Stock SET stoc_actu_qty = 4");
    history();
    from = last_key();
    std::vector<StockMovement> batch = make();
    Session().Connection().begin_transaction();
    const std::string writes_before = single_writes();
    stock.Make_Moviments_New(batch);
    EXPECT_EQ(single_writes() == writes_before, set_way);
    Session().Connection().commit();
    EXPECT_EQ(written(from), one_by_one);
    EXPECT_EQ(outcomes(batch), outcomes(single));
    for (std::size_t i = 0; i < batch.size(); ++i) {
      if (batch[i].sKardPkey.empty()) continue;
      EXPECT_EQ(std::stoll(batch[i].sKardPkey) - std::stoll(from),
                std::stoll(single[i].sKardPkey) - std::stoll(single.front().sKardPkey) + 1)
          << i;
    }
  }
};

// Exits at the average and at their own cost, through zero and below, an entry making its
// balance row (none at all, or only another branch's), a first balance row of another branch,
// an exit of nothing, an inbound document's link, a service, a type that moves nothing,
// lower-case keys: in the set way; a product twice or a row dated before the latest: one by one.
TEST_F(StockBatchPostingTest, ABatchWritesWhatPostingOneByOneWrites) {
  struct Case {
    const char* name;
    std::function<std::vector<StockMovement>()> make;
    bool set_way;
  };
  const std::vector<Case> cases = {
      {"an invoice's lines",
       [&] {
         std::vector<StockMovement> list = {
             line("OUT", "P", "W1", 4, "0"),      line("IN", "Q", "W2", 3, "7.25"),
             line("RET", "S", "W1", 2.5, "9.99"), line("IN", "R", "W1", 1.5, "2"),
             line("OUT", "V", "W1", 0, "0"),      line("IN", "SRV", "W1", 1, "1"),
             line("NOOUT", "Z", "W2", 1, "1"),    line("IN", "Z", "W1", 2, "6"),
             line("OUT", "q", "w1", 0.125, "0"),  line("OUT", "Y", "W1", 2, "0")};
         list[1].sFiou_Pkey = "";
         list[1].sFiin_Pkey = "E1";
         list[3].sFiou_Pkey = "";
         list[3].sDocument_Number = "DOC-R";
         list[2].bIgnorar_Recalculo_Custo = true;
         return list;
       },
       true},
      {"a product twice",
       [&] {
         return std::vector<StockMovement>{line("OUT", "P", "W1", 4, "0"),
                                           line("IN", "Q", "W2", 3, "7"),
                                           line("OUT", "p", "W1", 1, "0")};
       },
       false},
      {"a row dated before the latest",
       [&] {
         std::vector<StockMovement> list = {line("OUT", "P", "W1", 4, "0"),
                                            line("IN", "Q", "W2", 3, "7")};
         list[0].dData_Movimento = at(1, 12);
         return list;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expect_batch_equals_single(c.make, c.set_way);
  }
}

// A batch exit that would leave the stock below zero under a type that forbids it is refused
// with the single posting's reason, and the batch writes nothing.
TEST_F(StockBatchPostingTest, AnExitBelowZeroRefusesTheWholeBatchAsPostingOneByOne) {
  history();
  const std::string before = written("0");
  const auto make = [&] {
    return std::vector<StockMovement>{line("IN", "Q", "W2", 3, "7"),
                                      line("FIRM", "S", "W1", 2, "0"),
                                      line("FIRM", "P", "W1", 99, "0")};
  };
  std::vector<StockMovement> single = make();
  const voq::test::Raised one = voq::test::error_of([&] {
    Marn_Generic::TransactionScope tx("teste");
    for (StockMovement& m : single) stock.Make_Moviment_New(m);
    tx.commit();
  });
  std::vector<StockMovement> batch = make();
  const voq::test::Raised all = voq::test::error_of([&] { stock.Make_Moviments_New(batch); });
  EXPECT_THAT(all, voq::test::HasSqlState("VQK02"));
  EXPECT_EQ(all.description(), one.description());
  EXPECT_THAT(all.description(), ::testing::HasSubstr("deixaria o estoque em -1"));
  EXPECT_EQ(written("0"), before);
}

}  // namespace
}  // namespace stock
