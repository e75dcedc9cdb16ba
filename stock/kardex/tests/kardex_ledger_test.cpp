// The kardex screen's ledger and balance panels over rows the stock engine posted: the rows in
// posting order with their entries, exits and stored balances, the previous balance and the
// totals, the warehouse, period and movement-type filters, the entry and exit classification,
// the production-order columns, the colours, a failed load, and the menu command and opener.
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "platform/ui/constants.h"
#include "platform/ui/report_column.h"
#include "sales/sales_flow/frmFluxoVendas_New_orders_services.h"
#include "shell/commands/command_registry.h"
#include "stock/kardex/kardex_store.h"
#include "stock/kardex/tests/kardex_fixture.h"
#include "stock/queries/kardex_screen_hook.h"
#include "stock/screens/kardex/kardex_commands.h"

namespace stock::test {
namespace {

constexpr int kOk = ui::vbOK;

TEST_F(KardexTest, LedgerListsThePostedRowsWithTheEngineBalances) {
  post("010001", 10, at(2));
  post("010002", 4, at(3));
  post("010001", 7, at(3), "W2");
  post("010001", 5, at(4));
  frmKardex& f = open();

  ASSERT_EQ(f.rptKardex.Records().Count(), 3);
  const int cells[] = {kCellData,    kCellCod,   kCellMovimento, kCellTipo,
                       kCellEntrada, kCellSaida, kCellSaldo,     kCellUsuario};
  const char* expected[] = {"02/03/2026 10:00:00|0001|Compra|E|10,00| |10,0000|Ana",
                            "03/03/2026 10:00:00|0002|Venda|S| |4,00|6,0000|Ana",
                            "04/03/2026 10:00:00|0001|Compra|E|5,00| |11,0000|Ana"};
  for (int r = 0; r < 3; ++r) {
    std::string row;
    for (int c : cells)
      row += (row.empty() ? "" : "|") + f.rptKardex.Records().Record(r).Item(c).display_text();
    EXPECT_EQ(row, expected[r]);
  }
  // The last row's stored balance is the engine's balance row; the panels read the same.
  EXPECT_EQ(scalar("SELECT trim_scale(stoc_actu_qty + stoc_lock_qty)::text FROM Stock"
                   " WHERE stoc_prod_fkey = 'P1' AND stoc_almx_fkey = 'W1'"),
            "11");
  EXPECT_EQ(f.panSaldo_Fisico.Caption(), "11,00");
  EXPECT_EQ(f.panSaldo_Disponivel.Caption(), "11,00");
  EXPECT_EQ(f.panSaldo_Empenhado.Caption(), "0,00");
  EXPECT_EQ(f.panLocalizacao.Caption(), "A-01");
  EXPECT_EQ(f.panUnidade.Caption(), "UN");

  ASSERT_EQ(f.rptKardex.HeaderRecords().Count(), 1);
  EXPECT_EQ(shown(f.rptKardex.HeaderRecords().Record(0), {kCellMovimento, kCellSaldo}),
            "SALDO ANTERIOR|0,0000");
  ASSERT_EQ(f.rptKardex.FooterRecords().Count(), 1);
  EXPECT_EQ(shown(f.rptKardex.FooterRecords().Record(0), {kCellEntrada, kCellSaida}), "15,00|4,00");
  EXPECT_FALSE(f.rptKardex.Columns().Find(kCellAlmoxarifado)->Visible());
  EXPECT_EQ(f.rptKardex.Records().Record(0).Item(kCellLotes).ButtonCaption(), "Lotes (0)");

  // All warehouses: their rows interleaved, the warehouse shown, no previous balance.
  f.cboAlmoxarifado.user_select(frmKardex::kAll);
  ASSERT_EQ(f.rptKardex.Records().Count(), 4);
  EXPECT_EQ(shown(f.rptKardex.Records().Record(2), {kCellAlmoxarifado, kCellSaldo}),
            "Filial|7,0000");
  EXPECT_TRUE(f.rptKardex.Columns().Find(kCellAlmoxarifado)->Visible());
  EXPECT_EQ(f.rptKardex.HeaderRecords().Count(), 0);
  EXPECT_EQ(f.panSaldo_Fisico.Caption(), "18,00");
}

TEST_F(KardexTest, EntryAndExitFollowTheTypeTheDirectionAndTheWarehouse) {
  struct Case {
    const char* moty_tipo;
    const char* kard_tipo;
    const char* third_party;  // SQL literal
    int production;
    const char* entry;
    const char* exit;
  } cases[] = {
      {"E", "E", "false", 0, "5", "0"}, {"E", "S", "true", 0, "0", "5"},
      {"E", "S", "false", 0, "0", "0"}, {"E", "C", "false", 0, "0", "5"},
      {"E", "C", "true", 0, "5", "0"},  {"S", "S", "false", 0, "0", "5"},
      {"S", "E", "true", 0, "5", "0"},  {"S", "E", "false", 0, "0", "0"},
      {"S", "C", "false", 0, "5", "0"}, {"S", "C", "true", 1, "5", "0"},
      {"S", "C", "true", 0, "0", "5"},  {"E", "C", "NULL", 0, "0", "0"},
      {"X", "E", "false", 0, "0", "0"}, {"e", "c", "true", 0, "5", "0"},
      {"s", "s", "false", 0, "0", "5"}, {"ES", "E", "false", 0, "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.moty_tipo) + c.kard_tipo + c.third_party);
    conn().execute("DELETE FROM Kardex");
    conn().execute("UPDATE Almoxarifados SET almx_terceiros = " + std::string(c.third_party) +
                   " WHERE almx_pkey = 'W1'");
    conn().execute(
        "UPDATE Moviment_Type SET moty_tipo = $1, moty_producao = $2::int"
        " WHERE moty_pkey = '010001'",
        {db::Value(c.moty_tipo), db::Value(c.production)});
    conn().execute(
        "INSERT INTO Kardex (kard_prod_fkey, kard_almx_fkey, kard_moty_fkey, kard_tipo,"
        " kard_qtde, kard_actu_qtde, kard_lock_qtde, kard_data, kard_cuse_fkey) VALUES"
        " ('P1', 'W1', '010001', $1, 5, 9, 0, '2026-03-02', $2)",
        {db::Value(c.kard_tipo), db::Value(Session().UserKey)});
    KardexFilter filter;
    filter.product_key = "P1";
    db::Recordset rs = kardex_ledger(conn(), filter);
    ASSERT_FALSE(rs.EOF_());
    EXPECT_EQ(std::to_string(static_cast<int>(rs.Fields(kCellEntrada).Value().to_double())),
              c.entry);
    EXPECT_EQ(std::to_string(static_cast<int>(rs.Fields(kCellSaida).Value().to_double())), c.exit);
    // The stored balance whatever the classification.
    EXPECT_EQ(rs.Fields(kCellSaldo).Value().to_double(), 9);
  }
}

// The counterpart of a row: the outgoing document's customer, the inbound document's customer
// or else its distributor, the service order's customer; and each time to the nearest second.
TEST_F(KardexTest, RowsShowTheirCounterpartAndTheirTimeToTheSecond) {
  conn().execute_script(
      "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_cust_desc) VALUES ('FO1', 'Cliente Saída');"
      "INSERT INTO Customer (cust_pkey, cust_desc) VALUES ('C1', 'Cliente Entrada'),"
      " ('C2', 'Cliente OS');"
      "INSERT INTO Distributor (dist_pkey, dist_desc) VALUES ('D1', 'Fornecedor');"
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_cust_fkey, fiin_dist_fkey) VALUES"
      " ('FI1', 'C1', 'D1'), ('FI2', NULL, 'D1'), ('FI3', '', 'D1');"
      "INSERT INTO OS (oser_pkey, oser_cust_fkey) VALUES ('OS1', 'C2');"
      "INSERT INTO OS_Itens (osit_pkey, osit_oser_fkey) VALUES ('OSI1', 'OS1');");
  struct Row {
    const char* when;
    const char* keys;  // kard_fiou_fkey, kard_fiin_fkey, kard_osit_fkey
    const char* shown;
  } rows[] = {
      {"2026-03-02 10:00:00.4", "'FO1', 'FI1', 'OSI1'", "02/03/2026 10:00:00|Cliente Saída"},
      {"2026-03-02 10:00:00.5", "NULL, 'FI1', NULL", "02/03/2026 10:00:01|Cliente Entrada"},
      {"2026-03-02 23:59:59.6", "'', 'FI2', NULL", "03/03/2026 00:00:00|Fornecedor"},
      {"2026-03-03 08:00:00", "NULL, 'FI3', 'OSI1'", "03/03/2026 08:00:00|Fornecedor"},
      {"2026-03-03 09:00:00", "NULL, '', 'OSI1'", "03/03/2026 09:00:00|Cliente OS"},
      {"2026-03-03 10:00:00", "NULL, NULL, 'OSX'", "03/03/2026 10:00:00|"},
      {"2026-03-03 11:00:00", "NULL, NULL, NULL", "03/03/2026 11:00:00|"},
      {"1899-12-29 06:00:00", "NULL, NULL, NULL", "29/12/1899 06:00:00|"},
  };
  for (const Row& r : rows) {
    conn().execute(std::string("INSERT INTO Kardex (kard_prod_fkey, kard_almx_fkey, kard_moty_fkey,"
                               " kard_tipo, kard_qtde, kard_actu_qtde, kard_lock_qtde, kard_data,"
                               " kard_cuse_fkey, kard_fiou_fkey, kard_fiin_fkey, kard_osit_fkey)"
                               " VALUES ('P1', 'W1', '010001', 'E', 1, 1, 0, $1, $2, ") +
                       r.keys + ")",
                   {db::Value(r.when), db::Value(Session().UserKey)});
  }
  frmKardex& f = open();
  const int count = static_cast<int>(std::size(rows));
  ASSERT_EQ(f.rptKardex.Records().Count(), count);
  // The ledger lists by date: the row before the epoch comes first.
  for (int i = 0; i < count; ++i) {
    const Row& r = rows[(i + count - 1) % count];
    EXPECT_EQ(shown(f.rptKardex.Records().Record(i), {kCellData, kCellEmitente}), r.shown);
  }
}

TEST_F(KardexTest, PeriodAndMovementTypesNarrowTheLedger) {
  post("010001", 10, vb::DateTime::from_parts(2026, 3, 2, 23, 59, 59));
  post("010002", 1, at(3, 0));
  post("010002", 2, vb::DateTime::from_parts(2026, 3, 3, 23, 59, 59));
  post("010001", 3, at(4, 0));
  struct Case {
    int start, end;
    std::vector<std::string> types;
    const char* quantities;
  } cases[] = {
      {0, 0, {}, "10 1 2 3"},
      {3, 3, {}, "1 2"},  // both ends of the day
      {2, 3, {"010002"}, "1 2"},
      {4, 9, {"010001", "010002"}, "3"},
      {5, 9, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quantities);
    KardexFilter filter;
    filter.product_key = "P1";
    filter.warehouse_key = "W1";
    if (c.start) {
      filter.start = at(c.start, 0);
      filter.end = at(c.end, 0);
    }
    filter.movement_types = c.types;
    std::string got;
    for (db::Recordset rs = kardex_ledger(conn(), filter); !rs.EOF_(); rs.MoveNext())
      got += (got.empty() ? "" : " ") +
             std::to_string(static_cast<int>(rs.Fields("Entrada").Value().to_double() +
                                             rs.Fields("Saída").Value().to_double()));
    EXPECT_EQ(got, c.quantities);
  }
}

TEST_F(KardexTest, PreviousBalanceIsTheBalanceBeforeTheFirstListedRow) {
  post("010001", 10, at(2));
  const std::string second = post("010001", 5, at(3));
  post("010002", 2, at(4));
  struct Case {
    const char* second_direction;  // a row counted neither way still has its stored balance
    const char* previous;
  } cases[] = {{"E", "10,0000"}, {"S", "10,0000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second_direction);
    conn().execute("UPDATE Kardex SET kard_tipo = $1 WHERE kard_pkey = $2::bigint",
                   {db::Value(c.second_direction), db::Value(second)});
    frmKardex& f = open();
    f.drgPeriodo.SetStartDate(at(3, 0));
    f.drgPeriodo.SetEndDate(at(9, 0));
    f.cmdRefreshGrid_Click();
    ASSERT_EQ(f.rptKardex.Records().Count(), 2);
    ASSERT_EQ(f.rptKardex.HeaderRecords().Count(), 1);
    EXPECT_EQ(f.rptKardex.HeaderRecords().Record(0).Item(kCellSaldo).display_text(), c.previous);
    f.Unload();
  }
}

TEST_F(KardexTest, ProductionOrderColumnsShowTheManufacturedProduct) {
  conn().execute(
      "INSERT INTO Production_Order (pror_pkey, pror_prod_fkey, pror_qty) VALUES ('OP1', 'P1', 3)");
  post("010001", 3, at(2));
  post("010001", 1, at(3));
  conn().execute("UPDATE Kardex SET kard_pror_fkey = 'OP1' WHERE kard_data = $1",
                 {db::Value(at(2))});
  frmKardex& f = open();
  ASSERT_EQ(f.rptKardex.Records().Count(), 2);
  EXPECT_EQ(shown(f.rptKardex.Records().Record(0), {15, 16, 17, 18, 19, 20, 21, 24}),
            "N/A|N/A|N/A|N/A|[789001]-[Parafuso]|3,00|0,00|UN");
  EXPECT_EQ(shown(f.rptKardex.Records().Record(1), {15, 19, 20, 24}), "N/A|N/A|0,00|N/A");
  // The statement leaves the chain's cells to the screen: the columns around them keep their
  // names and cells.
  std::string names;
  for (int c : {kCellObservacoes, kCellOpPedido, kCellOpUn, kCellNfMemo, kCellId, kCellMotyTipo})
    names += (names.empty() ? "" : "|") + f.rptKardex.Columns().Find(c)->Caption();
  EXPECT_EQ(names, "Observacoes|OP>Pedido|OP>UN|NF Observações|ID|moty_tipo");
  EXPECT_EQ(f.rptKardex.Records().Record(0).Item(kCellPror).Value().text_or_empty(), "OP1");
  EXPECT_EQ(f.rptKardex.Records().Record(0).ItemCount(), kKardexCells);
}

TEST_F(KardexTest, ColoursAndManualOrderingFollowTheirBoxes) {
  post("010001", 10, at(2));
  post("010002", 4, at(3));
  frmKardex& f = open();
  f.chkCores.SetValue(ui::vbChecked);
  EXPECT_EQ(f.rptKardex.Records().Record(0).Item(3).BackColor(), 255 | (221 << 8) | (217 << 16));
  EXPECT_EQ(f.rptKardex.Records().Record(1).Item(3).BackColor(), 225 | (255 << 8) | (223 << 16));
  f.chkCores.SetValue(ui::vbUnchecked);
  EXPECT_EQ(f.rptKardex.Records().Record(0).Item(3).BackColor(), 0xFFFFFF);

  host.answer(kOk);
  f.chkOrdenacao.SetValue(ui::vbChecked);
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].text.rfind("Atenção! Ao alterar a ordem padrão", 0), 0u);
  EXPECT_TRUE(f.rptKardex.AllowColumnSort());
  // A reload puts the posting order back, with no second warning.
  f.cmdRefreshGrid_Click();
  EXPECT_EQ(f.chkOrdenacao.Value(), ui::vbUnchecked);
  EXPECT_FALSE(f.rptKardex.AllowColumnSort());
  EXPECT_EQ(host.dialogs().size(), 1u);
}

TEST_F(KardexTest, AFailedLoadSaysSoAndLeavesNoHalfLedger) {
  post("010001", 10, at(2));
  frmKardex& f = open();
  ASSERT_EQ(f.rptKardex.Records().Count(), 1);
  conn().execute("ALTER TABLE Kardex_Lote RENAME COLUMN klot_kard_fkey TO klot_kard_fkey_x");
  host.answer(kOk);
  f.cmdRefreshGrid_Click();
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].text.rfind(
                "Não foi possível consultar o saldo, por favor, tente novamente.\r\n\r\n", 0),
            0u);
  EXPECT_GT(host.dialogs()[0].text.size(), 70u);  // the server's own description follows
  EXPECT_EQ(f.rptKardex.Records().Count(), 0);
  EXPECT_EQ(f.rptKardex.FooterRecords().Count(), 0);
}

TEST_F(KardexTest, AnUnknownCodeLeavesTheTabsOffAndTheFiguresBlank) {
  post("010001", 10, at(2));
  frmKardex& f = open();
  EXPECT_TRUE(f.tabKardex.Enabled());
  f.perProduct.SetCode("000");
  f.perProduct.RaiseLookup(ui::kLookupCode);
  EXPECT_TRUE(f.current_product().empty());
  EXPECT_FALSE(f.tabKardex.Enabled());
  EXPECT_FALSE(f.cmdRefreshGrid.Enabled());
  EXPECT_EQ(f.panSaldo_Fisico.Caption(), "");
  EXPECT_EQ(f.panSaldo_Quarentena.Caption(), "");
}

TEST_F(KardexTest, TheMenuCommandAndTheOpenerShowTheScreen) {
  post("010001", 10, at(2), "W2");
  // Before the start installs it, another screen's call says the function is not there.
  host.answer(kOk);
  open_kardex("P1");
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs()[0].text,
            "A função \"Consultar Ficha Kardex\" não está disponível nesta versão.");
  EXPECT_EQ(Forms().find<frmKardex>(), nullptr);

  shell::CommandRegistry registry;
  add_kardex_commands(registry);
  ASSERT_TRUE(registry.contains("CALL_Estoque_Kardex"));
  (*registry.find("CALL_Estoque_Kardex"))();
  ASSERT_NE(Forms().find<frmKardex>(), nullptr);
  EXPECT_TRUE(Forms().find<frmKardex>()->current_product().empty());
  EXPECT_FALSE(Forms().find<frmKardex>()->tabKardex.Enabled());

  open_kardex("P1");
  frmKardex* f = Forms().find<frmKardex>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->current_product(), "P1");
  EXPECT_EQ(f->perProduct.Description(), "Parafuso");
  EXPECT_EQ(f->cboAlmoxarifado.Text(), "Filial");  // the first warehouse by description
  EXPECT_EQ(f->rptKardex.Records().Count(), 1);
  EXPECT_EQ(host.dialogs().size(), 1u);

  // The sales flow's kardex: a product code and the flow's period, through the hook the
  // commands installed.
  post("010001", 3, at(20), "W2");
  const auto& sales_kardex = sales::flow::order_action_services().kardex;
  ASSERT_TRUE(sales_kardex);
  sales_kardex("789001", at(15), at(25));
  f = Forms().find<frmKardex>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->drgPeriodo.StartDate(), at(15));
  EXPECT_EQ(f->rptKardex.Records().Count(), 1);
}

}  // namespace
}  // namespace stock::test
