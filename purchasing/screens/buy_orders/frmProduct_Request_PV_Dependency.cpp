/*
 * Lets the user find a sales order and tick the one line a purchase item is linked to. The caller
 * sets Prod_Pkey, Prod_Desc and Qtde first; the search fills the list, the tick handler keeps a
 * single choice, and the save turns it into Seli_Pkey and Sucess. Sucess with an empty Seli_Pkey
 * means the link is to be removed. Closing only hides the form, which keeps the results readable.
 */
#include "purchasing/screens/buy_orders/frmProduct_Request_PV_Dependency.h"

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/buy_order_entry_store.h"

namespace purchasing {

namespace es = buy_orders::entry;

frmProduct_Request_PV_Dependency::frmProduct_Request_PV_Dependency()
    : ui::Form("frmProduct_Request_PV_Dependency") {
  SetCaption("Relacionar Item do Pedido de Compra com Item do Pedido de Venda");
  txtPedido.SetMaxLength(20);
  lvwPedidoItens.SetView(ui::lvwReport);
  lvwPedidoItens.SetCheckboxes(true);
  lvwPedidoItens.SetFullRowSelect(true);
  lvwPedidoItens.AddColumn(-1, {}, "Item", 700, ui::lvwColumnLeft);
  lvwPedidoItens.AddColumn(-1, {}, "Código", 1500, ui::lvwColumnLeft);
  lvwPedidoItens.AddColumn(-1, {}, "Produto", 4000, ui::lvwColumnLeft);
  lvwPedidoItens.AddColumn(-1, {}, "Qtde", 1200, ui::lvwColumnRight);
  // Zero width hides this column; it carries the sales line's key, which cmdSalvar_Click reads
  // back from subitem 4.
  lvwPedidoItens.AddColumn(-1, {}, "seli_pkey", 0, ui::lvwColumnLeft);
  // Editing the number empties the list, so a line of the previous order cannot be ticked under a
  // new number.
  txtPedido.Change = [this] {
    if (lvwPedidoItens.ItemCount() > 0) lvwPedidoItens.ClearItems();
  };
  txtPedido.LostFocus = [this] { txtPedido_LostFocus(); };
  txtPedido.KeyPress = [this](int& key) {
    if (key != ui::vbKeyReturn) return;
    key = 0;
    // Enter has to pad the number before searching, since the search reads the text box as it
    // stands.
    txtPedido_LostFocus();
    cmdBuscar_Click();
  };
  cmdBuscar.Click = [this] { cmdBuscar_Click(); };
  lvwPedidoItens.ItemCheck = [this](ui::ListItem& item) { lvwPedidoItens_ItemCheck(item); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  ui::Placement(*this)
      .row()
      .field(Label1, txtPedido)
      .field(cmdBuscar)
      .done()
      .field(chkSame)
      .wide(lvwPedidoItens)
      .buttons({cmdSalvar, cmdFechar});
}

void frmProduct_Request_PV_Dependency::Form_Load() {
  Voq_Proc::CenterForm(*this);
  Sucess = false;
}

// A numeric entry is zero-filled to ten digits, 123 becoming 0000000123; an entry that is not
// numeric is left as typed.
void frmProduct_Request_PV_Dependency::txtPedido_LostFocus() {
  const std::string typed = vb::Trim(txtPedido.Text());
  if (!typed.empty() && vb::IsNumeric(vb::Variant(typed)))
    txtPedido.SetText(Voq_Proc::ZeroFill(typed, 10));
}

void frmProduct_Request_PV_Dependency::cmdBuscar_Click() {
  lvwPedidoItens.ClearItems();
  const bool same = chkSame.Value() == 1;
  // With the box unticked an empty product key is passed, so the lines are not narrowed to the
  // purchase item's product.
  const std::vector<es::SellOrderLine> lines = es::sell_order_lines(
      Session().Connection(), vb::Trim(txtPedido.Text()), same ? Prod_Pkey : std::string());
  if (lines.empty()) {
    Voq_Proc::ShowTaskDialog(
        &tskDialog, "Seleção Inválida",
        "Pedido " + txtPedido.Text() + " com o item " + Prod_Desc + " não foi encontrado.", "",
        core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning,
        0);
    Voq_Proc::SafeSetFocus(&txtPedido);
    return;
  }
  for (const es::SellOrderLine& l : lines) {
    ui::ListItem& item = lvwPedidoItens.AddItem(-1, {}, l.sequence);
    item.SetSubItems(1, l.code);
    item.SetSubItems(2, l.description);
    item.SetSubItems(3, vb::Format(vb::Variant(l.quantity), "Standard"));
    item.SetSubItems(4, l.key);
  }
  // A line is ticked in advance only if the search was narrowed to the product and found exactly
  // one; a lone line of an unfiltered search still needs the user's tick.
  if (same && lines.size() == 1) lvwPedidoItens.Item(1).SetChecked(true);
}

// Ticking one line unticks the others. The early return on an untick also ends any nested call
// that the SetChecked(false) below may raise. List items count from 1.
void frmProduct_Request_PV_Dependency::lvwPedidoItens_ItemCheck(ui::ListItem& item) {
  if (!item.Checked()) return;
  for (int i = 1; i <= lvwPedidoItens.ItemCount(); ++i) {
    ui::ListItem& other = lvwPedidoItens.Item(i);
    if (&other != &item && other.Checked()) other.SetChecked(false);
  }
}

// The outcome is reset first, so an attempt that is broken off leaves Sucess false. If the
// quantity question is declined, Seli_Pkey already holds the ticked line, so the caller must test
// Sucess before using it.
void frmProduct_Request_PV_Dependency::cmdSalvar_Click() {
  Sucess = false;
  Seli_Pkey.clear();
  ui::ListItem* chosen = nullptr;
  for (int i = 1; i <= lvwPedidoItens.ItemCount() && chosen == nullptr; ++i)
    if (lvwPedidoItens.Item(i).Checked()) chosen = &lvwPedidoItens.Item(i);
  if (chosen == nullptr) {
    if (Voq_Proc::ShowTaskDialog(&tskDialog, "Pedido de Compra x Venda",
                                 "Nenhum item foi selecionado. Deseja limpar a relação atual?", "",
                                 core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskYesNo,
                                 Voq_Proc::kTaskIconWarning, 0) != Voq_Proc::kTaskYes)
      return;
    // Agreeing with no line ticked is a valid result: Seli_Pkey stays empty and tells the caller
    // to drop the link.
    Sucess = true;
    Hide();
    return;
  }
  Seli_Pkey = chosen->SubItems(4);
  // The quantity is read back from the list's formatted text and so has two decimals. A purchase
  // of 10 matches a line of 10.00 without a question, while a line of 12.00 asks for confirmation.
  const double quantity = Marn_Generic::SqlNumberValue(vb::Variant(chosen->SubItems(3)), 2);
  if (quantity != Qtde &&
      ui::MsgBox("A quantidade do pedido está diferente da quantidade lançada no Pedido de "
                 "Compras. Confirma mesmo assim?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  Sucess = true;
  Hide();
}

void frmProduct_Request_PV_Dependency::cmdFechar_Click() {
  Seli_Pkey.clear();
  Sucess = false;
  Hide();
}

}  // namespace purchasing
