/*
 * Collects signed quantities in a grid and posts them together as entries and exits in the default
 * warehouse. The look-up resolves a typed code or a browser choice into product_key_, and each
 * added row takes its own copy of that key. The grid is the only store of pending lines:
 * cmdAdicionar_Click writes its cells and cmdAtualizar_Click reads them back by position, so both
 * depend on the same column order. The sign decides the direction, and a movement type must be
 * chosen for each direction before posting. A failed posting leaves the rows in place, while a
 * successful one resets the product and its fields.
 */
#include "stock/screens/adjustment/frmAjuste_Estoque_Simp.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "stock/adjustment/adjustment_store.h"
#include "stock/adjustment/movement_rights.h"
#include "stock/screens/adjustment/movement_list.h"

namespace stock {
namespace {

// Cell positions shared by the column table in FormatReport, the AddItem calls in
// cmdAdicionar_Click and the reads in cmdAtualizar_Click; a change of order has to be made in all
// three.
enum Column { kCode, kDesc, kDocument, kQty, kCost, kKey };
constexpr const char* kFormat = "#,###,###0.0000";

// vb::Val accepts only a period as decimal mark and stops at the first character it cannot read,
// so the text goes through SqlNumber first. Val gives 0 when no number leads the text, and
// cmdAdicionar_Click refuses 0 as a quantity.
double number_of(const std::string& text) {
  return vb::Val(Marn_Generic::SqlNumber(db::Value(vb::Trim(text)), 2));
}

// Returns void so that a handler can show the message and leave in one statement, as in "return
// warn(...)".
void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, Voq_Proc::kMessageTitle);
}

}  // namespace

// Only layout and event wiring happen here; the database is first read in Form_Load. The handlers
// capture this, which works because the controls that hold them are members of the same form.
frmAjuste_Estoque_Simp::frmAjuste_Estoque_Simp() : ui::Form("frmAjuste_Estoque_Simp") {
  SetCaption("Ajuste Simplificado de Estoque - Entrada e Saída de Quantidade");
  // The check box lets the date be empty, which is why Value() is optional and is tested before
  // posting.
  dtpData.SetCheckBox(true);
  txtDocumento.SetMaxLength(20);
  ui::Placement(*this)
      .row()
      .field("Ajustar Saldo do Produto:", perProduct)
      .field("Unidade", panUnidade)
      .field("NCM", panNCM)
      .done()
      .field("Data do Movimento:", dtpData)
      .field("Movimento para Entrada:", cboEntrada)
      .field("Movimento para Saída:", cboSaida)
      .row()
      .field("Documento:", txtDocumento)
      .field("Quantidade:", txtQtde)
      .field("Custo", txtCusto)
      .done()
      .buttons({cmdAdicionar, cmdRemover})
      .wide(rptEstoque)
      .buttons({cmdAtualizar, cmdFechar});
  perProduct.Search = [this](std::string& key, bool& found, int mode) {
    perProduct_Search(key, found, mode);
  };
  perProduct.Change = [this] { perProduct_Change(); };
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover.Click = [this] {
    ui::ReportRow* row = rptEstoque.FocusedRow();
    // There may be no focused row, or a row that carries no record; in both cases the click does
    // nothing.
    if (!row || !row->Record()) return;
    if (ui::MsgBox("Deseja remover o item selecionado?", ui::vbYesNo | ui::vbQuestion,
                   Voq_Proc::kMessageTitle) != ui::vbYes)
      return;
    // The record is removed by its own index, since a row's place on screen need not match the
    // record's place in the list.
    rptEstoque.Records().RemoveAt(row->Record()->Index());
    rptEstoque.Populate();
  };
  cmdAtualizar.Click = [this] { cmdAtualizar_Click(); };
  cmdFechar.Click = [this] { Unload(); };
  txtCusto.KeyPress = [this](int& key) {
    if (key != ui::vbKeyReturn) return;
    // Setting the key to 0 swallows the Enter keystroke, so the text box does not handle it as
    // well.
    key = 0;
    cmdAdicionar_Click();
  };
}

void frmAjuste_Estoque_Simp::Form_Load() {
  Voq_Proc::CenterForm(*this);
  dtpData.SetValue(Marn_Generic::GetServerDate());
  // The field is left without a date on purpose of the check in cmdAtualizar_Click: the user has
  // to set the day before anything can be posted.
  dtpData.SetValue(std::nullopt);
  FormatReport();
  for (const auto& t : adjustment::adjustment_movement_types(Session().Connection())) {
    const std::string text = t.code + " - " + t.description;
    // Kind "E" fills the entry list and "S" the exit list; other kinds are left out. The usual
    // type is preselected by its description in upper case, so the literals compared must stay in
    // upper case, accent included. Without a match nothing is selected here.
    if (t.kind == "E") {
      const int i = ui::add_keyed(cboEntrada, text, t.key);
      if (vb::UCase(t.description) == "ENTRADA ACERTO DE ESTOQUE") cboEntrada.SetListIndex(i);
    } else if (t.kind == "S") {
      const int i = ui::add_keyed(cboSaida, text, t.key);
      if (vb::UCase(t.description) == "SAÍDA ACERTO DE ESTOQUE") cboSaida.SetListIndex(i);
    }
  }
  // Stays off until perProduct_Search finds a product.
  cmdAdicionar.SetEnabled(false);
}

void frmAjuste_Estoque_Simp::FormatReport() {
  // One entry for each value of Column, in the same order. The last has no caption and zero width:
  // it holds the product key that posting needs but the user need not see.
  static constexpr ListColumn kColumns[] = {
      {"Código", 110, ui::vbLeftJustify},    {"Descrição", 300, ui::vbLeftJustify},
      {"Documento", 100, ui::vbLeftJustify}, {"Qtde", 120, ui::vbRightJustify},
      {"Custo", 120, ui::vbRightJustify},    {"", 0, ui::vbLeftJustify}};
  format_movement_list(rptEstoque, kColumns, kKey);
}

// Resolves the product in one of two ways, by the browser or by the typed code, and then runs the
// same steps for both. The result goes to the field through key and found, and to this form
// through product_key_.
void frmAjuste_Estoque_Simp::perProduct_Search(std::string& key, bool& found, int mode) {
  db::Connection& conn = Session().Connection();
  std::optional<adjustment::AdjustProduct> product;
  if (mode == ui::kLookupSearch) {
    Cls_Search holder;
    Cls_Search_Product& search = holder.Of<Cls_Search_Product>();
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, true, false, true, false, true);
    search.SetFilterEnabled(true, true, true, false, true, true, true);
    // Leaving the browser without a choice returns before anything is assigned, so the product
    // resolved earlier stays as it was.
    if (!search.ShowSearch(false, false, true, true)) return;
    product = adjustment::product_by_key(conn, search.ProductKey());
    if (product) perProduct.SetCode(product->code);
  } else {
    product = adjustment::product_by_code(conn, perProduct.Code());
  }
  perProduct.SetDescription(product ? product->description : std::string());
  key = product ? product->key : std::string();
  // A product with an empty description counts as not found, which matches the test at the start
  // of cmdAdicionar_Click.
  found = product && !product->description.empty();
  product_key_ = key;
  cmdAdicionar.SetEnabled(found);
  if (!found) return;
  panUnidade.SetCaption(product->unit);
  panNCM.SetCaption(adjustment::product_ncm(conn, key));
}

void frmAjuste_Estoque_Simp::perProduct_Change() {
  // The field also tells of the product its look-up just resolved: that one stays.
  if (!product_key_.empty() && perProduct.Found() && perProduct.Key() == product_key_) return;
  product_key_.clear();
  panUnidade.SetCaption("");
  panNCM.SetCaption("");
  txtDocumento.SetText("");
  // Zero is a value that cmdAdicionar_Click refuses, so a quantity has to be typed for the new
  // product.
  txtQtde.SetText("0");
  txtCusto.SetText("0");
  cmdAdicionar.SetEnabled(false);
  FormatReport();
}

void frmAjuste_Estoque_Simp::cmdAdicionar_Click() {
  // Tested here as well as through the button's enabled state, because Enter in txtCusto calls
  // this method directly.
  if (vb::Trim(perProduct.Description()).empty())
    return warn("Selecione o produto a ser ajustado primeiro.");
  // Read again by key so that the status is the one stored at the moment of adding, not the one
  // seen at look-up.
  const auto product = adjustment::product_by_key(Session().Connection(), product_key_);
  if (product && product->type == "4")
    return warn(
        "O produto selecionado encontra-se em situação cadastral de INATIVO. Para movimentar "
        "este produto solicite ao administrador do sistema a sua alteração cadastral para ATIVO.");
  const double qty = number_of(txtQtde.Text());
  // Only zero is refused: a negative quantity is valid and means an exit.
  if (qty == 0) return warn("Quantidade Inválida!");
  if (!products::Cls_Product().Get_Aceita_Qtde_Fracionada_ByCode(vb::Trim(perProduct.Code()), qty))
    return warn(
        "A Unidade de Medida deste produto não aceita quantidades fracionadas, somente inteiros.");
  // An exit ignores the typed cost. With quantity -3 and cost 10 the row stores -3 and 0, and
  // shows "MÉDIO" in the cost column.
  const double cost = qty > 0 ? number_of(txtCusto.Text()) : 0;
  ui::ReportRecord& r = rptEstoque.Records().Add();
  r.AddItem(vb::Trim(perProduct.Code()));
  r.AddItem(vb::Trim(perProduct.Description()));
  r.AddItem(vb::Trim(txtDocumento.Text()));
  // The cell keeps the number itself and the caption is only its display with four decimals;
  // posting reads the value, not the caption.
  r.AddItem(qty).SetCaption(vb::Format(vb::Variant(qty), kFormat));
  r.AddItem(cost).SetCaption(qty > 0 ? vb::Format(vb::Variant(cost), kFormat)
                                     : std::string("MÉDIO"));
  r.AddItem(product_key_);
  rptEstoque.Populate();
  // The product stays selected, so further quantities of it can be typed at once.
  Voq_Proc::SafeSetFocus(&txtQtde);
}

void frmAjuste_Estoque_Simp::cmdAtualizar_Click() {
  const int rows = rptEstoque.Records().Count();
  if (rows == 0) return warn("Nenhum produto foi adicionado para alteração do saldo em estoque.");
  // Both types are required even when the list holds only entries or only exits.
  const std::string entry = ui::selected_key(cboEntrada);
  const std::string exit = ui::selected_key(cboSaida);
  if (entry.empty())
    return warn(
        "Selecione corretamente o Tipo de Movimento informado ao Kardex para ENTRADA de material "
        "no estoque.");
  if (exit.empty())
    return warn(
        "Selecione corretamente o Tipo de Movimento informado ao Kardex para SAÍDA de material "
        "no estoque.");
  const std::optional<vb::DateTime> day = dtpData.Value();
  if (!day) return warn("Informa a Data do Movimento corretamente.");
  // The right is looked up under the name of the full manual adjustment form, so one permission
  // governs both screens.
  if (!may_post_from("frmAjuste_Estoque",
                     "Você não possui permissão para realizar o ajuste manual de estoque."))
    return;
  if (ui::MsgBox("Confirma ajuste de estoque dos itens acima?", ui::vbYesNo | ui::vbQuestion,
                 Voq_Proc::kMessageTitle) != ui::vbYes)
    return;
  // Rebuilt from its parts down to the second, dropping anything finer, and given to each line so
  // that they share one moment.
  const vb::DateTime when = vb::DateTime::from_parts(day->year(), day->month(), day->day(),
                                                     day->hour(), day->minute(), day->second());
  std::vector<adjustment::Line> lines;
  for (int i = 0; i < rows; ++i) {
    const ui::ReportRecord& r = rptEstoque.Records().Record(i);
    adjustment::Line l;
    l.product = r.Item(kKey).Value().text_or_empty();
    l.description = r.Item(kDesc).Value().text_or_empty();
    l.warehouse = kDefaultWarehouse;
    const double qty = r.Item(kQty).Value().to_double();
    // Turns the signed cell into an operation and a positive amount: -2.5 becomes kSubtract with
    // 2.5, and 4 becomes kAdd with 4. Zero cannot come up, since cmdAdicionar_Click never adds it.
    l.operation = qty > 0 ? adjustment::kAdd : adjustment::kSubtract;
    l.quantity = qty > 0 ? qty : -qty;
    l.cost = r.Item(kCost).Value().to_double();
    l.date = when;
    l.document = r.Item(kDocument).Value().text_or_empty();
    lines.push_back(std::move(l));
  }
  Marn_Generic::BeginWork("Processando...");
  try {
    // The lines go in a single call so that they are posted together. The entry type comes before
    // the exit type; both are plain strings, so the compiler would not notice a swap.
    adjustment::post_adjustment(lines, {entry, exit, false, true, false});
  } catch (...) {
    // Ends the working state before the error is handled; each path out of the posting has to
    // match the BeginWork above.
    Marn_Generic::EndWork();
    Marn_Generic::HandleError(true, false, "frmAjuste_Estoque_Simp.cmdAtualizar_Click()");
    return;  // nothing was posted: the lines stay for another try
  }
  // The field must be cleared first: while it still held the resolved product, perProduct_Change
  // would return at its first test and reset nothing.
  perProduct.ClearField();
  perProduct_Change();
  Voq_Proc::SafeSetFocus(&perProduct);
  Marn_Generic::EndWork();
}

}  // namespace stock
