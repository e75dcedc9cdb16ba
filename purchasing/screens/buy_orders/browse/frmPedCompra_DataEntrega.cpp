#include "purchasing/screens/buy_orders/browse/frmPedCompra_DataEntrega.h"

#include <cmath>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/browse/buy_order_followup_store.h"
#include "purchasing/buy_orders/buy_order_rights.h"
#include "sales/screens/sales_flow/flow_grids.h"

namespace purchasing {

namespace fu = buy_orders::followup;

frmPedCompra_DataEntrega::frmPedCompra_DataEntrega() : ui::Form("frmPedCompra_DataEntrega") {
  SetCaption("Pedido de Compra - Alteração de Prazos de Entrega");
  cmdAlterar.Click = [this] { cmdAlterar_Click(); };
  cmdCancelar.Click = [this] { Unload(); };
  rptItens.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                  ui::ReportRecordItem&, vb::Variant& value,
                                  bool& cancel) { cancel = !edit(row, column.ItemIndex(), value); };
  ui::Placement form(*this);
  form.row().field("Pedido:", panPedido).field("Fornecedor:", panCliente);
  form.wide(rptItens).buttons({cmdAlterar, cmdCancelar});
}

void frmPedCompra_DataEntrega::VoqLoad(const std::string& order_key) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs = fu::open_delivery_items(conn, order_key);
  sales::flow::bind_result(rptItens, rs, [](int i) {
    static constexpr int widths[6] = {18, 42, 5, 10, 15, 10};
    static constexpr int aligns[6] = {ui::vbLeftJustify,  ui::vbLeftJustify, ui::vbCenter,
                                      ui::vbRightJustify, ui::vbCenter,      ui::vbCenter};
    sales::flow::ColumnLook look;
    look.shown = look.offered = i < 6;
    if (i < 6) {
      look.align = aligns[i];
      look.width = widths[i];
    }
    return look;
  });
  rptItens.SetAllowEdit(true);
  rptItens.Columns().Find(kDate)->SetEditable(true);
  rptItens.Columns().Find(kDays)->SetEditable(true);
  for (int n = 0; n < rptItens.Records().Count(); ++n) {
    ui::ReportRecord& r = rptItens.Records().Record(n);
    const vb::Variant& date = r.Item(kDate).Value();
    r.Item(kDate).SetCaption(date.is_null() ? "" : vb::Format(date, "dd/MM/yyyy"));
    const vb::Variant& days = r.Item(kDays).Value();
    r.Item(kDays).SetCaption(days.is_null() ? "" : vb::Format(days, "##0"));
  }
  Cls_CodeJock().Destacar_Colunas_Editaveis(rptItens, -1, false, true);
  rptItens.Populate();
  const auto header = fu::order_header(conn, order_key);
  panPedido.SetCaption(header ? header->number : std::string());
  panCliente.SetCaption(header ? header->supplier : std::string());
}

bool frmPedCompra_DataEntrega::edit(ui::ReportRow& row, int column, vb::Variant& value) {
  ui::ReportRecord* r = row.Record();
  if (!r || (column != kDate && column != kDays)) return true;
  const vb::DateTime now = Marn_Generic::GetServerDate();
  if (column == kDate) {
    if (!vb::IsDate(value)) {
      ui::MsgBox("Data Inválida.", ui::vbExclamation, core::kAppTitle);
      return false;
    }
    const vb::DateTime date = vb::CDate(value);
    value = vb::Variant(date);
    r->Item(kDate).SetCaption(vb::Format(value, "dd/MM/yyyy"));
    const long days = vb::DateDiff("d", now, date);
    r->Item(kDays).SetValue(vb::Variant(days));
    r->Item(kDays).SetCaption(vb::Format(vb::Variant(days), "##0"));
    r->SetTag(vb::Variant(true));
    return true;
  }
  const double typed = vb::IsNumeric(value) ? vb::CDbl(value) : 0;
  // A number of days beyond a few centuries is no delivery date.
  if (!vb::IsNumeric(value) || std::fabs(typed) > 36500) {
    ui::MsgBox("Valor Inválido.", ui::vbExclamation, core::kAppTitle);
    return false;
  }
  const long days = static_cast<long>(std::floor(typed));
  value = vb::Variant(days);
  r->Item(kDays).SetCaption(vb::Format(value, "##0"));
  const vb::DateTime date = vb::DateAdd("d", days, now);
  r->Item(kDate).SetValue(vb::Variant(date));
  r->Item(kDate).SetCaption(vb::Format(vb::Variant(date), "dd/MM/yyyy"));
  r->SetTag(vb::Variant(true));
  return true;
}

void frmPedCompra_DataEntrega::cmdAlterar_Click() {
  if (ui::MsgBox("Confirma os prazos acima?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  if (!buy_orders::may_change_orders(buy_orders::OrderRight::Edit)) {
    ui::MsgBox(buy_orders::kNoEditRightText, ui::vbExclamation, core::kAppTitle);
    return;
  }
  std::vector<fu::DeliveryDate> dates;
  for (int n = 0; n < rptItens.Records().Count(); ++n) {
    const ui::ReportRecord& r = rptItens.Records().Record(n);
    // Only the rows edited here are written: a date another workstation changed meanwhile on
    // a row left alone stays as it is.
    const vb::Variant& date = r.Item(kDate).Value();
    if (!r.Tag().to_bool() || date.kind() != vb::Variant::Kind::Date) continue;
    dates.push_back({vb::Trim(r.Item(kItemKey).Value().text_or_empty()), date.as_date()});
  }
  try {
    Marn_Generic::BusyWork busy("Aguarde...");
    fu::set_delivery_dates(Session().Connection(), dates);
  } catch (const std::exception& e) {
    ui::MsgBox(std::string("Erro: ") + e.what(), ui::vbCritical, core::kAppTitle);
    return;
  }
  Hide();
}

}  // namespace purchasing
