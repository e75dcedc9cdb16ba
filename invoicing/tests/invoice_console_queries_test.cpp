#include <gtest/gtest.h>

#include <map>

#include "invoicing/console/console_filter.h"
#include "invoicing/tests/invoice_console_fixture.h"

namespace invoicing::test {
namespace {

using console::Conditions;
using console::ConsolePage;
using console::FilterPanel;
using console::Montar_Filtro;

class ConsoleQueriesTest : public InvoiceConsoleTest {
 protected:
  // Field `field` of each listed document, by key.
  std::map<std::string, std::string> synthetic(int field, const FilterPanel& panel = {}) {
    db::Recordset rs = console::open_synthetic(Montar_Filtro(panel));
    EXPECT_EQ(rs.field_count(), console::kSyntheticFields);
    std::map<std::string, std::string> out;
    for (; !rs.EOF_(); rs.MoveNext()) out[field_text(rs, console::kSynKey)] = field_text(rs, field);
    return out;
  }
  std::map<std::string, double> amounts(int field) {
    db::Recordset rs = console::open_synthetic({});
    std::map<std::string, double> out;
    for (; !rs.EOF_(); rs.MoveNext())
      out[field_text(rs, console::kSynKey)] = rs.Fields(field).Value().to_double();
    return out;
  }
};

TEST_F(ConsoleQueriesTest, DocumentListComputesTotalsCfopsFreightAndDiscount) {
  doc({.key = "A", .number = "0000000001", .value = 600});
  item("A", "A1", "P1", 2, 100, "5405");
  item("A", "A2", "P2", 4, 100, "5102", 50);   // gross 800: 200 of discount on 800
  item("A", "A3", "P2", 1, 100, "5102", 100);  // a discount of 100 % enters at its price
  doc({.key = "B", .number = "0000000002", .moty = "DEVOL", .value = 400});
  doc({.key = "D", .number = "0000000003", .value = 400, .stat = "9"});
  conn().execute_script(
      "INSERT INTO Distributor (dist_pkey) VALUES ('01SUP123');"
      "INSERT INTO Fiscal_Document_In (fiin_pkey, fiin_valu) VALUES ('CTE', 50);"
      "INSERT INTO Fiscal_Document_In_CTe_Dependency (fdicd_fiin_fkey,"
      " fdicd_referenciada_fiou_fkey) VALUES ('CTE', 'A'), ('CTE', 'D');"
      "UPDATE Fiscal_Document_Out SET fiou_dist_fkey = '01SUP123', fiou_out__date ="
      " '2024-03-08 09:00' WHERE fiou_pkey = 'D'");

  EXPECT_EQ(amounts(console::kSynTotal),
            (std::map<std::string, double>{{"A", 600}, {"B", -400}, {"D", 400}}));
  EXPECT_EQ(synthetic(console::kSynCfops)["A"], "5102/5405");
  EXPECT_EQ(synthetic(console::kSynCfops)["B"], "");
  EXPECT_EQ(synthetic(console::kSynStatus)["A"], "Impressa ou Autorizada");
  EXPECT_EQ(synthetic(console::kSynStatus)["D"], "");
  EXPECT_EQ(amounts(60), (std::map<std::string, double>{{"A", 30}, {"B", 0}, {"D", 20}}));
  // Gross 2×100 + 4×200 + 1×100 = 1,100 against 600 of products.
  EXPECT_NEAR(amounts(console::kSynDiscount)["A"], (1 - 600.0 / 1100) * 100, 1e-6);
  EXPECT_EQ(amounts(console::kSynDiscount)["B"], 0);
  EXPECT_EQ(amounts(console::kSynItemQty)["A"], 7);
  EXPECT_EQ(synthetic(10)["A"], "Bia");
  EXPECT_EQ(synthetic(11)["A"], "<NÃO DEFINIDO>");
  EXPECT_EQ(synthetic(56)["A"], "N/A");
  EXPECT_EQ(vb::DateTime::from_parts(1900, 1, 1), db::Value(synthetic(57)["A"]).to_date());
  EXPECT_EQ(synthetic(62)["D"], "SUP123");
  EXPECT_EQ(synthetic(63)["D"], "Fornecedor");
  EXPECT_EQ(synthetic(63)["A"], "Cliente");
  EXPECT_EQ(synthetic(console::kSynExitDays)["D"], "3");
  EXPECT_EQ(synthetic(console::kSynExitDays)["A"], "0");
  EXPECT_EQ(synthetic(console::kSynSeriesModel)["A"], "55-NF-e");
}

TEST_F(ConsoleQueriesTest, FilterSelectsWholeDaysAndZeroFilledNumbersAsParameters) {
  doc({.key = "IN",
       .number = "0000000123",
       .date = vb::DateTime::from_parts(2024, 3, 31, 23, 59, 59)});
  conn().execute(
      "UPDATE Fiscal_Document_Out SET fiou_date = fiou_date + interval '0.5 second' WHERE"
      " fiou_pkey = 'IN'");
  doc({.key = "OUT", .number = "0000000124", .date = vb::DateTime::from_parts(2024, 4, 1)});
  FilterPanel p;
  p.period_start = vb::DateTime::from_parts(2024, 3, 1);
  p.period_end = vb::DateTime::from_parts(2024, 3, 31);
  EXPECT_EQ(synthetic(console::kSynNumber, p).count("IN"), 1u);
  EXPECT_EQ(synthetic(console::kSynNumber, p).count("OUT"), 0u);

  FilterPanel n;
  n.note_number = " 123 ";
  const Conditions c = Montar_Filtro(n);
  EXPECT_EQ(c.padded_note, "0000000123");
  EXPECT_EQ(synthetic(console::kSynNumber, n).size(), 1u);
  n.note_number = "1' OR '1'='1";
  EXPECT_TRUE(synthetic(console::kSynNumber, n).empty());
}

// Every condition at once runs on its page's statement; a typed beginning selects documents.
TEST_F(ConsoleQueriesTest, EveryConditionTogetherRunsOnBothLists) {
  doc({.key = "A", .number = "0000000001"});
  item("A", "A1", "P1", 1, 100);
  FilterPanel p;
  p.branch_position = 1;
  p.branch_count = 3;
  p.branch = "001";
  p.period_start = vb::DateTime::from_parts(2024, 3, 1);
  p.period_end = vb::DateTime::from_parts(2024, 3, 31);
  p.period_date = console::PeriodDate::RealExit;
  p.status_text = "4 - IMPRESSA OU AUTORIZADA";
  p.series_position = 1;
  p.series = "1";
  p.terms_position = 1;
  p.addressees = {"01000001", "O'Brien"};
  p.sellers = {"S1"};
  p.sellers_by_register = true;
  p.note_number = "1";
  p.movement_position = 4;
  p.movement_type = "VENDA";
  p.product = "P1";
  p.partial_description = "Para";
  p.cfop = "5102";
  p.makers = {"F1"};
  p.unit_position = 1;
  p.unit = "UN";
  p.sales_order = "1";
  p.voucher = "V1";
  p.state_position = 1;
  p.state = "SP";
  p.customer_type_position = 1;
  p.customer_type = "T1";
  p.carriers = {"C1"};
  p.vehicles = {"V1"};
  p.ex_works = console::ExWorks::Only;
  p.product_type_position = 2;
  p.product_type = "T1";
  EXPECT_NO_THROW(console::open_synthetic(Montar_Filtro(p)));
  p.page = ConsolePage::Items;
  EXPECT_NO_THROW(console::open_analytic(Montar_Filtro(p), true));
  // A partial description on the document list: documents having such an item.
  FilterPanel d;
  d.partial_description = "para";
  EXPECT_EQ(synthetic(console::kSynNumber, d).size(), 1u);
  d.partial_description = "Porca";
  EXPECT_TRUE(synthetic(console::kSynNumber, d).empty());
}

TEST_F(ConsoleQueriesTest, ItemListLoadsCostsOnlyForUsersWhoMaySeeThem) {
  doc({.key = "A", .number = "0000000001"});
  item("A", "A1", "P1", 2, 10);
  doc({.key = "B", .number = "0000000002", .moty = "DEVOL"});
  item("B", "B1", "P1", 1, 10);
  ASSERT_TRUE(console::may_see_costs());
  db::Recordset all = console::open_analytic({}, console::may_see_costs());
  ASSERT_EQ(all.field_count(), console::kAnalyticFields);
  ASSERT_EQ(all.RecordCount(), 2);
  EXPECT_DOUBLE_EQ(all.Fields(22).Value().to_double(), 20);
  EXPECT_DOUBLE_EQ(all.Fields(37).Value().to_double(), 10);   // 2 × replacement cost 5
  EXPECT_DOUBLE_EQ(all.Fields(64).Value().to_double(), 100);  // 20 over 10
  EXPECT_EQ(field_text(all, 40), "<NÃO DEFINIDO>");
  EXPECT_EQ(field_text(all, 42), "??");
  all.MoveNext();
  EXPECT_DOUBLE_EQ(all.Fields(22).Value().to_double(), -10);
  EXPECT_DOUBLE_EQ(all.Fields(69).Value().to_double(), 1);  // the commission stays positive

  grant("OCULTAR COLUNAS DE CUSTO");
  ASSERT_FALSE(console::may_see_costs());
  db::Recordset hidden = console::open_analytic({}, console::may_see_costs());
  ASSERT_EQ(hidden.field_count(), console::kAnalyticFields);
  for (int column : console::kCostColumns)
    EXPECT_TRUE(hidden.Fields(column).Value().is_null()) << column;
  EXPECT_DOUBLE_EQ(hidden.Fields(20).Value().to_double(), 2);
}

}  // namespace
}  // namespace invoicing::test
