/*
 * Turns the filters on screen into a Crystal record selection formula and previews the chosen
 * template with it. Loading fills the combos and ends with the clear, which sets the starting
 * dates. Printing keeps a fixed order: the template name is read from the list entry, the two
 * pending-return templates get their work tables prepared, and the formula and preview come after
 * that. A warehouse asked for on the way goes straight into the formula, where it takes the place
 * of the branch. The filters live in the controls themselves, so a print reads them as they stand
 * at that moment.
 */
#include "analytics/screens/invoicing/frmFiscal_Document_Out_Seri_Report.h"

#include "analytics/screens/invoicing/pending_returns_store.h"
#include "analytics/screens/invoicing/report_pickers.h"
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/mod_shared_branch.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/reports/report_selection.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "stock/screens/commands/warehouse_picker.h"

namespace analytics::invoicing_reports {

namespace {

using report_selection::entry_tail;
using report_selection::keys_of;
using report_selection::SelectionBuilder;

// Named because cmdPrinter_Click compares the chosen template with these two; the catalogue uses
// the same constants, so the entry and the test cannot drift apart.
constexpr const char* kDemonstrations = "Seller_Demonstracoes";
constexpr const char* kFabric = "Seller_Tecido";
constexpr int kEntryWidth = 200;

// Caption and template name without its extension, which cmdPrinter_Click appends. The order here
// is the order of the list, and Form_Load selects the first entry.
constexpr std::pair<const char*, const char*> kCatalogue[] = {
    {"Notas Fiscais", "Seller_Fiscal_Document_Out_Moty_Synt"},
    {"Relação de Notas Fiscais para Contador", "Seller_Fiscal_Document_Out_Moviment"},
    {"Por Série Fiscal e Tipo de Pagamento", "Finance_Account_ToReceive_Serie_PaymTypeS"},
    {"Por Nota de Saída e Tipo de Pagamento", "Finance_Account_ToReceive_Synt_Model2"},
    {"Resumo de Nota por Transportadora", "Seller_Fiscal_Document_Out_Peso_Bruto"},
    {"Notas Fiscais por Tipo de Movimento Analítico", "Seller_Fiscal_Document_Out_Mov_Type_Anal"},
    {"Programação de Follow-Up sobre Notas Emitidas", "Seller_Fiou_Follow_Up"},
    {"Relação de Remessas com Retorno Pendente", kDemonstrations},
    {"Retornos de Tecido Pendentes", kFabric},
};

constexpr const char* kStatuses[] = {"<TODOS>", "2 - AGUARDANDO IMPRESSÃO", "4 - IMPRESSA",
                                     "6 - CANCELADA"};

bool same_report(const std::string& a, const char* b) { return vb::UCase(a) == vb::UCase(b); }

}  // namespace

// Sets the pickers up, lays the form out and then ties the events to the handlers. The combos stay
// empty until Form_Load.
frmFiscal_Document_Out_Seri_Report::frmFiscal_Document_Out_Seri_Report()
    : ui::Form("frmFiscal_Document_Out_Seri_Report") {
  SetCaption("Relatório de Notas Fiscais");
  perCliente.SetCodeWidth(6);
  perCliente.SetZeroFill(true);
  perVendedor.SetCodeWidth(7);
  perVendedor.SetZeroFill(true);
  perMovimento.SetZeroFill(true);
  perNatureza.SetCodeWidth(6);
  // With its check box the start date can be switched off; Value() is then empty, dtpEnd is
  // disabled and the formula gets no period.
  dtpBegin.SetCheckBox(true);
  layout();

  cboType.Click = [this] { cboType_Click(); };
  dtpBegin.Change = [this] { dtpBegin_Change(); };
  cmdAdd_Doc.Click = [this] { cmdAdd_Doc_Click(); };
  txtExcluir_Doc.KeyPress = [this](int& k) { txtExcluir_Doc_KeyPress(k); };
  cmdClear_Doc.Click = [this] { cmdClear_Doc_Click(); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  searches_with(perCliente, customer_search);
  searches_with(perVendedor, seller_search);
  searches_with(perMovimento, movement_search);
  searches_with(perNatureza, nature_search);
}

// Fills the frames first and then stacks the frames themselves on the form.
void frmFiscal_Document_Out_Seri_Report::layout() {
  ui::Placement tipo(fraTipo);
  tipo.field(cboType);
  tipo.row().field("Ordenado por:", cboOrdem).field(optOrder_ASC).field(optOrder_DESC);
  ui::Placement(fraNatureza).field(perNatureza);
  ui::Placement(fraMovimento).field(perMovimento);
  ui::Placement vendedor(fraVendedor);
  vendedor.row().field(optVendedor_1).field(optVendedor_2);
  vendedor.field(perVendedor);
  ui::Placement(fraCliente).field(perCliente);
  ui::Placement outros(fraOutros);
  outros.row().field("Emissão", dtpBegin).field("a", dtpEnd);
  outros.row().field("Série", cboSerie).field("Status", cboStatus);
  outros.row()
      .field("Excluir Nº", txtExcluir_Doc)
      .field(cmdAdd_Doc)
      .field(cboExcluir_Doc)
      .field(cmdClear_Doc);
  ui::Placement form(*this);
  form.field("Filial Atual:", cboFilial);
  form.wide(fraTipo);
  form.wide(fraNatureza);
  form.wide(fraMovimento);
  form.wide(fraVendedor);
  form.wide(fraCliente);
  form.wide(fraOutros);
  form.buttons({cmdPrinter, cmdClear, cmdClose});
}

void frmFiscal_Document_Out_Seri_Report::Form_Load() {
  Voq_Proc::CenterForm(*this);
  mod_Shared::FillBranchCombo(cboFilial, true);
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  optOrder_ASC.SetValue(true);
  optVendedor_1.SetValue(true);
  cboType.Clear();
  for (const auto& [caption, file] : kCatalogue)
    cboType.AddItem(report_selection::report_entry(caption, file, kEntryWidth));
  // The first template is preselected, so the form can print without a choice being made.
  cboType.SetListIndex(0);
  cboStatus.Clear();
  for (const char* status : kStatuses) cboStatus.AddItem(status);
  cboStatus.SetListIndex(0);
  mod_Shared::FillSeriesComboByBranch(cboSerie, true, "");
  // Comes last because it moves the series and status combos back to their first entry, which they
  // must already have.
  cmdClear_Click();
}

// The list text holds both caption and template, so the name is cut back out of its tail rather
// than looked up by index.
std::string frmFiscal_Document_Out_Seri_Report::chosen_report() const {
  return cboType.ListIndex() < 0 ? std::string()
                                 : entry_tail(cboType.List(cboType.ListIndex()), 100);
}

// Every template gets the full set of filters; only the sort list is refilled on a change.
void frmFiscal_Document_Out_Seri_Report::cboType_Click() {
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &perNatureza, &perMovimento, &perVendedor, &perCliente, &dtpBegin, &dtpEnd, &cboSerie,
           &cboStatus, &txtExcluir_Doc, &cmdAdd_Doc, &cboExcluir_Doc, &cmdClear})
    c->SetEnabled(true);
  // Must follow the loop, which has just enabled dtpEnd whether or not a start date is set.
  dtpEnd.SetEnabled(dtpBegin.Value().has_value());
  if (Visible()) cboType.SetFocus();
}

void frmFiscal_Document_Out_Seri_Report::dtpBegin_Change() {
  dtpEnd.SetEnabled(dtpBegin.Value().has_value());
}

void frmFiscal_Document_Out_Seri_Report::cmdAdd_Doc_Click() {
  const std::string typed = vb::Trim(txtExcluir_Doc.Text());
  if (typed.empty()) return;
  // Left cuts a longer entry to ten characters before ZeroFill works at that width: "123456789012"
  // goes in as "1234567890". A number added twice only repeats its condition in the formula.
  cboExcluir_Doc.AddItem(Voq_Proc::ZeroFill(vb::Left(typed, 10), 10, 1));
  cboExcluir_Doc.SetListIndex(cboExcluir_Doc.ListCount() - 1);
  // Emptying the box and returning the focus lets several numbers be typed one after another, each
  // ended with Return.
  txtExcluir_Doc.SetText("");
  if (Visible()) txtExcluir_Doc.SetFocus();
}

void frmFiscal_Document_Out_Seri_Report::txtExcluir_Doc_KeyPress(int& KeyAscii) {
  if (KeyAscii == ui::vbKeyReturn) cmdAdd_Doc_Click();
}

void frmFiscal_Document_Out_Seri_Report::cmdClear_Doc_Click() { cboExcluir_Doc.Clear(); }

void frmFiscal_Document_Out_Seri_Report::cmdClear_Click() {
  // Both ends take the same server date without its time, a period of one day.
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtpBegin.SetValue(today);
  dtpEnd.SetValue(today);
  perNatureza.RemoveAll();
  perMovimento.RemoveAll();
  perCliente.RemoveAll();
  perVendedor.RemoveAll();
  Voq_Proc::ClearFields(*this);
  // The count is tested because an empty combo has no entry 0 to select.
  if (cboSerie.ListCount() > 0) cboSerie.SetListIndex(0);
  if (cboStatus.ListCount() > 0) cboStatus.SetListIndex(0);
  if (Visible() && perNatureza.Enabled()) perNatureza.SetFocus();
  txtExcluir_Doc.SetText("");
  cboExcluir_Doc.Clear();
}

// Adds one condition per filter in use. Index 0 of the branch, series and status combos stands for
// no condition, hence the tests for an index above 0.
std::string frmFiscal_Document_Out_Seri_Report::Montar_Formula(bool ignore_branch,
                                                               const std::string& warehouse) {
  SelectionBuilder b;
  if (!ignore_branch && cboFilial.ListIndex() > 0)
    b.equals("{Fiscal_Document_Out.fiou_site}", "", mod_Shared::BranchCodeOf(cboFilial));
  b.any_of("{Fiscal_Document_Out.fiou_clas_fkey}", "", keys_of(perNatureza));
  b.any_of("{Fiscal_Document_Out.fiou_moty_fkey}", "", keys_of(perMovimento));
  // The option picks the field, not the keys: the same sellers are looked for as first or as
  // second seller of the document.
  b.any_of(optVendedor_2.Value() ? "{Fiscal_Document_Out.fiou_sell2_fkey}"
                                 : "{Fiscal_Document_Out.fiou_sell_fkey}",
           "", keys_of(perVendedor));
  b.any_of("{Customer.cust_pkey}", "", keys_of(perCliente));
  // Without an end date the period closes on its first day, so it covers that day alone.
  if (const auto begin = dtpBegin.Value())
    b.period("{Fiscal_Document_Out.fiou_date}", "", *begin, dtpEnd.Value().value_or(*begin));
  // The whole series key: series "10" and "1" are different series.
  if (cboSerie.ListIndex() > 0)
    b.equals("{Fiscal_Document_Out.fiou_seri}", "",
             entry_tail(cboSerie.List(cboSerie.ListIndex()), 100));
  // Joined with AND because a document must differ from each listed number: 0000000012 and
  // 0000000015 give "(numb <> '0000000012' AND numb <> '0000000015')", with the full field name in
  // place of numb.
  if (cboExcluir_Doc.ListCount() > 0) {
    std::string left_out;
    for (int i = 0; i < cboExcluir_Doc.ListCount(); ++i)
      left_out += (i ? " AND " : "") + std::string("{Fiscal_Document_Out.fiou_docu_numb} <> ") +
                  report_selection::quoted(cboExcluir_Doc.List(i));
    b.formula_only("(" + left_out + ")");
  }
  // "6 - CANCELADA" is compared as "6".
  if (cboStatus.ListIndex() > 0)
    b.equals("{Fiscal_Document_Out.fiou_stat}", "",
             vb::Left(cboStatus.List(cboStatus.ListIndex()), 1));
  if (!warehouse.empty()) b.formula_only(demonstration_warehouse_formula(warehouse));
  return b.formula();
}

// Returns the key the formula needs. Closing the dialog from its window counts as choosing all
// warehouses: the print goes on and the branch filter stays in force.
std::string frmFiscal_Document_Out_Seri_Report::Preparar_Demonstracoes() {
  {
    // The inner block ends the busy state before the dialog opens and waits for the user.
    Marn_Generic::BusyWork busy("Processando...");
    rebuild_pending_demonstrations();
  }
  // Drops an instance left by another use, so the dialog starts with its own list and captions.
  Forms().unload<frmGeneric_Combo>();
  frmGeneric_Combo& choice = Forms().get<frmGeneric_Combo>();
  stock::LoadCombo_Almoxarifados_New(choice.cboGeneric, "", {}, "");
  // Inserted at position 0 after the load, which moves the warehouses to 1 and up; the test for an
  // index above 0 below relies on it.
  choice.cboGeneric.AddItem("<TODOS>", 0);
  choice.cboGeneric.SetListIndex(0);
  choice.SetCaption("Almoxarifado");
  choice.panMessage.SetCaption(
      "Escolha entre TODOS os almoxarifados ou algum específico. Caso um almoxarifado seja"
      " especificado, o filtro de filial será ignorado.");
  choice.cmdFechar.SetEnabled(false);
  choice.ShowModal();
  std::string warehouse;
  // The form is looked up again because it may have been unloaded while it was shown; the combo is
  // read only if the same instance is still there, and before the unload that follows.
  if (Forms().find<frmGeneric_Combo>() == &choice && choice.cboGeneric.ListIndex() > 0)
    warehouse = vb::Trim(ui::selected_key(choice.cboGeneric));
  Forms().unload<frmGeneric_Combo>();
  return warehouse;
}

void frmFiscal_Document_Out_Seri_Report::cmdPrinter_Click() {
  if (!report_selection::report_chosen(cboType)) return;
  const std::string report = chosen_report();
  std::string warehouse;
  if (same_report(report, kDemonstrations))
    warehouse = Preparar_Demonstracoes();
  else if (same_report(report, kFabric))
    Gerar_Report_Tecidos_Pendente(Session().Connection());
  // Starts after the preparation, which has a busy state and a dialog of its own.
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal crystal;
  report_selection::prepare_preview(crystal, Caption(), report + ".rpt");
  if (const auto begin = dtpBegin.Value())
    crystal.AddFormula("f_periodo",
                       report_selection::quoted(report_selection::shown_date(begin) + " a " +
                                                report_selection::shown_date(dtpEnd.Value())));
  // A chosen warehouse switches the branch off; with "" the branch condition is kept.
  crystal.SelectionFormula(Montar_Formula(!warehouse.empty(), warehouse));
  crystal.ShowReport(false, false, false);
}

void frmFiscal_Document_Out_Seri_Report::cmdClose_Click() { Unload(); }

}  // namespace analytics::invoicing_reports
