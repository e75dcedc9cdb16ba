// The firm's item grid: its columns (captions, widths and the few cells the user may edit),
// what a click on a cell opens (the product's editing for an order's description, nothing for
// a consignment's unit price), the firm's checks of a typed delivery term, customer order and
// item number, and the stored line kept through every edit: the save updates it in place, so
// what hangs on it (invoiced and converted quantities, production orders, reservations) stays.
#include <cmath>
#include <map>
#include <string>

#include "core/data/marn_generic_work.h"
#include "core/interop/Cls_Interop.h"
#include "core/interop/interop_subjects.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/direct_sale/Cls_Product_DirectSell.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/sell_orders/Cls_Sell_Order.h"

namespace custom {

namespace oe = sales::order_entry;
using namespace sales::order_entry::cells;
using sales::item_col;

namespace {

// Twips per pixel of the widths the firm's grid is laid out in.
constexpr int kTwips = 15;
constexpr long kMaxDeliveryDays = 32000;
constexpr double kMaxCustomerItem = 999;

// The firm's own columns, beside the standard ones.
constexpr int kLineName = item_col::Count, kLineSeller = item_col::Count + 1,
              kLineShare = item_col::Count + 2;

struct GridColumn {
  int index;
  const char* caption;  // nullptr: the standard caption (it follows the document kind)
  int width;            // pixels
};

// The firm's columns in the order shown; every other column is hidden.
constexpr GridColumn kColumns[] = {
    {item_col::Codigo, "Código", 100},
    {item_col::RefCliente, "Ref. do Cliente", 100},
    {item_col::Produto, "Produto", 240},
    {item_col::Qtde, "Qtde", 65},
    {item_col::Convertido, nullptr, 65},
    {item_col::Cancelado, "Cancelado", 65},
    {item_col::PrecoMoeda, nullptr, 80},
    {item_col::Cotacao, "Cotação", 80},
    {item_col::PrecoLista, "Preço Lista", 80},
    {item_col::Desconto, "% Desconto", 75},
    {item_col::Unitario, "Unitário", 80},
    {item_col::SubTotal, "SubTotal", 80},
    {kLineName, "Linha", 120},
    {kLineSeller, "Vendedor 2", 120},
    {kLineShare, "%Part V2", 65},
    {item_col::ICMS, "%ICMS", 50},
    {item_col::BaseICMS, "%Base ICMS", 80},
    {item_col::IVA, "%IVA", 50},
    {item_col::BaseST, "Base ICMS-ST", 90},
    {item_col::ValorST, "Valor ICMS-ST", 90},
    {item_col::IPI, "%IPI", 50},
    {item_col::TotalComImpostos, "Total c/IPI+ST", 100},
    {item_col::Entrega, nullptr, 80},
    {item_col::PedCliente, "Ped.Cliente", 110},
    {item_col::ItemPC, "N° Item PC", 100},
    {item_col::Memo, "Observações", 200},
    {item_col::DescTecnica, "Descrição Técnica", 200},
    {item_col::Almoxarifado, "Almoxarifado", 200},
    {item_col::FreteRat, "Frete Rat", 80},
    {item_col::DespRat, "Desp Acc Rat", 80},
    {item_col::DescontoRat, "Desconto Rat", 80},
};

bool firm_column(int index) {
  for (const GridColumn& c : kColumns)
    if (c.index == index) return true;
  return false;
}

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, sales::frmPedVenda::kTitle);
}

}  // namespace

void frmPedVenda_Quenda::installation_grid_columns() {
  ui::ReportColumns& columns = rptItens.Columns();
  columns.Add(kLineName, "Linha", 0);
  for (int index : {kLineSeller, kLineShare})
    columns.Add(index, "", 0).SetVisible(TipoDocumento() == 1);  // the budget's, by line
  columns.Find(kLineShare)->SetAlignment(ui::vbRightJustify);
  for (int i = 0; i < columns.Count(); ++i) {
    ui::ReportColumn& c = columns.Column(i);
    c.SetEditable(false);
    if (!firm_column(c.ItemIndex())) {
      c.SetVisible(false);
      c.SetShowInFieldChooser(false);
    }
  }
  int position = 0;
  for (const GridColumn& g : kColumns) {
    ui::ReportColumn* c = columns.Find(g.index);
    if (c == nullptr) continue;
    if (g.caption != nullptr) c->SetCaption(g.caption);
    c->SetWidth(g.width * kTwips);
    c->SetResizable(true);
    c->MoveTo(position++);
    switch (g.index) {
      case item_col::Produto:
        c->SetEditable(TipoDocumento() == 2);
        break;
      case item_col::PrecoMoeda:
      case item_col::Desconto:
      case item_col::Unitario:
      case item_col::Entrega:
      case item_col::PedCliente:
      case item_col::ItemPC:
      case item_col::Memo:
      case item_col::DescTecnica:
        c->SetEditable(true);
        break;
      default:
        break;
    }
  }
}

// Each item's product line and, in a budget, the second seller and share its line gives it.
void frmPedVenda_Quenda::refresh_line_columns() {
  std::map<std::string, quenda::store::ProductLine> lines;
  const bool budget = TipoDocumento() == 1;
  for (ui::ReportRecord* r : item_rows_in_order()) {
    const std::string product = vb::Trim(text(*r, item_col::ProdKey));
    auto found = lines.find(product);
    if (found == lines.end()) found = lines.emplace(product, line_of(product)).first;
    set_cell(*r, kLineName, found->second.name);
    if (!budget) continue;
    std::string seller;
    double share = 0;
    Get_Line_Seller2(product, seller, share);
    set_cell(*r, kLineSeller, seller);
    r->Item(kLineSeller)
        .SetCaption(seller.empty() ? std::string()
                                   : sales::order_entry::seller_description(seller));
    set_cell(*r, kLineShare, share, "Standard");
  }
}

bool frmPedVenda_Quenda::installation_grid_request_edit(ui::ReportRecord& r, int col,
                                                        bool& cancel) {
  // A consignment's prices are its products' purchase costs.
  if (col == item_col::Unitario && Session().CompanyCode + movement_code() == "010072") {
    cancel = true;
    return true;
  }
  if (col != item_col::Produto || TipoDocumento() != 2) return false;
  // The product is edited first; the editor then opens on the description it now has.
  const std::string description = edit_line_product(vb::Trim(text(r, item_col::ProdKey)));
  if (!description.empty()) {
    set_cell(r, item_col::Produto, description);
    line_edited(r);
  }
  return true;
}

std::string frmPedVenda_Quenda::edit_line_product(const std::string& product_key) {
  if (product_key.empty()) return {};
  const std::string movement = vb::Left(cboTipoMovimento.Text(), 4);
  const std::string order_type = vb::Left(cboTipoPedido.Text(), 3);
  std::string changed;
  if (vb::Trim(Marn_Generic::GetSetting("QUENDA_NOVO_F6")) != "1") {
    sales::direct_sale::Cls_Product_DirectSell direct;
    std::string key = product_key;
    direct.Create(true, key, {}, {}, movement, order_type, true);
    if (!direct.Sucess()) return {};
    changed = direct.CurrentKey();
  } else {
    if (oe::product_family(product_key) != "01010101") {
      warn("Somente produtos de encomenda podem ser editados.");
      return {};
    }
    Marn_Generic::BusyWork busy("Aguarde...");
    Cls_Interop interop;
    std::string message_id, error;
    const std::string request =
        product_key + "|" + movement + "|" + order_type + "|PV|" + panCodigo.Caption();
    if (!interop.Send_Message(Cls_Interop::kModuloConector, interop_subjects::QUENDA_F6, message_id,
                              "", request, error, "", true)) {
      busy.end();
      warn("Não foi possível realizar a chamada devido ao erro abaixo:\r\n\r\n" + error);
      return {};
    }
    changed = interop.Get_Simple_Response(message_id);
  }
  changed = vb::Trim(changed);
  return changed.empty() ? std::string() : vb::Trim(oe::product_facts(changed).desc);
}

std::optional<bool> frmPedVenda_Quenda::installation_grid_value(ui::ReportRecord& r, int col,
                                                                vb::Variant& new_value) {
  const std::string typed = vb::Trim(new_value.text_or_empty());
  const auto store = [&](const std::string& v) {
    set_cell(r, col, v);
    new_value = vb::Variant(v);
    return true;
  };
  switch (col) {
    case item_col::Entrega: {
      if (TipoDocumento() != 1) return std::nullopt;  // an order's date: the standard check
      const double days = read_number(typed);
      // A term below zero days is no delivery term either.
      if (!Voq_Proc::IsNumber(db::Value(typed)) || days > kMaxDeliveryDays || days < 0) {
        warn("Número de dias inválido.");
        return false;
      }
      return store(std::to_string(static_cast<long>(std::floor(days))));
    }
    case item_col::PedCliente:
      return store(vb::Trim(vb::Left(new_value.text_or_empty(), 20)));
    case item_col::ItemPC: {
      // The whole part of the number typed; a text without one is item 0. The item numbers
      // of the customer's order have three digits at most, as the entry line checks.
      const double item = Voq_Proc::IsNumber(db::Value(typed)) ? std::floor(read_number(typed)) : 0;
      if (item < 0 || item > kMaxCustomerItem) {
        Voq_Proc::ShowTaskDialog(&tskDialog, "Conteúdo Inválido", "N° Item PC inválido.", "",
                                 kTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                                 Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
        return false;
      }
      return store(std::to_string(static_cast<long>(item)));
    }
    default:
      return std::nullopt;
  }
}

}  // namespace custom
