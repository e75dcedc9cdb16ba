/*
 * Prices many products in one grid, nationally or for export as Modo_Exportacao says. The items in
 * items_ are the data and the grid rows a picture of them, so item n and record n must stay the
 * same product; show_row copies from item to row. A change, typed in a cell or applied to the
 * marked rows by a button, is tried on a copy, and the item is replaced only when that copy could
 * be priced. Inicializar_Parametros empties both lists and lays out the columns, so it comes
 * before Adicionar.
 */
#include "sales/screens/order_entry/pricing/frmFormar_Preco_Venda_Tolva_Multiplo.h"

#include <fmt/format.h>

#include "core/data/marn_generic_sql.h"
#include "core/screens/dialogs/frmGeneric_Numeric.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/price_formation_store.h"
#include "sales/price_formation/gross_up.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace sales {

using namespace order_entry::cells;

namespace {

constexpr const char* kTitle = "Voq Zuzadevu - VoqMarn® 5.0";

struct Col {
  int index;
  const char* caption;
  int width;
};
// Indexes 10 to 13 are the four commission columns. parameter() uses the same literals, so both
// places have to move together with ComissaoV1 and ComissaoV4 in tolva_col.
constexpr Col kCols[] = {
    {tolva_col::Marca, "S", 350},
    {tolva_col::Codigo, "Código", 1100},
    {tolva_col::Produto, "Produto", 2400},
    {tolva_col::UN, "UN", 450},
    {tolva_col::Quantidade, "Quantidade", 900},
    {tolva_col::Custo, "Custo NET Fabricante", 1200},
    {tolva_col::Fator, "Fator Importação", 1000},
    {tolva_col::Markup, "Markup", 800},
    {tolva_col::Cotacao, "Cotação da Moeda", 1000},
    {tolva_col::Margem, "Margem Negociação (NEG)", 1300},
    {10, "%Comissão V1", 900},
    {11, "%Comissão V2", 900},
    {12, "%Comissão V3", 900},
    {13, "%Comissão V4", 900},
    {tolva_col::PVL, "Preço Líquido (PVL)", 1200},
    {tolva_col::ICMSBase, "%ICMS BC", 800},
    {tolva_col::ICMS, "%ICMS", 700},
    {tolva_col::IPIBaseICMS, "%IPI BC ICMS", 900},
    {tolva_col::ICMSEfetiva, "%ICMS Aliq Efetiva", 1100},
    {tolva_col::PISCOFINS, "%PIS/COFINS", 900},
    {tolva_col::PrecoFinal, "PREÇO FINAL", 1100},
};

// The number in the trimmed text with all its decimals, or nothing when it does not parse, so that
// a wrong entry can be told from a typed 0.
std::optional<double> typed_number(const std::string& text) {
  const auto n = Marn_Generic::sql_number_text(db::Value(vb::Trim(text)), 2,
                                               Marn_Generic::DecimalsRule::KeepAll);
  if (!n) return std::nullopt;
  return vb::Val(*n);
}

}  // namespace

frmFormar_Preco_Venda_Tolva_Multiplo::frmFormar_Preco_Venda_Tolva_Multiplo()
    : ui::Form("frmFormar_Preco_Venda_Tolva_Multiplo") {
  SetCaption("TOLVA - Formação de Preço Múltipla");
  rptItens.SetAllowEdit(true);
  ui::Placement form(*this);
  form.wide(rptItens);
  form.row()
      .field(lblAlterar)
      .field(cmdAlterar_Parametro[0])
      .field(cmdAlterar_Parametro[1])
      .field(cmdAlterar_Parametro[2])
      .field(cmdAlterar_Parametro[3]);
  form.row()
      .field(cmdAlterar_Parametro[4])
      .field(cmdAlterar_Parametro[5])
      .field(cmdAlterar_Parametro[6])
      .field(cmdAlterar_Parametro[7]);
  form.buttons({cmdMarcar, cmdDesmarcar, cmdRecalcular, cmdOK, cmdFechar});
  // The index is captured by value, since each button needs its own after the loop has ended.
  for (int i = 0; i < static_cast<int>(cmdAlterar_Parametro.size()); ++i)
    cmdAlterar_Parametro[i].Click = [this, i] { cmdAlterar_Parametro_Click(i); };
  cmdRecalcular.Click = [this] { cmdRecalcular_Click(); };
  cmdMarcar.Click = [this] { Marcar(true); };
  cmdDesmarcar.Click = [this] { Marcar(false); };
  cmdOK.Click = [this] { cmdOK_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  rptItens.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                  ui::ReportRecordItem&, vb::Variant& value, bool& cancel) {
    rptItens_ValueChanging(row, column, value, cancel);
  };
  // Redraws the whole row from its item, so the edited cell gets its formatted caption and the
  // computed columns their results.
  rptItens.ValueChanged = [this](ui::ReportRow& row, ui::ReportColumn&, ui::ReportRecordItem&) {
    if (ui::ReportRecord* r = row.Record()) show_row(r->Index());
  };
  Inicializar_Parametros();
}

// Rebuilds the grid from nothing and drops the items. Modo_Exportacao decides here which columns
// show and can be edited, so after a change of mode this must run again before rows are added.
void frmFormar_Preco_Venda_Tolva_Multiplo::Inicializar_Parametros() {
  rptItens.Records().DeleteAll();
  rptItens.Columns().DeleteAll();
  items_.clear();
  // Asked once and kept, because editable() consults it for the tax columns.
  free_member_ = order_entry::user_in_group(Session().UserKey, Grupo_Livre);
  for (const Col& c : kCols) {
    ui::ReportColumn& col = rptItens.Columns().Add(c.index, c.caption, c.width);
    col.SetEditable(editable(c.index));
    if (c.index >= tolva_col::Quantidade) col.SetAlignment(ui::vbRightJustify);
    const bool national_only = c.index == tolva_col::Fator || c.index == tolva_col::Cotacao ||
                               (c.index >= tolva_col::PVL && c.index <= tolva_col::PISCOFINS);
    col.SetVisible(!(Modo_Exportacao && national_only));
  }
  // Buttons 0 and 2 change Fator and Cotacao, whose columns are hidden in export mode.
  cmdAlterar_Parametro[0].SetVisible(!Modo_Exportacao);
  cmdAlterar_Parametro[2].SetVisible(!Modo_Exportacao);
  rptItens.Populate();
}

// The mark and the parameters from Fator to ComissaoV4 are open to each user; ICMS and PISCOFINS
// only to members of Grupo_Livre, and only outside export mode.
bool frmFormar_Preco_Venda_Tolva_Multiplo::editable(int column) const {
  if (column == tolva_col::Marca) return true;
  if (column >= tolva_col::Fator && column <= tolva_col::ComissaoV4) return true;
  return !Modo_Exportacao && free_member_ &&
         (column == tolva_col::ICMS || column == tolva_col::PISCOFINS);
}

// Maps a column to the item's field behind it, as a pointer, so one mapping serves both reading in
// show_row and writing in the edits. Null means the column is not a parameter. show_row and
// reprice dereference the result untested, so each column from Fator to ComissaoV4 needs a case
// here.
double* frmFormar_Preco_Venda_Tolva_Multiplo::parameter(Cls_Formar_Preco_TOLVAFIRE_Item& i,
                                                        int column) {
  switch (column) {
    case tolva_col::Fator:
      return &i.Entrada_Fator_Importacao;
    case tolva_col::Markup:
      return &i.Entrada_Markup;
    case tolva_col::Cotacao:
      return &i.Entrada_Cotacao_Moeda;
    case tolva_col::Margem:
      return &i.Entrada_Margem_Negociacao;
    case 10:
      return &i.Entrada_Perc_Comissao_V1;
    case 11:
      return &i.Entrada_Perc_Comissao_V2;
    case 12:
      return &i.Entrada_Perc_Comissao_V3;
    case 13:
      return &i.Entrada_Perc_Comissao_V4;
    case tolva_col::ICMS:
      return &i.Entrada_ICMS_Perc_Aliq;
    case tolva_col::PISCOFINS:
      return &i.Entrada_PIS_COFINS_Perc_Aliq;
    default:
      return nullptr;
  }
}

// Checks a value against the item's own limits and tells the user when it lies outside. Markup,
// Cotacao and Margem are limited; other columns pass.
bool frmFormar_Preco_Venda_Tolva_Multiplo::in_limits(const Cls_Formar_Preco_TOLVAFIRE_Item& i,
                                                     int column, double v) const {
  double low = 0, high = 0;
  switch (column) {
    case tolva_col::Markup:
      low = i.mvarMarkup_Minimo, high = i.mvarMarkup_Maximo;
      break;
    case tolva_col::Cotacao:
      low = i.mvarCotacao_Minimo, high = i.mvarCotacao_Maximo;
      break;
    case tolva_col::Margem:
      low = i.mvarMargem_Neg_Minimo, high = i.mvarMargem_Neg_Maximo;
      break;
    default:
      return true;
  }
  // Both ends are allowed, with a tiny tolerance for binary fractions: with limits 1.2 and 1.5, a
  // value of 1.5 passes and 1.51 is refused.
  if (v >= low - 1e-9 && v <= high + 1e-9) return true;
  ui::MsgBox(fmt::format("O valor excede os limites mínimos e máximos ({} - {})",
                         vb::Format(low, "Standard"), vb::Format(high, "Standard")),
             ui::vbOKOnly | ui::vbExclamation, kTitle);
  return false;
}

// Prices the given item in place and shows the reason when that fails. Callers pass a copy, so a
// refusal leaves items_ untouched.
bool frmFormar_Preco_Venda_Tolva_Multiplo::calculate(Cls_Formar_Preco_TOLVAFIRE_Item& i) const {
  if (Modo_Exportacao ? i.Calcular_Valores_EX() : i.Calcular_Valores_Nacional()) return true;
  price_formation::refuse_price(i.refusal());
  return false;
}

// The item is stored before its row is drawn, as show_row reads items_ and the records at the same
// index. calculate is not called here, so the row shows the results the item holds.
void frmFormar_Preco_Venda_Tolva_Multiplo::Adicionar(Cls_Formar_Preco_TOLVAFIRE_Item item) {
  item.Atualizar_Limites_Alteracao();
  items_.push_back(std::move(item));
  ui::ReportRecord& r = rptItens.Records().Add();
  // set_cell creates the cell, which must exist before it can get a checkbox. show_row does not
  // write this column, so the marks survive a redraw.
  set_cell(r, tolva_col::Marca, std::string());
  r.Item(tolva_col::Marca).SetHasCheckbox(true);
  show_row(static_cast<int>(items_.size()) - 1);
  rptItens.Populate();
}

void frmFormar_Preco_Venda_Tolva_Multiplo::show_row(int row) {
  Cls_Formar_Preco_TOLVAFIRE_Item& i = items_[row];
  ui::ReportRecord& r = rptItens.Records().Record(row);
  set_cell(r, tolva_col::Codigo, i.Entrada_Codigo);
  set_cell(r, tolva_col::Produto, i.Entrada_Descricao);
  set_cell(r, tolva_col::UN, i.Entrada_UN);
  set_cell(r, tolva_col::Quantidade, i.Entrada_Quantidade);
  set_cell(r, tolva_col::Custo, i.Entrada_Custo_Net_Fabricante, "Standard");
  for (int c = tolva_col::Fator; c <= tolva_col::ComissaoV4; ++c)
    set_cell(r, c, *parameter(i, c), "Standard");
  set_cell(r, tolva_col::PVL, i.Saida_Preco_Liquido_PVL, "Standard");
  set_cell(r, tolva_col::ICMSBase, i.Saida_ICMS_Perc_BC, "Standard");
  set_cell(r, tolva_col::ICMS, i.Entrada_ICMS_Perc_Aliq, "Standard");
  set_cell(r, tolva_col::IPIBaseICMS, i.Saida_ICMS_Perc_IPI_Base_ICMS, "Standard");
  set_cell(r, tolva_col::ICMSEfetiva, i.Entrada_ICMS_Perc_Aliq_Efetiva, "Standard");
  set_cell(r, tolva_col::PISCOFINS, i.Entrada_PIS_COFINS_Perc_Aliq, "Standard");
  // The mode picks the result shown, matching the calculation chosen in calculate().
  set_cell(r, tolva_col::PrecoFinal,
           Modo_Exportacao ? i.Saida_Preco_Venda_EX : i.Saida_Preco_Venda_Nacional, "Standard");
}

// Returns a copy; at() throws std::out_of_range for a row that is not there.
Cls_Formar_Preco_TOLVAFIRE_Item frmFormar_Preco_Venda_Tolva_Multiplo::Pegar_Item(int row) const {
  return items_.at(row);
}

// Takes an edit through three steps: parsing, limits, and pricing on a copy. A failure in one of
// them cancels the edit and leaves the item as it was.
void frmFormar_Preco_Venda_Tolva_Multiplo::rptItens_ValueChanging(ui::ReportRow& row,
                                                                  ui::ReportColumn& column,
                                                                  vb::Variant& value,
                                                                  bool& cancel) {
  ui::ReportRecord* r = row.Record();
  if (r == nullptr) return;
  const int index = r->Index();
  const int col = column.ItemIndex();
  Cls_Formar_Preco_TOLVAFIRE_Item& item = items_[index];
  double* target = parameter(item, col);
  // Columns without a parameter behind them, such as the mark, pass unchecked.
  if (target == nullptr) return;
  const std::optional<double> v = typed_number(value.text_or_empty());
  if (!v) {
    ui::MsgBox("O valor digitado é inválido.", ui::vbOKOnly | ui::vbExclamation, kTitle);
    cancel = true;
    return;
  }
  if (!in_limits(item, col, *v)) {
    cancel = true;
    return;
  }
  // The field is looked up again on the copy, because target points into the original item.
  Cls_Formar_Preco_TOLVAFIRE_Item changed = item;
  *parameter(changed, col) = *v;
  if (!calculate(changed)) {
    cancel = true;
    return;
  }
  item = changed;
  // The cell receives the parsed number and not the typed text, so it agrees with what show_row
  // writes.
  value = vb::Variant(*v);
  item.Saida_Item_Alterado = true;
  show_row(index);
}

// kColumns follows the order of the buttons: button 1 stands for Markup, button 3 for Margem. An
// index beyond the list is ignored.
void frmFormar_Preco_Venda_Tolva_Multiplo::cmdAlterar_Parametro_Click(int index) {
  static constexpr int kColumns[] = {tolva_col::Fator,          tolva_col::Markup,
                                     tolva_col::Cotacao,        tolva_col::Margem,
                                     tolva_col::ComissaoV1,     tolva_col::ComissaoV1 + 1,
                                     tolva_col::ComissaoV1 + 2, tolva_col::ComissaoV4};
  if (index < 0 || index >= static_cast<int>(std::size(kColumns))) return;
  Alterar_Parametro(kColumns[index]);
}

// Asks for one value and applies it to the marked rows. kNames runs parallel to the columns, so
// column - Fator picks the name: Fator gives 0 and ComissaoV4 gives 7.
void frmFormar_Preco_Venda_Tolva_Multiplo::Alterar_Parametro(int column) {
  static constexpr const char* kNames[] = {"Fator Importação",  "Markup",      "Cotação Moeda",
                                           "Margem Negociação", "Comissão V1", "Comissão V2",
                                           "Comissão V3",       "Comissão V4"};
  if (column < tolva_col::Fator || column > tolva_col::ComissaoV4) return;
  const std::string name = kNames[column - tolva_col::Fator];
  // Unloaded first so that the dialog starts fresh, without the answer of an earlier use.
  Forms().unload<frmGeneric_Numeric>();
  frmGeneric_Numeric& dialog = Forms().get<frmGeneric_Numeric>();
  dialog.SetCaption("Alterar - " + name);
  dialog.panMessage.SetCaption("Informe o novo valor para o parâmetro [" + name + "]");
  dialog.ShowModal();
  const bool typed = dialog.Sucess();
  // Read before the dialog is unloaded below, since its fields go with it. Nothing is taken when
  // it was not confirmed.
  const std::optional<double> v =
      typed ? std::optional<double>(dialog.txtValor.Value()) : std::nullopt;
  Forms().unload<frmGeneric_Numeric>();
  if (!v) return;
  const double value = vb::Round(*v, 2);
  // A row whose limits the value breaks keeps its values; the others take it.
  std::vector<int> taken;
  // in_limits shows its own message for each row it leaves out.
  for (int n : marked_rows())
    if (in_limits(items_[n], column, value)) taken.push_back(n);
  reprice(taken, column, value);
}

void frmFormar_Preco_Venda_Tolva_Multiplo::cmdRecalcular_Click() {
  const std::vector<int> marked = marked_rows();
  if (marked.empty()) {
    ui::MsgBox(
        "Nenhum grupo de produtos foi marcado para o reajuste. Marque os produtos desejados "
        "primeiro e repita a operação.",
        ui::vbOKOnly | ui::vbExclamation, kTitle);
    return;
  }
  if (ui::MsgBox("Confirma recálculo dos preços unitários dos itens selecionados?",
                 ui::vbYesNo | ui::vbQuestion, kTitle) != ui::vbYes)
    return;
  // Without a column the parameters stay as they are and the prices are only calculated again.
  reprice(marked);
}

// The rows repriced (with the column's parameter set to the value, for a column) and marked
// changed; a row that cannot be priced leaves every row as it was.
void frmFormar_Preco_Venda_Tolva_Multiplo::reprice(const std::vector<int>& rows, int column,
                                                   double value) {
  // Results are collected here and stored only after the last row is priced. If the third row is
  // refused, the first two are dropped as well, and the grid is not left half changed.
  std::vector<Cls_Formar_Preco_TOLVAFIRE_Item> repriced;
  for (int n : rows) {
    Cls_Formar_Preco_TOLVAFIRE_Item item = items_[n];
    // A negative column means there is no parameter to change.
    if (column >= 0) *parameter(item, column) = value;
    if (!calculate(item)) return;
    repriced.push_back(std::move(item));
  }
  // The loop above pushed one result per row in the same order, so repriced[k] belongs to rows[k].
  for (size_t k = 0; k < rows.size(); ++k) {
    items_[rows[k]] = std::move(repriced[k]);
    items_[rows[k]].Saida_Item_Alterado = true;
    show_row(rows[k]);
  }
  rptItens.Populate();
  ui::MsgBox("Recálculo efetuado.", ui::vbOKOnly | ui::vbInformation, kTitle);
}

// Returns row numbers and not records, because the same number also indexes items_.
std::vector<int> frmFormar_Preco_Venda_Tolva_Multiplo::marked_rows() {
  std::vector<int> marked;
  for (int n = 0; n < rptItens.Records().Count(); ++n)
    if (rptItens.Records().Record(n).Item(tolva_col::Marca).Checked()) marked.push_back(n);
  return marked;
}

void frmFormar_Preco_Venda_Tolva_Multiplo::Marcar(bool marked) {
  for (int n = 0; n < rptItens.Records().Count(); ++n)
    rptItens.Records().Record(n).Item(tolva_col::Marca).SetChecked(marked);
  rptItens.Populate();
}

// Hiding keeps items_ alive for Pegar_Item; Saida_Item_Alterado tells which items were edited or
// repriced.
void frmFormar_Preco_Venda_Tolva_Multiplo::cmdOK_Click() {
  Sucess = true;
  Hide();
}

void frmFormar_Preco_Venda_Tolva_Multiplo::cmdFechar_Click() {
  // Closing undoes nothing in items_; Sucess is what tells the caller that the changes were not
  // confirmed.
  Sucess = false;
  Hide();
}

}  // namespace sales
