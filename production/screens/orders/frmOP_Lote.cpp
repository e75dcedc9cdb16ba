/*
 * Turns a list of products into production orders that share one set of movement types, warehouses
 * and order type. Load fills the combos, Add_Product appends the rows, and the user may untick
 * rows or retype quantities, which rptOP_ValueChanging checks. Saving validates the choices,
 * gathers the ticked rows, asks for confirmation and hands everything to create_orders. The grid
 * itself carries the keys in hidden columns, so the column order in the enum ties together the
 * constructor, Add_Product and cmdSalvar_Click.
 */
#include "production/screens/orders/frmOP_Lote.h"

#include <cstdlib>
#include <vector>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/orders/order_batch.h"
#include "production/orders/order_form_store.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }
void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

// Preselects when there is nothing to choose between; with none or several entries the combo is
// left alone and saving insists on a choice.
void select_single(ui::ComboBox& combo) {
  if (combo.ListCount() == 1) combo.SetListIndex(0);
}

}  // namespace

frmOP_Lote::frmOP_Lote() : ui::Form("frmOP_Lote") {
  SetCaption("Abertura de Ordem de Produção em Lote");
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  rptOP.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem& item,
                               vb::Variant& value,
                               bool& cancel) { rptOP_ValueChanging(item, value, cancel); };
  ui::Placement(fraMovimentos)
      .field("Baixa de Matéria-Prima (MP):", cboMoty_Saida)
      .field("Entrada de Produto Acabado (PA):", cboMoty_Entrada);
  ui::Placement(fraAlmoxarifados)
      .field("De Matéria-Prima (MP):", cboAlmo_Materia_Prima)
      .field("De Trabalho (WIP - Work-In-Process):", cboAlmo_WIP)
      .field("De Produto Acabado (PA):", cboAlmo_Produto_Acabado);
  ui::Placement(*this)
      .wide(rptOP)
      .row()
      .field(fraMovimentos)
      .field(fraAlmoxarifados)
      .done()
      .field("Tipo de Ordem de Produção:", cboTipoOP)
      .buttons({cmdSalvar, cmdFechar});
  struct Column {
    const char* caption;
    int width;
  };
  // Entries follow the kCol enum. The four with width 0 become invisible and hold the product,
  // sales order, item and production order keys.
  const Column columns[kCols] = {
      {"S", 5}, {"Produto", 50}, {"Qtde", 15}, {"Doc Atrelado", 15}, {"Doc Tipo", 15}, {"", 0},
      {"", 0},  {"", 0},         {"", 0}};
  for (int c = 0; c < kCols; ++c) {
    ui::ReportColumn& column = rptOP.Columns().Add(c, columns[c].caption, columns[c].width);
    column.SetVisible(columns[c].width > 0);
    // Just the tick and the quantity can be edited; the other columns describe or identify the
    // row.
    column.SetEditable(c == kColMark || c == kColQty);
    if (c == kColQty) {
      column.SetAlignment(ui::vbRightJustify);
      column.SetHeaderAlignment(ui::vbRightJustify);
    }
  }
  rptOP.SetAllowEdit(true);
}

void frmOP_Lote::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // Empties the grid, so rows added before this runs are lost: Add_Product has to come after the
  // load.
  rptOP.Records().DeleteAll();
  for (const order_form::MovementTypeChoice& m : order_form::production_movement_types(conn())) {
    // Kind "E" feeds the entry combo and "S" the exit combo; a type of another kind is not
    // offered. Neither combo is preselected here, even with a single entry.
    if (m.kind == "E") ui::add_keyed(cboMoty_Entrada, m.text, m.key);
    if (m.kind == "S") ui::add_keyed(cboMoty_Saida, m.text, m.key);
  }
  for (const order_form::WarehouseChoice& w : order_form::free_warehouses(conn())) {
    ui::add_keyed(cboAlmo_Materia_Prima, w.text, w.key);
    ui::add_keyed(cboAlmo_Produto_Acabado, w.text, w.key);
    // A warehouse marked as wip is offered in all three combos, the others just for raw material
    // and finished product.
    if (w.wip) ui::add_keyed(cboAlmo_WIP, w.text, w.key);
  }
  for (ui::ComboBox* c : {&cboAlmo_Materia_Prima, &cboAlmo_WIP, &cboAlmo_Produto_Acabado})
    select_single(*c);
  // Added without a key, as the default for orders that get no type; it must stay first because
  // index 0 is selected below.
  cboTipoOP.AddItem("<NÃO CLASSIFICADA>");
  for (const order_form::Choice& t : order_form::order_types(conn()))
    ui::add_keyed(cboTipoOP, t.text, t.key);
  cboTipoOP.SetListIndex(0);
  // Both the main window and its logo may be absent, in which case the grid has no watermark.
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark()) rptOP.SetWatermark(logo->Picture(), 20);
  }
}

void frmOP_Lote::Add_Product(const std::string& product, double quantity,
                             const std::string& sales_order, const std::string& item,
                             const std::string& production_order) {
  const order_batch::BatchRow row{product, sales_order, item, production_order, quantity};
  // An empty result means the row cannot be described, and it is then skipped without a message.
  const std::optional<order_batch::RowCaption> caption = order_batch::row_caption(conn(), row);
  if (caption) {
    ui::ReportRecord& record = rptOP.Records().Add();
    // Items are appended by position, so their order must match the kCol enum: mark, description,
    // quantity, document, kind and then the four keys. Each row starts ticked.
    ui::ReportRecordItem& mark = record.AddItem(vb::Variant(""));
    mark.SetHasCheckbox(true);
    mark.SetChecked(true);
    record.AddItem(vb::Variant(caption->desc));
    ui::ReportRecordItem& qty = record.AddItem(vb::Variant(quantity));
    // The caption is formatted text, while the item's value stays numeric for saving: 1500 is
    // shown with grouping and two decimals but read back as 1500.
    qty.SetCaption(vb::Format(vb::Variant(quantity), "STANDARD"));
    qty.SetBackColor(ui::RGB(224, 224, 224));
    record.AddItem(vb::Variant(caption->document));
    record.AddItem(vb::Variant(caption->kind));
    for (const std::string& key : {product, sales_order, item, production_order})
      record.AddItem(vb::Variant(key));
  }
  rptOP.Populate();
}

void frmOP_Lote::rptOP_ValueChanging(ui::ReportRecordItem& item, vb::Variant& value, bool& cancel) {
  // Other columns, such as the tick, pass through unchecked.
  if (item.Index() != kColQty) return;
  const std::string text = value.text_or_empty();
  // Text that is not numeric counts as 0, so "abc", "0" and "-3" all end in the refusal below.
  const double qty = vb::IsNumeric(vb::Variant(text))
                         ? std::strtod(Marn_Generic::SqlNumber(db::Value(text), 2).c_str(), nullptr)
                         : 0;
  // A quantity must be a number above zero: the core makes no order of nothing.
  if (!vb::IsNumeric(vb::Variant(text)) || !(qty > 0)) {
    warn("Valor inválido!");
    cancel = true;
    return;
  }
  // The typed text is replaced by the parsed number, because cmdSalvar_Click later calls to_double
  // on this value; the caption is set again to match it.
  value = vb::Variant(qty);
  item.SetCaption(vb::Format(vb::Variant(qty), "STANDARD"));
}

void frmOP_Lote::cmdSalvar_Click() {
  // ListIndex is negative while nothing is selected. These checks come first so that selected_key
  // is later called on combos that have a selection.
  if (cboMoty_Saida.ListIndex() < 0 || cboMoty_Entrada.ListIndex() < 0)
    return warn("Selecione corretamente os movimentos de entrada e saída.");
  if (cboAlmo_Materia_Prima.ListIndex() < 0 || cboAlmo_WIP.ListIndex() < 0 ||
      cboAlmo_Produto_Acabado.ListIndex() < 0)
    return warn(
        "Selecione corretamente os almoxarifados de matéria-prima, de \"em processo\" e de "
        "produto acabado.");
  std::vector<order_batch::BatchRow> rows;
  for (const ui::ReportRow* row : rptOP.Rows()) {
    const ui::ReportRecord* record = row->Record();
    // A grid row may have no record behind it, so the pointer is tested before the tick is read.
    if (record == nullptr || !record->Item(kColMark).Checked()) continue;
    rows.push_back({record->Item(kColProduct).Value().text_or_empty(),
                    record->Item(kColOrder).Value().text_or_empty(),
                    record->Item(kColItem).Value().text_or_empty(),
                    record->Item(kColProductionOrder).Value().text_or_empty(),
                    record->Item(kColQty).Value().to_double()});
  }
  if (rows.empty()) return warn("Nenhum item foi marcado para geração das Ordens de Produção.");
  if (Voq_Proc::ShowTaskDialog(&tskDialog, "Gerar OP em Lote",
                               "Confirma geração das Ordens de Produção em lote?", "",
                               core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
                               5, Voq_Proc::kTaskIconInformation) != Voq_Proc::kTaskYes)
    return;
  // The members are filled by position: entry movement before exit, and finished product before
  // WIP. They are all keys, so swapping two would still compile and send stock to the wrong place.
  const order_batch::BatchCommon common{
      ui::selected_key(cboMoty_Entrada),       ui::selected_key(cboMoty_Saida),
      ui::selected_key(cboAlmo_Materia_Prima), ui::selected_key(cboAlmo_Produto_Acabado),
      ui::selected_key(cboAlmo_WIP),           ui::selected_key(cboTipoOP)};
  std::vector<std::string> numbers;
  try {
    // Lives just inside the try block, so the pointer is restored before either the error or the
    // success dialog appears.
    ui::BusyPointer busy;
    numbers = order_batch::create_orders(conn(), rows, common);
  } catch (const std::exception& e) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Gerar OP em Lote", e.what(), "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconError, Voq_Proc::kTaskIconInformation);
    // The form stays open with its rows and choices, so the user can correct them and try again.
    return;
  }
  Voq_Proc::ShowTaskDialog(&tskDialog, "Gerar OP em Lote",
                           "Ordens de produção geradas com sucesso!", "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
  // Closing after success keeps the same rows from being submitted a second time.
  Unload();
}

}  // namespace production
