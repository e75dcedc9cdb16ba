// The sellers' goals: sales and net billing per month of a year against the monthly goals,
// and sales of a period against the three custom goals named by settings.
#include <array>
#include <cctype>

#include "core/screens/reports/Cls_CodeJock.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/report_control.h"
#include "platform/vb/strings.h"
#include "sales/goal_analyses/goal_analysis_store.h"
#include "sales/sales_flow/sales_flow_store.h"
#include "sales/screens/goal_analyses/Cls_CRM_Consultas.h"
#include "sales/screens/goal_analyses/goal_grid.h"

namespace {

namespace goals = sales::goals;
using goals::L;
using goals::Look;
using goals::R;

// Accepts exactly four digits once the blanks around them are trimmed: " 2024 " gives 2024, while
// "24", "20a4" and an empty text are refused. The check also guarantees that stoi can neither fail
// nor overflow.
int year_of(const std::string& text) {
  const std::string y = vb::Trim(text);
  bool digits = y.size() == 4;
  // The cast is needed because isdigit is undefined for negative values, which a plain char can
  // hold for accented letters.
  for (char c : y) digits = digits && std::isdigit(static_cast<unsigned char>(c));
  if (!digits) throw Cls_CRM_Consultas::Refused("Ano inválido: \"" + y + "\".");
  return std::stoi(y);
}

// The seller column hidden and grouped by, the month and the amounts shown, the seller key and
// the month number withheld.
std::vector<Look> monthly_looks(int amounts) {
  // The amounts start at item 2, after the seller and the month. Five amounts describe items 0 to
  // 6 and seven describe 0 to 8; columns beyond that become keys in bind, which is how the seller
  // key and month number are withheld.
  std::vector<Look> looks{{L, 10, false}, {L, 100}};
  for (int i = 0; i < amounts; ++i) looks.push_back({R, 100});
  return looks;
}

// A goal of zero or less gives 0 instead of a division by zero, so a month without a goal shows 0%
// reached. 50 against 200 gives 25.
double percent_of(vb::Currency part, vb::Currency whole) {
  return whole > vb::Currency() ? 100.0 * part.to_double() / whole.to_double() : 0.0;
}

// Sales row: the remainder never below 0, its percentage unbounded.
void complete_sales_row(ui::ReportRecord& r) {
  // Item 2 is the goal and item 3 the sale. With a goal of 1000 and sales of 1200 the row shows
  // 120% reached, a remainder of 0 and a remaining percentage of -20%.
  const vb::Currency goal = r.Item(2).Value().to_currency(), sold = r.Item(3).Value().to_currency();
  const double reached = percent_of(sold, goal);
  goals::set_percent(r.Item(4), reached);
  goals::set_money(r.Item(5), std::max(goal - sold, vb::Currency()));
  goals::set_percent(r.Item(6), 100.0 - reached);
  goals::show_money(r.Item(2));
  goals::show_money(r.Item(3));
}

// Billing row: the total billed net of returns; the remainder kept when negative, its
// percentage never below 0. Adds the goal and the total to the sums.
void complete_billing_row(ui::ReportRecord& r, vb::Currency& goals_sum, vb::Currency& total_sum) {
  // Items 2, 3 and 4 are the goal, the billing and the returns. Goal 1000, billed 1300 and
  // returned 100 give a total of 1200, 120% reached, a remainder of -200 and a remaining
  // percentage of 0.
  const vb::Currency goal = r.Item(2).Value().to_currency();
  const vb::Currency total = r.Item(3).Value().to_currency() - r.Item(4).Value().to_currency();
  const double reached = percent_of(total, goal);
  goals::set_money(r.Item(5), total);
  goals::set_percent(r.Item(6), reached);
  goals::set_money(r.Item(7), goal - total);
  goals::set_percent(r.Item(8), std::max(100.0 - reached, 0.0));
  for (int i : {2, 3, 4}) goals::show_money(r.Item(i));
  goals_sum += goal;
  total_sum += total;
}

// One seller's billing footer: the money totals, the percentages of the sums.
void billing_footer(ui::ReportControl& grid, vb::Currency goals_sum, vb::Currency total_sum) {
  // The percentages come from the sums, not from the rows. Months with goals of 1000 and 3000 and
  // totals of 1000 and 600 reach 1600 / 4000 = 40%, while averaging their 100% and 20% would say
  // 60%.
  Cls_CodeJock footer;
  for (short c : {2, 3, 4, 5}) footer.AddSubtotal(c, "CURRENCY");
  const double reached = percent_of(total_sum, goals_sum);
  footer.AddSubtotal(6, "", goals::percent2(reached));
  footer.AddSubtotal(7, "CURRENCY");
  footer.AddSubtotal(8, "", goals::percent2(std::max(100.0 - reached, 0.0)));
  footer.DoSubtotal(grid);
}

// Shared path of both monthly analyses; `billing` picks the query, the number of amounts and the
// row arithmetic, and these three must agree. The sums grow just on the billing branch, where the
// footer uses them.
void monthly(ui::ReportControl& grid, bool billing, const std::string& seller,
             const std::string& year) {
  // year_of runs while the query's arguments are being built, so an invalid year is refused before
  // the database or the grid is touched.
  db::Recordset rs = sales::flow::open(goals::monthly_goals(billing, seller, year_of(year)));
  goals::bind(grid, rs, monthly_looks(billing ? 7 : 5));
  grid.Populate();
  vb::Currency goals_sum, total_sum;
  for (int n = 0; n < grid.Records().Count(); ++n) {
    ui::ReportRecord& r = grid.Records().Record(n);
    if (billing)
      complete_billing_row(r, goals_sum, total_sum);
    else
      complete_sales_row(r);
  }
  // Grouping comes after bind, which clears the groups of the previous analysis, and the second
  // Populate shows both the groups and the completed cells.
  goals::group_by(grid, 0);
  grid.Populate();
  // Without a chosen seller the rows may belong to several, and no footer is added.
  if (billing && !seller.empty()) billing_footer(grid, goals_sum, total_sum);
}

}  // namespace

// The flag that limits the list to sellers with goals has no effect here; the parameter is left
// unnamed.
void Cls_CRM_Consultas::Meta_Venda_Vendedor_Sintetico_Mensal(ui::ReportControl& objReport,
                                                             const std::string& sSell_Pkey,
                                                             const std::string& sAno,
                                                             bool /*bApenas_Vendedor_Meta*/) {
  monthly(objReport, false, sSell_Pkey, sAno);
}

void Cls_CRM_Consultas::Meta_Faturamento_Vendedor_Sintetico_Mensal(ui::ReportControl& objReport,
                                                                   const std::string& sSell_Pkey,
                                                                   const std::string& sAno,
                                                                   bool /*bApenas_Vendedor_Meta*/) {
  monthly(objReport, true, sSell_Pkey, sAno);
}

// Unlike the customer analysis, a blank goal name is refused rather than given a default. Both
// refusals come before the query and the grid.
void Cls_CRM_Consultas::Meta_Venda_Vendedor_Sintetico_Personalizado(
    ui::ReportControl& objReport, const std::string& sSell_Pkey, const vb::DateTime& dData_Inicial,
    const vb::DateTime& dData_Final, bool bApenas_Vendedor_Meta) {
  std::array<std::string, 3> names;
  std::vector<std::string> captions{"Vendedor", "Vendido", "sell_pkey"};
  for (int k = 0; k < 3; ++k) {
    names[k] = vb::Trim(Marn_Generic::GetSetting("SELLER_META_" + std::to_string(k + 1) + "_NOME"));
    if (names[k].empty())
      throw Refused(
          "As metas personalizadas dos vendedores não estão parametrizadas: informe o nome de "
          "cada meta nas configurações SELLER_META_1_NOME, SELLER_META_2_NOME e "
          "SELLER_META_3_NOME.");
    for (const char* prefix : {"", "% ", "Falta "}) captions.push_back(prefix + names[k]);
  }
  if (const std::string twice = goals::repeated(captions); !twice.empty())
    throw Refused("O nome de meta \"" + twice +
                  "\" se repete: informe nomes distintos nas configurações SELLER_META_1_NOME, "
                  "SELLER_META_2_NOME e SELLER_META_3_NOME.");
  const goals::Selection s{sSell_Pkey, dData_Inicial, dData_Final, bApenas_Vendedor_Meta, 0, {}, {},
                           {}};
  db::Recordset rs = sales::flow::open(goals::custom_goals(s, names));
  // Eleven looks: the seller at 0, the goals at 1 to 3, the sale at 4, the percentages at 5 to 7
  // and the hidden remainders at 8 to 10. A later column becomes a key.
  std::vector<Look> looks{{L, 30}};
  for (int i = 0; i < 7; ++i) looks.push_back({R, 10});
  for (int i = 0; i < 3; ++i) looks.push_back({R, 10, false});
  goals::bind(objReport, rs, looks);
  objReport.Populate();
  for (int n = 0; n < objReport.Records().Count(); ++n) {
    ui::ReportRecord& r = objReport.Records().Record(n);
    const vb::Currency sold = r.Item(4).Value().to_currency();
    // Goal k sits at item k, its percentage at 4 + k and its remainder at 7 + k. A goal of 500
    // with sales of 600 gives 120% and a remainder of 0.
    for (int k = 1; k <= 3; ++k) {
      const vb::Currency goal = r.Item(k).Value().to_currency();
      goals::set_percent(r.Item(4 + k), percent_of(sold, goal));
      goals::set_money(r.Item(7 + k), std::max(goal - sold, vb::Currency()));
      goals::show_money(r.Item(k));
    }
    goals::show_money(r.Item(4));
  }
  objReport.Populate();
}
