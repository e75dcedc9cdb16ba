// The referencing dialog's grid: loading a source's items, the footer totals, the edits of the
// referenced quantity and tax cells, the IPI, IVA and ICMS-ST buttons, referencing all that is
// pending and the confirmation.
#include <cmath>
#include <functional>
#include <unordered_map>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/text/voq_proc_text.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_dialogs/reference/frmManual_Document_Ref.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "invoicing/screens/subforms/subform_grid.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace invoicing {

using manual::ask;
using manual::currency;
using manual::exclaim;
using manual::rate_text;
using manual::standard;

namespace {

constexpr ui::Color kInputCell = 0xE0E0E0;  // RGB(224, 224, 224): the cells whose edits are checked
// Two decimals are always shown and up to four when present: 1.5 shows two decimals, 1.2345 shows
// four.
constexpr const char* kQuantityFormat = "#,###,##0.00##";
// Grids of more rows than the confirmation allows are refused there.
constexpr int kMaxReferencedRows = 990;

std::string quantity_text(double v) { return vb::Format(v, kQuantityFormat); }
vb::Currency money(double v) { return vb::Currency::from_double(v); }

// A number rounded to two decimals as the "Standard" format rounds (halves away from zero).
double r2(double v) { return frmManual_Document::number_of(standard(v)); }

// The typed text as a number: whole (as typed) and cut to two decimals (as held).
struct Typed {
  double whole = 0, held = 0;
};
// The text becomes a number text with a decimal point and all its decimals, which is then cut, not
// rounded: 12.3456 gives whole 12.3456 and held 12.34, and 12.349 holds 12.34 too. Text that is
// not a number, or that cannot be converted, gives nullopt, which the caller must test.
std::optional<Typed> typed_number(const vb::Variant& value) {
  const db::Value text(vb::Trim(value.is_number() ? value.to_text() : value.text_or_empty()));
  if (!Voq_Proc::IsNumber(text)) return std::nullopt;
  const std::optional<std::string> exact =
      Marn_Generic::sql_number_text(text, 2, Marn_Generic::DecimalsRule::KeepAll);
  if (!exact) return std::nullopt;
  std::string cut = *exact;
  // dot + 3 keeps the point and two digits: in "12.3456" the point is at index 2, so the text is
  // resized to 5 characters, "12.34". A text with two decimals or fewer is left whole.
  if (const std::size_t dot = cut.find('.'); dot != std::string::npos && cut.size() > dot + 3)
    cut.resize(dot + 3);
  // Val reads the point as the decimal sign whatever the regional settings, which is why it gets
  // the converted text and not the typed one.
  return Typed{vb::Val(*exact), vb::Val(cut)};
}

// The shown texts of one load: each distinct value of a format is formatted once, as a source's
// rows repeat their rates, prices and quantities.
class Captions {
 public:
  explicit Captions(std::function<std::string(double)> format) : format_(std::move(format)) {}
  // The text is formatted only when the value is new to the map. The returned reference stays good
  // while further values are added, because unordered_map does not move its elements when it
  // grows, but it ends with the Captions object.
  const std::string& operator()(double v) {
    auto [it, added] = texts_.try_emplace(v);
    if (added) it->second = format_(v);
    return it->second;
  }

 private:
  std::function<std::string(double)> format_;
  std::unordered_map<double, std::string> texts_;
};

// Value and caption are separate: calculations read the value and the screen shows the caption.
// Writing only one would leave the row showing a number other than the one it computes with.
void set(ui::ReportRecordItem& item, double value, std::string caption) {
  item.SetValue(value);
  item.SetCaption(std::move(caption));
}

}  // namespace

// Reads the cell's value, not its caption, so the rounding done for display does not enter the
// calculations.
double frmManual_Document_Ref::cell_number(const ui::ReportRecord& record, int cell) {
  return frmManual_Document::number_of(record.Item(cell).Value());
}

// The order of the columns is the order of the cell constants, and fill_grid appends its items in
// that same order. A column added or moved here needs the same change in the constants and in
// fill_grid, or the handlers will read the wrong cells.
void frmManual_Document_Ref::create_columns() {
  using C = subforms::GridColumn;
  const int L = ui::vbLeftJustify, M = ui::vbCenter, R = ui::vbRightJustify;
  subforms::set_columns(
      rptProdutos,
      {C{"Código", 11, L, true}, C{"Produto", 24, L}, C{"UN", 4, M}, C{"%ICMS", 6, M},
       C{"%Base ICMS", 7, M}, C{"%IPI", 6, M, true}, C{"Unitário", 9, R, true},
       C{"Qtde Pendente", 9, R}, C{"Qtde Referenciada", 9, R, true},
       C{"Total Produtos", 13, R, true}, C{"%IVA", 8, R, true}, C{"ICMS-ST Base", 9, R, true},
       C{"ICMS-ST Valor", 9, R, true}, C{"CST ICMS", 6, M}});
  // Read at i - kFiit, so the names must follow the order of the constants from kFiit on, with one
  // name for each up to kCells.
  static const char* const kHidden[] = {"fiit_pkey",          "fiot_pkey", "rrqd_pkey",
                                        "prod_pkey",          "CFOP",      "Ref_Pedido_Atendido",
                                        "Ref_Numero_Item_Ped"};
  for (int i = kFiit; i < kCells; ++i)
    rptProdutos.Columns().Add(i, kHidden[i - kFiit], 0, false).SetVisible(false);
  rptProdutos.SetShowFooterRows(true);
}

// Just one source is loaded, the first that is not empty in this order: incoming note, outgoing
// note (own or demo), reports, inventory, sell orders. When all are empty the grid ends up with no
// rows.
void frmManual_Document_Ref::Carregar_Itens(const std::string& sFiou_Pkey,
                                            const std::string& sFiin_Pkey,
                                            const std::vector<std::string>& rqd_keys,
                                            bool bRqd_Sem_Origem, const std::string& sInve_Pkey,
                                            const std::vector<std::string>& vivi_keys, bool bDemo) {
  using K = reference::SourceKind;
  // These are overwritten even with empty values, so loading from one source drops the keys of the
  // source loaded before it.
  fiou_pkey_ = sFiou_Pkey;
  fiin_pkey_ = sFiin_Pkey;
  rqd_keys_ = rqd_keys;
  const bool copy = chkCopiar_CST.Value() == ui::vbChecked;
  std::vector<reference::SourceLine> lines;
  if (!sFiin_Pkey.empty())
    lines = reference::source_lines(K::Incoming, sFiin_Pkey, {}, copy);
  else if (!sFiou_Pkey.empty())
    lines = reference::source_lines(bDemo ? K::Demo : K::Own, sFiou_Pkey, {}, copy);
  else if (!rqd_keys.empty())
    lines = reference::source_lines(
        bRqd_Sem_Origem ? K::ReportsWithoutOrigin : K::ReportsWithOrigin, "", rqd_keys, copy);
  else if (!sInve_Pkey.empty())
    lines = reference::source_lines(K::Inventory, sInve_Pkey, {}, copy);
  else if (!vivi_keys.empty())
    lines = reference::source_lines(K::SellOrders, "", vivi_keys, copy);
  fill_grid(lines, !rqd_keys.empty());
  // With the copy box checked, a load from an outgoing note goes straight on to referencing
  // everything pending. This has to follow fill_grid, as it works on the rows just loaded, and the
  // work in progress is ended first because the handler opens with a question.
  if (!sFiou_Pkey.empty() && copy) {
    Marn_Generic::EndWork();
    cmdReceber_Total_Click();
  }
  // Still needed after the call above: when the user answers no, that handler returns before it
  // updates the footer.
  Atualizar_Subtotais();
}

// Rebuilds the grid from nothing. Cells are appended and later read by index, so the order of the
// text and number calls below must match the cell constants.
void frmManual_Document_Ref::fill_grid(const std::vector<reference::SourceLine>& lines,
                                       bool reports) {
  rptProdutos.Records().DeleteAll();
  rptProdutos.Columns().Find(kPendente)->SetCaption(reports ? "Qtde" : "Qtde Pendente");
  // One cache for each format, since the same number has a different text as a rate, a price or a
  // quantity. They last for this load only.
  Captions rates(rate_text), money_texts([](double v) { return currency(money(v)); }),
      quantities(quantity_text), standards(standard);
  for (const reference::SourceLine& l : lines) {
    ui::ReportRecord& r = rptProdutos.Records().Add();
    const auto text = [&r](const std::string& v, bool editable = false) {
      ui::ReportRecordItem& item = r.AddItem(v);
      item.SetCaption(v);
      item.SetEditable(editable);
    };
    // editable and input are independent: the unit price and the total can be edited without the
    // input colour, as rptProdutos_ValueChanging does not check them.
    const auto number = [&r](double v, const std::string& caption, bool editable, bool input) {
      ui::ReportRecordItem& item = r.AddItem(v);
      item.SetCaption(caption);
      item.SetEditable(editable);
      if (input) item.SetBackColor(kInputCell);
    };
    text(l.code, true);
    text(l.description);
    text(l.unit);
    number(l.icms, rates(l.icms), false, false);
    const double base = l.icms == 0 ? 0.0 : l.icms_base;  // no ICMS, no base
    number(base, rates(base), false, false);
    number(l.ipi, rates(l.ipi), true, true);
    // For rows that come from reports, the unit price and the referenced quantity are closed to
    // editing.
    number(l.unit_price, money_texts(l.unit_price), !reports, false);
    number(l.pending, quantities(l.pending), false, false);
    number(l.referenced, quantities(l.referenced), !reports, true);
    number(l.total, money_texts(l.total), true, false);
    number(l.iva, standards(l.iva), true, true);
    number(l.st_base, standards(l.st_base), true, true);
    number(l.st_value, standards(l.st_value), true, true);
    // CST is the last visible cell; the seven after it fill the hidden columns that
    // referenced_lines reads back.
    for (const std::string* v : {&l.cst, &l.fiit_key, &l.fiot_key, &l.rqd_key, &l.product, &l.cfop,
                                 &l.order_ref, &l.order_item})
      text(*v);
  }
  rptProdutos.Populate();
}

// The confirm button is disabled along with the clearing, so an emptied grid cannot be confirmed
// until a search has loaded items again.
void frmManual_Document_Ref::Limpar_Referencia() {
  rptProdutos.Records().DeleteAll();
  rptProdutos.FooterRecords().DeleteAll();
  rptProdutos.Populate();
  for (ui::Panel* p : {&panChave, &panCust_Desc, &panEmissao, &panTotal}) p->SetCaption("");
  cmdSave.SetEnabled(false);
}

// The footer is worked out anew from the grid on each call, so code that writes a total or ICMS-ST
// cell must call this afterwards. The %IPI and %IVA columns have no footer total, so the buttons
// that change only those skip it.
void frmManual_Document_Ref::Atualizar_Subtotais() {
  Cls_CodeJock totals;
  for (short c : {kTotal, kSTBase, kSTValor}) totals.AddSubtotal(c, "CURRENCY");
  totals.DoSubtotal(rptProdutos);
}

// Unit price times referenced quantity, taken through Currency so that value and caption come from
// the same amount: 12.50 × 3 gives 37.50. IPI and ICMS-ST are not part of it.
void frmManual_Document_Ref::update_total(ui::ReportRecord& record) {
  const vb::Currency total =
      money(cell_number(record, kUnitario) * cell_number(record, kReferenciada));
  record.Item(kTotal).SetValue(total.to_double());
  record.Item(kTotal).SetCaption(currency(total));
}

// Checks an edit before the grid takes it. The switch both picks the checked cells and their
// message; edits to other cells pass through untouched.
void frmManual_Document_Ref::rptProdutos_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                                                       ui::ReportRecordItem& item,
                                                       vb::Variant& value, bool& cancel) {
  const int cell = column.ItemIndex();
  const char* invalid = nullptr;
  switch (cell) {
    case kReferenciada:
      invalid = "A quantidade informada é inválida.";
      break;
    case kIVA:
    case kIPI:
      invalid = "A alíquota informada é inválida.";
      break;
    case kSTBase:
    case kSTValor:
      invalid = "o valor informado é inválido.";
      break;
    default:
      return;
  }
  const std::optional<Typed> n = typed_number(value);
  // Zero is accepted, so a quantity or rate can be cleared by typing 0.
  if (!n || n->held < 0) {
    cancel = true;
    return exclaim(invalid);
  }
  // The cut number is the one compared: with 10 pending, 10.009 is held as 10.00 and passes, while
  // 10.01 is refused.
  if (cell == kReferenciada && row.Record() != nullptr &&
      n->held > cell_number(*row.Record(), kPendente)) {
    cancel = true;
    return exclaim("A quantidade informada é superior à quantidade pendente.");
  }
  // The cell holds the number cut to two decimals, but a quantity's caption is made from the
  // number as typed: 2.3456 is held as 2.34 and shown with its four decimals. The row total uses
  // the held one.
  value = n->held;
  item.SetCaption(cell == kReferenciada ? quantity_text(n->whole)
                  : cell == kIPI        ? rate_text(n->held)
                                        : standard(n->whole));
}

// Runs once the new value is in the cell, so update_total reads it. The total is recomputed
// whichever cell was edited, but %IVA and ICMS-ST stay as they were.
void frmManual_Document_Ref::rptProdutos_ValueChanged(ui::ReportRow& row, ui::ReportColumn&,
                                                      ui::ReportRecordItem&) {
  if (row.Record() == nullptr) return;
  update_total(*row.Record());
  Atualizar_Subtotais();
}

void frmManual_Document_Ref::cmdZerar_IPI_Click() {
  if (!ask("Deseja zerar a coluna de %IPI?")) return;
  for (int i = 0; i < rptProdutos.Records().Count(); ++i)
    set(rptProdutos.Records().Record(i).Item(kIPI), 0.0, rate_text(0));
  rptProdutos.Redraw();
}

// Works back from the ST base: 10 pending at 10.00 make 100, 10% IPI makes 110, and an ST base of
// 154 gives (154 / 110 − 1) × 100 = 40. The product total is built from the pending quantity, not
// read from the Total cell.
void frmManual_Document_Ref::cmdDescobrir_IVA_Click() {
  if (!ask("Deseja tentar descobrir o %IVA com base nas informações acima?\r\n\r\nATENÇÃO! O "
           "método utilizado é divisão da Base ICMS-ST informada acima pelo (Total do Produto + "
           "IPI)."))
    return;
  for (int i = 0; i < rptProdutos.Records().Count(); ++i) {
    ui::ReportRecord& r = rptProdutos.Records().Record(i);
    double base = cell_number(r, kUnitario) * cell_number(r, kPendente);
    const double ipi = cell_number(r, kIPI);
    if (ipi > 0) base = r2(base + ipi * base / 100);
    if (base == 0) continue;  // no product total to divide by: the row keeps its %IVA
    const double iva = r2((cell_number(r, kSTBase) / base - 1) * 100);
    set(r.Item(kIVA), iva, standard(iva));
  }
  rptProdutos.Redraw();
}

// ICMS-ST from the row's product total with its IPI and %IVA, at the row's own ICMS rate: ST
// base = total × (1 + IPI) × (1 + IVA), ST value = ST base × ICMS − the row's own ICMS. Rows
// without %IVA are left as they are.
void frmManual_Document_Ref::cmdCalcula_ICMS_ST_Click() {
  if (!ask("Deseja calcular ICMS-ST com base nos Totais do Produto, %IPI, %IVA informados "
           "acima?\r\n\r\nATENÇÃO! Devido às inúmeras situações que envolvem o cálculo de "
           "ICMS-ST, não há garantias de que o cálculo aplicado nessa função seja o cálculo "
           "desejado pelo usuário. Se não estiver certo sobre essa função não confirme a sua "
           "realização."))
    return;
  for (int i = 0; i < rptProdutos.Records().Count(); ++i) {
    ui::ReportRecord& r = rptProdutos.Records().Record(i);
    const double iva = cell_number(r, kIVA);
    if (iva <= 0) continue;
    // This total follows the referenced quantity, so quantities should be settled first: changing
    // one later updates the total but not the ST cells.
    const double total = cell_number(r, kTotal);
    const double icms = cell_number(r, kICMS);
    // With a total of 100, IPI 10 and %IVA 40, the ST base is 100 × 1.10 × 1.40 = 154.00.
    const double st_base = r2(total * (1 + cell_number(r, kIPI) / 100) * (1 + iva / 100));
    // The ICMS base is a percentage of the total: at 18% ICMS, a base of 100 gives 18.00 and a
    // base of 50 gives 9.00.
    const double own = r2(total * cell_number(r, kBaseICMS) / 100 * icms / 100);
    // Continuing the example, 154 × 18% = 27.72, less 18.00, leaves 9.72. When the row's own ICMS
    // is the larger, the value stops at zero instead of going negative.
    const double st = std::max(0.0, r2(st_base * icms / 100 - own));
    set(r.Item(kSTBase), st_base, standard(st_base));
    set(r.Item(kSTValor), st, standard(st));
  }
  rptProdutos.Redraw();
  Atualizar_Subtotais();
}

void frmManual_Document_Ref::cmdReceber_Total_Click() {
  if (!ask("Deseja referenciar automaticamente toda a quantidade pendente?")) return;
  long first = 1, last = 32000;
  // The tab is recognised by its caption, so renaming it there means changing this text too. The
  // second question is asked on that tab only.
  if (tabNF.TabCaption(tabNF.Tab()) == "Inventário" &&
      ask("Você está importando de um inventário, que pode possuir muitos itens. Deseja "
          "informar o registro inicial e final para limitar a quantidade? Caso clique em NÃO, "
          "todos os itens serão referenciados.")) {
    const auto whole = [](const std::string& answer) {
      return static_cast<long>(std::lround(frmManual_Document::number_of(answer)));
    };
    first = whole(ui::InputBox("Item Inicial:", "Informe um número inteiro", "1"));
    last = whole(ui::InputBox("Item Final:", "Informe um número inteiro"));
  }
  long position = 0;
  for (ui::ReportRow* row : rptProdutos.Rows()) {
    // Positions start at 1 and follow the rows as displayed, both bounds included: 5 to 8
    // references four rows. Rows without a record are counted but not filled.
    ++position;
    if (position < first || position > last || row->Record() == nullptr) continue;
    ui::ReportRecord& r = *row->Record();
    const double pending = cell_number(r, kPendente);
    set(r.Item(kReferenciada), pending, quantity_text(pending));
    update_total(r);
  }
  rptProdutos.Redraw();
  Atualizar_Subtotais();
}

// Accepts from 1 to 990 rows with a positive quantity. The form is hidden, not unloaded, so
// referenced_lines can still read the grid.
void frmManual_Document_Ref::cmdSave_Click() {
  int referenced = 0;
  for (const ui::ReportRow* row : rptProdutos.Rows())
    if (row->Record() != nullptr && cell_number(*row->Record(), kReferenciada) > 0) ++referenced;
  if (referenced == 0) return exclaim("Nenhum item teve quantidade referenciada informada.");
  if (referenced > kMaxReferencedRows)
    return exclaim("A nota fiscal não comporta mais de 990 itens.");
  success_ = true;
  Hide();
}

// Returns the rows that cmdSave_Click counts, in displayed order, with their texts trimmed. It
// reads the grid at the time of the call, so it must run before the grid is cleared or reloaded.
std::vector<manual::ReferencedLine> frmManual_Document_Ref::referenced_lines() const {
  std::vector<manual::ReferencedLine> out;
  for (const ui::ReportRow* row : rptProdutos.Rows()) {
    const ui::ReportRecord* r = row->Record();
    if (r == nullptr || cell_number(*r, kReferenciada) <= 0) continue;
    const auto text = [r](int c) { return vb::Trim(r->Item(c).Value().text_or_empty()); };
    manual::ReferencedLine l;
    l.code = text(kCodigo);
    l.description = text(kProduto);
    l.unit = text(kUN);
    l.icms = cell_number(*r, kICMS);
    l.icms_base = cell_number(*r, kBaseICMS);
    l.ipi = cell_number(*r, kIPI);
    l.unit_price = cell_number(*r, kUnitario);
    l.pending = cell_number(*r, kPendente);
    l.quantity = cell_number(*r, kReferenciada);
    l.iva = cell_number(*r, kIVA);
    l.st_base = cell_number(*r, kSTBase);
    l.st_value = cell_number(*r, kSTValor);
    l.cst = text(kCST);
    l.fiit_key = text(kFiit);
    l.fiot_key = text(kFiot);
    l.rqd_key = text(kRqd);
    l.product = text(kProd);
    l.cfop = text(kCFOP);
    l.order_ref = text(kPedido);
    l.order_item = text(kItemPed);
    out.push_back(std::move(l));
  }
  return out;
}

}  // namespace invoicing
