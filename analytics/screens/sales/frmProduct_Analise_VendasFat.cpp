/*
 * Supplies the product side of the shared sales analysis window: the subject is one product, and
 * the parties that restrict its lists are customers. The base form drives the flow and calls these
 * overrides: show_record when a key is set, look_up_code, search and chosen_key from the keyboard,
 * party_filter while a filter is built. The orders list is declared and filled here, while the
 * invoice list, the totals panels and the report printing come from the base. Tab 0 stands for the
 * orders and tab 1 for the invoices.
 */
#include "analytics/screens/sales/frmProduct_Analise_VendasFat.h"

#include "analytics/sales/sales_centre_store.h"
#include "analytics/screens/sales/list_cells.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"

namespace analytics::sales_centre {

namespace {

constexpr const char* kForm = "frmProduct_Analise_VendasFat";
using namespace cells;

}  // namespace

frmProduct_Analise_VendasFat::frmProduct_Analise_VendasFat()
    : SalesAnalysisForm({Subject::Product, kForm, "panProd_Code", "panProd_Desc",
                         "Analisando o Produto:", "fraCliente", "txtCust_Code", "txtCust_Desc",
                         "cboCustDist", "cmdPrint_Pedido", "cmdPrintFiscal_Out"}) {
  for (int tab : {0, 1}) {
    // Six characters is also the width look_up_code fills to, so a full code passes through it
    // unchanged.
    txtCust_Code(tab).SetMaxLength(6);
    txtCust_Desc(tab).SetMaxLength(40);
  }
  fraParty_0.SetCaption("Cliente Específico");
  fraParty_1.SetCaption("Cliente Específico");
  // The order here fixes the indexes used elsewhere: "Pedido" is the row's own text and the rest
  // are sub-items from 1, so seli_pkey is sub-item 8 and vivi_pkey sub-item 9, which
  // selected_order reads. Both have width 0 and stay hidden.
  columns(lvwPedidos, {{"Pedido", 1110, ui::lvwColumnLeft},
                       {"Emissão", 1140, ui::lvwColumnCenter},
                       {"Cliente", 3165, ui::lvwColumnLeft},
                       {"Faturado", 975, ui::lvwColumnRight},
                       {"Pendente", 975, ui::lvwColumnRight},
                       {"Entrega", 1140, ui::lvwColumnCenter},
                       {"Unitário", 1190, ui::lvwColumnRight},
                       {"Vendedor", 1665, ui::lvwColumnLeft},
                       {"seli_pkey", 0, ui::lvwColumnLeft},
                       {"vivi_pkey", 0, ui::lvwColumnLeft}});
  // Has to run in this constructor and come last. Placing calls party_block and orders_list, which
  // resolve to this class only once the base is constructed, and lvwPedidos does not exist before
  // then.
  place();
}

// The code panel is written even when no product is found, which blanks it. Returning false makes
// CurrentKey drop the key, so activating the window then raises an error.
bool frmProduct_Analise_VendasFat::show_record(const std::string& key) {
  const std::optional<Found> product = product_by_key(Session().Connection(), key);
  panProd_Code.SetCaption(product ? product->code : std::string());
  if (!product || product->code.empty()) return false;
  panProd_Desc.SetCaption(product->description);
  return true;
}

std::vector<std::string> frmProduct_Analise_VendasFat::movement_groups(int) const {
  return {kAllEntry};
}

std::vector<SalesAnalysisForm::PrintRight> frmProduct_Analise_VendasFat::print_rights() {
  // The orders' print is protected too: it lists every customer's orders of the product.
  return {{&cmdPrint_Pedido, "IMPRIMIR PEDIDO VENDA POR PRODUTO"},
          {&cmdPrintFiscal_Out, "IMPRIMIR NOTA DE SAÍDA POR PRODUTO"},
          {&cmdPrintChart, "IMPRIMIR GRÁFICO ORÇAMENTO POR PRODUTO"},
          {&billing().cmdPrintGraphFat, "IMPRIMIR GRÁFICO FATURAMENTO POR PRODUTO"}};
}

// Typing 123 gives "000123", and the company code in front of it makes the lookup key. An unknown
// code leaves the filled code in place and empties the alias; a customer whose alias is blank
// counts as not found too.
bool frmProduct_Analise_VendasFat::look_up_code(int tab) {
  ui::TextBox& box = txtCust_Code(tab);
  box.SetText(Voq_Proc::ZeroFill(vb::Trim(box.Text()), 6));
  const std::optional<Found> customer =
      customer_by_key(Session().Connection(), Session().CompanyCode + box.Text());
  txtCust_Desc(tab).SetText(customer ? customer->alias : std::string());
  return !vb::Trim(txtCust_Desc(tab).Text()).empty();
}

// Builds the same key that look_up_code searches by, so the code must already carry its leading
// zeros.
std::string frmProduct_Analise_VendasFat::chosen_key(int tab) {
  return Session().CompanyCode + txtCust_Code(tab).Text();
}

bool frmProduct_Analise_VendasFat::search(int tab) {
  Cls_Search_Customer search;
  search.ShowSearch(false);
  // Leaving the search without a choice gives a blank key, and both fields keep their content.
  if (vb::Trim(search.CustomerKey()).empty()) return false;
  const std::optional<Found> customer =
      customer_by_key(Session().Connection(), search.CustomerKey());
  // The fields are written only while the code field still has the focus after the search has
  // closed.
  if (!customer || !active_box(tab, true)) return false;
  txtCust_Code(tab).SetText(customer->code);
  txtCust_Desc(tab).SetText(customer->alias);
  return true;
}

std::string frmProduct_Analise_VendasFat::selected_order() const {
  const ui::ListItem* row = lvwPedidos.SelectedItem();
  return row ? vb::Trim(row->SubItems(9)) : std::string();
}

void frmProduct_Analise_VendasFat::party_filter(int tab, DocumentFilter& filter) const {
  filter.parties = ChosenKeys(tab);
}

// Rows and totals are built in one pass over the same recordset, using the filter as the screen
// shows it at this moment.
void frmProduct_Analise_VendasFat::cmdRefreshGridPedido_Click() {
  ui::BusyPointer busy;
  lvwPedidos.ClearItems();
  db::Recordset rs = order_items(Session().Connection(), Filter(0));
  OrderTotals totals;
  for (; !rs.EOF_(); rs.MoveNext()) {
    ui::ListItem& item = lvwPedidos.AddItem(-1, {}, text(rs, "Pedido"));
    item.SetSubItems(1, shown(rs, "Emissao", kDate));
    item.SetSubItems(2, text(rs, "Cliente"));
    item.SetSubItems(3, shown(rs, "Faturado", kAmount));
    item.SetSubItems(4, shown(rs, "Pendente", kAmount));
    item.SetSubItems(5, shown(rs, "Entrega", kDate));
    item.SetSubItems(6, shown(rs, "Unitario", kAmount));
    item.SetSubItems(7, text(rs, "Vendedor"));
    item.SetSubItems(8, text(rs, "seli_pkey"));
    item.SetSubItems(9, text(rs, "vivi_pkey"));
    // Totals take the recordset's values rather than the formatted cells, so display rounding does
    // not enter them.
    add_to_totals(totals, rs);
  }
  show_totals(totals);
}

void frmProduct_Analise_VendasFat::cmdPrintPedidos_Click() {
  if (!has_right("IMPRIMIR PEDIDO VENDA POR PRODUTO", kForm)) return;
  print_report("Seller_Prod_Sell_Order.rpt", order_report(Filter(0)), 0);
}

}  // namespace analytics::sales_centre
