/*
 * Fills a report grid with the markup of orders, invoices or budgets per document, item or seller,
 * and marks each row as reaching its goal or not. The public methods pack their filters into a
 * selection; orders go straight to present, while invoices and budgets pass through costed, which
 * may refresh costs first. present opens the statement, binds its rows, writes captions and
 * verdicts, then adds the footer. MarkupLayout ties these steps together: its indexes must match
 * the column order of the statement. The key columns handed back to callers are plain numbers, so
 * they have to change along with the layouts.
 */
#include "sales/screens/goal_analyses/Cls_CRM_Consultas.h"

#include "core/data/marn_generic_work.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "platform/ui/constants.h"
#include "platform/ui/report_control.h"
#include "platform/vb/format.h"
#include "sales/goal_analyses/goal_analysis_store.h"
#include "sales/screens/goal_analyses/goal_grid.h"
#include "sales/screens/sales_flow/flow_grids.h"

namespace {

using sales::goals::Source;
namespace goals = sales::goals;

using goals::C;
using goals::L;
using goals::Look;
using goals::R;
constexpr ui::Color kDarkRed = ui::RGB(192, 0, 0), kGreen = ui::RGB(0, 128, 0);

// Where the markup analyses keep what their rows and footer compute.
struct MarkupLayout {
  // One entry per grid column, in column order, so a position in this list is also the index used
  // by the fields below.
  std::vector<Look> looks;
  std::vector<int> money;  // totalled in the footer
  // These have no usable default: present reads goal, markup and position without a test, so each
  // layout has to call totals. The indexes further down may stay at -1, which makes present skip
  // that step.
  int goal = -1, markup = -1, position = -1, sold = -1, cost = -1;
  int group = -1;  // grouped by, ascending
  int date = -1;
  int quantity = -1, unit_cost = -1;

  // The money columns totalled (sold first, then cost) and the goal's column, followed by the
  // markup's and the position's.
  void totals(std::vector<int> money_columns, int goal_column) {
    money = std::move(money_columns);
    sold = money[0];
    cost = money[1];
    goal = goal_column;
    markup = goal_column + 1;
    position = goal_column + 2;
  }
};

// The value is already a percentage, so the sign is added after formatting: inside the pattern,
// VB's Format would multiply by 100. 57.1429 is shown with its four decimals and "%".
std::string percent(const vb::Variant& v) { return vb::Format(v, "#,##0.0000") + "%"; }

// The markup of two totals, as the statements compute it per row: rounded once to four
// decimals (the ratio rounded first would give 57,1400% for 550 over 350, not 57,1429%).
vb::Currency markup_of(vb::Currency sold, vb::Currency cost) {
  // A zero or negative cost gives a markup of 0, which also avoids dividing by zero.
  if (cost <= vb::Currency()) return {};
  return (sold - cost) * vb::Currency::from_units(100) / cost;
}

// Shared by all the analyses; the layout alone tells which columns to format, group and total. The
// order matters: rows are bound before they can be captioned, and the footer needs its subtotals
// before its markup can be worked out.
void present(ui::ReportControl& grid, const sales::flow::Statement& st, const MarkupLayout& l) {
  db::Recordset rs = sales::flow::open(st);
  goals::bind(grid, rs, l.looks);
  // The texts go on the records; the footer's totals populate the grid once they are set.
  for (int n = 0; n < grid.Records().Count(); ++n) {
    ui::ReportRecord& r = grid.Records().Record(n);
    if (l.date >= 0) r.Item(l.date).SetCaption(vb::Format(r.Item(l.date).Value(), "dd/MM/yyyy"));
    if (l.quantity >= 0)
      r.Item(l.quantity).SetCaption(vb::Format(r.Item(l.quantity).Value(), "#,###,##0.000#"));
    if (l.unit_cost >= 0)
      r.Item(l.unit_cost).SetCaption(vb::Format(r.Item(l.unit_cost).Value(), "#,##0.0000"));
    // Only captions are formatted; the values stay numeric, and the goal test below compares
    // values, not texts.
    for (int m : l.money) r.Item(m).SetCaption(vb::Format(r.Item(m).Value(), "CURRENCY"));
    r.Item(l.goal).SetCaption(percent(r.Item(l.goal).Value()));
    r.Item(l.markup).SetCaption(percent(r.Item(l.markup).Value()));
    // A goal not set counts as reached, and so does a markup equal to it.
    const vb::Variant& goal = r.Item(l.goal).Value();
    // The null test comes first, so a missing goal is never converted. With a goal of 50, a markup
    // of 49.9999 misses it and 50.0000 reaches it.
    const bool missed =
        !goal.is_null() && r.Item(l.markup).Value().to_currency() < goal.to_currency();
    ui::ReportRecordItem& position = r.Item(l.position);
    // The verdict is written as both value and caption, replacing whatever the statement returned
    // in this column.
    position.SetValue(vb::Variant(std::string(missed ? "Meta NÃO Atingida" : "Meta Atingida")));
    position.SetCaption(missed ? "Meta NÃO Atingida" : "Meta Atingida");
    position.SetForeColor(missed ? kDarkRed : kGreen);
  }
  // Seller layouts leave group at -1 and stay flat; document and item layouts group by column 0.
  if (l.group >= 0) goals::group_by(grid, l.group);
  Cls_CodeJock footer;
  for (int m : l.money) footer.AddSubtotal(static_cast<short>(m), "CURRENCY");
  footer.DoSubtotal(grid);
  if (grid.FooterRecords().Count() > 0) {
    ui::ReportRecord& f = grid.FooterRecords().Record(0);
    // Markups cannot be added up, so the footer's is computed again from total sold and total
    // cost. Rows of 100 over 50 and 300 over 250 have 100% and 20%, but together 400 over 300
    // gives 33.3333%. Without a footer cell for the markup the step is skipped.
    if (ui::ReportRecordItem* cell = f.find_item(l.markup)) {
      const vb::Currency value = markup_of(Cls_CodeJock::cell_number(f.find_item(l.sold)),
                                           Cls_CodeJock::cell_number(f.find_item(l.cost)));
      cell->SetValue(vb::Variant(value));
      cell->SetCaption(percent(vb::Variant(value)));
      cell->SetBold(true);
    }
  }
  // Has to stay last, so that the footer markup set after DoSubtotal is shown too.
  grid.Populate();
}

// Layouts are built once, on first use, and returned by reference. Columns 0 to 10 serve all
// sources; invoices add column 11. The callers report 10 as the customer key and 11 as the second
// key, so a column inserted earlier would shift both.
const MarkupLayout& per_document(Source source) {
  static const auto make = [](bool invoices) {
    MarkupLayout l;
    l.looks = {
        {L, 9, false},      {C, 8}, {C, 8}, {L, 21}, {R, 9}, {R, 9}, {R, 9}, {C, 9}, {C, 9}, {C, 9},
        {L, 0, false, true}};
    if (invoices) l.looks.push_back({L, 0, false, true});
    l.totals({4, 5, 6}, 7);
    l.group = 0;
    l.date = 2;
    return l;
  };
  static const MarkupLayout kDocuments = make(false), kInvoices = make(true);
  return source == Source::Invoices ? kInvoices : kDocuments;
}

// One row per item: the invoice and budget rows have the unit cost before the manufacturer.
const MarkupLayout& per_item(Source source) {
  // Invoices take other widths for quantity, sold, markup and position, but the sum is the same:
  // 6+8+10+12 and 7+9+9+11 are both 36.
  static const auto make = [](Source source) {
    const bool orders = source == Source::Orders, invoices = source == Source::Invoices;
    MarkupLayout l;
    l.looks = {{L, 10, false},
               {C, 7},
               {C, 7},
               {L, 10, false},
               {L, 8},
               {L, 12},
               {R, invoices ? 6 : 7},
               {C, 3},
               {R, invoices ? 8 : 9},
               {R, 9},
               {R, 9},
               {C, 9},
               {C, invoices ? 10 : 9},
               {C, invoices ? 12 : 11}};
    // Fourteen looks, 0 to 13, are in the list by now, so the unit cost lands at 14 and pushes the
    // manufacturer to 15. Orders have the manufacturer at 14, which is why their key columns start
    // one lower.
    if (!orders) {
      l.looks.push_back({R, 10, false});
      l.unit_cost = 14;
    }
    l.looks.push_back({L, 10, false});
    l.totals({8, 9, 10}, 11);
    l.group = 0;
    l.date = 2;
    l.quantity = 6;
    return l;
  };
  static const MarkupLayout kOrders = make(Source::Orders), kInvoices = make(Source::Invoices),
                            kBudgets = make(Source::Budgets);
  return source == Source::Orders ? kOrders : source == Source::Invoices ? kInvoices : kBudgets;
}

// Orders have two money columns, the other sources three, so the goal sits at 3 or 4. Neither
// layout has a date, a quantity or a group.
const MarkupLayout& per_seller(Source source) {
  static const MarkupLayout kWithDifference = [] {
    MarkupLayout l;
    l.looks = {{L, 37}, {R, 9}, {R, 9}, {R, 9}, {C, 9}, {C, 9}, {C, 18}};
    l.totals({1, 2, 3}, 4);
    return l;
  }();
  static const MarkupLayout kOrders = [] {
    MarkupLayout l;
    l.looks = {{L, 40}, {R, 10}, {R, 10}, {C, 10}, {C, 10}, {C, 20}};
    l.totals({1, 2}, 3);
    return l;
  }();
  return source == Source::Orders ? kOrders : kWithDifference;
}

// The values fill goals::Selection by position, so their order must follow its fields. The three
// key lists share one type: swapping two of them would compile and filter by the wrong keys.
goals::Selection selection(const std::string& seller, const vb::DateTime& first,
                           const vb::DateTime& last, bool only_with_goal, int cost_basis = 0,
                           const Cls_CRM_Consultas::Keys& customers = {},
                           const Cls_CRM_Consultas::Keys& beneficiaries = {},
                           const Cls_CRM_Consultas::Keys& factories = {}) {
  return {seller, first, last, only_with_goal, cost_basis, customers, beneficiaries, factories};
}

// Picks both the statement and the matching layout in costed, so the two cannot be mixed up by a
// caller.
enum class Shape { PerDocument, PerItem, PerSeller };

// The invoice and budget analyses: the cost refresh for basis 1, then the statement under the
// busy state.
void costed(ui::ReportControl& grid, Source source, const goals::Selection& s, Shape shape) {
  // Any source other than invoices refreshes the budgets here, so orders must not come this way;
  // their methods call present directly. For other cost bases nothing is refreshed.
  if (s.cost_basis == 1) {
    if (source == Source::Invoices)
      goals::refresh_invoice_costs(s);
    else
      goals::refresh_budget_costs(s);
  }
  // The busy state lasts as long as this object, so it also ends when the statement throws. The
  // refresh above runs before it starts.
  Marn_Generic::BusyWork busy("Processando consulta...");
  switch (shape) {
    case Shape::PerDocument:
      present(grid, goals::markup_by_document(source, s), per_document(source));
      break;
    case Shape::PerItem:
      present(grid, goals::markup_by_item(source, s), per_item(source));
      break;
    case Shape::PerSeller:
      present(grid, goals::markup_by_seller(source, s), per_seller(source));
      break;
  }
}

}  // namespace

// Orders have no cost basis to choose: the selection keeps the default 0 and there is no refresh.
void Cls_CRM_Consultas::Meta_MarkUp_PV_Por_Pedido_Sintetico(
    ui::ReportControl& objReport, const std::string& sSell_Pkey, const vb::DateTime& dData_Inicial,
    const vb::DateTime& dData_Final, bool bApenas_Vendedor_Meta, short& iRET_Col_Cust_Pkey) {
  const goals::Selection s =
      selection(sSell_Pkey, dData_Inicial, dData_Final, bApenas_Vendedor_Meta);
  iRET_Col_Cust_Pkey = 10;
  present(objReport, goals::markup_by_document(Source::Orders, s), per_document(Source::Orders));
}

void Cls_CRM_Consultas::Meta_MarkUp_FAT_Por_Nota_Sintetico(
    ui::ReportControl& objReport, const std::string& sSell_Pkey, const vb::DateTime& dData_Inicial,
    const vb::DateTime& dData_Final, bool bApenas_Vendedor_Meta, int eTipoCusto,
    const Keys& sCust_Pkey, const Keys& sPobe_Pkey, short& iRET_Col_Cust_Pkey,
    short& iRET_Col_Fiou_Pkey) {
  // The column numbers are set before the query, so the caller has them even if it throws. They
  // match the last two looks of the invoice layout.
  iRET_Col_Cust_Pkey = 10;
  iRET_Col_Fiou_Pkey = 11;
  costed(objReport, Source::Invoices,
         selection(sSell_Pkey, dData_Inicial, dData_Final, bApenas_Vendedor_Meta, eTipoCusto,
                   sCust_Pkey, sPobe_Pkey),
         Shape::PerDocument);
}

void Cls_CRM_Consultas::Meta_MarkUp_ORC_Por_Orcamento_Sintetico(
    ui::ReportControl& objReport, const std::string& sSell_Pkey, const vb::DateTime& dData_Inicial,
    const vb::DateTime& dData_Final, bool bApenas_Vendedor_Meta, int eTipoCusto,
    short& iRET_Col_Cust_Pkey) {
  // Budgets have no second key column, so only the customer's is reported.
  iRET_Col_Cust_Pkey = 10;
  costed(objReport, Source::Budgets,
         selection(sSell_Pkey, dData_Inicial, dData_Final, bApenas_Vendedor_Meta, eTipoCusto),
         Shape::PerDocument);
}

void Cls_CRM_Consultas::Meta_MarkUp_PV_Por_Vendedor(ui::ReportControl& objReport,
                                                    const std::string& sSell_Pkey,
                                                    const vb::DateTime& dData_Inicial,
                                                    const vb::DateTime& dData_Final,
                                                    bool bApenas_Vendedor_Meta) {
  present(objReport,
          goals::markup_by_seller(Source::Orders, selection(sSell_Pkey, dData_Inicial, dData_Final,
                                                            bApenas_Vendedor_Meta)),
          per_seller(Source::Orders));
}

// Rows are summed up per seller, so no key columns are reported, though the customer and
// beneficiary filters still apply.
void Cls_CRM_Consultas::Meta_MarkUp_FAT_Por_Vendedor(
    ui::ReportControl& objReport, const std::string& sSell_Pkey, const vb::DateTime& dData_Inicial,
    const vb::DateTime& dData_Final, bool bApenas_Vendedor_Meta, int eTipoCusto,
    const Keys& sCust_Pkey, const Keys& sPobe_Pkey) {
  costed(objReport, Source::Invoices,
         selection(sSell_Pkey, dData_Inicial, dData_Final, bApenas_Vendedor_Meta, eTipoCusto,
                   sCust_Pkey, sPobe_Pkey),
         Shape::PerSeller);
}

void Cls_CRM_Consultas::Meta_MarkUp_ORC_Por_Vendedor(ui::ReportControl& objReport,
                                                     const std::string& sSell_Pkey,
                                                     const vb::DateTime& dData_Inicial,
                                                     const vb::DateTime& dData_Final,
                                                     bool bApenas_Vendedor_Meta, int eTipoCusto) {
  costed(objReport, Source::Budgets,
         selection(sSell_Pkey, dData_Inicial, dData_Final, bApenas_Vendedor_Meta, eTipoCusto),
         Shape::PerSeller);
}

void Cls_CRM_Consultas::Meta_MarkUp_PV_Por_Pedido_Analitico(
    ui::ReportControl& objReport, const std::string& sSell_Pkey, const vb::DateTime& dData_Inicial,
    const vb::DateTime& dData_Final, bool bApenas_Vendedor_Meta, const Keys& sFact_Pkey,
    short& iRET_Col_Prod_Pkey, short& iRET_Col_Cust_Pkey) {
  // The manufacturer keys are the last argument of selection, so the cost basis and the two empty
  // lists must be written out to reach it.
  const goals::Selection s = selection(sSell_Pkey, dData_Inicial, dData_Final,
                                       bApenas_Vendedor_Meta, 0, {}, {}, sFact_Pkey);
  // The looks end at 14 for orders, and the keys follow at 15 and 16.
  iRET_Col_Prod_Pkey = 15;
  iRET_Col_Cust_Pkey = 16;
  present(objReport, goals::markup_by_item(Source::Orders, s), per_item(Source::Orders));
}

void Cls_CRM_Consultas::Meta_MarkUp_FAT_Por_Nota_Analitico(
    ui::ReportControl& objReport, const std::string& sSell_Pkey, const vb::DateTime& dData_Inicial,
    const vb::DateTime& dData_Final, bool bApenas_Vendedor_Meta, int eTipoCusto,
    const Keys& sFact_Pkey, const Keys& sCust_Pkey, const Keys& sPobe_Pkey,
    short& iRET_Col_Prod_Pkey, short& iRET_Col_Cust_Pkey, short& iRET_Col_Fiou_Pkey) {
  // One higher than for orders because of the unit cost column; the third key follows at 18.
  iRET_Col_Prod_Pkey = 16;
  iRET_Col_Cust_Pkey = 17;
  iRET_Col_Fiou_Pkey = 18;
  // The manufacturers come first in this method's parameters but last in selection, so the lists
  // are reordered here.
  costed(objReport, Source::Invoices,
         selection(sSell_Pkey, dData_Inicial, dData_Final, bApenas_Vendedor_Meta, eTipoCusto,
                   sCust_Pkey, sPobe_Pkey, sFact_Pkey),
         Shape::PerItem);
}

void Cls_CRM_Consultas::Meta_MarkUp_ORC_Por_Orcamento_Analitico(
    ui::ReportControl& objReport, const std::string& sSell_Pkey, const vb::DateTime& dData_Inicial,
    const vb::DateTime& dData_Final, bool bApenas_Vendedor_Meta, int eTipoCusto,
    const Keys& sFact_Pkey, short& iRET_Col_Prod_Pkey, short& iRET_Col_Cust_Pkey) {
  // Same positions as for invoices, since both layouts hold the unit cost at 14; only the third
  // key is absent.
  iRET_Col_Prod_Pkey = 16;
  iRET_Col_Cust_Pkey = 17;
  costed(objReport, Source::Budgets,
         selection(sSell_Pkey, dData_Inicial, dData_Final, bApenas_Vendedor_Meta, eTipoCusto, {},
                   {}, sFact_Pkey),
         Shape::PerItem);
}
