/*
 * Spreads a typed number of units over the packagings of a chosen product and lets the user accept
 * the result only when nothing is left over. Choosing a product rebuilds the grid, and each change
 * of the quantity recalculates the packages per row. The leftover label is also the state that
 * cmdSalvar_Click tests, so Distribute_Quantity must keep its visibility right. Form_Load empties
 * the lists of existing items, which a caller therefore has to fill after loading.
 */
#include "sales/screens/order_entry/dialogs/frmPedVenda_Embalagens.h"

#include <algorithm>
#include <cmath>

#include "core/screens/dialogs/frmGeneric_Common.h"
#include "core/screens/forms/mod_shared_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/dialogs/entry_messages.h"
#include "sales/order_entry/store/packaging_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

namespace {

using entry_messages::warn;

bool contains(const std::vector<std::string>& keys, const std::string& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

}  // namespace

frmPedVenda_Embalagens::frmPedVenda_Embalagens() : ui::Form("frmPedVenda_Embalagens") {
  SetCaption("Seleção de Embalagens");
  cboProdutos.SetFontName("Courier New");
  lblQtde_Sobrando.SetVisible(false);
  lblQtde_Sobrando.SetForeColor(255);
  ui::Placement form(*this);
  form.field("Produto:", cboProdutos);
  form.field("Quantidade:", txtQtde);
  form.wide(rptItens);
  form.field(lblQtde_Sobrando);
  form.field("Lista de Preço Utilizada:", cboPreco);
  form.buttons({cmdSalvar, cmdCancelar});
  struct Col {
    int index;
    const char* caption;
    int width;
  };
  static constexpr Col kCols[] = {{packaging_col::Codigo, "Código", 1500},
                                  {packaging_col::Produto, "Produto", 5600},
                                  {packaging_col::Embalagem, "Embalagem", 1200},
                                  {packaging_col::Quantidade, "Quantidade", 1400}};
  for (const Col& c : kCols) {
    ui::ReportColumn& col = rptItens.Columns().Add(c.index, c.caption, c.width);
    col.SetEditable(false);
    // Alignment depends on the column order: Embalagem and the columns after it in this table hold
    // numbers.
    if (c.index >= packaging_col::Embalagem) col.SetAlignment(ui::vbRightJustify);
  }
  rptItens.Columns().Add(packaging_col::ProdKey, "Prod_Pkey", 0).SetVisible(false);
  cboProdutos.Click = [this] { cboProdutos_Click(); };
  txtQtde.Change = [this] { Distribute_Quantity(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  cmdCancelar.SetCancel(true);
}

void frmPedVenda_Embalagens::Form_Load() {
  objCol_Itens_Existentes_Item.clear();
  objCol_Itens_Existentes_Pai.clear();
  cboProdutos.Clear();
  // The entry shows code and description; key, kind and composition are its hidden key.
  for (const oe::PackagingEntry& e : oe::packaging_entries()) {
    cboProdutos.AddItem("[" + e.code + "] - [" + e.desc);
    // The parts are joined with "|" and cboProdutos_Click splits them by position, so the key has
    // to come first and the kind second.
    cboProdutos.SetItemKey(cboProdutos.NewIndex(), e.key + "|" + e.kind + "|" + e.composition);
  }
  mod_Shared::FillPriceListCombo(cboPreco, true, true, false, Filial);
  // The lists' numbers kept after their names go into the entries' keys, so that the list is
  // only as wide as the names it shows.
  for (int i = 0; i < cboPreco.ListCount(); ++i) {
    const std::string entry = cboPreco.List(i);
    // A run of 200 blanks separates the visible name from the number after it. An entry without
    // such a run keeps its text and key unchanged.
    const size_t blanks = entry.find(std::string(200, ' '));
    if (blanks == std::string::npos) continue;
    cboPreco.SetItemKey(i, vb::Trim(entry.substr(blanks)));
    cboPreco.SetList(i, entry.substr(0, blanks));
  }
  if (cboPreco.ListCount() > 0) cboPreco.SetListIndex(0);
}

// Reads the number from the visible text, so "12 - Varejo" gives 12 and a text without a dash
// gives 0. Changing how the entries are worded would change the result.
int frmPedVenda_Embalagens::price_list() const {
  const std::string entry = cboPreco.Text();
  const size_t dash = entry.find('-');
  if (dash == std::string::npos) return 0;
  return static_cast<int>(vb::Val(vb::Trim(entry.substr(0, dash))));
}

// A template because the two store queries used by cboProdutos_Click need not return the same
// container type; it only needs rows with code, desc, units and key.
template <class Rows>
void frmPedVenda_Embalagens::Load_Packaging_Grid(const Rows& rows) {
  rptItens.Records().DeleteAll();
  for (const oe::PackagingRow& p : rows) {
    ui::ReportRecord& r = rptItens.Records().Add();
    set_cell(r, packaging_col::Codigo, p.code);
    set_cell(r, packaging_col::Produto, p.desc);
    set_cell(r, packaging_col::Embalagem, p.units, "Standard");
    set_cell(r, packaging_col::Quantidade, 0.0, "Standard");
    set_cell(r, packaging_col::ProdKey, p.key);
  }
  rptItens.Populate();
  txtQtde.SetText("0");
  // With the quantity back at zero this call hides a leftover warning that belonged to the
  // previous product.
  Distribute_Quantity();
}

void frmPedVenda_Embalagens::cboProdutos_Click() {
  if (cboProdutos.ListIndex() < 0) return;
  const std::vector<std::string> parts =
      vb::Split(cboProdutos.ItemKey(cboProdutos.ListIndex()), "|");
  const std::string key = parts.empty() ? std::string() : vb::Trim(parts[0]);
  baseado_em_ = parts.size() > 1 ? parts[1] : std::string();
  const bool child = baseado_em_ == "FILHO";
  // A product of kind FILHO is compared with the lines' own products, and the other kind with
  // their kit parents, so the same key can be refused in one role and accepted in the other.
  if (contains(child ? objCol_Itens_Existentes_Item : objCol_Itens_Existentes_Pai, key)) {
    warn("Este produto já foi relacionado e não pode ser inserido novamente.");
    cboProdutos.SetListIndex(-1);
    return;
  }
  if (child)
    Load_Packaging_Grid(oe::packagings_holding(key));
  else
    Load_Packaging_Grid(oe::packaging_itself(key));
}

// The units spread over the rows in grid order, each taking as many whole packages as fit; a
// row holding no units takes none.
void frmPedVenda_Embalagens::Distribute_Quantity() {
  double remaining = frmPedVenda::read_number(txtQtde.Text());
  // A zero or negative quantity ends here without touching the rows; cmdSalvar_Click refuses such
  // a quantity.
  if (remaining <= 0) {
    lblQtde_Sobrando.SetVisible(false);
    return;
  }
  for (int i = 0; i < rptItens.Records().Count(); ++i) {
    ui::ReportRecord& r = rptItens.Records().Record(i);
    const double capacity = number(r, packaging_col::Embalagem);
    // For 37 units over rows of 20, 10 and 5, each row takes one package and 2 units remain.
    // Earlier rows are not revisited to find a better mix. The small addition guards against
    // binary fractions: 0.3 / 0.1 comes out just under 3 and would otherwise be floored to 2.
    const double packages = capacity > 0 ? std::floor(remaining / capacity + 1e-9) : 0;
    if (packages > 0) remaining -= capacity * packages;
    set_cell(r, packaging_col::Quantidade, packages, "Standard");
  }
  rptItens.Populate();
  // Rounding to two decimals keeps a tiny subtraction residue from being reported as units left
  // over.
  remaining = std::round(remaining * 100) / 100;
  if (remaining <= 0) {
    lblQtde_Sobrando.SetVisible(false);
    return;
  }
  lblQtde_Sobrando.SetCaption("ATENÇÃO: " + vb::Format(remaining, "Standard") +
                              " unidades não puderam ser distribuídas.");
  lblQtde_Sobrando.SetVisible(true);
}

void frmPedVenda_Embalagens::cmdSalvar_Click() {
  if (frmPedVenda::read_number(txtQtde.Text()) <= 0) {
    warn("Nenhuma quantidade foi informada.");
    return;
  }
  // A visible label means that the last distribution left units over, so the grid holds less than
  // the typed quantity.
  if (lblQtde_Sobrando.Visible()) {
    warn("Existem unidades que não puderam ser distribuídas entre as embalagens.");
    return;
  }
  // This customization accepts packages from one row only, so the rows with a positive quantity
  // are counted.
  if (vb::UCase(vb::Trim(Session().CustomizationId)) == "DRAVO") {
    int filled = 0;
    for (int i = 0; i < rptItens.Records().Count(); ++i)
      if (number(rptItens.Records().Record(i), packaging_col::Quantidade) > 0) ++filled;
    if (filled > 1) {
      warn("A combinação com mais de um tipo de embalagem no mesmo pedido não é permitida.");
      return;
    }
  }
  if (cboPreco.ListIndex() < 0) {
    warn("Informe a lista de preço utilizada.");
    return;
  }
  success_ = true;
  Hide();
}

// The grid and the typed quantity are left as they are; Success tells the caller to ignore them.
void frmPedVenda_Embalagens::cmdCancelar_Click() {
  success_ = false;
  Hide();
}

// When the helper treats the close box as a close button, closing the window takes the same path
// as cancelling.
void frmPedVenda_Embalagens::Form_QueryUnload(int& Cancel, int UnloadMode) {
  if (generic_dialogs::close_box_is_close_button(Cancel, UnloadMode)) cmdCancelar_Click();
}

}  // namespace sales
