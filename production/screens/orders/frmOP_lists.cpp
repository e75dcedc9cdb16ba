// frmOP: the read-only lists of an order: the components ranked by planned cost with their ABC
// classes and bands, the technical notes attached to its components with their buttons, and
// the documents that depend on it with the critical-order banner.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/data/marn_generic_sql.h"
#include "core/interop/mod_general_trevandolio_shell.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "production/orders/order_form_dialogs.h"
#include "production/orders/order_form_store.h"
#include "production/screens/orders/frmOP.h"
#include "products/records/Cls_Product_Techinical.h"

namespace production {

namespace {

db::Connection& conn() { return Session().Connection(); }

struct ColumnLayout {
  int width;      // share of the grid's width
  int alignment;  // -1: the grid's default
  bool visible = true;
};

// Fills the grid from the statement's rows: one column per field, captioned by its alias.
void bind(ui::ReportControl& grid, db::Recordset& rs, const std::vector<ColumnLayout>& layout) {
  grid.Records().DeleteAll();
  grid.Columns().DeleteAll();
  for (int i = 0; i < rs.field_count(); ++i) {
    const ColumnLayout l =
        i < static_cast<int>(layout.size()) ? layout[i] : ColumnLayout{0, -1, false};
    ui::ReportColumn& column = grid.Columns().Add(i, rs.Fields(i).Name(), l.width);
    if (l.alignment >= 0) {
      column.SetAlignment(l.alignment);
      column.SetHeaderAlignment(l.alignment);
    }
    column.SetVisible(l.visible && l.width > 0);
  }
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = grid.Records().Add();
    for (int i = 0; i < rs.field_count(); ++i) record.AddItem(rs.Fields(i).Value());
  }
}

double setting_percent(const char* key) {
  const std::string text = Marn_Generic::SqlNumber(db::Value(Marn_Generic::GetSetting(key)), 2);
  return vb::IsNumeric(vb::Variant(text)) ? std::strtod(text.c_str(), nullptr) : 0;
}

std::string standard(double v) { return vb::Format(vb::Variant(v), "Standard"); }
std::string day_text(vb::DateTime d) {
  return d.micros() == 0 ? std::string() : vb::Format(d, "dd/mm/yyyy");
}

}  // namespace

void frmOP::Carregar_Curva_ABC(const std::string& order) {
  db::Recordset rs = order_form::abc_rows(conn(), order);
  const int R = ui::vbRightJustify;
  bind(rptABC, rs,
       {{15, -1}, {30, -1}, {10, R}, {10, R}, {10, R}, {10, R}, {10, R}, {5, ui::vbCenter}});
  for (int r = 0; r < rptABC.Records().Count(); ++r) {
    ui::ReportRecord& record = rptABC.Records().Record(r);
    record.Item(2).SetCaption(vb::Format(record.Item(2).Value(), "#,###,##0.0000"));
    for (int c : {3, 4}) record.Item(c).SetCaption(vb::Format(record.Item(c).Value(), "Currency"));
    for (int c : {5, 6})
      record.Item(c).SetCaption(standard(record.Item(c).Value().to_double()) + "%");
  }
  rptABC.Populate();
  // The class bands as the classification applies them: a share of the total no class can
  // hold (limits summing past 100%) is not shown as a negative band.
  const double a = std::clamp(setting_percent("PCP_CURVA_ABC_A"), 0.0, 100.0);
  const double b = std::clamp(setting_percent("PCP_CURVA_ABC_B"), 0.0, 100.0 - a);
  const double c = 100 - a - b;
  panMontante_A.SetCaption(standard(a) + "%");
  panMontante_B.SetCaption(standard(b) + "%");
  panMontante_C.SetCaption(standard(c) + "%");
  panFaixa_A.SetCaption("De 100% a " + standard(100 - a) + "%");
  panFaixa_B.SetCaption("De " + standard(100 - a) + "% a " + standard(c) + "%");
  panFaixa_C.SetCaption("De " + standard(c) + "% a 0%");
}

void frmOP::Carregar_Anexos() {
  db::Recordset rs = order_form::attachment_rows(conn(), current_key_);
  bind(rptAnexos, rs,
       {{12, -1},
        {22, -1},
        {15, -1},
        {12, -1},
        {15, -1},
        {10, ui::vbCenter},
        {7, -1},
        {7, -1},
        {0, -1, false},
        {0, -1, false}});
  for (int r = 0; r < rptAnexos.Records().Count(); ++r) {
    ui::ReportRecord& record = rptAnexos.Records().Record(r);
    const db::Value when = record.Item(5).Value();
    record.Item(5).SetCaption(when.is_null() ? "" : vb::Format(when, "dd/mm/yyyy"));
    record.Item(6).SetButtonCaption("Abrir");
    record.Item(7).SetButtonCaption("Detalhar");
  }
  rptAnexos.Populate();
}

void frmOP::Tratar_Botao_Anexo(ui::ReportRow& row, ui::ReportColumn& column) {
  if (row.Record() == nullptr) return;
  const ui::ReportRecord& record = *row.Record();
  const std::string note = record.Item(8).Value().text_or_empty();
  const std::string product = record.Item(9).Value().text_or_empty();
  const std::string caption = vb::UCase(record.Item(column.ItemIndex()).ButtonCaption());
  if (caption == "ABRIR") {
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec || !std::filesystem::is_directory(folder)) {
      ui::MsgBox("Não foi possível obter acesso à pasta temporária para salvar o arquivo anexo.",
                 ui::vbExclamation, core::kAppTitle);
      return;
    }
    // Only the file's own name is kept, so a stored name never reaches another folder.
    const std::string name =
        std::filesystem::path(record.Item(3).Value().text_or_empty()).filename().string();
    const std::optional<std::string> data = order_form::attachment_file(conn(), note);
    const std::filesystem::path file = folder / (name.empty() ? note : name);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!data || !out || !out.write(data->data(), static_cast<std::streamsize>(data->size()))) {
      ui::MsgBox("Falha ao tentar recuperar anexo.", ui::vbExclamation, core::kAppTitle);
      return;
    }
    out.close();
    mod_General_Trevandolio::ShellStart(file.string());
  } else if (caption == "DETALHAR") {
    products::Cls_Product_Techinical().Show_Techinical(product, note, false);
  }
}

void frmOP::Carregar_Dependencias(const std::string& order) {
  lvwDep.ClearItems();
  // The banner follows the links of this load only.
  lblMsg_Urgencia.SetVisible(false);
  const std::optional<std::vector<order_form::DependentRow>> rows =
      order_form::dependents(conn(), order);
  if (!rows) return;
  for (const order_form::DependentRow& d : *rows) {
    ui::ListItem& item =
        lvwDep.AddItem(-1, "", d.sales_order ? "PEDIDO DE VENDA" : "ORDEM DE PRODUÇÃO");
    item.SetSubItems(1, d.document);
    item.SetSubItems(2, day_text(d.issued));
    item.SetSubItems(3, day_text(d.delivery));
    item.SetSubItems(4, d.factory_na ? "N/A" : day_text(d.factory));
    item.SetSubItems(5, d.customer);
    item.SetSubItems(6, d.creator);
    item.SetSubItems(7, d.key);
    item.SetSubItems(8, d.link);
    if (d.sales_order && d.criticality > 0) {
      const std::string number = vb::Trim(d.document.substr(0, d.document.find(" | IT: ")));
      lblMsg_Urgencia.SetCaption("PEDIDO DE VENDA " + number + " CLASSIFICADO COMO CRÍTICO");
      lblMsg_Urgencia.SetVisible(true);
    }
  }
  cmdDetalhes.SetEnabled(true);
}

void frmOP::lvwOP_Moviment_Click() {
  Selected s;
  if (!selected_programming(s)) return;
  db::Recordset rs = order_form::programming_rqds(conn(), s.key);
  bind(
      rptRQD, rs,
      {{10, -1}, {15, -1}, {10, ui::vbRightJustify}, {30, -1}, {20, -1}, {15, -1}, {0, -1, false}});
  for (int r = 0; r < rptRQD.Records().Count(); ++r) {
    ui::ReportRecord& record = rptRQD.Records().Record(r);
    const db::Value when = record.Item(1).Value();
    record.Item(1).SetCaption(when.is_null() ? "" : vb::Format(when, "dd/mm/yyyy hh:nn"));
    record.Item(2).SetCaption(vb::Format(record.Item(2).Value(), "#,###,##0.00##"));
  }
  rptRQD.Populate();
}

void frmOP::cmdDetalhes_RQD_Click() {
  if (rptRQD.SelectedRows().Count() == 0) return;
  const ui::ReportRecord* record = rptRQD.SelectedRows().Row(0).Record();
  if (record == nullptr) return;
  const std::string rqd = record->Item(6).Value().text_or_empty();
  if (rqd.empty() || !order_form_dialogs().quality_report) return;
  order_form_dialogs().quality_report(rqd);
}

}  // namespace production
