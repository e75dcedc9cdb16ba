/*
 * Lets the user edit the quantity, unit price and cancelled quantity of a sales order's items and
 * applies the changes together. Loading copies the items into the grid in the order they are held;
 * each edit is checked against the other cells of its row before the grid takes it. Confirming
 * reads the cells back into a copy of the loaded items by position, applies that copy and closes
 * the form. The rows and the held items must therefore stay in step from loading to saving.
 */
#include "sales/screens/order_changes/frmPedVenda_AlterItens.h"

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_release/typed_numbers.h"
#include "security/rights/Cls_Security.h"

namespace sales {
namespace {

constexpr const char* kFormName = "frmPedVenda_AlterItens";
// Shows at least two decimals and at most four.
constexpr const char* kQuantity = "#,###,##0.00##";
constexpr const char* kQtyRefused =
    "Quantidade Inválida. A quantidade deve ser um valor numérico > 0 e >= (Faturado + "
    "Cancelado).";
constexpr const char* kCancelledRefused =
    "Quantidade Inválida. A quantidade cancelada deve ser um valor numérico >= 0 e <= (Qtde - "
    "Faturado)";
constexpr const char* kPriceRefused =
    "Preço Inválido. O preço unitário deve ser um valor numérico > 0.";

vb::Currency cell(ui::ReportRecord& r, int column) {
  return Cls_CodeJock::cell_number(&r.Item(column));
}

}  // namespace

namespace order_changes {
// Tells the user about the refusal itself, so a caller just stops when it gets false. The right is
// looked up under this form's name.
bool may_change_balances() {
  if (Cls_Security().HasFunctionAcess("ALTERAR SALDOS DO PEDIDO", kFormName)) return true;
  ui::MsgBox("Você não possui permissão para alterar os saldos do pedido de venda.",
             ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  return false;
}
}  // namespace order_changes

frmPedVenda_AlterItens::frmPedVenda_AlterItens() : ui::Form(kFormName) {
  SetCaption("Pedido de Venda - Manutenção de Saldos");
  Label1.SetCaption(
      "Esta tela permite manipular de maneira direta e livre os saldos do pedido de venda, "
      "sendo possível aumentá-los, diminuí-los ou mesmo cancelar de forma unitária e item a "
      "item. Esse recurso deve ser usado com critério e com supervisão, não sendo possível "
      "desfazer de forma automática uma alteração mal sucedida.");
  ui::Placement(*this)
      .wide(grpLabel)
      .row()
      .field(lblLabel, panPedido)
      .field(panCliente)
      .done()
      .wide(rptItens)
      .buttons({cmdAlterar, cmdFechar});
  ui::Placement(grpLabel).wide(Label1);
  rptItens.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                  ui::ReportRecordItem&, vb::Variant& value, bool& cancel) {
    rptItens_ValueChanging(row, column, value, cancel);
  };
  cmdAlterar.Click = [this] { cmdAlterar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmPedVenda_AlterItens::Form_Load() { Voq_Proc::CenterForm(*this); }

// Call it before the user can save: it sets the order key, the held items and the header that
// cmdAlterar_Click sends. Rows and columns are cleared first, so a second call does not pile up on
// the first.
void frmPedVenda_AlterItens::VoqLoad(const std::string& vivi_pkey) {
  order_key_ = vivi_pkey;
  items_ = order_changes::order_items(vivi_pkey);
  const bool ruvo = Session().DatabaseUpper() == "RUVO";
  rptItens.Records().DeleteAll();
  rptItens.Columns().DeleteAll();
  const struct {
    const char* title;
    int width, alignment;
    bool editable;
  } columns[] = {{"Código", 15, ui::vbLeftJustify, false},
                 {"Produto", 30, ui::vbLeftJustify, false},
                 {"UN", 5, ui::vbCenter, false},
                 {"Qtde", 10, ui::vbRightJustify, true},
                 {"Unitário", 10, ui::vbRightJustify, true},
                 {"Faturado", 10, ui::vbRightJustify, false},
                 {"Cancelado", 10, ui::vbRightJustify, true},
                 {"Almoxarifado Atual", 20, ui::vbLeftJustify, false}};
  int i = 0;
  for (const auto& c : columns) {
    ui::ReportColumn& col = rptItens.Columns().Add(i++, c.title, c.width, true);
    col.SetAlignment(c.alignment);
    col.SetEditable(c.editable);
  }
  // The price column is shown in one installation. In the others it is hidden but its cell is
  // still filled, so saving reads back the loaded price.
  rptItens.Columns().Column(kUnitario).SetVisible(ruvo);
  rptItens.SetAllowEdit(true);
  for (const order_changes::OrderItem& item : items_) {
    ui::ReportRecord& r = rptItens.Records().Add();
    r.AddItem(item.code);
    r.AddItem(item.description);
    r.AddItem(item.unit);
    // These four must follow the column order Qtde, Unitário, Faturado, Cancelado, because cells
    // are later found by position.
    for (const vb::Currency& q : {item.qty, item.price, item.invoiced, item.cancelled}) {
      ui::ReportRecordItem& cell = r.AddItem(vb::Variant(q));
      if (&q != &item.price) cell.SetCaption(vb::Format(vb::Variant(q), kQuantity));
    }
    r.AddItem(item.warehouse);
    // The three keys sit past the eight columns, so the record carries them without the grid
    // showing them.
    r.AddItem(item.seli_pkey);
    r.AddItem(item.almx_pkey);
    r.AddItem(item.prod_pkey);
  }
  if (const auto h = order_changes::order_header(vivi_pkey)) {
    header_ = *h;
    panPedido.SetCaption(h->number);
    panCliente.SetCaption(h->customer_alias);
  }
  Cls_CodeJock().Destacar_Colunas_Editaveis(rptItens, -1, false, false);
  rptItens.Populate();
}

// Checks an edit before it lands in the cell. A bad value is answered with a dialog and `cancel`;
// a good one is replaced through `value` by its cut form. The limits come from the row's current
// cells, so earlier unsaved edits count.
void frmPedVenda_AlterItens::rptItens_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                                                    vb::Variant& value, bool& cancel) {
  ui::ReportRecord* r = row.Record();
  if (r == nullptr) return;
  const std::string typed = vb::Trim(value.text_or_empty());
  const bool numeric = !typed.empty() && vb::IsNumeric(db::Value(typed));
  // The limits are tested on the cut value, so 0.009 becomes 0.00 and is refused as a quantity
  // even though the typed number is above zero.
  const vb::Currency v = order_release::cut_two_decimals_value(typed);
  const int col = column.ItemIndex();
  bool ok = numeric;
  const char* refusal = nullptr;
  if (col == kQtde) {
    // The quantity must cover what is already invoiced and cancelled: with 3 invoiced and 2
    // cancelled, 5 is accepted and 4 refused.
    ok = ok && v > vb::Currency{} && v >= cell(*r, kFaturado) + cell(*r, kCancelado);
    refusal = kQtyRefused;
  } else if (col == kCancelado) {
    // One installation cancels up to the whole quantity, whatever was invoiced.
    const vb::Currency limit = Session().DatabaseUpper() == "TRELMO"
                                   ? cell(*r, kQtde)
                                   : cell(*r, kQtde) - cell(*r, kFaturado);
    ok = ok && v >= vb::Currency{} && v <= limit;
    refusal = kCancelledRefused;
  } else if (col == kUnitario) {
    ok = ok && v > vb::Currency{};
    refusal = kPriceRefused;
  } else {
    // Other columns carry no rule, so their values pass unchanged.
    return;
  }
  if (!ok) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Valor Inválido", refusal, "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, 1, 1, 3);
    cancel = true;
    return;
  }
  // The cell keeps the value cut to two decimals and shows the digits typed.
  const auto exact =
      Marn_Generic::sql_number_text(db::Value(typed), 4, Marn_Generic::DecimalsRule::KeepAll);
  value = vb::Variant(v);
  // If no exact text can be made from the typed value, the caption falls back to zero.
  r->Item(col).SetCaption(vb::Format(vb::Variant(vb::Val(exact.value_or("0"))), kQuantity));
}

// Confirmation comes first, then the user's right, and nothing is written until both pass. The
// right is checked at saving, so having the form open is not enough.
void frmPedVenda_AlterItens::cmdAlterar_Click() {
  if (ui::MsgBox("Confirma alteração nos saldos?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  if (!order_changes::may_change_balances()) return;
  // Works on a copy, so items_ keeps the loaded values. Fields the grid does not edit, such as the
  // invoiced quantity and the keys, travel unchanged from loading.
  order_changes::Change change{order_key_, header_, items_};
  // Row i is taken to be item i, with no comparison of keys. Sorting or removing records
  // themselves would write one item's quantities to another; the double bound just prevents
  // reading past either list.
  for (int i = 0; i < rptItens.Records().Count() && i < static_cast<int>(change.items.size());
       ++i) {
    ui::ReportRecord& r = rptItens.Records().Record(i);
    order_changes::OrderItem& item = change.items[i];
    item.qty = cell(r, kQtde);
    item.price = cell(r, kUnitario);
    item.cancelled = cell(r, kCancelado);
  }
  // The change is applied before the work is ended and success is announced. If applying throws,
  // the lines below are skipped: no success message appears and the form is not unloaded.
  const order_changes::Applied applied = order_changes::apply_change(change);
  Marn_Generic::EndWork();
  ui::MsgBox("Saldos atualizados com sucesso.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  // A failed reservation does not undo the change; the balances are already updated, and the user
  // is told which item codes remain unreserved, as in "A1, B2".
  if (!applied.unreserved.empty()) {
    std::string codes;
    for (const std::string& c : applied.unreserved) codes += (codes.empty() ? "" : ", ") + c;
    ui::MsgBox("Não foi possível reservar em estoque o saldo em aberto dos itens: " + codes + ".",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  }
  // The form closes after the warning too, so held items that no longer match the saved order
  // cannot be submitted again.
  Unload();
}

void frmPedVenda_AlterItens::cmdFechar_Click() { Unload(); }

}  // namespace sales
