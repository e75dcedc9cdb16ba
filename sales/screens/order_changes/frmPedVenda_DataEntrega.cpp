/*
 * Lists an order's items with their delivery dates and keeps the date and the day count in step
 * while either is edited. VoqLoad reads items_ and adds one record per item in the same order, so
 * a record's Index() finds its item from then on. Edits reach items_ through
 * rptItens_ValueChanging, which updates the item and both cells together. The button hands items_
 * to confirm(), marks the dialog confirmed and unloads it; until then Form_QueryUnload refuses the
 * window's own close. Derived dialogs can replace the loading, the header, the confirming and that
 * refusal through the virtual methods.
 */
#include "sales/screens/order_changes/frmPedVenda_DataEntrega.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace sales {
namespace {

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

}  // namespace

frmPedVenda_DataEntrega::frmPedVenda_DataEntrega()
    : frmPedVenda_DataEntrega("frmPedVenda_DataEntrega") {}

frmPedVenda_DataEntrega::frmPedVenda_DataEntrega(const std::string& name) : ui::Form(name) {
  SetCaption("Pedido de Venda - Confirmação de Prazos de Entrega");
  ui::Placement(*this)
      .row()
      .field(lblLabel, panPedido)
      .field(panCliente)
      .done()
      .wide(rptItens)
      .buttons({cmdAlterar});
  rptItens.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                  ui::ReportRecordItem&, vb::Variant& value, bool& cancel) {
    // A row may carry no record, and the handler takes the record by reference, so such a row is
    // skipped.
    if (row.Record() != nullptr)
      rptItens_ValueChanging(*row.Record(), column.ItemIndex(), value, cancel);
  };
  cmdAlterar.Click = [this] { cmdAlterar_Click(); };
}

void frmPedVenda_DataEntrega::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmPedVenda_DataEntrega::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // Only a close from the window's control menu is refused, so an Unload() made from code still
  // gets through.
  if (UnloadMode == ui::vbFormControlMenu && !confirmed_ && must_confirm()) Cancel = 1;
}

std::vector<order_changes::DatedItem> frmPedVenda_DataEntrega::load_items(
    const std::string& number, const std::string& vivi_pkey) {
  return order_changes::dated_items(number, vivi_pkey);
}

void frmPedVenda_DataEntrega::load_header(const std::string& number, const std::string& vivi_pkey) {
  // When no order is found, both panels keep the captions they had.
  if (const auto o = order_changes::dated_order(number, vivi_pkey)) {
    panPedido.SetCaption(o->number);
    panCliente.SetCaption(o->customer_alias);
  }
}

void frmPedVenda_DataEntrega::confirm() { order_changes::confirm_delivery_dates(items_); }

void frmPedVenda_DataEntrega::VoqLoad(const std::string& number, const std::string& vivi_pkey) {
  items_ = load_items(number, vivi_pkey);
  rptItens.Records().DeleteAll();
  rptItens.Columns().DeleteAll();
  const struct {
    const char* title;
    int width, alignment;
    bool editable;
  } columns[kColumns] = {
      {"Código", 18, ui::vbLeftJustify, false}, {"Produto", 42, ui::vbLeftJustify, false},
      {"UN", 5, ui::vbCenter, false},           {"Qtde", 10, ui::vbRightJustify, false},
      {"Entrega", 15, ui::vbCenter, true},      {"Dias", 10, ui::vbCenter, true}};
  for (int c = 0; c < kColumns; ++c) {
    ui::ReportColumn& col = rptItens.Columns().Add(c, columns[c].title, columns[c].width, true);
    col.SetAlignment(columns[c].alignment);
    if (c >= kUN) col.SetHeaderAlignment(columns[c].alignment);
    col.SetEditable(columns[c].editable);
  }
  rptItens.SetAllowEdit(true);
  for (const order_changes::DatedItem& i : items_) {
    ui::ReportRecord& r = rptItens.Records().Add();
    r.AddItem(i.code);
    r.AddItem(i.description);
    r.AddItem(i.unit);
    r.AddItem(vb::Variant(i.qty));
    // An item without a date gets an empty cell, and show_row gives it an empty caption.
    r.AddItem(i.delivery ? vb::Variant(*i.delivery) : vb::Variant());
    r.AddItem(vb::Variant(i.days));
    show_row(r);
  }
  load_header(number, vivi_pkey);
  Cls_CodeJock().Destacar_Colunas_Editaveis(rptItens, -1, false, false);
  rptItens.Populate();
}

void frmPedVenda_DataEntrega::show_row(ui::ReportRecord& r) {
  // Only the captions are set here; the cell values stay a date and a number. The lookup relies on
  // items_ and the records having the same order.
  const order_changes::DatedItem& i = items_[r.Index()];
  r.Item(kEntrega).SetCaption(i.delivery ? vb::Format(vb::Variant(*i.delivery), "dd/mm/yyyy")
                                         : std::string());
  r.Item(kDias).SetCaption(vb::Format(vb::Variant(i.days), "##0"));
}

void frmPedVenda_DataEntrega::rptItens_ValueChanging(ui::ReportRecord& record, int column,
                                                     vb::Variant& value, bool& cancel) {
  if (record.Index() >= static_cast<int>(items_.size())) return;
  order_changes::DatedItem& i = items_[record.Index()];
  // The day count is measured from the server's date, not the workstation's. With today at
  // 10/03/2024, typing the date 15/03/2024 gives 5 days, and an earlier date gives a negative
  // count. A refused entry sets cancel and returns before the item is touched.
  const vb::DateTime now = Marn_Generic::GetServerDate();
  const std::string typed = vb::Trim(value.text_or_empty());
  if (column == kEntrega) {
    if (typed.empty() || !vb::IsDate(vb::Variant(typed))) {
      warn("Data Inválida.");
      cancel = true;
      return;
    }
    i.delivery = vb::CDate(vb::Variant(typed));
    i.days = static_cast<long>(vb::DateDiff("d", now.date_part(), i.delivery->date_part()));
  } else if (column == kDias) {
    if (typed.empty() || !vb::IsNumeric(vb::Variant(typed))) {
      warn("Valor Inválido.");
      cancel = true;
      return;
    }
    // Whole days, the fraction dropped towards the lower number.
    i.days = static_cast<long>(vb::Int(vb::Val(vb::Replace(typed, ",", "."))));
    i.delivery = vb::DateAdd("d", i.days, now);
  } else {
    return;
  }
  // The typed text is swapped for the parsed value, so the edited cell ends up holding a date or a
  // number. Both branches that reach this line have set i.delivery, which is what allows it to be
  // dereferenced.
  value = column == kEntrega ? vb::Variant(*i.delivery) : vb::Variant(i.days);
  record.Item(kEntrega).SetValue(vb::Variant(*i.delivery));
  record.Item(kDias).SetValue(vb::Variant(i.days));
  show_row(record);
}

void frmPedVenda_DataEntrega::cmdAlterar_Click() {
  {
    Marn_Generic::BusyWork busy("Aguarde...");
    confirm();
  }
  // Reached only when confirm() returns. If it throws, confirmed_ stays false and the window is
  // not unloaded, so the edits remain in items_.
  confirmed_ = true;
  Unload();
}

}  // namespace sales
