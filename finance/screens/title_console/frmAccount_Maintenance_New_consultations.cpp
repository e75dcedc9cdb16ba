// The consultations page: the titles issued in a period by cash-flow group and account, and the
// payables issued or settled in a period by cost centre, each a tree with its shares; and the
// drill-downs from a line to its titles or to its cash-flow detail.
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "finance/screens/title_console/frmAccount_Maintenance_New.h"
#include "finance/title_console/title_console_services.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace tc = finance::title_console;

namespace {

// The three texts are compared with cboConsulta.Text() to choose the consultation, so they must
// equal the combo's entries letter for letter, accents included. An entry worded differently is
// ignored by cboConsulta_Click and gets the warning in cmdQry_Refresh_Click.
constexpr const char* kByCashFlow = "Títulos EMITIDOS por Conta Fluxo de Caixa";
constexpr const char* kIssuedByCentre = "Títulos EMITIDOS por Centro de Custo";
constexpr const char* kSettledByCentre = "Títulos QUITADOS por Centro de Custo";
// Both the button caption on the cost-centre lines and the text by which
// rptConsultas_InplaceButtonDown recognises that button, so the two uses must stay the same
// constant.
constexpr const char* kDetail = "Detalhar Fluxo";

// Expects a number already scaled to 100, as share returns it: 12.5 is written with two decimals
// and a percent sign, not multiplied again.
std::string percent(double value) { return vb::Format(db::Value(value), "Standard") + "%"; }
// Returns a percentage, 25 of 200 giving 12.5. A zero whole gives 0 instead of a division by zero;
// a negative whole is divided as it is, so callers that don't want that test the sign first.
double share(vb::Currency part, vb::Currency whole) {
  return whole == vb::Currency() ? 0.0 : part.to_double() / whole.to_double() * 100.0;
}
// A sum shown on a group or account line: cut to the cent.
vb::Currency cut_cents(vb::Currency v) {
  // Cuts by text instead of rounding: 10.4599 is written with four decimals, loses its last two
  // characters and becomes 10.45, where rounding would give 10.46. A negative amount is likewise
  // cut towards zero.
  return *vb::Currency::parse(v.to_fixed(4).substr(0, v.to_fixed(4).size() - 2));
}

// Touches just the cells the record already has, so it must run after the cells are added.
// kDefaultColor as the foreground means the text colour is left alone.
void paint(ui::ReportRecord& r, ui::Color back, ui::Color fore, bool bold) {
  for (int i = 0; i < r.ItemCount(); ++i) {
    r.Item(i).SetBackColor(back);
    if (fore != ui::kDefaultColor) r.Item(i).SetForeColor(fore);
    r.Item(i).SetBold(bold);
  }
}

// One line: its cells in column order, values with their captions.
ui::ReportRecord& line(ui::ReportRecords& list,
                       std::initializer_list<std::pair<vb::Variant, std::string>> cells) {
  // The order of the cells fixes their item indexes, which the columns of reset_columns and the
  // reads in rptConsultas_InplaceButtonDown depend on. Callers keep the returned reference, or its
  // address, while they add further records and children, so the record has to stay in place in
  // its list.
  ui::ReportRecord& r = list.Add();
  for (const auto& [value, caption] : cells) r.AddItem(value).SetCaption(caption);
  return r;
}

// The parent of a dotted code: the text before its last "." that is not its final character.
std::string parent_code(std::string code) {
  // One final dot is dropped before the search, so "1.02.003." gives "1.02", just as "1.02.003"
  // does. A code of one level, such as "1", gives an empty string, which Consulta_Centro_Custo
  // treats as having no parent.
  if (!code.empty() && code.back() == '.') code.pop_back();
  const size_t dot = code.rfind('.');
  return dot == std::string::npos ? std::string() : code.substr(0, dot);
}

// Empties the grid and gives it these columns, by item index: those of width 0 hidden, the
// first one the tree column, only `editable` editable.
struct ConsultationColumn {
  const char* caption;
  int width, alignment;
};
void reset_columns(ui::ReportControl& grid, std::initializer_list<ConsultationColumn> columns,
                   int editable) {
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  // The running index becomes the column's item index, so the columns must be listed in the same
  // order as the cells passed to line. A hidden column still takes its number; that is how the
  // keys behind a line are kept out of sight but readable.
  int index = 0;
  for (const ConsultationColumn& c : columns) {
    ui::ReportColumn& column = grid.Columns().Add(index, c.caption, c.width, c.width > 0);
    column.SetAlignment(c.alignment);
    column.SetHeaderAlignment(c.alignment);
    column.SetVisible(c.width > 0);
    // An `editable` of -1 equals no index and so leaves the whole grid read-only.
    column.SetEditable(index == editable);
    if (index == 0) column.SetTreeColumn(true);
    ++index;
  }
}

}  // namespace

// Prepares the form for the chosen consultation without running it; cmdQry_Refresh_Click does
// that. A text that is none of the three leaves the controls as they were.
void frmAccount_Maintenance_New::cboConsulta_Click() {
  const std::string chosen = cboConsulta.Text();
  if (chosen != kByCashFlow && chosen != kIssuedByCentre && chosen != kSettledByCentre) return;
  // Bloquear_Filtros doesn't cover the side options or the three buttons disabled next, so they
  // are handled here. With cmdRefreshGrid disabled, cmdRefreshGrid_Click also returns without
  // refreshing the titles.
  Bloquear_Filtros(true);
  for (ui::Control* c : std::initializer_list<ui::Control*>{&optPagar, &optReceber, &cmdMaisFiltros,
                                                            &cmdRefreshGrid, &cmdLimpar})
    c->SetEnabled(false);
  (chosen == kSettledByCentre ? optQuitacao : optEmissao).SetValue(true);
}

// Dispatches on the combo's text. The consultation methods receive the period and kind and don't
// read the date options; setting those options keeps the basis shown on the form in step with the
// query that runs.
void frmAccount_Maintenance_New::cmdQry_Refresh_Click() {
  const std::string chosen = cboConsulta.Text();
  if (chosen == kByCashFlow) {
    optEmissao.SetValue(true);
    Consulta_Emitidos_Fluxo_Caixa();
  } else if (chosen == kSettledByCentre || chosen == kIssuedByCentre) {
    (chosen == kSettledByCentre ? optQuitacao : optEmissao).SetValue(true);
    // Kind 1 stands for settled titles and 2 for issued ones.
    Consulta_Centro_Custo(chosen == kSettledByCentre ? 1 : 2);
  } else {
    // Without a valid choice the previous result is removed as well, so its lines don't remain
    // under a combo that no longer names them.
    rptConsultas.Records().DeleteAll();
    rptConsultas.Columns().DeleteAll();
    rptConsultas.Populate();
    task("Consultas", "Selecione uma consulta primeiro.", Voq_Proc::kTaskIconWarning);
  }
}

// Turns the dates of dtrPeriodo into an interval that covers the last day. If either date is
// missing it warns, returns false and leaves `from` and `to` untouched; the callers then return
// before clearing the grid, so the earlier result stays on screen.
bool frmAccount_Maintenance_New::consultation_period(vb::DateTime& from, vb::DateTime& to,
                                                     bool whole_last_minute) {
  if (!dtrPeriodo.StartDate() || !dtrPeriodo.EndDate()) {
    task("Consultas", "Informe o período da consulta.", Voq_Proc::kTaskIconWarning);
    return false;
  }
  from = dtrPeriodo.StartDate()->date_part();
  // Seconds since midnight, turned into microseconds on the next line: 86,340 for 23:59:00, or
  // 86,399 for 23:59:59 when whole_last_minute is set.
  const std::int64_t end_of_day = (23 * 3600LL + 59 * 60LL + (whole_last_minute ? 59 : 0));
  to = vb::DateTime::from_day_number(dtrPeriodo.EndDate()->day_number(), end_of_day * 1'000'000LL);
  return true;
}

// Builds a tree of side, group and account from two queries, then a result line. Items 0 to 3 are
// shown; 4, 5 and 6 hold the group key, account key and side code that the drill-down reads back.
void frmAccount_Maintenance_New::Consulta_Emitidos_Fluxo_Caixa() {
  vb::DateTime from, to;
  if (!consultation_period(from, to, false)) return;
  ui::BusyPointer busy;
  reset_columns(rptConsultas,
                {{"Descrição", 400, ui::vbLeftJustify},
                 {"Total", 150, ui::vbRightJustify},
                 {"%Sobre Receita", 150, ui::vbRightJustify},
                 {"%Participação", 150, ui::vbRightJustify},
                 {"", 0, ui::vbLeftJustify},
                 {"", 0, ui::vbLeftJustify},
                 {"", 0, ui::vbLeftJustify}},
                1);
  // The first argument selects the side, 2 for revenue and 1 for expense, the same numbering the
  // titles page tests on Natureza().
  const std::vector<tc::FlowAccount> revenue = tc::issued_by_cash_flow(2, from, to);
  const std::vector<tc::FlowAccount> expense = tc::issued_by_cash_flow(1, from, to);
  // Both totals must be complete before the first line is drawn, because the expense lines also
  // show their share of the revenue.
  vb::Currency r_total, d_total;
  for (const tc::FlowAccount& a : revenue) r_total += a.total;
  for (const tc::FlowAccount& a : expense) d_total += a.total;
  const auto money = [](vb::Currency v) { return vb::Format(db::Value(v), "Currency"); };

  // One side: its head line, then its groups (the accounts without a group together under
  // "<NÃO AGRUPADO>") with their accounts.
  auto side = [&](const char* caption, const char* code, const std::vector<tc::FlowAccount>& rows,
                  vb::Currency total, ui::Color colour) {
    // The side code does double duty: it picks the share rule here, and it travels in item 6 to
    // tell the drill-down which side to select.
    const bool revenue_side = std::string(code) == "R";
    // Revenue is the base and so shows 100 percent, even when there is none. Expenses are measured
    // against it: 50 spent on 200 of revenue shows 25 percent. With revenue at zero or below they
    // show 0.
    const double head_share =
        revenue_side ? 100.0 : (r_total > vb::Currency() ? share(total, r_total) : 0.0);
    ui::ReportRecord& head = line(rptConsultas.Records(), {{caption, caption},
                                                           {total, money(total)},
                                                           {head_share, percent(head_share)},
                                                           {100.0, percent(100.0)},
                                                           {"", ""},
                                                           {"", ""},
                                                           {code, code}});
    head.SetExpanded(true);
    paint(head, ui::RGB(195, 195, 195), colour, true);
    head.Item(1).SetButtonCaption("...");
    size_t i = 0;
    // Each pass takes one run of rows with the same group key, from i up to but not including j.
    // For keys A, A, B the first run is 0 to 2 and the second 2 to 3. This needs the query to
    // deliver a group's accounts next to each other; a key that came back later would open a
    // second group line.
    while (i < rows.size()) {
      const std::string group = rows[i].group_key;
      vb::Currency group_total;
      size_t j = i;
      for (; j < rows.size() && rows[j].group_key == group; ++j) group_total += rows[j].total;
      const std::string name = group.empty() ? "<NÃO AGRUPADO>" : rows[i].group_desc;
      // A named group is shown even when its total is zero. The accounts without a group appear
      // only if together they exceed zero; otherwise neither their line nor the accounts are
      // drawn, though the side's total still includes them.
      if (!group.empty() || group_total > vb::Currency()) {
        const double of_revenue =
            r_total > vb::Currency() || revenue_side ? share(group_total, r_total) : 0.0;
        // Shares are worked out from the full amounts, and only the amounts shown are cut to the
        // cent. The visible lines can therefore add up to a few cents less than the head line,
        // which is not cut.
        const double of_side = share(group_total, total);
        ui::ReportRecord& g =
            line(head.Childs(), {{name, name},
                                 {cut_cents(group_total), money(cut_cents(group_total))},
                                 {of_revenue, percent(of_revenue)},
                                 {of_side, percent(of_side)},
                                 {group, group},
                                 {"", ""},
                                 {code, code}});
        g.SetExpanded(false);
        paint(g, ui::RGB(215, 215, 215), ui::kDefaultColor, true);
        // The button sits on item 1 because the drill-down accepts clicks from that column alone
        // in this consultation.
        g.Item(1).SetButtonCaption("...");
        for (size_t k = i; k < j; ++k) {
          const tc::FlowAccount& a = rows[k];
          const double a_revenue =
              r_total > vb::Currency() || revenue_side ? share(a.total, r_total) : 0.0;
          // The last percentage changes its base with the level: a group is measured against its
          // side, an account against its group. An account of 30 in a group of 120 shows 25
          // percent.
          const double a_group = share(a.total, group_total);
          ui::ReportRecord& ar = line(g.Childs(), {{a.account_desc, a.account_desc},
                                                   {cut_cents(a.total), money(cut_cents(a.total))},
                                                   {a_revenue, percent(a_revenue)},
                                                   {a_group, percent(a_group)},
                                                   {a.group_key, a.group_key},
                                                   {a.account_key, a.account_key},
                                                   {code, code}});
          paint(ar, ui::RGB(235, 235, 235), ui::kDefaultColor, false);
          ar.Item(1).SetButtonCaption("...");
        }
      }
      i = j;
    }
  };
  side("(+) RECEITAS", "R", revenue, r_total, ui::RGB(0, 128, 0));
  side("(-) DESPESAS", "P", expense, d_total, ui::RGB(255, 0, 0));
  // Negative when expenses exceed revenue. The line carries no side code and no button, so it
  // offers no drill-down.
  const vb::Currency result = r_total - d_total;
  ui::ReportRecord& total = line(rptConsultas.Records(), {{"(=) RESULTADO", "(=) RESULTADO"},
                                                          {result, money(result)},
                                                          {"", ""},
                                                          {"", ""},
                                                          {"", ""},
                                                          {"", ""},
                                                          {"", ""}});
  paint(total, ui::RGB(195, 195, 195), ui::RGB(0, 0, 255), true);
  // The grid builds its rows from the records here, so the whole tree has to be in place first.
  rptConsultas.Populate();
  rptConsultas.SelectedRows().DeleteAll();
}

// Builds the cost-centre tree from a flat list, nesting each centre by its dotted classification.
// Kind 1 reads settled titles, and another value reads issued ones.
void frmAccount_Maintenance_New::Consulta_Centro_Custo(int kind) {
  vb::DateTime from, to;
  if (!consultation_period(from, to, false)) return;
  ui::BusyPointer busy;
  reset_columns(rptConsultas,
                {{"Centro de Custo", 300, ui::vbLeftJustify},
                 {"Total", 130, ui::vbRightJustify},
                 {"%Participação Geral", 130, ui::vbRightJustify},
                 {"Fluxo de Caixa", 100, ui::vbCenter},
                 {"", 0, ui::vbLeftJustify},
                 {"", 0, ui::vbLeftJustify}},
                -1);
  const std::vector<tc::CostCentreTotal> centres = tc::cost_centre_totals(kind == 1, from, to);
  // A classified centre's total holds every centre below it in the classification.
  auto total_of = [&](const tc::CostCentreTotal& c) {
    // A centre without classification has no place in the hierarchy, so its own total stands
    // alone.
    if (c.classification.empty()) return c.total;
    vb::Currency sum;
    // The added dot keeps sibling codes apart: "1.2" takes in "1.2.1" but not "1.20". Centres that
    // share one classification each show the sum of them all.
    for (const tc::CostCentreTotal& o : centres)
      if (o.classification == c.classification ||
          o.classification.rfind(c.classification + ".", 0) == 0)
        sum += o.total;
    return sum;
  };
  // Adds the centres' own totals, not the accumulated ones from total_of, so an amount in a nested
  // centre is counted once.
  vb::Currency grand;
  for (const tc::CostCentreTotal& c : centres) grand += c.total;
  // Filled as lines are created, so a centre is nested only if its parent came earlier in the
  // list. One whose parent is absent or comes later becomes a top-level line.
  std::map<std::string, ui::ReportRecord*> by_code;
  std::vector<ui::ReportRecord*> lines;
  const auto money = [](vb::Currency v) { return vb::Format(db::Value(v), "Currency"); };
  for (const tc::CostCentreTotal& c : centres) {
    ui::ReportRecord* parent = nullptr;
    if (!c.classification.empty()) {
      const auto found = by_code.find(parent_code(c.classification));
      if (found != by_code.end()) parent = found->second;
    }
    const vb::Currency t = total_of(c);
    // Based on accumulated totals, so percentages of different levels overlap. With 60 of its own,
    // 40 in a child and a grand total of 200, the parent shows 50 percent and the child 20.
    const double s = grand > vb::Currency() ? share(t, grand) : 0.0;
    const std::string caption =
        c.classification.empty() ? c.desc : c.classification + " - " + c.desc;
    ui::ReportRecord& r = line(parent ? parent->Childs() : rptConsultas.Records(),
                               {{caption, caption},
                                {t, money(t)},
                                {s, percent(s)},
                                {"", ""},
                                {c.key, c.key},
                                {c.classification, c.classification}});
    // Top-level lines start at 245 and each level below is 13 darker: 232, then 219. The parent's
    // shade is read from the low byte of its colour, which is enough because the three components
    // are equal, and it works because the parent was painted before its children.
    int grey = 245;
    if (parent) {
      grey = static_cast<int>(parent->Item(0).BackColor() & 0xFF) - 13;
      // A line turns bold when it receives a child, so lines without children keep the plain face
      // that paint gives them.
      for (int i = 0; i < parent->ItemCount(); ++i) parent->Item(i).SetBold(true);
    }
    paint(r, ui::RGB(grey, grey, grey), ui::kDefaultColor, false);
    // Only classified centres can become parents. Should a classification repeat, the later line
    // replaces the earlier one in the map and receives the children that follow.
    if (!c.classification.empty()) {
      r.SetExpanded(true);
      by_code[c.classification] = &r;
    }
    r.Item(3).SetButtonCaption(kDetail);
    lines.push_back(&r);
  }
  // The total line shows 100 percent only when there is a positive amount to share out, in line
  // with the 0 given to the centres otherwise.
  const double all = grand > vb::Currency() ? 100.0 : 0.0;
  ui::ReportRecord& total = line(rptConsultas.Records(), {{"(+) TOTAL  GERAL", "(+) TOTAL  GERAL"},
                                                          {grand, money(grand)},
                                                          {all, percent(all)},
                                                          {"", ""},
                                                          {"", ""},
                                                          {"", ""}});
  paint(total, ui::RGB(245, 245, 245), ui::RGB(0, 0, 255), true);
  rptConsultas.Populate();
  rptConsultas.SelectedRows().DeleteAll();
}

// Serves the buttons of all three consultations. On a cost-centre line it opens the cash-flow
// detail; on a cash-flow line it moves to the titles page, translates the line into filters and
// refreshes the grid there.
void frmAccount_Maintenance_New::rptConsultas_InplaceButtonDown(ui::ReportRow& row,
                                                                ui::ReportColumn& column,
                                                                ui::ReportRecordItem& item) {
  ui::ReportRecord* r = row.Record();
  // A grid row need not have a record behind it, as with a group heading.
  if (!r) return;
  const std::string chosen = cboConsulta.Text();
  if (item.ButtonCaption() == kDetail &&
      (chosen == kIssuedByCentre || chosen == kSettledByCentre)) {
    tc::TitleConsoleServices& services = tc::title_console_services();
    // The detail is an optional service: when it isn't set, or the period has lost a date, the
    // click does nothing. Items 4 and 5 are the centre's key and classification, and the dates go
    // as chosen, without the end-of-day time the queries use.
    if (services.cash_flow_detail && dtrPeriodo.StartDate() && dtrPeriodo.EndDate())
      services.cash_flow_detail(r->Item(4).Value().text_or_empty(),
                                r->Item(5).Value().text_or_empty(), *dtrPeriodo.StartDate(),
                                *dtrPeriodo.EndDate(), chosen == kSettledByCentre);
    return;
  }
  if (chosen != kByCashFlow || column.ItemIndex() != 1) return;
  // The titles of that line: its side, group or account, issued in the same period.
  tabFinanceiro.SetTab(kPageTitles);
  // The period and the line's keys are copied before cmdLimpar_Click and applied after it, so
  // clearing the filters can't lose them. A missing start becomes 1 January 1900, while a missing
  // end stays missing.
  const std::optional<vb::DateTime> start =
      dtrPeriodo.StartDate().value_or(vb::DateTime::from_parts(1900, 1, 1));
  const std::optional<vb::DateTime> end = dtrPeriodo.EndDate();
  const std::string side = r->Item(6).Value().text_or_empty();
  const std::string group = r->Item(4).Value().text_or_empty();
  const std::string account = r->Item(5).Value().text_or_empty();
  cmdLimpar_Click();
  if (side == "R") optReceber.SetValue(true);
  if (side == "P") optPagar.SetValue(true);
  optEmissao.SetValue(true);
  dtrPeriodo.SetStartDate(start);
  dtrPeriodo.SetEndDate(end);
  // Head lines have no keys, so they filter by side alone; a group line adds its group, and an
  // account line its account too.
  if (!group.empty()) {
    // Mid counts from 1, so this drops the first five characters of the key: "ABCDE12" gives "12".
    // The lookup is raised by hand because the code is set from here and not typed.
    perGrupoFluxoCaixa.SetCode(vb::Mid(group, 6));
    perGrupoFluxoCaixa.RaiseLookup(ui::kLookupCode);
  }
  if (!account.empty()) {
    perFluxoCaixa.SetCode(vb::Mid(account, 6));
    perFluxoCaixa.RaiseLookup(ui::kLookupCode);
  }
  for (ui::CheckBox* c : {&chkParcial, &chkTotalLiquidado, &chkTotalPendente})
    c->SetValue(ui::vbUnchecked);
  // The refresh returns at once if its button is disabled, as cboConsulta_Click leaves it, so the
  // button has to be enabled again by this point.
  cmdRefreshGrid_Click();
  // A refresh that returned early may have left the grid without its columns, and the lookups
  // below would then have nothing to find.
  if (rptTitulo.Columns().Count() < finance::title_console::col::kCount) return;
  // This has to follow the refresh, which rebuilds the columns and resets their visibility in
  // present_columns. Find goes by item index, so it still works if the layout has moved columns.
  for (int c : {8, 14, 15}) rptTitulo.Columns().Find(c)->SetVisible(true);
  for (int c : {9, 10}) rptTitulo.Columns().Find(c)->SetVisible(false);
  rptTitulo.Redraw();
}
