/*
 * Offers a catalogue of invoicing templates, switches on the filters the chosen one can use and
 * previews it with a formula built from them. A catalogue entry carries filter letters, applied
 * when the type changes, and a kind, which decides at print time which formula is built and
 * whether a work table is filled first. Some templates then take a further step by file name,
 * asking for dates or computing costs; such a step may replace the formula or cancel the print.
 * Work table rows are told apart by computer, session or header key, so the value given to the
 * filling routine must be the one the formula tests.
 */
#include "analytics/screens/invoicing/frm_Faturamento_Report.h"

#include <fmt/format.h>

#include "analytics/invoicing/invoicing_report_lists.h"
#include "analytics/invoicing/invoicing_work_tables.h"
#include "analytics/screens/invoicing/report_pickers.h"
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/dialogs/frmGeneric_Periodo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/reports/report_selection.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"

namespace analytics::invoicing_reports {

namespace {

using report_selection::entry_tail;
using report_selection::keys_of;
using report_selection::SelectionBuilder;

constexpr int kEntryWidth = 160;
// These three captions stand at fixed places in the filter combos: "all" at index 0 and the
// matching "none" at index 1. The formula tests the indexes, not the texts.
constexpr const char* kAll = "<TODOS>";
constexpr const char* kNoType = "<SEM TIPO DEFINIDO>";
constexpr const char* kNoGroup = "<SEM GRUPO DEFINIDO>";
constexpr const char* kOneSeller =
    "Selecione apenas 1 vendedor no filtro de vendedores antes de utilizar este relatório.";

// One template of the list. `file` has no extension, `kind` travels with the entry as item data,
// and `ruvo_only` keeps the entry out of the list for other databases.
struct CatalogueEntry {
  const char* caption;
  const char* file;
  int kind;
  const char* filters;  // C customer, S seller, D period, R series, F family, N note type,
                        // B beneficiary, A contract administrator
  bool ruvo_only = false;
};

// A letter missing from `filters` empties and disables that filter when the entry is chosen. The
// movement group has no letter and so stays available for every template. Captions that begin with
// "GRÁFICO" also enable the chart option, so that prefix matters.
constexpr CatalogueEntry kCatalogue[] = {
    {"RUVO: Faturamento Líquido", "Faturamento_RUVO", 4, "D", true},
    {"GRÁFICO: Pontualidade de Entregas", "Seller_Graph_Pontualidade_Mod1", 2, "CSDRNA"},
    {"GRÁFICO: Pontualidade de Entregas (Marvosk)", "Seller_Graph_Pontualidade_Mod1_Marvosk", 2,
     "CSDRNA", true},
    {"GRÁFICO: Faturamento Bruto Mensal", "Seller_Graph_Faturamento_Bruto_Mensal", 2, "CSDR"},
    {"Faturamento À Vista x Prazo", "Seller_Fiscal_Document_Out_Vista_x_Prazo_Synt", 1, "CSDR"},
    {"Faturamento À Vista x Prazo por Série", "Seller_Fiscal_Document_Out_Vista_x_Prazo_Serie_Synt",
     1, "CSDR"},
    {"Faturamento À Vista x Prazo por Vendedor",
     "Seller_Fiscal_Document_Out_Vista_x_Prazo_Seller_Synt", 1, "CSDR"},
    {"Faturamento À Vista x Prazo por Série e Vendedor",
     "Seller_Fiscal_Document_Out_Vista_x_Prazo_Seller_Serie_Synt", 1, "CSDR"},
    {"Faturamento por Cliente TOP N Sintético", "Seller_Faturamento_TOP_N_Synt", 2, "CSDR"},
    {"Faturamento por Cliente TOP N Sitético por Vendedor Atrelado ao Cliente)",
     "Seller_Faturamento_TOP_N_Synt_por_Vendedor", 2, "CSDR"},
    {"Margem de Lucro Analítica (Baseado no Custo de Reposição)",
     "Seller_Prod_Sell_x_Prod_Cust_Anal", 2, "CSDR"},
    {"Margem de Lucro Analítica (Baseado no Custo do Faturamento)",
     "Seller_Prod_Sell_x_Prod_Fiot_Cust_Anal", 2, "CSDR"},
    {"Margem de Lucro Analítica (Baseado no Custo do Última Entrada à Data)",
     "Seller_Prod_Sell_x_Prod_Fiit_Cust_Anal", 2, "CSDR"},
    {"Margem de Lucro Sintética (Baseado no Custo de Reposição)",
     "Seller_Prod_Sell_x_Prod_Cust_Synt", 2, "CSDR"},
    {"Margem de Lucro Sintética (Baseado no Custo de Faturamento)",
     "Seller_Prod_Sell_x_Prod_Fiot_Cust_Synt", 2, "CSDR"},
    {"Margem de Lucro Sintética (Baseado no Custo da Última Entrada à Data)",
     "Seller_Prod_Sell_x_Prod_Fiit_Cust_Synt", 2, "CSDR"},
    {"Faturamento por Ramo de Atividade", "Seller_Faturamento_Ramo", 2, "CSDR"},
    {"Faturamento Analítico por Família Nível 1", "Seller_Faturamento_Fal1", 2, "CSDRF"},
    {"Faturamento Analítico por Família Nível 2", "Seller_Faturamento_Fal2", 2, "CSDRF"},
    {"Faturamento Analítico por Família Nível 3", "Seller_Faturamento_Fal3", 2, "CSDRF"},
    {"Faturamento Analítico por Família Nível 1 e Vendedor", "Seller_Faturamento_Seller_Fal1", 2,
     "CSDRF"},
    {"Faturamento Analítico por Família Nível 2 e Vendedor", "Seller_Faturamento_Seller_Fal2", 2,
     "CSDRF"},
    {"Faturamento Analítico por Família Nível 3 e Vendedor", "Seller_Faturamento_Seller_Fal3", 2,
     "CSDRF"},
    {"Faturamento Líquido por Tipo de Movimento Sintético (Dedução de ICMS/IPI/PIS/COFINS)",
     "Seller_Fiscal_Document_Out_Liquido_Synt", 2, "CSDR"},
    {"Faturamento Líquido por Tipo de Movimento e Tipo de Nota Sintético (Dedução de ICMS/IPI)",
     "Seller_Fiscal_Document_Out_Liquido_Synt_Sopo", 2, "CSDRN"},
    {"Faturamento Líquido Diário Sintético (Dedução de ICMS/IPI/PIS/COFINS)",
     "Seller_Fiscal_Document_Out_Liquido_Synt_Day", 2, "CSDR"},
    {"Faturamento Líquido Diário por Tipo de Nota Sintético (Dedução de ICMS/IPI)",
     "Seller_Fiscal_Document_Out_Liquido_Synt_Day_Sopo", 2, "CSDRN"},
    {"Fechamento por Vendedor - Modelo 1", "Seller_Fechamento_Sell_Mod1", 3, "SDR"},
    {"Fechamento por Vendedor - Modelo 2", "Seller_Fechamento_Sell_Mod2", 3, "SDR"},
    {"Clientes Inativos (Sem Faturamento)", "Seller_Faturamento_Cust_Not_Buy", 2, ""},
    {"Clientes Ativos e Sem Faturamento no Período", "Seller_Faturamento_Cust_Not_Buy_Mod2", 2, ""},
    {"Último Faturamento por Cliente", "Seller_Faturamento_Cust_Not_Buy_All", 2, ""},
    {"Último Faturamento por Cliente por Vendedor", "Seller_Faturamento_Cust_Not_Buy_Seller", 2,
     ""},
    {"Produtos Fornecidos por Cliente", "Seller_Customer_Buy", 2, "C"},
    {"Produtos Fornecidos por Cliente por Vendedor", "Seller_Customer_Buy_Seller", 2, "C"},
    {"Faturamento por Cliente Sintético", "Seller_Faturamento_Cust_Synt", 2, "CSDR"},
    {"Faturamento por Cliente Analítico", "Seller_Faturamento_Cust_Anal", 2, "CSDR"},
    {"Faturamento por Vendedor Sintético", "Seller_Faturamento_Seller_Synt", 2, "CSDR"},
    {"Faturamento por Vendedor Analítico", "Seller_Faturamento_Seller_Anal", 2, "CSDR"},
    {"Faturamento Diário Sintético", "Seller_Faturamento_Day_Synt", 2, "CSDR"},
    {"Faturamento Diário Analítico", "Seller_Faturamento_Day_Anal", 2, "CSDR"},
    {"Faturamento Resumido por Produto", "Seller_Faturamento_Resumo_Prod", 2, "CSDR"},
    {"Faturamento por Cidade Sintético", "Seller_Faturamento_City_Synt", 2, "CSDR"},
    {"Faturamento por Cidade e Cliente Sintético", "Seller_Faturamento_City_Cust_Synt", 2, "CSDR"},
    {"Faturamento por Cidade e Cliente Analítico", "Seller_Faturamento_City_Cust_Anal", 2, "CSDR"},
    {"Resumo de Faturamento por Produto", "Seller_Faturamento_Product_Resume", 2, "CSDRFN"},
    {"Resumo de Faturamento por Produto e Série", "Seller_Faturamento_Product_Resume_Seri", 2,
     "CSDRFN"},
    {"Faturamento por Beneficiário Sintético", "Seller_Faturamento_Beneficiario_Synt", 2, "CSDRNB"},
    {"Faturamento por Tipo e Beneficiário Sintético", "Seller_Faturamento_Beneficiario_Type_Synt",
     2, "CSDRNB"},
    {"Faturamento por Período Sintético", "Seller_Fiscal_Document_Out_List", 2, "CSDRF"},
};

// Compares whole names without regard to case; a name that merely begins like another does not
// match.
bool same(const std::string& a, std::string_view b) {
  return vb::UCase(a) == vb::UCase(std::string(b));
}

// The filters of a template: those of its entry; "CSDRF" for one not in the catalogue.
std::string filters_of(const std::string& file) {
  // The first match wins. With no report chosen the name is "", no entry matches and the default
  // set applies.
  for (const CatalogueEntry& e : kCatalogue)
    if (same(file, e.file)) return e.filters;
  return "CSDRF";
}

bool has(const std::string& filters, char letter) {
  return filters.find(letter) != std::string::npos;
}

// "(field = 'a' OR field = 'b')" for "Igual a:"; "(field <> 'a' AND field <> 'b')" for
// "Diferente de:", so that leaving out several sellers leaves out each of them.
void sellers_clause(SelectionBuilder& b, const std::string& field,
                    const std::vector<std::string>& keys, bool equal) {
  // Without keys there is nothing to exclude, and going on would add an empty pair of brackets to
  // the formula.
  if (keys.empty()) return;
  if (equal) return b.any_of(field, "", keys);
  std::string clause;
  for (const std::string& k : keys)
    clause += (clause.empty() ? "" : " AND ") + field + " <> " + report_selection::quoted(k);
  // The brackets keep the joined conditions together as one term among the other filters.
  b.formula_only("(" + clause + ")");
}

// "No type" is a missing or an empty one.
std::string missing_or_empty(const std::string& field) {
  // ISNULL stands first because Crystal gives up on a formula when it meets a null field in a
  // comparison.
  return "(ISNULL(" + field + ") OR " + field + " = '')";
}

}  // namespace

// Sets code widths and tab captions, lays the form out and ties the events to the handlers. The
// lists and starting values come later, in Form_Load.
frm_Faturamento_Report::frm_Faturamento_Report() : ui::Form("frm_Faturamento_Report") {
  SetCaption("Relatório de Faturamento");
  perCliente.SetCodeWidth(6);
  perCliente.SetZeroFill(true);
  perVendedor.SetCodeWidth(7);
  perVendedor.SetZeroFill(true);
  perBeneficiario.SetCodeWidth(6);
  perBeneficiario.SetZeroFill(true);
  perAdministrador.SetCodeWidth(7);
  perAdministrador.SetZeroFill(true);
  // Six characters suit family level 3, the level Form_Load selects; optFam_Click changes the
  // width with the level.
  perFamily.SetCodeWidth(6);
  tabFiltros.SetTabCaption(0, "&Filtros Principais");
  tabFiltros.SetTabCaption(1, "Mais Filtros - &1");
  layout();

  cboType.Click = [this] { cboType_Click(); };
  cboOrdem.Click = [this] { cboOrdem_Click(); };
  chkDate.Click = [this] { chkDate_Click(); };
  optFam1.Click = [this] { optFam_Click(1); };
  optFam2.Click = [this] { optFam_Click(2); };
  optFam3.Click = [this] { optFam_Click(3); };
  cmdClear.Click = [this] { cmdClear_Click(); };
  cmdPrinter.Click = [this] { cmdPrinter_Click(); };
  cmdClose.Click = [this] { cmdClose_Click(); };
  searches_with(perCliente, customer_search);
  searches_with(perVendedor, seller_search);
  searches_with(perBeneficiario, beneficiary_search);
  searches_with(perAdministrador, administrator_search);
  // Unlike the other pickers, this one reads the level at the moment of the search, so it follows
  // whichever option is then selected.
  perFamily.Search = [this](std::string& k, bool& f, int m) {
    family_search(perFamily, family_level(), k, f, m);
  };
}

// Fills the frames first, then places them on the two tabs, and last puts the tabs and buttons on
// the form.
void frm_Faturamento_Report::layout() {
  ui::Placement tipo(fraTipo);
  tipo.field(cboType);
  tipo.row().field("Ordenado por:", cboOrdem).field(optOrder_ASC).field(optOrder_DESC);
  tipo.field(chkGraficos);
  ui::Placement(fraTipo_Nota).field(cboTipo_Nota);
  ui::Placement(fraVendedor)
      .row()
      .field(optVendedor_Igual)
      .field(optVendedor_Diferente)
      .done()
      .field(perVendedor);
  ui::Placement(fraCliente).field(perCliente);
  ui::Placement(fraSerie).wide(lvwSeries);
  ui::Placement(fraFamilia)
      .row()
      .field(optFam1)
      .field(optFam2)
      .field(optFam3)
      .done()
      .field(perFamily);
  ui::Placement(fraPeriodo).row().field(dtpBegin).field("Até", dtpEnd);
  ui::Placement main(tabFiltros, 0);
  main.row().field(fraTipo_Nota).field(fraCliente);
  main.row().field(fraVendedor).field(fraFamilia);
  main.row().field(fraSerie).field(chkDate).field(fraPeriodo);
  ui::Placement(fraGrupo).field(cboGrupo_Movimento);
  ui::Placement(fraBeneficiario)
      .field("Tipo Específico:", cboTipoBeneficiario)
      .field(perBeneficiario);
  ui::Placement(fraAdministrador).field(perAdministrador);
  ui::Placement more(tabFiltros, 1);
  more.wide(fraGrupo);
  more.wide(fraBeneficiario);
  more.wide(fraAdministrador);
  ui::Placement form(*this);
  form.wide(fraTipo);
  form.wide(tabFiltros);
  form.buttons({cmdClear, cmdPrinter, cmdClose});
}

// Gives the three combos one shape: index 0 for all, 1 for none defined, real values from 2 on.
// Montar_Formula_Faturamento depends on it.
void frm_Faturamento_Report::fill_lists() {
  const InvoicingReportLists lists = invoicing_report_lists();
  cboTipo_Nota.Clear();
  cboTipo_Nota.AddItem(kAll);
  cboTipo_Nota.AddItem(kNoType);
  // Note types are selected by a key kept beside the description; the other two lists use their
  // visible text as the value.
  for (const auto& [key, description] : lists.note_types)
    ui::add_keyed(cboTipo_Nota, description, key);
  cboTipo_Nota.SetListIndex(0);
  cboTipoBeneficiario.Clear();
  cboTipoBeneficiario.AddItem(kAll);
  cboTipoBeneficiario.AddItem(kNoType);
  for (const std::string& t : lists.beneficiary_types) cboTipoBeneficiario.AddItem(t);
  cboTipoBeneficiario.SetListIndex(0);
  cboGrupo_Movimento.Clear();
  cboGrupo_Movimento.AddItem(kAll);
  cboGrupo_Movimento.AddItem(kNoGroup);
  for (const std::string& g : lists.movement_groups) cboGrupo_Movimento.AddItem(g);
  cboGrupo_Movimento.SetListIndex(0);
}

void frm_Faturamento_Report::Form_Load() {
  fill_lists();
  Voq_Proc::CenterForm(*this);
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtpBegin.SetValue(today);
  dtpEnd.SetValue(today);
  chkDate.SetValue(ui::vbChecked);
  // Called directly so that the period frame agrees with the box just ticked.
  chkDate_Click();
  optVendedor_Igual.SetValue(true);
  // Makes family_level() start at 3, in step with the picker width set in the constructor.
  optFam3.SetValue(true);
  mod_General_Trevandolio::FillSeriesList(lvwSeries);
  const bool ruvo = Session().DatabaseUpper() == "RUVO";
  cboType.Clear();
  // Skipped entries shift the ones after them, so a list index is no index into kCatalogue. That
  // is why the file name travels in the entry text and the kind in its item data.
  for (const CatalogueEntry& e : kCatalogue) {
    if (e.ruvo_only && !ruvo) continue;
    cboType.AddItem(report_selection::report_entry(e.caption, e.file, kEntryWidth));
    // ListCount() - 1 is the entry just added.
    cboType.SetItemData(cboType.ListCount() - 1, e.kind);
  }
  // No report is chosen at the start; cmdPrinter_Click stops until one is.
  cboType.SetListIndex(-1);
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  cboOrdem_Click();
  chkGraficos.SetValue(ui::vbUnchecked);
  // Stays off until cboType_Click finds a chart template.
  chkGraficos.SetEnabled(false);
}

// Cuts the template name out of the tail of the list text, or returns "" when nothing is selected.
std::string frm_Faturamento_Report::chosen_report() const {
  return cboType.ListIndex() < 0 ? std::string()
                                 : entry_tail(cboType.List(cboType.ListIndex()), 100);
}

// 0 means no level is selected, as after a template without the family filter; the formula then
// leaves the family out.
int frm_Faturamento_Report::family_level() const {
  return optFam1.Value() ? 1 : optFam2.Value() ? 2 : optFam3.Value() ? 3 : 0;
}

// Refills the sort list and resets the filters to what the new template accepts.
void frm_Faturamento_Report::cboType_Click() {
  mod_General_Trevandolio::FillSortCombo(cboOrdem, {});
  cboOrdem_Click();
  const std::string f = filters_of(chosen_report());
  // The arguments follow the parameter order of Habilitar_Filtros. For "SDR" that is false, true,
  // true, true and then false for the rest.
  Habilitar_Filtros(has(f, 'C'), has(f, 'S'), has(f, 'D'), has(f, 'R'), has(f, 'F'), has(f, 'N'),
                    has(f, 'B'), has(f, 'A'));
  // rfind from position 0 tests for a prefix; the caption opens the list text.
  const bool chart =
      cboType.ListIndex() >= 0 && cboType.List(cboType.ListIndex()).rfind("GRÁFICO", 0) == 0;
  // Unticked as well as disabled, since cmdPrinter_Click looks only at the tick.
  if (!chart) chkGraficos.SetValue(ui::vbUnchecked);
  chkGraficos.SetEnabled(chart);
  // The focus is left alone while the form is not yet shown.
  if (Visible()) cboType.SetFocus();
}

// A filter switched off is emptied as well as disabled, so that what it held no longer narrows
// the report (the selection reads every filter).
void frm_Faturamento_Report::Habilitar_Filtros(bool customer, bool seller, bool period, bool series,
                                               bool family, bool note_type, bool beneficiary,
                                               bool administrator) {
  if (!customer) perCliente.RemoveAll();
  if (!seller) perVendedor.RemoveAll();
  // Unticking is enough to drop the period: the formulas read the dates only with the box ticked.
  // The box is not ticked again when a later template allows a period.
  if (!period) chkDate.SetValue(ui::vbUnchecked);
  // List items count from 1.
  if (!series)
    for (int i = 1; i <= lvwSeries.ItemCount(); ++i) lvwSeries.Item(i).SetChecked(false);
  if (!family) {
    perFamily.RemoveAll();
    // With all three options off, family_level() gives 0.
    for (ui::OptionButton* o : {&optFam1, &optFam2, &optFam3}) o->SetValue(false);
  }
  // Index 0 is "all", which adds no condition.
  if (!note_type) cboTipo_Nota.SetListIndex(0);
  if (!beneficiary) {
    cboTipoBeneficiario.SetListIndex(0);
    perBeneficiario.RemoveAll();
  }
  if (!administrator) perAdministrador.RemoveAll();
  perCliente.SetEnabled(customer);
  perVendedor.SetEnabled(seller);
  chkDate.SetEnabled(period);
  // The frame needs both the template's permission and the tick, while the date pickers inside
  // follow the permission alone.
  fraPeriodo.SetEnabled(period && chkDate.Value() == ui::vbChecked);
  dtpBegin.SetEnabled(period);
  dtpEnd.SetEnabled(period);
  lvwSeries.SetEnabled(series);
  for (ui::OptionButton* o : {&optFam1, &optFam2, &optFam3}) o->SetEnabled(family);
  perFamily.SetEnabled(family);
  // Each change to a template with families returns to level 3 and empties the family picker, even
  // if another level was in use.
  if (family) {
    optFam3.SetValue(true);
    optFam_Click(3);
  }
  cboTipo_Nota.SetEnabled(note_type);
  perBeneficiario.SetEnabled(beneficiary);
  cboTipoBeneficiario.SetEnabled(beneficiary);
  perAdministrador.SetEnabled(administrator);
}

void frm_Faturamento_Report::cboOrdem_Click() {
  report_selection::sort_direction_follows(cboOrdem, optOrder_ASC, optOrder_DESC);
}

void frm_Faturamento_Report::chkDate_Click() {
  fraPeriodo.SetEnabled(chkDate.Value() == ui::vbChecked);
}

// Codes of one level mean nothing at another, so the chosen families are dropped when the level
// changes.
void frm_Faturamento_Report::optFam_Click(int level) {
  perFamily.RemoveAll();
  // Two characters a level: 2, 4 and 6.
  perFamily.SetCodeWidth(2 * level);
}

// Empties sellers, customers and beneficiaries and sets both dates to the server's current day;
// the tick of the period box is left as it was.
void frm_Faturamento_Report::cmdClear_Click() {
  perVendedor.RemoveAll();
  perCliente.RemoveAll();
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  dtpBegin.SetValue(today);
  dtpEnd.SetValue(today);
  perBeneficiario.RemoveAll();
  cboTipoBeneficiario.SetListIndex(0);
}

void frm_Faturamento_Report::cmdClose_Click() { Unload(); }

// The series keys come from the item tags, trimmed. The result is empty when nothing is ticked.
std::vector<std::string> frm_Faturamento_Report::checked_series() const {
  std::vector<std::string> keys;
  for (int i = 1; i <= lvwSeries.ItemCount(); ++i) {
    // The cast is needed because this method is const and reaches the item through a non-const
    // list; the item is only read.
    const ui::ListItem& item = const_cast<ui::ListView&>(lvwSeries).Item(i);
    if (item.Checked()) keys.push_back(vb::Trim(vb::CStr(item.Tag())));
  }
  return keys;
}

// Reads the work table that Gerar_Rel_Vendas_Vista_Prazo fills, so cmdPrinter_Click runs that
// first.
std::string frm_Faturamento_Report::Montar_Formula_Vista_Prazo() {
  SelectionBuilder b;
  b.any_of("{Rel_Vendas_Vista_Prazo.fiou_cust_fkey}", "", keys_of(perCliente));
  sellers_clause(b, "{Rel_Vendas_Vista_Prazo.fiou_sell_fkey}", keys_of(perVendedor),
                 optVendedor_Igual.Value());
  if (chkDate.Value() == ui::vbChecked && dtpBegin.Value() && dtpEnd.Value())
    b.period("{Rel_Vendas_Vista_Prazo.fiou_date}", "", *dtpBegin.Value(), *dtpEnd.Value());
  b.any_of("{Rel_Vendas_Vista_Prazo.fiou_seri}", "", checked_series());
  // Keeps to the rows of this workstation. The name is trimmed just as it is when passed to the
  // filling routine; a difference between the two would leave the report without its rows.
  b.equals("{Rel_Vendas_Vista_Prazo.comp_name}", "", vb::Trim(Session().Computer));
  return b.formula();
}

// Builds the selection for every kind without a formula of its own. It reads all the filters
// whatever the template, and relies on Habilitar_Filtros having emptied those that do not apply.
std::string frm_Faturamento_Report::Montar_Formula_Faturamento() {
  const std::string report = chosen_report();
  SelectionBuilder b;
  b.any_of("{Fiscal_Document_Out.fiou_cust_fkey}", "", keys_of(perCliente));
  // These two templates filter by the seller on the customer's record; the others use the seller
  // on the invoice.
  const bool customers_seller = same(report, "Seller_Faturamento_TOP_N_Synt_por_Vendedor") ||
                                same(report, "Seller_Graph_Pontualidade_Mod1");
  sellers_clause(
      b, customers_seller ? "{customer.cust_sell_fkey}" : "{Fiscal_Document_Out.fiou_sell_fkey}",
      keys_of(perVendedor), optVendedor_Igual.Value());
  static constexpr const char* kFamilies[] = {"{familyl1.fal1_pkey}", "{familyl2.fal2_pkey}",
                                              "{familyl3.fal3_pkey}"};
  // The level picks the table: level 2 reads index 1, familyl2. Level 0 must be skipped, as it
  // would index before the array.
  if (const int level = family_level()) b.any_of(kFamilies[level - 1], "", keys_of(perFamily));
  // The tick alone is not enough: both dates must be present before they are dereferenced.
  if (chkDate.Value() == ui::vbChecked && dtpBegin.Value() && dtpEnd.Value())
    b.period("{Fiscal_Document_Out.fiou_date}", "", *dtpBegin.Value(), *dtpEnd.Value());
  // Added whatever the filters say: status 6, cancelled, never counts. The product summary takes
  // sales that are not returns, the others take sales and returns alike. The brackets keep the OR
  // from escaping the status test.
  b.formula_only(same(report, "Seller_Faturamento_Resumo_Prod")
                     ? "{Fiscal_Document_Out.fiou_stat} <> '6' AND ({Moviment_Type.moty_venda} = 1"
                       " AND {Moviment_Type.moty_devo} = 0)"
                     : "{Fiscal_Document_Out.fiou_stat} <> '6' AND ({Moviment_Type.moty_venda} = 1"
                       " OR {Moviment_Type.moty_devo} = 1)");
  b.any_of("{Fiscal_Document_Out.fiou_seri}", "", checked_series());
  // Index 1 asks for documents without a note type; from 2 on the key stored with the entry is
  // compared.
  if (cboTipo_Nota.ListIndex() == 1)
    b.is_null("{Fiscal_Document_Out.fiou_sopo_fkey}", "");
  else if (cboTipo_Nota.ListIndex() > 1)
    b.equals("{Fiscal_Document_Out.fiou_sopo_fkey}", "", ui::selected_key(cboTipo_Nota));
  b.any_of("{Fiscal_Document_Out.fiou_pobe_fkey}", "", keys_of(perBeneficiario));
  // An untyped beneficiary may hold null or an empty text, so both are accepted, unlike the note
  // type above, which is tested for null only.
  if (cboTipoBeneficiario.ListIndex() == 1)
    b.formula_only(missing_or_empty("{Pontuacao_Beneficiarios.pobe_tipo}"));
  else if (cboTipoBeneficiario.ListIndex() > 1)
    b.equals("{Pontuacao_Beneficiarios.pobe_tipo}", "", vb::Trim(cboTipoBeneficiario.Text()));
  if (cboGrupo_Movimento.ListIndex() == 1)
    b.formula_only(missing_or_empty("{Moviment_Type.moty_grupo}"));
  else if (cboGrupo_Movimento.ListIndex() > 1)
    b.equals("{Moviment_Type.moty_grupo}", "", vb::Trim(cboGrupo_Movimento.Text()));
  b.any_of("{Sell_Order.vivi_adm_empl_fkey}", "", keys_of(perAdministrador));
  return b.formula();
}

// The view offers just the emission period here, the one filter its catalogue entry allows.
// Without a period the formula has no condition.
std::string frm_Faturamento_Report::Montar_Formula_Faturamento_Ruvo() {
  SelectionBuilder b;
  if (chkDate.Value() == ui::vbChecked && dtpBegin.Value() && dtpEnd.Value())
    b.period("{vw_Faturamento_Ruvo.data}", "", *dtpBegin.Value(), *dtpEnd.Value());
  return b.formula();
}

// Asks for the date from which a customer must have stopped buying, suggesting 180 days before the
// server's date: on 2024-06-29 that is 2024-01-01.
std::optional<vb::DateTime> frm_Faturamento_Report::ask_inactive_since() {
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  const vb::DateTime suggested = vb::DateTime::from_day_number(today.day_number() - 180);
  const std::string answer_default =
      fmt::format("{:04}-{:02}-{:02}", suggested.year(), suggested.month(), suggested.day());
  // Repeats until the answer is a date or is blank; text that is not a date brings the same prompt
  // and suggestion back.
  for (;;) {
    const std::string answer = vb::Trim(ui::InputBox(
        "Exibir clientes que não compram desde:", "Clientes Inativos", answer_default));
    if (answer.empty()) return std::nullopt;  // Cancel leaves the prompt and the print
    if (vb::IsDate(vb::Variant(answer))) return vb::CDate(vb::Variant(answer)).date_part();
  }
}

// Asks for two periods in turn and fills the session's rows from them. False means a dialog was
// closed and the caller must not print.
bool frm_Faturamento_Report::Gerar_Report_Cliente_Sem_Compra() {
  // The caller has already started the busy state; it is suspended while the dialogs wait for the
  // user and resumed by BeginWork below.
  Marn_Generic::EndWork();
  Period periods[2];
  // The order matters: the period with purchases goes to periods[0], the one without to
  // periods[1], and they are passed on in that order.
  const char* messages[] = {"Selecione o período COMPRADO pelo cliente",
                            "Selecione o período NÃO COMPRADO pelo cliente"};
  for (int i = 0; i < 2; ++i) {
    // Unloading before each turn gives the second question a fresh dialog instead of the dates of
    // the first.
    Forms().unload<frmGeneric_Periodo>();
    frmGeneric_Periodo& dialog = Forms().get<frmGeneric_Periodo>();
    dialog.SetCaption("Selecione o Período");
    dialog.panMessage.SetCaption(messages[i]);
    dialog.cmdFechar.SetEnabled(false);
    dialog.ShowModal();
    // Looked up again after the modal wait, since the form may be gone; its dates are read only if
    // it is still the same instance.
    frmGeneric_Periodo* shown = Forms().find<frmGeneric_Periodo>();
    if (shown != &dialog) return false;  // closed from its window: nothing to print
    periods[i] = {dialog.Data_Inicial(), dialog.Data_Final()};
  }
  Forms().unload<frmGeneric_Periodo>();
  Marn_Generic::BeginWork("Imprimindo o Relatório...");
  invoicing_reports::Gerar_Report_Cliente_Sem_Compra(Session().Connection(), Session().SessionId,
                                                     periods[0], periods[1]);
  return true;
}

// Fills what the template needs, settles the selection and shows the preview last. An early return
// leaves without a preview.
void frm_Faturamento_Report::cmdPrinter_Click() {
  if (!report_selection::report_chosen(cboType)) return;
  const std::string report = chosen_report();
  const std::string file = report + ".rpt";
  const int kind = static_cast<int>(cboType.ItemData(cboType.ListIndex()));
  // One test for the whole method: the box is ticked and both dates are present, so the
  // dereferences guarded by `period` are valid.
  const bool period = chkDate.Value() == ui::vbChecked && dtpBegin.Value() && dtpEnd.Value();
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal crystal;
  report_selection::prepare_preview(crystal, Caption(), file);
  // Set by kind first; the steps by file name further down may still replace it.
  std::string selection;
  if (kind == kVistaPrazo) {
    // The table is filled before the formula that reads it is built. Without a period the routine
    // gets nullopt rather than two invented dates.
    Gerar_Rel_Vendas_Vista_Prazo(
        Session().Connection(),
        period ? std::optional<Period>(Period{*dtpBegin.Value(), *dtpEnd.Value()}) : std::nullopt,
        vb::Trim(Session().Computer));
    selection = Montar_Formula_Vista_Prazo();
  } else if (kind == kFechamento) {
    // The closing is made for a single seller, the one GetPkey(0) reads, so an empty list and a
    // list of several are both refused.
    if (perVendedor.ListCount() != 1) {
      // The busy state ends before the message, which waits for the user.
      busy.end();
      ui::MsgBox(kOneSeller, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
      return;
    }
    ClosingFilter filter;
    // Left unset without a period. The pair of dates passed separately below falls back to today
    // for a missing one.
    if (period) filter.emission = Period{*dtpBegin.Value(), *dtpEnd.Value()};
    filter.series = checked_series();
    const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
    const std::string key =
        Gerar_Report_Fechamento(Session().Connection(), perVendedor.GetPkey(0), filter,
                                {dtpBegin.Value().value_or(today), dtpEnd.Value().value_or(today)},
                                vb::Trim(Session().Computer));
    // This workstation's closing only: another one printed meanwhile has a header of its own.
    selection = "{Report_Fechamento.rptf_pkey} = " + report_selection::quoted(key);
  } else if (kind == kRuvo) {
    selection = Montar_Formula_Faturamento_Ruvo();
  } else {
    selection = Montar_Formula_Faturamento();
  }
  // From here on the file name decides, whatever the kind.
  if (same(file, "Seller_Faturamento_Cust_Not_Buy.rpt")) {
    busy.end();
    // A blank answer cancels the print.
    const std::optional<vb::DateTime> since = ask_inactive_since();
    if (!since) return;
    busy.message("Imprimindo o Relatório ...");
    crystal.AddFormula("f_desde", report_selection::quoted("Clientes que não compram desde: " +
                                                           report_selection::shown_date(*since)));
    // The test is on the group: a customer stays when the latest invoice date is on or before the
    // answer. A record condition would only hide the newer invoices and still show the customer.
    // The doubled braces are how fmt writes a single one.
    crystal.GroupSelectionFormula(
        fmt::format("Date(Maximum ({{Fiscal_Document_Out.fiou_date}}, {{Customer.cust_desc}})) <="
                    " Date('{:04}-{:02}-{:02}')",
                    since->year(), since->month(), since->day()));
  } else if (same(file, "Seller_Faturamento_Cust_Not_Buy_Mod2.rpt")) {
    // Replaces the selection built above, because this report reads the session's own work rows,
    // which already reflect the two periods.
    if (!Gerar_Report_Cliente_Sem_Compra()) return;
    // The session's rows only: other sessions of the day keep theirs in the table.
    SelectionBuilder own;
    // Val turns the session id into a number, so it is compared without quotes.
    own.compare("{Report_Cliente_Sem_Compra.rpcsc_sessa_id}", "=",
                static_cast<long long>(vb::Val(Session().SessionId)));
    selection = own.formula();
  } else if ((same(file, "Seller_Prod_Sell_x_Prod_Fiit_Cust_Synt.rpt") ||
              same(file, "Seller_Prod_Sell_x_Prod_Fiit_Cust_Anal.rpt")) &&
             period) {
    busy.message("Calculando custo, aguarde...");
    // Costs are worked out for the chosen period before the preview reads them; without a period
    // this step is skipped and the report is printed all the same.
    Calcular_Custo_Ultima_Entrada(Session().Connection(), {*dtpBegin.Value(), *dtpEnd.Value()});
    busy.message("Imprimindo o Relatório ...");
  }
  crystal.SelectionFormula(selection);
  // Passed in both cases, so the heading shows either the dates or the text for no period.
  crystal.AddFormula("f_Periodo", period ? report_selection::quoted(
                                               report_selection::shown_date(dtpBegin.Value()) +
                                               " a " + report_selection::shown_date(dtpEnd.Value()))
                                         : "'Nenhum Período Especificado'");
  // Only chart templates can reach this with the box ticked, as cboType_Click unticks it for the
  // others.
  if (chkGraficos.Value() == ui::vbChecked) crystal.AddFormula("f_branco_preto", "1");
  // Comes last, once the selection and the formulas have been handed over.
  crystal.ShowReport(false, false, false);
}

}  // namespace analytics::invoicing_reports
