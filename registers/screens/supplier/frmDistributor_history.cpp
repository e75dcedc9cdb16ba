// The supplier record's purchase history: the last 20 purchase item lines of invoices or of
// orders, filled only when one of the two options is clicked and emptied on every load.
#include "core/session/session_context.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/format.h"
#include "registers/screens/supplier/frmDistributor.h"
#include "registers/supplier/supplier_store.h"

namespace registers {

namespace store = supplier_record;

namespace {

// How shown_as turns a column's value into the caption of its cell.
enum class Shown { Date, Text, Quantity, Money };

// Layout of one grid column; its position in the array is the position of the field in the query,
// which show_history reads by index.
struct HistoryColumn {
  int share;  // of the grid's width; each grid's shares add up to 100
  int alignment;
  Shown shown;
};

// In the order of the query's columns.
const HistoryColumn kInvoiceColumns[] = {
    {13, ui::vbCenter, Shown::Date},        {13, ui::vbCenter, Shown::Text},
    {25, ui::vbLeftJustify, Shown::Text},   {10, ui::vbRightJustify, Shown::Quantity},
    {13, ui::vbRightJustify, Shown::Money}, {14, ui::vbRightJustify, Shown::Money},
    {12, ui::vbRightJustify, Shown::Money},
};
// The same order as the invoice columns but with one money column less, hence six entries and
// wider shares: 14 + 14 + 30 + 12 + 15 + 15 = 100.
const HistoryColumn kOrderColumns[] = {
    {14, ui::vbCenter, Shown::Date},        {14, ui::vbCenter, Shown::Text},
    {30, ui::vbLeftJustify, Shown::Text},   {12, ui::vbRightJustify, Shown::Quantity},
    {15, ui::vbRightJustify, Shown::Money}, {15, ui::vbRightJustify, Shown::Money},
};

// NULL gives an empty caption in every format. Quantities show at least three decimals and a
// fourth only when needed: 2.5 has three, 2.1234 has four.
std::string shown_as(const db::Value& v, Shown how) {
  if (v.is_null()) return {};
  switch (how) {
    case Shown::Date:
      return vb::Format(v, "dd/MM/yyyy");
    case Shown::Quantity:
      return vb::Format(v, "#,##0.000#");
    case Shown::Money:
      return vb::Format(v, "CURRENCY");
    case Shown::Text:
      break;
  }
  return v.text_or_empty();
}

}  // namespace

// Empties the grid and switches both options off, so that lines of one supplier do not stay on
// screen for the next; VoqLoad and Clear_Fields both call it.
void frmDistributor::Clear_History() {
  rptHistorico.Records().DeleteAll();
  rptHistorico.Columns().DeleteAll();
  rptHistorico.Populate();
  optHistorico_NF_Compra.SetValue(false);
  optHistorico_PC.SetValue(false);
}

// Loads only while the option is on, so a click event coming from Clear_History switching it off
// would query nothing.
void frmDistributor::optHistorico_NF_Compra_Click() {
  if (optHistorico_NF_Compra.Value()) show_history(0);
}

void frmDistributor::optHistorico_PC_Click() {
  if (optHistorico_PC.Value()) show_history(1);
}

// Rebuilds the grid, columns included, for kind 0 (invoices) or any other value (orders), using
// the supplier in sDistKey.
void frmDistributor::show_history(int kind) {
  lblHistorico.SetCaption(kind == 0 ? "Últimos 20 lançamentos de: Notas Fiscais de Compra"
                                    : "Últimos 20 lançamentos de: Pedidos de Compra");
  ui::BusyPointer busy;
  ui::DoEvents();
  db::Recordset rs = store::open_purchase_history(
      kind == 0 ? store::HistoryKind::PurchaseInvoices : store::HistoryKind::PurchaseOrders,
      sDistKey);
  const HistoryColumn* columns = kind == 0 ? kInvoiceColumns : kOrderColumns;
  // Must equal the length of the chosen column array: the loops below index both that array and
  // the query's fields up to this number.
  const int count = kind == 0 ? 7 : 6;
  rptHistorico.Records().DeleteAll();
  rptHistorico.Columns().DeleteAll();
  for (int c = 0; c < count; ++c) {
    ui::ReportColumn& column =
        rptHistorico.Columns().Add(c, rs.Fields(c).Name(), columns[c].share, true);
    column.SetAlignment(columns[c].alignment);
    column.SetHeaderAlignment(columns[c].alignment);
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = rptHistorico.Records().Add();
    for (int c = 0; c < count; ++c) {
      // The item keeps the raw value and only its caption is formatted, so the cell's value and
      // its displayed text stay separate.
      const db::Value v = rs.Fields(c).Value();
      record.AddItem(v).SetCaption(shown_as(v, columns[c].shown));
    }
  }
  // Called once after all the records are added, to bring them to the screen.
  rptHistorico.Populate();
}

}  // namespace registers
