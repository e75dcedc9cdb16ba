// The edits typed into the viewer's item grid: the "Lotes" cell opens the lots of the item's
// stock movement, "Imprimir DT" toggles, a typed value is checked and normalised, then written
// at once into the item row. A quantity or unit price is written inside the recalculation it
// starts. The product's NCM is changed only by a user who may edit the product register.
#include "core/data/marn_generic_error.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "invoicing/viewer/item_edit_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace invoicing::viewer {
namespace {

namespace is = item_store;
using F = is::ItemField;

// Edits in the grid pass through two handlers in turn: ValueChanging refuses or normalises what
// was typed, then ValueChanged writes the accepted value to the item row. The NCM is the
// exception, written to the product during the first of them, and the print flag and the lots
// button have handlers of their own. Columns are known by their item index, which is the position
// in the column table that builds the grid, so moving a column there means changing the numbers
// here. Index 47 is the hidden product key.
constexpr int kProductKey = 47;

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

// A cell keeps its caption apart from its value, so both are set; with only one changed, the text
// shown and the value read back would differ.
void set_cell(ui::ReportRecordItem& item, const std::string& text) {
  item.SetValue(vb::Variant(text));
  item.SetCaption(text);
}

// A situation code column: its register, the refusal and how many characters are kept.
struct CodeColumn {
  int index;
  is::Register reg;
  F field;
  // Applied after the register lookup: the whole typed text must exist as a code, then only this
  // many leading characters are kept.
  std::size_t keep;
  const char* refusal;
};
const CodeColumn kCodeColumns[] = {
    {11, is::Register::SituationA, F::TaxSituationA, 1,
     "A CST A (Origem) do ICMS informada é inválida ou inexistente."},
    {12, is::Register::SituationB, F::TaxSituationB, 2,
     "A CST B do ICMS informada é inválida ou inexistente."},
    {26, is::Register::CstIpi, F::CstIpi, 2, "A CST do IPI informada é inválida ou inexistente."},
    {28, is::Register::CstPis, F::CstPis, 2, "A CST do PIS informada é inválida ou inexistente."},
    {29, is::Register::CstCofins, F::CstCofins, 2,
     "A CST do COFINS informada é inválida ou inexistente."},
};
// Null means the column holds no situation code, which both handlers use to pass on to their next
// case.
const CodeColumn* code_column(int index) {
  for (const CodeColumn& c : kCodeColumns)
    if (c.index == index) return &c;
  return nullptr;
}

// The numeric columns: their item column and display format.
struct NumberColumn {
  int index;
  F field;
  const char* format;
};
// Columns 4 and 5 also start a recalculation in ValueChanged; the others are simply written. The
// format shapes only the caption, never the stored number.
const NumberColumn kNumberColumns[] = {
    {4, F::Quantity, "###,###,##0.000#"}, {5, F::UnitPrice, "Currency"},
    {30, F::CustomsValue, "Standard"},    {40, F::CommissionBase, "Standard"},
    {41, F::Commission1, "Standard"},     {42, F::Commission2, "Standard"},
};
const NumberColumn* number_column(int index) {
  for (const NumberColumn& c : kNumberColumns)
    if (c.index == index) return &c;
  return nullptr;
}

// With the length fixed at ten and dots at positions 4 and 7, eight digits can only fill the
// remaining places: "8471.30.12" passes, "84713012" fails on length. The size test also rejects
// text with multi-byte characters and keeps the indexing within bounds.
bool ncm_well_formed(const std::string& t) {
  if (vb::Len(t) != 10 || t.size() != 10 || t[4] != '.' || t[7] != '.') return false;
  int digits = 0;
  for (char c : t) digits += c >= '0' && c <= '9';
  return digits == 8;
}

// Read from a hidden column of the row; every write to an item is addressed by this key.
std::string item_key(const ui::ReportRecord& r) {
  return vb::Trim(r.Item(frm_ConsultaNotaFiscal::kColItemPkey).Value().text_or_empty());
}

}  // namespace

void frm_ConsultaNotaFiscal::rptItens_InplaceButtonDown(ui::ReportRow& row,
                                                        ui::ReportColumn& column) {
  // The column is recognised by the first five letters of its header, so renaming that header
  // would disable the button.
  if (vb::UCase(vb::Left(column.Caption(), 5)) != "LOTES" || row.Record() == nullptr) return;
  const std::string kardex = vb::Trim(row.Record()->Item(kColKardex).Value().text_or_empty());
  // An empty or "0" movement key means the item never moved stock, so there are no lots to open.
  if (kardex.empty() || kardex == "0") return;
  if (!viewer_dialogs().show_lots)
    return warn("Este recurso ainda não está disponível nesta versão.");
  viewer_dialogs().show_lots(kardex);
}

void frm_ConsultaNotaFiscal::rptItens_RequestEdit(ui::ReportRow& row, ui::ReportColumn& column,
                                                  ui::ReportRecordItem& item, bool& cancel) {
  if (column.ItemIndex() != 44 || row.Record() == nullptr) return;
  // Only the text "NÃO" turns into "SIM" and writes 1; anything else turns into "NÃO" and writes
  // 0. An item whose flag is null is loaded as "SIM", so its first toggle stores 0.
  const bool print = item.Value().text_or_empty() == "NÃO";
  set_cell(item, print ? "SIM" : "NÃO");
  is::write_item_number(item_key(*row.Record()), F::PrintTechnical,
                        is::Money::from_units(print ? 1 : 0));
  // The toggle is already done, so the cell's editor must not open.
  cancel = true;
}

// Runs before the grid takes the new value. A refusal sets cancel, an acceptance replaces the
// value by reference, and a column with no branch here passes unchanged.
void frm_ConsultaNotaFiscal::rptItens_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                                                    ui::ReportRecordItem& item, vb::Variant& value,
                                                    bool& cancel) {
  const int index = column.ItemIndex();
  const std::string t = vb::Trim(value.text_or_empty());
  const auto refuse = [&](const std::string& text) {
    warn(text);
    cancel = true;
  };
  const auto accept = [&](const std::string& text) {
    value = vb::Variant(text);
    item.SetCaption(text);
  };
  if (index == 2 || index == 3) {
    // The same limits are applied again when ValueChanged writes the code and description, so they
    // must be changed in both places.
    const long max = index == 2 ? 60 : 120;
    if (vb::Len(t) > max)
      return refuse(index == 2 ? "O tamanho máximo do código não pode exceder 60 caracteres."
                               : "O tamanho máximo da descrição não pode exceder 120 caracteres.");
    if (t.empty()) return refuse("Descrição inválida!");
    return accept(t);
  }
  if (const NumberColumn* n = number_column(index)) {
    const auto number = is::number_of(t);
    // The sign is tested on the figure after cut2, the one that will be stored. Zero is accepted,
    // text that is not a number is refused.
    if (!number || is::cut2(*number) < is::Money())
      return refuse("O valor preenchido é inválido para este campo.");
    const is::Money cut = is::cut2(*number);
    // The cell now holds a currency value instead of the typed text, and ValueChanged reads it
    // back as a number.
    value = vb::Variant(cut);
    item.SetCaption(vb::Format(vb::Variant(cut.to_double()), n->format));
    return;
  }
  if (index == 7) {
    if (!is::code_exists(is::Register::Cfop, t))
      return refuse(
          "O CFOP informado não foi localizado na relação de CFOP's do sistema. Se o cadastro "
          "interno estiver desatualizado, cadastre esse CFOP primeiro.");
    return accept(t);
  }
  // A longer order number is shortened to 20 characters without a message, unlike the code and
  // description, which are refused.
  if (index == 8) return accept(vb::Left(t, 20));
  if (index == 9) {
    const auto number = is::number_of(t);
    return accept(number ? is::cut2(*number).to_fixed(2) : std::string("0.00"));
  }
  if (index == 10) return ncm_changing(row, t, value, cancel);
  if (const CodeColumn* c = code_column(index)) {
    // Clearing a code is not refused here; ValueChanged decides what an empty code does to the
    // stored one.
    if (t.empty()) return;
    if (!is::code_exists(c->reg, t)) return refuse(c->refusal);
    return accept(vb::Left(t, static_cast<long>(c->keep)));
  }
  if (index == 43 || index == 45) return accept(t);
}

// Format, right and confirmation are checked in that order, and failing one cancels the edit
// before anything is written. ValueChanged has no case for column 10, so the write to the product
// made here is the only one.
void frm_ConsultaNotaFiscal::ncm_changing(ui::ReportRow& row, const std::string& t,
                                          vb::Variant& value, bool& cancel) {
  if (!ncm_well_formed(t)) {
    warn("Informe o NCM no formato 0000.00.00, incluindo pontuações.");
    cancel = true;
    return;
  }
  // The NCM belongs to the product register: only a user who may edit products changes it.
  if (!Cls_Security().rights_on_form("frmProduct_New", Session().UserKey).Edicao) {
    warn("O NCM pertence ao cadastro do produto e você não possui permissão para alterá-lo.");
    cancel = true;
    return;
  }
  if (ui::MsgBox("Essa alteração será refletida no cadastro de produto do item. Confirma "
                 "alteração?",
                 ui::vbYesNo | ui::vbQuestion) != ui::vbYes) {
    cancel = true;
    return;
  }
  const std::string product = vb::Trim(row.Record()->Item(kProductKey).Value().text_or_empty());
  // Written before the cell changes, so if the write throws, the value and caption still show the
  // old NCM.
  is::write_product_ncm(product, t);
  value = vb::Variant(t);
  row.Record()->Item(10).SetCaption(t);
}

void frm_ConsultaNotaFiscal::rptItens_ValueChanged(ui::ReportRow& row, ui::ReportColumn& column,
                                                   ui::ReportRecordItem& item) {
  if (row.Record() == nullptr) return;
  const std::string key = item_key(*row.Record());
  const int index = column.ItemIndex();
  const std::string value = vb::Trim(item.Value().text_or_empty());
  try {
    if (const NumberColumn* n = number_column(index)) {
      const is::Money number = is::cut2(item.Value().to_currency());
      // Quantity and price alter the document's taxes and totals, so they go through the
      // recalculation; the other numbers are written alone.
      if (index == 4 || index == 5) {
        // The new figure is written by the recalculation's own transaction: a refused
        // recalculation leaves the item as it was, and the grid shows the stored state again.
        const int position = row.Index();
        if (!LocalRecalculate_New(false, [&] { is::write_item_number(key, n->field, number); }))
          CarregaNotaFiscal(key_);
        // The grid may have been rebuilt by now, so the row is found again by the position saved
        // beforehand, checked against the new row count.
        if (position >= 0 && position < rptItens.Rows().Count())
          rptItens.Rows().Row(position).SetSelected(true);
        return;
      }
      is::write_item_number(key, n->field, number);
      return;
    }
    switch (index) {
      case 2:
        return is::write_item_text(key, F::Code, vb::Left(value, 60));
      case 3:
        return is::write_item_text(key, F::Description, vb::Left(value, 120));
      case 7:
        return is::write_item_text(key, F::Cfop, value);
      case 8:
        return is::write_item_text(key, F::CustomerOrder, value);
      case 9:
        return is::write_item_text(key, F::OrderItemNumber,
                                   Marn_Generic::OnlyDigits(db::Value(value)));
      case 43:
        return is::write_item_text(key, F::TechnicalDescription, value);
      case 45:
        return is::write_item_text(key, F::Memo, value);
      default:
        break;
    }
    if (const CodeColumn* c = code_column(index)) {
      // Columns 11 and 12 take the caption, which ValueChanging has set to the shortened code; the
      // later code columns take the cell's value.
      const std::string code =
          vb::Left(index <= 12 ? vb::Trim(item.Caption()) : value, static_cast<long>(c->keep));
      // Only the CST IPI can be cleared, and it is stored as null. For the other codes an empty
      // text writes nothing and the stored code stays.
      if (code.empty() && index == 26) return is::write_item_text(key, c->field, std::nullopt);
      if (code.empty()) return;
      is::write_item_text(key, c->field, code);
    }
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, true, "frm_ConsultaNotaFiscal.rptItens_ValueChanged()");
  }
}

}  // namespace invoicing::viewer
