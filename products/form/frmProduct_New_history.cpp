// The product card's history tab and change log.
#include <string>

#include "core/session_context.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/form/frmProduct_New.h"
#include "products/form/product_form_tab_store.h"

namespace products {

namespace {

db::Connection& conn() { return Session().Connection(); }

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

void frmProduct_New::Load_History_Inbound(bool /*purchases_only*/) {}

void frmProduct_New::Load_History_Sales_Invoices() {}

void frmProduct_New::Load_History_Sales_Orders() {}

void frmProduct_New::Load_History_Budgets() {}

void frmProduct_New::Load_History_Purchase_Orders() {}

void frmProduct_New::Load_History_Ordered_Balance() {}

void frmProduct_New::optHistorico_Click(int index) {
  if (index == 7) Load_Change_Log();
}

void frmProduct_New::Clear_History() {
  rptHistorico.Records().DeleteAll();
  rptHistorico.Columns().DeleteAll();
  rptHistorico.Populate();
  lblHistorico.SetCaption("Seleciona uma opção:");
}

void frmProduct_New::cmdBrowse_Encomendado_Click() {}

}  // namespace products
