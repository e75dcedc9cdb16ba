// The monthly billing pivots: their columns over a month range, one row per group with its
// months coloured and totalled, the footer, the stock balance of the product pivots, the date
// checks, a refresh while a fill runs, a failing filter, and the console's runner.
#include <gtest/gtest.h>

#include "analytics/pivots/pivot_store.h"
#include "analytics/screens/pivots/Cls_Qry.h"
#include "analytics/screens/pivots/billing_analyses.h"
#include "analytics/screens/pivots/ncm_cfop_summary.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/services/hook_registry.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/tests/session_test.h"
#include "invoicing/screens/console/frmManutNF_analyses.h"
#include "platform/db/error.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/ui_test/test_host.h"
#include "platform/vb/dates.h"
#include "security/rights/record_rights.h"

namespace analytics {
namespace {

// A host whose message loop can run what a click delivered meanwhile would run.
class YieldingHost : public ui_test::TestHost {
 public:
  // Holds work for the next do_events() to run in the middle of a fill; while it is empty, pumping
  // messages does nothing.
  std::function<void()> on_yield;
  void do_events() override {
    // The hook is emptied before it is called, so it runs once however often the fill yields, and
    // a do_events() reached from inside it cannot start it again.
    if (auto f = std::exchange(on_yield, nullptr)) f();
  }
};

// Seeds one small set of invoices, products and parties for the tests below, and renders the grid
// as text so that a whole pivot can be compared at once. The derived fixtures add to these rows,
// so a changed amount here also moves the totals expected there.
class BillingPivotsTest : public voq::test::SessionTest {
 protected:
  void SetUp() override {
    // The context is blanked before the base set-up and the sign-in fill it, so a value that one
    // test sets, such as Database in the NCM test, does not reach the next.
    Session() = SessionContext{};
    SessionTest::SetUp();
    sign_in();
    // The rows hold deliberate near-duplicates: two products described PARAFUSO, two sellers JOAO,
    // two regions SUL and two customers ALFA, which show whether a pivot groups by key or by text.
    // PA's stock of 5 plus 2 locked gives the expected balance of 7,00, and the 100 in the other
    // warehouse must stay out of it.
    conn().execute_script(
        "INSERT INTO Factory (fact_pkey, fact_code, fact_desc) VALUES ('01F1', 'F1', 'ACME '),"
        " ('01F2', 'F2', 'BETA');"
        "INSERT INTO Product_Type (tipr_code, tipr_desc) VALUES ('T1',"
        " 'REVENDA');"
        "INSERT INTO FamilyL1 (fal1_pkey, fal1_desc) VALUES ('01A', 'FERRAGENS');"
        "INSERT INTO FamilyL2 (fal2_pkey, fal2_desc, fal2_fal1_fkey) VALUES ('01AB', 'FIXAÇÃO',"
        " '01A');"
        "INSERT INTO FamilyL3 (fal3_pkey, fal3_desc, fal3_fal2_fkey) VALUES"
        " ('01ABCDEFGHIJKLM', 'PARAFUSOS', '01AB'), ('01ABD', 'PORCAS', '01AB');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_fact_fkey,"
        " prod_tipr_fkey, prod_fal3_fkey, prod_buy__pric) VALUES"
        " ('PA', ' 10 ', 'PARAFUSO', 'UN', '01F1', 'T1', '01ABCDEFGHIJKLM', 2),"
        " ('PB', '20', 'PARAFUSO', 'CX', '01F2', NULL, '01ABD', 3),"
        " ('PC', '30', 'SEM FABRICANTE', 'UN', NULL, NULL, '01ABD', 1);"
        "INSERT INTO Distributor_Product (disp_pkey, disp_prod_fkey, disp_refe) VALUES"
        " ('D1', 'PA', 'REF-A');"
        "INSERT INTO Stock (stoc_prod_fkey, stoc_almx_fkey, stoc_actu_qty, stoc_lock_qty) VALUES"
        " ('PA', '11111111-1111-1111-1111-111111111111', 5, 2), ('PA', 'OUTRO', 100, 0);"
        "INSERT INTO Seller (sell_pkey, sell_alia) VALUES ('S1', 'JOAO'), ('S2', 'JOAO');"
        "INSERT INTO Region (regi_pkey, regi_desc) VALUES ('R1', 'SUL'), ('R2', 'SUL');"
        "INSERT INTO Customer (cust_pkey, cust_code, cust_desc, cust_alia, cust_stat, cust_city,"
        " cust_sell_fkey, cust_regi_fkey) VALUES"
        " ('C1', '000001', 'ALFA', 'ALFA', 'SP', 'SANTOS', 'S1', 'R1'),"
        " ('C2', '000002', 'ALFA', 'ALFA 2', 'RJ', 'RIO', NULL, 'R2');"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_venda, moty_gera_nota)"
        " VALUES ('VEND', 'VEND', 'VENDA', 1, 1);");
    // March: PA 10 x 1,50 to C1 by S1 and PB 2 x 1,00 to C2 by S2; May: PA 1 x 20 to C2 with
    // no seller; April: nothing of PA, 0,004 of PB; a cancelled document and a product without
    // a manufacturer.
    document("N1", "C1", "S1", "2024-03-05", "4", "SANTOS", "SP");
    // The last second of 31 March must still fall in March. The delivery city is SANTOS as on N1
    // but the state is RJ, which gives the city pivot one city with two states.
    document("N2", "C2", "S2", "2024-03-31 23:59:59", "4", "SANTOS", "RJ");
    document("N3", "C2", nullptr, "2024-05-10", "4", "RIO", "RJ");
    document("N4", "C1", "S1", "2024-04-02", "4", "SANTOS", "SP");
    document("N5", "C1", "S1", "2024-04-02", "6", "SANTOS", "SP");
    item("I1", "N1", "PA", "10", "1.5");
    item("I2", "N2", "PB", "2", "1");
    item("I3", "N3", "PA", "1", "20");
    // An amount below one cent: the product value pivot shows it as a billed R$ 0,00, while the
    // manufacturer pivot shows a plain 0,00 as for an empty month.
    item("I4", "N4", "PB", "1", "0.004");
    item("I5", "N5", "PA", "1", "999");
    // PC has neither manufacturer nor product type, so its 50 appears only in pivots that do not
    // need the manufacturer, such as product type and family.
    item("I6", "N1", "PC", "1", "50");
  }
  void document(const char* key, const char* customer, const char* seller, const char* when,
                const char* status, const char* city, const char* state) {
    // The key serves as the document number too, and a null seller is stored as SQL NULL. The
    // movement type is fixed to VEND, the one type that the base set-up creates.
    conn().execute(
        "INSERT INTO Fiscal_Document_Out (fiou_pkey, fiou_docu_numb, fiou_cust_fkey,"
        " fiou_sell_fkey, fiou_date, fiou_moty_fkey, fiou_stat, fiou_deli_city, fiou_deli_stat)"
        " VALUES ($1, $1, $2, $3, $4::timestamp, 'VEND', $5, $6, $7)",
        {db::Value(key), db::Value(customer), seller ? db::Value(seller) : db::Value::null(),
         db::Value(when), db::Value(status), db::Value(city), db::Value(state)});
  }
  void item(const char* key, const char* doc, const char* product, const char* qty,
            const char* price) {
    // Quantity and price travel as text and are cast to numeric by the server, so values such as
    // 0.004 arrive exactly, without a binary rounding. Manufacturer and tax columns stay unset
    // here; the derived fixtures fill them afterwards.
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey, fiot_qty,"
        " fiot_unit_pric) VALUES ($1, $2, $3, $4::numeric, $5::numeric)",
        {db::Value(key), db::Value(doc), db::Value(product), db::Value(qty), db::Value(price)});
  }
  // The printed documents of March to May 2024, as the console's filter admits them.
  static pivots::Filter period() {
    // The upper bound is exclusive, so all of 31 May is admitted whatever the time of day. The
    // text uses $1 to $3, so a condition appended to it has to number its own parameters from $4.
    return {"fiou_date >= $1 AND fiou_date < $2 AND fiou_stat = $3",
            {db::Value(vb::DateSerial(2024, 3, 1)), db::Value(vb::DateSerial(2024, 6, 1)),
             db::Value("4")}};
  }
  // Returns an optional because the pivots also accept a missing date, which they answer with a
  // message.
  static std::optional<vb::DateTime> day(int y, int m, int d) { return vb::DateSerial(y, m, d); }
  // The visible cells of each row, "|"-separated; the footer last after "=".
  std::string shown(bool with_footer = true) {
    std::string out;
    const auto line = [this](const ui::ReportRecord& r) {
      std::string s;
      bool first = true;
      for (int c = 0; c < grid.Columns().Count(); ++c)
        if (grid.Columns().Column(c).Visible()) {
          // The separator depends on the first visible cell and not on index 0, since a hidden
          // column adds neither text nor a separator.
          s += (first ? "" : "|") + r.Item(c).display_text();
          first = false;
        }
      return s + "\n";
    };
    for (int r = 0; r < grid.Records().Count(); ++r) out += line(grid.Records().Record(r));
    if (with_footer)
      for (int r = 0; r < grid.FooterRecords().Count(); ++r)
        out += "=" + line(grid.FooterRecords().Record(r));
    return out;
  }
  // Unlike shown(), this includes hidden columns, so a caption list that ends in "|" reveals a
  // last column without a caption, such as the one that carries the row's key.
  std::string captions() {
    std::string out;
    for (int c = 0; c < grid.Columns().Count(); ++c)
      out += (c ? "|" : "") + grid.Columns().Column(c).Caption();
    return out;
  }
  YieldingHost host;
  // Declared before the grid, which is built with its address; members are destroyed in reverse
  // order, so the grid goes first.
  ui::Form owner{"owner"};
  ui::ReportControl grid{&owner, "rptNF_Cons"};
};

TEST_F(BillingPivotsTest, ProductValuePivotLaysOutMonthsTotalsStockAndKeys) {
  // Only the months of the two dates count for the columns: 15 March to 10 May still gives three
  // whole months, and N1 of 5 March is included. The averages divide by those three months, so
  // PA's 35,00 gives 11,67 even though April had no sale.
  Cls_Qry().Qry_Media_Faturamento_Total(grid, day(2024, 3, 15), day(2024, 5, 10), period());
  EXPECT_EQ(captions(),
            "Código|Ref. Fornecedor|Produto|UN|Fabricante|Tipo de Produto|03/2024|04/2024|05/2024|"
            "Total|Média|Saldo Físico|");
  // The last column holds the product key, out of the user's sight but readable from the record.
  EXPECT_FALSE(grid.Columns().Column(12).Visible());
  // Two products of one description stay two rows; the product without a manufacturer and the
  // cancelled document count nowhere; PB's 0,004 of April counts as billed here.
  EXPECT_EQ(shown(),
            "10|REF-A|PARAFUSO|UN|ACME|REVENDA|R$ 15,00|0,00|R$ 20,00|R$ 35,00|R$ 11,67|7,00\n"
            "20||PARAFUSO|CX|BETA|<NÃO DEFINIDO>|R$ 2,00|R$ 0,00|0,00|R$ 2,00|R$ 0,67|0,00\n"
            "=|||||||||R$ 37,00|R$ 12,33|\n");
  const ui::ReportRecord& pa = grid.Records().Record(0);
  EXPECT_EQ(pa.Item(12).Value().text_or_empty(), "PA");
  // April had no sale of PA, so its cell takes the colour of an unbilled month and normal weight,
  // while March below takes the other colour and bold.
  EXPECT_EQ(pa.Item(7).ForeColor(), 255);
  EXPECT_FALSE(pa.Item(7).Bold());
  EXPECT_EQ(pa.Item(6).ForeColor(), 32768);
  EXPECT_TRUE(pa.Item(6).Bold());
  EXPECT_EQ(pa.Item(2).ButtonCaption(), "Detalhar");
  EXPECT_TRUE(grid.FooterRecords().Record(0).Item(10).Bold());
}

TEST_F(BillingPivotsTest, QuantityPivotShowsUpToFourDecimalsAndTotalsWithTwo) {
  // PA's March quantity becomes 10 + 1,2345 = 11,2345: the month cell keeps four decimals, while
  // total and average round to 11,23. The footer adds the unrounded figures, 11,2345 + 2 =
  // 13,2345, and shows 13,23.
  item("I7", "N2", "PA", "1.2345", "1");
  // The filter still admits April and May, but the range has only March. The piece of PA billed in
  // May must therefore be missing from the total.
  Cls_Qry().Qry_Media_Faturamento_Qtde(grid, day(2024, 3, 1), day(2024, 3, 31), period());
  EXPECT_EQ(shown(),
            "10|REF-A|PARAFUSO|UN|ACME|REVENDA|11,2345|11,23|11,23|7,00\n"
            "20||PARAFUSO|CX|BETA|<NÃO DEFINIDO>|2,00|2,00|2,00|0,00\n"
            "=|||||||13,23|13,23|\n");
  // The quantity pivot offers no "Detalhar" button on the product, unlike the value pivot.
  EXPECT_EQ(grid.Records().Record(0).Item(2).ButtonCaption(), "");
}

// The product pivots sum by month and product before reading the products' texts; they give
// what the one grouped read over every joined item gives, cent for cent and in its order: two
// products of one description, an item naming its product in another case, an item without a
// product type, a filter over the joined tables.
TEST_F(BillingPivotsTest, ProductPivotsMatchTheOneGroupedReadOfTheItems) {
  // The lower-case key must join PA's group and not open a second one; its 3 x 0,333 adds 0,999 to
  // PA's March.
  item("I7", "N2", "pa", "3", "0.333");
  // 0,0001 x 7,77 is 0,000777, which becomes 0,0008 at four decimals. It shows a difference if the
  // pivot rounds at another point or to another scale than the reference query.
  item("I8", "N4", "PA", "0.0001", "7.77");
  // Descriptions and keys that sort apart by case: listed in the order of their texts
  // ignoring case, the key breaking a tie.
  conn().execute(
      "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_fact_fkey)"
      " VALUES ('PD', '40', 'arruela', 'UN', '01F2'), ('P0', '50', 'Parafuso', 'UN', '01F1')");
  item("I9", "N1", "pd", "1", "2");
  item("I10", "N3", "p0", "2", "3");
  // D0 sorts before the D1 of the base set-up, so PA's supplier reference changes from REF-A to
  // REF-0: the lowest disp_pkey wins, also when the row names the product as "pa".
  conn().execute(
      "INSERT INTO Distributor_Product (disp_pkey, disp_prod_fkey, disp_refe) VALUES"
      " ('D0', 'pa', 'REF-0'), ('D2', 'PB', 'REF-B')");
  // Flattens a query's result into text, one line per row, so that row order and field order are
  // compared along with the values. It must format as opened() does below, or equal results would
  // look different.
  const auto rows = [this](const std::string& sql, const pivots::Filter& f) {
    std::string out;
    for (db::Recordset rs = conn().open(sql, f.params); !rs.EOF_(); rs.MoveNext()) {
      for (int c = 0; c < rs.field_count(); ++c)
        out += (c ? "|" : "") + rs.Fields(c).Value().text_or_empty();
      out += "\n";
    }
    return out;
  };
  const auto opened = [this](pivots::Grouping g, const pivots::Filter& f) {
    std::string out;
    for (db::Recordset rs = pivots::open_pivot(conn(), {g}, f); !rs.EOF_(); rs.MoveNext()) {
      for (int c = 0; c < rs.field_count(); ++c)
        out += (c ? "|" : "") + rs.Fields(c).Value().text_or_empty();
      out += "\n";
    }
    return out;
  };
  // Builds the reference query with the measure and the filter text put in, leaving the filter's
  // parameters to be bound when it is opened. The product key is upper-cased in the output because
  // a group may hold it in both cases, and either could be returned.
  const auto grouped = [](const char* measure, const pivots::Filter& f) {
    return std::string(
               "SELECT EXTRACT(YEAR FROM fiou_date)::int, EXTRACT(MONTH FROM fiou_date)::int,"
               " upper(fiot_prod_fkey::text), btrim(MAX(prod_bar__code))::text, COALESCE((SELECT"
               " disp_refe FROM Distributor_Product WHERE disp_prod_fkey = fiot_prod_fkey ORDER BY"
               " disp_pkey LIMIT 1), '')::text, MAX(prod_desc)::text, MAX(prod_unit)::text,"
               " btrim(MAX(fact_desc))::text, COALESCE(MAX(tipr_desc), '<NÃO DEFINIDO>')::text, ") +
           measure +
           " FROM Fiscal_Document_Out_Item INNER JOIN Fiscal_Document_Out Fiou ON fiot_fiou_fkey"
           " = Fiou.fiou_pkey INNER JOIN Customer ON fiou_cust_fkey = cust_pkey INNER JOIN"
           " Moviment_Type ON fiou_moty_fkey = moty_pkey INNER JOIN Product ON fiot_prod_fkey ="
           " prod_pkey INNER JOIN Factory ON prod_fact_fkey = fact_pkey LEFT JOIN Seller"
           " Seller_Fiou ON fiou_sell_fkey = Seller_Fiou.sell_pkey LEFT JOIN Product_Type ON"
           " prod_tipr_fkey = tipr_code WHERE " +
           f.text + " GROUP BY 1, 2, fiot_prod_fkey ORDER BY MAX(prod_desc), fiot_prod_fkey, 1, 2";
  };
  pivots::Filter by_seller = period();
  // Refers to two outer-joined tables, so the pivot has to join them before it sums. IS DISTINCT
  // FROM keeps products without a type, such as PB, where a plain <> against NULL would drop them.
  // N3 has no seller and falls out.
  by_seller.text += " AND Seller_Fiou.sell_pkey IS NOT NULL AND tipr_code IS DISTINCT FROM 'X'";
  for (const pivots::Filter& f : {period(), by_seller}) {
    SCOPED_TRACE(f.text);
    const std::string value = rows(grouped("ROUND(SUM(fiot_qty * fiot_unit_pric), 4)", f), f);
    EXPECT_EQ(opened(pivots::Grouping::ProductValue, f), value);
    EXPECT_EQ(opened(pivots::Grouping::ProductQuantity, f), rows(grouped("SUM(fiot_qty)", f), f));
    // Two empty or equally incomplete results would also be equal, so this makes sure that the
    // reference really holds PA's March row, with the trimmed bar code and the chosen supplier
    // reference.
    EXPECT_NE(value.find("2024|3|PA|10|REF-0|PARAFUSO|UN|ACME|REVENDA|"), std::string::npos)
        << value;
  }
}

TEST_F(BillingPivotsTest, GroupedPivotsCountTheirGroupsAndCutUnbilledMonths) {
  struct Case {
    const char* name;
    std::function<void(Cls_Qry&, ui::ReportControl&)> run;
    const char* rows;
  };
  const auto s = day(2024, 3, 1), e = day(2024, 5, 31);
  const pivots::Filter f = period();
  const Case cases[] = {
      {"manufacturer",
       [&](Cls_Qry& q, ui::ReportControl& g) {
         // BETA's 0,004 of April is shown as unbilled but still sits in the sums, where it is too
         // small to change the rounded total of R$ 2,00.
         q.Qry_Media_Faturamento_Fabricante_Total(g, s, e, f);
       },
       "F1|ACME|R$ 15,00|0,00|R$ 20,00|R$ 35,00|R$ 11,67\n"
       "F2|BETA|R$ 2,00|0,00|0,00|R$ 2,00|R$ 0,67\n=|||||R$ 37,00|R$ 12,33\n"},
      // The product without a manufacturer counts under its (missing) type.
      {"product type",
       [&](Cls_Qry& q, ui::ReportControl& g) {
         // PB and PC both lack a type and share one row: 2 + 50 = 52,00, and 52 / 3 = 17,33. PC's
         // 50 also lifts the footer from the 37,00 of the manufacturer pivot to 87,00.
         q.Qry_Media_Faturamento_Tipo_Produto_Total(g, s, e, f);
       },
       "N/A|<NÃO CLASSIFICADO>|R$ 52,00|0,00|0,00|R$ 52,00|R$ 17,33\n"
       "T1|REVENDA|R$ 15,00|0,00|R$ 20,00|R$ 35,00|R$ 11,67\n=|||||R$ 87,00|R$ 29,00\n"},
      // Two customers of one name stay apart, in key order; no footer average.
      {"customer",
       [&](Cls_Qry& q, ui::ReportControl& g) { q.Qry_Media_Faturamento_Cliente_Total(g, s, e, f); },
       "000001|ALFA|SP|SANTOS|R$ 15,00|0,00|0,00|R$ 15,00|R$ 5,00\n"
       "000002|ALFA|RJ|RIO|R$ 2,00|0,00|R$ 20,00|R$ 22,00|R$ 7,33\n=|||||||R$ 37,00|\n"},
      // One city of two states is one row; its state is the first month's.
      {"city",
       [&](Cls_Qry& q, ui::ReportControl& g) { q.Qry_Media_Faturamento_Cidade_Total(g, s, e, f); },
       "RIO|RJ|0,00|0,00|R$ 20,00|R$ 20,00|R$ 6,67\n"
       "SANTOS|SP|R$ 17,00|0,00|0,00|R$ 17,00|R$ 5,67\n=|||||R$ 37,00|\n"},
      // Two sellers of one alias add up on their one row; a document without a seller is not
      // counted by the document's seller.
      {"document seller",
       [&](Cls_Qry& q, ui::ReportControl& g) {
         // With false the seller is the one on the document: N1's 15 by S1 and N2's 2 by S2 make
         // 17,00. N3 has none, so its 20 is missing from the footer as well.
         q.Qry_Media_Faturamento_Vendedor_1_Total(false, g, s, e, f);
       },
       "JOAO|R$ 17,00|0,00|0,00|R$ 17,00|R$ 5,67\n=||||R$ 17,00|\n"},
      {"customer seller",
       [&](Cls_Qry& q, ui::ReportControl& g) {
         // With true the seller comes from the customer. C2 has none, so N2's 2 and N3's 20 go to
         // the placeholder row, although N2 itself names S2; nothing is lost and the footer is
         // 37,00 again.
         q.Qry_Media_Faturamento_Vendedor_1_Total(true, g, s, e, f);
       },
       "<SEM VENDEDOR ATRELADO>|R$ 2,00|0,00|R$ 20,00|R$ 22,00|R$ 7,33\n"
       "JOAO|R$ 15,00|0,00|0,00|R$ 15,00|R$ 5,00\n=||||R$ 37,00|\n"},
      // Two regions of one description add up; the document without a seller counts.
      {"region",
       [&](Cls_Qry& q, ui::ReportControl& g) { q.Qry_Media_Faturamento_Regiao_Total(g, s, e, f); },
       "SUL|R$ 17,00|0,00|R$ 20,00|R$ 37,00|R$ 12,33\n=||||R$ 37,00|\n"},
      {"carrier",
       [&](Cls_Qry& q, ui::ReportControl& g) {
         // None of the seeded documents names a carrier, so the whole 37,00 falls into the
         // placeholder row.
         q.Qry_Media_Faturamento_Transportadora_Total(g, s, e, f);
       },
       "<SEM TRANSPORTADORA DEFINIDA>|R$ 17,00|0,00|R$ 20,00|R$ 37,00|R$ 12,33\n=||||R$ 37,00|\n"},
      // Family codes lose their prefix and keep ten characters; replacement costs are now's.
      {"family 3",
       [&](Cls_Qry& q, ui::ReportControl& g) {
         // PA's 01ABCDEFGHIJKLM becomes ABCDEFGHIJ: the leading 01 goes first, then ten characters
         // are kept. PB and PC share family 01ABD, hence 2 + 50 = 52,00.
         q.Qry_Media_Faturamento_Familia_Total(g, s, e, f, 3, false);
       },
       "ABCDEFGHIJ|PARAFUSOS|R$ 15,00|0,00|R$ 20,00|R$ 35,00|R$ 11,67\n"
       "ABD|PORCAS|R$ 52,00|0,00|0,00|R$ 52,00|R$ 17,33\n=|||||R$ 87,00|R$ 29,00\n"},
      {"family 1 at replacement cost",
       [&](Cls_Qry& q, ui::ReportControl& g) {
         // The last argument replaces the sale price with the product's buying price. March is 10
         // x 2 for PA, 2 x 3 for PB and 1 x 1 for PC, 27 in all; April is 1 x 3 and May 1 x 2.
         // Level 1 joins both level 3 families under FERRAGENS.
         q.Qry_Media_Faturamento_Familia_Total(g, s, e, f, 1, true);
       },
       "A|FERRAGENS|R$ 27,00|R$ 3,00|R$ 2,00|R$ 32,00|R$ 10,67\n=|||||R$ 32,00|R$ 10,67\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The query object is new for each case but the grid is shared, so every run must also replace
    // the columns, rows and footer of the one before it.
    Cls_Qry q;
    c.run(q, grid);
    EXPECT_EQ(shown(), c.rows);
  }
  // A month below one cent is unbilled: red and not bold.
  Cls_Qry().Qry_Media_Faturamento_Fabricante_Total(grid, s, e, f);
  // Record 1 is BETA and item 3 its April cell, after code, description and March.
  const ui::ReportRecordItem& april = grid.Records().Record(1).Item(3);
  EXPECT_EQ(april.ForeColor(), 255);
  EXPECT_EQ(grid.Columns().Column(grid.Columns().Count() - 1).Caption(), "");
  EXPECT_EQ(grid.Records().Record(1).Item(grid.Columns().Count() - 1).Value().text_or_empty(),
            "01F2");
}

// An assembled product of BETA made with ACME's PA (and BETA's own PB) sold for 100 in March,
// with 13 of ICMS, PIS and COFINS.
class MakerPivotsTest : public BillingPivotsTest {
 protected:
  void SetUp() override {
    BillingPivotsTest::SetUp();
    // The kit holds two PA at a recorded cost of 0 and one PB at 7, so the item list has to fall
    // back on PA's buying price of 2. The closing UPDATE copies manufacturer, bar code and
    // description from the product to the items; without it with_makers() would admit no item,
    // since it filters on the copied manufacturer.
    conn().execute_script(
        "INSERT INTO Product_Mount (prmo_pkey) VALUES ('M1');"
        "INSERT INTO Product (prod_pkey, prod_bar__code, prod_desc, prod_unit, prod_fact_fkey,"
        " prod_prmo_fkey) VALUES ('PK', '40', 'KIT', 'UN', '01F2', 'M1');"
        "INSERT INTO Product_Mount_Iten (prmi_pkey, prmi_prmo_fkey, prmi_prod_fkey, prmi_qty,"
        " prmi_unit_cust) VALUES ('MI1', 'M1', 'PA', 2, 0), ('MI2', 'M1', 'PB', 1, 7);"
        "INSERT INTO Fiscal_Document_Out_Item (fiot_pkey, fiot_fiou_fkey, fiot_prod_fkey,"
        " fiot_qty, fiot_unit_pric, fiot_icms_valor, fiot_pis_valor, fiot_cofins_valor) VALUES"
        " ('IK', 'N1', 'PK', 1, 100, 10, 1, 2);"
        "UPDATE Fiscal_Document_Out_Item SET fiot_prod_fact_fkey = prod_fact_fkey,"
        " fiot_prod_bar__code = prod_bar__code, fiot_prod_desc = prod_desc FROM Product WHERE"
        " fiot_prod_fkey = prod_pkey;");
  }
  // The console's two filters: with the chosen manufacturers recorded on the items, without.
  static pivots::Filter with_makers() {
    pivots::Filter f = period();
    // Continues the numbering after the three parameters of period(); both keys travel as one
    // array literal in $4.
    f.text += " AND fiot_prod_fact_fkey = ANY($4::citext[])";
    f.params.emplace_back("{01F1,01F2}");
    return f;
  }
  // Counts the temporary tables whose name starts with temp_. The underscore is escaped because
  // LIKE would otherwise take it for any character.
  long work_tables() {
    return conn()
        .open(
            "SELECT count(*) FROM pg_class WHERE relpersistence = 't' AND relname LIKE"
            " 'temp\\_%'")
        .Fields(0)
        .Value()
        .to_long();
  }
  const std::vector<std::string> makers{"01F1", "01F2"};
};

TEST_F(MakerPivotsTest, IndirectSalesCountForTheComponentsMakerAndNeverTwiceForTheirOwn) {
  // ACME's March is 15 of its own plus the kit's whole 100, because PA is a component. BETA made
  // the kit, so it gets the 100 once, not again for its PB. The kit's taxes of 13 are charged to
  // both makers: 135 - 13 = 122 and 102 - 13 = 89. The footer therefore holds the kit's sale
  // twice.
  Cls_Qry().Qry_Media_Faturamento_Fabricante_Total_Direto_Indireto(
      grid, day(2024, 3, 1), day(2024, 5, 31), with_makers(), period(), makers, true);
  EXPECT_EQ(captions(),
            "Código|Fabricante|03/2024|04/2024|05/2024|Total Produtos|Média||ICMS/PIS/COFINS|"
            "Total Líquido");
  EXPECT_EQ(shown(),
            "F1|ACME|R$ 115,00|0,00|R$ 20,00|R$ 135,00|R$ 45,00|R$ 13,00|R$ 122,00\n"
            "F2|BETA|R$ 102,00|0,00|0,00|R$ 102,00|R$ 34,00|R$ 13,00|R$ 89,00\n"
            "=|||||R$ 237,00||R$ 26,00|R$ 211,00\n");
  EXPECT_EQ(work_tables(), 0);
}

TEST_F(MakerPivotsTest, TheItemListShowsEachCountedItemWithItsCostAndMargin) {
  Cls_Qry().Qry_Faturamento_Fabricante_Analitico_Direto_Indireto(
      grid, day(2024, 3, 1), day(2024, 5, 31), with_makers(), period(), makers, false);
  // Five direct items, namely I1 to I4 and the kit, plus the kit once more for ACME as maker of
  // its component. The cancelled I5 is out, and so is PC, which has no manufacturer.
  ASSERT_EQ(grid.Records().Count(), 6);
  std::string indirect;
  for (int r = 0; r < grid.Records().Count(); ++r) {
    const ui::ReportRecord& rec = grid.Records().Record(r);
    // Column 13 tells direct from indirect rows; only the indirect ones are collected, so a second
    // one would make the text below longer and fail the comparison.
    if (rec.Item(13).display_text() != "Indireto (Composição)") continue;
    for (int c : {0, 3, 4, 8, 9, 11}) indirect += rec.Item(c).display_text() + "|";
  }
  // The row carries the component's maker but the kit's bar code and price. The cost is 2 PA x 2 =
  // 4,00 and the margin is taken on that cost: (100 - 4) / 4 = 24, or 2.400%.
  EXPECT_EQ(indirect, "05/03/2024|ACME|40|100,00|4,00|2.400,00%|");
  EXPECT_FALSE(grid.Columns().Column(12).Visible());
  EXPECT_EQ(grid.FooterRecords().Record(0).Item(8).display_text(), "R$ 237,00");
  EXPECT_EQ(work_tables(), 0);
  // A failing filter leaves no work table behind either.
  EXPECT_THROW(
      Cls_Qry().Qry_Faturamento_Fabricante_Analitico_Direto_Indireto(
          grid, day(2024, 3, 1), day(2024, 5, 31), {"no_such = 1", {}}, period(), makers, false),
      db::Error);
  EXPECT_EQ(work_tables(), 0);
}

// PA and PB of two NCMs (PC has none) billed under CFOP 5102 from branch 001; a return of PA
// received from a third party in March under 1202, and one entered in June.
class NcmCfopTest : public BillingPivotsTest {
 protected:
  void SetUp() override {
    BillingPivotsTest::SetUp();
    // PA's NCM has dots and PB's has none, and the CASE without ELSE leaves PC's NULL. ICMS is set
    // equal to the quantity, so the expected tax column can be read as pieces: PA 10 + 1 = 11, PB
    // 2 + 1 = 3. The June return lies outside the range and must not be counted.
    conn().execute_script(
        "UPDATE Product SET prod_fisc_clas = CASE prod_pkey WHEN 'PA' THEN '7318.15.00' WHEN"
        " 'PB' THEN '73181600' END;"
        "UPDATE Fiscal_Document_Out SET fiou_site = '001';"
        "UPDATE Fiscal_Document_Out_Item SET fiot_clas_fkey = '5102', fiot_icms_valor ="
        " fiot_qty;"
        "INSERT INTO Moviment_Type (moty_pkey, moty_code, moty_desc, moty_devo) VALUES"
        " ('DEVC', 'DEVC', 'DEVOLUÇÃO DE CLIENTE', 1);"
        "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_in___date) VALUES ('E1',"
        " '2024-03-10'), ('E2', '2024-06-01');"
        "INSERT INTO Fiscal_Document_In_Item (fiit_pkey, fiit_fiin_fkey, fiit_prod_fkey, fiit_qty,"
        " fiit_unit_pric, fiit_clas_fkey, fiit_moty_fkey, fiit_icms_credito_valor) VALUES"
        " ('EI1', 'E1', 'PA', 1, 10, '1202', 'DEVC', 1.2), ('EI2', 'E2', 'PA', 1, 99, '1202',"
        " 'DEVC', 9);");
  }
  void run() {
    // The condition names only columns of issued documents, so the received returns have to be
    // limited by the two dates.
    Cls_Qry().Qry_Faturamento_Resumo_NCM_CFOP(grid, day(2024, 3, 1), day(2024, 5, 31), period());
  }
  std::string rows() {
    std::string out;
    for (int r = 0; r < grid.Records().Count(); ++r) {
      const ui::ReportRecord& rec = grid.Records().Record(r);
      // Cells are read by index because shown() would skip the CFOP in column 2, which is hidden.
      for (int c : {0, 1, 2, 3, 4}) out += (c ? "|" : "") + rec.Item(c).display_text();
      out += "\n";
    }
    return out;
  }
};

TEST_F(NcmCfopTest, SumsPerNcmAndCfopUnderTheDocumentsBranchBesideThirdPartyReturns) {
  run();
  // The return stays on a line of its own as "De Terceiros" and is not deducted: PA keeps its full
  // 15 + 20 = 35,00 beside the 10,00 returned. Products without an NCM get a line with a blank
  // code.
  EXPECT_EQ(rows(),
            "MINHA EMPRESA||5102|R$ 50,00|R$ 1,00\n"
            "De Terceiros|7318.15.00|1202|R$ 10,00|R$ 1,20\n"
            "MINHA EMPRESA|7318.15.00|5102|R$ 35,00|R$ 11,00\n"
            "MINHA EMPRESA|73181600|5102|R$ 2,00|R$ 3,00\n");
  EXPECT_FALSE(grid.Columns().Column(2).Visible());
  EXPECT_EQ(grid.GroupsOrder().Count(), 1);
}

TEST_F(NcmCfopTest, OnlyTheRuvoInstallationAsksTheNcmsToLeaveOutAndOnlyTheRightChangesThem) {
  // The request for NCMs depends on this database name; the test above runs without it and meets
  // no dialog.
  Session().Database = "ruvo";
  const auto type = [](const char* text) {
    // Builds the handler for the modal memo: it checks the caption, replaces the text and saves,
    // as a user would.
    return [text](frmMemo& memo) {
      EXPECT_EQ(memo.Caption(), "Ignorar os NCM's abaixo:");
      memo.txtMemo.SetText(text);
      memo.cmdSave.user_click();
    };
  };
  // This first run is by a user without the right. The typed codes would remove PA and PB, yet all
  // four rows stay and the list is not stored; the user gets the access message instead.
  host.on_modal<frmMemo>(type("'7318.16.00', 731815"));
  host.answer(security::kAccessDeniedText, ui::vbOK);
  run();
  EXPECT_EQ(grid.Records().Count(), 4);
  EXPECT_EQ(Marn_Generic::GetSetting(pivots::kExcludedNcmSetting), "");
  // Grants the right to the signed-in user by looking up the function's key from its name, so the
  // second run may change the list.
  conn().execute(
      "INSERT INTO VOQ_Function_Security_User (fscu_cuse_fkey, fscu_fuse_fkey) SELECT $1,"
      " fuse_pkey FROM VOQ_Function_Security WHERE fuse_function_name = $2",
      {db::Value(Session().UserKey), db::Value(pivots::kExcludedNcmRight)});
  host.on_modal<frmMemo>(type("'7318.16.00'"));
  run();
  // PB is left out, and PC without an NCM while the list names one.
  EXPECT_EQ(rows(),
            "De Terceiros|7318.15.00|1202|R$ 10,00|R$ 1,20\n"
            "MINHA EMPRESA|7318.15.00|5102|R$ 35,00|R$ 11,00\n");
  // The setting keeps the text as typed, quotes and dots included; ncm_codes() normalises it when
  // it is read.
  EXPECT_EQ(Marn_Generic::GetSetting(pivots::kExcludedNcmSetting), "'7318.16.00'");
  // Quotes, blanks and dots are stripped, empty entries dropped and the order kept. This is what
  // lets '7318.16.00' match PB's undotted 73181600.
  EXPECT_EQ(pivots::ncm_codes(" '7318.16.00' , ,7318.15.00,'x'"),
            (std::vector<std::string>{"73181600", "73181500", "x"}));
}

TEST_F(BillingPivotsTest, TheWhereAmIBoardListsEachActiveCollaboratorsLatestNote) {
  // ANA has two notes and only the later may appear. BIA's newer K4 is of another category, so K3
  // counts. CAIO is inactive and DANI has no employee, so neither is listed although their notes
  // are the newest.
  conn().execute_script(
      "INSERT INTO Employee (empl_pkey, empl_desc, empl_inativo) VALUES ('E1', 'ANA', 0),"
      " ('E2', 'BIA', 0), ('E3', 'CAIO', 1);"
      "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_empl_fkey) VALUES ('U1', ' ANA ', 'E1'),"
      " ('U2', 'BIA', 'E2'), ('U3', 'CAIO', 'E3'), ('U4', 'DANI', NULL);"
      "INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_owner_cuse_fkey, crmf_data_inicio,"
      " crmf_crmc_fkey, crmf_memo) VALUES"
      " ('K1', 'U1', '2024-03-01 08:00', 'AAA', 'Onde Estou: CLIENTE X'),"
      " ('K2', 'U1', '2024-03-02 14:30:05', 'AAA', ' Onde Estou: ALMOÇO '),"
      " ('K3', 'U2', '2024-03-01 09:00', 'AAA', 'Onde Estou: FÁBRICA'),"
      " ('K4', 'U2', '2024-03-05 09:00', 'VIS', 'Onde Estou: OUTRA CATEGORIA'),"
      " ('K5', 'U3', '2024-03-09 09:00', 'AAA', 'Onde Estou: INATIVO'),"
      " ('K6', 'U4', '2024-03-09 09:00', 'AAA', 'Onde Estou: SEM FUNCIONÁRIO');");
  // The second pass shows that a refresh replaces the rows and does not append to them.
  for (int refresh = 0; refresh < 2; ++refresh) Cls_Qry().Qry_Onde_Estou(grid);
  std::string rows;
  for (int r = 0; r < grid.Records().Count(); ++r) {
    const ui::ReportRecord& rec = grid.Records().Record(r);
    // The hidden key in column 2 is read as well, to show which note was chosen; the memo text is
    // in the record's preview, not in a cell.
    rows += rec.Item(0).display_text() + "|" + rec.Item(1).display_text() + "|" +
            rec.Item(2).display_text() + "|" + rec.PreviewText() + "\n";
  }
  EXPECT_EQ(rows,
            "02/03/2024 14:30:05|ANA|K2|Onde Estou: ALMOÇO\n"
            "01/03/2024 09:00:00|BIA|K3|Onde Estou: FÁBRICA\n");
  EXPECT_TRUE(grid.PreviewMode());
  EXPECT_FALSE(grid.Columns().Column(2).Visible());
}

TEST_F(BillingPivotsTest, BadMonthsAreRefusedAndLeaveTheGridAsItWas) {
  // Fills the grid first, so that a refused request has something it could wrongly clear.
  Cls_Qry().Qry_Media_Faturamento_Fabricante_Total(grid, day(2024, 3, 1), day(2024, 3, 31),
                                                   period());
  const std::string before = shown();
  struct Case {
    std::optional<vb::DateTime> start, end;
    const char* message;
  };
  // The third pair is only a day apart but runs from April back to March: the check compares
  // months, not days.
  const Case cases[] = {{std::nullopt, day(2024, 3, 1), kInvalidDate},
                        {day(2024, 3, 1), std::nullopt, kInvalidDate},
                        {day(2024, 4, 1), day(2024, 3, 31), kReversedMonths}};
  for (const Case& c : cases) {
    host.answer(c.message, ui::vbOK);
    Cls_Qry().Qry_Media_Faturamento_Regiao_Total(grid, c.start, c.end, period());
    // The date check has to come before the grid is cleared, or the earlier pivot would be lost
    // here.
    EXPECT_EQ(shown(), before);
  }
  // Days of one month in any order are that month.
  Cls_Qry().Qry_Media_Faturamento_UF_Total(grid, day(2024, 3, 20), day(2024, 3, 5), period());
  EXPECT_EQ(captions(), "UF|03/2024|Total Produtos|Média");
  EXPECT_EQ(shown(),
            "RJ - RIO DE JANEIRO|R$ 2,00|R$ 2,00|R$ 2,00\n"
            "SP - SÃO PAULO|R$ 15,00|R$ 15,00|R$ 15,00\n=||R$ 17,00|\n");
}

TEST_F(BillingPivotsTest, ARefreshDuringAFillDoesNotStartASecondFill) {
  int nested = 0;
  host.on_yield = [&] {
    ++nested;
    // Asks for another pivot on the same grid while the outer fill is still running; the call has
    // to return without touching columns or rows.
    Cls_Qry().Qry_Media_Faturamento_Regiao_Total(grid, day(2024, 3, 1), day(2024, 5, 31), period());
  };
  Cls_Qry().Qry_Media_Faturamento_Fabricante_Total(grid, day(2024, 3, 1), day(2024, 5, 31),
                                                   period());
  // Proves that the fill did yield and the nested call was made; otherwise the checks below would
  // pass without having tested anything.
  EXPECT_EQ(nested, 1);
  // The region pivot would have left its own caption here and a single SUL row instead of the two
  // manufacturers.
  EXPECT_EQ(grid.Columns().Column(1).Caption(), "Fabricante");
  EXPECT_EQ(grid.Records().Count(), 2);
}

TEST_F(BillingPivotsTest, AFailingFilterReachesTheCallerWithTheBusyStateEnded) {
  // The column does not exist, so the error comes from the database once the pivot's query runs.
  const pivots::Filter bad{"no_such_column = $1", {db::Value("x")}};
  EXPECT_THROW(Cls_Qry().Qry_Media_Faturamento_Total(grid, day(2024, 3, 1), day(2024, 3, 31), bad),
               db::Error);
  EXPECT_EQ(host.mouse_pointer(), 0);
  // The grid is free for the next refresh.
  Cls_Qry().Qry_Media_Faturamento_Total(grid, day(2024, 3, 1), day(2024, 3, 31), period());
  EXPECT_EQ(grid.Records().Count(), 2);
}

TEST_F(BillingPivotsTest, TheConsoleRunsEachAnalysisOfItsListThroughTheInstalledRunner) {
  // Must come first: it installs the runner that billing_analyses() hands back below.
  install_billing_analyses();
  invoicing::BillingAnalysisRequest r;
  r.index = 17;
  r.analysis = "Faturamento Médio Mensal por Região";
  r.start = day(2024, 3, 1);
  r.end = day(2024, 5, 31);
  r.condition = {period().text, period().params};
  invoicing::billing_analyses()(grid, r);
  EXPECT_EQ(shown(false), "SUL|R$ 17,00|0,00|R$ 20,00|R$ 37,00|R$ 12,33\n");
  // Only the index changes and the analysis text still names the region, so the product pivot that
  // follows shows that the index makes the choice. Its six text columns and three months put
  // "Total" at column 9.
  r.index = 2;
  invoicing::billing_analyses()(grid, r);
  EXPECT_EQ(grid.Records().Count(), 2);
  EXPECT_EQ(grid.Columns().Column(9).Caption(), "Total");
}

}  // namespace
}  // namespace analytics
