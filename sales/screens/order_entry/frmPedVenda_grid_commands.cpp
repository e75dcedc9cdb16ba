// The commands beside the item grid: removing the selected lines (one with its question, a
// group after one question, never a group holding a kit line), moving a line up, the product's
// card and pictures and the import menu; and the events and layout settings of the item entry.
#include <set>

#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/order_entry_services.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

// A group removal takes each selected line once, in grid order: a line the removal refuses (a
// converted or invoiced quantity, a kit question answered No) stays, and the others go on.
// The selection is kept as records, so no cell of the lines is used to mark them.
void frmPedVenda::cmdRemover_Click() {
  ui::ReportSelectedRows& selected = rptItens.SelectedRows();
  // The count is tested first so that Row(0) is read only when a row is selected.
  if (selected.Count() == 0 || selected.Row(0).Record() == nullptr) {
    task_warning("Item não selecionado", "Selecione um item primeiro.");
    return;
  }
  // Copied out before the first removal, because RemoveProduto deletes records and repopulates the
  // grid while the selection belongs to the control.
  std::vector<ui::ReportRecord*> lines;
  for (int i = 0; i < selected.Count(); ++i)
    if (ui::ReportRecord* r = selected.Row(i).Record()) lines.push_back(r);
  // One kit line stops the whole group before any question is asked or any line removed. The test
  // looks only at the kit key, whatever ERP_PV_KIT_DEL_ALL says; a kit line selected alone goes on
  // to RemoveProduto, which applies that setting.
  if (lines.size() > 1) {
    for (const ui::ReportRecord* r : lines) {
      if (!vb::Trim(text(*r, item_col::KitChave)).empty()) {
        ui::MsgBox(
            "Ao menos um dos itens selecionados é oriundo de explosão de Kit, o que impede que "
            "haja remoção em grupo. Remova individualmente cada item desejado.",
            ui::vbOKOnly | ui::vbExclamation, kTitle);
        return;
      }
    }
  }
  if (lines.size() == 1) {
    // RemoveProduto takes a row position, so the record is mapped back to its row. A record that
    // has no row, or a line without a product key, ends the command silently.
    ui::ReportRow* row = rptItens.row_of(*lines[0]);
    if (row == nullptr || vb::Trim(text(*lines[0], item_col::ProdKey)).empty()) return;
    // Cleared before the removal so that it cannot be left pointing at a deleted record. It stays
    // cleared even if the user then answers No.
    pLinha_Alterada = nullptr;
    if (RemoveProduto(row->Index(), false)) {
      CalculaTotais(true);
      refresh_memo_texts();
    }
    return;
  }
  if (ui::MsgBox("Confirma remoção de todos os itens selecionados?", ui::vbYesNo | ui::vbQuestion,
                 kTitle) != ui::vbYes)
    return;
  // The set only answers whether a record is still to be removed. Its own order is by pointer, so
  // the grid order comes from scanning the rows below.
  std::set<const ui::ReportRecord*> marked;
  for (const ui::ReportRecord* r : lines)
    if (!vb::Trim(text(*r, item_col::ProdKey)).empty()) marked.insert(r);
  pLinha_Alterada = nullptr;
  // Each pass looks for the topmost marked row afresh, because a removal shifts the rows under it.
  // With rows 1 and 3 marked, removing 1 moves the other to 2, where the next pass finds it.
  while (!marked.empty()) {
    const ui::ReportRecord* next = nullptr;
    int position = -1;
    const ui::ReportRows& rows = rptItens.Rows();
    for (int i = 0; i < rows.Count() && next == nullptr; ++i) {
      if (marked.count(rows.Row(i).Record()) > 0) {
        next = rows.Row(i).Record();
        position = i;
      }
    }
    // Marked records that no longer have a row would never be found, and without this exit the
    // loop would not end.
    if (next == nullptr) break;
    // Unmarked before the attempt, so a refused line is not tried again and the pointer is not
    // looked up after its record is deleted. The set shrinks on each pass, which ends the loop.
    marked.erase(next);
    if (RemoveProduto(position, true)) {
      // A removed kit takes its other lines with it: they are no longer there to take.
      for (auto it = marked.begin(); it != marked.end();)
        it = rptItens.row_of(**it) == nullptr ? marked.erase(it) : std::next(it);
      // Run after each successful removal, so the totals match the grid even if a later line is
      // refused.
      CalculaTotais(true);
      refresh_memo_texts();
    }
  }
}

void frmPedVenda::cmdUP_Click() {
  ui::ReportRow* row = rptItens.FocusedRow();
  ui::ReportRecord* r = row == nullptr ? nullptr : row->Record();
  if (r == nullptr || vb::Trim(text(*r, item_col::ProdKey)).empty()) return;
  pLinha_Alterada = nullptr;  // the cells move, not the records
  // The position is narrowed to short, so it has to stay within 32767.
  Cls_CodeJock().RPT_Line_Up(rptItens, static_cast<short>(row->Index()));
}

void frmPedVenda::cmdProd_Detail_Click() {
  // The product card is an optional service and may be unset, so it is tested before the call.
  const auto& card = order_entry_services().product_card;
  if (!card) {
    ui::MsgBox("O cadastro de produtos não está disponível.", ui::vbOKOnly | ui::vbExclamation,
               kTitle);
    return;
  }
  // Opens the product in the entry field, not the line focused in the grid. The service receives
  // the product key, whereas the pictures service receives the code.
  card(oe::product_key_of_code(vb::Trim(perProduto.Code())));
}

void frmPedVenda::cmdProd_Fotos_Click() {
  const std::string code = vb::Trim(perProduto.Code());
  // A code that yields no product key is treated as no product selected, and this is checked
  // before the service itself.
  if (oe::product_key_of_code(code).empty()) {
    ui::MsgBox("Nenhum produto selecionado.", ui::vbOKOnly | ui::vbExclamation, kTitle);
    return;
  }
  const auto& pictures = order_entry_services().product_pictures;
  if (!pictures) {
    ui::MsgBox("As fotos do produto não estão disponíveis.", ui::vbOKOnly | ui::vbExclamation,
               kTitle);
    return;
  }
  pictures(code);
}

void frmPedVenda::cmdReferenciar_Click() { PopupMenu(mnuImportar); }

// Connects the controls to the form's methods. For a cell edit, RequestEdit may refuse to open the
// editor, ValueChanging checks the value and prices the line again, and ValueChanged updates the
// document totals. The handlers capture this, so none may run after the form is destroyed.
void frmPedVenda::wire_item_entry_events() {
  rptItens.RequestEdit = [this](ui::ReportRow& row, ui::ReportColumn& column, ui::ReportRecordItem&,
                                bool& cancel) { rptItens_RequestEdit(row, column, cancel); };
  rptItens.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                  ui::ReportRecordItem&, vb::Variant& value, bool& cancel) {
    rptItens_ValueChanging(row, column, value, cancel);
  };
  rptItens.ValueChanged = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                 ui::ReportRecordItem&) { rptItens_ValueChanged(row, column); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdUP.Click = [this] { cmdUP_Click(); };
  cmdProd_Detail.Click = [this] { cmdProd_Detail_Click(); };
  cmdProd_Fotos.Click = [this] { cmdProd_Fotos_Click(); };
  cmdReferenciar.Click = [this] { cmdReferenciar_Click(); };
  perCustomer.Reset = [this] { perCustomer_Reset(); };
  perProduto.Reset = [this] { perProduto_Reset(); };
  txtDiscount.KeyUp = [this](int&, int) { txtDiscount_KeyUp(); };
  // The busy pointer object lives until the handler returns, so it covers the whole recalculation.
  txtDiscount.LostFocus = [this] {
    ui::BusyPointer busy;
    txtDiscount_LostFocus();
  };
  txtProd_SellPrice.LostFocus = [this] { txtProd_SellPrice_LostFocus(); };
  txtQty.LostFocus = [this] { txtQty_LostFocus(); };
  // The ICMS, IPI and foreign price fields share the sell price handler, so a change to that
  // handler affects leaving any of these four fields.
  txtICMS.LostFocus = [this] { txtProd_SellPrice_LostFocus(); };
  txtIPI.LostFocus = [this] { txtProd_SellPrice_LostFocus(); };
  // Enter in the IPI field adds the item, as the add button does.
  txtIPI.KeyPress = [this](int& key) {
    if (key == ui::vbKeyReturn) cmdAdicionar_Click();
  };
  txtProd_Sell_Price_Extrangeiro.Change = [this] { txtProd_Sell_Price_Extrangeiro_Change(); };
  txtProd_Sell_Price_Extrangeiro.LostFocus = [this] { txtProd_SellPrice_LostFocus(); };
  // Selects the whole total on entry, so typing replaces it.
  txtTotal.GotFocus = [this] {
    txtTotal.SetSelStart(0);
    txtTotal.SetSelLength(static_cast<int>(txtTotal.Text().size()));
  };
  txtTotal.LostFocus = [this] { txtTotal_LostFocus(); };
  txtST_Valor.Change = [this] { txtST_Valor_Change(); };
  cmdICMS_ST.Click = [this] { cmdICMS_ST_Click(); };
  cmdRatear.Click = [this] { cmdRatear_Click(); };
  txtValor_Desconto.LostFocus = [this] { txtValor_Desconto_LostFocus(); };
  // The pointer t is captured by value, so each handler keeps its own text box; captured by
  // reference, it would refer to a loop variable that no longer exists.
  for (ui::TextBox* t : {&txtFrete, &txtDespAcess, &txtValor_Seguro})
    t->LostFocus = [this, t] { Local_Addition_LostFocus(*t); };
  for (ui::TextBox* t : {&txtFrete_Estrangeiro, &txtDespAcess_Estrangeiro})
    t->LostFocus = [this, t] { Foreign_Addition_LostFocus(*t); };
  txtCotacao_Moeda.Change = [this] { txtCotacao_Moeda_Change(); };
}

void frmPedVenda::lay_out_item_entry() {
  lblDIFAL.SetVisible(false);
  lblDIFAL.SetForeColor(ui::vbRed);
  // Both product buttons start disabled, and this method does not enable them again.
  for (ui::CommandButton* b : {&cmdProd_Detail, &cmdProd_Fotos}) b->SetEnabled(false);
  // Group removal in cmdRemover_Click depends on this, since it lets more than one row be
  // selected.
  rptItens.SetMultipleSelection(true);
}

}  // namespace sales
