/*
 * Lists the lots of one product in a warehouse and returns the chosen lot's number, length and
 * width. SetProd_Pkey starts everything: it loads the form and then calls LoadLots, which reads
 * Almx_Pkey and Herdar_Lote_Filho, so the caller must set those two first. Grid cells keep raw
 * values beneath formatted captions: LocateText searches what is shown, while cmdSelecionar_Click
 * reads the values. Sucess tells the caller whether the results count.
 */
#include "forms/screens/search/frmSearch_Lote.h"

#include <cmath>

#include "core/data/recordset_fields.h"
#include "core/screens/forms/marn_generic_forms.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "forms/screens/search/picker_grid.h"
#include "forms/search/lot_search_store.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace {

// Columns of the lot grid.
enum LotColumn { kLote, kSaldo, kValidade, kEntrada, kComprimento, kLargura };

// A measure cut (never rounded) to two decimals.
double cut_to_cents(const db::Value& value) {
  // A null or empty measure counts as 0.
  const double number = value.is_null() || value.is_empty() ? 0 : value.to_double();
  const double nudge = number < 0 ? -1e-7 : 1e-7;  // 2.34 is 233.99999... cents in binary
  // Truncation goes towards zero on both sides: 2.349 gives 2.34 and -2.349 gives -2.34. The nudge
  // takes the number's sign so that negatives are treated alike.
  return std::trunc(number * 100 + nudge) / 100;
}

// 1 January 1900 stands for "no date", and LoadLots shows it as "N/A". Null is tested first
// because it has no date to take apart.
bool is_no_date(const db::Value& value) {
  return !value.is_null() && value.to_date().year() == 1900 && value.to_date().month() == 1 &&
         value.to_date().day() == 1;
}

}  // namespace

frmSearch_Lote::frmSearch_Lote() : ui::Form("frmSearch_Lote") {
  SetCaption("Lotes, Corridas ou N° de Séries Disponíveis");
  // Lets the form see keystrokes before the focused control does, which Form_KeyPress needs for
  // Enter and Esc.
  SetKeyPreview(true);
  ui::Placement form(*this);
  form.wide(panProduto).field(lblLocalizar, txtLocalizar).wide(rptLotes);
  form.buttons({cmdSelecionar, cmdFechar});
  cmdSelecionar.Click = [this] { cmdSelecionar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  txtLocalizar.Change = [this] { LocateText(); };
  rptLotes.RowDblClick = [this](ui::ReportRow&, ui::ReportRecordItem*) { cmdSelecionar_Click(); };
  rptLotes.KeyDown = [this](int& KeyCode, int) {
    if (KeyCode != ui::vbKeyReturn) return;
    KeyCode = 0;
    cmdSelecionar_Click();
  };
}

void frmSearch_Lote::Form_Load() {
  Voq_Proc::CenterForm(*this);
  forms::search::shared_grid_look(rptLotes);
}

void frmSearch_Lote::Form_KeyPress(int& KeyAscii) {
  if (!Visible()) return;
  if (KeyAscii == ui::vbKeyReturn) {
    KeyAscii = 0;
    // The grid's KeyDown handler already takes the lot on Enter; going on would also move the
    // focus.
    if (ActiveControl() == &rptLotes) return;  // the grid's own Enter chooses
    Marn_Generic::MoveFocus(*this, ActiveControl(), 2);
  } else if (KeyAscii == ui::vbKeyEscape) {
    KeyAscii = 0;
    cmdFechar_Click();
  }
}

void frmSearch_Lote::SetProd_Pkey(std::string prod_pkey) {
  prod_pkey_ = std::move(prod_pkey);
  // Loading comes first so that Form_Load has set the grid's look before rows arrive.
  Load();
  LoadLots();
}

void frmSearch_Lote::LoadLots() {
  db::Recordset product = forms::search::lot_product(prod_pkey_);
  // An unknown product leaves the panel's caption unchanged, and the lots are still queried.
  if (!product.EOF_()) {
    panProduto.SetCaption("[" + core::trimmed(product, "prod_bar__code") + "] - [" +
                          core::text_of(product, "prod_desc") + "]");
  }
  db::Recordset rs = forms::search::lots_in_warehouse(Almx_Pkey, prod_pkey_, Herdar_Lote_Filho);
  forms::search::bind_rows(rptLotes, rs);
  if (rptLotes.Columns().Count() > 0) {
    // The last column here is kLargura, a measure the user needs to see.
    rptLotes.Columns().Column(rptLotes.Columns().Count() - 1).SetVisible(true);  // no key column
  }
  for (int i = 0; i < rptLotes.Records().Count(); ++i) {
    ui::ReportRecord& record = rptLotes.Records().Record(i);
    for (int column : {kSaldo, kComprimento, kLargura}) {
      // Shows two to four decimals, while the selection hands on only two: a length of 1.2345
      // appears in full but is returned as 1.23.
      record.Item(column).SetCaption(vb::Format(record.Item(column).Value(), "#,###,##0.00##"));
    }
    const db::Value validade = record.Item(kValidade).Value();
    record.Item(kValidade).SetCaption(is_no_date(validade) ? "N/A"
                                                           : vb::Format(validade, "dd/mm/yyyy"));
    record.Item(kEntrada).SetCaption(vb::Format(record.Item(kEntrada).Value(), "dd/mm/yyyy"));
  }
  rptLotes.Populate();
  Cls_CodeJock jock;
  jock.AddSubtotal(kSaldo, "STANDARD");
  jock.DoSubtotal(rptLotes);
}

// Moves the focus to the first matching row, searching from the top on each change, and hides
// nothing. Empty or unmatched text leaves the focus where it is.
void frmSearch_Lote::LocateText() {
  const std::string wanted = vb::UCase(txtLocalizar.Text());
  if (wanted.empty()) return;
  const ui::ReportRows& rows = rptLotes.Rows();
  for (int i = 0; i < rows.Count(); ++i) {
    const ui::ReportRecord* record = rows.Row(i).Record();
    // Rows without a record, such as group rows, have no cells to compare.
    if (!record) continue;
    for (int c = 0; c < record->ItemCount(); ++c) {
      const ui::ReportRecordItem& item = record->Item(c);
      // The caption wins because it is what the user sees: typing "31/12" finds a formatted date.
      // Cells without a caption are matched by their value.
      const std::string shown =
          item.Caption().empty() ? item.Value().text_or_empty() : item.Caption();
      if (vb::UCase(shown).find(wanted) != std::string::npos) {
        rptLotes.SetFocusedRow(&rows.Row(i));
        return;
      }
    }
  }
}

void frmSearch_Lote::cmdSelecionar_Click() {
  const ui::ReportRecord* record = forms::search::first_selected_record(rptLotes);
  const std::string numero = record ? record->Item(kLote).Value().text_or_empty() : "";
  // A row with an empty lot number is refused like no row at all. Past this test record cannot be
  // null, which the reads below depend on.
  if (numero.empty()) {
    ui::MsgBox("Selecione um lote primeiro.", ui::vbExclamation, Voq_Proc::kMessageTitle);
    return;
  }
  Lote_Numero = numero;
  Lote_Comprimento = cut_to_cents(record->Item(kComprimento).Value());
  Lote_Largura = cut_to_cents(record->Item(kLargura).Value());
  Sucess = true;
  Hide();
}

// The two measures keep their old values, so they mean something only when Sucess is true.
void frmSearch_Lote::cmdFechar_Click() {
  Lote_Numero.clear();
  Sucess = false;
  Hide();
}
