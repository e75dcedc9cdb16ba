#include "sales/screens/vouchers/frmBuyer_Account_Cancel.h"

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "sales/vouchers/voucher_store.h"

namespace sales::vouchers {
namespace {

constexpr const char* kQtyFormat = "#,###,##0.00";

double qty_of(const std::string& text) {
  return std::stod(Marn_Generic::SqlNumber(db::Value(text), 2));
}

}  // namespace

frmBuyer_Account_Cancel::frmBuyer_Account_Cancel() : ui::Form("frmBuyer_Account_Cancel") {
  SetCaption("Cancelamento de Vale");
  lblInfo.SetCaption(
      "Marque os produtos e defina a quantidade a cancelar de cada um. A quantidade cancelada "
      "retorna ao estoque.");
  voqGrid.SetCheckboxes(true);
  voqGrid.SetFullRowSelect(true);
  voqGrid.AddColumn(-1, "codigo", "Código", 1200);
  voqGrid.AddColumn(-1, "produto", "Produto", 3000);
  voqGrid.AddColumn(-1, "pendente", "Pendente", 1200, ui::lvwColumnRight);
  voqGrid.AddColumn(-1, "cancelar", "Cancelar", 1200, ui::lvwColumnRight);
  txtQtde.SetAllowNegative(false);
  ui::Placement(*this)
      .wide(lblInfo)
      .wide(voqGrid)
      .row()
      .field("Quantidade a cancelar:", txtQtde)
      .field(cmdDefinir)
      .done()
      .buttons({cmdLancar, cmdCancelar});
  cmdCancelar.SetCancel(true);
  voqGrid.ItemClick = [this](ui::ListItem&) { voqGrid_ItemClick(); };
  cmdDefinir.Click = [this] { cmdDefinir_Click(); };
  cmdLancar.Click = [this] { cmdLancar_Click(); };
  cmdCancelar.Click = [this] {
    success_ = false;
    Hide();
  };
}

void frmBuyer_Account_Cancel::VoqLoad(const std::string& voucher) {
  voqGrid.ClearItems();
  pending_.clear();
  success_ = false;
  for (const VoucherItemRow& r : load_items(Session().Connection(), voucher)) {
    const double pending = r.qty - r.billed - r.cancelled;
    if (!(pending > 0)) continue;
    ui::ListItem& item = voqGrid.AddItem(-1, r.key, r.code);
    item.SetSubItems(1, r.description);
    item.SetSubItems(2, vb::Format(pending, kQtyFormat));
    item.SetSubItems(3, vb::Format(pending, kQtyFormat));
    item.SetChecked(true);
    pending_.push_back(pending);
  }
  if (voqGrid.ItemCount() > 0) {
    voqGrid.SetSelectedItem(&voqGrid.Item(1));
    voqGrid_ItemClick();
  }
}

void frmBuyer_Account_Cancel::voqGrid_ItemClick() {
  if (ui::ListItem* item = voqGrid.SelectedItem()) txtQtde.SetValue(qty_of(item->SubItems(3)));
}

void frmBuyer_Account_Cancel::cmdDefinir_Click() {
  ui::ListItem* item = voqGrid.SelectedItem();
  if (item == nullptr) return;
  const double qty = txtQtde.Value();
  if (qty < 0 || qty > pending_[item->Index() - 1] + 1e-9) {
    ui::MsgBox("Quantidade inválida.", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  item->SetSubItems(3, vb::Format(qty, kQtyFormat));
}

std::vector<CancelLine> frmBuyer_Account_Cancel::Lines() const {
  std::vector<CancelLine> out;
  for (int i = 1; i <= voqGrid.ItemCount(); ++i) {
    ui::ListItem& item = const_cast<ui::ListView&>(voqGrid).Item(i);
    const double qty = qty_of(item.SubItems(3));
    if (item.Checked() && qty > 0) out.push_back({item.Key(), qty});
  }
  return out;
}

void frmBuyer_Account_Cancel::cmdLancar_Click() {
  if (Lines().empty()) {
    ui::MsgBox("Ao menos 1 produto deve ser relacionado para cancelamento.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  if (ui::MsgBox("Confirma o cancelamento?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  success_ = true;
  Hide();
}

}  // namespace sales::vouchers
