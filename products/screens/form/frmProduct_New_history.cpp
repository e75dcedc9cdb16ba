// The product card's history tab and change log.
#include <string>
#include <vector>

#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/session_context.h"
#include "platform/db/recordset.h"
#include "platform/ui/busy_pointer.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/screens/form/frmProduct_New.h"
#include "products/store/product_history_store.h"
#include "products/store/product_tab_store.h"

namespace products {

namespace {

db::Connection& conn() { return Session().Connection(); }

// One column of a history view: its width in pixels, alignment and display mask ("" as read;
// "Currency" and "Standard%" as named).
struct ViewColumn {
  int width;
  int alignment;
  const char* mask;
};

// Binds the grid to the rows of `rs`: one column per result column, captioned with its name,
// one record per row whose cells hold the raw values and show them through the column's mask.
void bind_view(ui::ReportControl& grid, db::Recordset& rs, const std::vector<ViewColumn>& view) {
  // Columns go as well as records, because the listings that share this grid differ in number and
  // kind of columns.
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  for (int i = 0; i < rs.field_count(); ++i) {
    ui::ReportColumn& column = grid.Columns().Add(i, rs.Fields(i).Name(), 100);
    // Widths, alignments and masks are matched by position, so a view must follow the order of its
    // query's fields. A field beyond the end of the view keeps width 100 and its unmasked value.
    if (i < static_cast<int>(view.size())) {
      column.SetWidth(view[i].width);
      column.SetAlignment(view[i].alignment);
      column.SetHeaderAlignment(view[i].alignment);
    }
  }
  // Reads on from the recordset's current row to its end, so the recordset is used up afterwards.
  // An empty one leaves the headings without rows.
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = grid.Records().Add();
    for (int i = 0; i < rs.field_count(); ++i) {
      const db::Value value = rs.Fields(i).Value();
      ui::ReportRecordItem& item = record.AddItem(value);
      const std::string mask = i < static_cast<int>(view.size()) ? view[i].mask : "";
      // A null stays blank; passed through "Standard%" it would show a lone percent sign.
      if (mask.empty() || value.is_null()) continue;
      // VB has no format of this name. The value is already a percentage, so the sign is only
      // appended: 12.5 shows as 12.50%, where VB's own "Percent" would multiply it by 100.
      if (mask == "Standard%") {
        item.SetCaption(vb::Format(value, "Standard") + "%");
      } else {
        item.SetCaption(vb::Format(value, mask));
      }
    }
  }
  // Changes to records and columns appear in the report only after Populate, so it comes last.
  grid.Populate();
}

}  // namespace

void frmProduct_New::Add_Change_Log(const std::string& product_key,
                                    const std::string& description) {
  // Runs inside the save's transaction: the line is kept or undone with the product.
  products::add_change_log(conn(), product_key, Session().UserKey, description);
}

// Shows one row per log entry with date and user, and the entry's text in the preview line below
// the row. It builds its own columns instead of using bind_view, which sets no preview text.
void frmProduct_New::Load_Change_Log() {
  lblHistorico.SetCaption("");
  rptHistorico.SetPreviewMode(true);
  rptHistorico.Records().DeleteAll();
  rptHistorico.Columns().DeleteAll();
  ui::ReportColumn& date = rptHistorico.Columns().Add(0, "Data", 25);
  date.SetAlignment(ui::vbCenter);
  date.SetHeaderAlignment(ui::vbCenter);
  rptHistorico.Columns().Add(1, "Usuário", 75);
  // Hidden, because the preview line already shows the text; the cell keeps it untrimmed.
  rptHistorico.Columns().Add(2, "prlgd_descricao", 0).SetVisible(false);
  // A product not yet saved has no key, so the log shows its headings and no rows.
  if (!sCurrentKey.empty()) {
    for (const products::ChangeLogRow& row : products::read_change_log(conn(), sCurrentKey)) {
      ui::ReportRecord& record = rptHistorico.Records().Add();
      // In VB formats nn stands for minutes, which keeps them apart from mm, the month.
      record.AddItem(row.date).SetCaption(vb::Format(row.date, "dd/mm/yyyy hh:nn"));
      record.AddItem(row.user);
      record.AddItem(row.text);
      record.SetPreviewText(vb::Trim(row.text));
    }
  }
  rptHistorico.Populate();
}

void frmProduct_New::Load_History_Inbound(bool purchases_only) {
  lblHistorico.SetCaption(
      purchases_only ? "Últimos 20 lançamentos de: Notas Fiscais de Entrada (Somente Compra)"
                     : "Últimos 20 lançamentos de: Notas Fiscais de Entrada (Notas)");
  // A local object, so it lasts over both the query and the filling of the grid, and ends on an
  // exception too.
  ui::BusyPointer busy;
  // The change log turns preview lines on in this same grid, so the other listings turn them off.
  rptHistorico.SetPreviewMode(false);
  db::Recordset rs = products::read_inbound_history(conn(), sCurrentKey, purchases_only);
  // The nine entries serve both variants, so their queries have to return the same fields in the
  // same order. The quantity mask shows three or four decimals: 2.5 becomes 2.500 and 1.23456
  // becomes 1.2346.
  bind_view(rptHistorico, rs,
            {{90, ui::vbCenter, "dd/mm/yyyy"},
             {120, ui::vbLeftJustify, ""},
             {90, ui::vbCenter, ""},
             {120, ui::vbLeftJustify, ""},
             {80, ui::vbRightJustify, "#,##0.000#"},
             {110, ui::vbRightJustify, "Currency"},
             {110, ui::vbRightJustify, "Currency"},
             {60, ui::vbRightJustify, "Standard%"},
             {110, ui::vbRightJustify, "#,###,##0.0000##"}});
}

namespace {

// One of the last-twenty listings of documents that carry the product.
struct DocumentListing {
  // Index of the listing's button in optHistorico; it must agree with the case that calls the
  // listing in optHistorico_Click.
  int option;
  const char* title;
  db::Recordset (*read)(db::Connection&, const std::string&);  // of the product
  // Chooses between the two width tables in load_document_listing.
  bool fixed_widths;
};

const DocumentListing kSalesInvoices{0, "Últimos 20 lançamentos de: Notas Fiscais de Venda",
                                     products::read_sales_invoice_history, true};
const DocumentListing kSalesOrders{3, "Últimos 20 lançamentos de: Pedidos de Venda",
                                   products::read_sales_order_history, false};
const DocumentListing kBudgets{4, "Últimos 20 lançamentos de: Orçamentos",
                               products::read_budget_history, false};

// Fills the grid for sales invoices, sales orders and budgets, whose queries share one layout of
// seven columns. If the listing's button is not on, it asks for a choice and runs no query.
void load_document_listing(frmProduct_New& f, const DocumentListing& listing) {
  f.rptHistorico.SetPreviewMode(false);
  // Removes the total rows that the ordered balance leaves in the footer, which would otherwise
  // stand under unrelated documents.
  f.rptHistorico.FooterRecords().DeleteAll();
  f.rptHistorico.SetShowFooterRows(true);
  if (!f.optHistorico[listing.option].Value()) {
    f.lblHistorico.SetCaption("Selecione uma opção:");
    return;
  }
  f.lblHistorico.SetCaption(listing.title);
  ui::BusyPointer busy;
  db::Recordset rs = listing.read(conn(), f.sCurrentKey);
  // The first six values of p add up to 100 and its seventh is 0, while w gives every column a
  // width.
  const int w[] = {80, 80, 150, 70, 80, 80, 100};
  const int p[] = {14, 14, 30, 12, 15, 15, 0};
  std::vector<ViewColumn> view;
  for (int i = 0; i < 7; ++i) {
    // Columns 0 and 1 are centred, 3 to 5 aligned right, 2 and 6 left. Column 0 is masked as a
    // date, 3 as a quantity, 4 and 5 as money.
    const int alignment =
        i <= 1 ? ui::vbCenter : (i >= 3 && i <= 5 ? ui::vbRightJustify : ui::vbLeftJustify);
    const char* mask = i == 0               ? "dd/mm/yyyy"
                       : i == 3             ? "#,##0.000#"
                       : (i == 4 || i == 5) ? "Currency"
                                            : "";
    view.push_back({listing.fixed_widths ? w[i] : p[i], alignment, mask});
  }
  bind_view(f.rptHistorico, rs, view);
}

}  // namespace

void frmProduct_New::Load_History_Sales_Invoices() { load_document_listing(*this, kSalesInvoices); }

void frmProduct_New::Load_History_Sales_Orders() { load_document_listing(*this, kSalesOrders); }

void frmProduct_New::Load_History_Budgets() { load_document_listing(*this, kBudgets); }

// Runs no query: the caption changes and the rows go, while the columns of the listing shown
// before stay.
void frmProduct_New::Load_History_Purchase_Orders() {
  // Purchase orders carry no movement type yet, so the purchases among them cannot be told.
  rptHistorico.FooterRecords().DeleteAll();
  lblHistorico.SetCaption("Últimos 20 lançamentos de: Pedidos de Compra");
  rptHistorico.Records().DeleteAll();
  rptHistorico.Populate();
}

// Lists what makes up the ordered balance and totals its quantity. Like the document listings, it
// needs its own button to be on.
void frmProduct_New::Load_History_Ordered_Balance() {
  rptHistorico.SetPreviewMode(false);
  if (!optHistorico[6].Value()) {
    lblHistorico.SetCaption("Selecione uma opção:");
    return;
  }
  lblHistorico.SetCaption("Detalhamento do Saldo Encomendado:");
  db::Recordset rs = products::read_ordered_balance(conn(), sCurrentKey);
  bind_view(rptHistorico, rs,
            {{12, ui::vbCenter, ""},
             {12, ui::vbCenter, "dd/mm/yyyy"},
             {48, ui::vbLeftJustify, ""},
             {15, ui::vbRightJustify, "#,##0.000#"},
             {13, ui::vbCenter, "dd/mm/yyyy"}});
  // Cleared before the new total is made, so that choosing the listing again does not pile up
  // footer rows.
  rptHistorico.FooterRecords().DeleteAll();
  Cls_CodeJock totals;
  // Column 3, counted from zero, is the quantity; its total takes the same mask as the cells.
  totals.AddSubtotal(3, "#,##0.000#");
  totals.DoSubtotal(rptHistorico);
}

// The index is the button's position in optHistorico. Cases 1 and 2 share one loader and differ
// only in whether purchases alone are listed.
void frmProduct_New::optHistorico_Click(int index) {
  switch (index) {
    case 0:
      Load_History_Sales_Invoices();
      break;
    case 1:
      Load_History_Inbound(true);
      break;
    case 2:
      Load_History_Inbound(false);
      break;
    case 3:
      Load_History_Sales_Orders();
      break;
    case 4:
      Load_History_Budgets();
      break;
    case 5:
      Load_History_Purchase_Orders();
      break;
    case 6:
      Load_History_Ordered_Balance();
      break;
    case 7:
      Load_Change_Log();
      break;
    default:
      break;
  }
}

void frmProduct_New::Clear_History() {
  rptHistorico.Records().DeleteAll();
  rptHistorico.Columns().DeleteAll();
  rptHistorico.Populate();
  // With no button on, picking the listing shown before is a change of value again and raises its
  // Click.
  for (ui::OptionButton& option : optHistorico) option.SetValue(false);
}

void frmProduct_New::cmdBrowse_Encomendado_Click() {
  tabProduto.SetTab(kTabResumo);
  // A button that is already on would raise no Click when set again, so the listing is refreshed
  // by a direct call.
  if (optHistorico[6].Value()) {
    optHistorico_Click(6);
  } else {
    optHistorico[6].SetValue(true);  // its Click lists the ordered balance
  }
}

}  // namespace products
