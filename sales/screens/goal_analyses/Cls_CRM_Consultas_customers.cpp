// The customer goal analysis: what each customer bought in the period (the commission earned
// on it in the commission installations) against the customer's ten goals, with the goal
// percentages and remainders, visits, last order and budget, footer totals and a summary line.
#include <array>

#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/report_control.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/goal_analyses/goal_analysis_store.h"
#include "sales/sales_flow/sales_flow_store.h"
#include "sales/screens/goal_analyses/Cls_CRM_Consultas.h"
#include "sales/screens/goal_analyses/goal_grid.h"
#include "sales/screens/sales_flow/flow_grids.h"

namespace {

namespace goals = sales::goals;
using goals::C;
using goals::kKey;
using goals::L;
using goals::Look;
using goals::R;

// Positions of the result's columns.
constexpr int kGoal = 4;  // goal n at kGoal + n - 1
// The ten goals fill 4 to 13, so the sale sits at 14, the percentages at 15 to 24, the remainders
// at 25 to 34 and the customer key at 35. looks() lists its entries in this same order, so moving
// a block here means moving it there too.
constexpr int kSold = 14;
constexpr int kPercent = 15;    // "% " goal n at kPercent + n - 1
constexpr int kRemainder = 25;  // "Falta " goal n at kRemainder + n - 1
constexpr int kCustomer = 35;
constexpr int kMeetings = 36, kVisits = 37, kLastOrder = 41, kLastBudget = 42;
constexpr int kProportional = 48;

// A blank setting falls back to "META n", so an unnamed third goal becomes "META 3" and this
// analysis is not refused for missing names. The names go both into the caption check and into the
// query, which is why they are read once and passed along.
std::array<std::string, 10> goal_names() {
  std::array<std::string, 10> names;
  for (int n = 1; n <= 10; ++n) {
    names[n - 1] =
        vb::Trim(Marn_Generic::GetSetting("CUSTOMER_META_" + std::to_string(n) + "_NOME"));
    if (names[n - 1].empty()) names[n - 1] = "META " + std::to_string(n);
  }
  return names;
}

// Every caption the result takes, to be refused when one repeats.
std::vector<std::string> captions_of(const std::array<std::string, 10>& names) {
  // These nineteen fixed captions and the thirty made from the goal names give 49, the number of
  // entries in looks(). A column added to the result needs its caption here, or a goal could take
  // the same name unnoticed.
  std::vector<std::string> out{"Código",
                               "Razão Social",
                               "Cidade",
                               "UF",
                               "Vendido",
                               "vivi_cust_fkey",
                               "Total Reuniões",
                               "Total Visitas",
                               "CNPJ",
                               "Fantasia",
                               "Classificação",
                               "Ultimo Pedido",
                               "Ultima Cotação",
                               "Vendedor 1",
                               "Vendedor 2",
                               "cust_sell_fkey",
                               "cust_sell2_fkey",
                               "Ramo Atividade",
                               "Venda Proporcional"};
  // Each goal yields three captions, so "X" also takes "% X" and "Falta X". A goal named "Vendido"
  // collides with a fixed column, and one named "% X" collides with the percentage of a goal "X".
  for (const std::string& n : names)
    for (const char* prefix : {"", "% ", "Falta "}) out.push_back(prefix + n);
  return out;
}

// The first three goals shown with their sale and percentages; the rest hidden, the keys
// withheld.
std::vector<Look> looks() {
  // Entries are matched to the result's columns by position alone: 4 + 10 + 1 + 10 + 10 + 1 + 13 =
  // 49. One left out would shift the look of the columns after it.
  std::vector<Look> l{{C, 8}, {L, 22}, {L, 10}, {C, 4}};
  for (int n = 1; n <= 10; ++n) l.push_back({R, 8, n <= 3});
  l.push_back({R, 8});
  for (int n = 1; n <= 10; ++n) l.push_back({R, 8, n <= 3});
  for (int n = 1; n <= 10; ++n) l.push_back({R, n <= 3 ? 8 : 10, false});
  l.push_back(kKey);
  l.insert(l.end(), {{R, 10, false},
                     {R, 10, false},
                     {L, 10, false},
                     {L, 10, false},
                     {L, 7, false},
                     {C, 10, false},
                     {C, 10, false},
                     {L, 10, false},
                     {L, 10, false},
                     kKey,
                     kKey,
                     {L, 10, false},
                     {R, 10, false}});
  return l;
}

// Just the caption changes; the cell's value stays as the query returned it.
void show_date(ui::ReportRecordItem& item) {
  item.SetCaption(sales::flow::no_date(item.Value()) ? "N/A"
                                                     : vb::Format(item.Value(), "dd/MM/yyyy"));
}

// One row's percentages and remainders of the proportional sale V; whether V is above 0.
bool complete_row(ui::ReportRecord& r) {
  // Percentages and remainders are measured against the column at 48, not against the sold amount
  // at 14, which is merely formatted below.
  const vb::Currency sale = r.Item(kProportional).Value().to_currency();
  for (int n = 0; n < 10; ++n) {
    const vb::Currency goal = r.Item(kGoal + n).Value().to_currency();
    // A goal of zero or less skips the division and leaves the percentage the query returned,
    // which is still given its caption. With a goal of 200 and a sale of 50 the cell becomes 25.
    if (goal > vb::Currency())
      r.Item(kPercent + n).SetValue(vb::Variant(sale.to_double() / goal.to_double() * 100.0));
    r.Item(kPercent + n).SetCaption(goals::percent2(r.Item(kPercent + n).Value().to_double()));
    // The remainder stops at zero: goal 200 and sale 250 show 0, not -50.
    goals::set_money(r.Item(kRemainder + n), std::max(goal - sale, vb::Currency()));
    goals::show_money(r.Item(kGoal + n));
  }
  goals::show_money(r.Item(kSold));
  goals::set_money(r.Item(kProportional), sale);
  show_date(r.Item(kLastOrder));
  show_date(r.Item(kLastBudget));
  return sale > vb::Currency();
}

// Expects the rows already completed, since the subtotals cover the remainders that complete_row
// writes. Footer rows from an earlier analysis are deleted first. The percentages get no subtotal,
// because adding them across customers would not give a percentage of the summed goals.
void footer(ui::ReportControl& grid, int with_sales) {
  grid.SetShowFooterRows(true);
  grid.FooterRecords().DeleteAll();
  grid.Populate();
  Cls_CodeJock totals;
  for (int n = 0; n < 10; ++n) totals.AddSubtotal(static_cast<short>(kGoal + n), "CURRENCY");
  for (int n = 0; n < 10; ++n) totals.AddSubtotal(static_cast<short>(kRemainder + n), "CURRENCY");
  totals.AddSubtotal(kMeetings, "STANDARD");
  totals.AddSubtotal(kVisits, "STANDARD");
  totals.AddSubtotal(kProportional, "CURRENCY");
  totals.DoSubtotal(grid);
  if (grid.FooterRecords().Count() == 0) return;
  // Item 1 is the company name column, which has no subtotal of its own and so is free for the
  // summary text. The text goes into both value and caption.
  if (ui::ReportRecordItem* summary = grid.FooterRecords().Record(0).find_item(1)) {
    const std::string text = "Nro. Clientes Vendido: " + std::to_string(with_sales) +
                             " / Nro. Registros: " + std::to_string(grid.Records().Count());
    summary->SetValue(vb::Variant(text));
    summary->SetCaption(text);
    summary->SetBold(true);
  }
  grid.Populate();
}

}  // namespace

// The names are checked before the query and the grid, so a refusal leaves the previous analysis
// on screen. After that the order matters: bind creates the records, complete_row fills them, and
// the footer adds them up.
void Cls_CRM_Consultas::Meta_Venda_Cliente_Sintetico(
    ui::ReportControl& objReport, const std::string& sSell_Pkey, const vb::DateTime& dData_Inicial,
    const vb::DateTime& dData_Final, bool bApenas_Cliente_Meta, short& iRET_Col_Cust_Pkey,
    const std::string& sRamo_Pkey) {
  const std::array<std::string, 10> names = goal_names();
  if (const std::string twice = goals::repeated(captions_of(names)); !twice.empty())
    throw Refused("O nome de meta \"" + twice +
                  "\" se repete entre as colunas da análise: informe nomes distintos nas "
                  "configurações CUSTOMER_META_1_NOME a CUSTOMER_META_10_NOME.");
  iRET_Col_Cust_Pkey = kCustomer;
  const std::string database = Session().DatabaseUpper();
  goals::CustomerGoals c;
  c.selection = {sSell_Pkey, dData_Inicial, dData_Final, bApenas_Cliente_Meta, 0, {}, {}, {}};
  c.line = sRamo_Pkey;
  // Two installations measure by commission, but just the first of them also asks the query for
  // the proportional sale.
  c.commission = database == "RUVO" || database == "RUVO_PALMERA";
  c.proportional = database == "RUVO";
  db::Recordset rs = sales::flow::open(goals::customer_goals(c, names));
  goals::bind(objReport, rs, looks());
  objReport.Populate();
  int with_sales = 0;
  // Counts customers whose proportional sale is above zero, so one whose returns or absence of
  // orders leave 0 still counts as a record but not as sold.
  for (int n = 0; n < objReport.Records().Count(); ++n)
    if (complete_row(objReport.Records().Record(n))) ++with_sales;
  footer(objReport, with_sales);
}
