// The base, composition and price pages of the confection wizard, its code look-ups, and the
// loading and saving of a confection.
#include <cmath>

#include "core/data/marn_generic_error.h"
#include "core/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/search/Cls_Search_Customer.h"
#include "forms/search/Cls_Search_Family.h"
#include "forms/search/Cls_Search_Product.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "production/confection/compose_controls.h"
#include "production/confection/confection_text.h"
#include "production/confection/frmProduct_Compose.h"
#include "security/rights/Cls_Security.h"

namespace production::confection {

namespace {

// Fills the centre and size cells of an item row that has no such value. cmdUpdate_Click and
// gathered test the centre cell with is_number before using it, so this text has to stay something
// that does not read as a number.
constexpr const char* kNone = "-----";

// The item list shows these words, and gathered turns them back with orientation_code, so the two
// functions must stay mirror images. cmdUpdate_Click also compares the cell with the same
// literals. A code other than C, L or N gives an empty cell.
std::string orientation_word(const std::string& code) {
  if (code == "C") return "Comprimento";
  if (code == "L") return "Largura";
  if (code == "N") return "Nenhuma";
  return {};
}
std::string orientation_code(const std::string& word) {
  if (word == "Comprimento") return "C";
  if (word == "Largura") return "L";
  if (word == "Nenhuma") return "N";
  return {};
}

// With nothing selected ListIndex is below zero; the empty string then stands for no choice, and
// the list is not read at a negative index.
std::string entry_text(const ui::ComboBox& c) {
  return c.ListIndex() < 0 ? std::string() : c.List(c.ListIndex());
}

}  // namespace

// Base page.

void frmProduct_Compose::apply_unit_rule(const std::string& unit) {
  // Only "M2", in either letter case and with outer blanks ignored, counts as an area. The
  // visibility set here is part of the arithmetic: CalculaCustoBase multiplies just the boxes that
  // are visible, and gathered tests txtQtdeBase the same way. Each hidden box is replaced on
  // screen by its panel.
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
  // The base restarts at 1 by 1 for an area and at one piece otherwise. A caller with stored
  // measures has to write them after this call, as VoqLoad does, or they are lost.
  if (area) {
    txtComprimento.SetText("1");
    txtLargura.SetText("1");
  } else {
    txtQtdeBase.SetText("1");
    cboTipo_Emenda.SetListIndex(-1);
    txtComprimento_Emenda.SetText("");
    panTipo_Emenda.SetCaption("");
  }
  Voq_Proc::SafeSetFocus(area ? &txtComprimento : &txtQtdeBase);
}

// The order matters. The code goes in first because txtProd_Code_Base_Change blanks the
// descriptions and measures; the unit rule comes after the zeros so that its starting values of 1
// survive; the costs come last because they need both the unit cost and the visibility just set.
void frmProduct_Compose::base_product_found(const ProductInfo& p) {
  txtProd_Code_Base.SetText(p.code);
  panProd_Desc_Base0.SetCaption(p.description);
  panProd_Desc_Base1.SetCaption(p.description);
  panCustoBaseUnitario.SetCaption(standard(p.buy_price.to_double()));
  txtLargura.SetText(standard(0));
  txtComprimento.SetText(standard(0));
  panUnit_BaseCode.SetCaption(p.unit);
  panUnit_BaseDesc.SetCaption(p.unit_description);
  apply_unit_rule(p.unit);
  CalculaCustoBase();
}

// A changed code no longer belongs to the product shown, so its measures and descriptions are
// dropped until base_product_found or VoqLoad writes new ones.
void frmProduct_Compose::txtProd_Code_Base_Change() {
  txtComprimento.SetText("0");
  txtLargura.SetText("0");
  txtQtdeBase.SetText("0");
  panProd_Desc_Base0.SetCaption("");
  panProd_Desc_Base1.SetCaption("");
}

// apply_unit_rule clears the selection with index -1, which must not lead to a database look-up;
// hence the early return.
void frmProduct_Compose::cboTipo_Emenda_Click() {
  if (cboTipo_Emenda.ListIndex() < 0) return;
  // The leading "0" lets std::stol accept a blank key: "" becomes "0" and reads as 0, while "12"
  // becomes "012" and still reads as decimal 12.
  const std::optional<Splice> s =
      splice(Session().Connection(), std::stol("0" + key_of(cboTipo_Emenda)));
  // A splice that is not found clears the panel and adds a length of 0, so the base is costed as
  // if unspliced.
  panTipo_Emenda.SetCaption(s ? s->abbreviation + " - " + s->description : "");
  txtComprimento_Emenda.SetText(plain(s ? s->addition : 0.0));
  // The splice lengthens the base at once, and with it the costs.
  CalculaCustoBase();
}

// Shared by the base measure boxes. A blank box becomes 1, a number is rewritten in one format,
// and text that is not a number takes the focus back with the costs left as they were.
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

// Multiplies the visible measures into the total quantity. For an area of length 2, splice
// addition 0.1 and width 1.5 the total is (2 + 0.1) * 1.5 = 3.15, and a unit cost of 10 gives
// 31.50. For other units the quantity box is the single factor, because length and width are
// hidden.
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
  // The total is read back from its caption, so the cost follows from the figure the user sees and
  // not from digits lost in the formatting.
  const vb::Currency cost = vb::Currency::from_double(number_of(panQtdeTotal.Caption()) *
                                                      number_of(panCustoBaseUnitario.Caption()));
  panCustoBase0.SetCaption(plain(cost));
  // The same cost is repeated in three panels. CalculaPrecosVenda reads panCustoBase2, so the
  // copies must be written before that call.
  panCustoBase1.SetCaption(panCustoBase0.Caption());
  panCustoBase2.SetCaption(panCustoBase0.Caption());
  CalculaPrecosVenda();
}

// Composition page.

void frmProduct_Compose::item_product_found(const ProductInfo& p) {
  // The code is written first because txtProd_Code_Change empties the description and, through
  // LimpaCamposItem, hides the orientation frame. Description, cost and frame therefore follow it.
  txtProd_Code.SetText(p.code);
  panProd_Desc.SetCaption(p.description);
  txtCustoUnitario.SetText(standard(p.buy_price.to_double()));
  fraOrientacao.SetVisible(true);
}

// Passes false so that the code being typed is not wiped along with the rest of the item.
void frmProduct_Compose::txtProd_Code_Change() {
  panProd_Desc.SetCaption("");
  LimpaCamposItem(false);
}

// Empties the item boxes and hides the quantity and orientation frames, which item_product_found
// and orientation_Click bring back in turn. With include_code the product code goes as well.
void frmProduct_Compose::LimpaCamposItem(bool include_code) {
  if (include_code) txtProd_Code.SetText("");
  for (ui::TextBox* t : {&txtQtde, &txtTamanho, &txtCustoUnitario, &txtObservacao}) t->SetText("");
  panQtde.SetCaption("");
  panCustoTotal.SetCaption("");
  optComprimento.SetValue(false);
  optLargura.SetValue(false);
  optNenhuma.SetValue(false);
  // chkCentro_Click rewrites the quantity and centre boxes, so the tick is touched only when it is
  // set, and the centre text is cleared after it.
  if (chkCentro.Value() != ui::vbUnchecked) chkCentro.SetValue(ui::vbUnchecked);
  txtCentro.SetText("");
  fraQtde.SetVisible(false);
  fraOrientacao.SetVisible(false);
}

// Prepares the item boxes for the orientation chosen: 'C' proposes the base length as size, 'L'
// the base width, and 'N' has no size at all. With a base of length 3 and width 2, 'L' proposes 2.
// One of txtQtde and panQtde is left visible, and CalculaCustoItem and cmdAdd_Click take the
// quantity from that one.
void frmProduct_Compose::orientation_Click(char which) {
  const ui::OptionButton& opt = which == 'C'   ? optComprimento
                                : which == 'L' ? optLargura
                                               : optNenhuma;
  // An option that is being switched off is ignored, so clearing the three options in
  // LimpaCamposItem does not set up a new item.
  if (!opt.Value()) return;
  txtQtde.SetText(standard(1));
  // Every orientation takes a typed quantity until centre to centre is ticked again.
  txtQtde.SetVisible(true);
  panQtde.SetVisible(false);
  const bool sized = which != 'N';
  if (which == 'C') txtTamanho.SetText(standard(number_of(txtComprimento.Text())));
  if (which == 'L') txtTamanho.SetText(standard(number_of(txtLargura.Text())));
  if (!sized) txtTamanho.SetText("");
  txtTamanho.SetVisible(sized);
  panTamanho.SetVisible(sized);
  txtObservacao.SetText("");
  fraQtde.SetVisible(true);
  // Spacing by centres needs a sized piece, so without a size the tick is removed and the box is
  // disabled.
  if (chkCentro.Value() != ui::vbUnchecked && !sized) chkCentro.SetValue(ui::vbUnchecked);
  chkCentro.SetEnabled(sized);
  txtCentro.SetEnabled(sized);
  txtCentro.SetText("");
  // With centre to centre still ticked the quantity is computed, not typed. It restarts at 0
  // because the centre distance was cleared just above.
  if (chkCentro.Value() == ui::vbChecked) {
    txtQtde.SetVisible(false);
    panQtde.SetVisible(true);
    panQtde.SetCaption("0");
  }
  Voq_Proc::SafeSetFocus(sized ? &txtTamanho : &txtQtde);
}

// Switches between a computed quantity, shown in panQtde, and a typed one in txtQtde. The two are
// shown in turn because the costing reads whichever is visible.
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
  // The pieces are spaced across the dimension they do not run along: pieces laid by length are
  // counted over the width, and the reverse. On a base of length 10 and width 2, "Comprimento"
  // passes 2 to centre_count as the span.
  double span = 0;
  if (optComprimento.Value()) span = number_of(txtLargura.Text());
  if (optLargura.Value()) span = number_of(txtComprimento.Text());
  panQtde.SetCaption(std::to_string(centre_count(span, number_of(txtCentro.Text()))));
  CalculaCustoItem();
}

// Same treatment as the base boxes, except that a blank unit cost becomes 0 while a blank quantity
// or size becomes 1.
void frmProduct_Compose::item_box_LostFocus(ui::TextBox& box) {
  if (vb::Trim(box.Text()).empty()) {
    box.SetText(standard(&box == &txtCustoUnitario ? 0 : 1));
  } else if (!is_number(box.Text())) {
    Voq_Proc::SafeSetFocus(&box);
    return;
  } else {
    box.SetText(standard(number_of(box.Text())));
  }
  CalculaCustoItem();
}

void frmProduct_Compose::CalculaCustoItem() {
  const double size = txtTamanho.Visible() ? number_of(txtTamanho.Text()) : 1;
  double qty = 0;
  if (panQtde.Visible())
    qty = number_of(panQtde.Caption());
  else if (txtQtde.Visible())
    qty = number_of(txtQtde.Text());
  panCustoTotal.SetCaption(standard(qty * size * number_of(txtCustoUnitario.Text())));
}

// Writes one item row for both cmdAdd_Click and VoqLoad. The column numbers are a contract:
// cmdUpdate_Click, AtualizaTotalItens and gathered read the cells back by the same indexes, with
// the cost in 7 and the product key in 9.
void frmProduct_Compose::add_line(const Line& line) {
  ui::ListItem& row = lvwItens.AddItem(-1, "", line.description);
  row.SetSubItems(1, orientation_word(line.orientation));
  // A line added on screen brings its centre as text, which wins. A loaded line brings a number,
  // shown when it is above zero; otherwise the cell gets kNone.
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
  // The product is read again from the typed code, so an item cannot be added with a code that
  // does not exist. The checks that follow look only at visible boxes, because hidden ones do not
  // take part in the cost.
  const std::optional<ProductInfo> p = product_by_code(conn, txtProd_Code.Text());
  if (!p) return warn("Selecione e configure um produto primeiro!", &txtProd_Code);
  if (txtQtde.Visible() && (!is_number(txtQtde.Text()) || number_of(txtQtde.Text()) <= 0))
    return warn("Quantidade inválida!", &txtQtde);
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
  line.centre_text = chkCentro.Value() == ui::vbChecked ? txtCentro.Text() : kNone;
  line.unit_cost = money_of_text(txtCustoUnitario.Text());
  line.free = free_stock(conn, p->key);
  line.cost = money_of_text(panCustoTotal.Caption());
  line.memo = txtObservacao.Text();
  // Same order of choice as in CalculaCustoItem, so the quantity stored is the one the cost was
  // computed with.
  line.qty = panQtde.Visible()   ? number_of(panQtde.Caption())
             : txtQtde.Visible() ? number_of(txtQtde.Text())
                                 : 0;
  // A hidden size is kept as 0, which add_line shows as kNone, although the costing treats it as
  // 1.
  line.size = txtTamanho.Visible() ? number_of(txtTamanho.Text()) : 0;
  add_line(line);
  // The line lifted out by cmdUpdate_Click, if there was one, is back in the list now.
  line_taken_back_ = false;
  LimpaCamposItem(true);
  AtualizaTotalItens();
  Voq_Proc::SafeSetFocus(&txtProd_Code);
}

// Editing moves the row out of the list and into the boxes; cmdAdd_Click puts it back. Until then
// line_taken_back_ records that a line is out of the list.
void frmProduct_Compose::cmdUpdate_Click() {
  ui::ListItem* row = lvwItens.SelectedItem();
  if (!row) return;
  const std::string product = row->SubItems(9);
  // The cells are copied before the boxes are cleared and the row is removed, since the row
  // pointer is not usable after RemoveItem.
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
  // The orientation is set before the other values because orientation_Click shows the right boxes
  // and fills them with its own defaults. Quantity, size and memo written earlier would be
  // overwritten.
  if (orientation == "Comprimento") optComprimento.SetValue(true);
  if (orientation == "Largura") optLargura.SetValue(true);
  if (orientation == "Nenhuma") optNenhuma.SetValue(true);
  // A centre cell holding kNone is not a number and leaves the tick off. When it is set, the
  // distance is written after the tick because chkCentro_Click puts a zero there.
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

// Adds the cost cells as they are shown, so the total agrees with the visible rows. List items
// count from 1. CalculaPrecosVenda reads panCustoItens1, so both captions are written before it is
// called.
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

void frmProduct_Compose::CalculaPrecosVenda() {
  // Final cost is base plus items plus general expenses, each read from its control: 31.50 + 30.00
  // + 5.00 gives 66.50. The routines that change one of these amounts end by calling this one.
  const vb::Currency final_cost = money_of_text(panCustoBase2.Caption()) +
                                  money_of_text(panCustoItens1.Caption()) +
                                  money_of_text(txtGastosGerais.Text());
  panCustoFinal.SetCaption(standard(final_cost.to_double()));
  // The prices start from the final cost as displayed, so a user who checks them by hand from the
  // screen works with the same figure.
  const vb::Currency shown = money_of_text(panCustoFinal.Caption());
  for (int n = 0; n < 4; ++n)
    panSellPrice[n].SetCaption(plain(sale_price(shown, number_of(txtGainPerc[n].Text()))));
  for (ui::TextBox& box : txtGainPerc) box.SetText(standard(number_of(box.Text())));
}

// A blank box means 0 here, unlike the measure boxes, because no expense and no gain are valid
// entries.
void frmProduct_Compose::price_box_LostFocus(ui::TextBox& box) {
  if (vb::Trim(box.Text()).empty()) {
    box.SetText(standard(0));
  } else if (!is_number(box.Text())) {
    Voq_Proc::SafeSetFocus(&box);
    return;
  } else {
    box.SetText(standard(number_of(box.Text())));
  }
  CalculaPrecosVenda();
}

// Look-ups: Enter checks a typed code, F3 searches.

bool frmProduct_Compose::look_up(ui::Control* field, bool search) {
  // Returns true when the field belongs to a look-up, even if the search was cancelled or nothing
  // was found, and false for other controls, so the caller can tell whether the key was dealt
  // with.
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
      // A message is given only for a typed code; in a search the user chose from a list.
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
  // Both customer fields work alike. A chosen key loses its first two characters and the company
  // code is put in front again for the look-up, so the box holds the short code: with company
  // "01", "01000123" shows as "000123". A typed "123" is filled with zeros to the same six
  // characters.
  for (auto [code, alias] :
       {std::pair{&txtCupr_Code, &panCupr_Desc}, std::pair{&txtCusp_Code, &panCusp_Desc}}) {
    if (field != code) continue;
    if (search) {
      Cls_Search_Customer customers;
      if (!customers.ShowSearch(false)) return true;
      const std::string key = customers.CustomerKey();
      code->SetText(key.size() > 2 ? key.substr(2) : key);
    } else if (!vb::Trim(code->Text()).empty()) {
      code->SetText(Voq_Proc::ZeroFill(code->Text(), 6));
    }
    const std::optional<std::string> found =
        customer_alias(conn, Session().CompanyCode + vb::Trim(code->Text()));
    alias->SetCaption(found.value_or(""));
    if (!found && !search) warn("Cliente não encontrado!", code);
    return true;
  }
  struct Field {
    ui::TextBox* code;
    ui::Label* description;
    Register what;
  };
  const Field fields[] = {{&txtFal3_Code, &panFal3_Desc, Register::Family},
                          {&txtFisc_Clas, &panClas_Desc, Register::FiscalClass},
                          {&txtUnit, &panUnit_Desc, Register::Unit}};
  for (const Field& f : fields) {
    if (field != f.code) continue;
    // Only the family has a search window here. For the fiscal class and the unit a search request
    // just describes the code already in the box.
    if (search && f.what == Register::Family) {
      Cls_Search_Family family;
      if (!family.ShowSearch(3)) return true;
      const std::string key = family.FamilyKey();
      f.code->SetText(key.size() > 2 ? key.substr(2) : key);
    }
    f.description->SetCaption(describe(conn, f.what, f.code->Text()));
    return true;
  }
  return false;
}

// Loading.

void frmProduct_Compose::fill_product_page(const ProductFields& f) {
  prbc_pkey_.clear();
  // A missing or unknown type falls back to entry 0, which gathered stores as no type. The IPI
  // list below follows the same rule.
  const int type = f.type.empty() ? -1 : entry_of(cboTipoProduto, f.type, 5, 1);
  cboTipoProduto.SetListIndex(type < 0 ? 0 : type);
  txtFal3_Code.SetText(f.family.size() > 2 ? f.family.substr(2) : "");
  panFal3_Desc.SetCaption(f.family_description);
  txtDesc.SetText(f.description);
  txtAlia.SetText(f.alias);
  txtFisc_Clas.SetText(f.fiscal_class);
  panClas_Desc.SetCaption(f.fiscal_description);
  txtUnit.SetText(f.unit);
  panUnit_Desc.SetCaption(f.unit_description);
  cboSituacao_Trib_A.SetListIndex(entry_of(cboSituacao_Trib_A, f.origin, 1));
  cboSituacao_Trib_B.SetListIndex(entry_of(cboSituacao_Trib_B, f.situation, 2));
  cboCST_PIS.SetListIndex(entry_of(cboCST_PIS, f.pis, 2));
  cboCST_COFINS.SetListIndex(entry_of(cboCST_COFINS, f.cofins, 2));
  const int ipi = entry_of(cboCST_IPI, f.ipi, 2, 1);
  cboCST_IPI.SetListIndex(ipi < 0 ? 0 : ipi);
  txtAliquota_ICMS.SetText(plain(f.icms));
  txtBase_ICMS.SetText(plain(f.icms_base));
  txtAliquota_IPI.SetText(plain(f.ipi_rate));
  txtAliquota_PIS.SetText(plain(f.pis_rate));
  txtAliquota_COFINS.SetText(plain(f.cofins_rate));
  for (int n = 0; n < 4; ++n) txtGainPerc[n].SetText(plain(f.gain[n]));
  txtDescricao_Tecnica_Pt.SetText(f.technical);
}

// Shows a stored confection, either the current sheet or an older one; when older is given sheet_
// stays empty. The order of steps follows the dependencies between controls: code, unit rule,
// measures, costs, items, product page, totals.
void frmProduct_Compose::VoqLoad(const std::string& sheet, const std::string& older) {
  LimpaCampos();
  sheet_ = older.empty() ? sheet : std::string();
  older_ = older;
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
  txtProd_Code_Base.SetText(l->base_product.code);
  panProd_Desc_Base0.SetCaption(l->base_product.description);
  panProd_Desc_Base1.SetCaption(l->base_product.description);
  panUnit_BaseCode.SetCaption(l->base_product.unit);
  panUnit_BaseDesc.SetCaption(l->base_product.unit_description);
  // Has to come before the measures, since the unit rule writes 1 into the visible boxes and
  // clears the splice for units other than M2.
  apply_unit_rule(l->base_product.unit);
  txtQtdeBase.SetText(three(l->base.qty));
  txtComprimento.SetText(three(l->base.length));
  if (l->base.splice) {
    // Selecting the entry also runs cboTipo_Emenda_Click, which brings the added length. That is
    // why the splice is chosen before the final CalculaCustoBase.
    const std::string id = std::to_string(*l->base.splice);
    for (int i = 0; i < cboTipo_Emenda.ListCount(); ++i)
      if (cboTipo_Emenda.ItemKey(i) == id) {
        cboTipo_Emenda.SetListIndex(i);
        break;
      }
  }
  txtLargura.SetText(three(l->base.width));
  panCustoBaseUnitario.SetCaption(standard(l->base_product.buy_price.to_double()));
  txtMemo.SetText(l->memo);
  txtGastosGerais.SetText(standard(l->expenses.to_double()));
  CalculaCustoBase();
  pattern_key_ = l->pattern_key;
  cboPadrao.SetListIndex(-1);
  // A pattern entry begins with a three-character code, and the company code in front of it makes
  // the key. With no match the list stays unselected while pattern_key_ keeps the stored key.
  for (int i = 0; i < cboPadrao.ListCount(); ++i)
    if (Session().CompanyCode + vb::Left(cboPadrao.List(i), 3) == l->pattern_key) {
      cboPadrao.SetListIndex(i);
      break;
    }
  lvwItens.ClearItems();
  for (const Line& line : l->lines) add_line(line);
  CarregaClientes(l->prices, l->references);
  // The gain percentages are on the product page, so it is filled before AtualizaTotalItens, which
  // computes the sale prices from them.
  if (l->product) fill_product_page(*l->product);
  AtualizaTotalItens();
  ShowPage(2);
  CalculaPrecosVenda();
}

// Saving.

Confection frmProduct_Compose::gathered() {
  // Copies the screen into a Confection for save without judging it; problems such as a missing
  // base come back as a SaveOutcome. Amounts are read from the captions, so what is stored is what
  // was shown.
  Confection c;
  c.creating = modo_ == 1;
  c.product = product_;
  c.sheet = sheet_;
  c.older = older_;
  c.pattern = cboPadrao.ListIndex() < 0 ? std::string() : cboPadrao.ItemKey(cboPadrao.ListIndex());
  c.base_code = vb::Trim(txtProd_Code_Base.Text());
  Base& b = c.base;
  // The quantity box is hidden for an area, where the measures alone make the total; the quantity
  // is then 1.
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
    // The centre stays unset when the cell holds kNone, which is different from a centre of 0.
    if (is_number(row.SubItems(2))) line.centre = number_of(row.SubItems(2));
    line.size = number_of(row.SubItems(4));
    line.qty = number_of(row.SubItems(3));
    line.unit_cost = money_of_text(row.SubItems(5));
    line.memo = row.SubItems(8);
    c.lines.push_back(std::move(line));
  }
  c.memo = txtMemo.Text();
  c.expenses = money_of_text(txtGastosGerais.Text());
  // Entry 0 is the one for no type. Other entries begin with their five-character code, which is
  // all that is stored.
  c.type = cboTipoProduto.ListIndex() > 0
               ? vb::Left(cboTipoProduto.List(cboTipoProduto.ListIndex()), 5)
               : std::string();
  c.family = txtFal3_Code.Text();
  c.description = txtDesc.Text();
  c.technical = txtDescricao_Tecnica_Pt.Text();
  c.alias = txtAlia.Text();
  c.unit = txtUnit.Text();
  c.fiscal_class = txtFisc_Clas.Text();
  c.origin = entry_text(cboSituacao_Trib_A);
  c.situation = entry_text(cboSituacao_Trib_B);
  c.pis = entry_text(cboCST_PIS);
  c.cofins = entry_text(cboCST_COFINS);
  c.ipi = cboCST_IPI.ListIndex() > 0 ? entry_text(cboCST_IPI) : std::string();
  c.icms = number_of(txtAliquota_ICMS.Text());
  c.icms_base = number_of(txtBase_ICMS.Text());
  c.ipi_rate = number_of(txtAliquota_IPI.Text());
  c.pis_rate = number_of(txtAliquota_PIS.Text());
  c.cofins_rate = number_of(txtAliquota_COFINS.Text());
  for (int n = 0; n < 4; ++n) {
    c.gain[n] = number_of(txtGainPerc[n].Text());
    c.price[n] = money_of_text(panSellPrice[n].Caption());
  }
  c.final_cost = money_of_text(panCustoFinal.Caption());
  for (int i = 1; i <= lvwCust_Price.ItemCount(); ++i) {
    const ui::ListItem& row = lvwCust_Price.Item(i);
    c.prices.push_back({row.SubItems(2), row.Text(), money_of_text(row.SubItems(1))});
  }
  for (int i = 1; i <= lvwCusp.ItemCount(); ++i) {
    const ui::ListItem& row = lvwCusp.Item(i);
    c.references.push_back({row.SubItems(3), row.Text(), row.SubItems(1), row.SubItems(2)});
  }
  return c;
}

// Returns true only when the confection was stored. Both result fields are reset first, so a
// failed attempt cannot leave the key of an earlier save behind.
bool frmProduct_Compose::VoqSave() {
  if (raise_if_bad_mode("frmProduct_Compose")) return false;
  sucess_ = false;
  current_key_.clear();
  const security::FormRights rights = Cls_Security().rights_on_form(Name(), Session().UserKey);
  // Creating (mode 1) needs the inclusion right; other modes need the edit right.
  if (modo_ == 1 ? !rights.Inclusao : !rights.Edicao) {
    warn(modo_ == 1 ? "Você não tem permissão para incluir produtos confeccionados."
                    : "Você não tem permissão para alterar produtos confeccionados.");
    return false;
  }
  // Declared outside the block so that the busy pointer is gone before the outcome messages are
  // shown.
  SaveResult r;
  {
    ui::BusyPointer busy;
    try {
      r = save(Session().Connection(), gathered());
    } catch (const std::exception&) {
      Marn_Generic::HandleError(false, true, "frmProduct_Compose.VoqSave()");
      return false;
    }
  }
  switch (r.outcome) {
    case SaveOutcome::Saved:
      current_key_ = r.sheet;
      sucess_ = true;
      return true;
    case SaveOutcome::NoFreeCode:
      warn(
          "Não foi possível encontrar um código válido para este produto! Tente novamente e, "
          "se não obtiver sucesso, contacte o suporte técnico.");
      return false;
    case SaveOutcome::NoBase:
      warn("É necessário definir um Produto Base antes de prosseguir!");
      return false;
    case SaveOutcome::Missing:
      warn("O produto em alteração não existe mais.");
      return false;
    case SaveOutcome::Changed:
      warn(
          "Este produto foi alterado em outra estação enquanto era editado. Carregue-o "
          "novamente antes de salvar.");
      return false;
  }
  return false;
}

}  // namespace production::confection
