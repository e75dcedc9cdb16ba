// The item grid's cells edited in place: each edit is checked by its column (numbers, codes in
// their registers, the pending-return limit) and stored with the decimals it shows, so what
// the screen shows is what the save writes; every accepted change recomputes the totals.
#include "core/data/marn_generic_sql.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/voq_proc_text.h"
#include "invoicing/manual_document/manual_document_store.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "platform/vb/convert.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace invoicing {

using namespace manual;

namespace {

constexpr const char* kInvalidValue = "O valor preenchido é inválido para este campo.";
constexpr const char* kQuantityFormat = "###,###,##0.0000";
constexpr const char* kPriceFormat = "###,###,##0.0000######";

// Columns that share one check share a kind; rptItens_ValueChanging picks its branch by it.
enum class CellKind {
  Other,
  Text,
  Quantity,
  Price,
  Rate,
  Amount,
  Cfop,
  Csosn,
  CstIpi,
  CstPisCofins,
  SomaNota,
  OrderItem
};

struct CellRule {
  CellKind kind = CellKind::Other;
  int length = 0;  // the longest text kept, for text cells
};

// A column without a case here falls to Other, and its edits are then taken as typed, with no
// check and no caption set.
CellRule rule_of(int column) {
  switch (column) {
    case kCodigo:
      return {CellKind::Text, 22};
    case kProduto:
      return {CellKind::Text, 120};
    case kDocAtendido:
      return {CellKind::Text, 60};
    case kQtde:
      return {CellKind::Quantity};
    case kUnitario:
      return {CellKind::Price};
    case kCFOP:
      return {CellKind::Cfop};
    case kICMS:
    case kBC:
    case kIPI:
    case kISS:
    case kPIS:
    case kCOFINS:
    case kMVA:
      return {CellKind::Rate};
    case kValorBCICMS:
    case kValorICMS:
    case kValorBCIPI:
    case kValorIPI:
    case kValorBCPIS:
    case kValorPIS:
    case kValorBCCOFINS:
    case kValorCOFINS:
    case kBaseST:
    case kValorST:
    case kIIBC:
    case kIIDA:
    case kIIIOF:
    case kIIValor:
    case kIIAduaneiro:
      return {CellKind::Amount};
    case kCSOSN:
      return {CellKind::Csosn};
    case kCSTIPI:
      return {CellKind::CstIpi};
    case kCSTPIS:
    case kCSTCOFINS:
      return {CellKind::CstPisCofins};
    case kSomaNota:
      return {CellKind::SomaNota};
    case kItemPed:
      return {CellKind::OrderItem};
    default:
      return {};
  }
}

// A typed number with every decimal it was typed with; nullopt when the text is no number.
std::optional<double> typed_number(const vb::Variant& v) {
  if (v.is_number()) return v.to_double();
  // Empty and null become an empty text and so nullopt: clearing a numeric cell is refused, not
  // read as zero.
  const std::string text = vb::Trim(v.is_empty() || v.is_null() ? std::string() : v.to_text());
  if (text.empty() || !vb::IsNumeric(vb::Variant(text))) return std::nullopt;
  // Val takes only a period as the decimal sign, so the text goes through SqlNumber first instead
  // of straight to Val.
  return vb::Val(Marn_Generic::SqlNumber(db::Value(text), 10));
}

std::string text_of(const vb::Variant& v) {
  return vb::Trim(v.is_empty() || v.is_null() ? std::string() : v.to_text());
}

}  // namespace

// Decides an edit before it is stored. Refusing shows the message and sets cancel; accepting
// replaces the value and the caption together, so both come from the same checked result. A branch
// that returns without doing either lets the edit through as typed.
void frmManual_Document::rptItens_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                                                ui::ReportRecordItem& item, vb::Variant& value,
                                                bool& cancel) {
  ui::ReportRecord* record = row.Record();
  if (record == nullptr) return;
  const auto refuse = [&cancel](std::string_view message) {
    exclaim(message);
    cancel = true;
  };
  const auto accept = [&value, &item](vb::Variant v, std::string caption) {
    value = std::move(v);
    item.SetCaption(std::move(caption));
  };
  const CellRule rule = rule_of(column.ItemIndex());
  switch (rule.kind) {
    case CellKind::Other:
      return;
    case CellKind::Text: {
      const std::string t = vb::Left(text_of(value), rule.length);
      return accept(t, t);
    }
    case CellKind::Quantity:
    case CellKind::Price:
    case CellKind::Rate:
    case CellKind::Amount: {
      const std::optional<double> n = typed_number(value);
      if (!n) return refuse(kInvalidValue);
      if (rule.kind == CellKind::Quantity) {
        // The shown four decimals are the stored ones.
        const double qty = vb::Round(*n, 4);
        const double pending = number_of(record->Item(kPendingReturn).Value());
        // A pending balance of zero or less sets no limit on the row.
        if (pending > 0 && qty > pending)
          return refuse("A quantidade informada supera o saldo pendente de retorno, que é de " +
                        vb::Format(pending, "General Number") + " unidades.");
        return accept(qty, vb::Format(qty, kQuantityFormat));
      }
      // The price is kept unrounded, unlike the rates and amounts below, because the row total is
      // multiplied from it: 1000 units at 1.2345 give 1234.50, where a price cut to two decimals
      // would not.
      if (rule.kind == CellKind::Price) return accept(*n, vb::Format(*n, kPriceFormat));
      const double two = vb::Round(*n, 2);
      if (rule.kind == CellKind::Rate) return accept(two, rate_text(two));
      return accept(vb::Currency::from_double(two), currency(vb::Currency::from_double(two)));
    }
    case CellKind::Cfop: {
      const std::string cfop = text_of(value);
      // The register keys CFOPs by their digits; the grid shows them dotted ("5.102").
      if (!cfop_exists(cfop) && !cfop_exists(Marn_Generic::OnlyDigits(db::Value(cfop))))
        return refuse(
            "O CFOP informado não foi localizado na relação de CFOP's do sistema. Se o cadastro "
            "interno estiver desatualizado, cadastre esse CFOP primeiro.");
      return accept(cfop, cfop);
    }
    case CellKind::Csosn: {
      // Outside Simples Nacional the cell is emptied whatever was typed, with no message.
      if (!Session().SimplesNacional) return accept(std::string(), std::string());
      const std::string code = text_of(value);
      if (!csosn_exists(code))
        return refuse(
            "O CSOSN (Código de Situação da Operação no Simples Nacional) informado é inválida ou "
            "inexistente.");
      return accept(code, code);
    }
    case CellKind::CstIpi: {
      const std::string code = text_of(value);
      // An empty CST is allowed here; only a filled one must exist in the register.
      if (!code.empty() && !cst_ipi_exists(code))
        return refuse("A CST do IPI informada é inválida ou inexistente.");
      return;
    }
    case CellKind::CstPisCofins: {
      // Only the first two characters count. The stored value is a number and the caption its
      // two-digit form: "1" stores 1 and shows "01".
      const std::string two = vb::Left(text_of(value), 2);
      const std::optional<double> n = typed_number(two);
      if (!n) return refuse(kInvalidValue);
      return accept(static_cast<long>(*n), Voq_Proc::ZeroFill(two, 2));
    }
    case CellKind::SomaNota: {
      // Only "2" means no; anything else, an empty cell included, is stored as 1 and shown as
      // "SIM".
      const bool out = text_of(value) == "2";
      return accept(out ? 2 : 1, out ? "NÃO" : "SIM");
    }
    case CellKind::OrderItem: {
      // Keeps the last six digits: "PED-12345678" becomes "345678", and a text without digits
      // becomes empty.
      const std::string digits = vb::Right(Marn_Generic::OnlyDigits(db::Value(text_of(value))), 6);
      return accept(digits, digits);
    }
  }
}

// Runs on the values already in the record. The row total must be written before CalculaTotais,
// since Total_Faturar sums the total column and not quantity times price.
void frmManual_Document::rptItens_ValueChanged(ui::ReportRow& row, ui::ReportColumn& column) {
  ui::ReportRecord* record = row.Record();
  if (record != nullptr && (column.ItemIndex() == kQtde || column.ItemIndex() == kUnitario)) {
    const vb::Currency total = vb::Currency::from_double(
        number_of(record->Item(kQtde).Value()) * number_of(record->Item(kUnitario).Value()));
    record->Item(kTotal).SetValue(total);
    record->Item(kTotal).SetCaption(currency(total));
  }
  // Called for a change in any column, not just quantity and price, as rates, amounts and CFOPs
  // can be edited too.
  CalculaTotais(true);
}

}  // namespace invoicing
