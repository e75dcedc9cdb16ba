/*
 * Lists the recharge products planned for a service order and takes from the user the real
 * quantity of one of them. VoqLoad rebuilds the grid and adds up the withdrawn units by recharge
 * product. Each quantity typed passes rptRecargas_ValueChanging, which refuses it or makes it the
 * only one in the grid. cmdSave_Click then copies that row into the result fields, which the
 * caller reads through the getters once the form is hidden, so VoqLoad must run before the form is
 * used and the getters after it closes.
 */
#include "services/screens/billing/frmOS_Consumo_Recargas.h"

#include <cmath>

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "services/billing/os_consumption_store.h"

namespace services::billing {

namespace {

// Shows at least two decimals and at most four: 3 gives 3.00 and 2.125 stays 2.125, separators
// aside.
constexpr const char* kMask = "#,###,##0.00##";

}  // namespace

frmOS_Consumo_Recargas::frmOS_Consumo_Recargas() : ui::Form("frmOS_Consumo_Recargas") {
  SetCaption("Consumo de Matéria-Prima de Recarga");
  cmdSave.Click = [this] { cmdSave_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  rptRecargas.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem& item,
                                     vb::Variant& value, bool& cancel) {
    rptRecargas_ValueChanging(item, value, cancel);
  };
  ui::Placement(*this).wide(rptRecargas).buttons({cmdSave, cmdFechar});
  Configurar_Grid();
}

void frmOS_Consumo_Recargas::Form_Load() {
  Voq_Proc::CenterForm(*this);
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark())
      rptRecargas.SetWatermark(logo->Picture(), 20);
  }
}

void frmOS_Consumo_Recargas::Configurar_Grid() {
  rptRecargas.Records().DeleteAll();
  rptRecargas.Columns().DeleteAll();
  rptRecargas.SetAllowEdit(true);
  // The width also decides visibility: the last column has width 0, so it is hidden and only
  // carries the product key that VoqLoad and cmdSave_Click read back.
  const std::pair<const char*, int> columns[kCols] = {
      {"Código", 20}, {"Recarga", 45}, {"Qtde Prevista", 15}, {"Qtde Real", 15}, {"", 0}};
  for (int c = 0; c < kCols; ++c) {
    ui::ReportColumn& col = rptRecargas.Columns().Add(c, columns[c].first, columns[c].second);
    col.SetVisible(columns[c].second > 0);
    col.SetEditable(c == kColReal);
    if (c == kColPrevista || c == kColReal) {
      col.SetAlignment(ui::vbRightJustify);
      col.SetHeaderAlignment(ui::vbRightJustify);
    }
  }
  rptRecargas.Populate();
}

void frmOS_Consumo_Recargas::VoqLoad(const std::string& oser_pkey) {
  if (!loaded()) Load();
  // Empties the grid again, so that a second call does not add its units to the rows of the first.
  Configurar_Grid();
  products::Cls_Product products;
  for (const WithdrawnUnits& g : withdrawn_units(oser_pkey)) {
    std::string oper = g.oper_pkey, recharge, service;
    // A group that yields no recharge product, or one whose product cannot be read below, is left
    // out of the list without a message.
    if (!products.Extin_Create_Or_Get_Grade(g.prod_pkey, oper, "", recharge, service)) continue;
    const std::optional<ConsumedProduct> p = product_by_key(recharge);
    if (!p) continue;
    // Several groups can lead to the same recharge product, so its row is looked up by key first:
    // groups of 3 and 2 units give one row with 5 planned.
    ui::ReportRecord* row = nullptr;
    for (int i = 0; i < rptRecargas.Records().Count(); ++i)
      if (rptRecargas.Records().Record(i).Item(kColPkey).Value().text_or_empty() == p->key)
        row = &rptRecargas.Records().Record(i);
    if (row != nullptr) {
      ui::ReportRecordItem& planned = row->Item(kColPrevista);
      const double total = planned.Value().to_double() + g.count;
      planned.SetValue(vb::Variant(total));
      planned.SetCaption(vb::Format(vb::Variant(total), kMask));
      continue;
    }
    ui::ReportRecord& r = rptRecargas.Records().Add();
    // Cells are found by index, so they must be added in the order of the column enum, key last.
    r.AddItem(vb::Variant(p->code));
    r.AddItem(vb::Variant(p->description));
    r.AddItem(vb::Variant(g.count)).SetCaption(vb::Format(vb::Variant(g.count), kMask));
    r.AddItem(vb::Variant(0.0)).SetCaption(vb::Format(vb::Variant(0.0), kMask));
    r.AddItem(vb::Variant(p->key));
  }
  rptRecargas.Populate();
}

void frmOS_Consumo_Recargas::rptRecargas_ValueChanging(ui::ReportRecordItem& item,
                                                       vb::Variant& value, bool& cancel) {
  if (item.Index() != kColReal) return;
  const std::optional<std::string> text = Marn_Generic::sql_number_text(
      db::Value(value.text_or_empty()), 2, Marn_Generic::DecimalsRule::KeepAll);
  // Cuts to two decimals instead of rounding: 2.349 becomes 2.34. The 1e-7 offsets binary error,
  // since 0.29 * 100 is slightly below 29 and would otherwise end as 0.28. Text that is not a
  // number gives 0.
  const double n = text ? std::trunc(std::stod(*text) * 100 + 1e-7) / 100 : 0;
  const double planned = item.Record().Item(kColPrevista).Value().to_double();
  // The test runs on the cut value, so 0.004 counts as zero and is refused. With 3 planned, 3
  // passes and 3.01 does not; the 1e-9 only absorbs rounding error.
  if (!text || !(n > 0) || n > planned + 1e-9) {
    ui::MsgBox(
        "Quantidade inválida. Entre com um valor maior que zero e menor igual à quantidade "
        "prevista.",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    cancel = true;
    return;
  }
  // One recharge carries a real quantity at a time.
  for (int i = 0; i < rptRecargas.Records().Count(); ++i) {
    ui::ReportRecordItem& other = rptRecargas.Records().Record(i).Item(kColReal);
    other.SetValue(vb::Variant(0.0));
    other.SetCaption(vb::Format(vb::Variant(0.0), kMask));
  }
  // The loop above also zeroed the edited row, so its caption must be set after it, and the cut
  // number goes back to the grid through value.
  item.SetCaption(vb::Format(vb::Variant(n), "STANDARD"));
  value = vb::Variant(n);
}

void frmOS_Consumo_Recargas::cmdSave_Click() {
  bool found = false;
  // The last row with a positive quantity would win, but the check on typing leaves at most one.
  for (int i = 0; i < rptRecargas.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptRecargas.Records().Record(i);
    const double q = r.Item(kColReal).Value().to_double();
    if (!(q > 0)) continue;
    qtde_ = q;
    prod_recarga_pkey_ = r.Item(kColPkey).Value().text_or_empty();
    found = true;
  }
  if (!found) {
    ui::MsgBox("Informe a quantidade da recarga selecionada antes de confirmar.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  // The form is hidden and not unloaded, so the result fields are still there for the caller.
  sucess_ = true;
  Hide();
}

void frmOS_Consumo_Recargas::cmdFechar_Click() {
  // Clears the result as well as the flag, so nothing from an earlier confirmation remains to be
  // read.
  sucess_ = false;
  prod_recarga_pkey_.clear();
  qtde_ = 0;
  Hide();
}

}  // namespace services::billing
