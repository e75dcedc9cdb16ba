// The base, composition and price pages of the confection wizard, its code look-ups, and the
// loading and saving of a confection.
#include <cmath>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Family.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "production/confection/confection_text.h"
#include "production/screens/confection/compose_controls.h"
#include "production/screens/confection/frmProduct_Compose.h"

namespace production::confection {

namespace {

// Stands in a list cell for "no centre" or "no size". Code that reads the centre back tests it
// with is_number first, so the dashes must never look like a number.
constexpr const char* kNone = "-----";

std::string orientation_word(const std::string& code) {
  if (code == "C") return "Comprimento";
  if (code == "L") return "Largura";
  if (code == "N") return "Nenhuma";
  return {};
}
// Inverse of orientation_word. The list holds the word, not the code, and cmdUpdate_Click compares
// the same words, so a changed word must change in all three places.
std::string orientation_code(const std::string& word) {
  if (word == "Comprimento") return "C";
  if (word == "Largura") return "L";
  if (word == "Nenhuma") return "N";
  return {};
}

}  // namespace

// Base page.

void frmProduct_Compose::apply_unit_rule(const std::string& unit) {
  // The visibility set here also selects the formula: CalculaCustoBase multiplies only by the
  // boxes that are visible. A square-metre base uses length, splice and width, and other bases use
  // the quantity alone.
  const bool area = vb::UCase(vb::Trim(unit)) == "M2";
  txtQtdeBase.SetVisible(!area);
  panQtdeBase.SetVisible(area);
  txtComprimento.SetVisible(area);
  panComprimento.SetVisible(!area);
  txtComprimento_Emenda.SetVisible(area);
  panComprimento_Emenda.SetVisible(!area);
  cboTipo_Emenda.SetEnabled(area);
  txtLargura.SetVisible(area);
  panLargura.SetVisible(!area);
  if (area) {
    // These starting values overwrite what the boxes held, so a caller with stored measures has to
    // write them after this call, as VoqLoad does.
    txtComprimento.SetText("1");
    txtLargura.SetText("1");
  } else {
    txtQtdeBase.SetText("1");
    // cboTipo_Emenda_Click returns at once for index -1, so the splice length and its caption have
    // to be cleared here.
    cboTipo_Emenda.SetListIndex(-1);
    txtComprimento_Emenda.SetText("");
    panTipo_Emenda.SetCaption("");
  }
  Voq_Proc::SafeSetFocus(area ? &txtComprimento : &txtQtdeBase);
}

void frmProduct_Compose::base_product_found(const ProductInfo& p) {
  // Written before the rest because the change handler of this box zeroes the measures and blanks
  // the descriptions.
  txtProd_Code_Base.SetText(p.code);
  panProd_Desc_Base0.SetCaption(p.description);
  panProd_Desc_Base1.SetCaption(p.description);
  panCustoBaseUnitario.SetCaption(standard(p.buy_price.to_double()));
  txtLargura.SetText(standard(0));
  txtComprimento.SetText(standard(0));
  panUnit_BaseCode.SetCaption(p.unit);
  panUnit_BaseDesc.SetCaption(p.unit_description);
  // Replaces the zeros just written with 1 in the boxes that apply to the unit, so the cost
  // computed next starts from one unit rather than from nothing.
  apply_unit_rule(p.unit);
  CalculaCustoBase();
}

void frmProduct_Compose::txtProd_Code_Base_Change() {
  txtComprimento.SetText("0");
  txtLargura.SetText("0");
  txtQtdeBase.SetText("0");
  panProd_Desc_Base0.SetCaption("");
  panProd_Desc_Base1.SetCaption("");
}

void frmProduct_Compose::cboTipo_Emenda_Click() {
  if (cboTipo_Emenda.ListIndex() < 0) return;
  // The leading "0" keeps std::stol from throwing on an empty key: "" reads as 0 and "7" as "07",
  // still 7 since the base is decimal.
  const std::optional<Splice> s =
      splice(Session().Connection(), std::stol("0" + key_of(cboTipo_Emenda)));
  panTipo_Emenda.SetCaption(s ? s->abbreviation + " - " + s->description : "");
  // A splice that is not found adds 0 to the length.
  txtComprimento_Emenda.SetText(plain(s ? s->addition : 0.0));
  // The splice lengthens the base at once, and with it the costs.
  CalculaCustoBase();
}

// Empty input becomes 1. Input that is not a number takes the focus back and returns before the
// calculation, so the last valid costs stay on screen.
void frmProduct_Compose::base_box_LostFocus(ui::TextBox& box) {
  if (vb::Trim(box.Text()).empty()) {
    box.SetText(three(1));
  } else if (!is_number(box.Text())) {
    Voq_Proc::SafeSetFocus(&box);
    return;
  } else {
    box.SetText(three(number_of(box.Text())));
  }
  CalculaCustoBase();
}

// Total starts at 1 and is multiplied by each visible measure, with the splice added to the length
// first. Length 10, splice 0.5 and width 1.2 give 10.5 x 1.2 = 12.6; at a unit cost of 8.00 the
// base costs 100.80. A base counted by quantity 3 has a total of 3.
void frmProduct_Compose::CalculaCustoBase() {
  const double q = number_of(txtQtdeBase.Text());
  const double l = number_of(txtLargura.Text());
  const double c = number_of(txtComprimento.Text());
  const double e = number_of(txtComprimento_Emenda.Text());
  double total = 1;
  if (txtQtdeBase.Visible()) total *= q;
  if (txtComprimento.Visible()) total *= c + e;
  if (txtLargura.Visible()) total *= l;
  panQtdeTotal.SetCaption(three(total));
  // The cost is taken from the total as displayed, and gathered() saves that same caption, so the
  // figure shown, priced and stored is one and the same.
  const vb::Currency cost = vb::Currency::from_double(number_of(panQtdeTotal.Caption()) *
                                                      number_of(panCustoBaseUnitario.Caption()));
  panCustoBase0.SetCaption(plain(cost));
  panCustoBase1.SetCaption(panCustoBase0.Caption());
  panCustoBase2.SetCaption(panCustoBase0.Caption());
  // Sale prices come last, once the new base cost stands on all three pages.
  CalculaPrecosVenda();
}

// Composition page.

void frmProduct_Compose::item_product_found(const ProductInfo& p) {
  // The code must precede the other fields: its change handler runs LimpaCamposItem, which empties
  // the cost and hides the orientation frame shown below.
  txtProd_Code.SetText(p.code);
  panProd_Desc.SetCaption(p.description);
  txtCustoUnitario.SetText(standard(p.buy_price.to_double()));
  fraOrientacao.SetVisible(true);
}

void frmProduct_Compose::txtProd_Code_Change() {
  panProd_Desc.SetCaption("");
  LimpaCamposItem(false);
}

// Brings the item entry back to its first step, with orientation and quantity hidden. The change
// handler of the code passes false, since clearing the code there would erase what the user is
// typing.
void frmProduct_Compose::LimpaCamposItem(bool include_code) {
  if (include_code) txtProd_Code.SetText("");
  for (ui::TextBox* t : {&txtQtde, &txtTamanho, &txtCustoUnitario, &txtObservacao}) t->SetText("");
  panQtde.SetCaption("");
  panCustoTotal.SetCaption("");
  optComprimento.SetValue(false);
  optLargura.SetValue(false);
  optNenhuma.SetValue(false);
  if (chkCentro.Value() != ui::vbUnchecked) chkCentro.SetValue(ui::vbUnchecked);
  txtCentro.SetText("");
  fraQtde.SetVisible(false);
  fraOrientacao.SetVisible(false);
}

void frmProduct_Compose::orientation_Click(char which) {
  const ui::OptionButton& opt = which == 'C'   ? optComprimento
                                : which == 'L' ? optLargura
                                               : optNenhuma;
  // An option that is being switched off has nothing to set up; only the one now selected goes on.
  if (!opt.Value()) return;
  txtQtde.SetText(standard(1));
  // Every orientation takes a typed quantity until centre to centre is ticked again.
  txtQtde.SetVisible(true);
  panQtde.SetVisible(false);
  const bool sized = which != 'N';
  // The size offered is the base's own measure along the chosen direction. On a base 10 long and
  // 1.2 wide, "C" offers 10 and "L" offers 1.2; "N" has no size, and CalculaCustoItem then counts
  // it as 1.
  if (which == 'C') txtTamanho.SetText(standard(number_of(txtComprimento.Text())));
  if (which == 'L') txtTamanho.SetText(standard(number_of(txtLargura.Text())));
  if (!sized) txtTamanho.SetText("");
  txtTamanho.SetVisible(sized);
  panTamanho.SetVisible(sized);
  txtObservacao.SetText("");
  fraQtde.SetVisible(true);
  // Spacing needs a direction, so centre to centre is unticked before its box is disabled.
  if (chkCentro.Value() != ui::vbUnchecked && !sized) chkCentro.SetValue(ui::vbUnchecked);
  chkCentro.SetEnabled(sized);
  txtCentro.SetEnabled(sized);
  txtCentro.SetText("");
  // Reached when the tick survives a change between length and width. The spacing was just
  // emptied, so the count restarts at 0 until txtCentro_LostFocus works it out for the new
  // direction.
  if (chkCentro.Value() == ui::vbChecked) {
    txtQtde.SetVisible(false);
    panQtde.SetVisible(true);
    panQtde.SetCaption("0");
  }
  Voq_Proc::SafeSetFocus(sized ? &txtTamanho : &txtQtde);
}

// Switches the quantity between a computed count in panQtde and a typed one in txtQtde. Exactly
// one of the two is made visible, and CalculaCustoItem and cmdAdd_Click take the quantity from
// whichever that is.
void frmProduct_Compose::chkCentro_Click() {
  if (chkCentro.Value() == ui::vbChecked) {
    panQtde.SetVisible(true);
    panQtde.SetCaption("0");
    txtQtde.SetVisible(false);
    txtCentro.SetText(standard(0));
    Voq_Proc::SafeSetFocus(&txtCentro);
  } else {
    txtQtde.SetVisible(true);
    txtQtde.SetText(standard(0));
    panQtde.SetVisible(false);
    txtCentro.SetText("");
  }
}

void frmProduct_Compose::txtCentro_LostFocus() {
  if (chkCentro.Value() != ui::vbChecked) return;
  if (!is_number(txtCentro.Text()) || number_of(txtCentro.Text()) <= 0) {
    warn("O valor digitado é inválido!", &txtCentro);
    return;
  }
  // Items are spaced across the direction they lie in: those laid along the length are counted
  // over the width, and the reverse. On a base 10 long and 1.2 wide, lengthwise items use a span
  // of 1.2. The span stays 0 if neither option is set.
  double span = 0;
  if (optComprimento.Value()) span = number_of(txtLargura.Text());
  if (optLargura.Value()) span = number_of(txtComprimento.Text());
  panQtde.SetCaption(std::to_string(centre_count(span, number_of(txtCentro.Text()))));
  CalculaCustoItem();
}

void frmProduct_Compose::item_box_LostFocus(ui::TextBox& box) {
  if (vb::Trim(box.Text()).empty()) {
    // An empty unit cost becomes 0, while any other empty box passed here becomes 1.
    box.SetText(standard(&box == &txtCustoUnitario ? 0 : 1));
  } else if (!is_number(box.Text())) {
    Voq_Proc::SafeSetFocus(&box);
    return;
  } else {
    box.SetText(standard(number_of(box.Text())));
  }
  CalculaCustoItem();
}

// Quantity times size times unit cost: 4 pieces of 1.2 at 5.00 make 24.00. A hidden size counts as
// 1, so it drops out of the product, and with no quantity visible the cost is 0.
void frmProduct_Compose::CalculaCustoItem() {
  const double size = txtTamanho.Visible() ? number_of(txtTamanho.Text()) : 1;
  double qty = 0;
  if (panQtde.Visible())
    qty = number_of(panQtde.Caption());
  else if (txtQtde.Visible())
    qty = number_of(txtQtde.Text());
  panCustoTotal.SetCaption(standard(qty * size * number_of(txtCustoUnitario.Text())));
}

// The list rows are the only store of the lines until saving. gathered(), cmdUpdate_Click and
// AtualizaTotalItens read the cells by these positions, so moving a column means changing all of
// them.
void frmProduct_Compose::add_line(const Line& line) {
  ui::ListItem& row = lvwItens.AddItem(-1, "", line.description);
  row.SetSubItems(1, orientation_word(line.orientation));
  // A line entered on screen brings its centre as text, which is kept as typed. A line without
  // that text shows its number, or dashes when the centre is absent or not above zero.
  row.SetSubItems(2, line.centre_text.empty()
                         ? (line.centre && *line.centre > 0 ? plain(*line.centre) : kNone)
                         : line.centre_text);
  row.SetSubItems(3, whole(line.qty));
  row.SetSubItems(4, line.size > 0 ? standard(line.size) : kNone);
  row.SetSubItems(5, standard(line.unit_cost.to_double()));
  row.SetSubItems(6, plain(line.free));
  row.SetSubItems(7, standard(line.cost.to_double()));
  row.SetSubItems(8, vb::Trim(line.memo));
  row.SetSubItems(9, line.product);
}

void frmProduct_Compose::cmdAdd_Click() {
  db::Connection& conn = Session().Connection();
  // The code is looked up again rather than remembered, so the key and free stock stored in the
  // line belong to the code now in the box.
  const std::optional<ProductInfo> p = product_by_code(conn, txtProd_Code.Text());
  if (!p) return warn("Selecione e configure um produto primeiro!", &txtProd_Code);
  if (txtQtde.Visible() && (!is_number(txtQtde.Text()) || number_of(txtQtde.Text()) <= 0))
    return warn("Quantidade inválida!", &txtQtde);
  // With orientation "N" the size box is hidden, so the size is not checked and goes into the line
  // as 0.
  if (txtTamanho.Visible()) {
    if (!is_number(txtTamanho.Text())) return warn("Tamanho inválido!", &txtTamanho);
    if (number_of(txtTamanho.Text()) <= 0) return warn("Tamanho inválida!", &txtTamanho);
  }
  Line line;
  line.product = p->key;
  line.description = vb::Trim(panProd_Desc.Caption());
  line.orientation = optComprimento.Value() ? "C"
                     : optLargura.Value()   ? "L"
                     : optNenhuma.Value()   ? "N"
                                            : "";
  // Passing dashes instead of an empty text makes add_line show them directly, without turning to
  // the numeric centre.
  line.centre_text = chkCentro.Value() == ui::vbChecked ? txtCentro.Text() : kNone;
  line.unit_cost = money_of_text(txtCustoUnitario.Text());
  line.free = free_stock(conn, p->key);
  line.cost = money_of_text(panCustoTotal.Caption());
  line.memo = txtObservacao.Text();
  line.qty = panQtde.Visible()   ? number_of(panQtde.Caption())
             : txtQtde.Visible() ? number_of(txtQtde.Text())
                                 : 0;
  line.size = txtTamanho.Visible() ? number_of(txtTamanho.Text()) : 0;
  add_line(line);
  // True from the moment cmdUpdate_Click takes a line out of the list until a line is added here.
  line_taken_back_ = false;
  // The boxes are emptied only now because the line was built from them.
  LimpaCamposItem(true);
  AtualizaTotalItens();
  Voq_Proc::SafeSetFocus(&txtProd_Code);
}

// Altering moves the row out of the list and back into the entry boxes; cmdAdd_Click must then
// insert it again, and until that happens it is missing from the totals.
void frmProduct_Compose::cmdUpdate_Click() {
  ui::ListItem* row = lvwItens.SelectedItem();
  if (!row) return;
  const std::string product = row->SubItems(9);
  // Copied by value because the entry boxes are reset and the row is removed before the method
  // ends; the row pointer must not be used after RemoveItem.
  const std::string orientation = row->SubItems(1), centre = row->SubItems(2),
                    qty = row->SubItems(3), size = row->SubItems(4), memo = row->SubItems(8),
                    cost = row->SubItems(5);
  const int index = row->Index();
  LimpaCamposItem(true);
  if (std::optional<ProductInfo> p = product_by_key(Session().Connection(), product)) {
    txtProd_Code.SetText(p->code);
    panProd_Desc.SetCaption(p->description);
  }
  fraOrientacao.SetVisible(true);
  // The orientation comes before the stored values, since orientation_Click resets the quantity,
  // size, remark and centre to its own defaults.
  if (orientation == "Comprimento") optComprimento.SetValue(true);
  if (orientation == "Largura") optLargura.SetValue(true);
  if (orientation == "Nenhuma") optNenhuma.SetValue(true);
  if (is_number(centre)) {
    chkCentro.SetValue(ui::vbChecked);
    txtCentro.SetText(centre);
  }
  if (txtQtde.Visible()) txtQtde.SetText(standard(number_of(qty)));
  if (txtTamanho.Visible()) txtTamanho.SetText(size);
  txtObservacao.SetText(memo);
  txtCustoUnitario.SetText(cost);
  lvwItens.RemoveItem(index);
  line_taken_back_ = true;
  CalculaCustoItem();
  AtualizaTotalItens();
  Voq_Proc::SafeSetFocus(&txtCustoUnitario);
}

void frmProduct_Compose::cmdRemove_Click() {
  ui::ListItem* row = lvwItens.SelectedItem();
  if (!row) return;
  lvwItens.RemoveItem(row->Index());
  AtualizaTotalItens();
}

// Adds up the cost cells as displayed, so lines of 24.00 and 10.50 give 34.50 and an empty list
// gives zero. Each change to the list has to be followed by this call, which also refreshes the
// line count and the prices.
void frmProduct_Compose::AtualizaTotalItens() {
  vb::Currency total;
  for (int i = 1; i <= lvwItens.ItemCount(); ++i)
    total = total + money_of_text(lvwItens.Item(i).SubItems(7));
  panCustoItens0.SetCaption(standard(total.to_double()));
  panCustoItens1.SetCaption(panCustoItens0.Caption());
  lblQtde.SetCaption(std::to_string(lvwItens.ItemCount()) + " Iten(s) lançados...");
  // The final cost follows the items at once.
  CalculaPrecosVenda();
}

// Costs and prices page.

// Look-ups: Enter checks a typed code, F3 searches.

bool frmProduct_Compose::look_up(ui::Control* field, bool search) {
  // True means the field was dealt with here, even when the search was cancelled or the code not
  // found. Other fields go on to the shared form.
  db::Connection& conn = Session().Connection();
  if (field == &txtProd_Code_Base || field == &txtProd_Code) {
    ui::TextBox& box = static_cast<ui::TextBox&>(*field);
    std::optional<ProductInfo> p;
    if (search) {
      Cls_Search_Product s;
      if (!s.ShowSearch(false, false, false, false)) return true;
      p = product_by_key(conn, s.ProductKey());
    } else {
      p = product_by_code(conn, box.Text());
    }
    if (!p) {
      // Only a typed code that fails gets a message; a search without a result ends silently.
      if (!search) warn("Produto não encontrado!", &box);
      return true;
    }
    if (field == &txtProd_Code_Base) {
      base_product_found(*p);
    } else {
      item_product_found(*p);
      Voq_Proc::SafeSetFocus(&optComprimento);
    }
    return true;
  }
  return ComposedProductForm::look_up(field, search);
}

// Loading.

void frmProduct_Compose::VoqLoad(const std::string& sheet, const std::string& older) {
  LimpaCampos();
  // Older composition and sheet exclude each other, and the older one wins: a call with sheet "15"
  // and older "8" leaves sheet_ empty and loads by "8".
  sheet_ = older.empty() ? sheet : std::string();
  older_ = older;
  // Loading makes sense only for an existing confection, so the caller must have set another mode
  // beforehand; mode 1 ends in a runtime error.
  if (modo_ == 1)
    throw vb::RuntimeError(-1,
                           "Não é possível carregar a confecção em tela em Modo de Novo Produto "
                           "Confeccionado (somente Modo Pré-Produto ou Alteração de Produto "
                           "permitido)",
                           "frmProduct_Compose.VoqLoad()");
  ui::BusyPointer busy;
  const std::optional<Loaded> l = load(Session().Connection(), sheet_, older_, product_);
  if (!l) {
    warn(
        "Não foi possível carregar a confecção: a ficha ou a composição do produto não existe "
        "mais.");
    return;
  }
  // The order matters: the code's change handler zeroes the measures, and apply_unit_rule then
  // writes its starting values, so the stored quantity, length and width follow both.
  txtProd_Code_Base.SetText(l->base_product.code);
  panProd_Desc_Base0.SetCaption(l->base_product.description);
  panProd_Desc_Base1.SetCaption(l->base_product.description);
  panUnit_BaseCode.SetCaption(l->base_product.unit);
  panUnit_BaseDesc.SetCaption(l->base_product.unit_description);
  apply_unit_rule(l->base_product.unit);
  txtQtdeBase.SetText(three(l->base.qty));
  txtComprimento.SetText(three(l->base.length));
  if (l->base.splice) {
    const std::string id = std::to_string(*l->base.splice);
    // The splice is matched by item key, not by position in the list. If its type is not listed,
    // the selection is left as it was.
    for (int i = 0; i < cboTipo_Emenda.ListCount(); ++i)
      if (cboTipo_Emenda.ItemKey(i) == id) {
        cboTipo_Emenda.SetListIndex(i);
        break;
      }
  }
  txtLargura.SetText(three(l->base.width));
  // The cost shown comes from the base product's buy price, the same source base_product_found
  // uses.
  panCustoBaseUnitario.SetCaption(standard(l->base_product.buy_price.to_double()));
  txtMemo.SetText(l->memo);
  txtGastosGerais.SetText(standard(l->expenses.to_double()));
  // Placed after the measures and the unit cost because it reads all of them back from the
  // controls.
  CalculaCustoBase();
  pattern_key_ = l->pattern_key;
  choose_pattern(l->pattern_key);
  lvwItens.ClearItems();
  for (const Line& line : l->lines) add_line(line);
  CarregaClientes(l->prices, l->references);
  // A load may come without product data; the product page and the technical description are then
  // not filled.
  if (l->product) {
    fill_product_page(*l->product);
    txtDescricao_Tecnica_Pt.SetText(l->product->technical);
  }
  AtualizaTotalItens();
  ShowPage(2);
  CalculaPrecosVenda();
}

// Saving.

Confection frmProduct_Compose::gathered() {
  // Rebuilds the whole confection from the controls, which hold the working state. Lines take
  // their product, orientation, centre, size, quantity, unit cost and remark from the list; free
  // stock and line cost are not copied.
  Confection c;
  gather_shared(c);
  c.older = older_;
  c.base_code = vb::Trim(txtProd_Code_Base.Text());
  Base& b = c.base;
  // A square-metre base hides the quantity box and counts as 1, matching the fixed panel shown in
  // its place.
  b.qty = txtQtdeBase.Visible() ? number_of(txtQtdeBase.Text()) : 1;
  b.length = number_of(txtComprimento.Text());
  b.splice_length = number_of(txtComprimento_Emenda.Text());
  b.width = number_of(txtLargura.Text());
  if (cboTipo_Emenda.ListIndex() >= 0) b.splice = std::stol("0" + key_of(cboTipo_Emenda));
  b.total = number_of(panQtdeTotal.Caption());
  b.unit_cost = money_of_text(panCustoBaseUnitario.Caption());
  for (int i = 1; i <= lvwItens.ItemCount(); ++i) {
    const ui::ListItem& row = lvwItens.Item(i);
    Line line;
    line.product = row.SubItems(9);
    line.orientation = orientation_code(row.SubItems(1));
    // Dashes leave the centre unset, which keeps "no centre" distinct from a centre of 0.
    if (is_number(row.SubItems(2))) line.centre = number_of(row.SubItems(2));
    line.size = number_of(row.SubItems(4));
    line.qty = number_of(row.SubItems(3));
    line.unit_cost = money_of_text(row.SubItems(5));
    line.memo = row.SubItems(8);
    c.lines.push_back(std::move(line));
  }
  c.technical = txtDescricao_Tecnica_Pt.Text();
  return c;
}

bool frmProduct_Compose::VoqSave() {
  // The mode is checked before anything is gathered, so a bad one returns false without reaching
  // save_checked.
  if (raise_if_bad_mode("frmProduct_Compose")) return false;
  return save_checked(gathered());
}

}  // namespace production::confection
