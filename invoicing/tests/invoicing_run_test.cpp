// The invoicing run end to end on released orders: the document with its items, links, stock
// exits and kardex, the orders' invoiced quantities and the receivables; the split of the
// total into installments; bad input that stops the run with nothing written; and a caller's
// open transaction.
#include <gtest/gtest.h>

#include <functional>

#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/nfe/xml/nfe_document_xml.h"
#include "invoicing/run/installment_split.h"
#include "invoicing/screens/run/run_dialogs_screen.h"
#include "invoicing/tests/invoicing_fixture.h"
#include "platform/vb/strings.h"

namespace invoicing::test {
namespace {

// Builds released orders in the test database, invoices them through the fixture and reads the
// resulting rows back with SQL, so what is compared is what was stored. Answers and handlers for
// dialogs are registered on host before the run that shows them. Several tests of a refused run
// compare footprint() taken before and after it, to prove that nothing was written. The
// installment split and the card fee are plain calculations, tested directly without the fixture.
class InvoicingRunTest : public InvoicingTest {};

TEST_F(InvoicingRunTest, GroupedOrdersBecomeOneDocumentWithStockQuantitiesAndTitles) {
  // Both orders carry the same plan, half at 30 and half at 60 days, but P1 has a different price
  // in each. A balance reads free/reserved: from 100 of P1, releasing 2 and 8 leaves 90 free and
  // 10 reserved, so the free figure drops before there is a document.
  const std::string a = released_order({{"P1", 2, 10}, {"P2", 1, 50}}, {{30, 50}, {60, 50}});
  const std::string b = released_order({{"P1", 8, 20}}, {{30, 50}, {60, 50}});
  EXPECT_EQ(balance("P1"), "90/10");  // both orders reserve their lines

  std::string key;
  ASSERT_TRUE(invoice({a, b}, key)) << ::testing::PrintToString(host.dialog_texts());
  // The year inside the key is read from the stored row, so the expected key holds whatever year
  // the test runs in.
  EXPECT_EQ(key, "01001" + scalar("SELECT fiou_year FROM Fiscal_Document_Out") + "100000001");
  EXPECT_EQ(scalar("SELECT fiou_clas_fkey || '/' || fiou_stat || '/' ||"
                   " COALESCE(fiou_docu_numb, 'null') || '/' || fiou_cust_desc FROM"
                   " Fiscal_Document_Out"),
            "5102/2/null/Cliente Um");

  // P1 at two prices stays two items, each billing its own lines; the first key of the table.
  const std::string k = "##" + std::string(31, '0');
  // The second order's P1 line comes out before the first order's P2 line: a grouped document does
  // not follow the sequence in which the order lines were passed.
  EXPECT_EQ(scalar("SELECT string_agg(fiot_pkey || ':' || fiot_prod_fkey || ':' ||"
                   " trim_scale(fiot_qty) || ':' || trim_scale(fiot_unit_pric) || ':' || fiot_sequ,"
                   " ',' ORDER BY fiot_sequ) FROM Fiscal_Document_Out_Item"),
            k + "1:P1:2:10:0001," + k + "2:P1:8:20:0002," + k + "3:P2:1:50:0003");
  // One link per order item, with its own quantity.
  EXPECT_EQ(scalar("SELECT string_agg(fise_vivi_fkey || ':' || trim_scale(fise_qty), ','"
                   " ORDER BY fise_qty) FROM Fiscal_Document_Out_Sell_Order"),
            a + ":1," + a + ":2," + b + ":8");
  // Each pair is the quantity still to invoice and the quantity invoiced. The run moves the whole
  // line from the first to the second, so 1, 2 and 8 all end with 0 left; that zero is what makes
  // the second run below find no items.
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(seli_qty_faturar) || ':' ||"
                   " trim_scale(seli_qty_faturado), ',' ORDER BY seli_qty) FROM Sell_Order_Iten"),
            "0:1,0:2,0:8");

  // Stock: one kardex exit per item, tied to its item; nothing reserved any more.
  EXPECT_EQ(balance("P1"), "90/0");
  // The exit takes the reserved part and leaves the free part as the release set it: P1 goes from
  // 90/10 to 90/0, and P2 ends at 100 - 1 = 99.
  EXPECT_EQ(balance("P2"), "99/0");
  EXPECT_EQ(scalar("SELECT count(*) FROM Kardex k JOIN Fiscal_Document_Out_Item i ON"
                   " i.fiot_kard_fkey::text = k.kard_pkey::text WHERE k.kard_fiou_fkey = $1 AND"
                   " k.kard_qtde = i.fiot_qty",
                   {key}),
            "3");

  // The titles share the recalculated total by the first order's plan.
  const std::string total = number("SELECT fiou_valu FROM Fiscal_Document_Out");
  EXPECT_EQ(total, "230");  // P1 2 x 10 + 8 x 20 + P2 1 x 50, as the orders bill them
  // Two halves of 230 give 115 and 115, so no cent has to be adjusted here; uneven shares are
  // covered by the InstallmentSplit test.
  EXPECT_EQ(scalar("SELECT string_agg(tore_sequ || ':' || trim_scale(tore_valu) || ':' ||"
                   " tore_stat, ',' ORDER BY tore_sequ) FROM Account_ToReceive WHERE"
                   " tore_fiou_fkey = $1",
                   {key}),
            "0001:115:2,0002:115:2");
  // The document code's reservation is given back once the document is stored.
  EXPECT_EQ(count("VOQ_CodeAllocation"), 0);

  // Invoiced: the orders have nothing left to invoice, so a second run makes no empty document.
  std::string again;
  // The answer must be queued before the call, since the run shows its message while it executes.
  // Refusing here also shows that the first run used up the released quantities rather than just
  // reading them.
  host.answer(kNoItemsMessage, ui::vbOK);
  EXPECT_FALSE(invoice({a, b}, again));
  EXPECT_EQ(count("Fiscal_Document_Out"), 1);
}

// An order saved while the issue code and cash-flow settings were empty: its titles take the
// settings' values now, carry their shares of the total and fall due on the plan's dates.
TEST_F(InvoicingRunTest, AnOrderSavedWithoutIssueCodeTakesTheSettingsAndKeepsItsPlan) {
  // 3 x 10 gives a total of 30, which the two halves of the plan split into 15 and 15.
  const std::string a = released_order({{"P1", 3, 10}}, {{30, 50}, {60, 50}});
  // The codes are blanked after the release, which leaves the order as if it had been saved
  // without them. No WHERE is needed, as this test has a single order.
  conn().execute("UPDATE Sell_Order SET vivi_mofi_fkey = NULL, vivi_cafl_fkey = NULL");
  // Fixed dates replace the ones the release stored, so the due dates can be compared as literals
  // on any day. They also show that the titles take the stored date instead of counting 30 or 60
  // days from today.
  conn().execute(
      "UPDATE Sell_Order_ToReceive SET seto_date = CASE seto_days WHEN 30 THEN"
      " '2024-04-01'::timestamp ELSE '2024-05-02'::timestamp END");
  // Both settings are filled in once the order already exists, so the codes found on the titles
  // can come only from the run reading them at invoicing time.
  Marn_Generic::SaveSetting("SELLER_CODFIN_EMISSAO", "S", "EMIS", "", "VoqMarn");
  Marn_Generic::SaveSetting("CASH_FLOW_DEFAULT", "S", "010010001", "", "VoqMarn");
  std::string key;
  ASSERT_TRUE(invoice({a}, key)) << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(scalar("SELECT string_agg(tore_mofi_fkey || ':' || tore_cafl_fkey || ':' ||"
                   " trim_scale(tore_valu) || ':' || to_char(tore_due__date, 'DD/MM/YYYY'), ','"
                   " ORDER BY tore_sequ) FROM Account_ToReceive WHERE tore_fiou_fkey = $1",
                   {key}),
            "EMIS:010010001:15:01/04/2024,EMIS:010010001:15:02/05/2024");
}

// The lots picked for the order's items are posted on the kardex exits of the document's items
// in the run, and the picks are done with.
TEST_F(InvoicingRunTest, TheLotsPickedOnTheOrderGoOnTheDocumentsKardex) {
  // A single line of 3 makes a single document item, so both lots must end up on the same kardex
  // exit.
  const std::string a = released_order({{"P1", 3, 10}}, {{30, 100}});
  // The tag is what joins an order to its picks: the same 'TAG' goes on the order here and on the
  // pick rows below.
  conn().execute("UPDATE Sell_Order SET vivi_selected_tag = 'TAG' WHERE vivi_pkey = $1", {a});
  // The VALUES list is crossed with the order's one item and yields two picks for it, 2 from L1
  // and 1 from L2, which together cover the line's quantity of 3.
  conn().execute(
      "INSERT INTO Sell_Order_Iten_Fat_Series (sift_selected_tag, sift_seli_fkey,"
      " sift_lote_numero_fkey, sift_qtde) SELECT 'TAG', seli_pkey, lot, qty FROM Sell_Order_Iten,"
      " (VALUES ('L1', 2), ('L2', 1)) AS picks(lot, qty) WHERE seli_vivi_fkey = $1",
      {a});
  std::string key;
  ASSERT_TRUE(invoice({a}, key)) << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(scalar("SELECT string_agg(l.klot_lote_numero_fkey || ':' || trim_scale(l.klot_qtde),"
                   " ',' ORDER BY l.klot_lote_numero_fkey) FROM Kardex_Lote l JOIN"
                   " Fiscal_Document_Out_Item i ON i.fiot_kard_fkey::text = l.klot_kard_fkey::text"
                   " WHERE i.fiot_fiou_fkey = $1",
                   {key}),
            "L1:2,L2:1");
  // The picks are consumed by the run; rows left behind would still carry the order's tag and
  // item.
  EXPECT_EQ(count("Sell_Order_Iten_Fat_Series"), 0);
}

TEST_F(InvoicingRunTest, UngroupedItemsFollowTheOrderItemsAndMeasuredQuantities) {
  // Same product at the same price: grouped, these lines would merge into one item of 5. With
  // grouping off they must stay two items, in the order of seli_orde.
  const std::string a = released_order({{"P1", 3, 10}, {"P1", 2, 10}});
  // Only the first line gets measures, and only after the release, so the quantities reserved are
  // the plain 3 and 2. The second line shows that an item without measures keeps its quantity as
  // it is.
  conn().execute(
      "UPDATE Sell_Order_Iten SET seli_comprimento = 2, seli_largura = 0.5 WHERE seli_orde = 1");
  std::string key;
  ASSERT_TRUE(invoice({a}, key, /*grouping=*/false));
  // 3 x 2 x 0.5 on the document and in the stock; the link and the order keep the plain 3.
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(fiot_qty)::text, ',' ORDER BY fiot_sequ) FROM"
                   " Fiscal_Document_Out_Item"),
            "3,2");
  // 3 and 2 leave the stock of 100, so 95 are free and the reservation of 5 is cleared.
  EXPECT_EQ(balance("P1"), "95/0");
  EXPECT_EQ(scalar("SELECT string_agg(trim_scale(seli_qty_faturado)::text, ',' ORDER BY seli_orde)"
                   " FROM Sell_Order_Iten"),
            "3,2");
}

// Lines of one product merge only where their price is the same, so the document, its
// receivable and the stock exit equal the order to the cent; fractional quantities keep their
// decimals from the release to the document, and nothing stays reserved.
TEST_F(InvoicingRunTest, MergedLinesAndFractionalQuantitiesBillTheOrderToTheCent) {
  // The expected money is held as text and compared with what the database returns, so no
  // floating-point rounding can hide a difference of a cent.
  struct Case {
    const char* what;
    std::vector<Line> lines;
    const char* items;  // qty x price per document item
    const char* total;
    const char* expenses = "0";  // the order's accessory expenses
  };
  // Worked totals: 13 x 10 + 5 x 9 = 175, where the first and third lines merge and the cheaper
  // one stays apart. 1.125 + 0.625 = 1.75, and 1.75 x 4 + 2.375 x 8 = 7 + 19 = 26. With expenses,
  // 99.99 + 209.23 + 3.21 = 312.43.
  const Case cases[] = {
      {"one product at two prices",
       {{"P1", 10, 10}, {"P1", 5, 9}, {"P1", 3, 10}},
       "13x10,5x9",
       "175"},
      {"three-decimal quantities",
       {{"P1", 1.125, 4}, {"P2", 2.375, 8}, {"P1", 0.625, 4}},
       "1.75x4,2.375x8",
       "26"},
      // The per-unit expense shares the order keeps (6 decimals) summed to 3.2101: the document
      // bills 3.21, spread over its items to the cent, and its total is its titles' and vNF.
      {"accessory expenses spread to the cent",
       {{"P1", 3, 33.33}, {"P2", 7, 29.89}},
       "3x33.33,7x29.89",
       "312.43",
       "3.21"},
  };
  // The cases share one database, so the queries filter by the document or order of the current
  // case. The final check on reservations covers the whole Stock table, which works because each
  // case invoices its order completely.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string order = released_order(c.lines, {{30, 100}});
    // The expenses go straight onto the order's header after the release. They are passed as text
    // and cast to numeric, so 3.21 reaches the column exactly.
    conn().execute("UPDATE Sell_Order SET vivi_desp_acce = $1::numeric WHERE vivi_pkey = $2",
                   {db::Value(std::string(c.expenses)), db::Value(order)});
    std::string key;
    ASSERT_TRUE(invoice({order}, key)) << ::testing::PrintToString(host.dialog_texts());
    EXPECT_EQ(number("SELECT fiou_desp_acce FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {key}),
              c.expenses);
    // Two conditions hold together for the spread: the item shares add up to the header's
    // expenses, and no share has more than two decimals. Rounding alone would meet the second and
    // could miss the first.
    EXPECT_EQ(number("SELECT sum(fiot_desp_acc_rateado_valor) FROM Fiscal_Document_Out_Item"
                     " WHERE fiot_fiou_fkey = $1",
                     {key}),
              c.expenses);
    EXPECT_EQ(scalar("SELECT count(*) FROM Fiscal_Document_Out_Item WHERE fiot_fiou_fkey = $1"
                     " AND fiot_desp_acc_rateado_valor <> round(fiot_desp_acc_rateado_valor, 2)",
                     {key}),
              "0");
    // The total is checked in three places, the XML model, the document row and the sum of the
    // titles, because a cent lost in any one of them would make the document disagree with what is
    // charged.
    EXPECT_EQ(fiscal::nfe::xml::read_document_model(conn(), key).model.totals.total, c.total);
    EXPECT_EQ(scalar("SELECT string_agg(trim_scale(fiot_qty) || 'x' || trim_scale(fiot_unit_pric),"
                     " ',' ORDER BY fiot_sequ) FROM Fiscal_Document_Out_Item WHERE"
                     " fiot_fiou_fkey = $1",
                     {key}),
              c.items);
    EXPECT_EQ(number("SELECT fiou_valu FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {key}),
              c.total);
    EXPECT_EQ(
        number("SELECT sum(tore_valu) FROM Account_ToReceive WHERE tore_fiou_fkey = $1", {key}),
        c.total);
    EXPECT_EQ(scalar("SELECT count(*) FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1 AND"
                     " seli_qty_faturado <> seli_qty",
                     {order}),
              "0");
    EXPECT_EQ(number("SELECT sum(stoc_lock_qty) FROM Stock"), "0");
  }
}

// Shares are rounded to the cent one by one and then compared with the total. For 0.20 the three
// shares round to 0.07, which makes 0.21, so the last gives back a cent and becomes 0.06. With
// 33.333, 33.333 and 33.334 of 100 the shares make 99.99, and the missing cent is not added to any
// of them.
TEST(InstallmentSplit, SharesAreRoundedAndOnlyAnExcessIsTakenFromTheLast) {
  struct Case {
    std::vector<const char*> percentages;
    const char* total;
    std::vector<const char*> expected;
  };
  // In the last case half of 0.05 is 0.025, which goes up to 0.03; twice that exceeds the total by
  // 0.01, so the second share ends at 0.02. A half cent goes up here, unlike in the card fee
  // below, where 0.025 becomes 0.02.
  const Case cases[] = {
      {{"33.33", "33.33", "33.34"}, "100", {"33.33", "33.33", "33.34"}},
      {{"33.33", "33.33", "33.34"}, "0.20", {"0.07", "0.07", "0.06"}},
      {{"33.333", "33.333", "33.334"}, "100", {"33.33", "33.33", "33.33"}},
      {{"33.33", "33.33", "33.34"}, "0.02", {"0.01", "0.01", "0.01"}},
      {{"50", "50"}, "0.05", {"0.03", "0.02"}},
  };
  for (const Case& c : cases) {
    // parse returns something that has to be dereferenced, so the literals in the table must be
    // valid amounts. Both sides are formatted with two decimals, so a failure prints readable
    // values.
    std::vector<vb::Currency> percentages;
    for (const char* p : c.percentages) percentages.push_back(*vb::Currency::parse(p));
    std::vector<std::string> got;
    for (vb::Currency v : installment_values(percentages, *vb::Currency::parse(c.total))) {
      got.push_back(v.to_fixed(2));
    }
    std::vector<std::string> expected;
    for (const char* e : c.expected) expected.push_back(vb::Currency::parse(e)->to_fixed(2));
    EXPECT_EQ(got, expected) << "total " << c.total;
  }
}

TEST(CardFee, IsRoundedToTheEvenCent) {
  struct Case {
    const char *value, *rate, *fee;
  };
  // The fee is value x rate / 100. Two cases fall exactly on half a cent and settle the rounding
  // rule; 33.33 at 3.33 gives 1.109889, an ordinary rounding to 1.11.
  const Case cases[] = {
      {"100", "2.5", "2.50"},
      {"0.5", "5", "0.02"},  // 0.025 goes down to the even cent
      {"1.5", "5", "0.08"},  // 0.075 goes up to the even cent
      {"33.33", "3.33", "1.11"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(card_fee(*vb::Currency::parse(c.value), *vb::Currency::parse(c.rate)).to_fixed(2),
              c.fee)
        << c.value << " at " << c.rate;
  }
}

TEST_F(InvoicingRunTest, HeaderTakesTheOrdersMemosReferencesAndTransport) {
  conn().execute(
      "INSERT INTO Carrier (carr_pkey, carr_desc, carr_stat) VALUES ('T1', 'Transportes', 'MG')");
  // concat_ws skips NULL arguments, which would shift the remaining fields, so fiou_jo22 is turned
  // into the word null to keep its place. The angle brackets make leading and trailing spaces
  // visible in the address and the plate.
  const auto header = [&](const std::string& key) {
    return scalar(
        "SELECT concat_ws('|', fiou_memo, fiou_memo2, fiou_memo_interno, fiou_pedido_nosso,"
        " fiou_pedido_cliente, fiou_carr_stat, '<' || fiou_carr_adrr || '>',"
        " '<' || fiou_carr_placa || '>', trim_scale(fiou_carr_qty),"
        " trim_scale(fiou_carr_peso_brut), trim_scale(fiou_carr_peso_liqu),"
        " COALESCE(fiou_jo22, 'null')) FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
        {key});
  };
  struct Case {
    const char* name;
    int memo1, memo2, internal;
    const char* memos;  // fiou_memo|fiou_memo2|fiou_memo_interno
  };
  const Case cases[] = {
      {"every switch off gives empty memos", 0, 0, 0, "||"},
      {"the orders' memos joined, a NULL one adds only its separator; the internal memo is the "
       "first order's",
       1, 1, 1, "A-|A-|A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The switches belong to the movement type, not to the order, so they are set again for each
    // case before its orders are invoiced.
    conn().execute(
        "UPDATE Moviment_Type SET moty_vivi_to_memo1 = $1, moty_vivi_to_memo2 = $2,"
        " moty_vivi_to_memo_interno = $3 WHERE moty_pkey = 'VENDA'",
        {c.memo1, c.memo2, c.internal});
    const std::string a = released_order({{"P1", 1}});
    const std::string b = released_order({{"P2", 1}});
    // The padding is deliberate: the address is expected trimmed, as <Rua X>, while the plate
    // keeps its trailing spaces. The blank state forces the run to look up carrier T1, which is
    // registered in MG.
    conn().execute(
        "UPDATE Sell_Order SET vivi_memo = 'A', vivi_docu_numb = '7', vivi_pedi_refe = NULL,"
        " vivi_carr_fkey = 'T1', vivi_carr_stat = ' ', vivi_carr_adrr = ' Rua X  ',"
        " vivi_carr_placa = 'ABC1234  ', vivi_carr_qty = 2, vivi_carr_peso_brut = NULL,"
        " vivi_carr_peso_liqu = 1.5 WHERE vivi_pkey = $1;",
        {a});
    // The second order complements the first: volumes 2 + 3 = 5, gross weight NULL + 4 = 4 and net
    // weight 1.5 + NULL = 1.5. A NULL must count as zero, or it would wipe out the whole sum.
    conn().execute(
        "UPDATE Sell_Order SET vivi_memo = NULL, vivi_docu_numb = ' ', vivi_pedi_refe = NULL,"
        " vivi_carr_qty = 3, vivi_carr_peso_brut = 4, vivi_carr_peso_liqu = NULL"
        " WHERE vivi_pkey = $1",
        {b});
    conn().execute(
        "UPDATE Sell_Order_Iten SET seli_cust_invo = 'PC-' || seli_prod_fkey WHERE"
        " seli_vivi_fkey IN ($1, $2)",
        {a, b});
    std::string key;
    ASSERT_TRUE(invoice({a, b}, key)) << ::testing::PrintToString(host.dialog_texts());
    // Our numbers keep the separator of a blank one; without customer references, the items'
    // purchase orders; the carrier's state from its register; volumes and weights summed.
    EXPECT_EQ(header(key),
              std::string(c.memos) + "|7/|PC-P1/PC-P2|MG|<Rua X>|<ABC1234  >|5|4|1.5|null");
  }
}

TEST_F(InvoicingRunTest, ReleaseRequestsGiveVolumesAndNotesElseTheRedispatchMemoFollows) {
  // Requests 71 and 72 give 3 + 2 = 5 volumes and 10.5 + 4 = 14.5 gross, and their missing net
  // weights count as 0. PALETE and BETA win because they sort after CAIXA and ALFA. R1 has a CNPJ
  // and an empty complement, R2 a CPF and a complement, so between them they cover the optional
  // pieces of the redispatch memo.
  conn().execute(
      "UPDATE Moviment_Type SET moty_vivi_to_memo1 = 1, moty_vivi_to_memo_interno = 1 WHERE"
      " moty_pkey = 'VENDA';"
      "INSERT INTO Solicitacao_Liberacao (solbp_id, solbp_quantidade, solbp_peso_bruto,"
      " solbp_peso_liquido, solbp_especie, solbp_observacoes_nota, solbp_observacoes_internas)"
      " VALUES (71, 3, 10.5, NULL, 'CAIXA', 'ALFA', NULL), (72, 2, 4, NULL, 'PALETE', 'BETA',"
      " NULL);"
      "INSERT INTO Carrier (carr_pkey, carr_desc, carr_adrr, carr_numb, carr_comp, carr_neib,"
      " carr_zip, carr_city, carr_stat, carr_docu_01, carr_phon) VALUES ('R1', 'Rápido D''Oeste',"
      " 'Rua A', '10', '', 'Centro', '13.000-000', 'Campinas', 'SP', '12.345.678/0001-95',"
      " '(19) 3333-0000'), ('R2', 'Leve', 'Rua B', '5', 'sala 2', 'Vila', '1', 'Jundiaí', 'SP',"
      " '123.456.789-09', '11 ')");
  const auto header = [&](const std::string& key) {
    return scalar(
        "SELECT concat_ws('|', trim_scale(fiou_carr_qty), fiou_carr_espe,"
        " trim_scale(fiou_carr_peso_brut), trim_scale(fiou_carr_peso_liqu), fiou_memo,"
        " fiou_memo_interno) FROM Fiscal_Document_Out WHERE fiou_pkey = $1",
        {key});
  };
  // The order's own 9 volumes and its memo differ from anything in the requests, so a header that
  // took them from the wrong source would be noticed.
  const auto order_with_memo = [&](const char* redispatch) {
    const std::string o = released_order({{"P1", 1}});
    conn().execute(
        "UPDATE Sell_Order SET vivi_memo = 'Memo', vivi_carr_qty = 9,"
        " vivi_redespacho_carr_fkey = $2 WHERE vivi_pkey = $1",
        {o, redispatch});
    return o;
  };

  // The requests' sums and greatest texts; their internal observation empties the internal
  // memo; and no redispatch memo with requests, whatever the setting.
  setting("FAT_MEMO_REDESPACHO", "1");
  std::string key;
  std::vector<std::string> requests = {"71", "72"};
  bool more = false;
  // Faturar is called directly because the requests have to be passed in. The order has a
  // redispatch carrier and the setting is on, yet the memo must be just BETA.
  ASSERT_TRUE(run.Faturar({order_with_memo("R1")}, key, true, requests, more))
      << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(header(key), "5|PALETE|14.5|0|BETA|");

  struct Case {
    const char* name;
    const char* setting;
    const char* mask;
    const char* carrier;
    const char* memo;
  };
  // A non-empty mask replaces the fixed form. Placeholders match by exact case, so @Telefone stays
  // while @telefone becomes the phone, and @cnpj leaves empty parentheses for a CPF. The mask's
  // leading space and the phone's trailing one do not reach the memo, whereas the fixed form keeps
  // the phone's space before its bracket.
  const Case cases[] = {
      {"the fixed form, laid-out CNPJ, no empty complement", "1", "", "R1",
       "Memo[Redespacho FOB: Rápido D'Oeste - Rua A, 10 - Centro - CEP: 13.000-000 -"
       " Campinas/SP - CNPJ: 12.345.678/0001-95 - Fone: (19) 3333-0000]"},
      {"a CPF gives no CNPJ piece; the phone as stored", "1", "", "R2",
       "Memo[Redespacho FOB: Leve - Rua B, 5 - sala 2 - Vila - CEP: 1 - Jundiaí/SP - Fone: 11 ]"},
      {"the mask's placeholders, a CPF as no CNPJ, a placeholder in other case kept", "1",
       " @razaosocial (@cnpj) @Telefone @telefone", "R2", "MemoLeve () @Telefone 11"},
      {"the setting off", "0", "", "R1", "Memo"},
      {"a carrier not registered", "1", "", "NOPE", "Memo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both settings are written in every case, so none inherits the switch or the mask of the one
    // before.
    setting("FAT_MEMO_REDESPACHO", c.setting);
    setting("ERP_FAT_MEMO_REDESPACHO_MASK", c.mask);
    std::string made;
    ASSERT_TRUE(invoice({order_with_memo(c.carrier)}, made));
    EXPECT_EQ(scalar("SELECT fiou_memo FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {made}),
              c.memo);
  }
}

TEST_F(InvoicingRunTest, TheBranchDialogChoosesTheBillingBranchOrGivesTheRunUp) {
  conn().execute(
      "INSERT INTO Site (site_pkey, site_ente, site_site, site_code, site_stat, site_alia) VALUES"
      " ('01002', '01', '002', '002', 'SP', 'Filial Dois') ON CONFLICT (site_pkey) DO NOTHING;"
      "UPDATE Site SET site_alia = 'Matriz' WHERE site_pkey = '01001'");
  setting("FAT_CHANGE_SITE", "1");
  invoicing::install_run_dialogs();  // the branch dialog, as the program's start installs it
  // Two footprints are taken, before and after the release. The cancelled run must match the
  // second; that the two differ proves that the footprint notices a change to an order at all.
  const std::string before = footprint();
  const std::string order = released_order({{"P1", 1}});
  const std::string released = footprint();

  // Closed without confirming: the run ends false with no message of its own, nothing written.
  std::string offered;
  // The handler runs while the dialog is open inside the run, so it has to end the dialog itself.
  // The cast relies on the handler being registered under that form's name.
  host.on_modal("frmGeneric_Combo", [&](ui::Form& f) {
    auto& d = static_cast<frmGeneric_Combo&>(f);
    offered = vb::Trim(d.cboGeneric.Text());
    d.cmdFechar.user_click();
  });
  std::string key;
  EXPECT_FALSE(invoice({order}, key));
  EXPECT_EQ(offered.substr(0, 6), "Matriz");  // the order's own branch is the one offered
  EXPECT_TRUE(host.dialog_texts().empty()) << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(footprint(), released);
  EXPECT_NE(released, before);

  // This handler takes over for the next run. Index 1 is the second entry of the list, the branch
  // 01002 inserted above, whose site code 002 must appear on the document.
  host.on_modal("frmGeneric_Combo", [&](ui::Form& f) {
    auto& d = static_cast<frmGeneric_Combo&>(f);
    d.cboGeneric.user_select(1);
    d.cmdOk.user_click();
  });
  // The same order is invoiced again without a new release, which shows that giving up left its
  // released quantities usable.
  ASSERT_TRUE(invoice({order}, key)) << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(scalar("SELECT fiou_site FROM Fiscal_Document_Out WHERE fiou_pkey = $1", {key}), "002");
}

TEST_F(InvoicingRunTest, ACardTitleBearsItsFeeAndTermTitlesGoToTheDaysLog) {
  conn().execute(
      "INSERT INTO Moviment_Finance_Type (mofi_pkey, mofi_valo_liquid) VALUES ('TAXA', -1)");
  // The payment type carries all that the fee needs: the rate of 2.5, the finance type TAXA and
  // ADM as the party to be paid.
  conn().execute(
      "INSERT INTO Account (acco_pkey, acco_desc, acco_default) VALUES ('CC1', 'Geral', 1);"
      "INSERT INTO Account_Payment_Type (acpa_pkey, acpa_nome, acpa_taxa_mofi_fkey,"
      " acpa_taxa_percentual, acpa_cartao, acpa_taxa_dist_fkey, acpa_taxa_cafl_fkey) VALUES"
      " ('CARD', 'Cartão', 'TAXA', 2.5, true, 'ADM', 'CF1')");
  // 4 x 25 = 100, and 2.5% of it is 2.50, so the title keeps its face value of 100 with a net
  // value of 97.5.
  const std::string order = released_order({{"P1", 4, 25}});
  conn().execute("UPDATE Sell_Order_ToReceive SET seto_acpa_fkey = 'CARD'");
  std::string key;
  ASSERT_TRUE(invoice({order}, key)) << ::testing::PrintToString(host.dialog_texts());
  EXPECT_EQ(scalar("SELECT trim_scale(tore_valu) || '/' || trim_scale(tore_valu_liqu) || '/' ||"
                   " tore_acpa_fkey FROM Account_ToReceive"),
            "100/97.5/CARD");
  EXPECT_EQ(scalar("SELECT count(*) FROM Invoice_Moviment_Day WHERE invd_fiou_fkey = $1", {key}),
            "1");
  // The administrator's fee is owed to it as a payable of the title, in the same unit.
  EXPECT_EQ(scalar("SELECT p.topa_dist_fkey || '/' || trim_scale(p.topa_valu) FROM Account_ToPay p"
                   " JOIN Account_ToReceive t ON t.tore_pkey = p.topa_taxa_tore_fkey"),
            "ADM/2.5");
}

TEST_F(InvoicingRunTest, BadInputStopsTheRunWithItsMessageAndNothingWritten) {
  // setup receives the order's key and spoils either that order or a table-wide setting; message
  // is the full text that the user must see.
  struct Case {
    const char* what;
    std::function<void(const std::string& order)> setup;
    std::string message;
  };
  const Case cases[] = {
      {"CFOP not registered",
       [&](const std::string&) {
         conn().execute("UPDATE Moviment_Type SET moty_cfop_code = '5999'");
       },
       cfop_not_registered_message("5999")},
      {"settlement setting not numeric",
       [&](const std::string&) { setting("SELLER_QUITAR_DUPLICATA_AV", "sim"); },
       "A configuração \"SELLER_QUITAR_DUPLICATA_AV\" deve ser um número (valor atual: \"sim\"). "
       "Nada foi faturado."},
      {"negative dimension",
       [&](const std::string& o) {
         conn().execute(
             "UPDATE Sell_Order_Iten SET seli_comprimento = -1 WHERE seli_vivi_fkey = $1", {o});
       },
       "O item \"P1\" do pedido tem comprimento ou largura nulos ou negativos. Corrija as medidas "
       "do item; nada foi faturado."},
      {"order without customer",
       [&](const std::string& o) {
         conn().execute("UPDATE Sell_Order SET vivi_cust_fkey = NULL WHERE vivi_pkey = $1", {o});
       },
       "O pedido não tem cliente: informe o cliente do pedido antes de faturá-lo."},
      {"order without items",
       [&](const std::string& o) {
         conn().execute("DELETE FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1", {o});
       },
       kNoItemsMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first two cases change data that is not tied to an order, so both are restored here;
    // otherwise the CFOP case would stop all the later ones with its own message.
    conn().execute("DELETE FROM VOQ_Setting WHERE sett_pkey = 'SELLER_QUITAR_DUPLICATA_AV'");
    conn().execute("UPDATE Moviment_Type SET moty_cfop_code = '5102'");
    const std::string order = released_order({{"P1", 1, 10}});
    c.setup(order);
    // Taken after setup, so the damage done on purpose is part of the starting state and only
    // writes by the run would show.
    const std::string before = footprint();
    host.clear_dialogs();
    // The key starts with a marker, which shows that a refused run leaves the caller's variable
    // alone instead of clearing it.
    std::string key = "unchanged";
    host.answer(ui::vbOK);
    EXPECT_FALSE(invoice({order}, key));
    EXPECT_EQ(key, "unchanged");
    EXPECT_EQ(host.dialog_texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(footprint(), before);
  }
}

TEST_F(InvoicingRunTest, ACallersOpenTransactionIsReportedAndLeftToTheCaller) {
  const std::string order = released_order({{"P1", 1, 10}});
  const std::string before = footprint();
  // The scope opens its transaction before the run starts, so the run meets one that it does not
  // own. It must neither commit nor roll it back, which is why active() is checked before the
  // caller ends it.
  Marn_Generic::TransactionScope caller("Teste.Chamador()");
  std::string key;
  host.answer(ui::vbOK);
  EXPECT_FALSE(invoice({order}, key));
  EXPECT_FALSE(host.ended());
  EXPECT_EQ(host.dialog_texts(), std::vector<std::string>{kOpenTransactionMessage});
  EXPECT_TRUE(caller.active());
  caller.rollback();
  EXPECT_EQ(footprint(), before);
}

}  // namespace
}  // namespace invoicing::test
