// The customer card's summary tab: seven histories of the customer shown, each one query of the
// history store bound to the grid with its captions, widths, alignments and formats; the count
// box and the sales-only box re-run the document history selected.
#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/customer/customer_history_store.h"
#include "registers/screens/common/browser_tools.h"
#include "registers/screens/customer/frmCustomer.h"

namespace registers {
namespace {

// 22 blanks after "Últimos", where the count box stands.
const std::string kLast = "Últimos                      ";
const std::string kChooseCaption = kLast + "lançamentos de: SELECIONE UMA OPÇÃO";

int alignment_of(HistoryAlignment a) {
  switch (a) {
    case HistoryAlignment::Centre:
      return ui::vbCenter;
    case HistoryAlignment::Right:
      return ui::vbRightJustify;
    case HistoryAlignment::Default:
      break;
  }
  return ui::vbLeftJustify;
}

// Replaces the grid's columns and rows with the result, formatted as the column table says.
void bind(ui::ReportControl& grid, db::Recordset& rs, CustomerHistory history) {
  const auto& table = customer_history_columns(history);
  grid.Records().DeleteAll();
  grid.FooterRecords().DeleteAll();
  grid.Columns().DeleteAll();
  for (int i = 0; i < rs.field_count(); ++i) {
    const CustomerHistoryColumn* layout = i < static_cast<int>(table.size()) ? &table[i] : nullptr;
    ui::ReportColumn& column =
        grid.Columns().Add(i, rs.Fields(i).Name(), layout ? layout->width : 100);
    if (layout && layout->alignment != HistoryAlignment::Default) {
      column.SetAlignment(alignment_of(layout->alignment));
      column.SetHeaderAlignment(alignment_of(layout->alignment));
    }
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = grid.Records().Add();
    for (int i = 0; i < rs.field_count(); ++i) {
      const db::Value value = rs.Fields(i).Value();
      ui::ReportRecordItem& item = record.AddItem(value);
      const char* format = i < static_cast<int>(table.size()) ? table[i].format : "";
      if (*format != '\0' && !value.is_null()) item.SetCaption(vb::Format(value, format));
    }
  }
  grid.Populate();
  grid.Redraw();
  if (history != CustomerHistory::OpenReceivables && history != CustomerHistory::Financial) return;
  Cls_CodeJock totals;
  for (int i = 0; i < static_cast<int>(table.size()); ++i)
    if (table[i].total) totals.AddSubtotal(static_cast<short>(i), "CURRENCY", "");
  totals.DoSubtotal(grid);
}

// The grid's tools serve a history with rows.
void enable_tools(frmCustomer& f) {
  const bool rows = f.rptHistorico.Records().Count() > 0;
  f.cmdHistorico_Imprimir.SetEnabled(rows);
  f.cmdHistorico_Exportar.SetEnabled(rows);
}

void run_history(frmCustomer& f, CustomerHistory history) {
  ui::BusyPointer busy;
  ui::DoEvents();
  CustomerHistoryRequest request;
  request.history = history;
  request.customer_key = f.CurrentKey();
  if (customer_history_counted(history)) request.limit = customer_history_limit(f.cboTop.Text());
  request.sales_only =
      customer_history_sales_filtered(history) && f.chkMoty_Venda.Value() == ui::vbChecked;
  request.employee_key = Session().EmployeeKey;
  try {
    db::Recordset rs = customer_history(Session().Connection(), request);
    bind(f.rptHistorico, rs, history);
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, false, "frmCustomer.run_history()");
  }
  enable_tools(f);
}

void show_header(frmCustomer& f, bool label, bool count, bool check) {
  f.lblHistorico.SetVisible(label);
  f.cboTop.SetVisible(count);
  f.chkMoty_Venda.SetVisible(check);
}

// A document history: runs only while its own option is the one selected.
void document_history(frmCustomer& f, ui::OptionButton& own, CustomerHistory history,
                      const char* what) {
  show_header(f, true, true, true);
  if (!own.Value()) {
    f.lblHistorico.SetCaption(kChooseCaption);
    return;
  }
  f.lblHistorico.SetCaption(kLast + "lançamentos de: " + what);
  run_history(f, history);
}

}  // namespace

void frmCustomer::optHistorico_NF_Venda_Click() {
  document_history(*this, optHistorico_NF_Venda, CustomerHistory::SalesInvoices,
                   "Notas Fiscais de Venda");
}

void frmCustomer::optHistorico_PV_Click() {
  document_history(*this, optHistorico_PV, CustomerHistory::SalesOrders, "Pedidos de Venda");
}

void frmCustomer::optHistorico_Orc_Click() {
  document_history(*this, optHistorico_Orc, CustomerHistory::Budgets, "Orçamentos");
}

void frmCustomer::optHistorico_Preco_Contrato_Click() {
  show_header(*this, false, false, false);
  run_history(*this, CustomerHistory::ContractPrices);
}

void frmCustomer::optHistorico_Vales_Click() {
  show_header(*this, false, false, false);
  run_history(*this, CustomerHistory::PendingVouchers);
}

void frmCustomer::optHistorico_Duplicatas_Click() {
  show_header(*this, false, false, false);
  run_history(*this, CustomerHistory::OpenReceivables);
}

void frmCustomer::optHistorico_Financeiro_Click() {
  show_header(*this, true, true, false);
  lblHistorico.SetCaption(kLast + "títulos.");
  run_history(*this, CustomerHistory::Financial);
}

// The listing is titled by the history chosen and the customer.
void frmCustomer::cmdHistorico_Imprimir_Click() {
  std::string title = "Histórico";
  for (ui::OptionButton* option :
       {&optHistorico_NF_Venda, &optHistorico_PV, &optHistorico_Orc, &optHistorico_Preco_Contrato,
        &optHistorico_Vales, &optHistorico_Duplicatas, &optHistorico_Financeiro}) {
    if (option->Value()) title = option->Caption();
  }
  const std::string name = vb::Trim(txtDescricao.Text());
  grid_print::print_grid(rptHistorico, name.empty() ? title : title + " - " + name);
}

void frmCustomer::cmdHistorico_Exportar_Click() {
  if (browser_tools::export_csv(rptHistorico))
    ui::MsgBox("O arquivo CSV foi gerado com sucesso!", ui::vbInformation, Voq_Proc::kMessageTitle);
}

void frmCustomer::cboTop_Click() {
  if (optHistorico_NF_Venda.Value())
    optHistorico_NF_Venda_Click();
  else if (optHistorico_Orc.Value())
    optHistorico_Orc_Click();
  else if (optHistorico_PV.Value())
    optHistorico_PV_Click();
}

void frmCustomer::chkMoty_Venda_Event() { cboTop_Click(); }

void frmCustomer::Clear_History() {
  rptHistorico.Records().DeleteAll();
  rptHistorico.Columns().DeleteAll();
  rptHistorico.Populate();
  rptHistorico.Redraw();
  enable_tools(*this);
  // Clearing an option runs no handler.
  for (ui::OptionButton* option : {&optHistorico_NF_Venda, &optHistorico_Orc, &optHistorico_PV})
    option->SetValue(false);
}

}  // namespace registers
