/*
 * Collects one item of an inbound document and hands it to the inbound form. Choosing a movement
 * type proposes a CFOP, choosing a product proposes the ICMS reduction, and both end in
 * adjust_codes, where the tax code lists are set. cmdOk_Click then checks the entries, builds the
 * item values and inserts them, replaces an existing row or splits them over a grade. product_key_
 * links the steps: the product lookup sets it, and the later ones read the product through it.
 */
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In_Item.h"

#include "core/data/marn_generic_sql.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/services/movement_type_services.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/form_store/grade_store.h"
#include "purchasing/inbound/form_store/inbound_form_store.h"
#include "purchasing/inbound/inbound_tax_reads.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In_Item_Grade.h"
#include "purchasing/screens/requisitions/product_field.h"

namespace purchasing::inbound {
namespace {

// Val takes a period as the decimal mark and stops at a comma, so "12,50" given to it directly
// would read as 12. The text therefore goes through SqlNumber first.
double typed_number(const ui::TextBox& box) {
  return vb::Val(Marn_Generic::SqlNumber(vb::Variant(box.Text()), 2));
}

// The code an entry "code - description" stands for.
std::string entry_code(const ui::ComboBox& combo) {
  // No selection gives an empty code. cmdOk_Click refuses that for the movement type but passes it
  // on for the CST lists.
  return combo.ListIndex() < 0 ? "" : vb::Trim(combo.ItemKey(combo.ListIndex()));
}

void fill(ui::ComboBox& combo, const std::vector<form_store::KeyedEntry>& entries) {
  combo.Clear();
  for (const form_store::KeyedEntry& e : entries) {
    combo.AddItem(e.text);
    // NewIndex gives the position of the entry just added, so the key has to be set before the
    // next AddItem.
    combo.SetItemKey(combo.NewIndex(), e.key);
  }
}

}  // namespace

frm_Fiscal_Document_In_Item::frm_Fiscal_Document_In_Item()
    : ui::Form("frm_Fiscal_Document_In_Item") {
  SetCaption(kCaption);
  perCFOP.SetCodeWidth(5);
  perProduto.SetCodeWidth(14);
  for (ui::TextBox* t : {&txtQty, &txtUnitPric}) {
    t->SetMaxLength(14);
    t->SetAlignment(ui::vbRightJustify);
  }
  // Six characters are enough for "100,00", the top of the range cmdOk_Click accepts.
  for (ui::TextBox* t : {&txtICMS, &txtRed_ICMS, &txtIPI}) {
    t->SetMaxLength(6);
    t->SetAlignment(ui::vbRightJustify);
  }
  ui::Placement form(*this);
  form.field("Tipo de Movimento:", cboMoty)
      .field("CFOP:", perCFOP)
      .field("Produto:", perProduto)
      .row()
      .field("Quantidade:", txtQty)
      .field("Unitário:", txtUnitPric)
      .done()
      .row()
      .field("% ICMS:", txtICMS)
      .field("% Redução:", txtRed_ICMS)
      .field("% IPI:", txtIPI)
      .done()
      .field("CST-A:", cboSituacao_Trib_A)
      .field("CST-B:", cboSituacao_Trib_B)
      .field("CST IPI:", cboCST_IPI)
      .field("CST PIS:", cboCST_PIS)
      .field("CST COFINS:", cboCST_COFINS)
      .buttons({cmdOk, cmdCancelar});
  cboMoty.Click = [this] { cboMoty_Click(); };
  perCFOP.Search = [this](std::string& key, bool& found, int mode) {
    if (mode == ui::kLookupSearch) {
      Cls_Search_Generic search;
      search.Table = "Fiscal_Classification";
      search.SearchField = "clas_desc";
      search.ReturnField = "clas_pkey";
      // Leaving the search without a choice returns before the code, key or found is touched.
      if (!search.ShowSearch("CFOP", true) || search.GenericPkey().empty()) return;
      perCFOP.SetCode(search.GenericPkey());
    }
    // Both modes meet here: a picked code and a typed one are valid if they have a description,
    // which cmdOk_Click checks again.
    perCFOP.SetDescription(form_store::cfop_description(perCFOP.Code()));
    key = vb::Trim(perCFOP.Code());
    found = !perCFOP.Description().empty();
  };
  perProduto.Search = [this](std::string& key, bool& found, int mode) {
    resolve_product(perProduto, key, found, mode);
    // A failed lookup empties the key, so a product resolved earlier cannot be saved under a code
    // that no longer matches it.
    product_key_ = found ? key : std::string();
    perProduto_Changed();
  };
  cmdOk.Click = [this] { cmdOk_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
}

void frm_Fiscal_Document_In_Item::Form_Load() {
  Voq_Proc::CenterForm(*this);
  cboMoty.Clear();
  // The provider may be unset. The list then stays empty, and cmdOk_Click stops at its movement
  // type check.
  if (core::movement_type_services().inbound_types) {
    for (const core::MovementTypeEntry& e : core::movement_type_services().inbound_types()) {
      cboMoty.AddItem(e.code + " - " + e.description);
      cboMoty.SetItemKey(cboMoty.NewIndex(), e.key);
    }
  }
  using form_store::CodeTable;
  fill(cboSituacao_Trib_A, form_store::situation_list(CodeTable::CstA));
  fill(cboSituacao_Trib_B, form_store::situation_list(CodeTable::CstB));
  fill(cboCST_IPI, form_store::situation_list(CodeTable::CstIpi));
  fill(cboCST_PIS, form_store::situation_list(CodeTable::CstPis));
  fill(cboCST_COFINS, form_store::situation_list(CodeTable::CstCofins));
}

frm_Fiscal_Document_In& frm_Fiscal_Document_In_Item::target() {
  // A form set in target_ wins; otherwise the registered instance is used. The lookups and the
  // insertion both go through here, so they work on the same form.
  return target_ ? *target_ : Forms().get<frm_Fiscal_Document_In>();
}

std::string frm_Fiscal_Document_In_Item::moty_pkey() const { return entry_code(cboMoty); }

int frm_Fiscal_Document_In_Item::message(const std::string& text, int buttons) {
  return ui::MsgBox(text, buttons, core::kAppTitle);
}

// Selects the entry with this key, ignoring outer blanks on both sides. If none matches, the
// current selection stays and the result is false.
bool frm_Fiscal_Document_In_Item::select_moviment_type(const std::string& key) {
  for (int i = 0; i < cboMoty.ListCount(); ++i) {
    if (vb::Trim(cboMoty.ItemKey(i)) == vb::Trim(key)) {
      cboMoty.SetListIndex(i);
      return true;
    }
  }
  return false;
}

void frm_Fiscal_Document_In_Item::cboMoty_Click() {
  if (cboMoty.ListIndex() < 0) return;
  // The issuer is read from the inbound form, whatever the dialog was told of it.
  frm_Fiscal_Document_In& form = target();
  const bool supplier = !form.optCliente.Value();
  // An empty description means the issuer was not resolved. Its code is then ignored, and the CFOP
  // is looked up with a blank state.
  const std::string code = form.perDist.Description().empty() ? "" : form.perDist.Code();
  const std::string state = code.empty() ? "" : InboundTaxReads().issuer_state(supplier, code);
  const std::string cfop =
      form_store::movement_type_cfop(moty_pkey(), state, vb::UCase(Session().BranchState));
  // When the movement type yields no CFOP, the one already entered is kept.
  if (!cfop.empty()) {
    perCFOP.SetCode(cfop);
    // Setting the code does not by itself give the description that cmdOk_Click requires; the
    // lookup in code mode runs the Search handler, which fills it.
    perCFOP.RaiseLookup(ui::kLookupCode);
  }
  adjust_codes();
}

void frm_Fiscal_Document_In_Item::perProduto_Changed() {
  if (const auto product = form_store::product_for_item(product_key_)) {
    // The product stores the taxed share of the base, while the box holds the reduction: a base of
    // 60 gives 40. A reduction already in the box is kept.
    if (vb::Trim(txtRed_ICMS.Text()).empty())
      txtRed_ICMS.SetText(vb::Format(100 - product->base_icms, "Standard"));
  }
  adjust_codes();
}

// Has the inbound form choose the codes for this movement type and product directly in the five
// lists. The four strings are there for the call and are not read afterwards.
void frm_Fiscal_Document_In_Item::adjust_codes() {
  std::string pis, cofins, icms, ipi;
  target().Ajusta_CST(moty_pkey(), product_key_, pis, cofins, icms, ipi, &cboCST_PIS,
                      &cboCST_COFINS, &cboSituacao_Trib_A, &cboSituacao_Trib_B, &cboCST_IPI);
  // This runs after Ajusta_CST so that the product's own CST-A has the last word. If the list has
  // no such code, the selection made before stays.
  if (const auto product = form_store::product_for_item(product_key_)) {
    for (int i = 0; i < cboSituacao_Trib_A.ListCount(); ++i)
      if (vb::Trim(cboSituacao_Trib_A.ItemKey(i)) == product->cst_a)
        cboSituacao_Trib_A.SetListIndex(i);
  }
}

// Checks in order and stops at the first failure with the dialog still open and the inbound form
// unchanged. The item is built once the entries have passed.
void frm_Fiscal_Document_In_Item::cmdOk_Click() {
  if (moty_pkey().empty()) {
    message("Selecione o tipo de movimento do item.", ui::vbExclamation);
    return;
  }
  if (perCFOP.Description().empty()) {
    message("Informe um CFOP válido para o item.", ui::vbExclamation);
    return;
  }
  const auto product = form_store::product_for_item(product_key_);
  if (!product || perProduto.Description().empty()) {
    message("Informe um produto cadastrado.", ui::vbExclamation);
    return;
  }
  const double qty = typed_number(txtQty);
  // Zero is refused here, while the unit price below may be zero.
  if (!(qty > 0)) {
    message("A quantidade deve ser maior que zero.", ui::vbExclamation);
    return;
  }
  const double price = typed_number(txtUnitPric);
  if (price < 0) {
    message("O valor unitário não pode ser negativo.", ui::vbExclamation);
    return;
  }
  // Both limits are allowed: 0 and 100 pass, 100.01 does not.
  for (const ui::TextBox* rate : {&txtICMS, &txtRed_ICMS, &txtIPI}) {
    const double value = typed_number(*rate);
    if (value < 0 || value > 100) {
      message("O conteúdo do campo deve ser numérico e estar entre 0 e 100!", ui::vbExclamation);
      return;
    }
  }
  InboundItemValues item;
  item.produto = product_key_;
  item.codigo = product->codigo;
  item.descricao = product->descricao;
  item.qtde = qty;
  item.unitario = price;
  item.total = vb::Currency::from_double(qty * price);
  item.cfop = vb::Trim(perCFOP.Code());
  item.peso_liquido_unitario = product->peso_liquido;
  item.cst_a = entry_code(cboSituacao_Trib_A);
  item.cst_b = entry_code(cboSituacao_Trib_B);
  item.ncm = product->ncm;
  item.icms_rate = typed_number(txtICMS);
  item.icms_reduction = typed_number(txtRed_ICMS);
  item.ipi_rate = typed_number(txtIPI);
  item.cst_ipi = entry_code(cboCST_IPI);
  item.cst_pis = entry_code(cboCST_PIS);
  item.cst_cofins = entry_code(cboCST_COFINS);
  item.moviment_type = moty_pkey();
  item.atualiza_custo = true;
  item.custo_atual = product->custo;

  frm_Fiscal_Document_In& form = target();
  InsertItemOptions options;
  options.dist_pkey = Dist_Pkey;
  options.cust_pkey = Cust_Pkey;
  // Shared ending of both paths, to be called after the rows have changed: the grid is formatted,
  // the apportionment redone, and the total taken last. Paths that return without it leave the
  // dialog open and confirmed_ as it was.
  auto done = [&] {
    form.Formata_Itens();
    form.Atualiza_Rateio();
    form.Calcula_Total();
    confirmed_ = true;
    Hide();
  };
  if (form_store::is_grade_parent(product_key_)) {
    // A grade parent is entered as its children, each with its share of the quantity.
    const auto children = split_over_grade(product_key_, qty);
    // No split means nothing has been inserted yet, so the user is back in the dialog with the
    // entries intact.
    if (!children) return;
    for (const auto& [child_key, child_qty] : *children) {
      const form_store::GradeChildValues child = form_store::grade_child_values(child_key);
      // Each child starts as a copy of the parent item and so keeps its price, CFOP, rates, CST
      // codes and unit weight. Identity, cost, quantity and total are its own: 10 units at 2.50
      // split 4 and 6 give totals of 10.00 and 15.00.
      InboundItemValues part = item;
      part.produto = child_key;
      part.codigo = child.codigo;
      part.descricao = child.descricao;
      part.ncm = child.ncm;
      part.custo_atual = child.custo;
      part.qtde = child_qty;
      part.total = vb::Currency::from_double(child_qty * price);
      form.Insert_Item(part, options);
    }
    done();
    return;
  }
  int row = -1;
  // On a match the call puts the existing row's number in row, which is used in that branch alone.
  if (form.Localiza_Item_Produto(product_key_, row)) {
    if (message("Este produto já consta na relação. Substituir?", ui::vbYesNo + ui::vbQuestion) !=
        ui::vbYes)
      return;
    // A row that has an item key is already saved and is not replaced from here, even after the
    // user has agreed.
    if (!form.item_values(row).item_key.empty()) {
      message(frm_Fiscal_Document_In::kItemAlreadySaved, ui::vbExclamation);
      return;
    }
    form.Replace_Item(row, item, options);
  } else {
    form.Insert_Item(item, options);
  }
  done();
}

}  // namespace purchasing::inbound
