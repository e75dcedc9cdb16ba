/*
 * Runs the sales return screen: it finds a sale, lists what can still come back, lets the user
 * mark rows and correct quantities, and keeps the balance against goods taken in exchange. The
 * grid and the exchange list hold the working data as formatted text, which read_number turns back
 * into numbers. Each change to a mark, a quantity or an exchange line ends in Calcula_Saldo, which
 * recomputes both totals. sale_key_ ties the screen to the sale found; Limpar_Tela empties it, and
 * generating is refused while it is empty.
 */
#include "invoicing/screens/returns/frmDocument_Out_Return.h"

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "invoicing/screens/nfse/nfse_document_list.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing {
namespace {

constexpr ui::Color kEditableCell = 0xE0E0E0;
constexpr ui::Color kButtonFace = 0x8000000F;
constexpr ui::Color kLightYellow = 0xC0FFFF;

void exclaim(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}
std::string standard(double v) { return vb::Format(v, "Standard"); }
std::string currency(vb::Currency v) { return vb::Format(db::Value(v), "Currency"); }

}  // namespace

// Val takes only a period as the decimal separator, so the text passes through SqlNumber first.
// Amounts read back from the grid and the exchange list come through here as well as typed
// quantities.
double frmDocument_Out_Return::read_number(const std::string& text) {
  return vb::Val(Marn_Generic::SqlNumber(db::Value(vb::Trim(text)), 2));
}

frmDocument_Out_Return::frmDocument_Out_Return() : ui::Form("frmDocument_Out_Return") {
  SetCaption("Devolução de Venda");
  SetKeyPreview(true);
  lay_out();
  wire();
}

void frmDocument_Out_Return::lay_out() {
  tabDevo.SetTabCaption(0, "&Dados do Documento");
  tabDevo.SetTabCaption(1, "&Itens da Devolução");
  tabDevo.SetTabCaption(2, "&Observações NF Devolução");
  tabDevo.SetTabCaption(3, "Troca de Mercadorias");
  // Both panels carry the control name panTotalDevolvido, so the index is what tells them apart.
  // Calcula_Saldo writes the same amount to both.
  panTotalDevolvido_0.SetIndex(0);
  panTotalDevolvido_1.SetIndex(1);
  txtDocu_Numb.SetMaxLength(10);
  txtCust_Docu_Numb.SetMaxLength(10);
  txtMemo.SetMultiLine(true);
  TxtCell.SetVisible(false);
  dtpCust_Date.SetCheckBox(true);  // no date until the customer's note has one
  for (ui::Panel* p : {&panTotalProdutos, &panBaseICMS, &panValorIcms, &panValorIPI, &panFrete,
                       &panTotalNota, &panTotalItens, &panTotalDevolvido_0, &panTotalSaida,
                       &panTotal_Saida_Geral, &panTotalDevolvido_1})
    p->SetAlignment(ui::vbRightJustify);

  ui::Placement form(*this);
  form.row().field("&Série", cboSerie).field("&Número", txtDocu_Numb).done().wide(tabDevo);
  form.buttons({cmdDetail, cmdGerar, cmdCancel});

  ui::Placement general(tabDevo, 0);
  general.wide(fraVenda);
  ui::Placement sale(fraVenda);
  sale.row().field("Cliente", panCust_Code).field(panCust_Desc);
  sale.row().field("Emissão", panEmissao).field("Produtos", panTotalProdutos);
  sale.row().field("Base ICMS", panBaseICMS).field("Valor ICMS", panValorIcms);
  sale.row().field("Valor IPI", panValorIPI).field("Frete", panFrete);
  sale.field("Total da Nota", panTotalNota);
  general.field("Movimento da Nota de  Devolução", cboMoty_Devo).wide(fraTipo).field(chkTroca);
  ui::Placement kind(fraTipo);
  kind.field(optImprimir).field(optCliente);
  kind.row().field("Número da Nota", txtCust_Docu_Numb).field("Emissão", dtpCust_Date);

  ui::Placement items(tabDevo, 1);
  items.wide(lblItens).wide(Grid).field(TxtCell);
  items.row().field("Total de Itens", panTotalItens).field("Total Devovido", panTotalDevolvido_0);

  ui::Placement memo(tabDevo, 2);
  memo.wide(txtMemo);

  ui::Placement exchange(tabDevo, 3);
  exchange.field("Movimento Venda", cboTipoMovimento)
      .row()
      .field("Série", cboVenda_Serie)
      .field("Vendedor", cboVendedor)
      .done()
      .field("Produto Retirado", perProdutos_Saida)
      .row()
      .field("Qtde Retirada", txtQtde_Saida)
      .field("Preço Unitário", txtPreco_Saida)
      .field("Valor Total", panTotalSaida)
      .done()
      .buttons({cmdAdd_Saida, cmdRemove_Saida, cmdLimpar_Saida})
      .wide(lvwProduct_Saida)
      .wide(fraResumo);
  ui::Placement summary(fraResumo);
  summary.row()
      .field("Total Retirado", panTotal_Saida_Geral)
      .field("- Total Devovido", panTotalDevolvido_1)
      .field("=", panDiferenca);

  struct Col {
    const char* text;
    int width;
    int align;
  };
  // The last column has zero width and carries the product key. cmdAdd_Saida_Click reads it as
  // SubItems(5) to find a product already listed, so its position must stay in step with that
  // index.
  const Col cols[] = {{"Código", 2379, ui::vbLeftJustify}, {"Produto", 5846, ui::vbLeftJustify},
                      {"Qtde", 1667, ui::vbRightJustify},  {"Unitário", 1879, ui::vbRightJustify},
                      {"Total", 2328, ui::vbRightJustify}, {"prod_pkey", 0, ui::vbLeftJustify}};
  for (const Col& c : cols) {
    ui::ColumnHeader& h = lvwProduct_Saida.AddColumn(-1, {}, c.text);
    h.SetWidth(c.width);
    h.SetAlignment(c.align);
  }
}

void frmDocument_Out_Return::wire() {
  cmdDetail.Click = [this] { cmdDetail_Click(); };
  cmdGerar.Click = [this] { cmdGerar_Click(); };
  cmdCancel.Click = [this] { Unload(); };
  // Editing the number drops the sale on screen at once, so a return cannot be generated for one
  // invoice while the box shows another number.
  txtDocu_Numb.Change = [this] { Limpar_Tela(); };
  Grid.Click = [this] { Grid_Click(); };
  Grid.DblClick = [this] { Grid_OpenEditor(); };
  TxtCell.KeyPress = [this](int& k) { TxtCell_KeyPress(k); };
  // Leaving the editor only hides it. A quantity reaches the grid through Enter in Form_KeyDown,
  // so text not confirmed that way is dropped.
  TxtCell.LostFocus = [this] { TxtCell.SetVisible(false); };
  optImprimir.Click = [this] { optImprimir_Click(); };
  optCliente.Click = [this] { optCliente_Click(); };
  chkTroca.Click = [this] { chkTroca_Click(); };
  perProdutos_Saida.Search = [this](std::string& k, bool& v, int m) {
    perProdutos_Saida_Event(k, v, m);
  };
  txtQtde_Saida.Change = [this] { Calcula_Total_Saida(); };
  txtPreco_Saida.Change = [this] { Calcula_Total_Saida(); };
  cmdAdd_Saida.Click = [this] { cmdAdd_Saida_Click(); };
  cmdRemove_Saida.Click = [this] { cmdRemove_Saida_Click(); };
  cmdLimpar_Saida.Click = [this] { cmdLimpar_Saida_Click(); };
}

void frmDocument_Out_Return::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboMoty_Devo.Clear();
  // The 300 spaces push the key out of the visible part of the combo, while the entry's text still
  // carries it after the code and description.
  for (const returns::Choice& c : returns::return_moviment_types())
    cboMoty_Devo.AddItem(c.code + " - " + c.description + std::string(300, ' ') + c.key);
  // An empty list leaves no selection, which generation_refusal reports later.
  if (cboMoty_Devo.ListCount() > 0) cboMoty_Devo.SetListIndex(0);
  mod_Shared::FillSeriesComboByBranch(cboSerie, false, "");
  mod_Shared::FillSeriesComboByBranch(cboVenda_Serie, false, "");
  cboVendedor.Clear();
  for (const returns::Choice& c : returns::sellers())
    cboVendedor.AddItem(c.code + " - " + c.description);
  cboTipoMovimento.Clear();
  for (const returns::Choice& c :
       returns::sale_moviment_types(Marn_Generic::GetSetting("SELLER_SHOW_ALL_MOTY") == "1"))
    cboTipoMovimento.AddItem(c.code + " - " + c.description);
  if (cboTipoMovimento.ListCount() > 0) cboTipoMovimento.SetListIndex(0);
  dtpCust_Date.SetValue(std::nullopt);
  // The customer's note number stays closed until optCliente_Click opens it.
  txtCust_Docu_Numb.SetEnabled(false);
  txtCust_Docu_Numb.SetBackColor(kButtonFace);
  tabDevo.SetTabVisible(3, false);
  // Besides clearing, this gives the grid its columns and headings, so it has to run before a sale
  // is listed.
  Limpar_Tela();
}

// The form previews keys before its controls do, and setting KeyCode to 0 consumes the key. While
// the cell editor is active only Escape and Enter are handled here: Escape abandons the edit and
// Enter validates and stores it. Elsewhere Enter searches for the sale, opens the editor or moves
// to the next control.
void frmDocument_Out_Return::Form_KeyDown(int& KeyCode, int Shift) {
  (void)Shift;
  ui::Control* active = ActiveControl();
  if (active == &TxtCell) {
    if (KeyCode == ui::vbKeyEscape) {
      KeyCode = 0;
      TxtCell.SetVisible(false);
      Grid.SetFocus();
    } else if (KeyCode == ui::vbKeyReturn) {
      KeyCode = 0;
      const std::string typed = vb::Trim(TxtCell.Text());
      const int row = Grid.Row();
      if (!Voq_Proc::IsNumber(db::Value(typed))) {
        exclaim("A quantidade deve ser um valor numérico!");
        TxtCell.user_select_all();
        return;
      }
      const double value = read_number(typed);
      // The ceiling comes from the hidden kVendido column, not from the quantity shown, so a
      // quantity lowered earlier can be raised again. With 5 left, lowering to 2 and later typing
      // 4 is accepted, while 6 is refused.
      const double limit = read_number(Grid.TextMatrix(row, kVendido));
      if (value > limit) {
        exclaim("A quantidade não pode ser superior a existente na Nota Fiscal de Venda [Qtde: " +
                vb::Format(limit, "General Number") + "] !");
        TxtCell.SetFocus();
        return;
      }
      // Together with the ceiling above, this means a row with nothing left accepts no quantity: a
      // positive one exceeds the limit of 0, and 0 itself stops here.
      if (value <= 0) {
        exclaim("A quantidade precisa ser superior a zero!");
        return;
      }
      // The row total must follow the quantity before Calcula_Saldo runs, because that sums the
      // kTotal texts. Typing 3 on a row priced 12.50 stores 37.50.
      Grid.SetTextMatrix(row, kTotal,
                         standard(read_number(Grid.TextMatrix(row, kUnitario)) * value));
      TxtCell.SetVisible(false);
      Grid.SetTextMatrix(row, kQtde, standard(value));
      Calcula_Saldo();
      Grid.SetFocus();
    }
    return;
  }
  if (KeyCode != ui::vbKeyReturn) return;
  if (active == &txtDocu_Numb) {
    KeyCode = 0;
    txtDocu_Numb_Enter();
  } else if (active == &Grid) {
    KeyCode = 0;
    // Grid_OpenEditor does nothing unless the current cell is in the quantity column, so Enter on
    // other columns has no effect.
    Grid_OpenEditor();
  } else if (active != nullptr && active != &txtMemo && active != &perProdutos_Saida) {
    KeyCode = 0;
    Marn_Generic::MoveFocus(*this, active, Marn_Generic::kFocusNext);
  }
}

void frmDocument_Out_Return::txtDocu_Numb_Enter() {
  // The number is searched in its ten-digit form, so "123" becomes "0000000123".
  txtDocu_Numb.SetText(Voq_Proc::ZeroFill(vb::Trim(txtDocu_Numb.Text()), 10));
  // Clearing must come before the search results are written, because the loop below appends rows
  // to whatever the grid holds. Called directly, it also covers a number that was already padded
  // and did not change.
  Limpar_Tela();
  // The series is the first two characters of the combo's text; without a selection the search
  // receives an empty series.
  const std::string series =
      cboSerie.ListIndex() < 0 ? std::string() : vb::Trim(vb::Left(cboSerie.Text(), 2));
  const std::optional<returns::SaleInvoice> sale = returns::find_sale(txtDocu_Numb.Text(), series);
  if (!sale) {
    exclaim("Nota Fiscal não encontrada!");
    Voq_Proc::SafeSetFocus(&txtDocu_Numb);
    return;
  }
  // Stored only after the number was rewritten and the screen cleared, since Limpar_Tela would
  // empty it again.
  sale_key_ = sale->key;
  cmdDetail.SetEnabled(true);
  // Leaves out the first two characters of the customer key.
  panCust_Code.SetCaption(vb::Mid(sale->customer_key, 3));
  panCust_Desc.SetCaption(sale->customer_alias);
  panEmissao.SetCaption(sale->date ? vb::Format(db::Value(*sale->date), "dd/mm/yyyy") : "");
  panBaseICMS.SetCaption(standard(sale->icms_base));
  panValorIcms.SetCaption(standard(sale->icms));
  panValorIPI.SetCaption(standard(sale->ipi));
  panFrete.SetCaption(standard(sale->freight));
  panTotalProdutos.SetCaption(standard(sale->products));
  panTotalNota.SetCaption(standard(sale->total));
  int count = 0;
  for (const returns::SaleItem& item : returns::sale_items(sale_key_)) {
    // What earlier returns took back is no longer offered: the row starts at what is left.
    const double left = std::max(0.0, item.remaining());
    // Row 0 is the heading, so the first item goes to row 1. An item with nothing left is still
    // listed, but unmarked and with zero quantity.
    const int row = Grid.Rows();
    Grid.SetRows(row + 1);
    Grid.SetTextMatrix(row, kSel, left > 0 ? "x" : "");
    Grid.SetTextMatrix(row, kProduto, item.description);
    Grid.SetTextMatrix(row, kQtde, standard(left));
    Grid.SetTextMatrix(row, kUnitario, standard(item.unit_price));
    Grid.SetTextMatrix(row, kTotal, standard(left * item.unit_price));
    // Fixed here as the limit for later edits; the editor changes kQtde and kTotal but not this
    // column.
    Grid.SetTextMatrix(row, kVendido, vb::Format(left, "General Number"));
    Grid.SetTextMatrix(row, kProd, item.product);
    Grid.SetTextMatrix(row, kItem, item.key);
    // Bold and background apply to the current cell, so row and column must be selected before
    // each is set.
    Grid.SetRow(row);
    Grid.SetCol(kSel);
    Grid.SetCellFontBold(true);
    Grid.SetCol(kQtde);
    Grid.SetCellBackColor(kEditableCell);
    ++count;
  }
  // This is the number of rows listed, not the sum of their quantities.
  panTotalItens.SetCaption(standard(count));
  Calcula_Saldo();
  Voq_Proc::SafeSetFocus(&txtDocu_Numb);
}

void frmDocument_Out_Return::cmdDetail_Click() {
  if (sale_key_.empty()) return;
  const nfse::DocumentViewer& viewer = nfse::document_viewer();
  // The viewer is a callable that may not be set, and calling it empty would fail, so the user is
  // told instead.
  if (!viewer) {
    ui::MsgBox("Este recurso ainda não está disponível nesta versão.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  viewer(sale_key_);
}

void frmDocument_Out_Return::Grid_Click() {
  const int row = Grid.Row();
  // Clicks on the heading row or outside the mark column change nothing.
  if (row < 1 || Grid.Col() != kSel) return;
  Grid.SetTextMatrix(row, kSel, Grid.TextMatrix(row, kSel) == "x" ? "" : "x");
  Calcula_Saldo();
}

// The editor belongs to the grid's current row: Form_KeyDown stores the typed value in whatever
// row is current when Enter is pressed.
void frmDocument_Out_Return::Grid_OpenEditor() {
  if (Grid.Row() < 1 || Grid.Col() != kQtde) return;
  TxtCell.SetText(Grid.TextMatrix(Grid.Row(), kQtde));
  TxtCell.SetTag(std::to_string(kQtde));
  TxtCell.SetVisible(true);
  TxtCell.SetFocus();
  TxtCell.user_select_all();
}

// Lets through digits, both decimal separators and backspace (8); setting the code to 0 discards
// the character. Text such as "1,,2" still passes key by key, which is why Enter checks the whole
// text again.
void frmDocument_Out_Return::TxtCell_KeyPress(int& KeyAscii) {
  const bool digit = KeyAscii >= '0' && KeyAscii <= '9';
  if (!digit && KeyAscii != '.' && KeyAscii != ',' && KeyAscii != 8) KeyAscii = 0;
}

void frmDocument_Out_Return::optImprimir_Click() {
  // Acts only when the option is the one selected. optCliente_Click mirrors this, so the
  // customer's number and date are open only for the choice that requires them.
  if (!optImprimir.Value()) return;
  txtCust_Docu_Numb.SetEnabled(false);
  txtCust_Docu_Numb.SetBackColor(kButtonFace);
  dtpCust_Date.SetEnabled(false);
}

void frmDocument_Out_Return::optCliente_Click() {
  if (!optCliente.Value()) return;
  txtCust_Docu_Numb.SetEnabled(true);
  txtCust_Docu_Numb.SetBackColor(kLightYellow);
  dtpCust_Date.SetEnabled(true);
  Voq_Proc::SafeSetFocus(&txtCust_Docu_Numb);
}

void frmDocument_Out_Return::chkTroca_Click() {
  // 2 is the greyed state, neither on nor off, and leaves the exchange tab as it is.
  if (chkTroca.Value() == 2) return;
  tabDevo.SetTabVisible(3, chkTroca.Value() == 1);
}

// Mode 0 opens the product search; other modes look up the typed code. Cancelling the search
// returns with valid false and leaves the current product untouched, whereas an unknown typed code
// clears the description and the key.
void frmDocument_Out_Return::perProdutos_Saida_Event(std::string& key, bool& valid, int mode) {
  valid = false;
  std::optional<returns::Product> product;
  if (mode == 0) {
    Cls_Search search;
    Cls_Search_Product& p = search.Of<Cls_Search_Product>();
    p.Field = "prod_desc";
    p.ReturnField = "prod_pkey";
    p.SetFilterDefault(true, true, true, false, true, false, true);
    p.SetFilterEnabled(true, true, true, false, true, false, true);
    if (!p.ShowSearch(false, false, true, true)) return;
    product = returns::product_by_key(p.ProductKey());
    if (!product) return;
  } else {
    product = returns::product_by_code(vb::Trim(perProdutos_Saida.Code()));
  }
  perProdutos_Saida.SetDescription(product ? product->description : "");
  key = product ? product->key : "";
  perProdutos_Saida.SetKey(key);
  if (product && mode == 0) perProdutos_Saida.SetCode(product->code);
  // A product without a description does not count as valid, in line with cmdAdd_Saida_Click,
  // which refuses an empty description.
  valid = product && !product->description.empty();
  if (valid) Voq_Proc::SafeSetFocus(&txtQtde_Saida);
}

void frmDocument_Out_Return::Calcula_Total_Saida() {
  // Currency holds four decimals, so the product is rounded to that before it is shown: 3 at 1.25
  // gives 3.75.
  const vb::Currency total =
      vb::Currency::from_double(txtQtde_Saida.Value() * txtPreco_Saida.Value());
  panTotalSaida.SetCaption(currency(total));
}

void frmDocument_Out_Return::cmdAdd_Saida_Click() {
  if (vb::Trim(perProdutos_Saida.Description()).empty()) {
    exclaim("Selecione o produto a ser devolvido primeiro.");
    return;
  }
  if (txtQtde_Saida.Value() <= 0) {
    exclaim("A quantidade deve ser superior a zero.");
    return;
  }
  if (txtPreco_Saida.Value() <= 0) {
    exclaim("O preço deve ser superior a zero.");
    return;
  }
  const std::string key = perProdutos_Saida.Key();
  // List items count from 1. Each addition passes through this check, so a product has at most one
  // line and the loop can stop after removing it, before the shifted indexes matter. Answering no
  // leaves both the list and the typed values as they were.
  for (int i = 1; i <= lvwProduct_Saida.ItemCount(); ++i) {
    if (lvwProduct_Saida.Item(i).SubItems(5) != key) continue;
    if (ui::MsgBox("Este produto já consta na relação. Deseja substituir?",
                   ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes)
      return;
    lvwProduct_Saida.RemoveItem(i);
    break;
  }
  const std::optional<returns::Product> product = returns::product_by_key(key);
  // The stored product code is preferred; the typed code is used only when the key finds no
  // product.
  ui::ListItem& item = lvwProduct_Saida.AddItem(
      -1, {}, product ? product->code : vb::Trim(perProdutos_Saida.Code()));
  item.SetSubItems(1, perProdutos_Saida.Description());
  item.SetSubItems(2, standard(txtQtde_Saida.Value()));
  item.SetSubItems(3, standard(txtPreco_Saida.Value()));
  // The line total as "Valor Total" shows it, without its currency sign.
  item.SetSubItems(
      4,
      standard(
          vb::Currency::from_double(txtQtde_Saida.Value() * txtPreco_Saida.Value()).to_double()));
  item.SetSubItems(5, key);
  perProdutos_Saida.SetCode("");
  txtQtde_Saida.SetValue(0);
  txtPreco_Saida.SetValue(0);
  Voq_Proc::SafeSetFocus(&perProdutos_Saida);
  Calcula_Saldo();
}

void frmDocument_Out_Return::cmdRemove_Saida_Click() {
  // Nothing is removed when no line is selected, as SelectedItem is then null.
  if (ui::ListItem* selected = lvwProduct_Saida.SelectedItem()) {
    lvwProduct_Saida.RemoveItem(selected->Index());
  }
  Calcula_Saldo();
}

void frmDocument_Out_Return::cmdLimpar_Saida_Click() {
  lvwProduct_Saida.ClearItems();
  Calcula_Saldo();
}

// Adds up the line totals as displayed, in Currency rather than double so that cents do not drift.
// Only rows marked "x" count as returned. With 150 returned and 100 taken the difference reads
// DEVOLVER 50; with the amounts swapped it reads RECEBER 50.
void frmDocument_Out_Return::Calcula_Saldo() {
  vb::Currency taken, returned;
  for (int i = 1; i <= lvwProduct_Saida.ItemCount(); ++i)
    taken += vb::Currency::from_double(read_number(lvwProduct_Saida.Item(i).SubItems(4)));
  for (int r = 1; r < Grid.Rows(); ++r) {
    if (Grid.TextMatrix(r, kSel) == "x")
      returned += vb::Currency::from_double(read_number(Grid.TextMatrix(r, kTotal)));
  }
  taken_total_ = taken;
  returned_total_ = returned;
  panTotal_Saida_Geral.SetCaption(currency(taken));
  panTotalDevolvido_0.SetCaption(currency(returned));
  panTotalDevolvido_1.SetCaption(currency(returned));
  if (returned > taken) {
    panDiferenca.SetCaption("DEVOLVER " + currency(returned - taken));
  } else if (taken > returned) {
    panDiferenca.SetCaption("RECEBER " + currency(taken - returned));
  } else {
    panDiferenca.SetCaption("NÃO HÁ SALDO");
  }
}

// Returns the screen to having no sale: captions, item rows, sale key and exchange list. The
// number box is left alone, because this runs from its Change event and rewriting it there would
// trigger the event again.
void frmDocument_Out_Return::Limpar_Tela() {
  for (ui::Panel* p : {&panCust_Code, &panCust_Desc, &panEmissao, &panTotalProdutos, &panBaseICMS,
                       &panValorIcms, &panValorIPI, &panFrete, &panTotalNota})
    p->SetCaption("");
  panTotalItens.SetCaption(standard(0));
  Grid.SetCols(8);
  // Cutting the grid to one row discards the items and keeps the heading.
  Grid.SetRows(1);
  Grid.SetFixedRows(1);
  Grid.SetFixedCols(0);
  struct Head {
    const char* text;
    int width;
    int align;
  };
  // The entries follow the order of the Column enum. The last three, kVendido, kProd and kItem,
  // have zero width: they hold the limit and the keys of each row out of the user's sight.
  const Head heads[] = {{"SEL", 369, ui::vbCenter},          {"Produto", 5260, ui::vbLeftJustify},
                        {"Qtde", 900, ui::vbRightJustify},   {"Unitário", 1000, ui::vbRightJustify},
                        {"Total", 1120, ui::vbRightJustify}, {"", 0, ui::vbLeftJustify},
                        {"", 0, ui::vbLeftJustify},          {"", 0, ui::vbLeftJustify}};
  for (int c = 0; c < 8; ++c) {
    Marn_Generic::SetGridHeader(Grid, heads[c].text, heads[c].width, c);
    Grid.SetColAlignment(c, heads[c].align);
  }
  sale_key_.clear();
  cmdDetail.SetEnabled(false);
  for (ui::ComboBox* c : {&cboTipoMovimento, &cboVendedor, &cboVenda_Serie})
    if (c->ListCount() > 0) c->SetListIndex(-1);
  lvwProduct_Saida.ClearItems();
  // Runs after both lists are emptied, so the stored totals and their panels fall back to zero.
  Calcula_Saldo();
}

std::string frmDocument_Out_Return::generation_refusal() const {
  if (sale_key_.empty()) return "Selecione a Nota Fiscal de Venda referente à devolução primeiro!";
  if (cboMoty_Devo.ListIndex() < 0)
    return "O tipo de movimento para a devolução não foi corretamente selecionado!";
  if (!optImprimir.Value() && !optCliente.Value())
    return "É necessário informar o Tipo de Devolução a ser efetuado.";
  // The date picker has a check box, so its value can be absent; number and date are both required
  // for the customer's own note.
  if (optCliente.Value() && (vb::Trim(txtCust_Docu_Numb.Text()).empty() || !dtpCust_Date.Value()))
    return "Você indicou devolução com Nota Fiscal do Cliente. Será necessário informar o número "
           "e a emissão deste documento.";
  bool any = false;
  for (int r = 1; r < Grid.Rows(); ++r) any = any || Grid.TextMatrix(r, kSel) == "x";
  if (!any) return "Pelo menos 1 item precisa ser selecionado!";
  // The exchange fields are demanded only while the exchange box is ticked.
  if (chkTroca.Value() == 1) {
    if (cboTipoMovimento.ListIndex() < 0)
      return "Selecione o Tipo de Movimento do pedido a ser gerado primeiro.";
    if (cboVendedor.ListIndex() < 0) return "Selecione o Vendedor do pedido a ser gerado primeiro.";
    if (cboVenda_Serie.ListIndex() < 0) return "Selecione a Série do pedido a ser gerado primeiro.";
  }
  return {};
}

void frmDocument_Out_Return::cmdGerar_Click() {
  // Everything is checked before the confirmation, so the user is not asked to confirm a return
  // that would be refused.
  if (const std::string refusal = generation_refusal(); !refusal.empty()) {
    exclaim(refusal);
    return;
  }
  if (ui::MsgBox("Confirma devolução ?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  if (VoqSave()) {
    ui::MsgBox(kReturnDone, ui::vbInformation, core::kAppTitle);
    // Clearing also empties the sale key, so pressing the button again is refused until a sale is
    // found once more. After a failure the screen keeps its data for another try.
    Limpar_Tela();
  } else {
    ui::MsgBox(kReturnFailed, ui::vbCritical, core::kAppTitle);
  }
}

// An unmarked item gives false and a quantity of 0, the same as an item that is not in the grid.
// The quantity is read from the cell, so it includes what the user confirmed in the editor.
bool frmDocument_Out_Return::GetReturnQuantity(const std::string& item_key,
                                               double& quantity) const {
  quantity = 0;
  for (int r = 1; r < Grid.Rows(); ++r) {
    if (Grid.TextMatrix(r, kItem) != item_key || Grid.TextMatrix(r, kSel) != "x") continue;
    quantity = read_number(Grid.TextMatrix(r, kQtde));
    return true;
  }
  return false;
}

}  // namespace invoicing
