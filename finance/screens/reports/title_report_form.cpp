/*
 * Drives a report selection form from the choice of template to the preview. Choosing a template
 * looks up its row in the derived form's table, which decides the filter groups left enabled and
 * the sort choices offered. Printing runs the retroactive step and the derived form's own step
 * first, then turns the current control values into a selection formula and joins it with the
 * customisation of the report list. The differences between the two kinds of title come from
 * kind_, which supplies table, column prefix and cash-flow nature, and from virtual hooks.
 */
#include "finance/screens/reports/title_report_form.h"

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/reports/report_selection.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::reports {

namespace rs = analytics::report_selection;

namespace {

constexpr const char* kRetroactive = "FINANCE_ACCOUNT_RETROATIVE.RPT";

void task(const char* instruction, const char* content) {
  Voq_Proc::ShowTaskDialog(nullptr, instruction, content, "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconWarning, 0);
}

}  // namespace

// The kind is kept by reference, so it must outlive the form. lay_out is not called here because
// it calls the virtual lay_out_own, which during this constructor would still resolve to the
// base's empty version; the derived form has to call it.
TitleReportForm::TitleReportForm(const TitleReportKind& kind)
    : ui::Form(kind.form),
      fraParty(this, kind.party_frame, kind.party_caption),
      perParty(this, kind.party_name),
      kind_(kind) {
  SetCaption(kind.caption);
  cboType.SetToolTipText("Tipo de Relatório Escolhido");
  cboOrdem.SetToolTipText("Ordenação dos Campos dentro do Relatório");
  // The check box lets the start date be absent, which Montar_Filtro takes as no period at all.
  dtpBegin.SetCheckBox(true);
  perTipo.SetCodeWidth(3);
  perPosicao.SetCodeWidth(3);
  perPosicao.SetZeroFill(true);
  perParty.SetCodeWidth(6);
  perCashFlow.SetCodeWidth(10);
  perTipo.Search = [this](std::string& k, bool& f, int m) {
    rs::register_request(perTipo, "account_payment_type", "acpa_pkey", "acpa_nome", "", k, f, m,
                         "acpa_code");
  };
  perPosicao.Search = [this](std::string& k, bool& f, int m) { position_search(k, f, m); };
  perParty.Search = [this](std::string& k, bool& f, int m) { party_search(k, f, m); };
  perCashFlow.Search = [this](std::string& k, bool& f, int m) { cash_flow_search(k, f, m); };
  cboType.Click = [this] { cboType_Click(); };
  cboOrdem.Click = [this] { rs::sort_direction_follows(cboOrdem, optOrder_ASC, optOrder_DESC); };
  // An end date means nothing without a start, so it is enabled only while the start holds a
  // value.
  dtpBegin.Change = [this] { dtpEnd.SetEnabled(dtpBegin.Value().has_value()); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdClose.Click = [this] { Unload(); };
}

void TitleReportForm::lay_out() {
  ui::Placement form(*this);
  form.wide(fraSaida);
  form.row().field(fraTipo).field(fraPosicao).done();
  form.row().field(fraParty).field(fraCashFlow).done();
  form.row().field(Frame1).field(fraSituacao).done();
  lay_out_own(form);
  form.buttons({cmdClear, cmdPrinter, cmdClose});
  ui::Placement(fraSaida)
      .field(cboType)
      .row()
      .field(Label2, cboOrdem)
      .field(optOrder_ASC)
      .field(optOrder_DESC);
  ui::Placement(fraTipo).field(perTipo);
  ui::Placement(fraPosicao)
      .row()
      .field(optPosicao_Igual)
      .field(optPosicao_Diferente)
      .done()
      .field(perPosicao);
  ui::Placement(fraParty).field(perParty);
  ui::Placement(fraCashFlow).field(perCashFlow);
  ui::Placement(Frame1)
      .row()
      .field(optVencimento)
      .field(optEmissao)
      .field(optQuitacao)
      .done()
      .row()
      .field(dtpBegin)
      .field("a", dtpEnd);
  ui::Placement(fraSituacao).row().field(optTodos).field(optPendentes).field(optQuitados);
  optVencimento.SetValue(true);
  optTodos.SetValue(true);
  optPosicao_Igual.SetValue(true);
  optOrder_ASC.SetValue(true);
}

void TitleReportForm::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Voq_Proc::ClearFields(*this);
  today_and_ten_days();
  Marn_Generic::FillReportList(cboType, kind_.form);
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {vb::Variant()});
  rs::sort_direction_follows(cboOrdem, optOrder_ASC, optOrder_DESC);
}

// The proposed period runs from today to ten days ahead, so opening on the 5th gives the 5th to
// the 15th. The end date is enabled explicitly because an unticked start may have disabled it
// before.
void TitleReportForm::today_and_ten_days() {
  dtpBegin.SetValue(vb::Date());
  dtpEnd.SetValue(vb::DateAdd("d", 10, vb::Date()));
  dtpEnd.SetEnabled(true);
}

// The file name is read from the tail of the list entry's text, so whatever fills cboType must
// keep it there. No selection gives an empty name, which callers treat as no template.
std::string TitleReportForm::chosen_file() const {
  return cboType.ListIndex() < 0 ? std::string() : rs::entry_tail(cboType.Text(), 70);
}

// Builds a formula field from the kind: table "account_toreceive", prefix "tore" and column
// "_due__date" give "{account_toreceive.tore_due__date}".
std::string TitleReportForm::field(const char* column) const {
  return std::string("{") + kind_.table + "." + kind_.prefix + column + "}";
}

// A typed code is padded to the field's width before the lookup, so with width 3 a typed "7" is
// looked up as "007". In search mode there is no typed code to pad.
void TitleReportForm::position_search(std::string& key, bool& found, int mode) {
  if (mode != ui::kLookupSearch)
    perPosicao.SetCode(Voq_Proc::ZeroFill(vb::Trim(perPosicao.Code()), perPosicao.CodeWidth()));
  rs::register_request(perPosicao, "account_position", "acpo_pkey", "acpo_desc",
                       Session().CompanyCode, key, found, mode, "acpo_code");
}

// Finds an account either through the search window or from the typed code, then confirms it by
// reading its description. Both ways are limited to the form's own nature, so a code of the other
// nature yields no description and counts as not found.
void TitleReportForm::cash_flow_search(std::string& key, bool& found, int mode) {
  const std::string nature = std::string(" AND cafl_natu = '") + kind_.nature + "'";
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "cash_flow";
    search.SearchField = "cafl_desc";
    search.ReturnField = "cafl_pkey";
    search.WHEREClause = std::string("cafl_natu = '") + kind_.nature + "'";
    // A cancelled search leaves the key, the found flag and the field as they were.
    if (!search.ShowSearch("", false) || search.GenericPkey().empty()) return;
    key = search.GenericPkey();
    perCashFlow.SetCode(vb::Trim(
        Marn_Generic::LookupValue("cafl_code", "cash_flow", "cafl_pkey", key).text_or_empty()));
  } else {
    // The full key is company code, site code and typed code joined in that order, so an account
    // of another site cannot be reached by typing.
    key = Session().CompanyCode + Session().SiteCode + vb::Trim(perCashFlow.Code());
  }
  perCashFlow.SetDescription(
      Marn_Generic::LookupValue("cafl_desc", "cash_flow", "cafl_pkey", key, nature)
          .text_or_empty());
  found = !perCashFlow.Description().empty();
}

// Applies a template's groups in three steps: enable everything, reset the values of groups the
// template lacks, then disable those groups. The reset matters because Montar_Filtro reads values
// and not the enabled state, so a leftover choice would go on filtering from a disabled control.
void TitleReportForm::Habilitar_Filtros(const FilterGroups& g) {
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &fraPosicao, &perPosicao, &optPosicao_Igual, &optPosicao_Diferente, &fraSituacao,
           &optTodos, &optPendentes, &optQuitados, &optQuitacao})
    c->SetEnabled(true);
  if (!g.position) perPosicao.RemoveAll();
  if (!g.situation) optTodos.SetValue(true);
  // Only a period by settlement date is moved to the due date; a choice of due or issue date is
  // kept.
  if (!g.settlement && optQuitacao.Value()) optVencimento.SetValue(true);
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &fraPosicao, &perPosicao, &optPosicao_Igual, &optPosicao_Diferente})
    c->SetEnabled(g.position);
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&fraSituacao, &optTodos, &optPendentes, &optQuitados})
    c->SetEnabled(g.situation);
  optQuitacao.SetEnabled(g.settlement);
  switch_own_groups(g);
  Voq_Proc::SafeSetFocus(&cboType);
}

void TitleReportForm::cboType_Click() {
  // The sort list is reset before the lookup, so a template without sorts of its own does not go
  // on offering those of the previous template.
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {vb::Variant()});
  const std::string file = vb::UCase(chosen_file());
  const TemplateRow* row = nullptr;
  // Names are compared in upper case, so the case used in the report list does not matter. The
  // loop has no early exit, so with duplicate rows the last one applies.
  for (const TemplateRow& t : templates())
    if (vb::UCase(t.file) == file) row = &t;
  if (!row) {
    unknown_template();
    // An empty FilterGroups takes the member defaults, which are all true.
    Habilitar_Filtros({});
  } else {
    Habilitar_Filtros(row->groups);
    if (!row->sorts.empty()) {
      std::vector<vb::Variant> entries;
      // Each sort adds three consecutive entries: caption, expression and the row's sort_times.
      // Two sorts therefore give six entries, and each inner vector must hold at least two
      // strings.
      for (const std::vector<const char*>& s : row->sorts)
        entries.insert(entries.end(),
                       {vb::Variant(s[0]), vb::Variant(s[1]), vb::Variant(row->sort_times)});
      mod_General_Trevandolio::FillSortCombo(cboOrdem, entries);
    }
  }
  rs::sort_direction_follows(cboOrdem, optOrder_ASC, optOrder_DESC);
}

// Builds the conditions in a fixed order, with the hooks add_first, add_before_period and
// add_after_situation marking where a derived form may insert its own. It reads the controls
// afresh at each call.
std::string TitleReportForm::Montar_Filtro() {
  rs::SelectionBuilder b;
  const std::string prefix = kind_.prefix;
  add_first(b);
  b.any_of(field("_acpa_fkey"), prefix + "_acpa_fkey", rs::keys_of(perTipo));
  const std::vector<std::string> positions = rs::keys_of(perPosicao);
  if (!positions.empty() && optPosicao_Igual.Value()) {
    b.any_of(field("_acpo_fkey"), prefix + "_acpo_fkey", positions);
  } else if (!positions.empty() && optPosicao_Diferente.Value()) {
    // Titles without a position always pass the exclusion.
    std::string f = "(ISNULL(" + field("_acpo_fkey") + ") OR (";
    // The exclusions are joined with AND because a title must differ from every chosen position;
    // with OR, two positions would exclude nothing. For keys A and B the result is (ISNULL(x) OR
    // (x <> 'A' AND x <> 'B')).
    for (size_t i = 0; i < positions.size(); ++i)
      f += (i ? " AND " : "") + field("_acpo_fkey") + " <> " + rs::quoted(positions[i]);
    b.formula_only(f + "))");
  }
  // Receivables are filtered by the customer column; any other prefix uses "_dist_fkey".
  const std::string party = prefix == "tore" ? "_cust_fkey" : "_dist_fkey";
  b.any_of(field(party.c_str()), prefix + party, rs::keys_of(perParty));
  b.any_of(field("_cafl_fkey"), prefix + "_cafl_fkey", rs::keys_of(perCashFlow));
  add_before_period(b);
  // Without a start date no period condition is added, even though dtpEnd still holds a date.
  if (const std::optional<vb::DateTime> start = dtpBegin.Value()) {
    const vb::DateTime end = dtpEnd.Date();
    if (optVencimento.Value()) b.period(field("_due__date"), prefix + "_due__date", *start, end);
    if (optEmissao.Value()) b.period(field("_prin_date"), prefix + "_prin_date", *start, end);
    // The settlement date belongs to the bank movement table and not to the title's, so field()
    // cannot build its name.
    if (optQuitacao.Value())
      b.period("{bank_account_moviment.bamo_data_refe}", "bamo_data_refe", *start, end);
  }
  // Open or settled is judged by the remaining net value: 0.01 is still open, 0.00 is settled. The
  // option for all titles adds no condition.
  if (optPendentes.Value()) b.formula_only(field("_valu_liqu") + " > 0");
  if (optQuitados.Value()) b.formula_only(field("_valu_liqu") + " <= 0");
  add_after_situation(b);
  return b.formula();
}

// Returns whether printing may go on. Other templates pass straight through; the retroactive one
// needs a start date and a reference date, and has its rows built here before the preview reads
// them.
bool TitleReportForm::retroactive(const std::string& file) {
  if (vb::UCase(file) != kRetroactive) return true;
  if (!dtpBegin.Value()) {
    task("Problema com Filtro", "Selecione o Período.");
    return false;
  }
  const std::optional<std::string> answer =
      ui::InputBox("Informe a data de referência:", "Data de Referência",
                   vb::Format(db::Value(*dtpBegin.Value()), kind_.retro_format));
  // Cancelling, a blank answer or text that is no date stops the printing without a message.
  if (!answer || vb::Trim(*answer).empty() || !vb::IsDate(db::Value(*answer))) return false;
  build_retroactive(dtpBegin.Value()->date_part(), dtpEnd.Date().date_part(),
                    vb::CDate(db::Value(*answer)));
  return true;
}

// Order matters here: the retroactive rows are built and before_print has run before the filters
// are read, so a change that step makes to the controls still reaches the formula.
void TitleReportForm::cmdPrinter_Click() {
  if (cboType.ListIndex() < 0)
    return task("Relatório Inválido", "Especifique o Tipo de Relatório!");
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  std::string formula, query, order, file, before, after;
  Marn_Generic::GetReportCustomization(cboType, kind_.form, formula, query, order, file, before,
                                       after);
  // The file chosen on the form replaces the one returned with the customisation, whose formula,
  // query and order are still used below.
  file = chosen_file();
  if (!retroactive(file)) return;
  const std::optional<std::string> own = before_print(file);
  std::string filter = Montar_Filtro();
  // Rows are restricted to this computer's name, so a workstation prints its own retroactive
  // position and not one built on another.
  if (vb::UCase(file) == kRetroactive)
    filter += (vb::Trim(filter).empty() ? "" : "AND ") +
              std::string("{report_account_retroative.acre_comp_name} = ") +
              rs::quoted(Session().Computer);
  Cls_Crystal report;
  rs::prepare_preview(report, Caption(), file);
  // A custom query of the report list takes the form's filters as the selection of its rows,
  // with their values as quoted literals: nothing typed is pasted into its statement.
  if (!query.empty()) report.SQLQuery(order.empty() ? query : query + " ORDER BY " + order);
  // An empty side is left out so that no dangling AND reaches the report; only when both exist are
  // they joined.
  const std::string selection = vb::Trim(filter).empty() ? formula
                                : formula.empty()        ? filter
                                                         : formula + " AND " + filter;
  // The derived form's own selection replaces the filters only when the report list supplies
  // neither a formula nor a query.
  report.SelectionFormula(own && formula.empty() && query.empty() ? *own : selection);
  rs::add_chosen_sort(report, cboOrdem, optOrder_ASC, optOrder_DESC);
  const std::optional<vb::DateTime> start = dtpBegin.Value();
  report.AddFormula("f_Periodo",
                    start ? rs::quoted(vb::Format(db::Value(*start), "dd/mm/yyyy") + " até " +
                                       vb::Format(db::Value(dtpEnd.Date()), "dd/mm/yyyy"))
                          : "'Nenhum Período Especificado'");
  report.ShowReport(false, false, false);
}

// Returns the position, period and situation options to the defaults set in lay_out, and the dates
// to those proposed on loading.
void TitleReportForm::cmdClear_Click() {
  for (ui::PersistCombo* p : {&perTipo, &perPosicao, &perParty, &perCashFlow}) p->RemoveAll();
  optPosicao_Igual.SetValue(true);
  today_and_ten_days();
  optVencimento.SetValue(true);
  optTodos.SetValue(true);
  clear_own();
  Voq_Proc::ClearFields(*this);
  Voq_Proc::SafeSetFocus(&perTipo);
}

}  // namespace finance::reports
