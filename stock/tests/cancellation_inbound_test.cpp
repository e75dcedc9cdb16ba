// Cancellation of an inbound document: the received stock, lots, purchase-order deliveries,
// accounting entries and (by setting) payables undone in one transaction; the refusals and a
// failure half-way write nothing.
#include "stock/cancellation/cancellation_inbound.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/testing/support.h"
#include "platform/ui/constants.h"
#include "platform/ui_test/test_host.h"
#include "stock/lots/lot_movements.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/tests/stock_test_fixture.h"

namespace stock::test {
namespace {

class InboundCancellationTest : public StockAreaTest {
 protected:
  void SetUp() override {
    StockAreaTest::SetUp();
    install_lot_posting();
    conn().execute(
        "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto) VALUES"
        " ('IN', 'Compra', 'E', 1);"
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_moty_fkey) VALUES"
        " ('NF1', '1234', 'IN');"
        "INSERT INTO Buy_Order_Iten (buoi_pkey, buoi_prod_fkey, buoi_qty, buoi_deli_qty,"
        " buoi_expo_date) VALUES ('BO1', 'P1', 20, 10, now())");
    product("P1");
    product("P2");
  }

  // An item of NF1 received through the stock posting, with lot L-<item>, its purchase-order
  // delivery and an accounting detail line; `pending` of `qty` not received.
  void receive(const std::string& item, const std::string& prod, double qty,
               const std::string& pending = "0") {
    conn().execute(
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_qty,"
        " fiit_qtde_pend, fiit_unit_cust) VALUES ($1, 'NF1', $2, $3, $4::numeric, 2)",
        {db::Value(item), db::Value(prod), db::Value(qty), db::Value(pending)});
    StockMovement m;
    m.dData_Movimento = conn().server_now();
    m.sMovimentType = "IN";
    m.sProd_Pkey = prod;
    m.dQtdeRef = qty;
    m.dCusto = *vb::Currency::parse("2");
    m.sAlmx_Pkey = kMain;
    m.sFiin_Pkey = "NF1";
    m.sFiit_Pkey = item;
    m.sLote = "L-" + item;
    ASSERT_TRUE(Cls_Stock().Make_Moviment_New(m));
    conn().execute("UPDATE Fiscal_Document_In_Item SET fiit_kard_fkey = $1 WHERE fiit_pkey = $2",
                   {db::Value(m.sKardPkey), db::Value(item)});
    conn().execute(
        "INSERT INTO Fiscal_Document_In_Item_Buy_Order_Item (fioi_fiit_fkey, fioi_buoi_fkey,"
        " fioi_qty) VALUES ($1, 'BO1', 4)",
        {db::Value(item)});
  }
  // Accounting entry of NF1: header, link, detail of the item and a cost-centre share.
  void account(const std::string& item) {
    conn().execute(
        "WITH h AS (INSERT INTO Lancamentos_Contabeis DEFAULT VALUES RETURNING lacon_id),"
        " l AS (INSERT INTO Lancamentos_Contabeis_Nota_Terceiros (lcntr_lacon_id, lcntr_fiin_id)"
        "  SELECT lacon_id, (SELECT fiin_id FROM Fiscal_Document_In WHERE fiin_pkey = 'NF1')"
        "  FROM h),"
        " d AS (INSERT INTO Lancamentos_Contabeis_Detalhe (lacod_lacon_id, lacod_fiit_id)"
        "  SELECT lacon_id, (SELECT fiit_id FROM Fiscal_Document_In_Item WHERE fiit_pkey = $1)"
        "  FROM h RETURNING lacod_id)"
        " INSERT INTO Lancamentos_Contabeis_Detalhe_CC (lcdcc_lacod_id) SELECT lacod_id FROM d",
        {db::Value(item)});
  }
  bool cancel(const std::string& item = "") {
    std::string doc = "NF1", it = item;
    return Document_In_Cancel(doc, it);
  }
  // What the cancellation changes, in one text: stock/items/documents/lot movements/
  // reversal rows/delivered/accounting rows.
  std::string state() {
    return balance("P1", kMain) + " " +
           scalar(
               "SELECT (SELECT count(*) FROM Fiscal_Document_In_Item) || '/' || (SELECT count(*)"
               " FROM Fiscal_Document_In) || '/' || (SELECT count(*) FROM Kardex_Lote) || '/' ||"
               " (SELECT count(*) FROM Kardex WHERE kard_tipo = 'C') || '/' || (SELECT"
               " trim_scale(buoi_deli_qty) FROM Buy_Order_Iten) || '/' || ((SELECT count(*) FROM"
               " Lancamentos_Contabeis) + (SELECT count(*) FROM"
               " Lancamentos_Contabeis_Nota_Terceiros) + (SELECT count(*) FROM"
               " Lancamentos_Contabeis_Detalhe) + (SELECT count(*) FROM"
               " Lancamentos_Contabeis_Detalhe_CC))");
  }
  ui_test::TestHost host;
};

TEST_F(InboundCancellationTest, WholeDocumentUndoesStockLotsDeliveriesAndAccounting) {
  receive("IT1", "P1", 10, "2.5");
  account("IT1");
  conn().execute(
      "INSERT INTO Historico_Quarentena (hsqr_fiit_fkey) VALUES ('IT0');"
      "INSERT INTO Certificado_Terceiros (crtt_fiit_fkey) VALUES ('IT1');"
      "INSERT INTO Fiscal_Document_In_Info_Complementar (fincp_fiin_fkey) VALUES"
      " ('NF1')");
  ASSERT_EQ(state(), "10/0 1/1/1/0/10/4");

  EXPECT_TRUE(cancel());

  // 7.5 received of 10: the reversal takes out what came in.
  EXPECT_EQ(state(), "2.5/0 0/0/0/1/6/0");
  EXPECT_EQ(scalar("SELECT trim_scale(kard_qtde)::text || ' ' || COALESCE(kard_fiin_fkey, '-')"
                   " FROM Kardex WHERE kard_tipo = 'C'"),
            "7.5 -");
  EXPECT_EQ(scalar("SELECT COALESCE(kard_fiin_fkey, '<null>') FROM Kardex WHERE kard_tipo = 'E'"),
            "<null>");
  EXPECT_EQ(scalar("SELECT buoi_expo_date FROM Buy_Order_Iten"), "<null>");
  EXPECT_EQ(scalar("SELECT count(*) FROM Certificado_Terceiros") +
                scalar("SELECT count(*) FROM Fiscal_Document_In_Info_Complementar") +
                scalar("SELECT count(*) FROM Lote WHERE lote_prod_fkey = 'P1'"),
            "000");
  EXPECT_TRUE(host.dialogs().empty());
}

TEST_F(InboundCancellationTest, OneItemKeepsTheDocumentAndTheOtherItem) {
  receive("IT1", "P1", 10);
  receive("IT2", "P2", 3);
  account("IT1");
  account("IT2");
  // One more entry holds a detail of each item.
  account("IT1");
  conn().execute(
      "INSERT INTO Lancamentos_Contabeis_Detalhe (lacod_lacon_id, lacod_fiit_id) SELECT"
      " max(lacon_id), (SELECT fiit_id FROM Fiscal_Document_In_Item WHERE fiit_pkey = 'IT2')"
      " FROM Lancamentos_Contabeis");

  EXPECT_TRUE(cancel("IT1"));

  EXPECT_EQ(balance("P1", kMain), "0/0");
  EXPECT_EQ(balance("P2", kMain), "3/0");
  EXPECT_EQ(scalar("SELECT string_agg(fiit_pkey, ',') FROM Fiscal_Document_In_Item"), "IT2");
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_In"), "1");
  // Only the item's accounting goes: the entry of IT1 alone, and IT1's detail of the shared one.
  EXPECT_EQ(scalar("SELECT count(*) || '/' || (SELECT count(*) FROM"
                   " Lancamentos_Contabeis_Nota_Terceiros) || '/' || (SELECT count(*) FROM"
                   " Lancamentos_Contabeis_Detalhe_CC) FROM Lancamentos_Contabeis"),
            "2/2/1");
  EXPECT_EQ(scalar("SELECT string_agg(fiit_pkey, ',') FROM Lancamentos_Contabeis_Detalhe"
                   " INNER JOIN Fiscal_Document_In_Item ON fiit_id = lacod_fiit_id"),
            "IT2,IT2");
  EXPECT_EQ(scalar("SELECT count(*) FROM Lancamentos_Contabeis_Detalhe"), "2");
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex_Lote WHERE klot_fiit_fkey = 'IT2'"), "1");

  std::string doc = "NF1", unknown = "IT9";
  EXPECT_FALSE(Document_In_Cancel(doc, unknown));
  EXPECT_TRUE(host.dialogs().empty());

  // The last item takes the rest of the document's accounting with it.
  EXPECT_TRUE(cancel("IT2"));
  EXPECT_EQ(scalar("SELECT (SELECT count(*) FROM Lancamentos_Contabeis) + (SELECT count(*) FROM"
                   " Lancamentos_Contabeis_Detalhe) + (SELECT count(*) FROM Fiscal_Document_In)"),
            "0");
}

TEST_F(InboundCancellationTest, ItemReceivedBySizeReturnsEachSerialRow) {
  conn().execute(
      "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_qty,"
      " fiit_tamanho, fiit_unit_cust) VALUES ('IT1', 'NF1', 'P1', 2, 1.5, 2)");
  StockMovement m;
  m.dData_Movimento = conn().server_now();
  m.sMovimentType = "IN";
  m.sProd_Pkey = "P1";
  m.dQtdeRef = 3;
  m.dCusto = *vb::Currency::parse("2");
  m.sAlmx_Pkey = kMain;
  m.sFiin_Pkey = "NF1";
  ASSERT_TRUE(Cls_Stock().Make_Moviment_New(m));
  const std::string stoc = scalar("SELECT stoc_pkey FROM Stock WHERE stoc_prod_fkey = 'P1'");
  conn().execute("UPDATE Fiscal_Document_In_Item SET fiit_kard_fkey = $1",
                 {db::Value(m.sKardPkey)});
  conn().execute(
      "INSERT INTO Fiscal_Document_In_Item_Series (fits_fiit_pkey, fits_stoc_fkey) VALUES"
      " ('IT1', $1), ('IT1', $1)",
      {db::Value(stoc)});

  EXPECT_TRUE(cancel());

  EXPECT_EQ(balance("P1", kMain), "0/0");
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(kard_qtde)::text || ' ' || kard_fiin_fkey, ',')"
                   " FROM Kardex WHERE kard_tipo = 'C'"),
            "1.5 NF1,1.5 NF1");
  // The receipt row keeps its link to the document.
  EXPECT_EQ(scalar("SELECT kard_fiin_fkey FROM Kardex WHERE kard_tipo = 'E'"), "NF1");
  EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_In_Item_Series"), "0");
}

TEST_F(InboundCancellationTest, ConsignmentReturnAtReceiptIsReversedOnOneCustomerDatabase) {
  conn().execute(
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto) VALUES"
      " ('010079', 'Retorno de consignação', 'S', 1);"
      "UPDATE Product SET prod_fal3_fkey = '01460101' WHERE prod_pkey = 'P1'");
  receive("IT1", "P1", 10);
  StockMovement m;
  m.dData_Movimento = conn().server_now();
  m.sMovimentType = "010079";
  m.sProd_Pkey = "P1";
  m.dQtdeRef = 10;
  m.dCusto = *vb::Currency::parse("2");
  m.sAlmx_Pkey = kMain;
  m.sFiin_Pkey = "NF1";
  m.sFiit_Pkey = "IT1";
  ASSERT_TRUE(Cls_Stock().Make_Moviment_New(m));
  Session().Database = "quenda_belvar_sp";

  EXPECT_TRUE(cancel());

  EXPECT_EQ(balance("P1", kMain), "0/0");
  EXPECT_EQ(scalar("SELECT string_agg(kard_moty_fkey || ' ' || trim_scale(kard_qtde)::text || ' '"
                   " || COALESCE(kard_memo, ''), ',' ORDER BY kard_pkey) FROM Kardex WHERE"
                   " kard_tipo = 'C'"),
            "IN 10 ,010079 10 SISTEMA: CANCELAMENTO DE RETORNO AUTOMÁTICO DE CONSIGNAÇÃO");
  EXPECT_EQ(scalar("SELECT COALESCE(kard_fiit_fkey, '-') || COALESCE(kard_fiin_fkey, '-') FROM"
                   " Kardex WHERE kard_pkey = $1::bigint",
                   {db::Value(m.sKardPkey)}),
            "--");
}

TEST_F(InboundCancellationTest, PayablesGoThroughTheFinanceServiceOnlyUnderTheSetting) {
  struct Case {
    const char* setting;
    bool installed;
    bool cancelled;
    const char* calls;  // the documents the service was handed
  };
  const Case cases[] = {{"", true, true, ""}, {"1", true, true, "NF1"}, {"1", false, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.setting) + (c.installed ? " installed" : ""));
    conn().execute(
        "DELETE FROM Account_ToPay; DELETE FROM Fiscal_Document_In_Item;"
        " DELETE FROM Fiscal_Document_In;"
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_moty_fkey) VALUES"
        " ('NF1', '1', 'IN');"
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey,"
        " fiit_qty) VALUES ('IT1', 'NF1', '99999999', 1);"
        "INSERT INTO Account_ToPay (topa_pkey, topa_fiin_fkey) VALUES ('T1', 'NF1')");
    Marn_Generic::SaveSetting("ERP_FIIN_DROP_TOPA", "S", c.setting, "", "");
    std::string calls;
    inbound_cancellation_services().drop_payables =
        c.installed ? [&](db::Connection& in, const std::string& doc) {
          // Inside the cancellation's transaction, with the document already gone.
          EXPECT_GT(in.transaction_depth(), 0);
          calls += doc;
        }
                    : std::function<void(db::Connection&, const std::string&)>();
    if (!c.cancelled) host.answer(ui::vbOK);
    EXPECT_EQ(cancel(), c.cancelled);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_In"), c.cancelled ? "0" : "1");
    if (!c.cancelled)
      EXPECT_THAT(host.dialogs().back().text, ::testing::HasSubstr("títulos a pagar"));
  }
}

// A refusal: what makes the document impossible to cancel, and the message the user sees.
struct Refusal {
  const char* name;
  void (*setup)(InboundCancellationTest&);
  const char* message;
};
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class InboundCancellationRefusalTest : public InboundCancellationTest,
                                       public ::testing::WithParamInterface<Refusal> {
 public:
  using InboundCancellationTest::conn;
};

TEST_P(InboundCancellationRefusalTest, ShowsItsMessageAndWritesNothing) {
  receive("IT1", "P1", 10);
  account("IT1");
  GetParam().setup(*this);
  const std::string before = state();
  host.answer(GetParam().message, ui::vbOK);
  EXPECT_FALSE(cancel());
  EXPECT_EQ(state(), before);
  ASSERT_EQ(host.dialogs().size(), 1u);
  EXPECT_EQ(host.dialogs().back().icon, ui::vbExclamation);
}

void quality_disposition(InboundCancellationTest& t) {
  static_cast<InboundCancellationRefusalTest&>(t).conn().execute(
      "INSERT INTO RQD (rrqd_origem_fiit_fkey) VALUES ('IT1')");
}
// Received into quarantine; 4 of the 10 already left the item's lot.
void released_from_quarantine(InboundCancellationTest& t) {
  db::Connection& conn = static_cast<InboundCancellationRefusalTest&>(t).conn();
  conn.execute(
      "UPDATE Almoxarifados SET almx_quarentena = true;"
      "INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto) VALUES"
      " ('OUT', 'Saída', 'S', 1);"
      "INSERT INTO Historico_Quarentena (hsqr_fiit_fkey, hsqr_qtde) VALUES ('IT1', 4)");
  StockMovement m;
  m.dData_Movimento = conn.server_now();
  m.sMovimentType = "OUT";
  m.sProd_Pkey = "P1";
  m.dQtdeRef = 4;
  m.dCusto = *vb::Currency::parse("2");
  m.sAlmx_Pkey = "AAAAAAAA-0000-0000-0000-000000000001";
  m.sFiit_Pkey = "IT1";
  m.sLote = "L-IT1";
  ASSERT_TRUE(Cls_Stock().Make_Moviment_New(m));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InboundCancellationRefusalTest,
    ::testing::Values(
        Refusal{"Rqd", quality_disposition,
                "A nota fiscal de entrada não pode ser excluída porque um ou mais itens possui "
                "RQD (Registro da Qualidade da Disposição) atrelado a ele."},
        Refusal{"Quarantine", released_from_quarantine,
                "A nota fiscal de entrada não pode ser excluída porque um ou mais itens já foram "
                "liberados no processo de quarentena. Somente após estorno dessa liberação será "
                "possível excluir a nota fiscal."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InboundCancellationTest, AFailureHalfWayUndoesEverything) {
  receive("IT1", "P1", 10);
  account("IT1");
  const std::string before = state();
  // The last table the item's rows are deleted from is gone: the item cannot be deleted.
  conn().execute("DROP TABLE Ressarcimento_ICMS_CAT42");
  host.answer(ui::vbOK);
  EXPECT_FALSE(cancel());
  EXPECT_EQ(state(), before);
  ASSERT_FALSE(host.dialogs().empty()) << "the user is told that nothing was saved";
  EXPECT_NE(host.dialogs().back().text.find("Nada foi gravado."), std::string::npos);
  EXPECT_EQ(conn().transaction_depth(), 0);
}

}  // namespace
}  // namespace stock::test
