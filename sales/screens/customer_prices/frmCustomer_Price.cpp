/*
 * Runs the screen that lists and maintains contract prices per customer and product. The two
 * lookup fields form a filter, cmdRefreshGrid_Click queries with it and fill_grid rebuilds the
 * records; inserting, deleting and readjusting end in that same refresh, so the grid shows what
 * was stored. A cell edit passes first through cell_changing, which checks and normalises it, and
 * then through cell_changed, which writes it by price key. The query's field order, kColumns and
 * the price_col indexes must stay in step. Marked rows feed the readjustment and the budgets,
 * while deletion takes the selected row.
 */
#include "sales/screens/customer_prices/frmCustomer_Price.h"

#include <algorithm>
#include <memory>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/forms/window_state.h"
#include "core/screens/grids/frmFieldChooser.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/user_settings.h"
#include "core/text/records_found.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/screens/common/browser_tools.h"
#include "sales/customer_prices/customer_price_store.h"
#include "sales/screens/customer_prices/customer_lookup.h"
#include "sales/screens/customer_prices/customer_price_budgets.h"
#include "sales/screens/customer_prices/frmCustomer_Price_Novo.h"
#include "sales/screens/customer_prices/frmCustomer_Price_Reajuste.h"
#include "security/rights/record_rights.h"

namespace sales {

namespace cp = customer_prices;
using col = cp::price_col;

namespace {

constexpr const char* kPriceFormat = "#,###,##0.0000";
constexpr const char* kDateFormat = "dd/mm/yyyy";

// One grid column. The width is multiplied by 10 when the column is created, and a column that is
// not offered gets the tag "hidden". The editable flag is applied twice, to the column and to each
// of its cells.
struct ColumnLayout {
  const char* caption;
  int width;
  bool shown, offered, editable;
  int alignment;
};

// The grid's columns in the order of the query.
constexpr ColumnLayout kColumns[] = {
    {"S", 3, true, true, false, ui::vbCenter},
    {"Cod Cliente", 7, true, true, false, ui::vbLeftJustify},
    {"Ref. do Cliente", 11, true, true, false, ui::vbLeftJustify},
    {"Cliente", 16, true, true, false, ui::vbLeftJustify},
    {"Cod Produto", 11, true, true, false, ui::vbLeftJustify},
    {"Produto", 17, true, true, false, ui::vbLeftJustify},
    {"Preço Contrato", 10, true, true, true, ui::vbRightJustify},
    {"Periodicidade (Dias)", 9, true, true, true, ui::vbRightJustify},
    {"Próxima Revisão", 9, true, true, true, ui::vbCenter},
    {"Última Atualização", 10, false, true, false, ui::vbCenter},
    {"Último Preço", 10, false, true, false, ui::vbRightJustify},
    {"Usuario Ult. Atualizacao", 10, false, true, false, ui::vbLeftJustify},
    {"%Comissão", 7, true, true, true, ui::vbRightJustify},
    {"cupr_prod_fkey", 0, false, false, false, ui::vbLeftJustify},
    {"cupr_cust_fkey", 0, false, false, false, ui::vbLeftJustify},
    {"cupr_pkey", 0, false, false, false, ui::vbLeftJustify},
};
// Taken from the table, so a new entry there also makes fill_grid read one more field from the
// query.
constexpr int kColumnCount = static_cast<int>(std::size(kColumns));

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

bool ask(const std::string& text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}

// A typed number read as the screen reads numbers; nothing when the text is not one.
std::optional<vb::Currency> typed_number(const vb::Variant& value) {
  const auto text = Marn_Generic::sql_number_text(value, 2, Marn_Generic::DecimalsRule::Regional);
  // Text that is no number gives nothing instead of zero, so cell_changing can refuse it and no
  // price of 0 is stored by mistake.
  if (!text) return std::nullopt;
  return vb::Currency::parse(*text);
}

std::string cell_text(const ui::ReportRecord& r, int column) {
  return r.Item(column).Value().text_or_empty();
}

}  // namespace

frmCustomer_Price::frmCustomer_Price() : ui::Form("frmCustomer_Price") {
  SetCaption("Preços de Contrato por Cliente x Produto");
  perCustomer.SetCodeWidth(6);
  perCustomer.SetZeroFill(true);
  cp::attach_customer_lookup(perCustomer);
  forms::search::attach_product_lookup(perProduto);
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdField.SetToolTipText("Personalizar exibição de campos");
  cmdCollapse.SetToolTipText("Recolher grupos");
  cmdExpand.SetToolTipText("Expandir grupos");
  cmdExportCSV.SetToolTipText("Exportar para arquivo tipo CSV");
  cmdMarcar.SetToolTipText("Marcar Todos os Registros");
  cmdDesmarcar.SetToolTipText("Desmarcar Todos os Registros");
  // Stays hidden until Form_Load has looked at the session's database.
  cmdGerar_Orcamento.SetVisible(false);
  stdStatus.AddPanel().SetAutoSize(ui::sbrSpring);

  cmdRefreshGrid.Click = [this] { cmdRefreshGrid_Click(); };
  cmdLimpar.Click = [this] { cmdLimpar_Click(); };
  cmdNovo.Click = [this] { cmdNovo_Click(); };
  cmdExcluir.Click = [this] { cmdExcluir_Click(); };
  cmdReajuste.Click = [this] { cmdReajuste_Click(); };
  cmdGerar_Orcamento.Click = [this] { cmdGerar_Orcamento_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  cmdExportCSV.Click = [this] { cmdExportCSV_Click(); };
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  cmdField.Click = [this] { cmdField_Click(); };
  cmdMarcar.Click = [this] { Cls_CodeJock().Marcar(rptContrato, col::Mark); };
  cmdDesmarcar.Click = [this] { Cls_CodeJock().Desmarcar(rptContrato, col::Mark); };
  cmdExpand.Click = [this] { Cls_CodeJock().Report_ExpandGroups(rptContrato); };
  cmdCollapse.Click = [this] { Cls_CodeJock().Report_CollapseGroups(rptContrato.Rows()); };
  perCustomer.Change = [this] { Atualizar_Botoes(); };
  rptContrato.SelectionChanged = [this] { Atualizar_Botoes(); };
  // Runs before the grid takes the new value, so the handler can still rewrite or cancel it; the
  // ValueChanged handler below runs afterwards and does the storing.
  rptContrato.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem& item,
                                     vb::Variant& value,
                                     bool& cancel) { cell_changing(item, value, cancel); };
  rptContrato.ValueChanged = [this](ui::ReportRow& row, ui::ReportColumn&,
                                    ui::ReportRecordItem& item) {
    // A row without a record, such as a group heading, has nothing to store.
    if (row.Record() != nullptr) cell_changed(*row.Record(), item);
  };
  rptContrato.SetAllowEdit(true);
  rptContrato.SetShowFooterRows(true);
  rptContrato.SetShowGroupBox(true);
  define_columns();

  ui::Placement(panRpt).buttons(
      {cmdRptPreview, cmdField, cmdCollapse, cmdExpand, cmdExportCSV, cmdMarcar, cmdDesmarcar});
  ui::Placement(fraResultado).wide(rptContrato);
  ui::Placement(*this)
      .row()
      .field("Cliente:", perCustomer)
      .field("Produtos:", perProduto)
      .done()
      .buttons({cmdRefreshGrid, cmdLimpar})
      .wide(panRpt)
      .wide(fraResultado)
      .buttons({cmdNovo, cmdExcluir, cmdReajuste, cmdGerar_Orcamento, cmdFechar})
      .wide(stdStatus);
}

void frmCustomer_Price::Form_Load() {
  core::RestoreWindowState(*this);
  const std::string database = Session().DatabaseUpper();
  // Budgets from contract prices are offered in two databases only. The names are compared in
  // upper case, so the case in which the database was named does not matter.
  cmdGerar_Orcamento.SetVisible(database == "NELVAR" || database == "PRUVEL");
  core::set_main_watermark(rptContrato);
}

void frmCustomer_Price::Form_Unload(int& /*Cancel*/) { core::SaveWindowState(*this); }

// Brings the delete button and the item count back in line with the grid whenever the form becomes
// active.
void frmCustomer_Price::Form_Activate() {
  Atualizar_Botoes();
  show_count();
}

void frmCustomer_Price::define_columns() {
  ui::ReportColumns& columns = rptContrato.Columns();
  // Cleared first, so that a second call would not double the columns.
  columns.DeleteAll();
  for (int i = 0; i < kColumnCount; ++i) {
    const ColumnLayout& column = kColumns[i];
    // The position in kColumns becomes the column's index, the same number by which fill_grid adds
    // the cells and the handlers address them.
    ui::ReportColumn& c = columns.Add(i, column.caption, column.width * 10);
    c.SetVisible(column.shown);
    c.SetEditable(column.editable);
    c.SetAlignment(column.alignment);
    c.SetHeaderAlignment(column.alignment);
    c.SetTag(column.offered ? "" : "hidden");
  }
}

void frmCustomer_Price::show_count() {
  stdStatus.Panel(1).SetText(
      Voq_Proc::LocatedText(rptContrato.Records().Count(), {"item", "itens"}));
}

// Replaces the grid's content with the query's rows, field i becoming cell i. Values are kept as
// read and only the captions are formatted, so later edits and calculations work on the numbers
// and dates, not on their display text.
void frmCustomer_Price::fill_grid(db::Recordset& rs) {
  rptContrato.Records().DeleteAll();
  // Footer rows are kept apart from the records and need a clearing of their own.
  rptContrato.FooterRecords().DeleteAll();
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& r = rptContrato.Records().Add();
    for (int i = 0; i < kColumnCount; ++i) {
      ui::ReportRecordItem& item = r.AddItem(rs.Fields(i).Value());
      item.SetEditable(kColumns[i].editable);
      // The highlight colour shows the operator which cells accept typing.
      if (kColumns[i].editable) item.SetBackColor(Session().HighlightColor);
    }
    r.Item(col::Mark).SetHasCheckbox(true);
    // kColumns lists the mark column as not editable, which the loop above has just applied, so
    // the checkbox has to be opened again here.
    r.Item(col::Mark).SetEditable(true);
    for (int c : {col::Price, col::LastPrice, col::Commission})
      r.Item(c).SetCaption(vb::Format(r.Item(c).Value(), kPriceFormat));
    r.Item(col::Days).SetCaption(vb::Trim(std::to_string(r.Item(col::Days).Value().to_long())));
    for (int c : {col::NextReview, col::LastUpdate})
      r.Item(c).SetCaption(vb::Format(r.Item(c).Value(), kDateFormat));
  }
  Cls_CodeJock grid;
  grid.Load_Layout(*this, rptContrato);
  grid.AddSubtotal(col::Price, "CURRENCY");
  grid.DoSubtotal(rptContrato);
  // Comes last, so that the new records, the layout and the subtotal are displayed together.
  rptContrato.Populate();
}

void frmCustomer_Price::cmdRefreshGrid_Click() {
  cp::PriceFilter filter;
  // A code that the lookup did not find leaves the description empty. It is then not used as a
  // filter, and without products the search counts as unfiltered.
  if (!perCustomer.Description().empty())
    filter.customer_key = cp::customer_key_of(perCustomer.Code());
  for (int i = 0; i < perProduto.ListCount(); ++i)
    filter.product_keys.push_back(perProduto.GetPkey(i));
  // Without customer and products the query would return every contract price, so the operator has
  // to agree first; on a no, the grid keeps its present rows.
  if (filter.empty() &&
      !ask("Atenção! Se você não filtrar um cliente ou produto específico irá trazer toda a "
           "relação de preço de contrato, cuja lista pode ser grande. Confirma busca sem filtros?"))
    return;
  {
    ui::BusyPointer busy;
    db::Recordset rs = cp::open_prices(filter);
    fill_grid(rs);
  }
  show_count();
  Atualizar_Botoes();
}

// Empties the filter fields only; the rows already listed stay until the next refresh.
void frmCustomer_Price::cmdLimpar_Click() {
  perCustomer.ClearField();
  perProduto.RemoveAll();
}

// Deleting is allowed only when the first selected row is a real price, with both a product and a
// customer key. A group row has no record and so disables the button.
void frmCustomer_Price::Atualizar_Botoes() {
  bool enabled = false;
  if (rptContrato.SelectedRows().Count() > 0) {
    const ui::ReportRecord* r = rptContrato.SelectedRows().Row(0).Record();
    enabled = r != nullptr && !cell_text(*r, col::ProductKey).empty() &&
              !cell_text(*r, col::CustomerKey).empty();
  }
  cmdExcluir.SetEnabled(enabled);
}

bool frmCustomer_Price::Existe_Marcado() const { return !marked_keys().empty(); }

// Returns the price keys of the checked records. It walks the records and not the displayed rows,
// so a marked price inside a collapsed group is included. The const_cast only gives access to the
// grid, which is read and not altered.
std::vector<std::string> frmCustomer_Price::marked_keys() const {
  std::vector<std::string> keys;
  auto& grid = const_cast<ui::ReportControl&>(rptContrato);
  for (int i = 0; i < grid.Records().Count(); ++i) {
    const ui::ReportRecord& r = grid.Records().Record(i);
    if (r.Item(col::Mark).Checked()) keys.push_back(cell_text(r, col::PriceKey));
  }
  return keys;
}

// Decides whether an edit may stand. Setting cancel refuses it; otherwise value is replaced by a
// clean date, whole number or currency, and the caption is set to match, because the grid displays
// the caption. cell_changed relies on receiving these normalised values.
void frmCustomer_Price::cell_changing(ui::ReportRecordItem& item, vb::Variant& value,
                                      bool& cancel) {
  const int column = item.Index();
  // A mark is only a selection on the screen, so it needs no edit right and no check.
  if (column == col::Mark) return;
  if (!security::record_right_or_refuse(cp::kForm, security::RecordChange::Edit)) {
    cancel = true;
    return;
  }
  if (column == col::NextReview) {
    if (!vb::IsDate(value)) {
      warn("Data Inválida.");
      cancel = true;
      return;
    }
    // Stores a true date in place of the typed text, since cell_changed reads the cell as a date.
    value = vb::Variant(vb::CDate(value));
    item.SetCaption(vb::Format(value, kDateFormat));
    return;
  }
  std::optional<vb::Currency> number = typed_number(value);
  if (!number) {
    warn("Valor Inválido.");
    cancel = true;
    return;
  }
  // A zero or negative price needs a confirmation and is then stored as zero: typing -5 and
  // answering yes gives 0.
  if (column == col::Price && *number <= vb::Currency()) {
    if (!ask("O preço de contrato informado está igual a zero, fazendo com que o registro de "
             "preço não tenha efeito. Confirma lançamento?\r\n\r\nOBS: Para remover um preço de "
             "contrato opte pela opção de exclusão ao invés de informar valores zerados ou "
             "negativos.")) {
      cancel = true;
      return;
    }
    number = vb::Currency();
  }
  if (column == col::Days) {
    // Tested before the fraction is cut off, so -0.5 is refused and does not slip through as 0.
    if (*number < vb::Currency()) {
      warn(
          "A periodicidade deve ser especificada em dias, sendo um número maior ou igual a "
          "zero.");
      cancel = true;
      return;
    }
    // The integer division by the scale drops the decimals, so 30.7 becomes 30 days.
    const long days = static_cast<long>(number->raw() / vb::Currency::kScale);
    value = vb::Variant(days);
    item.SetCaption(std::to_string(days));
    return;
  }
  // As with the price, a negative commission is not refused but becomes zero once confirmed.
  if (column == col::Commission && *number <= vb::Currency()) {
    if (!ask("Confirma percentual zerado?")) {
      cancel = true;
      return;
    }
    number = vb::Currency();
  }
  value = vb::Variant(*number);
  // Only price and commission get this far, as the other editable columns have returned above. The
  // price shows four decimals and the commission two.
  item.SetCaption(vb::Format(value, column == col::Price ? kPriceFormat : "STANDARD"));
}

// Writes an accepted edit at once, one store call per column; there is no separate save step.
// Changes in other columns, the mark included, fall to the default and store nothing.
void frmCustomer_Price::cell_changed(ui::ReportRecord& r, ui::ReportRecordItem& item) {
  const std::string key = cell_text(r, col::PriceKey);
  switch (item.Index()) {
    case col::Price:
      cp::change_price(key, item.Value().to_currency());
      break;
    case col::Days: {
      const long days = item.Value().to_long();
      cp::set_renewal_days(key, days);
      // The next review is counted from the last update, not from today: updated on 10 March with
      // 30 days, it falls on 9 April. The cell is set here because the row is not read again after
      // this edit.
      const vb::Variant last = r.Item(col::LastUpdate).Value();
      ui::ReportRecordItem& next = r.Item(col::NextReview);
      next.SetValue(vb::Variant(vb::DateAdd("d", static_cast<double>(days), last)));
      next.SetCaption(vb::Format(next.Value(), kDateFormat));
      rptContrato.Populate();
      break;
    }
    case col::NextReview:
      cp::set_next_review(key, item.Value().to_date());
      break;
    case col::Commission:
      cp::set_commission(key, item.Value().to_currency());
      break;
    default:
      break;
  }
}

// Appends to keys without clearing it, so whatever the caller has already gathered is kept.
void frmCustomer_Price::Coletar_Produtos_Contrato(std::vector<std::string>& keys,
                                                  const std::string& product_key) {
  for (std::string& k : cp::covered_products(product_key)) keys.push_back(std::move(k));
}

// Creates prices for one customer and all the products covered by the chosen one. The dialog
// starts from the screen's filter, and afterwards the filter is adjusted so that the closing
// refresh brings in the new prices.
void frmCustomer_Price::cmdNovo_Click() {
  if (!security::record_right_or_refuse(cp::kForm, security::RecordChange::Insert)) return;
  auto dialog = std::make_unique<frmCustomer_Price_Novo>();
  dialog->Load();
  if (!perProduto.Code().empty()) {
    dialog->perProduto.SetCode(perProduto.Code());
    // Setting the code is not enough: the lookup has to run for the dialog's field to resolve the
    // product behind it.
    dialog->perProduto.RaiseLookup(ui::kLookupCode);
  }
  if (!perCustomer.Code().empty()) {
    dialog->perCustomer.SetCode(perCustomer.Code());
    dialog->perCustomer.RaiseLookup(ui::kLookupCode);
  }
  dialog->ShowModal();
  if (!dialog->Sucess()) return;
  std::vector<std::string> keys;
  Coletar_Produtos_Contrato(keys, dialog->Prod_Pkey());
  const std::string customer = dialog->Cust_Pkey();
  cp::create_prices(keys, customer);
  for (const std::string& k : keys) {
    // The new products join the product filter, and one already listed is not added a second time.
    const auto& entries = perProduto.entries();
    if (std::none_of(entries.begin(), entries.end(),
                     [&](const ui::PersistEntry& e) { return e.key == k; }))
      perProduto.AddEntry(k, cp::product_description(k));
  }
  const std::string code = dialog->perCustomer.Code();
  // A filter on another customer would hide the new prices, so it is moved to the dialog's
  // customer. An empty customer filter already lets them through and stays empty.
  if (!perCustomer.Description().empty() && perCustomer.Code() != code) {
    perCustomer.SetCode(code);
    perCustomer.RaiseLookup(ui::kLookupCode);
  }
  dialog->Unload();
  cmdRefreshGrid_Click();
}

void frmCustomer_Price::cmdExcluir_Click() {
  if (rptContrato.SelectedRows().Count() == 0) return;
  // Takes the first selected row only; marked rows play no part in a deletion.
  const ui::ReportRecord* r = rptContrato.SelectedRows().Row(0).Record();
  if (r == nullptr) return;
  const std::string key = cell_text(*r, col::PriceKey);
  if (!ask("Confirma exclusão do preço de contrato?")) return;
  if (!security::record_right_or_refuse(cp::kForm, security::RecordChange::Delete)) return;
  cp::delete_price(key);
  cmdRefreshGrid_Click();
}

void frmCustomer_Price::cmdReajuste_Click() {
  // The keys are copied out before anything else, so the work does not depend on the grid's
  // records, which the refresh below discards.
  const std::vector<std::string> keys = marked_keys();
  if (keys.empty()) {
    warn("Marque os contratos de preço a serem reajustados primeiro.");
    return;
  }
  if (!security::record_right_or_refuse(cp::kForm, security::RecordChange::Edit)) return;
  auto dialog = std::make_unique<frmCustomer_Price_Reajuste>();
  dialog->Load();
  dialog->ShowModal();
  // The question appears only if the dialog itself was confirmed; a no to either leaves the prices
  // untouched.
  const bool confirmed = dialog->Sucess() && ask("Confirma reajuste dos preços de contrato?");
  if (confirmed) {
    {
      // The inner block ends the busy pointer before the refresh, which sets one of its own.
      ui::BusyPointer busy;
      cp::readjust(keys, dialog->kind(), dialog->value(), dialog->decimals());
    }
    cmdRefreshGrid_Click();
    Marn_Generic::EndWork();
    ui::MsgBox("Reajuste realizado com sucesso!", ui::vbOKOnly | ui::vbInformation,
               core::kAppTitle);
  }
  dialog->Unload();
}

void frmCustomer_Price::cmdGerar_Orcamento_Click() { cp::generate_budgets(*this); }

void frmCustomer_Price::cmdExportCSV_Click() {
  // The completion message depends on export_csv returning true, so an export that does not go
  // through announces nothing here.
  if (registers::browser_tools::export_csv(rptContrato)) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Exportação Concluída!",
                             "O arquivo CSV foi gerado com sucesso!", "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
  }
}

void frmCustomer_Price::cmdRptPreview_Click() {
  ui::ReportColumn* mark = rptContrato.Columns().Find(col::Mark);
  // The checkbox column is of use only on the screen, so it is hidden while the grid is printed
  // and shown again afterwards.
  if (mark != nullptr) mark->SetVisible(false);
  grid_print::print_grid(rptContrato, "Preços de Contrato");
  if (mark != nullptr) mark->SetVisible(true);
}

void frmCustomer_Price::cmdField_Click() { frmFieldChooser::ShowFor(*this, rptContrato); }

}  // namespace sales
