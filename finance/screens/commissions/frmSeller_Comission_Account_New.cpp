/*
 * Runs the commission calculation over receivables and shows what it left in the workstation's
 * work tables. run_inputs turns the filter tab into one ReceiptRun, cmdProcessar_Click hands it to
 * the movement or the item calculation, and item_mode_run_ remembers which was chosen. A movement
 * run opens the review grid, where marked lines can be deleted; an item run goes straight to the
 * reports tab. Printing builds a selection over the same tables and calculates nothing itself.
 * Going back to the filter tab hides the results and allows another run.
 */
#include "finance/screens/commissions/frmSeller_Comission_Account_New.h"

#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "finance/commissions/receipt_commission_store.h"
#include "finance/screens/commissions/commission_form_support.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace finance::commissions {
namespace {

// A missing amount gives an empty cell, so it stays distinct from a real zero, which "Standard"
// prints with two decimals.
std::string standard(const std::optional<vb::Currency>& value) {
  return value ? vb::Format(db::Value(*value), "Standard") : std::string();
}

// Column widths in twips from the sample text each column is made to hold.
int sample(int characters) { return characters * 150; }

// Templates of the net-receipt reports, which select the net item lines.
bool net_template(const std::string& file) {
  // Letter case does not matter, but the extension does: the name has to come with ".rpt", as
  // prepare_report passes it.
  for (const char* t : {"Finance_Account_Comission_Item_Liquid.rpt",
                        "Finance_Account_Comission_Item_Liquid_Cust_Resume.rpt",
                        "Finance_Account_Comission_Item_Liquid_Cust_Resume_Sopo.rpt"})
    if (vb::UCase(file) == vb::UCase(t)) return true;
  return false;
}

// The file is the template name without its extension; prepare_report adds ".rpt" after cutting
// the name back out of the combo entry.
struct ReportType {
  const char* caption;
  const char* file;
};

constexpr ReportType kMovementReports[] = {
    {"Analítica por Movimento de Baixa", "Finance_Account_Comission_An"}};
// Offered after an item run. The last three entries are the ones net_template recognises, so a new
// net report needs its name in both places; otherwise prepare_report would filter it on
// Account_Comission_Item.
constexpr ReportType kItemReports[] = {
    {"Comissão sobre Títulos Recebidos por Item", "Finance_Account_Comission_Item"},
    {"Comissão sobre Títulos Recebidos por Nota", "Finance_Account_Comission_Nota"},
    {"Comissão sobre Títulos Recebidos Sintético", "Finance_Account_Comission_Sint"},
    {"Comissão Líquida sobre Títulos Recebidos por Item", "Finance_Account_Comission_Item_Liquid"},
    {"Recebimento Líquido por Cliente Analítico",
     "Finance_Account_Comission_Item_Liquid_Cust_Resume"},
    {"Recebimento Líquido por Cliente e Tipo de Pedido Analítico",
     "Finance_Account_Comission_Item_Liquid_Cust_Resume_Sopo"}};

}  // namespace

frmSeller_Comission_Account_New::frmSeller_Comission_Account_New() : ui::Form(kFormName) {
  SetCaption("Comissão sobre Títulos à Receber");
  SetKeyPreview(true);
  tabComis.SetTabCaption(0, "&Filtro");
  tabComis.SetTabCaption(1, "&Resultado");
  tabComis.SetTabCaption(2, "&Relatórios");
  txtMotyCred_Cod.SetMaxLength(4);
  lvwSeries.SetCheckboxes(true);
  perCliente.SetCodeWidth(6);
  perCliente.SetZeroFill(true);
  tbrComis.AddButton(-1, "Excluir", "Excluir Marcados");
  lay_out();
  optTitulo.Click = [this] { mode_changed(); };
  optNotaFiscal.Click = [this] { mode_changed(); };
  optItem_NotaFiscal.Click = [this] { mode_changed(); };
  chkSimulacao.Click = [this] { simulation_changed(); };
  // A change of the code clears the description, so a description does not outlive the code it was
  // found for. Methods that fill both boxes therefore set the code first.
  txtMotyCred_Cod.Change = [this] { txtMotyCred_Desc.SetText(""); };
  cmdRemoveCred.Click = [this] { cmdRemoveCred_Click(); };
  cmdProcessar.Click = [this] { cmdProcessar_Click(); };
  cmdCancelar.Click = [this] { Unload(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  tabComis.TabClick = [this](int) { tab_clicked(); };
  cboLayout.Click = [this] { Fill_Review_Grid(); };
  cboVendedor.Click = [this] { Fill_Review_Grid(); };
  tbrComis.ButtonClick = [this](ui::ToolbarButton& b) { tbrComis_ButtonClick(b.Key()); };
  flgComis.Click = [this] { flgComis_Click(); };
  perCliente.Search = [this](std::string& key, bool& found, int mode) {
    perCliente_Search(key, found, mode);
  };
}

void frmSeller_Comission_Account_New::lay_out() {
  ui::Placement filter(tabComis, 0);
  filter.row().field(fraMovimentos).field(fraPeriodo).done();
  filter.row().field(fraVendedores).field(fraSaidas).done();
  filter.row().field(fraCliente).field(fraAliquota);
  ui::Placement(fraMovimentos)
      .row()
      .field("Código", txtMotyCred_Cod)
      .field(txtMotyCred_Desc)
      .done()
      .row()
      .field("Movimentos", cboMotyCred)
      .field(cmdRemoveCred)
      .done()
      .field(chkSimulacao);
  ui::Placement(fraPeriodo)
      .field(optApurarQuitacao)
      .field(optApurarVencimento)
      .row()
      .field(dtpInicio)
      .field("a", dtpFinal);
  ui::Placement(fraVendedores)
      .field(optTitulo)
      .field(optNotaFiscal)
      .field(optItem_NotaFiscal)
      .wide(fraVendedor);
  ui::Placement(fraVendedor).row().field(optVendedor1).field(optVendedor2).field(optVendedor_Todos);
  ui::Placement(fraSaidas).wide(lvwSeries).field(chkTodosTitulos);
  ui::Placement(fraCliente).field(perCliente);
  ui::Placement(fraAliquota)
      .field(optAliquota_CadVend)
      .field(optAliquota_ItemNota)
      .field(optAliquota_CadProduto)
      .field(optAliquota_CadCliente);
  ui::Placement(tabComis, 1)
      .row()
      .field("Vendedor", cboVendedor)
      .field("Layout de Exibição", cboLayout)
      .done()
      .wide(tbrComis)
      .wide(flgComis)
      .row()
      .field("Total da Base", panTotalBase)
      .field("Total da Comissão", panTotalComissao);
  lay_out_report_tab(
      {*this, tabComis, cboVendedorRPT, fraSaida, cboType, cmdPrint, cmdProcessar, cmdCancelar});
}

void frmSeller_Comission_Account_New::Form_Load() {
  Voq_Proc::CenterForm(*this);
  tabComis.SetTab(0);
  Show_Result_Tabs(false);
  // The layout's number sits at the end of the padded text; Fill_Review_Grid reads it back from
  // the last two characters, here giving 1.
  cboLayout.AddItem(Voq_Proc::PadText("Analítico por Data de Quitação", 100, 1) + "1");
  cboLayout.SetListIndex(-1);
  dtpFinal.SetValue(vb::Date());
  dtpInicio.SetValue(vb::DateAdd("d", -30, vb::Date()));
  for (const KeyedText& t : commissionable_types()) cboMotyCred.AddItem(keyed_entry(t.text, t.key));
  if (cboMotyCred.ListCount() > 0) cboMotyCred.SetListIndex(0);
  // The series have to be listed before mode_changed runs below, since that clears and disables
  // them for the default Title mode.
  mod_General_Trevandolio::FillSeriesList(lvwSeries);
  optApurarQuitacao.SetValue(true);
  optVendedor1.SetValue(true);
  optTitulo.SetValue(true);
  mode_changed();
}

// Keeps the filters in step with the mode. Title mode opens the independent-titles box and blocks
// the series, the other two do the reverse, and Item mode also opens the seller and rate choices.
// The series marks and the independent-titles box are cleared when blocked, because run_inputs
// reads them whether enabled or not.
void frmSeller_Comission_Account_New::mode_changed() {
  const bool title = optTitulo.Value(), item = optItem_NotaFiscal.Value();
  if (!title) chkTodosTitulos.SetValue(ui::vbUnchecked);
  chkTodosTitulos.SetEnabled(title);
  fraSaidas.SetEnabled(!title);
  lvwSeries.SetEnabled(!title);
  if (title)
    for (int i = 1; i <= lvwSeries.ItemCount(); ++i) lvwSeries.Item(i).SetChecked(false);
  for (ui::OptionButton* o : {&optVendedor1, &optVendedor2, &optVendedor_Todos})
    o->SetEnabled(item);
  if (item)
    optAliquota_ItemNota.SetValue(true);
  else
    optAliquota_CadVend.SetValue(true);
  // Not selectable by hand in any mode: the branch above selects it for Title and Invoice, while
  // Item mode starts on the item's rate with the three sources below open.
  optAliquota_CadVend.SetEnabled(false);
  for (ui::OptionButton* o :
       {&optAliquota_ItemNota, &optAliquota_CadProduto, &optAliquota_CadCliente})
    o->SetEnabled(item);
}

// While the simulation box is checked the movement types and the period cannot be edited, and
// cmdProcessar_Click accepts an empty type list. Their contents are kept for when the box is
// cleared.
void frmSeller_Comission_Account_New::simulation_changed() {
  const bool on = chkSimulacao.Value() == ui::vbChecked;
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &txtMotyCred_Cod, &txtMotyCred_Desc, &cboMotyCred, &cmdRemoveCred, &optApurarQuitacao,
           &optApurarVencimento, &dtpInicio, &dtpFinal})
    c->SetEnabled(!on);
}

void frmSeller_Comission_Account_New::Show_Result_Tabs(bool visible) {
  for (int i = 1; i < tabComis.Tabs(); ++i) tabComis.SetTabVisible(i, visible);
}

// Makes adding a type a two-step entry: Enter on the code box looks the type up, Enter on the
// description box puts it in the list. F3 on the code box opens the search instead. Zeroing
// KeyCode marks the key as used up.
void frmSeller_Comission_Account_New::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode == ui::vbKeyF3 && ActiveControl() == &txtMotyCred_Cod) {
    KeyCode = 0;
    search_type();
  } else if (KeyCode == ui::vbKeyReturn && ActiveControl() == &txtMotyCred_Cod) {
    KeyCode = 0;
    type_code_entered();
  } else if (KeyCode == ui::vbKeyReturn && ActiveControl() == &txtMotyCred_Desc) {
    KeyCode = 0;
    type_description_entered();
  }
}

void frmSeller_Comission_Account_New::search_type() {
  forms::search::GenericSearch search;
  search.table = "Moviment_Finance_Type";
  search.search_field = "mofi_desc";
  search.return_field = "mofi_pkey";
  search.where_clause = "mofi_comissionado = 1";
  const std::string key = forms::search::show(search);
  // An empty key means nothing was chosen. The focus is checked again because the search ran in
  // between.
  if (key.empty() || ActiveControl() != &txtMotyCred_Cod) return;
  // Drops the two-character company code: "010042" leaves "0042". This goes before the
  // description, which the Change handler clears.
  txtMotyCred_Cod.SetText(vb::Mid(key, 3));
  txtMotyCred_Desc.SetText(commissionable_type(key));
  if (!txtMotyCred_Desc.Text().empty())
    Marn_Generic::MoveFocus(*this, &txtMotyCred_Cod, 1, true);
  else
    Voq_Proc::SafeSetFocus(&txtMotyCred_Cod);
}

void frmSeller_Comission_Account_New::type_code_entered() {
  // Pads to the four digits used in keys: "7" becomes "0007", and the company code in front
  // completes the key. When no type is found the description stays empty and the focus returns to
  // the code box.
  txtMotyCred_Cod.SetText(Voq_Proc::ZeroFill(vb::Trim(txtMotyCred_Cod.Text()), 4));
  txtMotyCred_Desc.SetText(commissionable_type(Session().CompanyCode + txtMotyCred_Cod.Text()));
  if (!txtMotyCred_Desc.Text().empty())
    Marn_Generic::MoveFocus(*this, &txtMotyCred_Cod, 1, true);
  else
    Voq_Proc::SafeSetFocus(&txtMotyCred_Cod);
}

void frmSeller_Comission_Account_New::type_description_entered() {
  if (vb::Trim(txtMotyCred_Desc.Text()).empty()) return;
  add_keyed_entry(cboMotyCred, txtMotyCred_Desc.Text(),
                  Session().CompanyCode + txtMotyCred_Cod.Text());
  // Clearing the code also clears the description through the Change handler, leaving both boxes
  // ready for the next type.
  txtMotyCred_Cod.SetText("");
  Voq_Proc::SafeSetFocus(&txtMotyCred_Cod);
}

void frmSeller_Comission_Account_New::cmdRemoveCred_Click() {
  if (cboMotyCred.ListIndex() < 0) return;
  cboMotyCred.RemoveItem(cboMotyCred.ListIndex());
  // Selecting an entry again lets repeated clicks go on removing, since the method returns when
  // nothing is selected.
  if (cboMotyCred.ListCount() > 0) cboMotyCred.SetListIndex(0);
}

// Copies the filters into a ReceiptRun, so the calculation works on fixed values and not on the
// controls. Enabled states are not looked at: a blocked control still contributes its present
// value.
ReceiptRun frmSeller_Comission_Account_New::run_inputs() const {
  ReceiptRun run;
  run.mode = optItem_NotaFiscal.Value() ? ReceiptMode::Item
             : optNotaFiscal.Value()    ? ReceiptMode::Invoice
                                        : ReceiptMode::Title;
  run.simulation = chkSimulacao.Value() == ui::vbChecked;
  run.finance_types = entry_keys(cboMotyCred);
  run.due_date_basis = optApurarVencimento.Value();
  // A picker without a date counts as today; with both empty the period is today alone.
  run.from = dtpInicio.Value().value_or(vb::Date());
  run.to = dtpFinal.Value().value_or(vb::Date());
  // The cast is needed because checked_series is given a non-const list while this method is
  // const.
  run.series = checked_series(const_cast<ui::ListView&>(lvwSeries));
  run.independent_titles = chkTodosTitulos.Value() == ui::vbChecked;
  run.sellers = optVendedor2.Value()        ? SellerChoice::Second
                : optVendedor_Todos.Value() ? SellerChoice::Both
                                            : SellerChoice::First;
  // optAliquota_CadVend has no branch of its own: in Title and Invoice modes, where mode_changed
  // selects it, the run carries RateSource::Item.
  run.rates = optAliquota_CadProduto.Value()   ? RateSource::Product
              : optAliquota_CadCliente.Value() ? RateSource::Customer
                                               : RateSource::Item;
  for (const ui::PersistEntry& e : perCliente.entries()) run.customers.push_back(e.key);
  run.workstation = workstation();
  run.database_upper = Session().DatabaseUpper();
  return run;
}

// Validates, asks, calculates and then opens the tabs that fit the mode. After a successful run
// the button stays disabled until tab_clicked sees the filter tab again; a failure enables it at
// once and passes the exception on.
void frmSeller_Comission_Account_New::cmdProcessar_Click() {
  if (chkSimulacao.Value() != ui::vbChecked && cboMotyCred.ListCount() == 0)
    return warn("É necessário especificar pelo menos 1 movimento a ser apurado.");
  if (!ask("Confirma apuração de comissão ?")) return;
  cmdProcessar.SetEnabled(false);
  // The list of reports depends on the mode, so it is emptied here and refilled after the run.
  cboType.Clear();
  const ReceiptRun run = run_inputs();
  // Taken from the run and kept, so the grid and the reports follow the calculation that was
  // started even if the options change later.
  item_mode_run_ = run.mode == ReceiptMode::Item;
  try {
    ui::BusyPointer busy;
    if (!item_mode_run_) {
      Process_Movement_Commission(run);
    } else {
      Marn_Generic::BusyWork work("Calculando comissão...");
      Process_Item_Commission(run);
    }
  } catch (...) {
    // Nothing of the run was kept; the filters stay as they were for another try.
    cmdProcessar.SetEnabled(true);
    throw;
  }
  if (!item_mode_run_) {
    Show_Result_Tabs(true);
    Fill_Seller_Combos(false);
    if (cboVendedor.ListCount() > 0) cboVendedor.SetListIndex(0);
    // Chosen after the seller so the grid is built once: until a layout is selected,
    // Fill_Review_Grid returns without reading any lines.
    cboLayout.SetListIndex(0);
    tabComis.SetTab(1);
    // An entry is the caption padded to 200 characters and the file padded to 100, so its last 100
    // characters, trimmed, are the template name.
    for (const ReportType& r : kMovementReports)
      cboType.AddItem(Voq_Proc::PadText(r.caption, 200, 1) + Voq_Proc::PadText(r.file, 100, 1));
  } else {
    // The review grid shows movement lines, so after an item run its tab stays hidden and the
    // reports tab opens.
    tabComis.SetTabVisible(1, false);
    tabComis.SetTabVisible(2, true);
    tabComis.SetTab(2);
    Fill_Seller_Combos(true);
    if (cboVendedor.ListCount() > 0) cboVendedor.SetListIndex(0);
    for (const ReportType& r : kItemReports)
      cboType.AddItem(Voq_Proc::PadText(r.caption, 200, 1) + Voq_Proc::PadText(r.file, 100, 1));
  }
}

void frmSeller_Comission_Account_New::Fill_Seller_Combos(bool items) {
  fill_seller_lists(&cboVendedor, cboVendedorRPT, result_sellers(workstation(), items));
}

void frmSeller_Comission_Account_New::tab_clicked() {
  if (tabComis.Tab() != 0) return;
  cmdProcessar.SetEnabled(true);
  Show_Result_Tabs(false);
  cboVendedor.Clear();
  // With no layout selected, Fill_Review_Grid does nothing until the next movement run picks one.
  cboLayout.SetListIndex(-1);
}

void frmSeller_Comission_Account_New::Fill_Review_Grid() {
  if (item_mode_run_ || cboLayout.ListIndex() < 0 || vb::Val(vb::Right(cboLayout.Text(), 2)) != 1)
    return;
  ui::BusyPointer busy;
  flgComis.SetCols(10);
  flgComis.SetRows(1);
  struct Header {
    const char* caption;
    int width, alignment;
  };
  // The order follows kTipo to kPkey and the cells array below; the three have to change together.
  // The zero width hides the key column, which deletion reads.
  const Header headers[] = {{"Tipo", sample(4), ui::flexAlignCenterCenter},
                            {"SEL", 369, ui::flexAlignCenterBottom},
                            {"Quitação", sample(10), ui::flexAlignCenterCenter},
                            {"Título", sample(11), ui::flexAlignCenterCenter},
                            {"Sacado", sample(26), ui::flexAlignLeftCenter},
                            {"Movimento", sample(17), ui::flexAlignLeftCenter},
                            {"Base Comis", sample(9), ui::flexAlignRightCenter},
                            {"% Comis", sample(6), ui::flexAlignRightCenter},
                            {"Valor Comis", sample(9), ui::flexAlignRightCenter},
                            {"", 0, ui::flexAlignLeftCenter}};
  for (int c = 0; c < 10; ++c) {
    Marn_Generic::SetGridHeader(flgComis, headers[c].caption, headers[c].width, c);
    flgComis.SetColAlignment(c, headers[c].alignment);
  }
  flgComis.SetRedraw(false);
  vb::Currency base, value;
  for (const CommissionLine& l : commission_lines(seller_key(cboVendedor), workstation())) {
    flgComis.SetRows(flgComis.Rows() + 1);
    const int row = flgComis.Rows() - 1;
    const std::string cells[] = {
        l.kind,
        "",
        l.settled ? vb::Format(db::Value(*l.settled), "dd/mm/yyyy") : std::string(),
        l.document,
        l.customer,
        l.movement,
        standard(l.base),
        (l.rate ? l.rate->to_string() : std::string()) + "%",
        standard(l.value),
        l.key};
    for (int c = 0; c < 10; ++c) flgComis.SetTextMatrix(row, c, cells[c]);
    // Font and colour apply to the current cell, so row and column are set before the formatting
    // calls.
    flgComis.SetRow(row);
    flgComis.SetCol(kTipo);
    flgComis.SetCellFontBold(true);
    flgComis.SetCellForeColor(vb::UCase(l.kind) == "D" ? ui::RGB(255, 0, 0) : ui::RGB(0, 128, 0));
    flgComis.SetCol(kSel);
    flgComis.SetCellFontBold(true);
    // A missing amount counts as zero in the totals, although its cell is blank. Signs are taken
    // as stored; the kind does not change them.
    base += l.base.value_or(vb::Currency());
    value += l.value.value_or(vb::Currency());
  }
  flgComis.SetRedraw(true);
  // The loop leaves the current cell in the SEL column of the last row; this moves it to the first
  // line, away from the column that toggles marks.
  if (flgComis.Rows() > 1) {
    flgComis.SetRow(1);
    flgComis.SetCol(kQuitacao);
  }
  panTotalBase.SetCaption(vb::Format(db::Value(base), "Standard"));
  panTotalComissao.SetCaption(vb::Format(db::Value(value), "Standard"));
}

// Toggles the "x" that tbrComis_ButtonClick looks for. The mark exists in the grid text alone, so
// refilling the grid drops it.
void frmSeller_Comission_Account_New::flgComis_Click() {
  if (flgComis.Row() < 1 || flgComis.Col() != kSel) return;
  flgComis.SetTextMatrix(flgComis.Row(), kSel,
                         flgComis.TextMatrix(flgComis.Row(), kSel) == "x" ? "" : "x");
}

void frmSeller_Comission_Account_New::tbrComis_ButtonClick(const std::string& key) {
  if (key != "Excluir" || flgComis.Row() < 1 || flgComis.Rows() < 2) return;
  if (!ask("Confirma exclusão dos lançamentos marcados?")) return;
  if (!Cls_Security().rights_on_form(Name(), Session().UserKey).Exclusao)
    return warn("Você não possui permissão para excluir lançamentos de comissão.");
  std::vector<std::string> keys;
  for (int row = 1; row < flgComis.Rows(); ++row)
    if (flgComis.TextMatrix(row, kSel) == "x") keys.push_back(flgComis.TextMatrix(row, kPkey));
  delete_commission_lines(keys, workstation());
  // Reads the lines again instead of removing rows, which also renews both totals.
  Fill_Review_Grid();
}

void frmSeller_Comission_Account_New::prepare_report(Cls_Crystal& report) {
  const std::string file = vb::Trim(vb::Right(cboType.Text(), 100));
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename(file + ".rpt");
  if (chkSimulacao.Value() != ui::vbChecked)
    report.AddFormula("f_periodo", period_formula(dtpInicio, dtpFinal));
  // The prefix holds the table and the start of its field names: "Account_Comission.acom_" plus
  // "comp_name" gives {Account_Comission.acom_comp_name}.
  const std::string table = !item_mode_run_               ? "Account_Comission.acom_"
                            : net_template(file + ".rpt") ? "Account_Comission_Item_New.acin_"
                                                          : "Account_Comission_Item.acci_";
  // The workstation's name and the seller's key are quoted as formula texts.
  std::string formula = "{" + table + "comp_name} = " + formula_text(workstation());
  if (cboVendedorRPT.Text() != "<TODOS>")
    formula += " AND {" + table + "sell_fkey} = " + formula_text(seller_key(cboVendedorRPT));
  std::string custom, sql, order, report_file, before, after;
  Marn_Generic::GetReportCustomization(cboType, kFormName, custom, sql, order, report_file, before,
                                       after);
  if (!vb::Trim(custom).empty()) formula += " AND " + custom;
  report.SelectionFormula(formula);
}

void frmSeller_Comission_Account_New::cmdPrint_Click() {
  if (cboType.Text().empty()) return warn("Selecione um tipo de relatório!");
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  prepare_report(report);
  report.ShowReport(false, false, false);
}

// Serves both ways of picking a customer. A typed code gets the company code in front and is
// looked up; otherwise the search dialog supplies the key. Cancelling the dialog leaves key, code
// and description as they were, and found then follows the description still in the field.
void frmSeller_Comission_Account_New::perCliente_Search(std::string& key, bool& found, int mode) {
  if (mode != ui::kLookupSearch) {
    key = Session().CompanyCode + perCliente.Code();
    const std::optional<CustomerEntry> c = customer_entry(key);
    perCliente.SetDescription(c ? c->name : std::string());
  } else {
    Cls_Search_Customer search;
    if (search.ShowSearch(false) && !vb::Trim(search.CustomerKey()).empty()) {
      key = vb::Trim(search.CustomerKey());
      const std::optional<CustomerEntry> c = customer_entry(key);
      perCliente.SetCode(c ? c->code : std::string());
      perCliente.SetDescription(c ? c->name : std::string());
    }
  }
  found = !perCliente.Description().empty();
}

}  // namespace finance::commissions
