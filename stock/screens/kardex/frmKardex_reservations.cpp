// The reservations page of the kardex screen: the product's active reservations with the
// document of each, the document opened read-only, the CSV export and the sequencing of the
// physical balance over the reservations in the order the list shows them.
#include <exception>

#include "core/data/marn_generic_work.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/frmCodeJock_ColCalc.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/services/hook_registry.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/screens/common/browser_tools.h"
#include "stock/kardex/kardex_store.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/queries/screen_openers.h"
#include "stock/screens/kardex/frmKardex.h"

namespace stock {

namespace {

// These positions follow the field order of kardex_reservations, because Load_Empenhos adds one
// item per field in that order. A field inserted into the query shifts them without any compile
// error.
constexpr int kColQty = 2;
constexpr int kColSeq = 11;
constexpr int kColVivi = 13;
constexpr int kColPror = 14;

struct ReservationColumn {
  int alignment;
  int width;  // -1: the grid's own
};

// Looked up by column index in Load_Empenhos with no bounds test. The fifteen entries serve
// columns 0 to 14, so the query may return at most fifteen fields.
constexpr ReservationColumn kReservationColumns[] = {
    {ui::vbLeftJustify, 25}, {ui::vbCenter, 15},      {ui::vbRightJustify, 15},
    {ui::vbCenter, 10},      {ui::vbCenter, 15},      {ui::vbLeftJustify, 20},
    {ui::vbLeftJustify, 10}, {ui::vbLeftJustify, 10}, {ui::vbCenter, 10},
    {ui::vbCenter, 10},      {ui::vbCenter, 7},       {ui::vbRightJustify, 15},
    {ui::vbLeftJustify, 10}, {ui::vbLeftJustify, -1}, {ui::vbLeftJustify, -1},
};

// Null, empty and blank cells all come back as an empty string, which lets callers test for a
// missing key with empty() alone.
std::string cell_text(const ui::ReportRecord& record, int column) {
  const vb::Variant& v = record.Item(column).Value();
  return v.is_null() || v.is_empty() ? std::string() : vb::Trim(v.text_or_empty());
}

}  // namespace

void frmKardex::inform(const std::string& instruction, const std::string& content) {
  Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
}

void frmKardex::Load_Empenhos() {
  // The form's all-warehouses state overrides the option button: the warehouse key goes to the
  // query if the option is set and that state is off, otherwise an empty key goes.
  const bool one = optEmpenho_Selecionado.Value() && !all_warehouses();
  rptEmpenho.Records().DeleteAll();
  rptEmpenho.FooterRecords().DeleteAll();
  db::Recordset rs = kardex_reservations(Session().Connection(), product_key_,
                                         one ? warehouse_key() : std::string());
  // Columns are created on the first load, named after the fields, and reused by later loads. The
  // loop below still resets their visibility, alignment and width on each load.
  if (rptEmpenho.Columns().Count() == 0)
    for (int i = 0; i < rs.field_count(); ++i) rptEmpenho.Columns().Add(i, rs.Fields(i).Name(), 10);
  for (int c = 0; c < rptEmpenho.Columns().Count(); ++c) {
    ui::ReportColumn* column = rptEmpenho.Columns().Find(c);
    // Columns 0 to 5 are shown. A reload therefore hides the sequence column again after
    // Calcular_Colunas_Empenho has revealed it, before the layout is loaded.
    column->SetVisible(c < 6);
    column->SetAlignment(kReservationColumns[c].alignment);
    column->SetHeaderAlignment(kReservationColumns[c].alignment);
    if (kReservationColumns[c].width >= 0) column->SetWidth(kReservationColumns[c].width);
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = rptEmpenho.Records().Add();
    for (int i = 0; i < rs.field_count(); ++i) record.AddItem(rs.Fields(i).Value());
    ui::ReportRecordItem& qty = record.Item(kColQty);
    // The mask goes on the caption and the value stays numeric, because Calcular_Colunas_Empenho
    // computes from the value. Four decimals are fixed and up to four more appear when present.
    qty.SetCaption(vb::Format(qty.Value(), "#,###,##0.0000####"));
    ui::ReportRecordItem& at = record.Item(1);
    if (!at.Value().is_null()) at.SetCaption(vb::Format(at.Value(), "dd/mm/yyyy hh:nn:ss"));
    for (int c : {8, 9}) {
      ui::ReportRecordItem& date = record.Item(c);
      const vb::Variant& v = date.Value();
      // A date in 1900 or earlier counts as no date, so 01/01/1900 leaves the cell blank. Both
      // value and caption are emptied, not just the text on screen.
      const bool dated = v.kind() == vb::Variant::Kind::Date && v.as_date().year() > 1900;
      if (dated) {
        date.SetCaption(vb::Format(v, "dd/mm/yyyy"));
      } else {
        date.SetValue(vb::Variant(""));
        date.SetCaption("");
      }
    }
  }
  Cls_CodeJock grid;
  grid.Load_Layout(*this, rptEmpenho, "");
  rptEmpenho.Populate();
  Cls_CodeJock footer;
  footer.AddSubtotal(kColQty, "#,###,##0.0000", "");
  footer.DoSubtotal(rptEmpenho);
}

// Picks the document by which key the reservation holds. The sales order is tested first, so a row
// with both keys opens that one, and a row with neither gets the explanatory message.
void frmKardex::cmdDetalhes_Emp_Click() {
  if (rptEmpenho.SelectedRows().Count() == 0) return;
  const ui::ReportRecord* record = rptEmpenho.SelectedRows().Row(0).Record();
  if (record == nullptr) return;  // a group heading
  const std::string order = cell_text(*record, kColVivi);
  if (!order.empty()) {
    const auto& open = stock_screen_openers().sales_order;
    // The openers are hooks filled in elsewhere; an unset one leads to the not-built notice
    // instead of a call through an empty function.
    if (!open) return core::services::show_not_built("Consultar Pedido de Venda");
    open(order);
    return;
  }
  if (!cell_text(*record, kColPror).empty()) {
    const auto& open = stock_screen_openers().production_order;
    if (!open) return core::services::show_not_built("Consultar Ordem de Produção");
    open(cell_text(*record, kColPror), false);
    return;
  }
  inform("Detalhe Indisponível",
         "O movimento selecionado não possui detalhamento disponível ou não está atrelado a um "
         "documento formal.");
}

void frmKardex::cmdExportCSV_Emp_Click() {
  ui::BusyPointer busy;
  // A false result from export_csv ends the click with no message from here.
  if (registers::browser_tools::export_csv(rptEmpenho))
    inform("Exportação Concluída!", "O arquivo CSV foi gerado com sucesso!");
}

void frmKardex::cmdField_Calc_Click() {
  frmCodeJock_ColCalc dialog;
  dialog.Load();
  dialog.FormName(Name());
  dialog.Add_Column(rptEmpenho, kColSeq,
                    "Sequencia o consumo de SALDO FÍSISO conforme ordem da relação de empenhos.",
                    0);
  // When the dialog has nothing to offer it is unloaded without being shown, and the grid stays as
  // it was.
  if (!dialog.Fill_Report()) {
    dialog.Unload();
    return;
  }
  dialog.ShowModal();
  // The selection lives in the dialog, so it has to be read before the Unload below.
  if (dialog.Sucess()) Calcular_Colunas_Empenho(dialog.Get_Columns_Selected());
  if (dialog.loaded()) dialog.Unload();
}

// Runs one balance down the list: with 100 in stock and reservations of 30, 50 and 40, the
// sequence column reads 70, 20 and -20. A negative figure means the stock runs out at or before
// that row. It walks Rows, the displayed order, so sorting the list differently gives different
// results.
void frmKardex::Calcular_Colunas_Empenho(const std::vector<int>& columns) {
  const ui::ReportRows& rows = rptEmpenho.Rows();
  const int n = rows.Count();
  // Nothing listed is nothing computed: it is said so, never reported as done.
  if (n == 0) {
    inform("Calcular Colunas", "Não há empenhos na lista para calcular.");
    return;
  }
  ui::ProgressBar* bar = core::main_window() ? core::main_window()->progress_bar() : nullptr;
  if (bar != nullptr) {
    bar->SetMin(0);
    bar->SetMax(n);
  }
  bool started = false;
  double balance = 0;
  for (int i = 0; i < n; ++i) {
    // The bar and the message count rows, group headings included, to match the maximum taken from
    // Rows.
    if (bar != nullptr) bar->SetValue(i + 1);
    Marn_Generic::BeginWork("Calculando colunas, aguarde... (Registro " + std::to_string(i + 1) +
                            " de " + std::to_string(n) + ")");
    ui::ReportRecord* record = rows.Row(i).Record();
    if (record == nullptr) continue;  // a group heading
    for (int column : columns) {
      // The sequence is the one computed column; another index in the list is merely made visible
      // at the end.
      if (column != kColSeq) continue;
      // The stock total is fetched once, at the first row that needs it, and carried on from
      // there. Fetching it per row would restart the sequence each time.
      if (!started) {
        const bool all = optEmpenho_Todos.Value() || all_warehouses();
        balance = Cls_Stock()
                      .GetTotal_Qty(product_key_, "", all ? std::string() : warehouse_key())
                      .to_double();
        started = true;
      }
      const double reserved = record->Item(kColQty).Value().to_double();
      ui::ReportRecordItem& seq = record->Item(kColSeq);
      seq.SetValue(vb::Variant(balance - reserved));
      seq.SetCaption(vb::Format(vb::Variant(balance - reserved), "#,###,##0.00######"));
      balance -= reserved;
    }
  }
  rptEmpenho.Populate();
  // Load_Empenhos leaves the sequence column hidden, so it has to be revealed after the
  // calculation. Column 0 is passed over, and an index the grid does not know is ignored.
  for (int column : columns)
    if (column > 0)
      if (ui::ReportColumn* c = rptEmpenho.Columns().Find(column)) c->SetVisible(true);
  Marn_Generic::EndWork();
  inform("Calcular Colunas", "Colunas calculadas com sucesso!");
}

}  // namespace stock
