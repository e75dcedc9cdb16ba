/*
 * Lets the user give a product a set of attributes, each with a value picked from those its
 * definition offers. The product key is set first, loading then fills the combos and the grid from
 * the stores, and edits stay on screen until the save hands the whole set to the store. The grid
 * shows only texts: the definition's key sits in a zero-width column and the value's key in
 * value_keys_. That vector runs parallel to the grid rows, with an unused entry 0 for the header,
 * so adding, removing or resetting rows must change both.
 */
#include "products/screens/attributes/frmProduct_Atributes.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/ui/utf8.h"
#include "platform/vb/strings.h"
#include "products/attributes/attribute_store.h"
#include "products/codes/code_rights.h"
#include "products/labels/label_store.h"

namespace products::attributes {
namespace {

// The product's attributes are part of the product: changing them takes the card's edit right.
constexpr const char* kRightsForm = "frmProduct_New";
constexpr int kName = 0, kValue = 1, kDefinition = 2;
constexpr ui::Color kNameCell = 0xE0E0E0;

bool ask(const std::string& text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}

// A combo entry is the name, 200 spaces and the key. For "Cor" with key "A1", the last 50
// characters are 48 spaces and "A1", which trims to "A1". A key longer than 50 characters would
// lose its beginning.
std::string entry_key(const std::string& entry) { return vb::Trim(vb::Right(entry, 50)); }
// The 200 spaces keep the key out of the first 100 characters. Names are cut at 100 characters,
// counted as UTF-8 characters and not bytes, so an accented letter is not split.
std::string entry_name(const std::string& entry) {
  return vb::Trim(ui::utf8::substr(entry, 0, 100));
}

}  // namespace

frmProduct_Atributes::frmProduct_Atributes() : ui::Form("frmProduct_Atributes") {
  SetCaption("Definição de Atributos de Produtos e Valores");
  cmdAdd_Att.Click = [this] { cmdAdd_Att_Click(); };
  cmdGroup_Add.Click = [this] { cmdGroup_Add_Click(); };
  cmdRemove.Click = [this] { cmdRemove_Click(); };
  cmdClean.Click = [this] { cmdClean_Click(); };
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  // The list of choices belongs to the whole column, so it is replaced with the values of the
  // current row's definition each time a value cell is entered.
  voqGrid.EnterCell = [this] {
    if (voqGrid.Col() == kValue) offer_values(voqGrid.Row());
  };
  // The cell keeps the text chosen; its key is copied here because the save writes keys. Row 0 is
  // the header and is skipped.
  voqGrid.AfterEdit = [this](int row, int col) {
    if (col == kValue && row > 0 && row < static_cast<int>(value_keys_.size()))
      value_keys_[static_cast<std::size_t>(row)] = voqGrid.CellKey(row, kValue);
  };
  ui::Placement form(*this);
  form.row().field("Produto:", panProd_Code).field(panProd_Desc);
  form.row().field("Grupo de Atributos:", cboGrupo_Atributos).field(cmdGroup_Add);
  form.row().field("Atributos Disponíveis:", cboAtributos).field(cmdAdd_Att);
  form.wide(voqGrid).buttons({cmdRemove, cmdClean, cmdSalvar, cmdCancelar});
}

// If the product is not found, the captions stay blank. The grid must be reset before the stored
// attributes are added, because add_row appends to value_keys_ and relies on the header's entry
// being there.
void frmProduct_Atributes::Form_Load() {
  Voq_Proc::CenterForm(*this);
  const std::optional<labels::ProductHead> p = labels::product_head(key_);
  panProd_Code.SetCaption(p ? p->bar_code : "");
  panProd_Desc.SetCaption(p ? p->desc : "");
  GridFormat();
  cboGrupo_Atributos.Clear();
  for (const Group& g : groups())
    cboGrupo_Atributos.AddItem(g.name + std::string(200, ' ') + g.key);
  cboAtributos.Clear();
  for (const Definition& d : definitions())
    cboAtributos.AddItem(d.name + std::string(200, ' ') + d.key);
  for (const ProductAttribute& a : product_attributes(key_))
    add_row(a.definition_name, a.definition, a.value_text, a.value);
}

// Besides setting the columns, this drops the attribute rows and their value keys, which is how a
// group replaces the current set.
void frmProduct_Atributes::GridFormat() {
  voqGrid.SetCols(3);
  voqGrid.SetRows(1);
  voqGrid.SetFixedRows(1);
  voqGrid.SetTextMatrix(0, kName, "Atributo");
  voqGrid.SetTextMatrix(0, kValue, "Valor");
  voqGrid.SetTextMatrix(0, kDefinition, "");
  voqGrid.SetColWidth(kName, 23 * 180);
  voqGrid.SetColWidth(kValue, 36 * 180);
  voqGrid.SetColWidth(kDefinition, 0);
  voqGrid.SetColAlignment(kName, 1);
  voqGrid.SetColAlignment(kValue, 1);
  voqGrid.SetColEdit(kName, ui::CellEdit::None);
  voqGrid.SetColList(kValue, {});
  voqGrid.SetColEdit(kDefinition, ui::CellEdit::None);
  value_keys_.assign(1, "");
}

// The new row's index is the old row count. With only the header, Rows() is 1 and value_keys_ has
// one entry, so the row becomes 1 and its key lands at index 1. The row is also made current,
// because the background colour applies to the current cell.
void frmProduct_Atributes::add_row(const std::string& name, const std::string& definition,
                                   const std::string& text, const std::string& value) {
  const int row = voqGrid.Rows();
  voqGrid.SetRows(row + 1);
  voqGrid.SetTextMatrix(row, kName, name);
  voqGrid.SetTextMatrix(row, kValue, text);
  voqGrid.SetTextMatrix(row, kDefinition, definition);
  voqGrid.SetRow(row);
  voqGrid.SetCol(kName);
  voqGrid.SetCellBackColor(kNameCell);
  value_keys_.push_back(value);
}

void frmProduct_Atributes::offer_values(int row) {
  if (row < 1 || row >= voqGrid.Rows()) return;
  const std::string definition = voqGrid.TextMatrix(row, kDefinition);
  if (definition.empty()) return;
  std::vector<ui::ListChoice> choices;
  for (const Value& v : values_of(definition))
    choices.push_back({v.key, v.code + " - " + vb::Trim(v.name)});
  voqGrid.SetColList(kValue, std::move(choices));
}

// The attribute starts without a value, and the save refuses the set until one is picked.
void frmProduct_Atributes::cmdAdd_Att_Click() {
  if (cboAtributos.ListIndex() < 0) return;
  const std::string entry = cboAtributos.Text();
  add_row(entry_name(entry), entry_key(entry), "", "");
}

void frmProduct_Atributes::cmdGroup_Add_Click() {
  if (cboGrupo_Atributos.ListIndex() < 0) return;
  // The group supplies definitions but no values, so values already chosen are lost from the grid.
  // The stored attributes stay unchanged until the save.
  if (!ask("Confirma substituição do conjunto atual pela definição existente no grupo?")) return;
  GridFormat();
  for (const Definition& d : group_definitions(entry_key(cboGrupo_Atributos.Text())))
    add_row(d.name, d.key, "", "");
}

void frmProduct_Atributes::cmdRemove_Click() {
  const int row = voqGrid.Row();
  if (voqGrid.Rows() <= 1 || row < 1 || row >= voqGrid.Rows()) return;
  voqGrid.RemoveItem(row);
  // Erasing the same index keeps the later keys beside their rows; otherwise they would be saved
  // with the wrong attributes.
  value_keys_.erase(value_keys_.begin() + row);
}

// Every row is checked before anything is written, so one unfilled row stops the whole save. A
// grid without rows passes and saves an empty set.
void frmProduct_Atributes::cmdSalvar_Click() {
  std::vector<std::pair<std::string, std::string>> rows;
  for (int row = 1; row < voqGrid.Rows(); ++row) {
    // Text alone is not enough: a row whose value has no key is refused as well.
    if (vb::Trim(voqGrid.TextMatrix(row, kValue)).empty() || value_key(row).empty()) {
      ui::MsgBox("Um ou mais atributos não estão preenchidos.", ui::vbExclamation, core::kAppTitle);
      return;
    }
    rows.emplace_back(voqGrid.TextMatrix(row, kDefinition), value_key(row));
  }
  if (!ask("Confirma relação de atributos e valores?")) return;
  // Without the edit right the form stays open and nothing is written.
  if (!codes::may(kRightsForm, codes::Change::Edit)) return;
  save_product_attributes(key_, rows);
  Unload();
}

void frmProduct_Atributes::cmdCancelar_Click() {
  if (ask("Os dados serão perdidos, confirma saída?")) Unload();
}

// The key has to be set before Load, since Form_Load reads the product by it. Unloading before and
// after the modal call keeps one product's rows from showing up for the next.
void show_product_attributes(const std::string& product_key) {
  Forms().unload<frmProduct_Atributes>();
  frmProduct_Atributes& f = Forms().renew<frmProduct_Atributes>();
  f.CurrentKey(product_key);
  f.Load();
  f.ShowModal();
  Forms().unload<frmProduct_Atributes>();
}

}  // namespace products::attributes
