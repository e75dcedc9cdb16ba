/*
 * Calculates commission on invoiced sales and returns and lets the user change rates line by line.
 * The filters become one InvoiceRun, run_invoice_commission does the calculation, and the grid,
 * totals and reports then read the workstation's lines for one seller or for all. The layout, by
 * invoice or by item, decides the column positions and which update a typed rate goes to. A
 * changed rate is worked out in the grid and sent to the store without a reload. Returning to the
 * filter tab clears the result selections and enables another run.
 */
#include "finance/screens/commissions/frmSeller_Comission_Fiscal_Document.h"

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/engine_support.h"
#include "finance/screens/commissions/commission_form_support.h"
#include "forms/screens/search/generic_search.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace finance::commissions {
namespace {

constexpr const char* kStandard = "Standard";

std::string standard(const std::optional<vb::Currency>& v) {
  return v ? vb::Format(db::Value(*v), kStandard) : std::string();
}

// Parses amounts from the grid as well as rates. Text that does not give an amount yields no
// value, and callers choose between refusing it and counting it as zero.
std::optional<vb::Currency> typed_rate(const std::string& text) {
  return typed_amount(vb::Variant(text));
}

// The grid cut back to its header, with the columns' captions, widths and alignments.
void set_columns(ui::FlexGrid& grid, std::initializer_list<GridColumn> columns) {
  // Cutting to one row drops the old lines and keeps the header. Widths come to 150 twips a
  // character, so a 10-character date column gets 1500, and a width of 0 hides the key column.
  grid.SetRows(1);
  grid.SetCols(static_cast<int>(columns.size()));
  int c = 0;
  for (const GridColumn& col : columns) {
    Marn_Generic::SetGridHeader(grid, col.caption, col.characters * 150, c);
    grid.SetColAlignment(c, col.alignment);
    ++c;
  }
}

// Appends a row of cells, the kind in the first one bold and coloured by credit or debit.
void add_row(ui::FlexGrid& grid, const std::vector<std::string>& cells) {
  // Needs at least one cell, as cells[0] decides the colour. The font and colour calls act on the
  // current cell, so the row and column are set first.
  grid.SetRows(grid.Rows() + 1);
  const int row = grid.Rows() - 1;
  for (std::size_t c = 0; c < cells.size(); ++c)
    grid.SetTextMatrix(row, static_cast<int>(c), cells[c]);
  grid.SetRow(row);
  grid.SetCol(0);
  grid.SetCellFontBold(true);
  grid.SetCellForeColor(vb::UCase(cells[0]) == "D" ? ui::RGB(255, 0, 0) : ui::RGB(0, 128, 0));
}

std::string day(const std::optional<vb::DateTime>& d) {
  return d ? vb::Format(db::Value(*d), "dd/mm/yyyy") : std::string();
}

struct ReportType {
  const char* caption;
  const char* file;
};
// Captions have to stay short: prepare_report takes the file name from position 50 of the entry
// on, and the longer caption here has 25 characters.
constexpr ReportType kReports[] = {
    {"Analítica por Produto", "Finance_Document_Out_Comission_Prod_An"},
    {"Sintético por Nota Fiscal", "Finance_Document_Out_Comission_Prod_Si"}};

}  // namespace

frmSeller_Comission_Fiscal_Document::frmSeller_Comission_Fiscal_Document() : ui::Form(kFormName) {
  SetCaption("Comissão sobre Faturamento");
  SetKeyPreview(true);
  tabComis.SetTabCaption(0, "&Filtro");
  tabComis.SetTabCaption(1, "&Resultado");
  tabComis.SetTabCaption(2, "Relatórios");
  for (ui::TextBox* code : {&txtMotyVenda_Cod, &txtMotyDevolucao_Cod}) code->SetMaxLength(4);
  // The descriptions are filled by lookup and locked against typing, so a non-blank one stands for
  // a type that was found.
  txtMotyVenda_Desc.SetLocked(true);
  txtMotyDevolucao_Desc.SetLocked(true);
  txtAliquota.SetMaxLength(6);
  lvwFiscalSeries.SetCheckboxes(true);
  flgComis.SetFixedCols(1);
  TxtCell.SetVisible(false);
  lay_out();
  // The choice between seller 1 and 2 is open when the commission follows the invoice and blocked
  // when it follows the customer.
  optAtrelado_Cliente.Click = [this] {
    optVendedor1.SetEnabled(false);
    optVendedor2.SetEnabled(false);
  };
  optAtrelado_NotaFiscal.Click = [this] {
    optVendedor1.SetEnabled(true);
    optVendedor2.SetEnabled(true);
  };
  // Changing the code clears the description found for the earlier one, which is why the lookups
  // set the code before the description.
  txtMotyVenda_Cod.Change = [this] { txtMotyVenda_Desc.SetText(""); };
  txtMotyDevolucao_Cod.Change = [this] { txtMotyDevolucao_Desc.SetText(""); };
  cmdRemoveCred.Click = [this] { remove_type(cboMotyVenda); };
  cmdRemoveDeb.Click = [this] { remove_type(cboMotyDevolucao); };
  cboLayout.Click = [this] { refresh_result(); };
  cboVendedor.Click = [this] { refresh_result(); };
  tabComis.TabClick = [this](int) { tab_clicked(); };
  flgComis.DblClick = [this] { open_rate_editor(); };
  flgComis.KeyPress = [this](int& key) {
    if (key == ui::vbKeyReturn) open_rate_editor();
  };
  TxtCell.KeyPress = [this](int& key) { TxtCell_KeyPress(key); };
  // Losing the focus drops a rate that was typed but not confirmed; it is stored on Enter alone.
  TxtCell.LostFocus = [this] { TxtCell.SetVisible(false); };
  cmdProcessar.Click = [this] { cmdProcessar_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdCancelar.Click = [this] { Unload(); };
}

void frmSeller_Comission_Fiscal_Document::lay_out() {
  ui::Placement filter(tabComis, 0);
  filter.row().field(fraPeriodo).field(fraSeries).done();
  filter.row().field(fraVenda).field(fraDevolucao).done();
  filter.row().field(fraVendedores).field(fraAliquota);
  ui::Placement(fraPeriodo).row().field(dtpInicio).field("a", dtpFinal);
  for (auto [frame, code, description, list, remove] :
       {std::tuple{&fraVenda, &txtMotyVenda_Cod, &txtMotyVenda_Desc, &cboMotyVenda, &cmdRemoveCred},
        std::tuple{&fraDevolucao, &txtMotyDevolucao_Cod, &txtMotyDevolucao_Desc, &cboMotyDevolucao,
                   &cmdRemoveDeb}})
    ui::Placement(*frame)
        .row()
        .field("Código", *code)
        .field(*description)
        .done()
        .row()
        .field("Movimentos", *list)
        .field(*remove);
  ui::Placement(fraSeries).wide(lvwFiscalSeries);
  ui::Placement(fraVendedores)
      .field(optAtrelado_Cliente)
      .field(optAtrelado_NotaFiscal)
      .wide(fraVendedor);
  ui::Placement(fraVendedor).row().field(optVendedor1).field(optVendedor2);
  ui::Placement(fraAliquota)
      .field(optAliq_Cliente)
      .field(optAliq_Nota)
      .row()
      .field(optAliq_Custom)
      .field(txtAliquota)
      .field(lblPercent)
      .done()
      .field(optAliq_Vendedor)
      .field(optAliq_Produto);
  ui::Placement(tabComis, 1)
      .row()
      .field("Vendedor", cboVendedor)
      .field("Layout de Exibição", cboLayout)
      .done()
      .wide(flgComis)
      .field(TxtCell)
      .row()
      .field("Total da Base das Notas Apuradas", panTotal_Nota)
      .field("Total da Base de Cálculo", panTotalBase)
      .field("Total da Comissão", panTotalComissao);
  lay_out_report_tab(
      {*this, tabComis, cboVendedorRPT, fraSaida, cboType, cmdPrint, cmdProcessar, cmdCancelar});
}

void frmSeller_Comission_Fiscal_Document::Form_Load() {
  Voq_Proc::CenterForm(*this);
  tabComis.SetTab(0);
  Show_Result_Tabs(false);
  mod_General_Trevandolio::FillSeriesList(lvwFiscalSeries);
  // The last type added ends up selected, so remove_type has a selection to start with.
  for (auto [list, returns] : {std::pair{&cboMotyVenda, false}, std::pair{&cboMotyDevolucao, true}})
    for (const KeyedText& t : invoice_movement_types(returns)) {
      list->AddItem(keyed_entry(t.text, t.key));
      list->SetListIndex(list->NewIndex());
    }
  dtpFinal.SetValue(vb::Date());
  dtpInicio.SetValue(vb::DateAdd("d", -30, vb::Date()));
  // The digit after the padded caption is the layout's number, read back by layout(): 1 for
  // invoices, 2 for items.
  cboLayout.AddItem(Voq_Proc::PadText("Analítico por Nota Fiscal", 100, 1) + "1");
  cboLayout.AddItem(Voq_Proc::PadText("Analítico por Item da Nota", 100, 1) + "2");
  for (const ReportType& r : kReports)
    cboType.AddItem(Voq_Proc::PadText(r.caption, 200, 1) + r.file);
  optAtrelado_Cliente.SetValue(true);
  optVendedor1.SetValue(true);
  optAliq_Vendedor.SetValue(true);
  // Blocked outright to fit the customer option chosen above, so the state does not depend on
  // SetValue raising Click.
  optVendedor1.SetEnabled(false);
  optVendedor2.SetEnabled(false);
}

void frmSeller_Comission_Fiscal_Document::Show_Result_Tabs(bool visible) {
  for (int i = 1; i < tabComis.Tabs(); ++i) tabComis.SetTabVisible(i, visible);
}

// One table ties each code box to its description, list and direction, so sales and returns share
// the same steps: F3 searches, Enter on the code looks it up, Enter on the description adds it.
// The key is zeroed when handled; in other controls it passes through untouched.
void frmSeller_Comission_Fiscal_Document::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  ui::Control* at = ActiveControl();
  const bool f3 = KeyCode == ui::vbKeyF3, enter = KeyCode == ui::vbKeyReturn;
  if (!f3 && !enter) return;
  for (auto [code, description, list, direction] :
       {std::tuple{&txtMotyVenda_Cod, &txtMotyVenda_Desc, &cboMotyVenda, "S"},
        std::tuple{&txtMotyDevolucao_Cod, &txtMotyDevolucao_Desc, &cboMotyDevolucao, "E"}}) {
    if (at == code) {
      KeyCode = 0;
      return f3 ? search_type(*code, *description, direction)
                : type_code_entered(*code, *description, direction);
    }
    if (at == description && enter) {
      KeyCode = 0;
      return type_description_entered(*code, *description, *list);
    }
  }
}

void frmSeller_Comission_Fiscal_Document::search_type(ui::TextBox& code, ui::TextBox& description,
                                                      const char* direction) {
  forms::search::GenericSearch search;
  search.table = "Moviment_Type";
  search.search_field = "moty_desc";
  search.return_field = "moty_pkey";
  search.where_clause = std::string("moty_tipo = '") + direction + "'";
  const std::string key = forms::search::show(search);
  if (key.empty()) return;
  // A key such as "010042" loses its two-character company code and leaves "0042" in the box.
  code.SetText(vb::Mid(key, 3));
  // No direction is given because the where clause has already limited the search to one.
  // type_code_entered does pass it, since a typed code has not been limited in that way.
  description.SetText(invoice_movement_type(key, nullptr));
  if (description.Text().empty())
    Voq_Proc::SafeSetFocus(&code);
  else
    Marn_Generic::MoveFocus(*this, &code, 1, true);
}

void frmSeller_Comission_Fiscal_Document::type_code_entered(ui::TextBox& code,
                                                            ui::TextBox& description,
                                                            const char* direction) {
  code.SetText(Voq_Proc::ZeroFill(vb::Trim(code.Text()), 4));
  description.SetText(invoice_movement_type(Session().CompanyCode + code.Text(), direction));
  if (description.Text().empty())
    Voq_Proc::SafeSetFocus(&code);
  else
    Marn_Generic::MoveFocus(*this, &code, 1, true);
}

void frmSeller_Comission_Fiscal_Document::type_description_entered(ui::TextBox& code,
                                                                   ui::TextBox& description,
                                                                   ui::ComboBox& list) {
  if (vb::Trim(description.Text()).empty()) return;
  add_keyed_entry(list, description.Text(), Session().CompanyCode + code.Text());
  code.SetText("");
  Voq_Proc::SafeSetFocus(&code);
}

// Removes the selected entry and selects the last one left. From 3 entries the new index is 1;
// once the list is empty it is -1, which means no selection.
void frmSeller_Comission_Fiscal_Document::remove_type(ui::ComboBox& list) {
  if (list.ListCount() == 0) return;
  if (list.ListIndex() >= 0) list.RemoveItem(list.ListIndex());
  list.SetListIndex(list.ListCount() - 1);
}

InvoiceRun frmSeller_Comission_Fiscal_Document::run_inputs() const {
  InvoiceRun run;
  run.sales_types = entry_keys(cboMotyVenda);
  run.return_types = entry_keys(cboMotyDevolucao);
  run.from = dtpInicio.Value().value_or(vb::Date());
  run.to = dtpFinal.Value().value_or(vb::Date());
  run.series = checked_series(const_cast<ui::ListView&>(lvwFiscalSeries));
  run.rates = optAliq_Custom.Value()    ? InvoiceRateSource::General
              : optAliq_Nota.Value()    ? InvoiceRateSource::Item
              : optAliq_Produto.Value() ? InvoiceRateSource::Product
              : optAliq_Cliente.Value() ? InvoiceRateSource::Customer
                                        : InvoiceRateSource::Seller;
  // Text without a usable number becomes a zero rate. cmdProcessar_Click has already refused that
  // case when the general rate is the chosen source; for the other sources the field is passed
  // along as it stands.
  run.general_rate = typed_rate(txtAliquota.Text()).value_or(vb::Currency());
  run.seller_of_document = optAtrelado_NotaFiscal.Value();
  run.second_seller = optVendedor2.Value();
  run.workstation = workstation();
  return run;
}

// Disables its own button for the run. A failure enables it again and passes the exception on;
// after a success that waits for tab_clicked.
void frmSeller_Comission_Fiscal_Document::cmdProcessar_Click() {
  if (cboMotyVenda.ListCount() == 0)
    return warn("É necessário especificar pelo menos 1 movimento de venda.");
  if (optAliq_Custom.Value()) {
    const std::optional<vb::Currency> rate = typed_rate(txtAliquota.Text());
    // A general rate has to be above zero, whereas rate_entered lets a single line go down to
    // zero.
    if (!rate || *rate <= vb::Currency()) return warn("A alíquota especificada não é válida!");
  }
  if (!ask("Confirma apuração de comissão ?")) return;
  cmdProcessar.SetEnabled(false);
  const InvoiceRun run = run_inputs();
  try {
    if (Session().DatabaseUpper() == "TRELMO" && run.rates == InvoiceRateSource::Item) {
      Marn_Generic::BusyWork busy("Calculando alíquotas de comissão Trelmo Total...");
      // Comes before the calculation, which is about to run with item rates. The inner block
      // closes its busy message before the next one opens.
      Calc_Trelmo_Rates(run.from, run.to);
    }
    Marn_Generic::BusyWork busy("Processando...");
    run_invoice_commission(run);
  } catch (...) {
    // Nothing of the run was kept; the filters stay for another try.
    cmdProcessar.SetEnabled(true);
    throw;
  }
  Show_Result_Tabs(true);
  Fill_Seller_Combos();
  // Index 0 means no particular seller, see grid_seller. The layout is chosen next, and selecting
  // it fills the grid; until then refresh_result finds layout 0 and does nothing.
  cboVendedor.SetListIndex(0);
  cboLayout.SetListIndex(0);
  tabComis.SetTab(1);
}

// Fills the report list and copies it entry by entry, so both combos hold the same sellers in the
// same order.
void frmSeller_Comission_Fiscal_Document::Fill_Seller_Combos() {
  fill_seller_lists(nullptr, cboVendedorRPT, invoice_sellers(workstation()));
  cboVendedor.Clear();
  for (int i = 0; i < cboVendedorRPT.ListCount(); ++i) cboVendedor.AddItem(cboVendedorRPT.List(i));
}

// The first entry and no selection both give an empty key, meaning no particular seller; later
// entries give their own key.
std::string frmSeller_Comission_Fiscal_Document::grid_seller() const {
  return cboVendedor.ListIndex() <= 0 ? std::string() : seller_key(cboVendedor);
}

// Returns 0 while nothing is selected. Otherwise the last two characters hold the number: " 2"
// gives 2.
int frmSeller_Comission_Fiscal_Document::layout() const {
  return cboLayout.ListIndex() < 0 ? 0 : static_cast<int>(vb::Val(vb::Right(cboLayout.Text(), 2)));
}

// Positions of base, rate, value and key, which must follow the headers in the two fill methods.
// By item, the quantity and unit price push them two places right, the rate from 5 to 7.
frmSeller_Comission_Fiscal_Document::Columns frmSeller_Comission_Fiscal_Document::columns() const {
  return layout() == 2 ? Columns{6, 7, 8, 9} : Columns{4, 5, 6, 7};
}

// The total of the invoices is asked of the store, while the base and commission totals are summed
// from the lines shown.
void frmSeller_Comission_Fiscal_Document::refresh_result() {
  if (layout() == 1) Fill_Grid_By_Invoice();
  if (layout() == 2) Fill_Grid_By_Item();
  if (layout() != 0)
    panTotal_Nota.SetCaption(standard(documents_total(workstation(), grid_seller())));
}

void frmSeller_Comission_Fiscal_Document::Fill_Grid_By_Invoice() {
  fill_grid({{"Tipo", 4, ui::flexAlignCenterCenter},
             {"Emissão", 10, ui::flexAlignCenterCenter},
             {"Nota", 11, ui::flexAlignCenterCenter},
             {"Cliente", 39, ui::flexAlignLeftCenter},
             {"Base Comis", 9, ui::flexAlignRightCenter},
             {"% Comis", 6, ui::flexAlignRightCenter},
             {"Valor Comis", 9, ui::flexAlignRightCenter},
             {"", 0, ui::flexAlignLeftCenter}},
            lines_by_document(workstation(), grid_seller()), [](const InvoiceLine& l) {
              // Same order as the headers above; the key goes last, into the zero-width column.
              return std::vector<std::string>{
                  l.kind,           day(l.date),      l.document,        l.name,
                  standard(l.base), standard(l.rate), standard(l.value), l.key};
            });
}

void frmSeller_Comission_Fiscal_Document::Fill_Grid_By_Item() {
  fill_grid({{"Tipo", 4, ui::flexAlignCenterCenter},
             {"Emissão", 10, ui::flexAlignCenterCenter},
             {"Nota", 11, ui::flexAlignCenterCenter},
             {"Produto", 28, ui::flexAlignLeftCenter},
             {"Qtde", 6, ui::flexAlignRightCenter},
             {"Unitário", 9, ui::flexAlignRightCenter},
             {"Total", 9, ui::flexAlignRightCenter},
             {"% Comis", 6, ui::flexAlignRightCenter},
             {"Valor Comis", 9, ui::flexAlignRightCenter},
             {"", 0, ui::flexAlignLeftCenter}},
            lines_by_item(workstation(), grid_seller()), [](const InvoiceLine& l) {
              return std::vector<std::string>{l.kind,
                                              day(l.date),
                                              l.document,
                                              l.name,
                                              standard(l.qty),
                                              standard(l.unit_price),
                                              standard(l.base),
                                              standard(l.rate),
                                              standard(l.value),
                                              l.key};
            });
}

void frmSeller_Comission_Fiscal_Document::fill_grid(
    std::initializer_list<GridColumn> header, const std::vector<InvoiceLine>& lines,
    const std::function<std::vector<std::string>(const InvoiceLine&)>& cells) {
  ui::BusyPointer busy;
  set_columns(flgComis, header);
  // Hidden while filled; the base and commission are summed in the same pass.
  flgComis.SetRedraw(false);
  vb::Currency base, value;
  for (const InvoiceLine& l : lines) {
    add_row(flgComis, cells(l));
    base += l.base.value_or(vb::Currency());
    value += l.value.value_or(vb::Currency());
  }
  flgComis.SetRedraw(true);
  // add_row leaves the current cell in the fixed first column; this moves it to an ordinary one.
  flgComis.SetCol(1);
  panTotalBase.SetCaption(standard(base));
  panTotalComissao.SetCaption(standard(value));
}

// Sums the grid's own text after a rate change, without going back to the store. Blank cells count
// as zero, and amounts enter as displayed, with two decimals.
void frmSeller_Comission_Fiscal_Document::Refresh_Grid_Totals() {
  const Columns c = columns();
  vb::Currency base, value;
  for (int row = 1; row < flgComis.Rows(); ++row) {
    base += typed_rate(flgComis.TextMatrix(row, c.base)).value_or(vb::Currency());
    value += typed_rate(flgComis.TextMatrix(row, c.value)).value_or(vb::Currency());
  }
  panTotalBase.SetCaption(standard(base));
  panTotalComissao.SetCaption(standard(value));
}

void frmSeller_Comission_Fiscal_Document::tab_clicked() {
  if (tabComis.Tab() != 0) return;
  cmdProcessar.SetEnabled(true);
  Show_Result_Tabs(false);
  cboVendedor.Clear();
  cboLayout.SetListIndex(-1);
}

// Opens the editor on the rate cell of a data row; row 0 is the header, and clicks or Enter in
// other columns are ignored.
void frmSeller_Comission_Fiscal_Document::open_rate_editor() {
  if (layout() == 0 || flgComis.Row() < 1 || flgComis.Col() != columns().rate) return;
  mod_General_Trevandolio::ShowGridCellEditor(flgComis, TxtCell, columns().rate, "", true);
}

void frmSeller_Comission_Fiscal_Document::TxtCell_KeyPress(int& KeyAscii) {
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    TxtCell.SetVisible(false);
    return;
  }
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    return rate_entered();
  }
  // Lets through digits, both decimal separators and backspace; zeroing the key drops anything
  // else, a minus sign included.
  const bool allowed = (KeyAscii >= '0' && KeyAscii <= '9') || KeyAscii == '.' || KeyAscii == ',' ||
                       KeyAscii == ui::vbKeyBack;
  if (!allowed) KeyAscii = 0;
}

// Applies the typed rate to the current line: cells first, then the store, then the totals. A bad
// rate keeps the editor open for another try; a missing edit right closes it with the grid
// unchanged.
void frmSeller_Comission_Fiscal_Document::rate_entered() {
  const Columns c = columns();
  const std::string text = vb::Trim(TxtCell.Text());
  const std::optional<vb::Currency> rate = typed_rate(text);
  if (!rate) {
    warn("A alíquota deve ser um valor numérico!");
    return Voq_Proc::SafeSetFocus(&TxtCell);
  }
  if (*rate < vb::Currency()) {
    warn("A alíquota não pode ser inferior a zero!");
    return Voq_Proc::SafeSetFocus(&TxtCell);
  }
  if (!Cls_Security().rights_on_form(Name(), Session().UserKey).Edicao) {
    warn("Você não possui permissão para alterar alíquotas de comissão.");
    TxtCell.SetVisible(false);
    return;
  }
  TxtCell.SetVisible(false);
  const int row = flgComis.Row();
  flgComis.SetCol(c.rate);
  flgComis.SetTextMatrix(row, c.rate, standard(*rate));
  const vb::Currency base = typed_rate(flgComis.TextMatrix(row, c.base)).value_or(vb::Currency());
  // The rate is a percentage of the base: 1500 at 2.5 gives 1500 * 2.5 / 100 = 37.50.
  flgComis.SetTextMatrix(row, c.value, standard(base * *rate / vb::Currency::from_units(100)));
  const std::string key = flgComis.TextMatrix(row, c.key);
  // The hidden key belongs to the layout that filled the grid, so the layout also decides which
  // update can take it.
  if (layout() == 1)
    Update_Invoice_Rate(workstation(), key, *rate);
  else
    Update_Item_Rate(workstation(), key, *rate);
  // Has to follow the change of the value cell, because it reads the grid.
  Refresh_Grid_Totals();
  Voq_Proc::SafeSetFocus(&flgComis);
}

void frmSeller_Comission_Fiscal_Document::prepare_report(Cls_Crystal& report) {
  report.WindowTitle(Caption() + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  // The caption is padded to 200 characters and the file follows, so position 50 falls in the
  // padding and trimming leaves the name.
  report.Report_Filename(vb::Trim(vb::Mid(cboType.Text(), 50)) + ".rpt");
  report.AddFormula("f_periodo", period_formula(dtpInicio, dtpFinal));
  std::string formula =
      "{Fiscal_Document_Out_Comission.fico_comp_name} = " + formula_text(workstation());
  if (cboVendedorRPT.Text() != "<TODOS>")
    formula += " AND {Fiscal_Document_Out_Comission.fico_sell_fkey} = " +
               formula_text(seller_key(cboVendedorRPT));
  report.SelectionFormula(formula);
}

void frmSeller_Comission_Fiscal_Document::cmdPrint_Click() {
  if (cboType.ListIndex() < 0) return warn("Selecione um tipo de relatório!");
  Marn_Generic::BusyWork busy("Imprimindo o Relatório ...");
  Cls_Crystal report;
  prepare_report(report);
  report.ShowReport(false, false, false);
}

}  // namespace finance::commissions
