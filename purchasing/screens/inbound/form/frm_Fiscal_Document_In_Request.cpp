/*
 * Leads the user through two pages, from a supplier's open orders to the quantities to receive.
 * VoqLoad_BuyOrders must come first, because it fills the order list and keeps the document key
 * that cmdAvancar_Click passes on when it loads the pending items. cmdConcluir_Click then checks
 * the grid and copies the order terms into the public fields. Both ways out hide the form instead
 * of unloading it, so the caller can still read Sucess, the terms and the grid rows.
 */
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In_Request.h"

#include "core/data/marn_generic_sql.h"
#include "core/session/app_title.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/form_store/inbound_form_store.h"

namespace purchasing::inbound {
namespace {

constexpr int kOrdersPage = 0;
constexpr int kItemsPage = 1;

// Turns a cell's displayed text, with its separators, back into a number for checks and
// arithmetic.
double grid_number(const std::string& text) {
  return vb::Val(Marn_Generic::SqlNumber(vb::Variant(text), 2));
}

}  // namespace

frm_Fiscal_Document_In_Request::frm_Fiscal_Document_In_Request()
    : ui::Form("frm_Fiscal_Document_In_Request") {
  SetCaption(kCaption);
  tabPaginas.SetTabCaption(kOrdersPage, "Pedidos de Compra");
  tabPaginas.SetTabCaption(kItemsPage, "Itens a Receber");
  lvwBuy.SetCheckboxes(true);
  lvwBuy.SetFullRowSelect(true);
  lvwBuy.AddColumn(-1, "", "Pedido", 1800);
  lvwBuy.AddColumn(-1, "", "Data", 1400);
  // Zero width hides the order key, which marked_orders later reads as SubItems(2).
  lvwBuy.AddColumn(-1, "", "", 0);

  // Captions and widths follow the order of Col, so a new column needs an entry at the same place
  // in both arrays. The columns from kZero on have no caption and no width: they carry rates and
  // keys for whoever reads the grid.
  static const char* kCaptions[kColumns] = {"SEL",
                                            "Código",
                                            "Produto",
                                            "Pedido",
                                            "Entrega",
                                            "Unitário",
                                            "Qtde Pedida",
                                            "Qtde Pendente",
                                            "Receber",
                                            "Peso Líq Unitário",
                                            "Peso Líq Total",
                                            "",
                                            "",
                                            "",
                                            "",
                                            "",
                                            "",
                                            "",
                                            ""};
  static const int kWidths[kColumns] = {500,  1400, 3600, 1000, 1100, 1300, 1200, 1300, 1100, 1300,
                                        1300, 0,    0,    0,    0,    0,    0,    0,    0};
  for (int c = 0; c < kColumns; ++c) {
    Grid.SetTextMatrix(0, c, kCaptions[c]);
    Grid.SetColWidth(c, kWidths[c]);
  }
  Grid.SetFixedCols(0);
  for (int c : {kUnitario, kQtdePedida, kQtdePendente, kReceber, kPesoUnit, kPesoTotal})
    Grid.SetColAlignment(c, ui::flexAlignRightCenter);
  // The mark and the quantity to receive are the two columns open to typing; the rest show what
  // the order says or what is calculated from it.
  Grid.SetColEdit(kSel, ui::CellEdit::Free);
  Grid.SetColEdit(kReceber, ui::CellEdit::Free);
  Grid.ValidateCell = [this](int row, int col, std::string& text, bool& accept) {
    if (col == kSel) {
      // Whatever the user types becomes exactly "x", and blanks become empty, because
      // cmdConcluir_Click compares the cell with "x".
      text = vb::Trim(text).empty() ? "" : "x";
      return;
    }
    if (col != kReceber) return;
    // A cleared cell counts as 0 instead of being refused as not numeric.
    const std::string typed = vb::Trim(text).empty() ? "0" : vb::Trim(text);
    if (!vb::IsNumeric(vb::Variant(typed)) || grid_number(typed) < 0) {
      message("O valor preenchido é inválido para este campo.", ui::vbExclamation);
      accept = false;
      return;
    }
    // The row is rewritten from the parsed number, so text and weight agree: 3 units of 2.5 each
    // give a total weight of 7.5.
    const double qty = grid_number(typed);
    text = vb::Format(qty, "#,##0.000#");
    // The weight follows the quantity.
    Grid.SetTextMatrix(row, kPesoTotal,
                       vb::Format(qty * grid_number(Grid.TextMatrix(row, kPesoUnit)), "#,##0.000"));
  };
  Grid.DblClick = [this] {
    // Row 0 is the heading and has no mark to toggle. The column does not matter: a double click
    // anywhere on an item row switches its mark.
    if (Grid.Row() < 1) return;
    Grid.SetTextMatrix(Grid.Row(), kSel, Grid.TextMatrix(Grid.Row(), kSel) == "x" ? "" : "x");
  };

  ui::Placement form(*this);
  form.field("Fornecedor:", panFornecedor)
      .wide(tabPaginas)
      .buttons({cmdVoltar, cmdAvancar, cmdConcluir, cmdCancelar});
  ui::Placement(tabPaginas, kOrdersPage).wide(lvwBuy);
  ui::Placement(tabPaginas, kItemsPage).wide(Grid);
  cmdAvancar.Click = [this] { cmdAvancar_Click(); };
  cmdVoltar.Click = [this] { cmdVoltar_Click(); };
  cmdConcluir.Click = [this] { cmdConcluir_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  show_page(kOrdersPage);
}

int frm_Fiscal_Document_In_Request::message(const std::string& text, int buttons) {
  return ui::MsgBox(text, buttons, core::kAppTitle);
}

void frm_Fiscal_Document_In_Request::show_page(int page) {
  tabPaginas.SetTab(page);
  // Finishing is possible from the items page alone. After going back, the button that leads there
  // again is cmdAvancar, which rebuilds the grid, so marks and typed quantities are lost.
  cmdVoltar.SetEnabled(page == kItemsPage);
  cmdAvancar.SetEnabled(page == kOrdersPage);
  cmdConcluir.SetEnabled(page == kItemsPage);
}

void frm_Fiscal_Document_In_Request::VoqLoad_BuyOrders(const std::string& dist_pkey,
                                                       const std::string& fiin_pkey) {
  // Kept for cmdAvancar_Click, which needs the same document key to work out the pending items.
  fiin_pkey_ = fiin_pkey;
  panFornecedor.SetCaption(form_store::supplier_record(dist_pkey).name);
  lvwBuy.ClearItems();
  for (const form_store::OpenOrder& order : form_store::open_orders(dist_pkey, fiin_pkey)) {
    ui::ListItem& entry = lvwBuy.AddItem(-1, "", order.numero);
    entry.SetSubItems(1, order.registro ? vb::Format(*order.registro, "dd/MM/yyyy") : "");
    entry.SetSubItems(2, order.key);
  }
  show_page(kOrdersPage);
}

std::vector<std::string> frm_Fiscal_Document_In_Request::marked_orders() const {
  std::vector<std::string> keys;
  // The const_cast lets this const method reach the list's accessors; the list is only read. Items
  // count from 1, and the keys come out in list order.
  auto& list = const_cast<ui::ListView&>(lvwBuy);
  for (int i = 1; i <= list.ItemCount(); ++i)
    if (list.Item(i).Checked()) keys.push_back(list.Item(i).SubItems(2));
  return keys;
}

void frm_Fiscal_Document_In_Request::cmdAvancar_Click() {
  const std::vector<std::string> orders = marked_orders();
  // Stops before the grid is touched, so rows loaded earlier stay as they are.
  if (orders.empty()) {
    message("Selecione ao menos um pedido de compra.", ui::vbExclamation);
    return;
  }
  // Drops the items of an earlier pass, so changing the marked orders never mixes two selections.
  Grid.SetRows(1);
  for (const form_store::OrderItemRow& item : form_store::pending_items(orders, fiin_pkey_)) {
    const int r = Grid.Rows();
    Grid.SetRows(r + 1);
    // The cells must stand in the order of Col. Quantity to receive and total weight start at zero
    // and the mark starts empty, so nothing is received until the user fills in both.
    const std::string cells[kColumns] = {
        "",
        item.codigo,
        item.descricao,
        item.pedido,
        item.entrega ? vb::Format(*item.entrega, "dd/MM/yyyy") : "",
        vb::Format(item.unitario, "#,##0.000000"),
        vb::Format(item.qtde_pedida, "#,##0.000#"),
        vb::Format(item.qtde_pendente, "#,##0.000#"),
        vb::Format(0, "#,##0.000#"),
        vb::Format(item.peso_unitario, "#,##0.000"),
        vb::Format(0, "#,##0.000"),
        "0",
        vb::Format(item.icms_rate, "0.00"),
        vb::Format(item.icms_reduction, "0.00"),
        vb::Format(item.ipi_rate, "0.00"),
        vb::Format(item.icms_st, "0.00"),
        item.prod_pkey,
        item.buoi_pkey,
        item.buyo_pkey};
    for (int c = 0; c < kColumns; ++c) Grid.SetTextMatrix(r, c, cells[c]);
  }
  show_page(kItemsPage);
}

void frm_Fiscal_Document_In_Request::cmdVoltar_Click() { show_page(kOrdersPage); }

void frm_Fiscal_Document_In_Request::cmdConcluir_Click() {
  bool any = false;
  // One row must have both the mark and a quantity above zero; a mark on one row and a quantity on
  // another do not count. The loop stops at the first match.
  for (int r = 1; r < Grid.Rows() && !any; ++r)
    any = Grid.TextMatrix(r, kSel) == "x" && grid_number(Grid.TextMatrix(r, kReceber)) > 0;
  if (!any) {
    message(kNothingChosen, ui::vbExclamation);
    return;
  }
  // The lookup starts from the orders ticked on the first page, not from the rows marked "x", and
  // gives one set of terms for the whole document.
  const form_store::OrderTerms terms =
      form_store::order_terms(form_store::first_order_by_item(marked_orders()));
  Moty_Pkey = terms.moty_pkey;
  Almx_Pkey = terms.almx_pkey;
  Acpo_Pkey = terms.acpo_pkey;
  Tall_Fkey = terms.tall_pkey;
  Cafl_Fkey = terms.cafl_pkey;
  Centros_Custo = terms.centros_custo;
  Sucess = true;
  Hide();
}

void frm_Fiscal_Document_In_Request::cmdCancelar_Click() {
  // The terms of an earlier confirmation are not cleared here, so the caller must test Sucess
  // before reading them.
  Sucess = false;
  Hide();
}

}  // namespace purchasing::inbound
