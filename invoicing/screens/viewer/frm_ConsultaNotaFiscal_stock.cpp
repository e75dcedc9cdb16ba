// The viewer's stock and sales-order commands: "Forçar Movimentação de Estoque" posts every item
// that has no kardex row in a warehouse the user picks, and the toolbar of the originating
// documents opens a sales order or detaches the document from its orders.
//
// Both write in one transaction, after every question: a posting or an unlinking that fails
// part-way leaves nothing behind, and the failure is reported instead of a success. The forced
// posting needs its own right and posts under movement types that move no stock without
// touching those types, which every workstation reads.
#include <algorithm>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "fiscal/saved_document/unit_map.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/item_edit_store.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "security/rights/Cls_Security.h"
#include "stock/posting/Cls_Stock.h"
#include "stock/reservation/reservation.h"
#include "stock/screens/commands/warehouse_picker.h"

namespace invoicing::viewer {
namespace {

namespace is = item_store;

constexpr const char* kForcePosting = "PODE FORÇAR MOVIMENTAÇÃO DE ESTOQUE";
constexpr const char* kPostingSource = "frm_ConsultaNotaFiscal.cmdForcarEstoque_Click()";
constexpr const char* kUnlinkSource = "frm_ConsultaNotaFiscal.tbrDoc_ButtonClick()";

// Returns nothing, which lets handlers report and leave in one step with "return say(...)".
void say(const std::string& text, int icon) {
  ui::MsgBox(text, ui::vbOKOnly | icon, core::kAppTitle);
}
bool ask(const std::string& text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}

// The warehouse the postings go to, or "" when the choice was cancelled.
std::string choose_warehouse() {
  // Any earlier instance of the shared dialog is unloaded first, so its previous list and result
  // cannot be taken for this choice.
  Forms().unload<frmGeneric_Combo>();
  frmGeneric_Combo& dialog = Forms().get<frmGeneric_Combo>();
  dialog.SetCaption("Almoxarifado para Movimentação");
  dialog.panMessage.SetCaption("Selecione em qual almoxarifado será forçada a movimentação.");
  stock::LoadCombo_Almoxarifados_New(dialog.cboGeneric, "", {}, "");
  dialog.ShowModal();
  // The choice has to be read before the unload below, which discards the combo together with the
  // dialog.
  std::string key = dialog.Sucess() ? ui::selected_key(dialog.cboGeneric) : std::string();
  Forms().unload<frmGeneric_Combo>();
  // Braces around the key are removed before it is used for posting: "{A1-B2}" becomes "A1-B2".
  key.erase(std::remove_if(key.begin(), key.end(), [](char c) { return c == '{' || c == '}'; }),
            key.end());
  return vb::Trim(key);
}

// Posts one item; true when it was posted or has nothing to post. A movement type that moves no
// stock is bypassed by writing the kardex row itself, the type's row left as it is.
bool post_item(const is::PendingItem& item, stock::StockMovement& m) {
  const is::MovementType type = is::movement_type(item.moty);
  // The ordinary route: a type that moves stock goes through the normal posting, whose result
  // decides whether the item counts as failed.
  if (type.moves_stock) return stock::Cls_Stock().Make_Moviment_New(m);
  // Without a direction of "E" or "S" the kardex row cannot be written. The false makes the caller
  // list the item and roll back the whole posting.
  if (type.kind != "E" && type.kind != "S") return false;
  // Nothing to post is a success. The movement's kardex key is not set on this path, so the caller
  // links no row to the item.
  if (!is::product_keeps_stock(item.product)) return true;
  // The lock on this product and warehouse comes before the row is written, so that two postings
  // of the same pair do not interleave. Keep this order, and call the function inside a
  // transaction.
  stock::lock_product_warehouse(m.sProd_Pkey, m.sAlmx_Pkey);
  stock::KardexMovement row;
  row.dData_Movimento = m.dData_Movimento;
  row.sProd_Pkey = m.sProd_Pkey;
  row.sMovimentType = m.sMovimentType;
  row.sTipo = type.kind;
  row.dQtde = m.dQtdeRef;
  row.sFiou_Pkey = m.sFiou_Pkey;
  row.sDocument_Number = m.sDocument_Number;
  row.dCusto = m.dCusto;
  row.sMemo = m.sKardex_Memo;
  row.sAlmx_Pkey = m.sAlmx_Pkey;
  stock::Cls_Stock().Make_Kardex_Moviment_New(row);
  // The key may come back as the text "NULL"; turning it into "" keeps the caller from linking the
  // item to a row of that name.
  m.sKardPkey = row.sKardPkey == "NULL" ? std::string() : row.sKardPkey;
  return true;
}

}  // namespace

// Checks the right, asks for confirmation and a warehouse, then posts the pending items in one
// transaction and reloads the viewer. All questions come before the transaction, so no lock is
// held while a dialog waits for the user.
void frm_ConsultaNotaFiscal::cmdForcarEstoque_Click() {
  if (key_.empty()) return;
  if (!Cls_Security().HasFunctionAcess(kForcePosting))
    return say("Você não possui permissão para forçar a movimentação de estoque desta nota fiscal.",
               ui::vbExclamation);
  if (!ask("Confirma a movimentação de estoque dessa nota fiscal?\r\n\r\nATENÇÃO! Os itens serão "
           "movimentados utilizando o custo médio da data da movimentação."))
    return;
  const is::PendingPosting pending = is::pending_items(key_);
  std::vector<std::string> failed;
  if (!pending.items.empty()) {
    // The first item's movement type decides entry or exit for the whole document, and with it the
    // source of the cost for each item in the loop.
    const bool entry = is::movement_type(pending.items.front().moty).kind == "E";
    const std::string warehouse = choose_warehouse();
    if (warehouse.empty()) return say("Movimentação cancelada.", ui::vbInformation);
    // The issue date on the screen is preferred; the pending posting's own date is used only when
    // that field is empty.
    const vb::DateTime date = dtpEmissao.Value().value_or(pending.date);
    // The time is read once, from the database server, so all items carry the same memo whatever
    // the workstation's clock says.
    const vb::DateTime now = Session().Connection().server_now();
    const std::string memo = "[Movimento efetuado manualmente via opção nos Detalhes da Nota por " +
                             Session().UserLogin + " às " +
                             vb::Format(db::Value(now), "dd/mm/yyyy hh:nn:ss") + "]";
    try {
      // Declared before the transaction, the busy state is released after it. Both have ended when
      // the catch block reports an error, so no message box waits inside an open transaction.
      Marn_Generic::BusyWork busy("Movimentando estoque...");
      Marn_Generic::TransactionScope tx(kPostingSource);
      for (const is::PendingItem& item : pending.items) {
        stock::StockMovement m;
        m.dData_Movimento = date;
        m.sMovimentType = item.moty;
        m.sProd_Pkey = item.product;
        m.sFiou_Pkey = key_;
        m.dQtdeRef = is::cut2(item.quantity).to_double();
        m.sDocument_Number = pending.number;
        if (entry) {
          m.dCusto = item.unit_price;
        } else {
          // An exit is valued at the average cost found for the product in the chosen warehouse;
          // only the average is used and the other cost returned is ignored. An entry takes the
          // item's own unit price instead.
          double cost = 0, average = 0;
          stock::Cls_Stock().GetTotal_Qty_Retroative(item.product, pending.date, warehouse, cost,
                                                     average, "", "23:59:59");
          m.dCusto = vb::Currency::from_double(average);
        }
        m.sKardex_Memo = memo;
        m.sAlmx_Pkey = warehouse;
        if (!post_item(item, m)) {
          // The loop goes on after a failure so that the message can name all the failing items at
          // once, although one is enough to undo the posting.
          failed.push_back("[" + item.code + "]-[" + item.description + "]");
          continue;
        }
        // The item is tied to its kardex row in the same transaction, so a rollback removes the
        // row and the link together.
        if (!vb::Trim(m.sKardPkey).empty()) is::link_kardex(item.fiot_pkey, m.sKardPkey);
      }
      if (failed.empty())
        tx.commit();
      else
        tx.rollback();
    } catch (const std::exception&) {
      Marn_Generic::HandleError(true, true, kPostingSource);
      // Reloading after the error brings the screen back to what the database holds.
      CarregaNotaFiscal(key_);
      return;
    }
  }
  CarregaNotaFiscal(key_);
  if (!failed.empty()) {
    std::string list;
    for (const std::string& f : failed) list += "\r\n" + f;
    return say(
        "Ocorreu um erro durante tentativa de movimentar os itens abaixo; nenhum item foi "
        "movimentado:\r\n" +
            list,
        ui::vbExclamation);
  }
  say("Processamento efetuado com sucesso! Confirme na ficha kardex a movimentação dos itens.",
      ui::vbInformation);
}

// Acts only on a selected row whose type column reads "PEDIDO DE VENDA" and which has an order
// key; for other rows both buttons do nothing.
void frm_ConsultaNotaFiscal::tbrDoc_ButtonClick(const std::string& button) {
  ui::ListItem* selected = lvwDocumentos.SelectedItem();
  if (selected == nullptr) return;
  const std::string order = vb::Trim(selected->SubItems(2));
  if (order.empty() || selected->SubItems(1) != "PEDIDO DE VENDA") return;
  if (button == "Detalhes") {
    auto form = std::make_unique<sales::frmPedVenda>();
    {
      ui::BusyPointer busy;
      // Document type, key and the non-updatable state are set before the load, so the order opens
      // for viewing only.
      form->SetTipoDocumento(2);
      form->SetCurrentKey(order);
      form->SetUpdatable(false);
      form->VoqLoad(order, false);
    }
    form->ShowModal();
    form->Unload();
    return;
  }
  if (button == "Desatrelar") Desatrelar();
}

// Detaches the document from its sales orders: after an authorisation and a confirmation, each
// linked order item gets its invoiced quantity back and its stock reservation rebuilt, and then
// the links are deleted. One transaction covers it all, so an order is not left reopened while
// still linked.
void frm_ConsultaNotaFiscal::Desatrelar() {
  Cls_Security security;
  security.AddPendencia("Desatrelamento de NF N° [" + panDocumento.Caption() + "] CHAVE [" + key_ +
                            "] exige usuário habilitado.",
                        1, "PODE DESATRELAR NOTA FISCAL");
  std::string event;
  if (!security.VerifyPendencias(
          "Solicitação para Desatrelar Pedido de Nota Fiscal e Reabri-lo. (Nota Chave: " + key_ +
              ")",
          panDocumento.Caption(), "", event))
    return;
  if (!ask("Confirma operação para Desatrelar esta Nota Fiscal de seus Pedidos de Origem e "
           "reabri-los?"))
    return;
  // No value here means it cannot be told whether the document's movement moves stock, and the
  // operation ends before anything is written.
  const std::optional<bool> moves = is::movement_moves_stock(key_);
  if (!moves) return;
  try {
    ui::BusyPointer busy;
    Marn_Generic::TransactionScope tx(kUnlinkSource);
    stock::Stock_Reservations reservations;
    for (const is::OrderLink& link : is::order_links(key_)) {
      const is::Money zero;
      // Items sold by measure are converted back to pieces: a quantity of 12 with length 2 and
      // width 3 gives 12 / 6 = 2, and with length 2 alone gives 6. Testing each measure against
      // zero avoids a division by zero and leaves plain quantities as they are.
      is::Money q = link.quantity;
      if (link.length > zero && link.width > zero)
        q = link.quantity / (link.length * link.width);
      else if (link.length > zero)
        q = link.quantity / link.length;
      else if (link.width > zero)
        q = link.quantity / link.width;
      is::give_back_invoiced(link.seli_pkey, is::cut2(q));
      // The quantity has already been given back at this point; only the reservation is skipped,
      // for movements that move no stock and for products whose characters 3 to 8 are "999999".
      if (!*moves || vb::Mid(link.product, 3, 6) == "999999") continue;
      // Read after the quantity was given back, so the open balance includes it.
      const double open = is::open_quantity(link.seli_pkey);
      std::string serial;
      // The old reservation is cleared before the new one is made, so the item ends with exactly
      // its open balance reserved. With 3 reserved and 5 now open, the result is 5, not 8. An item
      // with nothing open ends with no reservation.
      reservations.Clear_Lock(link.product, serial, "", "", link.seli_pkey, "", "", link.warehouse);
      if (open > 0)
        reservations.Add_Lock(link.product, open, serial, "", "", link.seli_pkey, "",
                              link.warehouse, "");
    }
    // The links go last because the loop above works from them.
    is::delete_order_links(key_);
    tx.commit();
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, true, kUnlinkSource);
    return;
  }
  // The list is emptied only after the commit; a failure returns earlier and leaves the orders on
  // display.
  lvwDocumentos.ClearItems();
  say("Nota Fiscal desatrelada e Pedido reaberto.", ui::vbExclamation);
}

// Has a derived document generated from the open one after a confirmation. An exception leaves
// through the catch block, so the closing message appears only when the duplication returned
// normally.
void frm_ConsultaNotaFiscal::cmdZPT_Duplicar_Click() {
  if (key_.empty()) return;
  if (!ask("Confirma geração da NF derivada?")) return;
  try {
    Marn_Generic::BusyWork busy("Aguarde...");
    mod_Fiscal::Duplicar_Nota(key_);
  } catch (const std::exception&) {
    // The busy state has ended with the block; the failure is reported, never "Nota gerada.".
    Marn_Generic::HandleError(true, true, "frm_ConsultaNotaFiscal.cmdZPT_Duplicar_Click()");
    return;
  }
  say("Nota gerada.", ui::vbInformation);
}

}  // namespace invoicing::viewer
