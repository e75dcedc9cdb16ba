// The automatic quarantine release after an inbound document: which items are offered, the
// question asked before anything is written, and the releases of every lot of every item.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmWork.h"
#include "core/screens/forms/work_window.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "stock/lots/lot_movements.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/quarantine/quarantine.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

using voq::test::error_of;
using Lots = std::vector<std::pair<std::string, double>>;

constexpr const char* kQuestion =
    "O fornecedor está qualificado como \"Qualidade Assegurada\", deseja realizar liberação "
    "automática dos materiais em quarentena?";

class QuarantineAutoReleaseTest : public StockAreaTest {
 protected:
  void SetUp() override {
    StockAreaTest::SetUp();
    install_lot_posting();
    conn().execute(
        "INSERT INTO Almoxarifados (almx_pkey, almx_desc, almx_quarentena) VALUES"
        " ('Q1', 'Quarentena', true);"
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto,"
        " moty_quarentena_saida, moty_quarentena_entrada) VALUES"
        " ('IN', 'Compra', 'E', 1, 0, 0), ('QS', 'Saída da quarentena', 'S', 1, 1, 0),"
        " ('QE', 'Entrada liberada', 'E', 1, 0, 1);"
        "INSERT INTO Situacao_Fornecimento (sitfo_id, sitfo_codigo, sitfo_nome,"
        " sitfo_quarentena_livre) VALUES ('S1', 'QA', 'Qualidade Assegurada', 1),"
        " ('S2', 'AV', 'Em avaliação', 0);"
        "INSERT INTO Distributor (dist_pkey, dist_sitfo_id) VALUES ('D1', 'S1'), ('D2', 'S2');");
    conn().execute(
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_dist_fkey, fiin_almx_fkey)"
        " VALUES ('NF1', '000777', 'D1', $1), ('NF2', '000778', 'D2', $1)",
        {db::Value(kMain)});
    product("P1");
  }
  void TearDown() override {
    Marn_Generic::EndWork();
    StockAreaTest::TearDown();
  }

  // An item of the document received into quarantine on one kardex row with these lots.
  void receive(const std::string& item, const std::string& document, double item_qty,
               const Lots& lots) {
    double total = 0;
    for (const auto& lot : lots) total += lot.second;
    StockMovement m;
    m.dData_Movimento = conn().server_now();
    m.sMovimentType = "IN";
    m.sProd_Pkey = "P1";
    m.dQtdeRef = total;
    m.dCusto = *vb::Currency::parse("2.3456");
    m.sAlmx_Pkey = "Q1";
    m.sFiit_Pkey = item;
    ASSERT_TRUE(Cls_Stock().Make_Moviment_New(m));
    conn().execute(
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_qty,"
        " fiit_kard_fkey, fiit_prod_bar__code) VALUES ($1, $2, 'P1', $3, $4, $5)",
        {db::Value(item), db::Value(document), db::Value(item_qty), db::Value(m.sKardPkey),
         db::Value(" 789" + item)});
    for (const auto& [number, qty] : lots) {
      LotMovement lot;
      lot.sProd_Pkey = "P1";
      lot.sLote = number;
      lot.dQtde = qty;
      lot.sKard_Pkey = m.sKardPkey;
      ASSERT_TRUE(Stock_Lots().Make_Moviment_Lote(lot));
    }
  }
  // Kardex rows, lot movements and release history rows.
  std::vector<long> written() {
    db::Recordset rs = conn().open(
        "SELECT (SELECT count(*) FROM Kardex), (SELECT count(*) FROM Kardex_Lote),"
        " (SELECT count(*) FROM Historico_Quarentena)");
    return {rs.Fields(0).Value().to_long(), rs.Fields(1).Value().to_long(),
            rs.Fields(2).Value().to_long()};
  }

  ui_test::TestHost host;
  Stock_Quarantine quarantine;
};

TEST_F(QuarantineAutoReleaseTest, EveryLotOfEveryEligibleItemIsReleasedInOneGo) {
  receive("IT1", "NF1", 10, {{"L1", 3}, {"L2", 5.761}, {"L3", 1.239}});
  receive("IT2", "NF1", 10, {{"L4", 9.5}});  // not all of it identified in lots
  receive("IT3", "NF1", 2, {{"L5", 2}});
  QuarantineRelease earlier;  // IT3 had a release already
  earlier.sMoty_Entrada = "QE";
  earlier.sMoty_Saida = "QS";
  earlier.sAlmx_Origem = "Q1";
  earlier.sAlmx_Destino = kMain;
  earlier.sProd_Pkey = "P1";
  earlier.dQtde_Liberada = 1;
  earlier.sLote = "L5";
  earlier.sFiit_Pkey = "IT3";
  earlier.sCuse_Pkey = "0000000042";
  ASSERT_TRUE(quarantine.Liberar_Quarentena(earlier));
  const std::vector<long> before = written();

  // What the wait window says while each lot is posted.
  std::vector<std::string> shown;
  auto post_lot = Session().State<KardexLotPoster>().post;
  install_kardex_lot_poster([&](const KardexLotPosting& lot) {
    const frmWork* work = Marn_Generic::find_work_form();
    if (work != nullptr && work->loaded() && lot.sLote != "")
      shown.push_back(work->message() + " " +
                      std::to_string(static_cast<int>(work->pgbStatus.Value())) + "/" +
                      std::to_string(static_cast<int>(work->pgbStatus.Max())));
    post_lot(lot);
  });
  host.answer(kQuestion, ui::vbYes);
  quarantine.Checar_Liberacao_Automatica_Quarentena("NF1");
  std::sort(shown.begin(), shown.end());  // the lots of one item come in no set order
  EXPECT_EQ(shown,
            (std::vector<std::string>{"Processando item [789IT1] Lote [L1], aguarde... 1/1",
                                      "Processando item [789IT1] Lote [L1], aguarde... 1/1",
                                      "Processando item [789IT1] Lote [L2], aguarde... 1/1",
                                      "Processando item [789IT1] Lote [L2], aguarde... 1/1",
                                      "Processando item [789IT1] Lote [L3], aguarde... 1/1",
                                      "Processando item [789IT1] Lote [L3], aguarde... 1/1"}));
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].title, "Voq Zuzadevu - VoqMarn® 5.0");

  EXPECT_EQ(scalar("SELECT string_agg(concat_ws('|', hsqr_fiit_fkey, hsqr_lote,"
                   " trim_scale(hsqr_qtde), hsqr_liberacao_cuse_fkey), ',' ORDER BY hsqr_lote)"
                   " FROM Historico_Quarentena WHERE hsqr_fiit_fkey = 'IT1'"),
            "IT1|L1|3|0000000000,IT1|L2|5.761|0000000000,IT1|L3|1.239|0000000000");
  // Each release is an exit from quarantine and an entry into the document's warehouse, at the
  // item's cost, with the document's number and the one memo.
  EXPECT_EQ(scalar("SELECT string_agg(DISTINCT kard_docu_numb || '|' || kard_custo || '|' ||"
                   " kard_memo, ',') FROM Kardex WHERE kard_moty_fkey IN ('QS', 'QE')"
                   " AND kard_fiit_fkey = 'IT1'"),
            "000777|2.3456|Liberação automática, fornecedor qualidade assegurada "
            "[Sit. Fornecimento: QA-Qualidade Assegurada]");
  EXPECT_EQ(scalar("SELECT count(*) FILTER (WHERE kard_almx_fkey = 'Q1' AND kard_tipo = 'S') ||"
                   " '/' || count(*) FILTER (WHERE kard_almx_fkey = $1 AND kard_tipo = 'E')"
                   " FROM Kardex WHERE kard_fiit_fkey = 'IT1' AND kard_moty_fkey IN ('QS', 'QE')",
                   {db::Value(kMain)}),
            "3/3");
  // Three releases: six stock movements with their lot movements, three history rows.
  EXPECT_EQ(written(), (std::vector<long>{before[0] + 6, before[1] + 6, before[2] + 3}));
  EXPECT_EQ(Stock_Lots().GetSaldo_Lote("P1", "L3", kMain), 1.239);
  EXPECT_EQ(quarantine.Get_Saldo_Pendente_Quarentena("P1", "L2", "IT1", ""), 0);
  // The wait window and the busy state are gone.
  const frmWork* work = Marn_Generic::find_work_form();
  EXPECT_TRUE(work == nullptr || !work->loaded());
  EXPECT_EQ(conn().transaction_depth(), 0);

  // Released: nothing is offered again.
  quarantine.Checar_Liberacao_Automatica_Quarentena("NF1");
  EXPECT_EQ(host.dialogs().size(), 1u);
}

TEST_F(QuarantineAutoReleaseTest, NothingIsWrittenUnlessOfferedAndAccepted) {
  receive("IT1", "NF1", 4, {{"L1", 4}});
  receive("IT9", "NF2", 4, {{"L9", 4}});  // a supplier whose goods are not quality assured
  const std::vector<long> before = written();

  quarantine.Checar_Liberacao_Automatica_Quarentena("NF2");  // nothing asked
  host.answer(kQuestion, ui::vbNo);
  quarantine.Checar_Liberacao_Automatica_Quarentena("NF1");
  EXPECT_EQ(written(), before);

  // The question is never put while a transaction holds other workstations waiting.
  {
    Marn_Generic::TransactionScope tx("test");
    EXPECT_THAT(
        error_of([&] { quarantine.Checar_Liberacao_Automatica_Quarentena("NF1"); }).description(),
        ::testing::HasSubstr("transação aberta"));
  }
  EXPECT_EQ(written(), before);

  // Without both quarantine movement types nothing is offered.
  conn().execute("UPDATE Moviment_Type SET moty_quarentena_entrada = 0");
  quarantine.Checar_Liberacao_Automatica_Quarentena("NF1");
  EXPECT_EQ(host.dialogs().size(), 1u);
}

}  // namespace
}  // namespace stock::test
