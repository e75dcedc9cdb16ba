// The product card's cost and sale-price formulas, price lists and their synchronisation, and
// the cost composition and price formation grids. Formulas are evaluated by the shared formula
// evaluator over the grids' values; nothing typed or stored is ever run as a statement.
#include <algorithm>
#include <exception>

#include "core/data/marn_generic_sql.h"
#include "core/money/Cls_Monetary.h"
#include "core/screens/forms/mod_general_trevandolio_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/host.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/form/product_form_price_handlers.h"
#include "products/form/product_form_price_rules.h"
#include "products/pricing/Cls_Product.h"
#include "products/screens/form/frmProduct_New.h"
#include "products/screens/form/frmProduct_New_card_fields.h"
#include "products/store/product_price_store.h"

namespace products {
namespace {

// chosen_formula compares a key with this text after trimming and upper-casing both sides, so the
// entry's own text passed as a key counts as no formula.
constexpr const char* kNoFormula = "<NÃO UTILIZAR>";
// Column layout shared by the cost and the sale-price grid. Row 0 is the heading: loops over the
// rows start at 1, and SetRows(1) is how a grid is emptied.
constexpr int kColName = 0;
constexpr int kColShown = 1;
constexpr int kColKey = 2;
constexpr int kColFormat = 3;
// Calculations and the save read this column, not the formatted text of kColShown. Code that
// changes a parameter has to write both, or the grid shows one number and computes with another.
constexpr int kColValue = 4;
constexpr int kColPlaceholder = 5;

constexpr const char* kMethodWarning =
    "Se você alternar o método de cálculo de Nacional para Importado ou vice-versa, o método "
    "anterior será descartado quando o produto for salvo.\r\n\r\n"
    "Quando o produto é salvo, o sistema verifica qual opção de Composição Manual de Custo foi "
    "mantida selecionada, se Nacional ou Importado. Se, por exemplo, a opção \"Importado\" for "
    "selecionada e o produto for salvo, todos os parâmetros mantidos na opção \"Nacional\" serão "
    "perdidos e vice-versa. Dessa forma, tome cuidado para não manter selecionado acidentalmente "
    "uma opção que você não deseja que seja a opção padrão para o produto.";

db::Connection& conn() { return Session().Connection(); }

// Sets a flag for the length of a scope, also when the work throws.
class FlagScope {
 public:
  // The destructor clears the flag instead of restoring its earlier value, so scopes over the same
  // flag must not be nested: the inner one would switch it off while the outer is still at work.
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  // A copy would clear the flag when it is destroyed, while the original scope is still open.
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

void stop_message(const std::string& text) {
  ui::MsgBox(text, ui::vbCritical | ui::vbOKOnly, frmProduct_New::kTitle);
}

// A formula key as the callers pass it: the text of the "no formula" entry, read as a key from
// an entry that carries none, stands for no formula.
std::string chosen_formula(const std::string& key) {
  const std::string trimmed = vb::Trim(key);
  return vb::UCase(trimmed) == vb::UCase(kNoFormula) ? std::string() : trimmed;
}

// The number text a value is kept with in a grid's value column.
std::string value_text(double value) {
  // Passing through Currency limits the value to four decimals, so one third is kept as 0.3333 and
  // later calculations start from that.
  return Marn_Generic::SqlNumber(db::Value(vb::Currency::from_double(value)), 4);
}

void append_grid_row(ui::FlexGrid& grid, const FormulaGridRow& row) {
  // The row count before growing is the index of the new row: a grid holding only its heading has
  // Rows() 1, and the first parameter lands in row 1.
  const int r = grid.Rows();
  grid.SetRows(r + 1);
  grid.SetTextMatrix(r, kColName, row.name);
  grid.SetTextMatrix(r, kColShown, vb::Format(vb::Variant(row.value), row.format));
  grid.SetTextMatrix(r, kColKey, row.key);
  grid.SetTextMatrix(r, kColFormat, row.format);
  grid.SetTextMatrix(r, kColValue, value_text(row.value));
  grid.SetTextMatrix(r, kColPlaceholder, row.placeholder);
}

// Lists the formula's parameters in its grid and selects it in its combo (the steps shared by
// the cost and sale-price twins).
void list_parameters(frmProduct_New& f, ui::ComboBox& combo, ui::FlexGrid& grid, FormulaKind kind,
                     const std::string& product_key) {
  // During a load the formula is the product's stored one, taken from the row already read when
  // there is one and from the database otherwise. At other times it is whatever the combo has
  // selected.
  const bool loading = f.iFormMode == frmProduct_New::kModeLoading;
  std::string key;
  if (!loading) {
    key = price_formula_key(combo);
  } else if (f.loading_row != nullptr) {
    key = product_form::trim_text(product_form::value_of(
        *f.loading_row, kind == FormulaKind::Cost ? "prod_cr_prpf_fkey" : "prod_pv_prpf_fkey"));
  } else {
    key = product_formula_key(conn(), product_key, kind);
  }
  if (key.empty()) {
    // With no formula the combo goes to its first entry, but only when it is not there already, so
    // the selection is not set again for nothing.
    if (combo.ListCount() > 0 && combo.ListIndex() != 0) combo.SetListIndex(0);
    grid.SetRows(1);
    return;
  }
  // A key the combo does not list gives -1: the selection stays as it is, and the parameters are
  // still listed by the key.
  const int index = find_price_formula(combo, key);
  if (index >= 0 && index != combo.ListIndex()) combo.SetListIndex(index);
  grid.SetRows(1);
  // The product key goes along only during a load. A formula picked on the card is listed with an
  // empty product key, so the rows do not depend on the product being edited.
  for (const FormulaGridRow& row : formula_grid_rows(conn(), key, loading ? product_key : ""))
    append_grid_row(grid, row);
}

// The grid's placeholders and values, in row order.
core::PriceFormulaValues grid_values(const ui::FlexGrid& grid) {
  core::PriceFormulaValues values;
  for (int r = 1; r < grid.Rows(); ++r)
    values.push_back(
        {grid.TextMatrix(r, kColPlaceholder), read_form_number(grid.TextMatrix(r, kColValue))});
  return values;
}

// Recomputes the computed parameters of the cost grid, each from the rows above it. False, after
// the stop message, when one cannot be evaluated.
bool compute_cost_parameters(ui::FlexGrid& grid, const std::string& formula_key) {
  const std::map<std::string, AutoCalc> calcs = formula_auto_calcs(conn(), formula_key);
  // Grows by one entry per row, which makes row order part of the calculation: a computed
  // parameter in row 3 can use rows 1 and 2, but not row 4.
  core::PriceFormulaValues dictionary;
  for (int r = 1; r < grid.Rows(); ++r) {
    // The lookup upper-cases the grid's key, so it relies on the map being keyed in upper case. A
    // row without an entry is a typed parameter and keeps its value.
    const auto found = calcs.find(vb::UCase(grid.TextMatrix(r, kColKey)));
    if (found != calcs.end()) {
      const AutoCalc* calc = &found->second;
      // Placeholders and formula are both upper-cased, so they match whatever case they were typed
      // in. The dictionary itself keeps the original spelling.
      core::PriceFormulaValues upper;
      for (const auto& entry : dictionary)
        upper.push_back({vb::UCase(entry.Nome_Parametro), entry.Valor_Parametro});
      // A working copy: calc->formula stays untouched because the failure message takes both the
      // stored text and this one.
      std::string formula = vb::UCase(calc->formula);
      try {
        Cls_Product product;
        const double value = product.Resolver_Formula(upper, formula, calc->format);
        grid.SetTextMatrix(r, kColValue, value_text(value));
        grid.SetTextMatrix(r, kColShown, vb::Format(vb::Variant(value), calc->format));
      } catch (const vb::RuntimeError& e) {
        // The first failure ends the pass. Rows above it already hold their new values and rows
        // below keep the old ones; the caller then returns before changing a price.
        stop_message(failed_formula_message(calc->formula, formula, e.what()));
        return false;
      }
    }
    // Read back from the grid after a computed value was written, so the rows below work with the
    // four-decimal value that will also be saved, not with the unrounded double.
    dictionary.push_back(
        {grid.TextMatrix(r, kColPlaceholder), read_form_number(grid.TextMatrix(r, kColValue))});
  }
  return true;
}

// The formula's result over the values, or nothing after its stop message.
std::optional<vb::Currency> evaluate_with_messages(const std::string& key,
                                                   const core::PriceFormulaValues& values) {
  // The formula text is fetched by key at evaluation time; the card holds only the key and the
  // parameter values.
  const std::string stored = stored_formula_text(conn(), key);
  const FormulaEvaluation result = evaluate_form_formula(stored, values);
  switch (result.outcome) {
    case FormulaEvaluation::Outcome::Ok:
      return result.value;
    case FormulaEvaluation::Outcome::Unresolved:
      stop_message(unresolved_formula_message(stored));
      return std::nullopt;
    case FormulaEvaluation::Outcome::Failed:
      break;
  }
  // Reached by the Failed outcome, which leaves the switch by break. This message also carries the
  // script that was tried and the evaluator's error.
  stop_message(failed_formula_message(stored, result.script, result.error));
  return std::nullopt;
}

// The cell editor over column 1 of the grid's current row, its text without currency and
// percent signs.
void open_cell_editor(ui::FlexGrid& grid, ui::TextBox& editor) {
  // Only the shown value can be edited, and row 0 is the heading.
  if (grid.Col() != kColShown || grid.Row() < 1) return;
  mod_General_Trevandolio::ShowGridCellEditor(grid, editor, kColShown, {}, true);
  std::string text = editor.Text();
  // The signs come from the display format and would get in the way of the numeric check made on
  // Enter: "R$ 12,50" is offered for editing as "12,50".
  for (const char* sign : {"R$", "r$", "%"}) text = vb::Replace(text, sign, "");
  editor.SetText(vb::Trim(text));
  Voq_Proc::SafeSetFocus(&editor);
}

// A key typed in a cell editor; true when Enter committed a value.
bool cell_editor_key(ui::FlexGrid& grid, ui::TextBox& editor, int& key) {
  if (key == 13) {
    // The key arrives by reference, and setting it to 0 swallows it so the text box does not
    // handle Enter as well.
    key = 0;
    const std::string text = vb::Trim(editor.Text());
    editor.SetText(text);
    // Empty text is not numeric either, so Enter on a cleared cell shows the message and leaves
    // the editor open with the grid unchanged.
    if (grid.Col() == kColShown && !vb::IsNumeric(vb::Variant(text))) {
      ui::MsgBox("Percentual Inválido!", ui::vbExclamation | ui::vbOKOnly, frmProduct_New::kTitle);
      Voq_Proc::SafeSetFocus(&editor);
      return false;
    }
    editor.SetVisible(false);
    const int row = grid.Row();
    // The shown column gets the number in the row's own format, while the value column below keeps
    // the text as typed: "10,5" stays "10,5" there and is parsed when a calculation or the save
    // reads it.
    grid.SetTextMatrix(
        row, kColShown,
        vb::Format(vb::Variant(read_form_number(text)), grid.TextMatrix(row, kColFormat)));
    grid.SetTextMatrix(row, kColValue, text);
    return true;
  }
  // Escape closes the editor without writing to the grid, and the false result keeps the caller
  // from recalculating.
  if (key == 27) {
    key = 0;
    editor.SetVisible(false);
    return false;
  }
  if (grid.Col() == kColShown) {
    // Enter and Escape have already returned, so what passes here is digits, both decimal
    // separators and Backspace (8). A minus sign is dropped, so a negative value cannot be typed.
    const bool digit = key >= '0' && key <= '9';
    if (!digit && key != '.' && key != ',' && key != 8) key = 0;
  }
  return false;
}

}  // namespace

std::string price_formula_key(const ui::ComboBox& combo) {
  // The first entry, "<NÃO UTILIZAR>", means no formula whatever its text.
  if (combo.ListIndex() <= 0) return {};
  // The key attached to the entry is preferred. An entry without one is expected to end in its
  // key, so the last 50 characters of its text are taken and trimmed.
  const std::string keyed = vb::Trim(ui::selected_key(combo));
  if (!keyed.empty()) return keyed;
  return vb::Trim(vb::Right(combo.List(combo.ListIndex()), 50));
}

// Reads an entry's key the same way as price_formula_key, so the two must change together. Case is
// ignored, and -1 means no entry matches.
int find_price_formula(const ui::ComboBox& combo, std::string_view key) {
  for (int i = 0; i < combo.ListCount(); ++i) {
    const std::string keyed = vb::Trim(ui::key_of(combo, i));
    const std::string item = keyed.empty() ? vb::Trim(vb::Right(combo.List(i), 50)) : keyed;
    // Without the empty check, a blank entry would match an empty key.
    if (!item.empty() && vb::UCase(item) == vb::UCase(key)) return i;
  }
  return -1;
}

std::array<bool, kPriceLists> price_sync_flags(frmProduct_New& f) {
  std::array<bool, kPriceLists> flags{};
  // Lists are numbered from 1 and the array from 0, so list n sits at n - 1; Calcular_Preco_Venda
  // reads it back the same way.
  for (int n = 1; n <= kPriceLists; ++n) flags[n - 1] = f.sync_box(n).Value() == 1;
  return flags;
}

void price_formula_chosen(frmProduct_New& f, FormulaKind kind) {
  // A load selects the combo entries itself through list_parameters. Reacting to that would
  // recalculate over prices that are still being filled in.
  if (f.iFormMode == frmProduct_New::kModeLoading) return;
  if (kind == FormulaKind::Cost) {
    // The grid has to be filled or emptied before the calculation, which takes its parameter
    // values from it. Index 0 is the "no formula" entry and -1 is no selection.
    if (f.cboFormulaCR.ListIndex() > 0)
      f.Carregar_Parametros_CR(f.sCurrentKey);
    else
      f.grd_Formacao_Custo.SetRows(1);
    f.Calcular_Custo_Reposicao(price_formula_key(f.cboFormulaCR),
                               f.chkFormacao_Sincronizar_Custo.Value() == 1);
  } else {
    if (f.cboFormulaPV.ListIndex() > 0)
      f.Carregar_Parametros_PV(f.sCurrentKey);
    else
      f.grd_Formacao_Preco.SetRows(1);
    f.Calcular_Preco_Venda(price_formula_key(f.cboFormulaPV), price_sync_flags(f));
  }
}

void cost_sync_box_clicked(frmProduct_New& f) {
  // Atualizar_Amarracao sets this box from the values. Without this check its own change would
  // start a calculation that could overwrite the cost.
  if (f.bRefreshingSyncBoxes) return;
  f.Calcular_Custo_Reposicao(price_formula_key(f.cboFormulaCR),
                             f.chkFormacao_Sincronizar_Custo.Value() == 1);
}

void currency_chosen(frmProduct_New& f) {
  if (f.iFormMode == frmProduct_New::kModeLoading) return;
  if (f.cboMoeda.ListIndex() < 0) {
    f.panCotacao_Valor.SetCaption("N/A");
    f.panCotacao_Data.SetCaption("N/A");
    f.panCusto_Moeda_Estrangeira.SetCaption("Custo em ?");
    return;
  }
  const std::string item = f.cboMoeda.List(f.cboMoeda.ListIndex());
  // The entry's text is cut by position: characters 1 to 3 are the code and the name starts at
  // character 7, so "USD - Dólar" gives "USD" and "Dólar". Changing how the entries are built
  // breaks both cuts.
  const std::string code = vb::Left(item, 3);
  vb::DateTime day;
  Cls_Monetary monetary;
  const vb::Currency value = monetary.GetLastQuotation(code, vb::Now(), day);
  // The imported cost reads this caption back, so the rounding to three decimals counts: a
  // quotation of 5.4321 enters the calculation as 5.432.
  f.panCotacao_Valor.SetCaption(vb::Format(vb::Variant(value), "#0.000"));
  // A day still at its default value means no quotation was found. The text shown then does not
  // have the shape of a date, which is how Salvar_Formacao_Custo knows to leave the day out.
  f.panCotacao_Data.SetCaption(day == vb::DateTime() ? "Não Encontrada!"
                                                     : vb::Format(vb::Variant(day), "dd/MM/yyyy"));
  f.panCusto_Moeda_Estrangeira.SetCaption("Custo em " + vb::Trim(vb::Mid(item, 7, 100)) + " [" +
                                          currency_symbol(conn(), code) + "]");
}

void frmProduct_New::Carregar_Parametros_CR(const std::string& product_key) {
  list_parameters(*this, cboFormulaCR, grd_Formacao_Custo, FormulaKind::Cost, product_key);
}

void frmProduct_New::Carregar_Parametros_PV(const std::string& product_key) {
  list_parameters(*this, cboFormulaPV, grd_Formacao_Preco, FormulaKind::Sale, product_key);
}

// Page 0 calculates from the table price, through the formula if there is one; the other page
// calculates from foreign cost, quotation and nationalisation and ignores the key. A formula that
// fails returns early and leaves the previous figures standing.
void frmProduct_New::Calcular_Custo_Reposicao(const std::string& key, bool synchronise) {
  const std::string formula_key = chosen_formula(key);
  vb::Currency result;
  if (tabCusto.Tab() == 0) {
    if (formula_key.empty()) {
      result = currency_amount(read_form_number(txtPreco_Tabela.Text()));
    } else {
      // Has to run before grid_values, because it writes the computed parameters into the grid
      // that grid_values then reads.
      if (!compute_cost_parameters(grd_Formacao_Custo, formula_key)) return;
      core::PriceFormulaValues values{{kCostPlaceholder, read_form_number(txtPreco_Tabela.Text())}};
      for (auto& v : grid_values(grd_Formacao_Custo)) values.push_back(std::move(v));
      const auto value = evaluate_with_messages(formula_key, values);
      if (!value) return;
      result = *value;
    }
  } else {
    result = imported_cost(read_form_number(txtCusto_Moeda_Estrangeira.Text()),
                           read_form_number(panCotacao_Valor.Caption()),
                           read_form_number(txtNacionalizacao.Text()));
  }
  panPre_Custo_Reposicao.SetCaption(format_amount(result.to_double()));
  // The calculated cost is shown in any case, but only synchronising lets it replace the cost in
  // the field and carry on to the sale prices.
  if (!synchronise) return;
  // Written before the next call, since Calcular_Preco_Venda takes its cost from this field.
  txtCusto_Reposicao.SetText(format_amount(result.to_double()));
  Calcular_Preco_Venda(price_formula_key(cboFormulaPV), price_sync_flags(*this));
}

// Turns the cost in txtCusto_Reposicao into the base price and then into the flagged lists. Unlike
// the cost side, no parameter is computed here: the grid's values are used as they stand. The
// array size is written out, so kPriceLists must stay 10 for the callers to compile.
void frmProduct_New::Calcular_Preco_Venda(const std::string& key,
                                          const std::array<bool, 10>& lists) {
  const std::string formula_key = chosen_formula(key);
  vb::Currency base;
  if (formula_key.empty()) {
    base = currency_amount(read_form_number(txtCusto_Reposicao.Text()));
  } else {
    core::PriceFormulaValues values{
        {kSalePlaceholder, read_form_number(txtCusto_Reposicao.Text())}};
    for (auto& v : grid_values(grd_Formacao_Preco)) values.push_back(std::move(v));
    const auto value = evaluate_with_messages(formula_key, values);
    // After the stop message the base price and the lists all keep their previous figures.
    if (!value) return;
    base = *value;
  }
  panPre_Preco_Venda.SetCaption(format_amount(base.to_double()));
  // The setting is read only when a list is to follow the base (a load recomputes none).
  if (std::none_of(lists.begin(), lists.end(), [](bool on) { return on; })) return;
  // With this setting at "1" the base price shown above has still changed, but the lists keep
  // their prices even when their boxes are ticked.
  if (Marn_Generic::GetSetting("PROD_IGNORAR_PV_SYNC") == "1") return;
  for (int n = 1; n <= kPriceLists; ++n) {
    // An unticked list keeps the price in its field, so a price set by hand survives a change of
    // cost.
    if (!lists[n - 1]) continue;
    // Written as the field shows it, four decimals, so that it reads back as shown.
    sale_price(n).SetText(
        format_amount(synced_list_price(base.to_double(), read_form_number(mark_up(n).Text()))));
  }
}

// Only the cost page in front is saved: page 0 hands over the cost grid and no imported data, the
// other page hands over the imported data and no cost grid rows.
void frmProduct_New::Salvar_Formacao_Custo(const std::string& product_key) {
  std::vector<ParameterValue> values;
  auto add_rows = [&values](const ui::FlexGrid& grid) {
    for (int r = 1; r < grid.Rows(); ++r)
      values.push_back(
          {grid.TextMatrix(r, kColKey), read_form_number(grid.TextMatrix(r, kColValue))});
  };
  std::optional<ImportedCost> imported;
  if (tabCusto.Tab() == 0) {
    add_rows(grd_Formacao_Custo);
  } else {
    ImportedCost cost;
    if (cboMoeda.ListIndex() >= 0) cost.currency = vb::Left(cboMoeda.Text(), 3);
    const std::string day = vb::Trim(panCotacao_Data.Caption());
    // Accepts only the dd/MM/yyyy shape currency_chosen writes, with the year at offset 6, the
    // month at 3 and the day at 0. "N/A" and the not-found text fail the length test, and the day
    // stays unset.
    if (day.size() == 10 && day[2] == '/' && day[5] == '/')
      cost.day = vb::DateTime::try_from_parts(static_cast<int>(vb::Val(day.substr(6, 4))),
                                              static_cast<int>(vb::Val(day.substr(3, 2))),
                                              static_cast<int>(vb::Val(day.substr(0, 2))));
    cost.nationalisation = read_form_number(txtNacionalizacao.Text());
    cost.foreign_cost = read_form_number(txtCusto_Moeda_Estrangeira.Text());
    imported = cost;
  }
  // The sale-price formula applies on both pages: its values are kept either way.
  add_rows(grd_Formacao_Preco);
  save_formula_values(conn(), product_key, values, imported);
}

// Derives the boxes from the figures on the card instead of remembering clicks, so it has to run
// after the prices are in place. The flag keeps the click handlers from answering these changes
// with a recalculation.
void frmProduct_New::Atualizar_Amarracao() {
  FlagScope refreshing(bRefreshingSyncBoxes);
  chkFormacao_Sincronizar_Custo.SetValue(
      cost_follows_calculation(panPre_Custo_Reposicao.Caption(), txtCusto_Reposicao.Text()) ? 1
                                                                                            : 0);
  for (int n = 1; n <= kPriceLists; ++n)
    sync_box(n).SetValue(
        list_follows_chain(sale_price(n).Text(), mark_up(n).Text(), panPre_Preco_Venda.Caption())
            ? 1
            : 0);
}

// The same refresh under a second name; it also sets the cost box, not just the list boxes.
void frmProduct_New::Atualizar_Sinc_Listas() { Atualizar_Amarracao(); }

// The price tab's events the card does not wire itself; left alone once wired.
void connect_price_tab(frmProduct_New& f) {
  // The test for an existing handler makes repeated calls harmless, and they do happen: renaming a
  // list runs this again. The handlers hold the form by reference and sit on its own controls.
  if (!f.cboFormulaCR.Click)
    f.cboFormulaCR.Click = [&f] { price_formula_chosen(f, FormulaKind::Cost); };
  if (!f.cboFormulaPV.Click)
    f.cboFormulaPV.Click = [&f] { price_formula_chosen(f, FormulaKind::Sale); };
  if (!f.chkFormacao_Sincronizar_Custo.Click)
    f.chkFormacao_Sincronizar_Custo.Click = [&f] { cost_sync_box_clicked(f); };
  if (!f.cboMoeda.Click) f.cboMoeda.Click = [&f] { currency_chosen(f); };
}

// Also called after a list is renamed, to show the new name.
void frmProduct_New::Carregar_Nomes_Listas() {
  // Runs when the form loads: the moment the price tab's remaining events are connected.
  connect_price_tab(*this);
  for (int n = 1; n <= kPriceLists; ++n)
    price_name(n).SetCaption(list_name_caption(n, Marn_Generic::GetSetting(list_name_key(n))));
}

void frmProduct_New::panPrice_Name_DblClick(int n) {
  if (n < 1 || n > kPriceLists) return;
  const std::optional<std::string> name =
      ui::host().input_box({"Entre com o nome para Lista de Preço " + std::to_string(n),
                            "Nomenclatura de Lista de Preço", price_name(n).Caption()});
  // Cancel keeps the stored name.
  if (!name) return;
  // An emptied box is not a cancel: the empty name is stored.
  Marn_Generic::SaveSetting(list_name_key(n), "S", *name, "LISTA DE PREÇO " + std::to_string(n),
                            "MARN");
  Carregar_Nomes_Listas();
}

namespace {
// Recalculates every ticked list, not just the one clicked, which is why the handlers need not say
// which box it was.
void list_box_clicked(frmProduct_New& f) {
  if (f.bRefreshingSyncBoxes) return;
  f.Calcular_Preco_Venda(price_formula_key(f.cboFormulaPV), price_sync_flags(f));
}

// Leaving list n's price: with "PRODUCT_UPDATE_GAIN" its markup follows the price and the list
// follows the chain again; the boxes are then derived from the values.
void sale_price_left(frmProduct_New& f, int n) {
  // The markup and the price would otherwise be rewritten while a load is still filling the
  // fields.
  if (f.iFormMode == frmProduct_New::kModeLoading) return;
  if (f.bUpdateGain) {
    f.mark_up(n).SetText(markup_for_price(f.sale_price(n).Text(), f.panPre_Preco_Venda.Caption()));
    {
      // The inner block ends this scope before list_box_clicked is called, because that function
      // returns at once while the flag is set. Without the flag, ticking the box could itself
      // start the calculation.
      FlagScope quiet(f.bRefreshingSyncBoxes);
      f.sync_box(n).SetValue(1);
    }
    // With the box ticked, the price just typed is written again from the new markup, so it may
    // change slightly through the markup's rounding.
    list_box_clicked(f);
  }
  // Runs with or without the markup update. Without it, a typed price that no longer agrees with
  // base and markup loses its tick, and later calculations leave it alone.
  f.Atualizar_Amarracao();
}

// A new markup changes the price only where the list's box is ticked. The boxes themselves are not
// derived again here, unlike after a typed price.
void markup_left(frmProduct_New& f) {
  f.Calcular_Preco_Venda(price_formula_key(f.cboFormulaPV), price_sync_flags(f));
}
}  // namespace

void frmProduct_New::chkSinc_Lista_1_Click() { list_box_clicked(*this); }
void frmProduct_New::chkSinc_Lista_2_Click() { list_box_clicked(*this); }
void frmProduct_New::chkSinc_Lista_3_Click() { list_box_clicked(*this); }
void frmProduct_New::chkSinc_Lista_4_Click() { list_box_clicked(*this); }
void frmProduct_New::chkSinc_Lista_5_Click() { list_box_clicked(*this); }
void frmProduct_New::chkSinc_Lista_6_Click() { list_box_clicked(*this); }
void frmProduct_New::chkSinc_Lista_7_Click() { list_box_clicked(*this); }
void frmProduct_New::chkSinc_Lista_8_Click() { list_box_clicked(*this); }
void frmProduct_New::chkSinc_Lista_9_Click() { list_box_clicked(*this); }
void frmProduct_New::chkSinc_Lista_10_Click() { list_box_clicked(*this); }

void frmProduct_New::grd_Formacao_Custo_DblClick() {
  open_cell_editor(grd_Formacao_Custo, TxtCell_FormacaoCusto);
}

void frmProduct_New::grd_Formacao_Custo_KeyPress(int& KeyAscii) {
  if (KeyAscii == 13) open_cell_editor(grd_Formacao_Custo, TxtCell_FormacaoCusto);
}

void frmProduct_New::grd_Formacao_Preco_DblClick() {
  open_cell_editor(grd_Formacao_Preco, TxtCell_FormacaoPreco);
}

void frmProduct_New::grd_Formacao_Preco_KeyPress(int& KeyAscii) {
  if (KeyAscii == 13) open_cell_editor(grd_Formacao_Preco, TxtCell_FormacaoPreco);
}

void frmProduct_New::TxtCell_FormacaoCusto_KeyPress(int& KeyAscii) {
  // Only a committed value goes on to recalculate; other keys, Escape and a refused value stop
  // here.
  if (!cell_editor_key(grd_Formacao_Custo, TxtCell_FormacaoCusto, KeyAscii)) return;
  Calcular_Custo_Reposicao(price_formula_key(cboFormulaCR),
                           chkFormacao_Sincronizar_Custo.Value() == 1);
  Voq_Proc::SafeSetFocus(&grd_Formacao_Custo);
}

// Leaving the cell by any way other than Enter drops the typed text, since only Enter writes to
// the grid.
void frmProduct_New::TxtCell_FormacaoCusto_LostFocus() { TxtCell_FormacaoCusto.SetVisible(false); }

void frmProduct_New::TxtCell_FormacaoPreco_KeyPress(int& KeyAscii) {
  if (!cell_editor_key(grd_Formacao_Preco, TxtCell_FormacaoPreco, KeyAscii)) return;
  Calcular_Preco_Venda(price_formula_key(cboFormulaPV), price_sync_flags(*this));
  Voq_Proc::SafeSetFocus(&grd_Formacao_Preco);
}

void frmProduct_New::TxtCell_FormacaoPreco_LostFocus() { TxtCell_FormacaoPreco.SetVisible(false); }

void frmProduct_New::tabCusto_SelectedChanged() {
  // A load also changes the page, and it must neither show the warning nor recalculate.
  if (iFormMode != kModeEdit && iFormMode != kModeNew) return;
  ui::MsgBox(kMethodWarning, ui::vbExclamation | ui::vbOKOnly, kTitle);
  Calcular_Custo_Reposicao(tabCusto.Tab() == 0 ? price_formula_key(cboFormulaCR) : std::string(),
                           chkFormacao_Sincronizar_Custo.Value() == 1);
}

void frmProduct_New::tabProduto_SelectedChanged() {
  // The sheet is loaded on the first visit to its tab. Fewer than two nodes counts as not loaded
  // yet, and a new product has no key to load by.
  if (tabProduto.Tab() == kTabFichaTecnica && trvFicha.Count() < 2 && !sCurrentKey.empty())
    Load_Ficha_Tecnica(sCurrentKey);
}

void frmProduct_New::tabFichaTecnica_SelectedChanged() {
  // Loaded on demand in the same way. An empty result looks the same as not loaded, so it is
  // queried again at the next visit.
  if (rptFicha.Records().Count() == 0 && tabFichaTecnica.Tab() == 1 && !sCurrentKey.empty())
    Load_Onde_Utilizado(sCurrentKey);
}

void frmProduct_New::txtPreco_Tabela_LostFocus() {
  Calcular_Custo_Reposicao(price_formula_key(cboFormulaCR),
                           chkFormacao_Sincronizar_Custo.Value() == 1);
}

void frmProduct_New::txtCusto_Moeda_Estrangeira_LostFocus() {
  // No formula key is passed because the imported calculation does not use one.
  Calcular_Custo_Reposicao({}, chkFormacao_Sincronizar_Custo.Value() == 1);
}

void frmProduct_New::txtNacionalizacao_LostFocus() {
  Calcular_Custo_Reposicao({}, chkFormacao_Sincronizar_Custo.Value() == 1);
}

void frmProduct_New::txtCusto_Reposicao_LostFocus() {
  // The lists are recalculated with the boxes as they stand, and only then are the boxes derived
  // again. The other order could untick a list before it had followed the new cost.
  Calcular_Preco_Venda(price_formula_key(cboFormulaPV), price_sync_flags(*this));
  Atualizar_Amarracao();
}

void frmProduct_New::txtMark_Up_1_LostFocus() { markup_left(*this); }
void frmProduct_New::txtMark_Up_2_LostFocus() { markup_left(*this); }
void frmProduct_New::txtMark_Up_3_LostFocus() { markup_left(*this); }
void frmProduct_New::txtMark_Up_4_LostFocus() { markup_left(*this); }
void frmProduct_New::txtMark_Up_5_LostFocus() { markup_left(*this); }
void frmProduct_New::txtMark_Up_6_LostFocus() { markup_left(*this); }
void frmProduct_New::txtMark_Up_7_LostFocus() { markup_left(*this); }
void frmProduct_New::txtMark_Up_8_LostFocus() { markup_left(*this); }
void frmProduct_New::txtMark_Up_9_LostFocus() { markup_left(*this); }
void frmProduct_New::txtMark_Up_10_LostFocus() { markup_left(*this); }

// The list number matters here, unlike in the markup handlers, because the markup and the box of
// this one list are changed.
void frmProduct_New::txtPreco_Venda_1_LostFocus() { sale_price_left(*this, 1); }
void frmProduct_New::txtPreco_Venda_2_LostFocus() { sale_price_left(*this, 2); }
void frmProduct_New::txtPreco_Venda_3_LostFocus() { sale_price_left(*this, 3); }
void frmProduct_New::txtPreco_Venda_4_LostFocus() { sale_price_left(*this, 4); }
void frmProduct_New::txtPreco_Venda_5_LostFocus() { sale_price_left(*this, 5); }
void frmProduct_New::txtPreco_Venda_6_LostFocus() { sale_price_left(*this, 6); }
void frmProduct_New::txtPreco_Venda_7_LostFocus() { sale_price_left(*this, 7); }
void frmProduct_New::txtPreco_Venda_8_LostFocus() { sale_price_left(*this, 8); }
void frmProduct_New::txtPreco_Venda_9_LostFocus() { sale_price_left(*this, 9); }
void frmProduct_New::txtPreco_Venda_10_LostFocus() { sale_price_left(*this, 10); }

}  // namespace products
