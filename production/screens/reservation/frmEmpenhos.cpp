/*
 * Lists the active reservations of one product and opens the document behind a selected one.
 * Prod_Pkey looks up the product, fills the heading and calls Carregar_Empenhos, which rebuilds
 * columns and rows from the query and adds the balance total. Columns are known by position
 * throughout, so the query's field order must match both the layout table and the kSaldo,
 * kProrPkey and kViviPkey indexes. Documents open through viewers kept in the session, which other
 * areas fill in.
 */
#include "production/screens/reservation/frmEmpenhos.h"

#include "core/screens/forms/main_window_services.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/screens/reports/marn_generic_forms_reports.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/picture_box.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "production/reservation/active_reservations.h"

namespace production {

namespace {
constexpr const char* kPattern = "#,###,##0.0000";
}

// Returns a reference to the session's own instance, so a viewer assigned through it is found by
// every form of that session.
ReservationDocumentViewers& reservation_document_viewers() {
  return Session().State<ReservationDocumentViewers>();
}

frmEmpenhos::frmEmpenhos() : ui::Form("frmEmpenhos") {
  SetCaption("Empenhos Ativos");
  panProduto.SetAlignment(ui::vbLeftJustify);
  ui::Placement(*this)
      .wide(panProduto)
      .wide(panUnidade)
      .wide(rptEmpenhos)
      .buttons({cmdDetalhes, cmdPrint, cmdFechar});
  cmdDetalhes.Click = [this] { cmdDetalhes_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
}

// The grid's columns, captioned with the query's names, aligned and sized as the list shows.
void frmEmpenhos::set_columns(const std::vector<std::string>& captions) {
  // Footer records are cleared along with the rows, so no total of an earlier load remains under
  // the new list.
  rptEmpenhos.Records().DeleteAll();
  rptEmpenhos.FooterRecords().DeleteAll();
  rptEmpenhos.Columns().DeleteAll();
  struct Layout {
    int alignment, width;
  };
  const Layout layout[] = {{ui::vbCenter, 13},       {ui::vbCenter, 8},
                           {ui::vbRightJustify, 13}, {ui::vbCenter, 13},
                           {ui::vbLeftJustify, 16},  {ui::vbCenter, 10},
                           {ui::vbLeftJustify, 15},  {ui::vbLeftJustify, 12},
                           {ui::vbLeftJustify, 0},   {ui::vbLeftJustify, 0}};
  // The layout table has ten entries, so fields beyond the tenth get no column.
  for (int i = 0; i < static_cast<int>(captions.size()) && i < 10; ++i) {
    ui::ReportColumn& column = rptEmpenhos.Columns().Add(i, captions[i], layout[i].width);
    column.SetAlignment(layout[i].alignment);
    column.SetHeaderAlignment(layout[i].alignment);
    // The two document keys are hidden, not left out, because cmdDetalhes_Click reads them from
    // the row.
    if (i == kProrPkey || i == kViviPkey) column.SetVisible(false);
  }
}

void frmEmpenhos::Form_Load() {
  Voq_Proc::CenterForm(*this);
  // These headings let the empty grid show its columns before a product is set; each load replaces
  // them with the query's field names.
  set_columns({"Entidade", "Documento", "Saldo Empenhado", "Empenho Em", "Almoxarifado",
               "Data Entrega", "Cliente", "PC de Origem", "pror_pkey", "vivi_pkey"});
  rptEmpenhos.Populate();
  if (core::MainWindowServices* main = core::main_window()) {
    if (ui::PictureBox* logo = main->picLogo_Watermark())
      rptEmpenhos.SetWatermark(logo->Picture(), 20);
  }
}

void frmEmpenhos::Prod_Pkey(const std::string& key) {
  prod_pkey_ = key;
  const std::optional<ProductHeading> product = product_heading(key);
  // An unknown key returns before the unit and the rows are touched, so those still belong to the
  // product shown before.
  if (!product) {
    panProduto.SetCaption("ERRO! PRODUTO NÃO ENCONTRADO! A LISTAGEM ABAIXO NÃO FOI ATUALIZADA!");
    return;
  }
  panProduto.SetCaption(product->bar_code + " - " + product->description);
  panUnidade.SetCaption(product->unit);
  Carregar_Empenhos();
}

void frmEmpenhos::Carregar_Empenhos() {
  db::Recordset rs = active_reservations(prod_pkey_);
  std::vector<std::string> captions;
  // Captions come from the fields, not from the rows, so a product without reservations still gets
  // its headings.
  for (int i = 0; i < rs.field_count(); ++i) captions.push_back(rs.Fields(i).Name());
  set_columns(captions);
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ReportRecord& record = rptEmpenhos.Records().Add();
    for (int i = 0; i < rs.field_count(); ++i) {
      const db::Value value = rs.Fields(i).Value();
      ui::ReportRecordItem& item = record.AddItem(value);
      // Only the caption is formatted, to four decimals; the item was created with the raw value.
      // A null balance gets no formatted caption.
      if (i == kSaldo && !value.is_null()) item.SetCaption(vb::Format(value, kPattern));
    }
  }
  rptEmpenhos.Populate();
  // Totals come last, once the rows they add up are in the grid.
  Cls_CodeJock totals;
  totals.AddSubtotal(kSaldo, kPattern);
  totals.DoSubtotal(rptEmpenhos);
}

void frmEmpenhos::cmdDetalhes_Click() {
  ui::ReportRow* row = rptEmpenhos.FocusedRow();
  // With no focused row, or on a group row, which stands for no single reservation, there is
  // nothing to open.
  if (row == nullptr || row->GroupRow()) return;
  const std::string sell_order = row->Record()->Item(kViviPkey).Value().text_or_empty();
  const std::string production_order = row->Record()->Item(kProrPkey).Value().text_or_empty();
  const ReservationDocumentViewers& viewers = reservation_document_viewers();
  // Shared answer for a row without any document key and for a document whose viewer has not been
  // installed.
  const auto unavailable = [this] {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Detalhe Indisponível",
                             "O movimento selecionado não está atrelado a um documento formal ou "
                             "não possui detalhamento a ser exibido.",
                             "", core::kAppTitle, "", Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconInformation, 0);
  };
  // A viewer shows the busy pointer while it loads the document, not while it is shown.
  if (!sell_order.empty()) {
    // The sales order is tried first, so a row carrying both keys opens the sales order. An empty
    // std::function would throw when called, hence the test before it.
    if (!viewers.sell_order) return unavailable();
    viewers.sell_order(sell_order);
  } else if (!production_order.empty()) {
    if (!viewers.production_order) return unavailable();
    viewers.production_order(production_order);
  } else {
    unavailable();
  }
}

void frmEmpenhos::cmdPrint_Click() {
  // The product heading becomes part of the printed title, so the printout names the product as
  // the screen does.
  Marn_Generic::PrintGrid(rptEmpenhos, "Empenhos Ativos: " + panProduto.Caption());
}

void frmEmpenhos::cmdFechar_Click() {
  // With HideOnClose set, closing keeps the form loaded with its list, and it can be shown again;
  // otherwise it is unloaded.
  if (hide_on_close_) {
    Hide();
  } else {
    Unload();
  }
}

}  // namespace production
