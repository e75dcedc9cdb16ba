/*
 * Shows three linked grids for one sales order: its items, the production orders of the selected
 * item and the appointments of the selected order. Control runs downwards: VoqLoad fills the items
 * and calls Carregar_OP, which fills the orders and calls Carregar_Apontamentos, and a change of
 * selection restarts the chain from that grid. The grids pass on keys read from fixed column
 * positions, so the order of the fields in the store's queries matters here.
 */
#include "production/screens/orders/frmSell_Order_OP.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/format.h"
#include "production/orders/order_form_store.h"
#include "production/screens/orders/frmOP_open.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }
// Shows at least two decimals and at most four: 1.5 gets two, while 1.23456 is rounded to four.
constexpr const char* kQty = "#,###,##0.00##";

// One column per field, captioned by its alias; the last field (a key) hidden.
void bind_keyed(ui::ReportControl& grid, db::Recordset& rs, int hidden = -1) {
  // Columns are rebuilt with the records, so a grid can be bound again for each selection.
  // Populate is left to the caller, which first sets the captions of the formatted cells.
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  const int last = rs.field_count() - 1;
  for (int i = 0; i <= last; ++i) {
    ui::ReportColumn& column = grid.Columns().Add(i, rs.Fields(i).Name(), 10);
    // With the default of -1 the last column is hidden. An index of 0 or more shows the last
    // column and hides that one instead, unless they are the same column, which the next line
    // hides.
    column.SetVisible(i != last || hidden >= 0);
    if (i == hidden) column.SetVisible(false);
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = grid.Records().Add();
    for (int i = 0; i <= last; ++i) record.AddItem(rs.Fields(i).Value());
  }
}

std::string selected_key(ui::ReportControl& grid, int column) {
  // Gives an empty string when no row is selected or when the selected row carries no record;
  // callers take that as nothing to load.
  if (grid.SelectedRows().Count() == 0) return {};
  const ui::ReportRecord* record = grid.SelectedRows().Row(0).Record();
  return record == nullptr ? std::string() : record->Item(column).Value().text_or_empty();
}

}  // namespace

frmSell_Order_OP::frmSell_Order_OP() : ui::Form("frmSell_Order_OP") {
  SetCaption("Ordens de Produção Emitidas");
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  // Column 3 of the items holds the item key and column 5 of the orders the order key. The loaders
  // and cmdDetalhes_Click use the same positions, so a change in the queries must be followed in
  // all of them.
  rptPedidos.SelectionChanged = [this] { Carregar_OP(selected_key(rptPedidos, 3)); };
  rptOP.SelectionChanged = [this] { Carregar_Apontamentos(selected_key(rptOP, 5)); };
  ui::Placement(*this)
      .row()
      .field("Pedido de Venda:", panCodigo)
      .field("Cliente:", panCliente)
      .done()
      .row()
      .field(rptPedidos)
      .field(rptOP)
      .done()
      .buttons({cmdDetalhes, cmdPrint, cmdFechar})
      .wide(rptApont);
}

void frmSell_Order_OP::Form_Load() {
  Voq_Proc::CenterForm(*this);
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark()) {
      rptPedidos.SetWatermark(logo->Picture(), 20);
      rptOP.SetWatermark(logo->Picture(), 20);
    }
  }
}

void frmSell_Order_OP::VoqLoad(const std::string& vivi_pkey) {
  if (const std::optional<order_form::SaleHeading> h =
          order_form::sale_heading(conn(), vivi_pkey)) {
    panCodigo.SetCaption(h->number);
    panCliente.SetCaption(h->customer);
  }
  db::Recordset rs = order_form::sale_items(conn(), vivi_pkey);
  bind_keyed(rptPedidos, rs);
  // The raw value is formatted into the caption only, before Populate draws the grid.
  for (int r = 0; r < rptPedidos.Records().Count(); ++r) {
    ui::ReportRecordItem& qty = rptPedidos.Records().Record(r).Item(2);
    qty.SetCaption(vb::Format(qty.Value(), kQty));
  }
  rptPedidos.Populate();
  // Loads the lower grids for the row selected after Populate, if there is one.
  const std::string item = selected_key(rptPedidos, 3);
  if (!item.empty()) Carregar_OP(item);
}

void frmSell_Order_OP::Carregar_OP(const std::string& seli_pkey) {
  // An empty key leaves the lower grids with the rows they have.
  if (seli_pkey.empty()) return;
  db::Recordset rs = order_form::item_orders(conn(), seli_pkey);
  bind_keyed(rptOP, rs);
  for (int r = 0; r < rptOP.Records().Count(); ++r) {
    ui::ReportRecordItem& qty = rptOP.Records().Record(r).Item(2);
    qty.SetCaption(vb::Format(qty.Value(), kQty));
  }
  rptOP.Populate();
  // Subtotals column 2, the quantity, once the grid is populated.
  Cls_CodeJock totals;
  totals.AddSubtotal(2, kQty);
  totals.DoSubtotal(rptOP);
  const std::string order = selected_key(rptOP, 5);
  if (!order.empty()) Carregar_Apontamentos(order);
}

void frmSell_Order_OP::Carregar_Apontamentos(const std::string& pror_pkey) {
  if (pror_pkey.empty()) return;
  ui::BusyPointer busy;
  db::Recordset rs = order_form::order_appointments(conn(), pror_pkey);
  bind_keyed(rptApont, rs, 6);
  for (int r = 0; r < rptApont.Records().Count(); ++r) {
    ui::ReportRecord& record = rptApont.Records().Record(r);
    const db::Value when = record.Item(1).Value();
    // A null date gets an empty caption instead of going through Format.
    record.Item(1).SetCaption(when.is_null() ? "" : vb::Format(when, "dd/mm/yyyy"));
    record.Item(6).SetCaption(vb::Format(record.Item(6).Value(), kQty));
  }
  Cls_CodeJock layout;
  layout.Load_Layout(*this, rptApont, "");
  rptApont.Populate();
}

void frmSell_Order_OP::cmdDetalhes_Click() {
  const std::string order = selected_key(rptOP, 5);
  if (order.empty()) return;
  show_dependent_production_order(order);
}

void frmSell_Order_OP::cmdPrint_Click() {
  Marn_Generic::PrintGrid(rptOP, "Ordens Atreladas ao PV: " + panCodigo.Caption());
}

void show_sell_order_production_orders(const std::string& vivi_pkey) {
  Forms().unload<frmSell_Order_OP>();
  frmSell_Order_OP& form = Forms().get<frmSell_Order_OP>();
  // Load comes before VoqLoad, so Form_Load has run by the time the grids are filled.
  form.Load();
  form.VoqLoad(vivi_pkey);
  form.ShowModal();
  Forms().unload<frmSell_Order_OP>();
}

}  // namespace production
