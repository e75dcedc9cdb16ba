/*
 * Runs the budget report window: the chosen report type decides which filters are open, the
 * filters become one selection formula, and the formula goes to a report preview. The report's
 * file name travels inside the text of the type list and is read back by chosen_value, which
 * drives both the enabling of filters and the printing. A filter that is switched off is also
 * reset, because the formula is built from the values of the controls and not from their enabled
 * state. Printing a single budget takes a separate path, by number, without the formula.
 */
#include "analytics/screens/report_selection/frmBudget_Report.h"

#include <algorithm>
#include <cctype>

#include "analytics/report_selection/report_lists_store.h"
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "sales/budgets/budget_print.h"

namespace analytics::report_selection {

namespace {

constexpr const char* kForm = "frmBudget_Report";
constexpr const char* kAll = "<TODOS>";

// Ignores case, so report file names match however they are capitalised.
bool same(std::string_view a, std::string_view b) { return vb::UCase(a) == vb::UCase(b); }

// Position 0 is the "all" entry and carries no key. Montar_Filtro relies on this: a position above
// 0 is a real choice, while 0 or -1 adds no condition.
void fill(ui::ComboBox& combo, const std::vector<ListEntry>& rows) {
  combo.Clear();
  combo.AddItem(kAll);
  for (const ListEntry& e : rows) ui::add_keyed(combo, e.text, e.key);
  combo.SetListIndex(0);
}

}  // namespace

// Starts from the defaults of BudgetFilters and changes them for the few reports that differ. An
// unknown or empty value, as when no type is chosen, keeps the defaults.
BudgetFilters budget_filters_of(const std::string& value) {
  BudgetFilters f;
  if (same(value, frmBudget_Report::kSingleBudget)) {
    // Set by position, with the eighth flag alone on, so this line depends on the order in which
    // BudgetFilters declares its members.
    f = {false, false, false, false, false, false, false, true, false, false};
  } else if (same(value, "Sell_Order_Budget_Perdidos_Anal.rpt") ||
             same(value, "Sell_Order_Budget_Perdidos_Sint.rpt")) {
    f.competitor = f.loss_reason = true;
  } else if (same(value, "Sell_Order_Budget_Perdidos_Cross_M1.rpt")) {
    f.competitor = f.loss_reason = true;
    // The cross report differs from the other two loss reports in that it also closes the product
    // and delivery date filters.
    f.product = f.delivery_date = false;
  }
  return f;
}

frmBudget_Report::frmBudget_Report() : ui::Form(kForm) {
  SetCaption("Relatório de Orçamentos");
  perCliente.SetCodeWidth(6);
  perCliente.SetZeroFill(true);
  perVendedor.SetCodeWidth(7);
  perVendedor.SetZeroFill(true);
  perProduto.SetCodeWidth(22);
  txtOrcamento.SetMaxLength(10);
  lay_out();
  cboType.Click = [this] { cboType_Click(); };
  cboOrdem.Click = [this] { cboOrdem_Click(); };
  // Clearing or setting the start date opens or closes the final date.
  dtpEmissaoInicio.Change = [this] { dtpEmissaoInicio_Click(); };
  txtOrcamento.LostFocus = [this] { txtOrcamento_LostFocus(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  perCliente.Search = [this](std::string& k, bool& f, int m) {
    customer_request(perCliente, k, f, m, true);
  };
  perVendedor.Search = [this](std::string& k, bool& f, int m) {
    // The seller's look-up receives company and site code together as its prefix.
    register_request(perVendedor, "seller", "sell_pkey", "sell_alia",
                     Session().CompanyCode + Session().SiteCode, k, f, m);
  };
  perProduto.Search = [this](std::string& k, bool& f, int m) {
    product_request(perProduto, k, f, m);
  };
}

void frmBudget_Report::lay_out() {
  // The two frames are filled before the form places them as full-width blocks further down.
  ui::Placement(fraRevisao)
      .row()
      .field(optRevisao_Todos)
      .field(optRevisao_Revisados)
      .field(optRevisao_UltimaRevisao);
  ui::Placement(fraData)
      .row()
      .field(optEmissao)
      .field(optEntrega)
      .field(dtpEmissaoInicio)
      .field("a", dtpEmissaoFinal);
  ui::Placement form(*this);
  form.field("Tipo de Relatório:", cboType);
  form.row().field("Ordenado por:", cboOrdem).field(optOrder_ASC).field(optOrder_DESC);
  form.field("Filial", cboFilial);
  form.field("Cliente", perCliente);
  form.field("Vendedor", perVendedor);
  form.field("Produto", perProduto);
  form.wide(fraRevisao);
  form.wide(fraData);
  form.row().field("Posição", cboPosition).field("Orçamento Específico", txtOrcamento);
  form.row().field("Concorrente", cboConcorrente).field("Motivo Perda", cboMotivo_Perda);
  form.buttons({cmdPrinter, cmdClear, cmdClose});
}

void frmBudget_Report::Form_Load() {
  mod_Shared::FillBranchCombo(cboFilial, true);
  Voq_Proc::CenterForm(*this);
  // Both dates start from the server's day, so the default period does not depend on the
  // workstation's clock.
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtpEmissaoInicio.SetValue(today);
  dtpEmissaoFinal.SetValue(today);
  optEmissao.SetValue(true);
  optRevisao_Todos.SetValue(true);
  fill(cboPosition, budget_positions());
  fill(cboConcorrente, competitors());
  fill(cboMotivo_Perda, loss_reasons());
  cboType.Clear();
  // Pairs each caption with its report file. The file names are compared again in
  // budget_filters_of and cmdPrinter_Click, so renaming one here means changing it there too, or
  // the report loses its special handling.
  for (const auto& [caption, value] :
       {std::pair{"Orçamento Impresso", kSingleBudget},
        std::pair{"Orçamentos por Vendedor - Sintético", "Seller_Budget_Emitidos_Seller_Synt.rpt"},
        std::pair{"Orçamentos por Cliente e Vendedor - Analítico",
                  "Seller_Budget_Emitidos_Seller_Anal.rpt"},
        std::pair{"Orçamentos por Posição - Sintético",
                  "Seller_Budget_Emitidos_Seller_Synt_Posicao.rpt"},
        std::pair{"Orçamentos Emitidos - Modelo 1", "Seller_Budget_Emitidos_1.rpt"},
        std::pair{"Orçamentos Perdidos Analítico", "Sell_Order_Budget_Perdidos_Anal.rpt"},
        std::pair{"Orçamentos Perdidos Sintético", "Sell_Order_Budget_Perdidos_Sint.rpt"},
        std::pair{"Orçamentos Perdidos Concorrentes x Motivos da Perda",
                  "Sell_Order_Budget_Perdidos_Cross_M1.rpt"}})
    cboType.AddItem(report_entry(caption, value, 200));
  // The window opens with no type chosen, and cmdPrinter_Click stops until there is one.
  cboType.SetListIndex(-1);
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  cboOrdem_Click();
}

std::string frmBudget_Report::chosen_value() const {
  // Reads the file name back from the end of the entry's text; empty with no selection.
  return cboType.ListIndex() < 0 ? std::string()
                                 : entry_tail(cboType.List(cboType.ListIndex()), 90);
}

void frmBudget_Report::cboType_Click() {
  // The sort list is rebuilt before the direction buttons are adjusted, since they follow what the
  // list holds.
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  cboOrdem_Click();
  Habilitar_Filtros(budget_filters_of(chosen_value()));
}

void frmBudget_Report::Habilitar_Filtros(const BudgetFilters& on) {
  // First resets what is being closed, then sets the enabled state. Without the reset, a customer
  // chosen for one report would still narrow the next one, with the field greyed out.
  if (!on.customer) perCliente.RemoveAll();
  if (!on.seller) perVendedor.RemoveAll();
  if (!on.product) perProduto.RemoveAll();
  if (!on.position) cboPosition.SetListIndex(0);
  // When one kind of date is closed the choice moves to the other. With both closed, as for the
  // single budget, this line picks delivery and the next one picks issue, so issue date remains.
  if (!on.issue_date) optEntrega.SetValue(true);
  if (!on.delivery_date) optEmissao.SetValue(true);
  if (!on.revision) optRevisao_Todos.SetValue(true);
  if (!on.number) txtOrcamento.SetText("");
  if (!on.competitor) cboConcorrente.SetListIndex(0);
  if (!on.loss_reason) cboMotivo_Perda.SetListIndex(0);
  perCliente.SetEnabled(on.customer);
  perVendedor.SetEnabled(on.seller);
  perProduto.SetEnabled(on.product);
  optEmissao.SetEnabled(on.issue_date);
  optEntrega.SetEnabled(on.delivery_date);
  cboPosition.SetEnabled(on.position);
  for (ui::OptionButton* o : {&optRevisao_Todos, &optRevisao_Revisados, &optRevisao_UltimaRevisao})
    o->SetEnabled(on.revision);
  txtOrcamento.SetEnabled(on.number);
  cboConcorrente.SetEnabled(on.competitor);
  cboMotivo_Perda.SetEnabled(on.loss_reason);
  // Focus is moved only once the form is on screen, as this can also run while it is hidden.
  if (Visible()) cboType.SetFocus();
}

void frmBudget_Report::cboOrdem_Click() {
  sort_direction_follows(cboOrdem, optOrder_ASC, optOrder_DESC);
}

void frmBudget_Report::dtpEmissaoInicio_Click() {
  // Without a start date no period is applied at all, so the final date is closed with it.
  dtpEmissaoFinal.SetEnabled(dtpEmissaoInicio.Value().has_value());
}

void frmBudget_Report::txtOrcamento_LostFocus() {
  const std::string text = vb::Trim(txtOrcamento.Text());
  // Only a number made of digits alone is filled up to ten places. Anything with a letter or an
  // inner blank stays as typed, and the check for empty text is needed because all_of is true for
  // no characters.
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
    return;
  txtOrcamento.SetText(Voq_Proc::ZeroFill(text, 10, 1));
}

// Turns the controls into one selection formula by adding a condition per filter in use. It reads
// them at the time of the call, so printing again after a change takes the new values.
std::string frmBudget_Report::Montar_Filtro() {
  SelectionBuilder b;
  // A budget that points to a next revision has been revised, and one without it is the latest.
  // With optRevisao_Todos neither condition is added.
  if (optRevisao_Revisados.Value())
    b.formula_only("NOT ISNULL({sell_order_budget.sebu_revisao_proxima})");
  else if (optRevisao_UltimaRevisao.Value())
    b.formula_only("ISNULL({sell_order_budget.sebu_revisao_proxima})");
  if (cboFilial.ListIndex() > 0)
    b.equals("{sell_order_budget.sebu_site}", "", mod_Shared::BranchCodeOf(cboFilial));
  b.any_of("{sell_order_budget_iten.sebi_prod_fkey}", "", keys_of(perProduto));
  b.any_of("{sell_order_budget.sebu_sell_fkey}", "", keys_of(perVendedor));
  b.any_of("{sell_order_budget.sebu_cust_fkey}", "", keys_of(perCliente));
  const auto start = dtpEmissaoInicio.Value();
  if (start) {
    // A missing final date makes the period a single day, the start date itself.
    const vb::DateTime end = dtpEmissaoFinal.Value().value_or(*start);
    // The issue date belongs to the budget and the delivery date to its items, so a delivery
    // period selects by item.
    if (optEmissao.Value())
      b.period("{sell_order_budget.sebu_regi_date}", "", *start, end);
    else if (optEntrega.Value())
      b.period("{sell_order_budget_iten.sebi_deli_date}", "", *start, end);
  }
  if (cboPosition.ListIndex() > 0)
    b.equals("{sell_order_budget.sebu_bupo_fkey}", "", ui::selected_key(cboPosition));
  if (const std::string number = vb::Trim(txtOrcamento.Text()); !number.empty())
    b.equals("{sell_order_budget.sebu_docu_numb}", "", number);
  // Competitor and loss-reason ids are numbers: a key that is not one selects nothing.
  const auto id = [](const ui::ComboBox& combo) -> long long {
    // A key "12" gives 12, while "A1" or an empty key gives -1. The empty case is tested first
    // because std::stoll throws on empty text.
    const std::string key = ui::selected_key(combo);
    return !key.empty() && std::all_of(key.begin(), key.end(),
                                       [](unsigned char c) { return std::isdigit(c) != 0; })
               ? std::stoll(key)
               : -1;
  };
  if (cboConcorrente.ListIndex() > 0)
    b.compare("{sell_order_budget_history.sbpo_cconc_id}", "=", id(cboConcorrente));
  if (cboMotivo_Perda.ListIndex() > 0)
    b.compare("{sell_order_budget_history.sbpo_cvmpr_id}", "=", id(cboMotivo_Perda));
  return b.formula();
}

// Leaves the report type, sort order, branch, revision, competitor and loss reason as they are;
// the filters reset here return to "all" or to the server's current day.
void frmBudget_Report::cmdClear_Click() {
  perCliente.RemoveAll();
  perVendedor.RemoveAll();
  perProduto.RemoveAll();
  cboPosition.SetListIndex(0);
  optEmissao.SetValue(true);
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtpEmissaoInicio.SetValue(today);
  dtpEmissaoFinal.SetValue(today);
  // The customer field is closed for some report types, such as the single budget, and then gets
  // no focus.
  if (Visible() && perCliente.Enabled()) perCliente.SetFocus();
  txtOrcamento.SetText("");
}

void frmBudget_Report::print_single_budget() {
  const std::string number = vb::Trim(txtOrcamento.Text());
  if (number.empty()) {
    ui::MsgBox("É necessário informar o número do orçamento a ser impresso!",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  // The report works by key, so the typed number is exchanged for it first; an empty key means
  // that no such budget exists and ends the printing with a message.
  const std::string key = budget_key_by_number(txtOrcamento.Text());
  if (key.empty()) {
    ui::MsgBox("Orçamento não encontrado!", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  VoqMarn_Specific::PrintBudget(key, "", "");
}

void frmBudget_Report::cmdPrinter_Click() {
  // Stops before anything is built when no type is chosen.
  if (!report_chosen(cboType)) return;
  // Handled before the busy notice and the customization, as the single budget uses neither.
  if (same(chosen_value(), kSingleBudget)) {
    print_single_budget();
    return;
  }
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  std::string formula, query, order, file, before, after;
  Marn_Generic::GetReportCustomization(cboType, kForm, formula, query, order, file, before, after);
  // The file returned by the customization is replaced by the one from the type list, so the name
  // compared below is the one the user chose.
  file = chosen_value();
  Cls_Crystal report;
  prepare_preview(report, Caption(), file);
  const std::string filter = Montar_Filtro();
  // The filter is passed to the subreport too, in addition to the main selection set further down.
  if (same(file, "Seller_Budget_Emitidos_1.rpt")) report.SubRpt_SelectionFormula(filter);
  // A custom query of the report list keeps the form's filters as the selection of its rows.
  std::string selection = vb::Trim(filter).empty() ? formula
                          : formula.empty()        ? filter
                                                   : formula + " AND " + filter;
  // The sort order is used only together with a custom query; with an order "x" the text ends in "
  // ORDER BY x". Without a query the report keeps its own source.
  if (!query.empty()) report.SQLQuery(order.empty() ? query : query + " ORDER BY " + order);
  report.SelectionFormula(selection);
  // Passes the period to the report as the formula f_Periodo, taken from the same two pickers that
  // Montar_Filtro reads.
  report.AddFormula("f_Periodo", period_formula(dtpEmissaoInicio.Value(), dtpEmissaoFinal.Value()));
  report.ShowReport(false, false, false);
}

void frmBudget_Report::cmdClose_Click() { Unload(); }

}  // namespace analytics::report_selection
