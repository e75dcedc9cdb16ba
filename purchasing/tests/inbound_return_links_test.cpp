// The links of returned inbound items to the outgoing items they return: a remittance return
// takes the goods out of the third party's warehouse at the remittance's cost, a sales return
// takes the sale's cost; the candidates and their pending quantities, the quantity check, rows
// left unlinked, stale or over-claimed links saving nothing, and the receipt asking for the
// links of the sales returns it received.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/screens/forms/form_instances.h"
#include "core/tests/session_test.h"
#include "platform/db/connection.h"
#include "platform/testing/clock_pin.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui_test/test_host.h"
#include "purchasing/screens/inbound/dialogs/frm_Fiscal_Document_In_Receive.h"
#include "purchasing/screens/inbound/dialogs/frm_Fiscal_Document_In_Retorno.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/posting/stock_store.h"

namespace purchasing::inbound {
namespace {

using Remessa = frm_Fiscal_Document_In_Retorno_Remessa;
using Venda = frm_Fiscal_Document_In_Retorno_Venda;
using RemessaSearch = frm_Fiscal_Document_In_Retorno_Remessa_Search;
using VendaSearch = frm_Fiscal_Document_In_Retorno_Venda_Search;

// Both dialogs are tested on one set of data. The first script creates the master records, post()
// then creates real stock movements, and the second script builds documents that refer to the keys
// of those movements.
class InboundReturnLinksTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    clock_.emplace(vb::DateTime::from_parts(2024, 3, 15, 10, 0, 0),
                   std::initializer_list<db::Connection*>{&conn(), &Session().Connection()});
    sign_in();
    Session().BranchCode = "001";
    // Installed before the first post(), which goes through the real stock posting and not through
    // inserted rows.
    stock::install_stock_services();
    conn().execute_script(R"(
INSERT INTO Distributor (dist_pkey, dist_code, dist_desc, dist_docu_01) VALUES
  ('01000001', '000001', 'OFICINA', '11.111.111/0001-11'), ('01000002', '000002', 'OUTRA', ''),
  ('01000000', '000000', 'CLIENTE EMITENTE', '') ON CONFLICT DO NOTHING;
INSERT INTO Customer (cust_pkey, cust_desc, cust_docu_01) VALUES
  ('01C1', 'LOJA', '12.345.678/0001-90'), ('01C2', 'SEM DOCUMENTO', NULL);
INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_fal3_fkey) VALUES
  ('P1', '1001', 'MOLDE', 'UN', NULL), ('V1', '9002', 'VENDA DIRETA', 'UN', '01999999');
INSERT INTO Almoxarifados (almx_pkey, almx_desc) VALUES ('W1', 'Principal'), ('WT', 'Terceiros');
INSERT INTO Moviment_Type (moty_pkey, moty_desc, moty_tipo, moty_movi_esto,
  moty_controle_remessas, moty_devo) VALUES
  ('REM', 'Remessa', 'E', 1, 0, 0), ('RET', 'Retorno', 'E', 1, 1, 0),
  ('DEV', 'Devolução', 'E', 1, 0, 1), ('CMP', 'Compra', 'E', 1, 0, 0);
)");
    // The remittance put 5 of P1 into the third party's warehouse at 10,4567; the return
    // entered 3 into W1 at 20; a sale's own kardex row costs 7,899.
    k_rem_ = post("REM", "P1", "WT", 5, "10.4567", 1);
    k_in_ = post("RET", "P1", "W1", 3, "20", 10);
    // The sale's row is posted with an entry type into W1. The tests use it only as the source of
    // the sale's cost, through fiot_kard_fkey of the SI items.
    k_sale_ = post("REM", "P1", "W1", 2, "7.899", 2);
    k_dev_ = post("DEV", "P1", "W1", 1, "30", 12);
    // Formatted after the posts because {0} to {3} are the keys they returned: remittance, return
    // entry, sale and sales return entry. Each extra row tests one exclusion: O3 has status 6, O4
    // belongs to another supplier, I3 has a type that does not control remittances, and S2 and S3
    // carry another document number or none.
    conn().execute_script(fmt::format(R"(
INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_date, fiou_stat, fiou_dist_fkey,
  fiou_cust_fkey, fiou_cust_docu_01) VALUES
  ('O1', '000101', '2024-03-01', '4', '01000001', NULL, NULL),
  ('O2', '000102', '2024-03-02', '4', '01000001', NULL, NULL),
  ('O3', '000103', '2024-03-02', '6', '01000001', NULL, NULL),
  ('O4', '000104', '2024-03-02', '4', '01000002', NULL, NULL),
  ('S1', '000201', '2024-03-02', '4', NULL, '01C2', '12345678000190'),
  ('S2', '000202', '2024-03-02', '4', NULL, '01C1', '99999999000199'),
  ('S3', '000203', '2024-03-02', '4', NULL, '01C2', NULL);
INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty,
  fiot_remessa_kard_fkey, fiot_kard_fkey) VALUES
  ('OI1', 'O1', 'P1', 5, '{0}', NULL), ('OI2', 'O2', 'P1', 2, '{0}', NULL),
  ('OI3', 'O3', 'P1', 5, '{0}', NULL), ('OI4', 'O4', 'P1', 5, '{0}', NULL),
  ('OV1', 'O1', 'V1', 5, '{0}', NULL),
  ('SI1', 'S1', 'P1', 2, NULL, '{2}'), ('SI2', 'S2', 'P1', 2, NULL, '{2}'),
  ('SI3', 'S3', 'P1', 2, NULL, '{2}');
INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_dist_fkey, fiin_cust_fkey) VALUES
  ('D0', '0000000040', '01000001', NULL), ('D1', '0000000041', '01000001', NULL),
  ('D3', '0000000043', '01000000', '01C1'), ('D4', '0000000044', '01000000', '01C2');
-- An earlier return already brought 1 of OI1 back.
INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_prod_bar__code,
  fiit_prod_desc, fiit_prod_unit, fiit_moty_fkey, fiit_qty, fiit_kard_fkey, fiit_unit_cust,
  fiit_retorno_remessa_fiot_id) VALUES
  ('I0', 'D0', 'P1', '1001', 'MOLDE', 'UN', 'RET', 1, '{1}', 20,
   (SELECT fiot_id FROM Fiscal_Document_Out_Item WHERE fiot_pkey = 'OI1')),
  ('I1', 'D1', 'P1', ' 1001 ', 'MOLDE', 'UN', 'RET', 3, '{1}', 20, NULL),
  ('I2', 'D1', 'V1', '9002', 'VENDA DIRETA', 'UN', 'RET', 1, '{1}', 8, NULL),
  ('I3', 'D1', 'P1', '1001', 'MOLDE', 'UN', 'CMP', 1, '{1}', 8, NULL),
  ('I5', 'D3', 'P1', '1001', 'MOLDE', 'UN', 'DEV', 1, '{3}', 30, NULL),
  ('I6', 'D4', 'P1', '1001', 'MOLDE', 'UN', 'DEV', 1, '{3}', 30, NULL);
)",
                                      k_rem_, k_in_, k_sale_, k_dev_));
  }
  void TearDown() override {
    Forms().unload<Remessa>();
    Forms().unload<Venda>();
    Forms().unload<frm_Fiscal_Document_In_Receive>();
    clock_.reset();
    SessionTest::TearDown();
  }
  // Posts one movement and returns the kardex key that the posting wrote into the structure. The
  // cost is passed as text and parsed to Currency, so 10.4567 keeps its four decimals exactly.
  // EXPECT is used because the fatal ASSERT macros cannot be used in a function that returns a
  // value.
  std::string post(const char* type, const char* product, const char* warehouse, double qty,
                   const char* cost, int day) {
    stock::StockMovement m;
    m.dData_Movimento = vb::DateTime::from_parts(2024, 3, day, 9, 0, 0);
    m.sMovimentType = type;
    m.sProd_Pkey = product;
    m.dQtdeRef = qty;
    m.dCusto = *vb::Currency::parse(cost);
    m.sAlmx_Pkey = warehouse;
    EXPECT_TRUE(stock::Cls_Stock().Make_Moviment_New(m));
    return m.sKardPkey;
  }
  template <class Dialog>
  Dialog& open(const std::string& fiin) {
    // Unloading first gives a new instance, so the grid is read again from the database and no
    // links made earlier in the test survive.
    Forms().unload<Dialog>();
    auto& f = Forms().get<Dialog>();
    f.Load();
    f.VoqLoad(fiin);
    return f;
  }
  // Links the dialog's row to the search's row `choice` (-1: closes the search), and returns
  // the search's rows as "number pending" texts.
  template <class Search>
  std::string link(ReturnLinkForm& f, int row, int choice) {
    std::string rows;
    // The handler is registered before Vincular, which opens the search modally and runs the
    // handler inside that call. That is why it can fill the local rows by reference and why rows
    // is complete when Vincular returns.
    host.on_modal<Search>([&](Search& s) {
      for (int i = 0; i < s.rptItens.Records().Count(); ++i) {
        const ui::ReportRecord& r = s.rptItens.Records().Record(i);
        rows += (rows.empty() ? "" : ",") + r.Item(s.kNota).display_text() + " " +
                r.Item(s.kPendente).display_text();
      }
      // Closing without a choice still returns the rows collected above, so a test can check the
      // candidates without making a link.
      if (choice < 0) return s.cmdFechar_Click();
      s.rptItens.user_select(s.rptItens.Rows().Row(choice));
      s.cmdSave_Click();
    });
    f.Vincular(row);
    return rows;
  }
  // Joins the first column of all rows with commas. A query without rows and a single NULL both
  // give an empty text, so the queries that must tell them apart use COALESCE.
  std::string text(const std::string& sql) {
    db::Recordset rs = conn().open(sql);
    std::string out;
    for (; !rs.EOF_(); rs.MoveNext())
      out += (out.empty() ? "" : ",") + rs.Fields(0).Value().text_or_empty();
    return out;
  }
  // Reads the balance of P1 only. The direct-sale product V1 is never counted here.
  std::string stock_in(const char* warehouse) {
    return text(std::string("SELECT stoc_actu_qty::float8::text FROM Stock WHERE stoc_prod_fkey = "
                            "'P1' AND stoc_almx_fkey = '") +
                warehouse + "'");
  }
  ui_test::TestHost host;
  std::optional<voq::test::ClockPin> clock_;
  std::string k_rem_, k_in_, k_sale_, k_dev_;
};

TEST_F(InboundReturnLinksTest, ARemittanceReturnTakesTheGoodsOutOfTheThirdPartyAtTheirCost) {
  // D1 has three items. I1 and I2 are listed; I3 is left out because its type CMP has
  // moty_controle_remessas 0.
  auto& f = open<Remessa>("D1");
  // Received, unlinked items of remittance-controlled types only, in item order.
  ASSERT_EQ(f.rptItens.Records().Count(), 2);
  // The item was stored as ' 1001 ' with blanks around it, and the grid shows it trimmed.
  EXPECT_EQ(f.rptItens.Records().Record(0).Item(f.kCodigo).display_text(), "1001");
  EXPECT_EQ(f.rptItens.Records().Record(0).Item(f.kReferenciar).ButtonCaption(), "Vincular");
  // Saving before any row is linked only raises the message. The dialog stays open, and the same
  // instance is used for the links that follow.
  host.answer(f.kNotLinked, ui::vbOK);
  f.cmdSave_Click();
  // The supplier's remittances of the product not cancelled, whatever is pending; OI1 has 4 left.
  host.answer(f.kBelowQuantity, ui::vbOK);
  // Row 1 of the search is 000102 with 2 pending, less than the 3 that I1 returns, so the choice
  // is refused and the grid row stays without a number. The pending 4 of 000101 is the 5 sent less
  // the 1 already brought back by I0.
  EXPECT_EQ(link<RemessaSearch>(f, 0, 1), "000101 4,00,000102 2,00");
  EXPECT_EQ(f.rptItens.Records().Record(0).Item(f.kNF).display_text(), "");
  // 000101 has 4 pending and covers the 3 returned, so this link is accepted and its number and
  // issue date appear in the row.
  link<RemessaSearch>(f, 0, 0);
  EXPECT_EQ(f.rptItens.Records().Record(0).Item(f.kNF).display_text(), "000101");
  EXPECT_EQ(f.rptItens.Records().Record(0).Item(f.kEmissao).display_text(), "01/03/2024");
  // The second row is the direct-sale product, linked to OV1. It can be linked in the grid
  // although the save will pass over it.
  link<RemessaSearch>(f, 1, 0);
  host.answer("Confirma registro de retorno?", ui::vbYes);
  f.cmdSave_Click();
  EXPECT_FALSE(f.loaded());
  // The warehouse held 5 and the return takes 3. V1 contributes no exit.
  EXPECT_EQ(stock_in("WT"), "2");
  // One exit from the third party at the remittance's cost cut to two decimals, for the
  // document and its supplier; the item and its entry take that cost.
  EXPECT_EQ(text("SELECT kard_tipo || ' ' || kard_qtde::float8 || ' ' || kard_custo::float8 || ' '"
                 " || kard_fiin_fkey || ' ' || kard_docu_numb || ' ' || kard_terceiros_dist_fkey"
                 " || ' ' || kard_custo_ignorar_recalculo FROM Kardex WHERE kard_almx_fkey = 'WT'"
                 " AND kard_tipo = 'S'"),
            "S 3 10.45 D1 0000000041 01000001 true");
  // The item keeps two references: the outgoing item it returns and the exit movement just posted.
  // Its cost falls from 20 to 10.45, which is 10.4567 cut and not rounded to 10.46.
  EXPECT_EQ(text("SELECT (fiit_retorno_remessa_fiot_id = (SELECT fiot_id FROM"
                 " Fiscal_Document_Out_Item WHERE fiot_pkey = 'OI1'))::text || ' ' ||"
                 " fiit_unit_cust::float8 || ' ' || (fiit_retorno_remessa_kard_fkey = (SELECT"
                 " kard_pkey::text FROM Kardex WHERE kard_almx_fkey = 'WT' AND kard_tipo = 'S'))"
                 " FROM Fiscal_Document_In_Item WHERE fiit_pkey = 'I1'"),
            "true 10.45 true");
  // The entry posted earlier into W1 is revalued as well, so the goods come back at the cost at
  // which they left the third party.
  EXPECT_EQ(text("SELECT kard_custo::float8::text FROM Kardex WHERE kard_pkey = " + k_in_),
            "10.45");
  // The direct-sale product is passed over and offered again.
  EXPECT_EQ(text("SELECT COALESCE(fiit_retorno_remessa_fiot_id::text, '-') FROM"
                 " Fiscal_Document_In_Item WHERE fiit_pkey = 'I2'"),
            "-");
  // I1 now has a link and is no longer offered, which leaves only I2.
  auto& again = open<Remessa>("D1");
  ASSERT_EQ(again.rptItens.Records().Count(), 1);
  EXPECT_EQ(again.rptItens.Records().Record(0).Item(again.kCodigo).display_text(), "9002");
}

// The links are checked again when they are saved, because the grid may have gone stale since they
// were made. A single failing row must leave stock, movements and items unchanged for the whole
// dialog.
TEST_F(InboundReturnLinksTest, ALinkThatNoLongerHoldsSavesNothing) {
  struct Case {
    const char* name;
    const char* change;  // what happens after the links were made in the grid
    const char* undo;
    const char* message;
  };
  const Case cases[] = {
      {"another workstation linked the item",
       "UPDATE Fiscal_Document_In_Item SET fiit_retorno_remessa_fiot_id = 0 WHERE fiit_pkey = 'I1'",
       "UPDATE Fiscal_Document_In_Item SET fiit_retorno_remessa_fiot_id = NULL"
       " WHERE fiit_pkey = 'I1'",
       "O produto 1001 já foi vinculado em outra estação. Nada foi gravado."},
      {"another return took what was pending",
       "UPDATE Fiscal_Document_In_Item SET fiit_qty = 3 WHERE fiit_pkey = 'I0'",
       "UPDATE Fiscal_Document_In_Item SET fiit_qty = 1 WHERE fiit_pkey = 'I0'",
       "A quantidade pendente da nota 000101 não cobre a quantidade referenciada do produto 1001."
       " Nada foi gravado."},
      {"the third party's warehouse no longer holds the goods",
       "UPDATE Stock SET stoc_actu_qty = 1 WHERE stoc_almx_fkey = 'WT'",
       "UPDATE Stock SET stoc_actu_qty = 5 WHERE stoc_almx_fkey = 'WT'",
       "O saldo do produto 1001 no almoxarifado de terceiros é insuficiente para o retorno. Nada"
       " foi gravado."},
  };
  // The three cases fail for different reasons: a link that is no longer NULL, even with the value
  // 0; 5 sent less 3 returned leaving 2 for a claim of 3; and a warehouse balance of 1 for an exit
  // of 3.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& f = open<Remessa>("D1");
    link<RemessaSearch>(f, 0, 0);
    link<RemessaSearch>(f, 1, 0);
    // The change has to come after both links, or the search and its quantity check would already
    // see it.
    conn().execute(c.change);
    // Two answers are registered for one click: the confirmation comes first and the refusal
    // follows it, so the checks run after the user has agreed.
    host.answer("Confirma registro de retorno?", ui::vbYes);
    host.answer(c.message, ui::vbOK);
    f.cmdSave_Click();
    EXPECT_TRUE(f.loaded());
    // Restores the data so that the next case starts from the same state and fails only for its
    // own reason.
    conn().execute(c.undo);
    EXPECT_EQ(text("SELECT COUNT(*) FROM Kardex WHERE kard_tipo = 'S'"), "0");
    EXPECT_EQ(stock_in("WT"), "5");
    EXPECT_EQ(text("SELECT fiit_unit_cust::float8::text FROM Fiscal_Document_In_Item"
                   " WHERE fiit_pkey = 'I1'"),
              "20");
  }
  // Two rows of one dialog may not claim more of one remittance than it has pending.
  conn().execute(
      "UPDATE Fiscal_Document_In_Item SET fiit_prod_fkey = 'P1', fiit_prod_bar__code = '1001',"
      " fiit_qty = 2 WHERE fiit_pkey = 'I2'");
  // I2 now returns 2 of P1. Each row alone fits the 4 pending on 000101, but together they claim 3
  // + 2 = 5, so the check must add up the rows of the dialog.
  auto& f = open<Remessa>("D1");
  ASSERT_EQ(f.rptItens.Records().Count(), 2);
  link<RemessaSearch>(f, 0, 0);
  link<RemessaSearch>(f, 1, 0);
  host.answer("Confirma registro de retorno?", ui::vbYes);
  host.answer(
      "A quantidade pendente da nota 000101 não cobre a quantidade referenciada do produto 1001."
      " Nada foi gravado.",
      ui::vbOK);
  f.cmdSave_Click();
  EXPECT_EQ(stock_in("WT"), "5");
  // The second row linked anew to the other remittance: both are saved.
  link<RemessaSearch>(f, 1, 1);
  // After the refusal the dialog keeps its links, so only the second row was changed. 000101 now
  // covers 3 of its 4 and 000102 exactly its 2, and the five units leave the warehouse empty.
  host.answer("Confirma registro de retorno?", ui::vbYes);
  f.cmdSave_Click();
  EXPECT_FALSE(f.loaded());
  EXPECT_EQ(stock_in("WT"), "0");
}

TEST_F(InboundReturnLinksTest, ASalesReturnTakesTheCostOfTheSaleOfTheSameDocumentNumber) {
  // The issuer's number 12.345.678/0001-90 matches 12345678000190 on S1 once the punctuation is
  // ignored, although S1 was sold to customer 01C2. S2 was sold to the same customer 01C1 but
  // printed with another number, so it is not offered.
  auto& f = open<Venda>("D3");
  EXPECT_EQ(f.Caption(), "Devolucão de Venda - Vinculação de Origem");
  ASSERT_EQ(f.rptItens.Records().Count(), 1);
  // The customer-issuer placeholder means nothing here: the match is by the document's digits,
  // whatever customer record the sale was made to.
  EXPECT_EQ(link<VendaSearch>(f, 0, 0), "000201 2,00");
  // Counted before the save because a sales return moves no goods out of a third party: the cost
  // is corrected on existing rows and no movement is added.
  const std::string kardex_rows = text("SELECT COUNT(*) FROM Kardex");
  host.answer("Confirma vinculação?", ui::vbYes);
  f.cmdSave_Click();
  EXPECT_FALSE(f.loaded());
  // The sale's cost 7.899 is cut to 7.89 and replaces the 30 of the item. The exit reference stays
  // NULL, since there is no exit to point to.
  EXPECT_EQ(text("SELECT fiit_unit_cust::float8 || ' ' || COALESCE(fiit_retorno_remessa_kard_fkey,"
                 " '-') FROM Fiscal_Document_In_Item WHERE fiit_pkey = 'I5'"),
            "7.89 -");
  EXPECT_EQ(text("SELECT kard_custo::float8::text FROM Kardex WHERE kard_pkey = " + k_dev_),
            "7.89");
  EXPECT_EQ(text("SELECT COUNT(*) FROM Kardex"), kardex_rows);
  // An issuer without a document number finds no sale, not the sales printed without one.
  auto& g = open<Venda>("D4");
  // Customer 01C2 has a NULL document number and so does sale S3. The two must not be matched with
  // each other, so the search is empty and is simply closed.
  EXPECT_EQ(link<VendaSearch>(g, 0, -1), "");
}

TEST_F(InboundReturnLinksTest, TheReceiptOfASalesReturnAsksForItsLinks) {
  conn().execute_script(R"(
INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_code, fiin_cust_fkey, fiin_in___date, fiin_almx_fkey)
  VALUES ('D5', '0000000045', '01C1', '2024-03-14 08:00', 'W1');
INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_prod_bar__code,
  fiit_moty_fkey, fiit_qty, fiit_qtde_pend, fiit_unit_cust) VALUES
  ('I7', 'D5', 'P1', '1001', 'DEV', 1, 1, 30);
)");
  // Item I7 starts without a kardex key and with 1 pending. The link dialog lists received items
  // only, so finding it there shows that the receipt was posted before the dialog opened.
  auto& r = Forms().get<frm_Fiscal_Document_In_Receive>();
  r.Load();
  r.VoqLoad("D5");
  bool asked = false;
  // Registered before Receber, which opens the dialog modally. The flag proves that it was really
  // shown, since the expectation inside the handler would otherwise never run.
  host.on_modal<Venda>([&](Venda& v) {
    asked = true;
    EXPECT_EQ(v.rptItens.Records().Count(), 1);
    v.cmdFechar_Click();
  });
  // The user closes the dialog without linking anything and the receipt still succeeds: the links
  // are asked for but are not a condition of it.
  EXPECT_TRUE(r.Receber("D5", "W1"));
  EXPECT_TRUE(asked);
}

}  // namespace
}  // namespace purchasing::inbound
