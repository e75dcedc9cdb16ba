// The product card's history tab and change log.
#include <string>
#include <vector>

#include "core/session_context.h"
#include "platform/db/recordset.h"
#include "platform/ui/busy_pointer.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/form/frmProduct_New.h"
#include "products/form/product_form_tab_store.h"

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
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  for (int i = 0; i < rs.field_count(); ++i) {
    ui::ReportColumn& column = grid.Columns().Add(i, rs.Fields(i).Name(), 100);
    if (i < static_cast<int>(view.size())) {
      column.SetWidth(view[i].width);
      column.SetAlignment(view[i].alignment);
      column.SetHeaderAlignment(view[i].alignment);
    }
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = grid.Records().Add();
    for (int i = 0; i < rs.field_count(); ++i) {
      const db::Value value = rs.Fields(i).Value();
      ui::ReportRecordItem& item = record.AddItem(value);
      const std::string mask = i < static_cast<int>(view.size()) ? view[i].mask : "";
      if (mask.empty() || value.is_null()) continue;
      if (mask == "Standard%") {
        item.SetCaption(vb::Format(value, "Standard") + "%");
      } else {
        item.SetCaption(vb::Format(value, mask));
      }
    }
  }
  grid.Populate();
}

}  // namespace

void frmProduct_New::Add_Change_Log(const std::string& product_key,
                                    const std::string& description) {
  // Runs inside the save's transaction: the line is kept or undone with the product.
  product_form::add_change_log(conn(), product_key, Session().UserKey, description);
}

void frmProduct_New::Load_Change_Log() {
  lblHistorico.SetCaption("");
  rptHistorico.SetPreviewMode(true);
  rptHistorico.Records().DeleteAll();
  rptHistorico.Columns().DeleteAll();
  ui::ReportColumn& date = rptHistorico.Columns().Add(0, "Data", 25);
  date.SetAlignment(ui::vbCenter);
  date.SetHeaderAlignment(ui::vbCenter);
  rptHistorico.Columns().Add(1, "Usuário", 75);
  rptHistorico.Columns().Add(2, "prlgd_descricao", 0).SetVisible(false);
  if (!sCurrentKey.empty()) {
    for (const product_form::ChangeLogRow& row :
         product_form::read_change_log(conn(), sCurrentKey)) {
      ui::ReportRecord& record = rptHistorico.Records().Add();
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
  ui::BusyPointer busy;
  rptHistorico.SetPreviewMode(false);
  db::Recordset rs = conn().open(
      std::string(
          "SELECT DISTINCT fiin_in___date AS \"Entrada\", moty_code || '-' || moty_desc AS "
          "\"Movimento\","
          " fiin_code AS \"Nota\", dist_desc AS \"Emitente\", fiit_qty AS \"Qtde\","
          " fiit_unit_pric AS \"Unitário\", fiit_qty * fiit_unit_pric AS \"Total Produto\","
          " fiit_tax2_rate AS \"%IPI\", fiit_unit_cust AS \"Custo Unit\""
          " FROM Fiscal_Document_In_Item INNER JOIN Fiscal_Document_In ON fiit_fiin_fkey ="
          " fiin_pkey INNER JOIN Moviment_Type ON fiin_moty_fkey = moty_pkey"
          " INNER JOIN Distributor ON fiin_dist_fkey = dist_pkey WHERE fiit_prod_fkey = $1") +
          (purchases_only ? " AND moty_compra = 1" : "") +
          " ORDER BY 1 DESC, 3, 4, 5, 6, 2, 7, 8, 9 LIMIT 20",
      {db::Value(sCurrentKey)});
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

void frmProduct_New::Load_History_Sales_Invoices() {}

void frmProduct_New::Load_History_Sales_Orders() {}

void frmProduct_New::Load_History_Budgets() {}

void frmProduct_New::Load_History_Purchase_Orders() {}

void frmProduct_New::Load_History_Ordered_Balance() {}

void frmProduct_New::optHistorico_Click(int index) {
  if (index == 1 || index == 2) Load_History_Inbound(index == 1);
  if (index == 7) Load_Change_Log();
}

void frmProduct_New::Clear_History() {
  rptHistorico.Records().DeleteAll();
  rptHistorico.Columns().DeleteAll();
  rptHistorico.Populate();
  for (ui::OptionButton& option : optHistorico) option.SetValue(false);
}

void frmProduct_New::cmdBrowse_Encomendado_Click() {}

}  // namespace products
