// The instalments of the manual document: the due-date grid, generated from payment terms,
// added one by one or split into equal parts from the total to bill.
#include <set>

#include "core/clock/marn_generic_dates.h"
#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "invoicing/manual_document/manual_document_store.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "platform/ui/desktop.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace invoicing {

using namespace manual;
using Money = vb::Currency;

// Rebuilds the grid from nothing, so calling it also discards every instalment; the other methods
// use it as their way to clear the list. The column order is a contract: the handlers address days
// as 0, due date 1, value 2, percentage 3 and payment type 4.
void frmManual_Document::GridFormat() {
  rptDuplicatas.Records().DeleteAll();
  rptDuplicatas.Columns().DeleteAll();
  struct ColumnLayout {
    const char* caption;
    int width;
    int align;
    bool editable;
  };
  // Value and percentage are not editable, which is why rptDuplicatas_ValueChanging handles only
  // columns 0, 1 and 4.
  const ColumnLayout columns[] = {{"Nº de Dias", 62, ui::vbCenter, true},
                                  {"Vencimento", 73, ui::vbCenter, true},
                                  {"Valor", 81, ui::vbRightJustify, false},
                                  {"%", 73, ui::vbCenter, false},
                                  {"Tipo de Pagamento", 208, ui::vbLeftJustify, true}};
  int index = 0;
  for (const ColumnLayout& s : columns) {
    ui::ReportColumn& c = rptDuplicatas.Columns().Add(index++, s.caption, s.width, true);
    c.SetAlignment(s.align);
    c.SetHeaderAlignment(s.align);
    c.SetEditable(s.editable);
  }
  // The combo has no entries yet; rptDuplicatas_RequestEdit fills them for the row being edited.
  rptDuplicatas.Columns().Find(4)->SetComboButton(true);
  rptDuplicatas.Populate();
}

// Sums the totals of the rows whose CFOP is billable, then adds the ST and IPI values and the
// header charges and takes off the discount. Those last amounts count in full even when some rows
// are left out: billable rows of 1000, ST 50, IPI 30, freight 20 and a discount of 100 give 1000.
// The result is not held at zero, so a large discount can make it negative.
double frmManual_Document::Total_Faturar() {
  // The CFOPs of the rows, read once for the whole list.
  std::set<std::string> cfops;
  for (int r = 0; r < rptItens.Records().Count(); ++r)
    cfops.insert(
        vb::UCase(vb::Trim(rptItens.Records().Record(r).Item(kCFOP).Value().text_or_empty())));
  const std::set<std::string> billable = billable_cfops(cfops);
  double items = 0;
  for (int r = 0; r < rptItens.Records().Count(); ++r) {
    const ui::ReportRecord& row = rptItens.Records().Record(r);
    // The CFOP is trimmed and upper-cased exactly as when the set was filled; a difference between
    // the two would make the lookup miss rows.
    if (billable.count(vb::UCase(vb::Trim(row.Item(kCFOP).Value().text_or_empty()))))
      items += number_of(row.Item(kTotal).Value());
  }
  Money total = Money::from_double(items);
  // Both tax values are form members read as they stand, not recomputed here, so the result is as
  // current as they are.
  total += icms_st_value_;
  total += ipi_value_;
  total += Money::from_double(number_of(vb::Format(txtFrete.Value())));
  total += Money::from_double(number_of(vb::Format(txtDespesas_Acessorias.Value())));
  total += Money::from_double(number_of(vb::Format(txtInsu_Valo.Value())));
  total -= Money::from_double(number_of(vb::Format(txtDisc_Valo.Value())));
  return total.to_double();
}

// Every row passes through here, so the cell order matches GridFormat. The payment type starts
// empty and is chosen in the grid afterwards.
void frmManual_Document::append_installment(const vb::Variant& days, vb::DateTime due, Money value,
                                            double share) {
  Cls_CodeJock_Report row;
  row.AddItem(0, days);
  row.AddItem(1, due, {}, "dd/MM/yyyy");
  row.AddItem(2, value, {}, "Currency");
  row.AddItem(3, share, {}, "Standard");
  row.AddItem(4, std::string(), "");
  row.UpdateItem(rptDuplicatas);
}

// The difference caption is more than display: cmdAdd_Click and cmdDividir_Click read it back as
// the balance still to launch. Call this after rows are added or cleared, or they work from an old
// balance.
void frmManual_Document::show_installment_totals(Money launched, Money total) {
  panTotal_Lancado.SetCaption(standard(launched.to_double()));
  panDiference.SetCaption(standard((total - launched).to_double()));
}

Money frmManual_Document::installments_launched() {
  Money launched;
  for (int r = 0; r < rptDuplicatas.Records().Count(); ++r)
    launched += Money::from_double(number_of(rptDuplicatas.Records().Record(r).Item(2).Value()));
  return launched;
}

// Switches to payment terms: the custom controls are disabled and the grid is emptied. It stays
// empty until a term is found by perInstallmenting_Search, which generates the rows.
void frmManual_Document::optInstPredefinida_Click() {
  perInstallmenting.SetEnabled(true);
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &grpCustomizada, &txtDias, &dtpDueDate, &txtValor, &cmdAdd, &cmdClearDup, &cmdDividir})
    c->SetEnabled(false);
  GridFormat();
  show_installment_totals(Money(), Money::from_double(Total_Faturar()));
  txtValor.SetValue(0);
  txtDias.SetText("0");
  dtpDueDate.SetValue(vb::Date());
}

void frmManual_Document::optInstCustomizada_Click() {
  const double total = Total_Faturar();
  perInstallmenting.SetEnabled(false);
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &grpCustomizada, &txtDias, &dtpDueDate, &txtValor, &cmdAdd, &cmdClearDup, &cmdDividir})
    c->SetEnabled(true);
  GridFormat();
  show_installment_totals(Money(), Money::from_double(total));
  txtDias.SetText("0");
  dtpDueDate.SetValue(vb::Date());
  // The whole total is proposed as the first value, so a single add covers the note.
  txtValor.SetValue(total);
  Voq_Proc::SafeSetFocus(&txtDias);
}

// Replaces the grid with the instalments of one payment term. A blank key changes nothing; a term
// that is not found or has no days leaves the grid empty.
void frmManual_Document::Gerar_Parcelas(const std::string& sTall_Pkey) {
  const double total_to_bill = Total_Faturar();
  if (vb::Trim(sTall_Pkey).empty()) return;
  // The whole generation is read and built before the grid changes: a failure reported by
  // the error handler leaves the grid as it was rather than half filled.
  struct Planned {
    long days;
    vb::DateTime due;
    Money value;
    double perc;
  };
  std::vector<Planned> plan;
  try {
    const std::optional<Terms> terms = installmenting(vb::Trim(sTall_Pkey));
    if (!terms || terms->days.empty()) {
      GridFormat();
      return;
    }
    const Money total = Money::from_double(total_to_bill);
    Money launched;
    vb::DateTime emission = dtpEmissao.Value().value_or(vb::Date());
    for (std::size_t i = 0; i < terms->days.size(); ++i) {
      const TermsDay& d = terms->days[i];
      // Each due date counts from the emission date, not from the previous instalment; the fresh
      // copy keeps emission the same for every pass.
      vb::DateTime base = emission;
      const vb::DateTime due =
          Marn_Generic::CalcDueDateByPeriod(base, d.days, terms->util_day, terms->desvio)
              .date_part();
      Money value = vb::Round(Money::from_double(d.perc) * total / Money::from_units(100), 2);
      // The last instalment absorbs the difference, so the rows add up to the total. For 100.00 in
      // three parts of 33.33% each part is 33.33, and the last becomes 33.34. Its percentage stays
      // the one of the term.
      if (i + 1 == terms->days.size()) {
        if (launched + value > total)
          value -= vb::Round(launched + value - total, 2);
        else if (launched + value < total)
          value += vb::Round(total - launched - value, 2);
      }
      plan.push_back({d.days, due, value, d.perc});
      launched += value;
    }
    GridFormat();
    for (const Planned& p : plan) append_installment(p.days, p.due, p.value, p.perc);
    show_installment_totals(launched, total);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, true, Name() + ".Gerar_Parcelas()");
    return;
  }
  CalculaTotais(false);
}

// Adds one instalment by hand, with the pending balance taken from the difference caption.
void frmManual_Document::cmdAdd_Click() {
  const Money pending = Money::from_double(number_of(panDiference.Caption()));
  const Money value = Money::from_double(number_of(vb::Format(txtValor.Value())));
  // This check comes first, so with nothing pending a positive value gets the "exceeds" message;
  // the one below is reached only when the value is not above the balance.
  if (pending < value) {
    ui::MsgBox(
        "O valor excede o valor pendente. O total das duplicatas não pode ser superior ao total "
        "da nota.",
        ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  if (pending <= Money()) {
    ui::MsgBox("Não há saldo pendente.", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  const double total = Total_Faturar();
  append_installment(txtDias.Text(), dtpDueDate.Value().value_or(vb::Date()), value,
                     total != 0 ? value.to_double() / total * 100 : 0.0);
  // Summed again from the grid, so the rows launched earlier are counted along with the new one.
  const Money launched = installments_launched();
  show_installment_totals(launched, Money::from_double(total));
  // The remaining balance becomes the next proposed value, and the document is recomputed only
  // once nothing is left: with 300 to bill and 100 launched, adding 200 triggers it.
  txtValor.SetValue(number_of(panDiference.Caption()));
  Voq_Proc::SafeSetFocus(&txtDias);
  if (number_of(panDiference.Caption()) <= 0) CalculaTotais(false);
}

void frmManual_Document::cmdDividir_Click() {
  const double total_d = Total_Faturar();
  const std::string answer =
      ui::InputBox("Você deseja dividir o valor de " + currency(Money::from_double(total_d)) +
                       " em quantas parcelas?",
                   "Divisão Automática");
  // An answer that is not a number counts as 0 and is rejected below, before the current
  // instalments are touched.
  const double n = vb::IsNumeric(vb::Variant(answer)) ? number_of(answer) : 0.0;
  if (n <= 0) {
    ui::MsgBox("Número de parcelas inválido.", ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  // Clears the grid and enables the custom controls, so it has to run before the first row is
  // appended.
  optInstCustomizada_Click();
  const Money total = Money::from_double(total_d);
  Money share = vb::round_half_away(total / Money::from_double(n), 2);
  const long count = static_cast<long>(vb::Round(n, 0));
  const vb::DateTime today = Marn_Generic::GetServerDate();
  Money launched;
  for (long i = 1; i <= count; ++i) {
    // The last share is whatever remains, so rounding never leaves a difference: 200.00 in three
    // gives 66.67, 66.67 and 66.66.
    if (i == count) share = total - launched;
    // Each row starts with 0 days and today's server date; the real dates are then set in the
    // grid, where editing either cell updates the other.
    append_installment(0, today, share, total_d != 0 ? share.to_double() / total_d * 100 : 0.0);
    launched += share;
  }
  show_installment_totals(launched, total);
  txtValor.SetValue(number_of(panDiference.Caption()));
  if (number_of(panDiference.Caption()) <= 0) CalculaTotais(false);
}

void frmManual_Document::cmdClearDup_Click() {
  // Reuses the option's click handler, which empties the grid, zeroes the launched total and
  // proposes the full amount again.
  if (ask("Deseja descartar a definição atual?")) optInstCustomizada_Click();
}

// Together with txtDias_LostFocus this keeps the days and the date in step, whichever was typed
// last. A past date gives a negative number of days, and an empty one leaves the days alone.
void frmManual_Document::dtpDueDate_LostFocus() {
  const std::optional<vb::DateTime> due = dtpDueDate.Value();
  if (!due) return;
  txtDias.SetText(std::to_string(vb::DateDiff("d", vb::Date(), due->date_part())));
}

void frmManual_Document::txtDias_LostFocus() {
  // A text that is no number leaves the date unchanged.
  if (!vb::IsNumeric(vb::Variant(txtDias.Text()))) return;
  dtpDueDate.SetValue(vb::DateAdd("d", static_cast<long>(vb::Val(txtDias.Text())),
                                  Marn_Generic::GetServerDate().date_part()));
}

// The key carries the company code in front, while the code box shows it without: with company
// "01", key "01005" appears as "005", and typing "005" builds "01005" again. A term that is found
// generates its instalments at once, replacing those in the grid.
void frmManual_Document::perInstallmenting_Search(std::string& key, bool& found, int mode) {
  const std::string company = Session().CompanyCode;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "installmenting";
    search.SearchField = "tall_desc";
    search.ReturnField = "tall_pkey";
    search.ShowSearch("Condições de Pagamento", false);
    key = vb::Trim(search.GenericPkey());
    // Nothing chosen in the search: the code, the description and the grid stay as they were.
    if (key.empty()) return;
    // The cut is limited to the key's length, because substr throws when it starts past the end.
    perInstallmenting.SetCode(key.substr(std::min(company.size(), key.size())));
  } else {
    key = company + vb::Trim(perInstallmenting.Code());
  }
  const std::string name = installmenting_name(key);
  perInstallmenting.SetDescription(name);
  found = !name.empty();
  if (found) Gerar_Parcelas(key);
}

// The payment types a row may take: those for terms or for cash by its days, limited to the
// customer's own when a customer recipient has any.
void frmManual_Document::rptDuplicatas_RequestEdit(ui::ReportRow& row, ui::ReportColumn& column) {
  if (column.ItemIndex() != 4 || row.Record() == nullptr) return;
  // Zero or negative days count as cash, above zero as terms.
  const bool days_ahead = number_of(row.Record()->Item(0).Value()) > 0;
  const std::string customer = optCliente.Value() ? recipient_key() : std::string();
  // The constraints belong to the column and not to the row, so the list left by the previously
  // edited row must go before this row's is added.
  column.ClearConstraints();
  for (const Entry& e : payment_types(days_ahead, customer)) column.AddConstraint(e.text, e.text);
}

// Days and due date are two views of one value: changing either rewrites the other cell's value
// and caption from the same server date. With today at 10 March, 30 days gives 09/04, and typing
// 09/04 gives 30.
void frmManual_Document::rptDuplicatas_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                                                     ui::ReportRecordItem& item, vb::Variant& value,
                                                     bool& cancel) {
  (void)item;
  ui::ReportRecord* r = row.Record();
  if (r == nullptr) return;
  const vb::DateTime today = Marn_Generic::GetServerDate().date_part();
  if (column.ItemIndex() == 0) {
    if (!vb::IsNumeric(value)) {
      exclaim("Número de dias inválido!");
      cancel = true;
      return;
    }
    // Decimals are dropped, so 30.7 is stored as 30 days.
    const long days = static_cast<long>(value.to_double());
    value = days;
    const vb::DateTime due = vb::DateAdd("d", days, today);
    r->Item(1).SetValue(due);
    r->Item(1).SetCaption(vb::Format(vb::Variant(due), "dd/MM/yyyy"));
  } else if (column.ItemIndex() == 1) {
    if (!vb::IsDate(value)) {
      exclaim("Data de vencimento inválida!");
      cancel = true;
      return;
    }
    const vb::DateTime due = vb::CDate(value).date_part();
    value = due;
    r->Item(0).SetValue(static_cast<long>(vb::DateDiff("d", today, due)));
    r->Item(0).SetCaption(std::to_string(vb::DateDiff("d", today, due)));
  } else if (column.ItemIndex() == 4) {
    // "key - name": the row keeps the key as the register writes it ("004", not 4), so its
    // receivable points at the payment type.
    const std::string text = value.text_or_empty();
    const std::size_t dash = text.find(" - ");
    // Without a separator dash is npos, so substr returns the whole text and it is taken as the
    // key, with an empty caption. "004 - X" stores "004" and shows "X".
    value = vb::Trim(text.substr(0, dash));
    r->Item(4).SetCaption(dash == std::string::npos ? std::string() : text.substr(dash + 3));
  }
}

}  // namespace invoicing
