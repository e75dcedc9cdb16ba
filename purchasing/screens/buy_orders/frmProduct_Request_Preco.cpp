/*
 * Shows the items of an order with their costs and proposed sale prices, and applies them to the
 * products on confirmation. open_price_update drives the form: it loads it, calls VoqLoad for the
 * order and shows it modally. VoqLoad fills the grid for the markup option chosen and keeps the
 * order key, so that a change of option can reload it. cmdSave_Click gathers the rows from the
 * grid, hidden key columns included, and hands them to the price update in one call.
 */
#include "purchasing/screens/buy_orders/frmProduct_Request_Preco.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/buy_order_price_update.h"
#include "purchasing/buy_orders/buy_order_rights.h"
#include "sales/screens/sales_flow/flow_grids.h"

namespace purchasing {

namespace pu = buy_orders::price_update;

namespace {

// Null and empty cells count as zero, so a row with missing amounts can still be sent.
vb::Currency money(const vb::Variant& v) {
  return v.is_null() || v.is_empty() ? vb::Currency() : v.to_currency();
}

}  // namespace

frmProduct_Request_Preco::frmProduct_Request_Preco() : ui::Form("frmProduct_Request_Preco") {
  SetCaption("Atualização de Preços e Custos");
  optMK_1.SetValue(true);
  for (ui::OptionButton* o : {&optMK_1, &optMK_2, &optMK_3})
    o->Click = [this] {
      // Until an order is loaded there is nothing to recalculate. Afterwards a change of option
      // reads the whole grid again, and ticks set by hand are replaced by the starting ones.
      if (!order_key_.empty()) VoqLoad(order_key_);
    };
  cmdRptPreview.SetToolTipText("Imprimir em tela o resultado do da pesquisa");
  cmdMarcar.SetToolTipText("Marcar Todos os Registros");
  cmdDesmarcar.SetToolTipText("Desmarcar Todos os Registros");
  cmdRptPreview.Click = [this] { cmdRptPreview_Click(); };
  cmdMarcar.Click = [this] { Cls_CodeJock().Marcar(rptItens, kTick); };
  cmdDesmarcar.Click = [this] { Cls_CodeJock().Desmarcar(rptItens, kTick); };
  cmdSave.Click = [this] { cmdSave_Click(); };
  ui::Placement(GroupBox1).row().field(optMK_1).field(optMK_2).field(optMK_3);
  ui::Placement(panRpt).buttons({cmdRptPreview, cmdMarcar, cmdDesmarcar});
  ui::Placement form(*this);
  form.wide(GroupBox1).wide(panRpt).wide(rptItens).buttons({cmdSave});
}

// Falls back to 1 when neither the second nor the third option is set.
int frmProduct_Request_Preco::markup() const {
  return optMK_3.Value() ? 3 : optMK_2.Value() ? 2 : 1;
}

void frmProduct_Request_Preco::VoqLoad(const std::string& order_key) {
  order_key_ = order_key;
  ui::BusyPointer busy;
  ui::DoEvents();
  db::Recordset rs = pu::open_items(Session().Connection(), order_key, markup());
  sales::flow::bind_result(rptItens, rs, [](int i) {
    static constexpr int widths[11] = {4, 12, 18, 4, 9, 9, 9, 8, 9, 9, 9};
    sales::flow::ColumnLook look;
    // Columns 0 to 10 are visible. Those from 11 on are neither shown nor offered to the user, but
    // they stay in the record because the save needs the item and product keys in 11 and 12. The
    // same limit keeps the index inside `widths`.
    look.shown = look.offered = i < 11;
    if (i < 11) {
      look.width = widths[i];
      look.align = i == 0 || i == 3 ? ui::vbCenter
                   : i >= 4         ? ui::vbRightJustify
                                    : ui::vbLeftJustify;
    }
    return look;
  });
  rptItens.SetAllowEdit(true);
  rptItens.Columns().Find(kTick)->SetEditable(true);
  rptItens.Columns().Find(kTick)->SetCaption("");
  for (int n = 0; n < rptItens.Records().Count(); ++n) {
    ui::ReportRecord& r = rptItens.Records().Record(n);
    r.Item(kTick).SetHasCheckbox(true);
    // A product without a sale price starts ticked.
    const vb::Variant& current = r.Item(9).Value();
    r.Item(kTick).SetChecked(current.is_null() || current.is_empty() || current.to_double() == 0);
    for (int i = kQuantity; i <= kNewPrice; ++i) {
      const vb::Variant& v = r.Item(i).Value();
      // Only the caption is formatted; the cell value keeps its full precision, and that is what
      // the save reads.
      if (!v.is_null() && !v.is_empty()) r.Item(i).SetCaption(vb::Format(v, "STANDARD"));
    }
  }
  rptItens.Populate();
}

void frmProduct_Request_Preco::cmdRptPreview_Click() {
  grid_print::print_grid(rptItens, "Atualização de Preços e Custos");
}

// Asks first and then checks the right; either refusal leaves the dialog open with nothing
// written.
void frmProduct_Request_Preco::cmdSave_Click() {
  if (ui::MsgBox("Confirma alteração de preços conforme seleção acima?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  // Prices are the product register's: the user needs the right to change products.
  if (!buy_orders::may_update_product_prices()) {
    ui::MsgBox(buy_orders::kNoPriceRightText, ui::vbExclamation, core::kAppTitle);
    return;
  }
  std::vector<pu::PriceRow> rows;
  for (ui::ReportRow* row : rptItens.Rows()) {
    const ui::ReportRecord* r = row->Record();
    if (!r) continue;
    // Unticked rows are sent too, with their flag, because their cost is updated as well. The new
    // price shown is not sent, only the amounts and the markup. The values are positional and must
    // follow the field order of PriceRow.
    rows.push_back({vb::Trim(r->Item(kItemKey).Value().text_or_empty()),
                    vb::Trim(r->Item(kProductKey).Value().text_or_empty()),
                    money(r->Item(kNet).Value()), money(r->Item(kIpi).Value()),
                    money(r->Item(kQuantity).Value()), money(r->Item(kGross).Value()),
                    money(r->Item(kMarkup).Value()), r->Item(kTick).Checked()});
  }
  try {
    // Declared inside the try block, so the busy pointer is gone before the error message appears.
    ui::BusyPointer busy;
    pu::apply(Session().Connection(), rows);
  } catch (const std::exception& e) {
    ui::MsgBox(
        std::string("Não foi possível atualizar os preços; nada foi alterado.\n\n") + e.what(),
        ui::vbCritical, core::kAppTitle);
    // After a failure the dialog stays open with its ticks, and the user can try again.
    return;
  }
  Hide();
}

// Unloading first discards any earlier instance, so the form starts with the first markup option
// and no old order. The reference `f` is valid only until the last unload.
void open_price_update(const std::string& order_key) {
  Forms().unload<frmProduct_Request_Preco>();
  frmProduct_Request_Preco& f = Forms().get<frmProduct_Request_Preco>();
  f.Load();
  f.VoqLoad(order_key);
  f.ShowModal();
  Forms().unload<frmProduct_Request_Preco>();
}

}  // namespace purchasing
