// The items grid's in-place editing: each typed value is checked and formatted before the grid
// takes it, then the row and the document are recomputed.
#include "core/data/marn_generic_sql.h"
#include "core/data/mod_general_trevandolio_sql.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/inbound/form_store/inbound_form_store.h"
#include "purchasing/screens/inbound/form/frm_Fiscal_Document_In.h"
#include "purchasing/screens/inbound/form/inbound_grid_cells.h"

namespace purchasing::inbound {
namespace {

// Checks what is typed into an item cell and recomputes what depends on it. rule_of maps the
// edited column to a kind of check, and rptItens_ValueChanging applies it: a refused value sets
// cancel, an accepted one is replaced by its cleaned form and given a formatted caption. Once a
// value is in the grid, rptItens_ValueChanged works out the row's total, IPI and cost, then runs
// the form's apportionment and totals. Weights come last, the unit and total weight each deriving
// the other through the quantity.
constexpr const char* kNotNumeric = "O valor preenchido é inválido para este campo.";
constexpr const char* kPercent = "O conteúdo do campo deve ser numérico e estar entre 0 e 100!";
constexpr const char* kNotNegative = "O valor deve ser maior ou igual a zero.";

enum class Check { None, Code, Weight, Percent, Amount, Ncm, Fci };

// table and message count only when check is Code. The other rules carry T::Cfop as a filler and a
// null message, so neither may be used outside the Code branch.
struct CellRule {
  Check check;
  form_store::CodeTable table;
  const char* message;  // the code check's message
};

using F = frm_Fiscal_Document_In;

// A column not listed here gets Check::None, and its typed value passes through unchanged. A
// column made editable elsewhere therefore needs a case here if its input is to be checked.
CellRule rule_of(int column) {
  using T = form_store::CodeTable;
  switch (column) {
    case F::kCFOP:
      return {Check::Code, T::Cfop,
              "O CFOP informado não foi localizado na relação de CFOP's válidos!"};
    case F::kCstA:
      return {Check::Code, T::CstA, "Código de Situação Tributária (Tabela A - Origem) inválido!"};
    case F::kCstB:
      return {Check::Code, T::CstB,
              "Código de Situação Tributária (Tabela B - Tributação pelo ICMS) inválido!"};
    case F::kCstIPI:
      return {Check::Code, T::CstIpi, "Código de Situação Tributária do IPI inválido!"};
    case F::kCstPIS:
      return {Check::Code, T::CstPis, "Código de Situação Tributária do PIS inválido!"};
    case F::kCstCOFINS:
      return {Check::Code, T::CstCofins, "Código de Situação Tributária do COFINS inválido!"};
    case F::kPesoUnit:
    case F::kPesoTotal:
      return {Check::Weight, T::Cfop, nullptr};
    case F::kAliqICMS:
    case F::kRedICMS:
    case F::kAliqIPI:
    case F::kIVA:
    case F::kAcresc:
      return {Check::Percent, T::Cfop, nullptr};
    case F::kBaseICMS:
    case F::kValorICMS:
    case F::kBaseCredICMS:
    case F::kValorCredICMS:
    case F::kBaseIPI:
    case F::kValorIPI:
    case F::kBaseCredIPI:
    case F::kValorCredIPI:
    case F::kFreteRat:
    case F::kDescontoRat:
    case F::kDespAcessRat:
    case F::kSeguroRat:
    case F::kBaseICMSST:
    case F::kICMSST:
      return {Check::Amount, T::Cfop, nullptr};
    case F::kNCM:
      return {Check::Ncm, T::Cfop, nullptr};
    case F::kFCI:
      return {Check::Fci, T::Cfop, nullptr};
    default:
      return {Check::None, T::Cfop, nullptr};
  }
}

// Val understands only a point as the decimal separator, so the typed text goes through SqlNumber
// first. Callers test IsNumeric beforehand, because Val does not report bad text but returns the
// number it could read, or 0.
double as_number(const std::string& text) {
  return vb::Val(Marn_Generic::SqlNumber(vb::Variant(text), 2));
}

}  // namespace

// Runs before the grid takes the value. Both value and cancel are references: changing value
// alters what is stored, and setting cancel rejects the edit. Each check returns as soon as it
// refuses, so an accept step is reached only by input that passed.
void frm_Fiscal_Document_In::rptItens_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                                                    ui::ReportRecordItem& item, vb::Variant& value,
                                                    bool& cancel) {
  (void)item;
  // The rules are keyed by the record item the column shows, the same index the k constants use
  // for reading and writing cells.
  const int c = column.ItemIndex();
  const CellRule rule = rule_of(c);
  const std::string typed = value.text_or_empty();
  auto refuse = [&](const std::string& text) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Conteúdo Inválido", text, "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
    cancel = true;
  };
  // The value and the caption are set together, both trimmed, so the cell displays exactly what it
  // stores.
  auto accept_code = [&] {
    value = vb::Variant(vb::Trim(typed));
    item.SetCaption(vb::Trim(typed));
  };
  // The number is stored unformatted and only the caption takes the format, so later calculations
  // don't work on display text.
  auto accept_number = [&](const char* format) {
    value = vb::Variant(as_number(typed));
    item.SetCaption(vb::Format(vb::Variant(as_number(typed)), format));
  };
  switch (rule.check) {
    case Check::None:
      return;
    case Check::Code:
      if (!form_store::code_exists(rule.table, typed)) return refuse(rule.message);
      return accept_code();
    case Check::Ncm:
      // The ten characters include the two dots: "0000.00.00" is 4 + 1 + 2 + 1 + 2. Eight bare
      // digits are refused, and so is an empty cell. The length is that of the untrimmed text, so
      // surrounding blanks count.
      if (vb::Len(typed) != 10 || typed.find('.') == std::string::npos)
        return refuse("O NCM deve ser informado no formato \"0000.00.00\" !");
      return accept_code();
    case Check::Fci:
      // An empty FCI number is accepted, which lets the user clear the cell; only text that is
      // present must have the GUID form.
      if (!vb::Trim(typed).empty() && !mod_General_Trevandolio::IsGuid(vb::Trim(typed))) {
        message(
            "O Nº da FCI informado não está no formato correto. Verifique cada dígito e "
            "informe inclusive os hífens.",
            ui::vbExclamation);
        cancel = true;
        return;
      }
      return accept_code();
    case Check::Weight:
      if (!vb::IsNumeric(vb::Variant(typed))) return refuse(kNotNumeric);
      if (as_number(typed) < 0) return refuse("O peso deve ser maior ou igual a zero.");
      return accept_number(kWeightFormat);
    case Check::Amount:
      if (!vb::IsNumeric(vb::Variant(typed))) return refuse(kNotNumeric);
      if (as_number(typed) < 0) return refuse(kNotNegative);
      // Amounts are stored as Currency rather than double, so they keep fixed decimal places. Text
      // that can't be parsed as Currency becomes zero.
      value = vb::Variant(vb::Currency::parse(Marn_Generic::SqlNumber(vb::Variant(typed), 2))
                              .value_or(vb::Currency()));
      item.SetCaption(vb::Format(value, kStandard));
      return;
    case Check::Percent: {
      if (!vb::IsNumeric(vb::Variant(typed))) return refuse(kNotNumeric);
      const double rate = as_number(typed);
      // Both ends are allowed: 0 and 100 pass, 100.5 is refused.
      if (rate < 0 || rate > 100) return refuse(kPercent);
      // Only the kAcresc column offers to repeat its rate. The question comes after the range
      // check, so a refused rate is never copied to other rows.
      if (c == kAcresc &&
          Voq_Proc::ShowTaskDialog(&tskDialog, "Repetir Ação",
                                   "Deseja repetir o valor informado para todos os demais itens?",
                                   "", core::kAppTitle, Voq_Proc::kTaskDialogFooter,
                                   Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconInformation,
                                   Voq_Proc::kTaskIconInformation) == Voq_Proc::kTaskYes) {
        // Answering yes writes value and caption straight into the kAcresc cell of every row, the
        // edited one included. Answering no leaves the other rows alone, and the edited cell is
        // accepted below either way.
        for (int r = 0; r < item_count(); ++r) {
          ui::ReportRecordItem& cell = rptItens.Records().Record(r).Item(kAcresc);
          cell.SetValue(rate);
          cell.SetCaption(vb::Format(vb::Variant(rate), kStandard));
        }
      }
      (void)row;
      return accept_number(kStandard);
    }
  }
}

// Runs after the grid took the value, so item_values already reads the new figure. The results are
// written back to the row before the document-wide steps run.
void frm_Fiscal_Document_In::rptItens_ValueChanged(ui::ReportRow& row, ui::ReportColumn& column,
                                                   ui::ReportRecordItem& /*item*/) {
  ui::ReportRecord* record = row.Record();
  // A grid row may have no record behind it, and then there is nothing to recompute.
  if (!record) return;
  const int r = record->Index();
  InboundItemValues it = item_values(r);
  it.total = vb::Currency::from_double(it.qtde * it.unitario);
  // IPI is derived from the rate only while recalculation is switched on; otherwise the amount in
  // the cell is kept, so a value typed by hand survives. For a total of 25.00 at 10%, the IPI is
  // 2.50.
  if (optRecalcular_Itens_SIM.Value())
    it.valor_ipi = vb::Currency::from_double(it.total.to_double() * it.ipi_rate / 100);
  // The discount is the only part subtracted. With 10 units at 2.50, IPI 2.50, freight 1.00 and
  // discount 0.50, the cost is 25.00 + 2.50 + 1.00 - 0.50 = 28.00.
  it.custo_total =
      it.total + it.valor_ipi + it.frete_rat + it.desp_acess_rat + it.seguro_rat - it.desconto_rat;
  record->Item(kTotal).SetValue(it.total);
  record->Item(kTotal).SetCaption(vb::Format(it.total, kStandard));
  record->Item(kValorIPI).SetValue(it.valor_ipi);
  record->Item(kValorIPI).SetCaption(vb::Format(it.valor_ipi, kStandard));
  record->Item(kCustoTotal).SetValue(it.custo_total);
  record->Item(kCustoTotal).SetCaption(vb::Format(it.custo_total, kStandard));
  Atualiza_Rateio();
  Calcula_Total();
  // Only the weight that was not typed is rewritten, so the user's own figure stays. A unit weight
  // of 0.5 with quantity 12 gives a total of 6; typing a total of 6 gives back 0.5.
  if (column.ItemIndex() == kPesoUnit) {
    const double total = it.peso_liquido_unitario * it.qtde;
    record->Item(kPesoTotal).SetValue(total);
    record->Item(kPesoTotal).SetCaption(vb::Format(vb::Variant(total), kWeightFormat));
  } else if (column.ItemIndex() == kPesoTotal && it.qtde != 0) {
    // Without a quantity the unit weight stays as it was: nothing divides by zero.
    const double unit = cell_number(*record, kPesoTotal) / it.qtde;
    record->Item(kPesoUnit).SetValue(unit);
    record->Item(kPesoUnit).SetCaption(vb::Format(vb::Variant(unit), kWeightFormat));
  }
  rptItens.Populate();
}

}  // namespace purchasing::inbound
