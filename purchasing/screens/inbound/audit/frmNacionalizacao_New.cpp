/*
 * Lets the user complete the open items of import purchase orders and turns the ticked ones into
 * lines and receipts for a fiscal document. open_nationalisation loads the form, settles whether
 * unit masks may be used, and VoqLoad then fills one grid record per open item. The grid holds the
 * working state: cell_check normalises what is typed, recompute derives tax amounts from it, and
 * di_ runs parallel to the records to hold their declarations. On confirmation Validar_Selecao
 * checks the ticked rows, Montar_Linhas reads them into items_ and receipts_, and VoqSave passes
 * both to the session's hand_over callback. Changing the product type or the mask box reloads the
 * grid and drops what was typed.
 */
#include "purchasing/screens/inbound/audit/frmNacionalizacao_New.h"

#include <unordered_map>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/grids/tax_situation_choices.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/audit/nationalisation_store.h"
#include "purchasing/screens/inbound/audit/audit_cells.h"
#include "purchasing/screens/inbound/audit/frmDI.h"

namespace purchasing::nationalisation {

namespace {

constexpr const char* kQty4 = "###,###,##0.0000";

double cut2(double v) { return audit::cut_to_cents(db::Value(v)); }

// A cell's value in full; 0 when it holds no number.
double full(const ui::ReportRecord& r, int column) {
  // Empty and null are turned away before the numeric test, so CDbl is reached with a usable
  // number and a blank cell counts as 0 in the sums and products.
  const vb::Variant& v = r.Item(column).Value();
  if (v.is_empty() || v.is_null() || !vb::IsNumeric(v)) return 0.0;
  return vb::CDbl(v);
}
// A cell's value cut to two decimals, as every reading of the grid takes it.
double cell(const ui::ReportRecord& r, int column) { return cut2(full(r, column)); }
std::string text(const ui::ReportRecord& r, int column) {
  return r.Item(column).Value().text_or_empty();
}

// Two decimals with thousands separators, the text form of the tax amounts and, with a "%" added,
// of typed rates.
std::string standard(double v) { return vb::Format(vb::Variant(v), "Standard"); }

// A cell keeps its value and its shown text apart; writing both in one place stops the grid from
// showing an old text over a new value.
void set(ui::ReportRecord& r, int column, vb::Variant value, std::string caption) {
  r.Item(column).SetValue(std::move(value));
  r.Item(column).SetCaption(std::move(caption));
}

// The columns the user edits.
bool editable(int column) {
  // The range test relies on the enum order: a column inserted between kUnitarioRS and kCSTCOFINS
  // becomes editable, and coloured as such, without further change. kUnitarioEx sits between
  // kRecebido and the range and stays read-only.
  return column == kS || column == kRecebido || (column >= kUnitarioRS && column <= kCSTCOFINS);
}

bool is_rate(int c) { return c == kPercICMS || c == kPercIPI || c == kPercPIS || c == kPercCOFINS; }
bool is_amount(int c) {
  return c == kBCICMS || c == kValorICMS || c == kValorIPI || c == kBCPIS || c == kValorPIS ||
         c == kBCCOFINS || c == kValorCOFINS;
}
// Also a range over the enum: the four columns from kBCII to kValorII must stay adjacent.
bool is_import_tax(int c) { return c >= kBCII && c <= kValorII; }

// The column index an entry of the column list names: the number in its last ten characters.
int column_of_entry(const std::string& entry) {
  // For "ICMS Alíquota" followed by its blanks and "10", the last ten characters are eight blanks
  // and "10", giving 10. The heading entry "<SELECIONE UM CAMPO>" carries no number and gives 0,
  // which is kS and not one of the columns offered.
  return static_cast<int>(vb::Val(vb::Trim(vb::Right(entry, 10))));
}

}  // namespace

frmNacionalizacao_New::frmNacionalizacao_New() : ui::Form("frmNacionalizacao_New") {
  SetCaption(kNationalisationCaption);
  cmdMarcar.SetToolTipText("Marcar Todos os Registros");
  cmdDesmarcar.SetToolTipText("Desmarcar Todos os Registros");
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  ui::Placement form(*this);
  form.row().field("Tipo de Movimento", cboTipoMovimento).field("Série", cboSerie);
  form.field("Exibir somente itens do Tipo de Produto:", cboTipo_Produto);
  form.field(chkMask);
  form.field("Repetir a mesma informação nos itens selecionados para a coluna:", cboColuna);
  form.buttons({cmdMarcar, cmdDesmarcar, cmdRptPreview});
  form.wide(rptNacion);
  form.buttons({cmdNacionalizar, cmdSair});

  cmdNacionalizar.Click = [this] { cmdNacionalizar_Click(); };
  cmdSair.Click = [this] { Unload(); };
  cmdSair.SetCancel(true);
  cmdMarcar.Click = [this] { cmdMarcar_Click(); };
  cmdDesmarcar.Click = [this] { cmdDesmarcar_Click(); };
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  cboColuna.Click = [this] { cboColuna_Click(); };
  cboTipo_Produto.Click = [this] { cboTipo_Produto_Click(); };
  chkMask.Click = [this] { chkMask_Click(); };
  // Runs before the new value is stored, so cell_check can still rewrite or cancel it;
  // ValueChanged then works from the stored result.
  rptNacion.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn& column,
                                   ui::ReportRecordItem& item, vb::Variant& value,
                                   bool& cancel) { cell_check(column, item, value, cancel); };
  rptNacion.ValueChanged = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                  ui::ReportRecordItem& item) {
    // The text the check gave the cell, also when it is the text the cell had before.
    if (checked_caption_) item.SetCaption(*checked_caption_);
    // Cleared once used, so the text of this cell cannot be put on the next one that changes.
    checked_caption_.reset();
    // Must come after the value is stored, since recompute reads the changed cell back from the
    // record.
    if (row.Record()) recompute(*row.Record(), column.ItemIndex());
  };
  rptNacion.InplaceButtonDown = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                       ui::ReportRecordItem&) {
    if (row.Record() && column.ItemIndex() == kDI) di_button(*row.Record());
  };
  // Builds the columns at construction, so the grid has its layout before any order is loaded.
  GridFormat();
}

void frmNacionalizacao_New::Form_Load() {
  Voq_Proc::CenterForm(*this);
  items_.clear();
  cboTipoMovimento.Clear();
  for (const std::string& entry : inbound_note_types()) cboTipoMovimento.AddItem(entry);
  mod_Shared::FillSeriesComboByBranch(cboSerie, false, "");
  cboTipo_Produto.Clear();
  // The two fixed entries must stay at positions 0 and 1: product_type_filter recognises them by
  // index, and reads a type code from the entries after them.
  cboTipo_Produto.AddItem("<TODOS>");
  cboTipo_Produto.AddItem("<SEM TIPO DEFINIDO>");
  for (const std::string& entry : product_types()) cboTipo_Produto.AddItem(entry);
  cboTipo_Produto.SetListIndex(0);
  cboColuna.Clear();
  cboColuna.AddItem("<SELECIONE UM CAMPO>");
  // The blanks push the column number out of sight in the list while leaving it at the end of the
  // entry, where column_of_entry reads it.
  const std::string blanks(200, ' ');
  for (const auto& [caption, column] :
       std::vector<std::pair<const char*, int>>{{"ICMS Alíquota", kPercICMS},
                                                {"PIS Alíquota", kPercPIS},
                                                {"COFINS Alíquota", kPercCOFINS},
                                                {"CST ICMS A", kCSTA},
                                                {"CST ICMS B", kCSTICMS},
                                                {"CST PIS", kCSTPIS},
                                                {"CST COFINS", kCSTCOFINS},
                                                {"CST IPI", kCSTIPI},
                                                {"DI - Declaração de Importação", kDI}})
    cboColuna.AddItem(caption + blanks + std::to_string(column));
  cboColuna.SetListIndex(0);
  core::set_main_watermark(rptNacion);
}

// Empties the records, the columns and di_ together, because di_ is matched to the records by
// index; clearing one without the other would attach declarations to the wrong items. VoqLoad
// calls it on each load, so ticks and typed values go too.
void frmNacionalizacao_New::GridFormat() {
  rptNacion.Records().DeleteAll();
  rptNacion.Columns().DeleteAll();
  di_.clear();
  struct Column {
    const char* caption;
    int width, alignment, header;
  };
  constexpr int L = ui::vbLeftJustify, R = ui::vbRightJustify, C = ui::vbCenter;
  // One entry per NationalisationColumn, in enum order: the position here becomes the item index
  // by which the cells are read and written. A new column needs its entry here, in the enum and in
  // the cells added by VoqLoad.
  static const Column columns[kNationalisationColumns] = {
      {"S", 20, C, L},
      {"Pedido", 100, C, C},
      {"Código", 100, L, L},
      {"Produto", 230, L, L},
      {"UN", 30, C, C},
      {"Encomendado", 70, R, R},
      {"Recebido", 70, R, R},
      {"Unitário Ex", 70, R, R},
      {"Unitário R$", 70, R, R},
      {"Valor BC ICMS", 85, R, R},
      {"%ICMS", 55, R, R},
      {"Valor ICMS", 85, R, R},
      {"%IPI", 55, R, R},
      {"Valor IPI", 85, R, R},
      {"Valor BC PIS", 85, R, R},
      {"%PIS", 55, R, R},
      {"Valor PIS", 85, R, R},
      {"Valor BC COFINS", 85, R, R},
      {"%COFINS", 55, R, R},
      {"Valor COFINS", 85, R, R},
      {"Valor BC II", 85, R, R},
      {"Valor DA", 85, R, R},
      {"Valor IOF", 85, R, R},
      {"Valor II", 85, R, R},
      {"DI", 50, L, L},
      {"CST A", 30, C, C},
      {"CST ICMS", 30, C, C},
      {"CST IPI", 60, C, C},
      {"CST PIS", 60, C, C},
      {"CST COFINS", 80, C, C},
      {"", 0, L, L},
      {"", 0, L, L},
      {"", 0, L, L},
  };
  for (int i = 0; i < kNationalisationColumns; ++i) {
    ui::ReportColumn& col =
        rptNacion.Columns().Add(i, columns[i].caption, columns[i].width, i != kS);
    col.SetAlignment(columns[i].alignment);
    col.SetHeaderAlignment(columns[i].header);
    col.SetEditable(editable(i));
    col.SetSortable(i != kS);
    // From kBuoiKey on, the columns carry keys and the unit factor for Montar_Linhas. They are
    // hidden and kept out of the field chooser so the user cannot bring them into view.
    if (i >= kBuoiKey) {
      col.SetVisible(false);
      col.SetShowInFieldChooser(false);
    }
  }
  core::add_origin_choices(*rptNacion.Columns().Find(kCSTA));
  core::add_icms_situation_choices(*rptNacion.Columns().Find(kCSTICMS));
  ui::ReportColumn& pis = *rptNacion.Columns().Find(kCSTPIS);
  // The choices pair a numeric value with a caption, which is why cell_check stores these two
  // codes as numbers and not as text.
  for (const CodeEntry& e : pis_situations()) pis.AddConstraint(vb::Variant(e.number), e.caption);
  ui::ReportColumn& cofins = *rptNacion.Columns().Find(kCSTCOFINS);
  for (const CodeEntry& e : cofins_situations())
    cofins.AddConstraint(vb::Variant(e.number), e.caption);
  for (ui::ReportColumn* list : {&pis, &cofins}) list->SetComboButton(true);
  pis.SetConstraintEdit(true);
  rptNacion.SetAllowEdit(true);
  rptNacion.SetEditOnClick(true);
  rptNacion.Populate();
}

bool frmNacionalizacao_New::Verify_Masks_Exceptions(const std::vector<std::string>& orders) {
  return masks_agree(orders);
}

bool frmNacionalizacao_New::VoqLoad(const std::vector<std::string>& orders,
                                    const std::string& product_type) {
  // Kept so that reload can run the same orders again under another product type or mask setting.
  orders_ = orders;
  loaded_once_ = true;
  // The supplier is read from the first order alone, so the caller must pass orders of one
  // supplier; VoqSave uses it for the whole document.
  supplier_ = orders.empty() ? "" : order_supplier(orders.front());
  GridFormat();
  // An empty product_type leaves the filter as constructed; "*" asks for items without a type, and
  // other text is taken as a type code.
  TypeFilter filter;
  if (product_type == "*") {
    filter.kind = TypeFilter::Untyped;
  } else if (!product_type.empty()) {
    filter.kind = TypeFilter::Type;
    filter.code = product_type;
  }
  const bool masks = chkMask.Value() == ui::vbChecked;
  const std::string zero4 = vb::Format(vb::Variant(0.0), kQty4);
  const std::string zero = standard(0);
  // The editable cells are painted with the shared colour of editable cells as they are added.
  const ui::Color grey = Session().HighlightColor;
  // The items of an order repeat their quantities and prices: each text formatted once.
  std::unordered_map<double, std::string> qty4;
  // Returning a reference is sound because an unordered_map keeps its elements in place when it
  // grows, so shown_text stays valid through later calls within this load.
  auto q4 = [&qty4](double v) -> const std::string& {
    auto [it, added] = qty4.try_emplace(v);
    if (added) it->second = vb::Format(vb::Variant(v), kQty4);
    return it->second;
  };
  for (OpenItem& it : open_items(orders, filter)) {
    double shown = cut2(it.open_qty);
    double factor = 1;
    std::string unit = it.unit;
    if (masks && !it.mask.empty()) {
      // A mask whose conversion is missing or gives nothing shows the real quantity.
      const double converted = it.mask_orig != 0 ? it.open_qty * it.mask_dest / it.mask_orig : 0.0;
      // Example: 2 open units with mask_orig 1 and mask_dest 12 show as 24, and the factor becomes
      // 2 / 24 = 1/12, so 24 received turns back into 2 real units. The test for zero also
      // protects the division below when the open quantity is 0.
      if (converted != 0) {
        shown = converted;
        factor = it.open_qty / converted;
        unit = it.mask_unit;
      }
    }
    ui::ReportRecord& r = rptNacion.Records().Add();
    // Each cell added in column order with its value and, where it differs, its text.
    auto add = [&r, grey](vb::Variant value, const std::string& caption = {}) {
      // Cells take their index from the order of these calls, so the sequence below must follow
      // the enum; a call added or left out shifts the cells after it.
      ui::ReportRecordItem& item = r.AddItem(std::move(value));
      if (!caption.empty()) item.SetCaption(caption);
      if (editable(item.Index())) item.SetBackColor(grey);
      return &item;
    };
    add(vb::Variant())->SetHasCheckbox(true);
    add(std::move(it.order_number));
    add(std::move(it.bar_code));
    add(std::move(it.description));
    add(std::move(unit));
    const std::string& shown_text = q4(shown);
    add(shown, shown_text);
    // The received quantity starts equal to the ordered one, so a full delivery needs no typing.
    add(shown, shown_text);
    const double price = cut2(it.unit_price);
    add(price, q4(price));
    // The local price starts at zero, and Validar_Selecao refuses a ticked row until a price is
    // entered.
    add(0.0, zero4);
    // Covers the tax columns from kBCICMS to kValorII in one run; rates get a "%" text, amounts a
    // plain zero.
    for (int c = kBCICMS; c <= kValorII; ++c) add(0.0, is_rate(c) ? "0%" : zero);
    add(vb::Variant(), "NÃO")->SetButtonCaption("...");
    add(1, "1");
    add(0, "00");
    add(vb::Variant());
    add(1, "01");
    add(1, "01");
    add(std::move(it.item));
    add(std::move(it.product));
    add(factor);
    // One empty slot per record keeps di_ the same length as the grid; di_button and Declaracoes
    // depend on that.
    di_.push_back(nullptr);
  }
  rptNacion.Populate();
  // True even when the orders have no open items, in which case the grid is simply empty.
  return true;
}

std::shared_ptr<import::Cls_DI> frmNacionalizacao_New::Declaracoes(int record) const {
  // An index outside the loaded records gives null, the same answer as a record without
  // declarations.
  if (record < 0 || record >= static_cast<int>(di_.size())) return nullptr;
  return di_[record];
}

void frmNacionalizacao_New::invalid_cell(const std::string& message) {
  Voq_Proc::ShowTaskDialog(&tskDialog, "Conteúdo Inválido", message, "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
}

// Checks a typed value by column group and rewrites it to the form the grid stores. A refused
// value shows a message and sets cancel; columns without a branch here, such as kCSTA and kDI,
// pass through untouched.
void frmNacionalizacao_New::cell_check(ui::ReportColumn& column, ui::ReportRecordItem& item,
                                       vb::Variant& value, bool& cancel) {
  const int c = column.ItemIndex();
  // Drops a text left from an earlier edit, so a refused or unhandled cell does not receive it.
  checked_caption_.reset();
  // Sets the text at once and also remembers it, because the ValueChanged handler has to apply it
  // again after the new value is stored.
  auto caption = [this, &item](std::string text) {
    item.SetCaption(text);
    checked_caption_ = std::move(text);
  };
  const std::string typed = vb::Trim(value.text_or_empty());
  const bool numeric_column =
      c == kRecebido || c == kUnitarioRS || is_rate(c) || is_amount(c) || is_import_tax(c);
  if (numeric_column) {
    // A cleared cell is refused as well: to remove an amount the user types 0.
    if (typed.empty() || !vb::IsNumeric(vb::Variant(typed))) {
      invalid_cell("O valor preenchido é inválido para este campo.");
      cancel = true;
      return;
    }
    const double number = vb::CDbl(vb::Variant(typed));
    if (c == kRecebido || c == kUnitarioRS) {
      caption(vb::Format(vb::Variant(number), kQty4));
      value = vb::Variant(cut2(number));
    } else if (is_rate(c)) {
      caption(standard(number) + "%");
      value = vb::Variant(cut2(number));
    } else if (is_amount(c)) {
      caption(standard(number));
      value = vb::Variant(cut2(number));
    } else {
      // Import tax amounts are rounded, while the other numeric columns are cut. The rounding
      // comes before the formatting, so text and value agree: 10.239 gives 10.24 in both.
      const double rounded = Voq_Proc::RoundValue(number, 2);
      caption(standard(rounded));
      value = vb::Variant(rounded);
    }
    return;
  }
  if (c == kCSTIPI) {
    // A blank IPI code is allowed and empties the cell; anything else must exist in the IPI table.
    if (typed.empty()) {
      caption("");
      value = vb::Variant();
      return;
    }
    if (!code_exists(CodeTable::Ipi, typed)) {
      invalid_cell("A CST do IPI informada é inválida ou inexistente.");
      cancel = true;
      return;
    }
    caption(typed);
    value = vb::Variant(typed);
    return;
  }
  if (c == kCSTPIS || c == kCSTCOFINS) {
    // The first two characters are the code, padded with zeros: "1" becomes the text "01" and the
    // number 1, matching the numeric choices of the column.
    const std::string code = Voq_Proc::ZeroFill(vb::Left(typed, 2), 2);
    caption(code);
    value = vb::Variant(static_cast<long>(vb::Val(code)));
  }
}

// Derives the tax amount that depends on the edited column. Amount columns fall to the default
// case, so an amount typed by hand stays until its base, its rate or, for IPI, the quantity or
// price changes. The import tax columns are not derived from one another.
void frmNacionalizacao_New::recompute(ui::ReportRecord& r, int column) {
  auto put = [&r](int target, double v) {
    const double rounded = Voq_Proc::RoundValue(v, 2);
    set(r, target, rounded, standard(rounded));
  };
  switch (column) {
    case kBCICMS:
    case kPercICMS:
      // A base of 1,000.00 at 18% gives 180.00. Both factors are read cut to two decimals and the
      // product is rounded by put.
      put(kValorICMS, cell(r, kBCICMS) * cell(r, kPercICMS) / 100);
      break;
    // The IPI value follows the quantity and the local price as well as its rate, so that it
    // never stays behind a changed line.
    case kRecebido:
    case kUnitarioRS:
    case kPercIPI:
      // 10 units at 5.50 with a rate of 10% give 5.50; IPI has no base column of its own, so
      // quantity times local price serves as the base.
      put(kValorIPI, cell(r, kRecebido) * cell(r, kUnitarioRS) * cell(r, kPercIPI) / 100);
      break;
    case kBCPIS:
    case kPercPIS:
      put(kValorPIS, cell(r, kBCPIS) * cell(r, kPercPIS) / 100);
      break;
    case kBCCOFINS:
    case kPercCOFINS:
      put(kValorCOFINS, cell(r, kBCCOFINS) * cell(r, kPercCOFINS) / 100);
      break;
    default:
      break;
  }
}

void frmNacionalizacao_New::di_button(ui::ReportRecord& r) {
  // The record's index, not the row's place on screen, so the declarations stay with their item
  // when the grid is sorted.
  const int i = r.Index();
  if (i < 0 || i >= static_cast<int>(di_.size())) return;
  std::shared_ptr<import::Cls_DI> edited = import::edit_import_declarations(di_[i]);
  if (edited && edited->Count() >= 1) {
    di_[i] = edited;
    set(r, kDI, "SIM", "SIM");
  } else {
    // A null result and one holding no declaration are treated alike: the slot goes back to null,
    // so a non-null entry in di_ means at least one declaration.
    di_[i] = nullptr;
    set(r, kDI, vb::Variant(), "NÃO");
  }
  rptNacion.Populate();
}

std::string frmNacionalizacao_New::product_type_filter() const {
  const int i = cboTipo_Produto.ListIndex();
  if (i <= 0) return "";
  if (i == 1) return "*";
  // The type code: the entry's text before its " - ".
  const std::string entry = cboTipo_Produto.List(i);
  // "12 - Peças" gives "12"; an entry without " - " is taken whole, because find then returns
  // npos.
  return vb::Trim(entry.substr(0, entry.find(" - ")));
}

void frmNacionalizacao_New::reload() {
  // Until VoqLoad has run there are no orders to load, so a click raised while Form_Load fills the
  // lists or the caller sets the mask box does nothing.
  if (!loaded_once_) return;
  VoqLoad(orders_, product_type_filter());
}

void frmNacionalizacao_New::cboTipo_Produto_Click() { reload(); }
void frmNacionalizacao_New::chkMask_Click() { reload(); }

void frmNacionalizacao_New::cmdMarcar_Click() {
  for (int i = 0; i < rptNacion.Records().Count(); ++i)
    rptNacion.Records().Record(i).Item(kS).SetChecked(true);
  rptNacion.Populate();
}

void frmNacionalizacao_New::cmdDesmarcar_Click() {
  for (int i = 0; i < rptNacion.Records().Count(); ++i)
    rptNacion.Records().Record(i).Item(kS).SetChecked(false);
  rptNacion.Populate();
}

void frmNacionalizacao_New::cmdRptPreview_Click() {
  ui::ReportColumn& tick = *rptNacion.Columns().Find(kS);
  // The tick column is taken out for printing and put back afterwards, with a Populate each time
  // so the grid follows the change.
  tick.SetVisible(false);
  rptNacion.Populate();
  grid_print::GridPrintOptions options;
  options.title = "Nacionalização de Pedido de Compra de Importação";
  options.preview_caption = Caption();
  grid_print::print_grid(rptNacion, options);
  tick.SetVisible(true);
  rptNacion.Populate();
}

// Stops at the first ticked row that fails and shows one message. Montar_Linhas repeats none of
// these checks, so this must pass before VoqSave is called.
bool frmNacionalizacao_New::Validar_Selecao() {
  auto refuse = [](const char* message) {
    ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return false;
  };
  bool any = false;
  for (const ui::ReportRow* row : rptNacion.Rows()) {
    const ui::ReportRecord* r = row->Record();
    // Rows without a record have no cells to read, so they are passed over along with the unticked
    // ones.
    if (r == nullptr || !r->Item(kS).Checked()) continue;
    any = true;
    // The price is tested after being cut to two decimals, so 0.009 counts as zero and is refused.
    if (!(cell(*r, kUnitarioRS) > 0))
      return refuse("Todos os valores nacionalizados de produto devem ser superior a zero.");
    if (!(cell(*r, kRecebido) > 0))
      return refuse("Os produtos a serem nacionalizados devem ter a qtde recebida maior que zero.");
  }
  if (!any) return refuse("Nenhum produto foi selecionado para nacionalização.");
  return true;
}

// Reads the ticked rows in display order into one receipt per row and into lines that join
// neighbouring rows of the same product. It empties receipts_ but not items_: the caller must
// clear items_ first, or the new rows are added to the lines of an earlier run.
void frmNacionalizacao_New::Montar_Linhas() {
  receipts_.clear();
  const bool masks = chkMask.Value() == ui::vbChecked;
  for (const ui::ReportRow* row : rptNacion.Rows()) {
    const ui::ReportRecord* rec = row->Record();
    if (rec == nullptr || !rec->Item(kS).Checked()) continue;
    const ui::ReportRecord& r = *rec;
    // The unit factor is taken in full: cut to cents, a box of 12 (1/12) would receive 0.96 of
    // what arrived.
    const double factor = full(r, kFactor);
    const bool masked = factor > 0 && masks;
    // Turns the quantity on screen back into real units; 1 leaves it as shown when masks are off
    // or the factor is not positive.
    const double multiplier = masked ? factor : 1;

    Cls_Nacionalization receipt;
    receipt.Buoi_Pkey = text(r, kBuoiKey);
    receipt.Prod_Pkey = text(r, kProdKey);
    receipt.Qtde_Recebida = full(r, kRecebido) * multiplier;
    receipts_.push_back(receipt);

    Cls_Nacionalization line;
    line.Qtde = cell(r, kEncomendado) * multiplier;
    line.Qtde_Recebida = cell(r, kRecebido) * multiplier;
    line.Multiplicador_Mascara = multiplier;
    line.Alterar_Custo = false;
    line.Buoi_Pkey = receipt.Buoi_Pkey;
    line.Docu_numb = text(r, kPedido);
    line.Prod_Code = text(r, kCodigo);
    line.Prod_Desc = text(r, kProduto);
    line.Prod_Pkey = receipt.Prod_Pkey;
    line.Unidade = text(r, kUN);
    // The quantity as the user sees it, in the mask's unit when one applies, next to the real
    // quantity above.
    line.Qtde_Recebida_Mascarada = cell(r, kRecebido);
    line.Unitario_Estrangeiro = cell(r, kUnitarioEx);
    line.Unitario_Local = cell(r, kUnitarioRS);
    line.ICMS_Base_Valor = cell(r, kBCICMS);
    line.ICMS_Aliquota = cell(r, kPercICMS);
    line.ICMS_Valor = cell(r, kValorICMS);
    line.IPI_Aliquota = cell(r, kPercIPI);
    line.IPI_Valor = cell(r, kValorIPI);
    line.PIS_Base_Valor = cell(r, kBCPIS);
    line.PIS_Aliquota = cell(r, kPercPIS);
    line.PIS_Valor = cell(r, kValorPIS);
    line.COFINS_Base_Valor = cell(r, kBCCOFINS);
    line.COFINS_Aliquota = cell(r, kPercCOFINS);
    line.COFINS_Valor = cell(r, kValorCOFINS);
    line.II_Base_Valor = cell(r, kBCII);
    line.II_DA = cell(r, kValorDA);
    line.II_IOF = cell(r, kValorIOF);
    line.II_Valor = cell(r, kValorII);
    // Uses the record index, as di_button does; the line shares the declarations with the grid and
    // does not copy them.
    line.Declaracoes_DI = Declaracoes(r.Index());
    line.CST_ICMS_A = text(r, kCSTA);
    for (auto [target, column] :
         {std::pair{&line.CST_ICMS_B, kCSTICMS}, std::pair{&line.CST_IPI, kCSTIPI},
          std::pair{&line.CST_PIS, kCSTPIS}, std::pair{&line.CST_COFINS, kCSTCOFINS}}) {
      // The shown text is preferred because list columns store a number: 1 shown as "01" stays
      // "01". Without a shown text the stored value is padded to two digits instead.
      const std::string shown = vb::Trim(r.Item(column).display_text());
      *target = Voq_Proc::ZeroFill(shown.empty() ? text(r, column) : shown, 2);
    }

    // Only the previous line is compared, so rows are joined when the same product comes in
    // succession; products in the order A, B, A give three lines. Quantities received and tax
    // amounts are summed, while the fields not listed keep the first row's values.
    if (!items_.empty() && items_.back().Prod_Pkey == line.Prod_Pkey) {
      Cls_Nacionalization& last = items_.back();
      last.Qtde_Recebida_Mascarada += line.Qtde_Recebida_Mascarada;
      last.Qtde_Recebida += line.Qtde_Recebida;
      last.ICMS_Base_Valor += line.ICMS_Base_Valor;
      last.ICMS_Valor += line.ICMS_Valor;
      last.IPI_Valor += line.IPI_Valor;
      last.PIS_Base_Valor += line.PIS_Base_Valor;
      last.PIS_Valor += line.PIS_Valor;
      last.COFINS_Base_Valor += line.COFINS_Base_Valor;
      last.COFINS_Valor += line.COFINS_Valor;
      last.II_Base_Valor += line.II_Base_Valor;
      last.II_DA += line.II_DA;
      last.II_IOF += line.II_IOF;
      last.II_Valor += line.II_Valor;
    } else {
      items_.push_back(std::move(line));
    }
  }
}

bool frmNacionalizacao_New::VoqSave() {
  NationalisationServices& services = nationalisation_services();
  // The callback lives in the session's shared services; without one the user is told so and the
  // screen stays open with its data.
  if (!services.hand_over) {
    ui::MsgBox("A emissão manual de nota fiscal ainda não está disponível.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return false;
  }
  ui::BusyPointer busy;
  HandOver h;
  // Drops the first two characters of the supplier key; a key of two characters or fewer gives an
  // empty code.
  h.supplier_code = supplier_.size() > 2 ? supplier_.substr(2) : "";
  // Both lists are read at their current index, which cmdNacionalizar_Click has already checked to
  // be a real choice.
  h.movement_code = vb::Left(cboTipoMovimento.List(cboTipoMovimento.ListIndex()), 4);
  h.series_key = vb::Trim(vb::Right(cboSerie.List(cboSerie.ListIndex()), 10));
  h.cfop = movement_cfop(Session().CompanyCode + vb::Trim(h.movement_code), supplier_,
                         Session().BranchState);
  // Needed before Montar_Linhas, which would otherwise add to the lines left by an attempt that
  // was not handed over.
  items_.clear();
  Montar_Linhas();
  for (Cls_Nacionalization& line : items_) {
    // Looked up after the rows are joined, so a product spread over neighbouring rows is queried
    // once.
    const ProductFiscal p = product_fiscal(line.Prod_Pkey);
    line.NCM = p.ncm;
    line.Ficha_Tecnica = p.sheet;
  }
  h.lines = items_;
  h.receipts = receipts_;
  // The open manual document kept (its closing question answered No): nothing was handed over
  // and this screen stays as it was.
  if (!services.hand_over(h)) return false;
  Unload();
  return false;
}

// The cheap list checks come first, then the row checks, and the question last, so the user
// confirms only what can go ahead.
void frmNacionalizacao_New::cmdNacionalizar_Click() {
  auto refuse = [](const char* message) {
    ui::MsgBox(message, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  };
  if (cboTipoMovimento.ListIndex() < 0)
    return refuse("Selecione um tipo de movimento adequado primeiro.");
  if (cboSerie.ListIndex() < 0) return refuse("Selecione a série do documento gerado primeiro.");
  if (!Validar_Selecao()) return;
  if (ui::MsgBox("Confirma nacionalização do pedido?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  VoqSave();
}

// Returns the session's own instance by reference, so a hand_over set through it is the one
// VoqSave calls.
NationalisationServices& nationalisation_services() {
  return Session().State<NationalisationServices>();
}

void open_nationalisation(const std::vector<std::string>& orders) {
  // Starts from a new form, so no orders, ticks or declarations of an earlier run remain.
  Forms().unload<frmNacionalizacao_New>();
  frmNacionalizacao_New& f = Forms().get<frmNacionalizacao_New>();
  // Loading fills the lists before VoqLoad reads the settings and the form is shown.
  f.Load();
  // A conflict between orders needs at least two of them, so a single order skips the check and
  // keeps masks available.
  if (orders.size() >= 2 && !f.Verify_Masks_Exceptions(orders)) {
    if (ui::MsgBox("Ao menos um produto existente em mais de um pedido selecionado possui "
                   "máscara conflitante entre ambos. Se os pedidos forem nacionalizados, não "
                   "será possível utilizar a máscara na nota fiscal gerada, somente as "
                   "quantidades e unidades reais desta mercadoria. Deseja continuar?",
                   ui::vbYesNo | ui::vbExclamation, core::kAppTitle) != ui::vbYes) {
      Forms().unload<frmNacionalizacao_New>();
      return;
    }
    // The mask box is set before VoqLoad, which reads it to choose quantities and units. Disabling
    // it here keeps the user from turning conflicting masks back on.
    f.chkMask.SetValue(ui::vbUnchecked);
    f.chkMask.SetEnabled(false);
  } else {
    f.chkMask.SetValue(ui::vbChecked);
    f.chkMask.SetEnabled(true);
  }
  if (f.VoqLoad(orders, "")) f.ShowModal();
  Forms().unload<frmNacionalizacao_New>();
}

}  // namespace purchasing::nationalisation
