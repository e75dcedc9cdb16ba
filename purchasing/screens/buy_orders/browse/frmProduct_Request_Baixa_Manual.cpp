#include "purchasing/screens/buy_orders/browse/frmProduct_Request_Baixa_Manual.h"

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/browse/buy_order_followup_store.h"
#include "purchasing/buy_orders/buy_order_rights.h"
#include "sales/screens/sales_flow/flow_grids.h"

namespace purchasing {

namespace fu = buy_orders::followup;

namespace {

constexpr const char* kQuantity = "#,###,##0.000#####";

// The typed number cut (not rounded) to two decimals.
vb::Currency two_decimals(const vb::Variant& value) {
  const vb::Currency c =
      vb::Currency::parse(Marn_Generic::SqlNumber(value, 4)).value_or(vb::Currency());
  return vb::Currency::from_raw(c.raw() / 100 * 100);
}

void warn(const char* text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

}  // namespace

frmProduct_Request_Baixa_Manual::frmProduct_Request_Baixa_Manual()
    : ui::Form("frmProduct_Request_Baixa_Manual") {
  SetCaption("Baixa Manual de Pedido de Compra");
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  rptMateriais.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                      ui::ReportRecordItem&, vb::Variant& value, bool& cancel) {
    if (column.ItemIndex() == kReceive) cancel = !check_receive(row, value);
  };
  ui::Placement(*this).wide(rptMateriais).buttons({cmdSalvar, cmdFechar});
}

void frmProduct_Request_Baixa_Manual::VoqLoad(const std::vector<std::string>& orders) {
  ui::BusyPointer busy;
  db::Recordset rs = fu::open_receipt_items(Session().Connection(), orders);
  sales::flow::bind_result(rptMateriais, rs, [](int i) {
    static constexpr int widths[6] = {15, 15, 30, 10, 15, 15};
    static constexpr int aligns[6] = {ui::vbCenter, ui::vbLeftJustify,  ui::vbLeftJustify,
                                      ui::vbCenter, ui::vbRightJustify, ui::vbRightJustify};
    sales::flow::ColumnLook look;
    look.shown = i < 6;
    look.offered = i < 6;
    if (i < 6) {
      look.align = aligns[i];
      look.width = widths[i];
    }
    return look;
  });
  rptMateriais.SetAllowEdit(true);
  rptMateriais.Columns().Find(kReceive)->SetEditable(true);
  for (int n = 0; n < rptMateriais.Records().Count(); ++n) {
    ui::ReportRecord& r = rptMateriais.Records().Record(n);
    r.Item(kPending).SetCaption(vb::Format(r.Item(kPending).Value(), kQuantity));
    r.Item(kReceive).SetValue(vb::Variant(vb::Currency()));
    r.Item(kReceive).SetCaption(vb::Format(vb::Variant(0.0), kQuantity));
  }
  rptMateriais.Populate();
}

bool frmProduct_Request_Baixa_Manual::check_receive(ui::ReportRow& row, vb::Variant& value) {
  if (!row.Record()) return false;
  if (!vb::IsNumeric(value)) {
    warn("Valor inválido.");
    return false;
  }
  const vb::Currency typed = two_decimals(value);
  const vb::Currency pending = two_decimals(row.Record()->Item(kPending).Value());
  if (typed > pending) {
    warn("A quantidade informada é superior à quantidade pendente.");
    return false;
  }
  ui::ReportRecordItem& cell = row.Record()->Item(kReceive);
  const std::string shown = vb::Format(vb::Variant(vb::CDbl(value)), kQuantity);
  value = vb::Variant(typed);
  cell.SetCaption(shown);
  return true;
}

void frmProduct_Request_Baixa_Manual::cmdSalvar_Click() {
  std::vector<fu::Receipt> receipts;
  for (int n = 0; n < rptMateriais.Records().Count(); ++n) {
    const ui::ReportRecord& r = rptMateriais.Records().Record(n);
    const vb::Currency qty = two_decimals(r.Item(kReceive).Value());
    if (qty > vb::Currency())
      receipts.push_back({vb::Trim(r.Item(kItemKey).Value().text_or_empty()), qty});
  }
  if (receipts.empty()) return warn("Nenhum recebimento informado.");
  // The right is asked here too: a receipt changes the orders.
  if (!buy_orders::may_change_orders(buy_orders::OrderRight::Edit))
    return warn(buy_orders::kNoEditRightText);
  if (ui::MsgBox("Confirma recebimento manual?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  fu::ReceiptResult result;
  try {
    Marn_Generic::BusyWork busy("Aguarde...");
    result = fu::receive(Session().Connection(), receipts, Session().SessionId);
  } catch (const std::exception& e) {
    ui::MsgBox(std::string("Erro: ") + e.what(), ui::vbCritical, core::kAppTitle);
    return;
  }
  if (result.outcome == fu::ReceiptOutcome::OverPending)
    return warn(
        "A quantidade informada é superior à quantidade pendente: o item recebeu entregas "
        "enquanto esta tela estava aberta. Nenhum recebimento foi gravado.");
  if (result.outcome == fu::ReceiptOutcome::ItemGone)
    return warn("Um dos itens não existe mais no pedido. Nenhum recebimento foi gravado.");
  saved_ = true;
  Hide();
}

}  // namespace purchasing
