/*
 * Builds a shipping list for one production order: the user enters how much of each order line to
 * load and how much to cancel, then saves. VoqLoad has to run first; it fills lines_ and sizes
 * load_ and cancel_ to match, and the three are kept in step by index. The grid is only a view of
 * them: typed values are checked and stored while the cell is changing, whereas the two fill
 * buttons overwrite the vectors and redraw the grid. Saving reads the vectors and not the cells,
 * and success_ records how the form was closed.
 */
#include "production/screens/programming/frmOP_Moviment_Romaneio.h"

#include <algorithm>

#include "core/data/marn_generic_work.h"
#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "registers/screens/common/browser_tools.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }
constexpr const char* kQty = "#,###,##0.000#####";
constexpr const char* kFilled = "#,###,##0.00##";
void warn(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }
bool ask(const std::string& text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}

}  // namespace

frmOP_Moviment_Romaneio::frmOP_Moviment_Romaneio() : ui::Form("frmOP_Moviment_Romaneio") {
  SetCaption("Programação por Romaneio de Embarque");
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  cmdPreencher_Pendente.Click = [this] { cmdPreencher_Pendente_Click(); };
  cmdPreencher_Cancelado.Click = [this] { cmdPreencher_Cancelado_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdRptPreview_Orc_Sint.Click = [this] {
    grid_print::print_grid(rptMateriais, "Progrmação por Romaneio de Embarque");
  };
  cmdExportCSV_Orc_Sint.Click = [this] {
    if (registers::browser_tools::export_csv(rptMateriais))
      ui::MsgBox("O arquivo CSV foi gerado com sucesso!", ui::vbInformation, core::kAppTitle);
  };
  rptMateriais.ValueChanging = [this](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem& item,
                                      vb::Variant& value, bool& cancel) {
    // The line's key is read from a hidden column of the same record, so finding the line does not
    // depend on where the row stands in the grid.
    rptMateriais_ValueChanging(item.Record().Item(kColLine).Value().text_or_empty(), item.Index(),
                               value, cancel);
  };
  // By the time this runs the checking handler has already stored the new quantity in load_, which
  // is what the percentage is worked out from.
  rptMateriais.ValueChanged = [this](ui::ReportRow&, ui::ReportColumn&, ui::ReportRecordItem&) {
    Calcular_Percentual();
  };
  txtMemo.SetMultiLine(true);
  txtPercentual.SetReadOnly(true);
  ui::Placement(fraDocumento)
      .row()
      .field("Romaneio:", panDocumento)
      .field("%Conclusão do Produto Acabado:", txtPercentual);
  ui::Placement(fraObs).wide(txtMemo);
  ui::Placement(*this)
      .wide(fraDocumento)
      .wide(rptMateriais)
      .buttons({cmdPreencher_Pendente, cmdPreencher_Cancelado, cmdRptPreview_Orc_Sint,
                cmdExportCSV_Orc_Sint})
      .wide(fraObs)
      .buttons({cmdPrint, cmdSalvar, cmdFechar});
  struct Column {
    const char* caption;
    int width;
  };
  // The entries follow the order of the kCol constants, since the loop uses the position as the
  // column number. A width of zero hides the column; the last three carry the product, the
  // quantity per unit and the line key for the code alone.
  const Column columns[kCols] = {{"Código", 12},
                                 {"Descrição", 24},
                                 {"UN", 4},
                                 {"Qtde Total", 10},
                                 {"Qtde Carregada", 10},
                                 {"Qtde Cancelada", 10},
                                 {"Qtde Pendente", 10},
                                 {"Carregar", 10},
                                 {"CANCELAR", 10},
                                 {"", 0},
                                 {"", 0},
                                 {"", 0}};
  for (int c = 0; c < kCols; ++c) {
    ui::ReportColumn& col = rptMateriais.Columns().Add(c, columns[c].caption, columns[c].width);
    col.SetVisible(columns[c].width > 0);
    col.SetEditable(c == kColLoad || c == kColCancel);
    if (c == kColUnit) {
      col.SetAlignment(ui::vbCenter);
      col.SetHeaderAlignment(ui::vbCenter);
    } else if (c >= kColTotal && c <= kColCancel) {
      col.SetAlignment(ui::vbRightJustify);
      col.SetHeaderAlignment(ui::vbRightJustify);
    }
  }
  rptMateriais.SetAllowEdit(true);
}

void frmOP_Moviment_Romaneio::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmOP_Moviment_Romaneio::VoqLoad(const std::string& pror_pkey) {
  if (!loaded()) Load();
  ui::BusyPointer busy;
  pror_pkey_ = pror_pkey;
  // The number shown here is provisional: cmdSalvar_Click replaces it with the sequence the saved
  // list came back with.
  panDocumento.SetCaption(shipping::next_sequence(conn(), pror_pkey));
  lines_ = shipping::order_lines(conn(), pror_pkey);
  // Both vectors must have one entry for each line, because the rest of the form indexes them with
  // positions from lines_. Starting from zero also discards entries made for an order loaded
  // earlier.
  load_.assign(lines_.size(), 0);
  cancel_.assign(lines_.size(), 0);
  fill_grid(kQty);
}

// Rebuilds all records from the three vectors. Items are added in the order of the kCol constants,
// so a new column has to be inserted here at the same position. The format passed in affects just
// the two editable columns: 2.5 shows three decimals after loading and two after an automatic
// fill.
void frmOP_Moviment_Romaneio::fill_grid(const char* edited_format) {
  rptMateriais.Records().DeleteAll();
  for (size_t i = 0; i < lines_.size(); ++i) {
    const shipping::Line& l = lines_[i];
    ui::ReportRecord& r = rptMateriais.Records().Add();
    r.AddItem(vb::Variant(l.code));
    r.AddItem(vb::Variant(l.desc));
    r.AddItem(vb::Variant(l.unit));
    // The cell keeps the raw number as its value, and only the caption is formatted.
    for (double v : {l.total, l.loaded, l.cancelled, l.pending()})
      r.AddItem(vb::Variant(v)).SetCaption(vb::Format(vb::Variant(v), kQty));
    ui::ReportRecordItem& load = r.AddItem(vb::Variant(load_[i]));
    load.SetCaption(vb::Format(vb::Variant(load_[i]), edited_format));
    load.SetBackColor(ui::RGB(192, 255, 192));
    ui::ReportRecordItem& cancel = r.AddItem(vb::Variant(cancel_[i]));
    cancel.SetCaption(vb::Format(vb::Variant(cancel_[i]), edited_format));
    cancel.SetBackColor(ui::RGB(255, 192, 192));
    r.AddItem(vb::Variant(l.product));
    r.AddItem(vb::Variant(l.per_unit));
    r.AddItem(vb::Variant(l.line));
  }
  rptMateriais.Populate();
}

// Gives the position shared by lines_, load_ and cancel_, or -1 when no line has this key; the
// caller then leaves the edit alone.
int frmOP_Moviment_Romaneio::index_of(const std::string& line) const {
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].line == line) return static_cast<int>(i);
  return -1;
}

// Only the quantities to load enter the share; cancelled ones are not passed. Call it after every
// change to load_, since saving takes the percentage from this field.
void frmOP_Moviment_Romaneio::Calcular_Percentual() {
  txtPercentual.SetValue(shipping::finished_share(lines_, load_));
}

// Checks a typed quantity against the pending balance and the line's other entry, then stores it.
// A refusal sets cancel and returns before the vectors are touched, so they keep the last accepted
// quantity.
void frmOP_Moviment_Romaneio::rptMateriais_ValueChanging(const std::string& line, int column,
                                                         vb::Variant& value, bool& cancel) {
  if (column != kColLoad && column != kColCancel) return;
  const int i = index_of(line);
  if (i < 0) return;
  const std::string text = value.text_or_empty();
  // Text that is not a number becomes -1, so one test refuses it together with negative
  // quantities. Zero is accepted and is the way to clear an entry.
  const double n = vb::IsNumeric(vb::Variant(text)) ? taken2(vb::CDbl(vb::Variant(text))) : -1;
  if (!vb::IsNumeric(vb::Variant(text)) || n < 0) {
    warn("Valor inválido.");
    cancel = true;
    return;
  }
  const double p = taken2(lines_[i].pending());
  const double c = taken2(cancel_[i]);
  const double k = taken2(load_[i]);
  if (column == kColLoad) {
    // With 10 pending and 3 cancelled, 7 is accepted and 8 is refused until the cancellation is
    // cleared. With nothing cancelled, 12 is allowed once the user confirms it.
    if (n > p - c) {
      if (c > 0) {
        warn(
            "A quantidade informada é superior à [Quantidade Pendente] - [Quantidade "
            "Cancelada]. Para carregar uma quantidade acima da pendência, primeiro zere a "
            "[Quantidade Cancelada].");
        cancel = true;
        return;
      }
      if (!ask("A quantidade informada é superior à quantidade pendente. Confirma?")) {
        cancel = true;
        return;
      }
    }
    load_[i] = n;
  } else {
    // Cancelling has no confirmation that lifts the limit: with 10 pending and 6 to load, 4 is
    // accepted and 5 is refused.
    if (p < k + n) {
      warn(
          "A [Quantidade Cancelada] + [Quantidade Carregada] não pode superar a [Quantidade "
          "Pendente].");
      cancel = true;
      return;
    }
    cancel_[i] = n;
  }
  // Hands the cell the number that was stored in place of the typed text, so grid and vector
  // agree.
  value = vb::Variant(n);
}

// Replaces whatever was typed on every line, after asking. A line with 8 pending gets 8 to load
// and 0 to cancel.
void frmOP_Moviment_Romaneio::cmdPreencher_Pendente_Click() {
  if (!ask("Deseja carregar todo o saldo pendente preenchendo automaticamente?")) return;
  Marn_Generic::BeginWork("Aguarde...");
  for (size_t i = 0; i < lines_.size(); ++i) {
    const double p = lines_[i].pending();
    // A negative balance gives zero, as a list cannot load less than nothing.
    load_[i] = p > 0 ? p : 0;
    cancel_[i] = 0;
  }
  fill_grid(kFilled);
  Calcular_Percentual();
  Marn_Generic::EndWork();
}

// The mirror of the other fill: the pending balance goes to the cancelled quantity and the load is
// cleared, so the two together never exceed what is pending.
void frmOP_Moviment_Romaneio::cmdPreencher_Cancelado_Click() {
  if (!ask("Deseja cancelar todo o saldo pendente preenchendo automaticamente?")) return;
  Marn_Generic::BeginWork("Aguarde...");
  for (size_t i = 0; i < lines_.size(); ++i) {
    const double p = lines_[i].pending();
    cancel_[i] = p > 0 ? p : 0;
    load_[i] = 0;
  }
  // The vectors were changed directly and not through a cell edit, so the grid and the percentage
  // have to be refreshed here.
  fill_grid(kFilled);
  Calcular_Percentual();
  Marn_Generic::EndWork();
}

// Both failures leave the form open with its entries intact: an exception means nothing was
// written, and an empty result means no line had a quantity selected. The form hides with success_
// set only after the list is stored and the reservations are adjusted.
void frmOP_Moviment_Romaneio::cmdSalvar_Click() {
  shipping::NewList list;
  list.order = pror_pkey_;
  list.memo = vb::Trim(txtMemo.Text());
  list.user = Session().UserKey;
  list.percent = txtPercentual.Value();
  list.lines = lines_;
  list.load = load_;
  list.cancel = cancel_;
  std::optional<shipping::SavedList> saved;
  try {
    ui::BusyPointer busy;
    saved = shipping::insert_list(conn(), list);
  } catch (const std::exception& e) {
    warn(std::string("Não foi possível gravar o romaneio; nada foi gravado.\r\n") + e.what());
    return;
  }
  if (!saved) {
    warn("Ao menos um item deve ser selecionado para carregamento.");
    return;
  }
  panDocumento.SetCaption(saved->sequence);
  // The reservations follow the list, after its own transaction.
  Cls_OP().Ajustar_Empenho(pror_pkey_, "");
  success_ = true;
  Hide();
}

// Nothing is written; the entries stay in memory until the next VoqLoad resets them.
void frmOP_Moviment_Romaneio::cmdFechar_Click() {
  success_ = false;
  Hide();
}

// Takes the order key and caption as arguments and uses no form state, so it can be called without
// this form being open.
void print_full_shipping_lists(const std::string& pror_pkey, const std::string& caption) {
  Marn_Generic::BeginWork("Imprimindo o Relatório ...");
  Cls_Crystal report;
  report.WindowTitle(caption + " - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("Production_Order_Moviment_Romaneio_Full.rpt");
  // The key goes in quoted, its own quotes doubled: the runtime binds the literal.
  report.SelectionFormula(
      "{Production_Order.pror_pkey} = '" +
      vb::Replace(vb::Replace(vb::Replace(pror_pkey, "{", ""), "}", ""), "'", "''") + "'");
  report.ShowReport(false, false, false);
  Marn_Generic::EndWork();
}

// Only the order key and caption are passed on, so quantities typed but not saved do not reach the
// report.
void frmOP_Moviment_Romaneio::cmdPrint_Click() { print_full_shipping_lists(pror_pkey_, Caption()); }

}  // namespace production
