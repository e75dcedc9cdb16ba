#include "purchasing/screens/buy_orders/browse/frmProduct_Request_Deli.h"

#include <algorithm>

#include "core/reports/Cls_Crystal.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/grids/grid_print.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/browse/buy_order_followup_store.h"
#include "purchasing/screens/buy_orders/browse/frmProduct_Request_Baixa_Manual.h"

namespace purchasing {

namespace fu = buy_orders::followup;

namespace {

// The two colours the lines alternate in, switching at each new order number.
constexpr ui::Color kFirst = 0xFDD7DB, kSecond = 0xFBCDC8;

struct Column {
  const char* caption;
  int width, align;
};
constexpr Column kColumns[] = {
    {"Pedido Nº", 10, ui::vbCenter},      {"Código", 16, ui::vbLeftJustify},
    {"Descrição", 31, ui::vbLeftJustify}, {"Solicitado", 12, ui::vbRightJustify},
    {"Nota Nº", 13, ui::vbCenter},        {"Recebido", 12, ui::vbRightJustify},
    {"Emitida Em", 11, ui::vbCenter},     {"Buyo_Pkey", 0, ui::vbLeftJustify},
    {"Fiin_Pkey", 0, ui::vbLeftJustify}};

}  // namespace

frmProduct_Request_Deli::frmProduct_Request_Deli() : ui::Form("frmProduct_Request_Deli") {
  SetCaption("Resumo de Recebimentos");
  cmdImprimir.Click = [this] { cmdImprimir_Click(); };
  cmdRomaneio.Click = [this] { cmdRomaneio_Click(); };
  cmdBaixar.Click = [this] { cmdBaixar_Click(); };
  cmdSair.Click = [this] { Unload(); };
  ui::Placement form(*this);
  form.buttons({cmdImprimir, cmdRomaneio, cmdBaixar});
  form.wide(gridBuyo).buttons({cmdSair});
}

void frmProduct_Request_Deli::VoqLoad(const std::vector<std::string>& orders) {
  ui::BusyPointer busy;
  orders_.clear();
  for (const std::string& key : orders)
    if (std::find(orders_.begin(), orders_.end(), key) == orders_.end()) orders_.push_back(key);
  gridBuyo.Records().DeleteAll();
  gridBuyo.Columns().DeleteAll();
  for (int i = 0; i < 9; ++i) {
    const Column& c = kColumns[i];
    ui::ReportColumn& column = gridBuyo.Columns().Add(i, c.caption, c.width > 0 ? c.width : 1);
    column.SetAlignment(c.align);
    column.SetHeaderAlignment(ui::vbCenter);
    column.SetVisible(c.width > 0);
  }
  const std::vector<fu::ReceiptLine> lines = fu::receipt_lines(Session().Connection(), orders_);
  bool first = true;
  std::string previous;
  for (const fu::ReceiptLine& line : lines) {
    if (!previous.empty() && line.order_number != previous) first = !first;
    previous = line.order_number;
    ui::ReportRecord& r = gridBuyo.Records().Add();
    const std::string mask = line.manual ? "#0.000" : "#0.000#";
    const std::string texts[] = {
        line.order_number,
        line.code,
        line.description,
        vb::Format(vb::Variant(line.ordered), mask),
        line.manual ? "MANUAL" : (vb::Trim(line.document).empty() ? "-" : line.document),
        vb::Format(vb::Variant(line.received), mask),
        line.date
            ? vb::Format(vb::Variant(*line.date), line.manual ? "dd/MM/yyyy HH:mm" : "dd/MM/yyyy")
            : std::string(),
        line.order_key,
        line.document_key};
    for (const std::string& t : texts) {
      ui::ReportRecordItem& item = r.AddItem(vb::Variant(t));
      item.SetBackColor(first ? kFirst : kSecond);
    }
  }
  gridBuyo.Populate();
}

void frmProduct_Request_Deli::cmdImprimir_Click() {
  grid_print::print_grid(gridBuyo, "Resumo de Recebimentos por Nota Fiscal de Entrada");
}

void frmProduct_Request_Deli::cmdRomaneio_Click() {
  auto& selected = gridBuyo.SelectedRows();
  std::string order, document;
  if (selected.Count() > 0 && selected.Row(0).Record()) {
    order = selected.Row(0).Record()->Item(kOrderKey).Value().text_or_empty();
    document = selected.Row(0).Record()->Item(kDocumentKey).Value().text_or_empty();
  }
  // Braces and quotes are left out of the keys, so each stays one literal of the formula.
  auto literal = [](const std::string& key) {
    std::string out;
    for (char c : key)
      if (c != '{' && c != '}' && c != '\'') out += c;
    return out;
  };
  Cls_Crystal report;
  report.WindowTitle("Pedido de Compra - PREVIEW");
  report.WindowState(2);
  report.Report_Directory(Marn_Generic::GetSetting("Report_Directory"));
  report.Report_Filename("Buy_Order_Romaneio_Fiin.rpt");
  report.SelectionFormula("{Buy_Order.buyo_pkey} = '" + literal(order) +
                          "' AND {Fiscal_Document_In_Item_Buy_Order_Item.fioi_fiin_fkey} = '" +
                          literal(document) + "'");
  report.ShowReport(false, false, false);
}

void frmProduct_Request_Deli::cmdBaixar_Click() {
  Forms().unload<frmProduct_Request_Baixa_Manual>();
  frmProduct_Request_Baixa_Manual& receipt = Forms().get<frmProduct_Request_Baixa_Manual>();
  receipt.Load();
  receipt.VoqLoad(orders_);
  receipt.ShowModal();
  Forms().unload<frmProduct_Request_Baixa_Manual>();
  const std::vector<std::string> orders = orders_;
  VoqLoad(orders);
}

}  // namespace purchasing
