// Direct editing in the product browser's grid: the two rights that switch it on, the check of
// a typed value and its write to the product, a sale price with its price-log row.
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "platform/ui/busy_pointer.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "products/screens/browser/frmProduct_Maintenance.h"
#include "products/store/product_grid_edit_store.h"
#include "security/rights/Cls_Security.h"

namespace products {

namespace {

// The task dialog's security shield.
constexpr int kTaskIconShield = 4;

// The display format of an accepted value, by column.
const char* format_of(int position) {
  // The patterns differ in how many decimals they show. For 12.5, columns 18 to 21 and 83 to 88
  // give two to four decimals (12.50), 65 gives two or three (12.50), 58 gives two, and the
  // remaining columns give three (12.500).
  if ((position >= 18 && position <= 21) || (position >= 83 && position <= 88))
    return "#,###,##0.00##";
  if (position == 58) return "STANDARD";
  if (position == 65) return "#,##0.00#";
  return "#,##0.000";
}

}  // namespace

// Turns typed text into a plain number with a decimal point, or nothing if it is not one. The last
// comma or point is the decimal mark and earlier ones are dropped: "1.234,567" gives whole "1234"
// and decimals "567", hence "1234.56". A single separator is therefore always decimal, so "1.234"
// becomes "1.23".
std::optional<std::string> frmProduct_Maintenance::typed_number(const std::string& typed) {
  const std::string text = vb::Trim(typed);
  const std::size_t mark = text.find_last_of(",.");
  std::string whole;
  std::string decimals;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      (mark != std::string::npos && i > mark ? decimals : whole) += c;
    } else if (c != ',' && c != '.') {
      return std::nullopt;  // a sign, a letter or a blank inside: no number of zero or above
    }
  }
  // Rejects blank text and separators alone, such as ",". One side is enough: ",5" gives "0.5" and
  // "5," gives "5".
  if (whole.empty() && decimals.empty()) return std::nullopt;
  // Extra decimals are cut, not rounded: "2,999" becomes "2.99".
  if (decimals.size() > 2) decimals.resize(2);
  return (whole.empty() ? "0" : whole) + (decimals.empty() ? "" : "." + decimals);
}

void frmProduct_Maintenance::cmdGridEdit_Click() {
  bool may_edit = false;
  {
    ui::BusyPointer busy;
    std::string message = "Checando direitos...";
    Marn_Generic::BeginWork(message);
    Cls_Security security;
    if (!security.HasFunctionAcess("PERMITIR EDIÇÃO DIRETA NO GRID", "frmProduct_Maintenance")) {
      // The work message opened by BeginWork must be closed on this early exit too, as on the
      // normal path below.
      Marn_Generic::EndWork();
      task("Acesso Negado",
           "O acesso ao recurso de Edição Direta no Grid foi negado. Informe seu administrador "
           "para concessão dos direitos necessários.",
           Voq_Proc::kTaskOk, kTaskIconShield);
      return;
    }
    // The call fills all five flags, but only `edit` decides here. The first right opens the
    // feature and this one covers changing products, so holding just one of them is not enough.
    bool enabled = false, insert = false, edit = false, remove = false, print = false;
    security.GetAccess_ByFORM(kProductForm, Session().UserKey, enabled, insert, edit, remove,
                              print);
    Marn_Generic::EndWork();
    may_edit = edit;
  }
  if (!may_edit) {
    task("Acesso Negado",
         "Você possui acesso ao recurso de Edição Direta no Grid, mas não possui direito para "
         "alteração de cadastro de produtos. Informe seu administrador para concessão dos "
         "direitos necessários.",
         Voq_Proc::kTaskOk, kTaskIconShield);
    return;
  }
  // Reached only when both rights are held; the refusals above return without changing the grid's
  // edit setting.
  rptProd.SetAllowEdit(true);
  Cls_CodeJock().Destacar_Colunas_Editaveis(rptProd, -1, false, false);
  task("Edição Direta no Grid",
       "A edição foi habilitada. Efetue duplo clique sobre as colunas destacadas em cinza para "
       "editá-las.",
       Voq_Proc::kTaskOk, Voq_Proc::kTaskIconInformation);
}

// Checks a typed value before the grid takes it and replaces it with the form to be stored.
// Columns without an edit field pass through untouched. It also leaves the old value in
// edit_before_, which rptProd_ValueChanged needs for its write.
void frmProduct_Maintenance::rptProd_ValueChanging(ui::ReportRow& /*row*/, ui::ReportColumn& column,
                                                   ui::ReportRecordItem& item, vb::Variant& value,
                                                   bool& cancel) {
  const int position = column.ItemIndex();
  const GridEditField* field = grid_edit_field(position);
  if (!field) return;
  // The shown value in the form the write compares it: a number with its decimal point.
  const vb::Variant& shown = item.Value();
  edit_before_ = shown.is_number() ? shown.to_currency().to_string() : shown.text_or_empty();
  const auto refuse = [&] {
    task("Conteúdo Inválido",
         "O valor informado é inválido. Entre com um número maior ou igual a zero.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
    cancel = true;
  };
  const std::string typed = value.is_null() ? std::string() : value.text_or_empty();
  if (field->text) {
    // A GTIN keeps its digits only; "SEM GTIN" clears it.
    const std::string digits = Marn_Generic::OnlyDigits(db::Value(vb::Trim(typed)));
    // Text without digits is refused unless it is exactly "SEM GTIN", in capitals. That phrase has
    // no digits either, so it passes on as an empty value, while an emptied cell is refused.
    if (typed != "SEM GTIN" && digits.empty()) return refuse();
    value = vb::Variant(digits);
    item.SetCaption(digits);
    return;
  }
  const std::optional<std::string> number = typed_number(typed);
  if (!number) return refuse();
  item.SetCaption(vb::Format(vb::Variant(typed), format_of(position)));
  value = vb::Variant(*number);
}

void frmProduct_Maintenance::rptProd_ValueChanged(ui::ReportRow& row, ui::ReportColumn& column,
                                                  ui::ReportRecordItem& item) {
  // Writes the accepted value. A row without a record has no product key, so it is left alone, as
  // are columns that have no edit field.
  const GridEditField* field = grid_edit_field(column.ItemIndex());
  if (!field || !row.Record()) return;
  const std::string key = row.Record()->Item(browser::kKeyColumn).Value().text_or_empty();
  GridWrite result = GridWrite::Written;
  try {
    // The old value goes along with the new one so that the write can report Changed if the stored
    // field no longer matches what the list showed. A successful write gives no message.
    result = write_grid_field(Session().Connection(), key, *field, edit_before_,
                              item.Value().text_or_empty(), Session().UserKey);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmProduct_Maintenance.rptProd_ValueChanged()");
    return;
  }
  if (result == GridWrite::Changed)
    task("Alteração Não Gravada",
         "Este campo do produto foi alterado em outra estação depois que a lista foi atualizada. "
         "Atualize o grid e informe o valor novamente.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
  else if (result == GridWrite::Missing)
    task("Alteração Não Gravada", "O produto não existe mais no cadastro. Atualize o grid.",
         Voq_Proc::kTaskOk, Voq_Proc::kTaskIconWarning);
}

}  // namespace products
