/*
 * Looks up an order by number and branch, lists its items and lets the user record checked
 * quantities, locations and notes, or release the order. LoadOrder is the centre: it fills the
 * grid, keeps the order's key for the toolbar commands and enables the toolbar only when items are
 * found. Cell edits go through the single TxtCell editor or a memo dialog and are stored at once,
 * item by item, using a key in a zero-width column. Releasing or cancelling a release loads the
 * order again, since the quantities and row colours depend on it.
 */
#include "sales/screens/order_release/frmSell_Order_Conf.h"

#include "core/data/marn_generic_sql.h"
#include "core/screens/dialogs/frmMemo.h"
#include "core/screens/forms/branch_combo.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/mod_shared_branch.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "sales/order_release/order_release_store.h"
#include "sales/order_release/typed_numbers.h"
#include "sales/screens/order_release/order_release_entries.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "security/rights/Cls_Security.h"

namespace sales {
namespace {

constexpr const char* kFormName = "frmSell_Order_Conf";
constexpr const char* kLoaded = "#,###,###,##0.000#";
constexpr const char* kTyped = "#,###,##0.000";
constexpr ui::Color kWhite = ui::RGB(255, 255, 255);
constexpr ui::Color kLightRed = ui::RGB(255, 192, 192);

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

struct ToolbarEntry {
  const char* key;
  const char* caption;
  const char* right;  // none for "Detalhes"
  // Passed to the rights check along with the form name; null becomes an empty string there.
  const char* menu;
};
// The keys are compared as text in tbrPedidos_ButtonClick and used to find the buttons in
// Form_Load, so a renamed key must change in both this table and the click handler.
constexpr ToolbarEntry kButtons[] = {
    {"Detalhes", "Detalhes", nullptr, nullptr},
    {"Liberar", "&Liberar", "LIBERAR PEDIDO", nullptr},
    {"Liberacao_Cancelar", "Cancelar Lib.", "CANCELAR LIBERACAO PEDIDO", nullptr},
    {"Memo", "Obs. de NF", "OBS NOTA FISCAL", nullptr},
    {"Memo_Interna", "Obs. Internas", "OBS INTERNA PEDIDO", nullptr},
    {"Despacho", "Despacho", "ALTERAR DESPACHO", "mnuSellPedvenConf"},
};

}  // namespace

frmSell_Order_Conf::frmSell_Order_Conf() : ui::Form(kFormName) {
  set_mdi_child(true);
  SetCaption("Conferência e Liberação");
  lblTitulo.SetCaption(std::string(10, ' ') + "Conferência e Liberação");
  txtPedido.SetMaxLength(10);
  cmdAtualizar.SetToolTipText("Atualizar");
  for (const ToolbarEntry& b : kButtons) tbrPedidos.AddButton(-1, b.key, b.caption);
  lblConferido.SetBackColor(kWhite);
  lblPendente.SetBackColor(kLightRed);
  ui::Placement(*this)
      .wide(lblTitulo)
      .row()
      .field("Pedido de Venda:", txtPedido)
      .field("Filial:", cboFilial)
      .field(cmdAtualizar)
      .done()
      .wide(tbrPedidos)
      .wide(Grid)
      .field(TxtCell)
      .wide(panProduto)
      .row()
      .field(lblConferido)
      .field(lblPendente)
      .done()
      .buttons({cmdSair});
  txtPedido.GotFocus = [this] {
    txtPedido.SetSelStart(0);
    txtPedido.SetSelLength(static_cast<int>(vb::Len(txtPedido.Text())));
  };
  txtPedido.KeyPress = [this](int& key) { txtPedido_KeyPress(key); };
  txtPedido.LostFocus = [this] { txtPedido_LostFocus(); };
  cmdAtualizar.Click = [this] { cmdAtualizar_Click(); };
  Grid.Click = [this] { Grid_Click(); };
  Grid.DblClick = [this] { Grid_DblClick(); };
  // Enter acts as a double click on the current cell, and clearing the key keeps the grid from
  // handling it as well.
  Grid.KeyPress = [this](int& key) {
    if (key != ui::vbKeyReturn) return;
    key = 0;
    Grid_DblClick();
  };
  Grid.KeyUp = [this](int&, int) { show_product(); };
  TxtCell.KeyPress = [this](int& key) { TxtCell_KeyPress(key); };
  // Leaving the editor hides it without storing anything; only Enter commits a value.
  TxtCell.LostFocus = [this] { TxtCell.SetVisible(false); };
  tbrPedidos.ButtonClick = [this](ui::ToolbarButton& b) { tbrPedidos_ButtonClick(b.Key()); };
  cmdSair.Click = [this] { cmdSair_Click(); };
  TxtCell.SetVisible(false);
}

// Rights are set on each button, while the toolbar as a whole starts disabled. LoadOrder later
// switches only the whole toolbar, so it does not need to check the rights again.
void frmSell_Order_Conf::Form_Load() {
  mod_Shared::FillBranchCombo(cboFilial, false);
  ResetGrid();
  Cls_Security security;
  for (const ToolbarEntry& b : kButtons) {
    if (!b.right) continue;
    tbrPedidos.Button(b.key)->SetEnabled(
        security.HasFunctionAcess(b.right, kFormName, b.menu ? b.menu : ""));
  }
  // Every action needs the order of a successful search.
  tbrPedidos.SetEnabled(false);
}

// Leaves only the header row. The header list must follow the order of the column constants, as
// its position gives the column number; the last two columns have width 0 and hold the item and
// product keys.
void frmSell_Order_Conf::ResetGrid() {
  Grid.SetCols(kColumns);
  Grid.SetRows(1);
  Grid.SetFixedCols(0);
  const std::pair<const char*, int> headers[] = {{"Código", 1000},
                                                 {"Produto", 3200},
                                                 {"Qtde", 1000},
                                                 {"Faturado", 1000},
                                                 {"Liberado", 1000},
                                                 {"Conferido", 1000},
                                                 {"Localização", 2000},
                                                 {"Observações", 2000},
                                                 {"Acompanhamento", 2000},
                                                 {"", 0},
                                                 {"", 0}};
  int c = 0;
  for (const auto& [caption, width] : headers)
    Marn_Generic::SetGridHeader(Grid, caption, width, c++);
  for (int col : {kCodigo, kProduto, kObservacoes, kAcompanhamento})
    Grid.SetColAlignment(col, ui::flexAlignLeftCenter);
  // The range works only while the four quantity columns, from kQtde to kConferido, stay next to
  // each other.
  for (int col = kQtde; col <= kConferido; ++col)
    Grid.SetColAlignment(col, ui::flexAlignRightCenter);
  Grid.SetColAlignment(kLocalizacao, ui::flexAlignCenterCenter);
}

// Returns true only when items were found. The number is remembered before the search so that
// reload can repeat it, and the grid is emptied first so that a failed search leaves no old rows
// on screen.
bool frmSell_Order_Conf::LoadOrder(const std::string& number) {
  ResetGrid();
  panProduto.SetCaption("");
  last_number_ = number;
  const auto items = order_release::order_items(number, mod_Shared::BranchCodeOf(cboFilial));
  if (items.empty()) {
    warn("Pedido não encontrado.");
    Voq_Proc::SafeSetFocus(&txtPedido);
    txtPedido.SetSelStart(0);
    txtPedido.SetSelLength(static_cast<int>(vb::Len(txtPedido.Text())));
    tbrPedidos.SetEnabled(false);
    return false;
  }
  // The order key is taken from the first item, so the items returned must all belong to one
  // order.
  order_key_ = items.front().vivi_pkey;
  for (const auto& i : items) {
    // Row 0 is the header, so the count before growing is the index of the new row and the first
    // item lands in row 1.
    const int row = Grid.Rows();
    Grid.SetRows(row + 1);
    const std::string cells[kColumns] = {i.code,
                                         i.description,
                                         vb::Format(i.qty, kLoaded),
                                         vb::Format(i.invoiced, kLoaded),
                                         vb::Format(i.released, kLoaded),
                                         vb::Format(i.checked, kLoaded),
                                         i.location,
                                         i.memo,
                                         i.follow_up,
                                         i.seli_pkey,
                                         i.prod_pkey};
    for (int c = 0; c < kColumns; ++c) Grid.SetTextMatrix(row, c, cells[c]);
    // Red marks a difference between checked and released: 5 of 5 is white, 3 of 5 is red.
    paint(row, i.checked == i.released);
  }
  tbrPedidos.SetEnabled(true);
  return true;
}

// The current cell is saved and put back around the painting, so that colouring a row does not
// move the user's position in the grid.
void frmSell_Order_Conf::paint(int row, bool checked_matches) {
  const int keep_row = Grid.Row(), keep_col = Grid.Col();
  mod_Shared::PaintGridRow(Grid, row, 0, checked_matches ? kWhite : kLightRed, false, -1);
  Grid.SetRow(keep_row);
  Grid.SetCol(keep_col);
}

// The number is padded to ten digits before searching, so "123" is looked up as "0000000123".
void frmSell_Order_Conf::txtPedido_KeyPress(int& KeyAscii) {
  if (KeyAscii != ui::vbKeyReturn) return;
  KeyAscii = 0;
  txtPedido.SetText(Voq_Proc::ZeroFill(vb::Trim(txtPedido.Text()), 10));
  cmdAtualizar_Click();
}

// Pads here too, because the update button searches for the text exactly as it stands.
void frmSell_Order_Conf::txtPedido_LostFocus() {
  txtPedido.SetText(Voq_Proc::ZeroFill(vb::Trim(txtPedido.Text()), 10));
}

void frmSell_Order_Conf::cmdAtualizar_Click() {
  if (LoadOrder(txtPedido.Text())) Voq_Proc::SafeSetFocus(&Grid);
}

// The header row or a row outside the grid clears the caption, so it never names a product that is
// not selected.
void frmSell_Order_Conf::show_product() {
  const int row = Grid.Row();
  if (row < 1 || row >= Grid.Rows()) {
    panProduto.SetCaption("");
    return;
  }
  panProduto.SetCaption(vb::Trim(Grid.TextMatrix(row, kCodigo)) + " - " +
                        vb::Trim(Grid.TextMatrix(row, kProduto)));
}

void frmSell_Order_Conf::Grid_Click() { show_product(); }

// The column decides the edit: checked quantity and location open the cell editor, the two note
// columns open the memo dialog, and the rest do nothing.
void frmSell_Order_Conf::Grid_DblClick() {
  const int row = Grid.Row(), col = Grid.Col();
  if (row < 1 || row >= Grid.Rows()) return;
  if (col == kConferido) {
    mod_General_Trevandolio::ShowGridCellEditor(Grid, TxtCell, kConferido, {}, true);
    TxtCell.SetText(vb::UCase(TxtCell.Text()));
    // The whole value is selected so that typing replaces it.
    TxtCell.SetSelStart(0);
    TxtCell.SetSelLength(static_cast<int>(vb::Len(TxtCell.Text())));
  } else if (col == kLocalizacao) {
    // From the second item on, a location above is offered for the next shelf of the same run.
    const std::string above = row > 1 ? vb::Trim(Grid.TextMatrix(row - 1, kLocalizacao)) : "";
    mod_General_Trevandolio::ShowGridCellEditor(Grid, TxtCell, kLocalizacao, vb::UCase(above),
                                                above.empty());
  } else if (col == kObservacoes || col == kAcompanhamento) {
    open_item_text(col);
  }
}

// On OK the trimmed text goes both to the grid and to the item's record, so no reload is needed.
// The item key comes from the row's hidden column.
void frmSell_Order_Conf::open_item_text(int column) {
  const int row = Grid.Row();
  const bool memo = column == kObservacoes;
  frmMemo dialog;
  dialog.Load();
  dialog.SetCaption(memo ? "Observações do Item" : "Acompanhamento do Item");
  dialog.txtMemo.SetText(Grid.TextMatrix(row, column));
  dialog.ShowModal();
  if (dialog.Sucess()) {
    const std::string text = vb::Trim(dialog.txtMemo.Text());
    Grid.SetTextMatrix(row, column, text);
    order_release::set_item_text(
        Grid.TextMatrix(row, kSeliPkey),
        memo ? order_release::ItemText::Memo : order_release::ItemText::FollowUp, text);
  }
  // The dialog may already have unloaded itself on closing, so it is unloaded only if still
  // loaded.
  if (dialog.loaded()) dialog.Unload();
}

void frmSell_Order_Conf::TxtCell_KeyPress(int& KeyAscii) {
  // One text box serves two columns, so its Tag must hold the number of the column being edited;
  // the filter and the commit both depend on it.
  const int column = static_cast<int>(vb::Val(TxtCell.Tag()));
  if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    TxtCell.SetVisible(false);
    return;
  }
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    TxtCell.SetText(vb::Trim(TxtCell.Text()));
    if (column == kConferido)
      commit_checked(Grid.Row());
    else if (column == kLocalizacao)
      commit_location(Grid.Row());
    else
      Voq_Proc::SafeSetFocus(&Grid);
    return;
  }
  // Locations accept any character. The quantity filter lets through digits, both decimal
  // separators and backspace, but pasted text does not pass through it, so commit_checked tests
  // the value again.
  if (column != kConferido) return;
  const bool digit = KeyAscii >= '0' && KeyAscii <= '9';
  if (!digit && KeyAscii != '.' && KeyAscii != ',' && KeyAscii != ui::vbKeyBack) KeyAscii = 0;
}

// Checks run from format to sign, released quantity and unit of measure, and the first failure
// ends the commit with nothing stored. The editor then stays open with its text selected for
// retyping.
void frmSell_Order_Conf::commit_checked(int row) {
  const std::string text = TxtCell.Text();
  auto refuse = [this](const char* message) {
    warn(message);
    Voq_Proc::SafeSetFocus(&TxtCell);
    TxtCell.SetSelStart(0);
    TxtCell.SetSelLength(static_cast<int>(vb::Len(TxtCell.Text())));
  };
  if (text.empty() || !vb::IsNumeric(db::Value(text)))
    return refuse("O saldo conferido deve ser um valor numérico!");
  const std::string checked = order_release::cut_two_decimals(text);
  const double value = vb::Val(checked);
  if (value < 0) return refuse("O saldo conferido não pode ser negativo.");
  // The released quantity is cut in the same way as the typed one, so extra decimals cannot make
  // them differ. Typed 2.567 against released 2.569 compares 2.56 with 2.56: it is accepted and
  // the row turns white.
  const double released = vb::Val(order_release::cut_two_decimals(Grid.TextMatrix(row, kLiberado)));
  if (released < value) return refuse("O saldo conferido não pode ser superior a saldo liberado!");
  // Some units take whole numbers only, so 2.5 is refused for a product sold by such a unit even
  // when 3 are released.
  if (!products::Cls_Product().Get_Aceita_Qtde_Fracionada_ByCode(
          vb::Trim(Grid.TextMatrix(row, kCodigo)), value)) {
    return refuse(
        "A Unidade de Medida deste produto não aceita quantidades fracionadas, somente "
        "inteiros.");
  }
  TxtCell.SetVisible(false);
  Grid.SetCol(kConferido);
  // The cell shows what was typed; the item keeps its first two decimals.
  const auto typed =
      Marn_Generic::sql_number_text(db::Value(text), 2, Marn_Generic::DecimalsRule::KeepAll);
  // For a typed 2.567 the cell shows all three decimals while set_checked receives 2.56; the cut
  // text is displayed only if the typed text yields no number.
  Grid.SetTextMatrix(row, kConferido, vb::Format(vb::Val(typed.value_or(checked)), kTyped));
  order_release::set_checked(Grid.TextMatrix(row, kSeliPkey), checked);
  paint(row, released == value);
  Voq_Proc::SafeSetFocus(&Grid);
}

// The trimmed text is stored without further checks, and an empty text clears the location.
void frmSell_Order_Conf::commit_location(int row) {
  const std::string text = vb::Trim(TxtCell.Text());
  TxtCell.SetVisible(false);
  Grid.SetCol(kLocalizacao);
  Grid.SetTextMatrix(row, kLocalizacao, text);
  order_release::set_location(Grid.TextMatrix(row, kSeliPkey), text);
  Voq_Proc::SafeSetFocus(&Grid);
}

// Uses the number of the last search rather than the text box, which the user may have changed
// since.
void frmSell_Order_Conf::reload() { LoadOrder(last_number_); }

// Serves both order notes. The text is read from the store each time it opens, because the grid
// does not hold it, and is written back trimmed only after OK.
void frmSell_Order_Conf::edit_order_text(bool internal) {
  const auto which =
      internal ? order_release::OrderText::InternalMemo : order_release::OrderText::InvoiceMemo;
  frmMemo dialog;
  dialog.Load();
  dialog.SetCaption(std::string(internal ? "Observação Internas do Pedido de Venda "
                                         : "Observação de Nota Fiscal do Pedido de Venda ") +
                    txtPedido.Text());
  dialog.txtMemo.SetText(order_release::order_text(order_key_, which));
  dialog.ShowModal();
  if (dialog.Sucess())
    order_release::set_order_text(order_key_, which, vb::Trim(dialog.txtMemo.Text()));
  if (dialog.loaded()) dialog.Unload();
}

void frmSell_Order_Conf::tbrPedidos_ButtonClick(const std::string& key) {
  // Without a loaded order there is no key for the commands to work on.
  if (order_key_.empty()) return;
  if (key == "Detalhes") {
    order_release::show_order_read_only(order_key_);
  } else if (key == "Liberar") {
    // The grid is loaded again only when the release reports success; the cancel branch works the
    // same way. The other commands change nothing that LoadOrder needs to refresh.
    if (Cls_Sell_Order().Liberate_Sell_Order(order_key_)) reload();
  } else if (key == "Liberacao_Cancelar") {
    if (Cls_Sell_Order().Cancel_Liberate_Sell_Order(order_key_)) reload();
  } else if (key == "Memo" || key == "Memo_Interna") {
    edit_order_text(key == "Memo_Interna");
  } else if (key == "Despacho") {
    order_release::show_order_dispatch(order_key_);
  }
}

void frmSell_Order_Conf::cmdSair_Click() { Unload(); }

}  // namespace sales
