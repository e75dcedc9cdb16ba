// The mass change's fiscal-history list and its sale-price formula group: what the user lists
// here replaces the products' own on save.
#include <cctype>

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/form/product_form_fiscal_rules.h"
#include "products/screens/mass_change/frmProduct_Mass_Change.h"
#include "products/store/product_fiscal_store.h"

namespace products {

namespace {

// Lets the user build two sets of rows, fiscal histories in a list view and formula parameters in
// a grid, and keeps everything the save needs inside those rows. Adding a history looks it up in
// the database and spreads its texts over the row's cells. Choosing a formula reloads the grid
// with zeros; a double-click opens the floating text box on a value and Enter writes it back. The
// grid holds each value twice, formatted for display and as typed, and the save uses the latter.
void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

// A typed parameter value: digits with at most one decimal mark, "." or ",".
std::optional<vb::Currency> typed_number(const std::string& text) {
  // An empty text is no number, so Enter on an empty box is refused instead of being taken as 0. A
  // dot is a decimal mark here, not a thousands separator: "12,5" and "12.5" both give 12.5, and
  // "1.234" is a little over one.
  if (text.empty()) return std::nullopt;
  return vb::Currency::parse(vb::Replace(text, ",", "."));
}

// Display only: text that is not a number is shown as 0, and a blank pattern falls back to
// "Standard", which has two decimals.
std::string shown(const std::string& value, const std::string& pattern) {
  const std::optional<vb::Currency> v = typed_number(value);
  const db::Value number(v ? *v : vb::Currency());
  return vb::Trim(pattern).empty() ? vb::Format(number, "Standard") : vb::Format(number, pattern);
}

}  // namespace

void frmProduct_Mass_Change::cmdHistorico_Adicionar_Click() {
  if (cboHistorico.ListIndex() < 0)
    return warn("Selecione o histórico ou exceção fiscal primeiro.");
  if (cboHistorico_Usar.ListIndex() < 0)
    return warn("Informe quando o histórico ou exceção fiscal deve ser usado.");
  const std::string id = cboHistorico.ItemKey(cboHistorico.ListIndex());
  const std::optional<FiscalHistoryView> history =
      find_fiscal_history(Session().Connection(), std::atoll(id.c_str()));
  // A history removed since the form opened adds nothing.
  if (!history) return;
  // The movement is optional. When chosen, the company code goes before the entry's key, so
  // company "01" and key "005" give "01005"; without a choice it stays empty rather than becoming
  // a bare company code.
  const std::string movement =
      cboHistorico_Moty.ListIndex() < 0
          ? std::string()
          : Session().CompanyCode + cboHistorico_Moty.ItemKey(cboHistorico_Moty.ListIndex());
  const auto cells =
      fiscal_history_row_texts(*history, usage_code_of_entry(cboHistorico_Usar.Text()), movement);
  // Cell 0 becomes the item's own text and cell i becomes sub-item i. make_change relies on this
  // when it reads the usage from the text, the movement from sub-item 8 and the history number
  // from sub-item 9.
  ui::ListItem& item = lvwHistorico.AddItem(-1, {}, cells[0]);
  for (int i = 1; i < static_cast<int>(cells.size()); ++i) item.SetSubItems(i, cells[i]);
}

void frmProduct_Mass_Change::cmdHistorico_Remover_Click() {
  // Without a selected row nothing happens.
  if (ui::ListItem* item = lvwHistorico.SelectedItem()) lvwHistorico.RemoveItem(item->Index());
}

void frmProduct_Mass_Change::chkHistorico_Limpar_Click() {
  const bool clear = chkHistorico_Limpar.Value() == 1;
  if (clear) {
    // The dialog has only an OK button: it warns but cannot undo the tick, which the user must
    // clear by hand.
    Voq_Proc::ShowTaskDialog(&tskDialog, "Limpar Históricos",
                             "CUIDADO! Mantendo essa opção marcada você irá limpar qualquer "
                             "histórico que exista relacionado para os produtos que constam "
                             "marcados.",
                             "", core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk, 1,
                             3);
    for (ui::ComboBox* c : {&cboHistorico, &cboHistorico_Usar, &cboHistorico_Moty})
      c->SetListIndex(-1);
    // The rows must go as well, since a disabled list would otherwise still show histories that
    // the save ignores while this switch is ticked.
    lvwHistorico.ClearItems();
  }
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &cboHistorico, &cboHistorico_Usar, &cboHistorico_Moty, &lvwHistorico,
           &cmdHistorico_Adicionar, &cmdHistorico_Remover})
    c->SetEnabled(!clear);
}

void frmProduct_Mass_Change::Formatar_Grid_Parametros() {
  grd_Formacao_Preco.SetRows(1);
  grd_Formacao_Preco.SetCols(6);
  grd_Formacao_Preco.SetFixedRows(1);
  grd_Formacao_Preco.SetFixedCols(0);
  // Columns 2 to 5 have width 0: they store data for the code and are not meant for the user.
  const std::pair<const char*, int> columns[] = {
      {"Parâmetro", 2100}, {"Valor", 1000}, {"", 0}, {"", 0}, {"", 0}, {"", 0}};
  for (int c = 0; c < 6; ++c) {
    grd_Formacao_Preco.SetTextMatrix(0, c, columns[c].first);
    grd_Formacao_Preco.SetColWidth(c, columns[c].second);
  }
  grd_Formacao_Preco.SetColAlignment(0, ui::flexAlignLeftCenter);
  grd_Formacao_Preco.SetColAlignment(1, ui::flexAlignRightCenter);
}

void frmProduct_Mass_Change::chkFormula_PV_Click() {
  const bool on = chkFormula_PV.Value() == 1;
  cboFormulaPV.SetEnabled(on);
  // Both outcomes leave an index of 0 or below, so the call that follows empties the grid whether
  // the switch was ticked or cleared.
  cboFormulaPV.SetListIndex(on ? 0 : -1);
  cboFormulaPV_Click();
}

void frmProduct_Mass_Change::cboFormulaPV_Click() {
  if (cboFormulaPV.ListIndex() <= 0) {
    grd_Formacao_Preco.SetRows(1);
    return;
  }
  Carregar_Parametros_Formula();
}

// Every parameter of the chosen formula starts at 0: the products' own values are never shown.
void frmProduct_Mass_Change::Carregar_Parametros_Formula() {
  grd_Formacao_Preco.SetRows(1);
  const int index = cboFormulaPV.ListIndex();
  if (index <= 0) return;
  for (const mass_change::FormulaParameter& p :
       mass_change::formula_parameters(Session().Connection(), cboFormulaPV.ItemKey(index))) {
    // The old row count is the index of the new row: with just the header, Rows() is 1 and the
    // first parameter lands in row 1.
    const int row = grd_Formacao_Preco.Rows();
    grd_Formacao_Preco.SetRows(row + 1);
    grd_Formacao_Preco.SetTextMatrix(row, 0, p.name);
    grd_Formacao_Preco.SetTextMatrix(row, 1, shown("0", p.format));
    grd_Formacao_Preco.SetTextMatrix(row, 2, p.key);
    grd_Formacao_Preco.SetTextMatrix(row, 3, p.format);
    // Column 4 is the value that gets saved. It must be set along with column 1, or the save would
    // differ from what the user sees.
    grd_Formacao_Preco.SetTextMatrix(row, 4, "0");
    grd_Formacao_Preco.SetTextMatrix(row, 5, p.formula_name);
  }
}

void frmProduct_Mass_Change::grd_Formacao_Preco_DblClick() {
  // Only the value column can be edited, and row 0 is the header.
  if (grd_Formacao_Preco.Col() != 1 || grd_Formacao_Preco.Row() < 1) return;
  std::string text = grd_Formacao_Preco.Text();
  // The currency and percent signs come from the parameter's format and would make the text
  // unreadable as a number: "R$ 12,50" becomes "12,50".
  for (const char* sign : {"R$", "r$", "%"}) text = vb::Replace(text, sign, "");
  TxtCell_FormacaoPreco.SetText(vb::Trim(text));
  TxtCell_FormacaoPreco.SetVisible(true);
  Voq_Proc::SafeSetFocus(&TxtCell_FormacaoPreco);
}

void frmProduct_Mass_Change::TxtCell_FormacaoPreco_KeyPress(int& key_ascii) {
  if (key_ascii == ui::vbKeyEscape) {
    // Zeroing the key swallows it, so the text box does not handle it as well.
    key_ascii = 0;
    TxtCell_FormacaoPreco.SetVisible(false);
    return;
  }
  if (key_ascii == ui::vbKeyReturn) {
    key_ascii = 0;
    const std::string text = vb::Trim(TxtCell_FormacaoPreco.Text());
    // The key filter below lets more than one decimal mark through, so the full check happens
    // here. On failure the box stays open with its text for correction.
    if (!typed_number(text)) {
      warn("Percentual Inválido!");
      Voq_Proc::SafeSetFocus(&TxtCell_FormacaoPreco);
      return;
    }
    // The text box does not remember its row; the value goes to the row that is current in the
    // grid at this moment.
    const int row = grd_Formacao_Preco.Row();
    TxtCell_FormacaoPreco.SetVisible(false);
    grd_Formacao_Preco.SetTextMatrix(row, 1, shown(text, grd_Formacao_Preco.TextMatrix(row, 3)));
    // The typed text is kept unrounded: with a two-decimal format, "1,2345" shows as two decimals
    // but is saved with all four.
    grd_Formacao_Preco.SetTextMatrix(row, 4, text);
    Voq_Proc::SafeSetFocus(&grd_Formacao_Preco);
    return;
  }
  // Only digits, the decimal marks and Backspace: no sign, letter or blank.
  if (!std::isdigit(key_ascii) && key_ascii != '.' && key_ascii != ',' &&
      key_ascii != ui::vbKeyBack)
    key_ascii = 0;
}

}  // namespace products
