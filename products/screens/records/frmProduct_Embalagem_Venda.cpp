/*
 * Keeps the list of sale packagings of one product, with a live cubage preview for the measures
 * being typed. Form_Load fills the unit box, then VoqLoad sets product_, on which every later read
 * and write depends. Adding and removing go straight to the packaging store, and the grid is then
 * read again from there, not patched in place. The grid's first column, the packaging code, is
 * what a removal uses to name its target.
 */
#include "products/screens/records/frmProduct_Embalagem_Venda.h"

#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/store/product_packaging_store.h"

namespace products {

namespace {

// Shows at least two decimals and up to four, so a factor of 12 appears with two and 0.0125 keeps
// all its digits.
constexpr const char* kNumber = "#,###,##0.00##";

// Returns void, which lets the handlers warn and leave in a single return statement.
void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

std::string shown(const vb::Currency& v) { return vb::Format(db::Value(v), kNumber); }

// Cubic metres of measures in centimetres, exact to the cubic centimetre.
vb::Currency cubage(const ui::NumericEdit& h, const ui::NumericEdit& w, const ui::NumericEdit& l) {
  // Each 100 cm side adds a factor of 100, hence the division by a million: 50 x 40 x 30 cm is
  // 60000 cubic centimetres, or 0.06 cubic metres.
  return vb::Currency::from_double(h.Value() * w.Value() * l.Value() / 1e6);
}

}  // namespace

frmProduct_Embalagem_Venda::frmProduct_Embalagem_Venda() : ui::Form("frmProduct_Embalagem_Venda") {
  SetCaption("Produto x Embalagens");
  txtFator.SetFormat("#,###,##0.0000");
  txtFator.SetAllowNegative(false);
  txtCodigo.SetMaxLength(20);
  for (ui::NumericEdit* n : {&txtCubagem_Altura, &txtCubagem_Largura, &txtCubagem_Coprimento}) {
    n->SetAllowNegative(false);
    // Every change of a measure recomputes the label, so the preview follows the typing without a
    // button.
    n->Change = [this] { Calculate_Cubagem(); };
  }
  lblFator_Nota.SetCaption(
      "(*) Quantas unidades do produto principal são abrigadas nesta embalagem.");
  const std::pair<const char*, int> columns[] = {
      {"Código", 2000},  {"UN", 1000},          {"Fator Conversão", 1400}, {"Altura", 1400},
      {"Largura", 1400}, {"Comprimento", 1400}, {"Cubagem", 1400}};
  for (int c = 0; c < 7; ++c) {
    ui::ReportColumn& column = rptEmbalagens.Columns().Add(c, columns[c].first, columns[c].second);
    // Columns 0 and 1 are the code and the unit, which are texts; the rest are numbers and line up
    // on the right.
    if (c >= 2) {
      column.SetAlignment(ui::vbRightJustify);
      column.SetHeaderAlignment(ui::vbRightJustify);
    }
  }
  ui::Placement(GroupBox2)
      .field("Unidade da Embalagem:", cboUnidade)
      .field("Código da Embalagem:", txtCodigo)
      .field("Fator de Conversão: (*)", txtFator)
      .wide(lblFator_Nota);
  ui::Placement(grpLabel)
      .field("Altura (cm):", txtCubagem_Altura)
      .field("Largura (cm):", txtCubagem_Largura)
      .field("Comprimento (cm):", txtCubagem_Coprimento)
      .field(lblCubagem);
  ui::Placement(*this)
      .field("Produto:", panProduto)
      .field("Unidade:", panUnidade)
      .wide(rptEmbalagens)
      .row()
      .field(GroupBox2)
      .field(grpLabel)
      .done()
      .buttons({cmdCotacao_Adicionar, cmdCotacao_Remover, cmdFechar});
  cmdCotacao_Adicionar.Click = [this] { cmdCotacao_Adicionar_Click(); };
  cmdCotacao_Remover.Click = [this] { cmdCotacao_Remover_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

void frmProduct_Embalagem_Venda::Form_Load() {
  cboUnidade.Clear();
  for (const auto& [key, text] : packaging::units(Session().Connection())) {
    cboUnidade.AddItem(text);
    // The list shows the unit's text, but its key is attached to the entry, and that key is what
    // gets stored with a packaging.
    cboUnidade.SetItemKey(cboUnidade.NewIndex(), key);
  }
}

void frmProduct_Embalagem_Venda::VoqLoad(const std::string& product_key) {
  product_ = product_key;
  const auto header = packaging::product_header(Session().Connection(), product_);
  // A product that is not found gives blank captions instead of an error, and the list is loaded
  // all the same.
  panProduto.SetCaption(header ? "[" + header->code + "] - [" + header->description + "]" : "");
  panUnidade.SetCaption(header ? header->unit : "");
  Load_Embalagens();
}

void frmProduct_Embalagem_Venda::Load_Embalagens() {
  rptEmbalagens.Records().DeleteAll();
  for (const packaging::Packaging& p : packaging::list(Session().Connection(), product_)) {
    ui::ReportRecord& r = rptEmbalagens.Records().Add();
    r.AddItem(db::Value(p.code));
    r.AddItem(db::Value(p.unit));
    // The order of this list has to match grid columns 2 to 5: factor, height, width, length.
    for (const vb::Currency& v : {p.factor, p.height, p.width, p.length})
      r.AddItem(db::Value(v)).SetCaption(shown(v));
    // The cubage arrives as text. When it reads as a number it is formatted like the other cells;
    // otherwise it is shown exactly as stored.
    const std::optional<vb::Currency> c = vb::Currency::parse(p.cubage);
    r.AddItem(db::Value(p.cubage)).SetCaption(c ? shown(*c) : p.cubage);
  }
  rptEmbalagens.Populate();
}

void frmProduct_Embalagem_Venda::Calculate_Cubagem() {
  const vb::Currency c = cubage(txtCubagem_Altura, txtCubagem_Largura, txtCubagem_Coprimento);
  lblCubagem.SetCaption(vb::Trim(vb::Format(db::Value(c), "General Number")) + " M³");
}

// Called after a successful addition only, so a refused one leaves the user's entries in place.
// The final recalculation resets the label without relying on SetValue to raise Change.
void frmProduct_Embalagem_Venda::clear_inputs() {
  cboUnidade.SetListIndex(-1);
  txtCodigo.SetText("");
  for (ui::NumericEdit* n :
       {&txtFator, &txtCubagem_Altura, &txtCubagem_Largura, &txtCubagem_Coprimento})
    n->SetValue(0);
  Calculate_Cubagem();
}

// Checks the inputs one at a time and stops at the first problem. Only the unit, the code and the
// factor are required; measures of zero are accepted.
void frmProduct_Embalagem_Venda::cmdCotacao_Adicionar_Click() {
  if (cboUnidade.ListIndex() < 0) return warn("Selecione a Unidade de Medida da embalagem.");
  // The trimmed code is the one that is checked, stored and quoted in the message, so a code of
  // blanks counts as missing.
  const std::string code = vb::Trim(txtCodigo.Text());
  if (code.empty()) return warn("Informe o código da embalagem.");
  if (!(txtFator.Value() > 0)) return warn("Fator de conversão inválido.");
  packaging::Packaging p;
  p.code = code;
  p.unit = cboUnidade.ItemKey(cboUnidade.ListIndex());
  // All numbers are converted before the store is called, so a value out of range leaves nothing
  // half written.
  try {
    p.factor = vb::Currency::from_double(txtFator.Value());
    p.height = vb::Currency::from_double(txtCubagem_Altura.Value());
    p.width = vb::Currency::from_double(txtCubagem_Largura.Value());
    p.length = vb::Currency::from_double(txtCubagem_Coprimento.Value());
  } catch (const std::exception&) {
    return warn("Um dos valores informados está fora do limite permitido.");
  }
  bool added = false;
  {
    // The inner block ends the busy pointer before any message box opens.
    ui::BusyPointer busy;
    added = packaging::add(Session().Connection(), product_, p);
  }
  // A code the product already has is told, never stored twice.
  if (!added)
    return warn("Já existe uma embalagem com o código \"" + code + "\" para este produto.");
  clear_inputs();
  Load_Embalagens();
}

void frmProduct_Embalagem_Venda::cmdCotacao_Remover_Click() {
  std::string code;
  // No selected row, a row without a record and an empty code all leave code empty and end in the
  // same warning below.
  if (rptEmbalagens.SelectedRows().Count() > 0)
    if (ui::ReportRecord* r = rptEmbalagens.SelectedRows().Row(0).Record())
      code = r->Item(0).Value().text_or_empty();
  if (code.empty()) return warn("Selecione uma embalagem primeiro.");
  if (ui::MsgBox("Confirma remoção da embalagem?", ui::vbYesNo | ui::vbQuestion, core::kAppTitle) !=
      ui::vbYes)
    return;
  {
    ui::BusyPointer busy;
    // The code is passed together with the product key, so the same code under another product is
    // not the target.
    packaging::remove(Session().Connection(), product_, code);
  }
  Load_Embalagens();
}

}  // namespace products
