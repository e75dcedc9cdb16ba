// The texts that sum the item lines up for the customer: which ICMS and IPI rates apply to
// which items, and when which items are delivered. Each is built in one pass over the lines,
// the items grouped by value in the order the values first appear. Also the price of a product
// in a foreign currency, for export sales.
#include <string>
#include <vector>

#include "core/data/marn_generic_sql.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace sales {

using namespace order_entry::cells;

namespace {

// The items of each value, in the order the values first appear; values compare trimmed and
// without regard to case.
struct Groups {
  struct Group {
    std::string value;
    std::string items;  // "1,2[Red 30%],"
    int count = 0;
  };
  std::vector<Group> groups;

  Group& of(const std::string& value) {
    const std::string key = vb::UCase(vb::Trim(value));
    for (Group& g : groups)  // few distinct values: rates and delivery terms
      if (vb::UCase(vb::Trim(g.value)) == key) return g;
    groups.push_back({value, {}, 0});
    return groups.back();
  }
};

std::string number_text(double value) { return vb::Format(value, "General Number"); }

}  // namespace

std::string frmPedVenda::Get_Tax_Description(int column) {
  Groups rates;
  std::vector<std::string> reductions;
  const ui::ReportRows& rows = rptItens.Rows();
  int item = 0;
  for (int i = 0; i < rows.Count(); ++i) {
    const ui::ReportRecord* r = rows.Row(i).Record();
    if (r == nullptr) continue;
    ++item;
    const double base = number(*r, item_col::BaseICMS);
    const std::string reduction = number_text(100 - base);
    bool known = false;
    for (const std::string& x : reductions) known = known || x == reduction;
    if (!known) reductions.push_back(reduction);
    Groups::Group& g = rates.of(number_text(number(*r, column)));
    g.items += std::to_string(item);
    if (column == item_col::ICMS && base < 100) g.items += "[Red " + reduction + "%]";
    g.items += ",";
    ++g.count;
  }
  if (rates.groups.empty()) return {};
  std::string text;
  if (rates.groups.size() > 1 || (column == item_col::ICMS && reductions.size() > 1)) {
    for (const Groups::Group& g : rates.groups) {
      text += g.value + (g.count == 1 ? "% Item " : "% Itens ") +
              g.items.substr(0, g.items.size() - 1) + " - ";
    }
    text.resize(text.size() - 3);
  } else {
    text = rates.groups[0].value + "%";
    if (column == item_col::ICMS && reductions[0] != "0") text += " [Red " + reductions[0] + "%]";
  }
  return vb::Trim(text);
}

std::string frmPedVenda::Get_Day_Description() {
  Groups days;
  const ui::ReportRows& rows = rptItens.Rows();
  int item = 0;
  for (int i = 0; i < rows.Count(); ++i) {
    const ui::ReportRecord* r = rows.Row(i).Record();
    if (r == nullptr) continue;
    ++item;
    Groups::Group& g = days.of(vb::Trim(r->Item(item_col::Entrega).Caption()));
    g.items += std::to_string(item) + ",";
  }
  std::string text;
  for (const Groups::Group& g : days.groups) {
    const bool immediate = lTipoDocumento == 1 && vb::Trim(g.value) == "0";
    text += (immediate ? std::string("Imediata itens [")
                       : g.value + (lTipoDocumento == 1 ? " dias itens [" : " itens [")) +
            g.items.substr(0, g.items.size() - 1) + "] - ";
  }
  if (!text.empty()) text.resize(text.size() - 3);
  text = vb::Trim(text);
  if (lTipoDocumento != 1 || Marn_Generic::GetSetting("SEBU_MEMO_ENTREGA_AUTO") == "1")
    txtPrazoEntrega.SetText(text);
  return text;
}

double frmPedVenda::Get_Foreign_Currency_Price(const std::string& currency_key,
                                               const std::string& product_key) {
  const db::Value price = order_entry::foreign_currency_price(currency_key, product_key);
  return vb::Val(Marn_Generic::SqlNumber(price.is_null() ? db::Value(0.0) : price, 2));
}

// The memo texts after the lines changed.
void frmPedVenda::refresh_memo_texts() {
  txtMemo_ICMS.SetText((chkICMS_Incluso.Value() == 1 ? "ICMS Incluso " : "ICMS Excluso ") +
                       Get_Tax_Description(item_col::ICMS));
  txtMemo_IPI.SetText((chkIPI_Incluso.Value() == 1 ? "IPI Incluso " : "IPI Excluso ") +
                      Get_Tax_Description(item_col::IPI));
  Get_Day_Description();
}

}  // namespace sales
