/*
 * Lets the user tick items of one order and move them to another reservation warehouse. Form_Load
 * fills the warehouse list, and VoqLoad reads items_ and adds one record per item in the same
 * order. That shared order is what lets cmdAlterar_Click turn a ticked record back into its item.
 * The click validates the choices, asks for confirmation, checks the user's right and makes the
 * move; it then reports the outcome and unloads the window only after a success.
 */
#include "sales/screens/order_changes/frmPedvenda_Almx.h"

#include <exception>

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_changes/order_change_store.h"
#include "security/rights/Cls_Security.h"
#include "stock/screens/commands/warehouse_picker.h"

namespace sales {
namespace {

constexpr const char* kFormName = "frmPedvenda_Almx";

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

}  // namespace

namespace order_changes {
bool may_change_warehouse() {
  // The refusal message is shown here, so callers just return on false. It is asked before the
  // dialog opens and again just before the move.
  if (Cls_Security().HasFunctionAcess("ALTERAR ALMOXARIFADO DO PEDIDO", kFormName)) return true;
  warn("Você não possui permissão para alterar o almoxarifado de empenho do pedido de venda.");
  return false;
}
}  // namespace order_changes

frmPedvenda_Almx::frmPedvenda_Almx() : ui::Form(kFormName) {
  SetCaption("Almoxarifado de Empenho");
  Label1.SetCaption(
      "Marque abaixo os itens do pedido cujo Almoxarifado de Empenho deve ser alterado, "
      "selecione o almoxarifado de destino e em seguida clique em Alterar Almoxarifado. "
      "ATENÇÃO: Itens total/parcialmente faturados ou cancelados não serão exibidos na lista "
      "abaixo.");
  ui::Placement(*this)
      .wide(Label1)
      .row()
      .field(lblPedido, panPedido)
      .field(panCliente)
      .done()
      .wide(rptItens)
      .field(lblAlmx, cboAlmoxarigado)
      .buttons({cmdAlterar, cmdFechar});
  cmdAlterar.Click = [this] { cmdAlterar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmPedvenda_Almx::Form_Load() {
  Voq_Proc::CenterForm(*this);
  stock::WarehouseFilters filters;
  // The list is limited to warehouses flagged for sales and not flagged as third-party or
  // quarantine.
  filters.venda = stock::FlagFilter::Set;
  filters.terceiros = stock::FlagFilter::Clear;
  filters.quarentena = stock::FlagFilter::Clear;
  stock::LoadCombo_Almoxarifados_New(
      cboAlmoxarigado, order_changes::branch_warehouse(Session().BranchCode), filters, "");
  // If the loading selects nothing, the first warehouse is taken. An empty list stays without a
  // selection, which cmdAlterar_Click refuses.
  if (cboAlmoxarigado.ListIndex() < 0 && cboAlmoxarigado.ListCount() > 0)
    cboAlmoxarigado.SetListIndex(0);
}

void frmPedvenda_Almx::VoqLoad(const std::string& vivi_pkey) {
  order_key_ = vivi_pkey;
  // Replaced together with the records below; refilling one without the other would make ticks
  // point at the wrong items.
  items_ = order_changes::untouched_items(vivi_pkey);
  rptItens.Records().DeleteAll();
  rptItens.Columns().DeleteAll();
  const struct {
    const char* title;
    int width, alignment, header;
  } columns[] = {{"S", 5, ui::vbCenter, ui::vbCenter},
                 {"Código", 15, ui::vbLeftJustify, ui::vbLeftJustify},
                 {"Produto", 40, ui::vbLeftJustify, ui::vbLeftJustify},
                 {"UN", 10, ui::vbCenter, ui::vbCenter},
                 {"Qtde", 10, ui::vbRightJustify, ui::vbLeftJustify},
                 {"Almoxarifado Atual", 20, ui::vbLeftJustify, ui::vbLeftJustify}};
  int c = 0;
  for (const auto& col : columns) {
    ui::ReportColumn& column = rptItens.Columns().Add(c, col.title, col.width, true);
    column.SetAlignment(col.alignment);
    column.SetHeaderAlignment(col.header);
    // Editing is switched on for the whole grid further down, so this per-column flag is what
    // keeps the other columns read-only.
    column.SetEditable(c == kS);
    ++c;
  }
  // Only the ticks are edited in place.
  rptItens.SetAllowEdit(true);
  for (const order_changes::WarehouseItem& i : items_) {
    ui::ReportRecord& r = rptItens.Records().Add();
    // Cells are added in the order of the enum, because they are read back by position, as in
    // Item(kS). The last four, from kSeliPkey to kPendente, have no column and so are not
    // displayed.
    r.AddItem().SetHasCheckbox(true);
    r.AddItem(i.code);
    r.AddItem(i.description);
    r.AddItem(i.unit);
    // The caption shows two to four decimals, so 12.5 gets two and 1.2345 keeps four; the cell
    // value stays the unformatted number.
    r.AddItem(vb::Variant(i.qty)).SetCaption(vb::Format(vb::Variant(i.qty), "#,###,##0.00##"));
    r.AddItem(i.warehouse);
    r.AddItem(i.seli_pkey);
    r.AddItem(i.almx_pkey);
    r.AddItem(i.prod_pkey);
    r.AddItem(vb::Variant(i.pending));
  }
  rptItens.Populate();
  if (const auto h = order_changes::order_header(vivi_pkey)) {
    panPedido.SetCaption(h->number);
    panCliente.SetCaption(h->customer_alias);
  }
}

void frmPedvenda_Almx::cmdAlterar_Click() {
  std::vector<order_changes::WarehouseItem> chosen;
  // Both bounds are tested because the record index is also used on items_.
  for (int i = 0; i < rptItens.Records().Count() && i < static_cast<int>(items_.size()); ++i)
    if (rptItens.Records().Record(i).Item(kS).Checked()) chosen.push_back(items_[i]);
  if (chosen.empty()) return warn("Selecione ao menos 1 item para alteração.");
  const std::string destination = ui::selected_key(cboAlmoxarigado);
  if (cboAlmoxarigado.ListIndex() < 0 || destination.empty())
    return warn("Selecione o almoxarifado de destino.");
  if (ui::MsgBox("Confirma alteração do almoxarifado de empenho nos pedidos marcados acima?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
    return;
  // The right is checked after the confirmation and before anything is written, so a refusal
  // leaves the order as it was.
  if (!order_changes::may_change_warehouse()) return;
  order_changes::Moved moved;
  // Declared outside the block so that the text outlives it: the busy pointer is gone by the time
  // a message box waits for the user.
  std::string failure;
  {
    ui::BusyPointer busy;
    // The move's transaction is over (rolled back on a failure) before anything is shown.
    try {
      moved = order_changes::move_to_warehouse(order_key_, chosen, destination);
    } catch (const vb::RuntimeError& e) {
      failure = e.description();
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  if (!failure.empty()) {
    ui::MsgBox("Não foi possível concluir a operação devido ao erro abaixo:\r\n\r\n" + failure,
               ui::vbOKOnly, core::kAppTitle);
    // The window stays open with its ticks and chosen warehouse, so the user can try again.
    return;
  }
  ui::MsgBox("Almoxarifados de empenho alterados com sucesso.", ui::vbOKOnly | ui::vbInformation,
             core::kAppTitle);
  // These items do not undo the move; the warning follows the success message. Codes are joined
  // with commas, so A1 and B2 read "A1, B2".
  if (!moved.unreserved.empty()) {
    std::string codes;
    for (const std::string& code : moved.unreserved) codes += (codes.empty() ? "" : ", ") + code;
    warn("Não há saldo em estoque no almoxarifado de destino para empenhar os itens: " + codes +
         ".");
  }
  Unload();
}

void frmPedvenda_Almx::cmdFechar_Click() { Unload(); }

}  // namespace sales
