/*
 * Lets the user lower the amount to settle on the titles of a borderô that is already stored. Each
 * amount starts at the title's net value; an edit passes through one check that cuts it to two
 * decimals and keeps it between zero and that net value. Confirming gathers the amounts from the
 * grid and saves them together. The form is hidden, not unloaded, on both ways out, so that the
 * caller can still read whether it was confirmed.
 */
#include "finance/screens/borderos/frmBordero_Novo.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "finance/borderos/bordero_store.h"
#include "finance/engine/engine_support.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace finance::borderos {
namespace {

constexpr const char* kAmountFormat = "#,###,##0.00##";

void warn(const char* text) { ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle); }

// The amount typed or held, with two decimals (further ones cut): the right-most "," or "." of
// a typed text is its decimal mark; none for a text that is no number.
std::optional<vb::Currency> amount(const vb::Variant& value) {
  // A value that is already numeric skips the text parsing; null counts as zero.
  if (value.kind() != vb::Variant::Kind::Text)
    return engine::cut(value.is_null() ? vb::Currency() : value.to_currency(), 2);
  std::string text = vb::Trim(value.as_text());
  // The last mark becomes the decimal point and earlier ones are dropped: "1.234,567" turns into
  // 1234.567 and is cut to 1234.56. A single mark is decimal too, so "1.234" gives 1.23. Without a
  // mark, find_last_of returns npos, which matches no position, and the digits pass unchanged.
  const size_t mark = text.find_last_of(",.");
  std::string digits;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i == mark)
      digits += '.';
    else if (text[i] != ',' && text[i] != '.')
      digits += text[i];
  }
  const std::optional<vb::Currency> parsed = vb::Currency::parse(digits);
  if (!parsed) return std::nullopt;
  return engine::cut(*parsed, 2);
}

}  // namespace

frmBordero_Novo::frmBordero_Novo() : ui::Form("frmBordero_Novo") {
  SetCaption("Novo Borderô");
  struct Column {
    const char* caption;
    int width, alignment;
  };
  const Column columns[] = {{"Documento", 15, ui::vbCenter},
                            {"Vencimento", 10, ui::vbCenter},
                            {"Beneficiário", 35, ui::vbLeftJustify},
                            {"Valor Líquido", 15, ui::vbRightJustify},
                            {"Valor a Liquidar", 15, ui::vbRightJustify}};
  int index = 0;
  for (const Column& c : columns) {
    ui::ReportColumn& column = rptTitulos.Columns().Add(index++, c.caption, c.width * 10);
    column.SetAlignment(c.alignment);
    column.SetHeaderAlignment(c.alignment);
    // The index was already advanced when the column was added, hence the minus one; of these
    // columns just the amount to settle can be edited.
    column.SetEditable(index - 1 == kLiquidar);
  }
  rptTitulos.Columns().Add(kId, "brti_id", 0, false).SetVisible(false);
  rptTitulos.SetAllowEdit(true);
  rptTitulos.SetEditOnClick(true);
  ui::Placement form(*this);
  form.wide(rptTitulos).buttons({cmdOk, cmdFechar});
  rptTitulos.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn& column,
                                    ui::ReportRecordItem& item, vb::Variant& value, bool& cancel) {
    if (column.ItemIndex() == kLiquidar) value_changing(item, value, cancel);
  };
  cmdOk.Click = [this] { cmdOk_Click(); };
  // Giving up just records the refusal and hides the form. Cls_Bordero then reads it and deletes
  // the stored borderô.
  cmdFechar.Click = [this] {
    success_ = false;
    Hide();
  };
}

void frmBordero_Novo::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmBordero_Novo::VoqLoad(long id) {
  id_ = id;
  rptTitulos.Records().DeleteAll();
  for (const NewTitle& t : new_titles(id)) {
    ui::ReportRecord& r = rptTitulos.Records().Add();
    r.AddItem(t.document);
    ui::ReportRecordItem& due = r.AddItem(t.due ? vb::Variant(*t.due) : vb::Variant());
    if (t.due) due.SetCaption(vb::Format(db::Value(*t.due), "dd/mm/yyyy"));
    r.AddItem(t.supplier);
    // Adds the net value twice: first as the fixed net column, then as the starting amount to
    // settle.
    for (int i = 0; i < 2; ++i)
      r.AddItem(vb::Variant(t.net)).SetCaption(vb::Format(db::Value(t.net), kAmountFormat));
    r.AddItem(vb::Variant(static_cast<std::int64_t>(t.brti_id)));
  }
  rptTitulos.Populate();
}

// Setting cancel refuses the edit. The amount is cut before it is compared, so with a net value of
// 100.00 an entry of "100,009" becomes 100.00 and is accepted, while "100,01" is refused.
void frmBordero_Novo::value_changing(ui::ReportRecordItem& item, vb::Variant& value, bool& cancel) {
  const std::optional<vb::Currency> v = amount(value);
  if (!v || *v < vb::Currency()) {
    warn("Valor inválido.");
    cancel = true;
    return;
  }
  const vb::Currency net = item.Record().Item(kLiquido).Value().to_currency();
  if (*v > net) {
    warn("O valor a liquidar não pode superar o valor líquido do título.");
    cancel = true;
    return;
  }
  // Zero is allowed but takes the title out of the borderô, so the user has to confirm it.
  if (*v == vb::Currency() &&
      ui::MsgBox("Atenção, valores a liquidar zerados causarão remoção do título dentro do "
                 "borderô.\r\n\r\nConfirma essa posição?",
                 ui::vbYesNo | ui::vbQuestion, core::kAppTitle) != ui::vbYes) {
    cancel = true;
    return;
  }
  // Replaces the typed text with the parsed amount, so the confirmation later reads a number and
  // not the user's spelling.
  value = vb::Variant(*v);
  item.SetCaption(vb::Format(db::Value(*v), kAmountFormat));
}

void frmBordero_Novo::cmdOk_Click() {
  std::vector<Amount> amounts;
  bool any = false;
  for (int i = 0; i < rptTitulos.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptTitulos.Records().Record(i);
    // A cell that cannot be read as a number counts as zero. Zero amounts are still passed on with
    // the others, and one amount above zero is enough to continue.
    const vb::Currency v = amount(r.Item(kLiquidar).Value()).value_or(vb::Currency());
    any = any || v > vb::Currency();
    amounts.push_back({static_cast<long>(r.Item(kId).Value().to_long()), v});
  }
  if (!any) return warn("Ao menos um título deve ter valor valor a liquidar superior a zero.");
  // The net value may have changed since the grid was filled, so the save reports an amount that
  // now exceeds it. The form then stays open with its entries and is not marked as confirmed.
  if (save_amounts(amounts) == AmountsOutcome::AboveNet)
    return warn(
        "O valor líquido de um dos títulos foi alterado por outra estação e ficou abaixo do valor "
        "a liquidar. Revise os valores do borderô.");
  success_ = true;
  Hide();
}

}  // namespace finance::borderos
