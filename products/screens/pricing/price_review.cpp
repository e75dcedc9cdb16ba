// Cls_Product_Price::Show: the review of the list's marks in frmProduct_Price.
#include <unordered_map>

#include "core/services/stock_services.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/error.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product_Price.h"
#include "products/screens/pricing/frmProduct_Price.h"
#include "products/store/price_logs.h"
#include "products/store/product_price_update_store.h"
#include "products/store/product_sheets.h"

namespace products {

namespace {

// Packs red into the lowest byte, then green, then blue: rgb(255, 0, 0) is 255 and rgb(0, 128, 0)
// is 32768.
constexpr ui::Color rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

struct ReviewFacts {
  std::string bar_code;
  std::string desc;
  vb::Currency cost;  // cut to two decimals
  vb::Currency price;
  db::Value stock;
};

// Gathers the facts for all entries in one product query and one stock query, instead of asking
// per row. Products that are not found are simply absent from the map.
std::unordered_map<std::string, ReviewFacts> read_review_facts(
    const std::vector<Product_Price_Entry>& entries, const std::string& warehouse) {
  std::vector<std::string> keys;
  for (const Product_Price_Entry& e : entries) keys.push_back(e.sProd_Pkey);
  db::Connection& conn = Session().Connection();
  db::Recordset rs = read_review_products(conn, keys);
  std::unordered_map<std::string, ReviewFacts> facts;
  for (; !rs.EOF_(); rs.MoveNext()) {
    // The map is keyed by fold_key, so each lookup has to fold its key the same way or it will
    // miss.
    ReviewFacts& f = facts[fold_key(rs.Fields(0).Value().text_or_empty())];
    f.bar_code = vb::Trim(rs.Fields(1).Value().text_or_empty());
    f.desc = vb::Trim(rs.Fields(2).Value().text_or_empty());
    f.cost = rs.Fields(3).Value().to_currency();
    f.price = rs.Fields(4).Value().to_currency();
  }
  const auto& quantities = core::require_stock_service(core::stock_services().physical_quantities,
                                                       "A consulta do estoque dos produtos");
  for (const auto& [key, quantity] : quantities(conn, keys, warehouse)) {
    // Uses find and not the index operator, so a quantity for a product that was not read does not
    // create a blank entry.
    const auto found = facts.find(fold_key(key));
    if (found != facts.end()) found->second.stock = quantity;
  }
  return facts;
}

void fill_row(frmProduct_Price& dlg, int row, const Product_Price_Entry& e, const ReviewFacts& f,
              const std::string& cost_mark, const std::string& price_mark) {
  ui::FlexGrid& g = dlg.flgPrice;
  double d = 0;
  // The change in percent of the current cost: from 10 to 12.5 gives 25, from 10 to 8 gives -20. A
  // current cost of zero or less skips the division and leaves 0.
  if (f.cost > vb::Currency()) d = (e.cNew_Cust.to_double() / f.cost.to_double() - 1) * 100;
  std::string direction = "IGUAL";
  if (d > 0) {
    direction = "SOBE";
  } else if (d < 0) {
    direction = "DESCE";
    // The direction column already tells a fall, so the size is shown without its sign: -20
    // becomes "DESCE" and 20.
    d = -d;
  } else if (f.cost <= vb::Currency()) {
    // Without a current cost there is no percentage, but the row is shown as a rise and not as
    // equal, with a difference of 0.
    direction = "SOBE";
  }
  g.SetTextMatrix(row, frmProduct_Price::kCusto, cost_mark);
  g.SetTextMatrix(row, frmProduct_Price::kPreco, price_mark);
  g.SetTextMatrix(row, frmProduct_Price::kCodigo, f.bar_code);
  g.SetTextMatrix(row, frmProduct_Price::kProduto, f.desc);
  g.SetTextMatrix(row, frmProduct_Price::kCustoAtual, vb::Format(db::Value(f.cost), "#0.0000"));
  g.SetTextMatrix(row, frmProduct_Price::kNovoCusto, vb::Format(db::Value(e.cNew_Cust), "#0.0000"));
  g.SetTextMatrix(row, frmProduct_Price::kPos, direction);
  g.SetTextMatrix(row, frmProduct_Price::kDif, vb::Format(db::Value(d), "Standard") + " %");
  g.SetTextMatrix(row, frmProduct_Price::kQtde, vb::Format(db::Value(e.dFiit_Qtde), "Standard"));
  // A product without a stock figure shows 0 instead of a blank.
  g.SetTextMatrix(row, frmProduct_Price::kSaldo,
                  vb::Format(f.stock.is_null() ? db::Value(0) : f.stock, "Standard"));
  g.SetTextMatrix(row, frmProduct_Price::kPrecoAtual,
                  vb::Format(db::Value(f.price), "#,###,##0.00##"));
  g.SetTextMatrix(row, frmProduct_Price::kKey, e.sProd_Pkey);

  // The cell setters work on the grid's current cell, so row and column are set first.
  // kDefaultColor leaves that colour as it is.
  const auto style = [&](int col, ui::Color back, ui::Color fore, bool bold) {
    g.SetRow(row);
    g.SetCol(col);
    if (back != ui::kDefaultColor) g.SetCellBackColor(back);
    if (fore != ui::kDefaultColor) g.SetCellForeColor(fore);
    g.SetCellFontBold(bold);
  };
  const ui::Color yellow = rgb(255, 255, 192);
  style(frmProduct_Price::kCustoAtual, rgb(255, 231, 227), ui::kDefaultColor, false);
  style(frmProduct_Price::kNovoCusto, rgb(233, 255, 232), ui::kDefaultColor, false);
  style(frmProduct_Price::kPos, yellow,
        direction == "SOBE"    ? rgb(0, 128, 0)
        : direction == "DESCE" ? rgb(255, 0, 0)
                               : ui::kDefaultColor,
        true);
  style(frmProduct_Price::kDif, yellow, ui::kDefaultColor, false);
  // The mark cells are styled even while empty, because a later click changes only their text.
  style(frmProduct_Price::kCusto, ui::kDefaultColor, rgb(192, 64, 0), true);
  style(frmProduct_Price::kPreco, ui::kDefaultColor, rgb(0, 128, 0), true);
}

}  // namespace

// Returns true after copying the marks into the entries, and false on cancel with the entries'
// marks unchanged. An empty list throws before a dialog is created.
bool Cls_Product_Price::Show(bool bForce_Custo, bool bForce_Preco, const std::string& sAlmx_Pkey) {
  if (entries_.empty()) {
    throw vb::RuntimeError(-1, "Não há nenhum produto na lista de atualizações",
                           "Cls_Product_Price.Show()");
  }
  frmProduct_Price dlg;
  dlg.FormatGrid(mode_);
  const bool forced = bForce_Custo || bForce_Preco;
  // In any other mode the grid gets no product rows, so the read-back loop below finds nothing to
  // copy.
  if (mode_ == 1) {
    const std::unordered_map<std::string, ReviewFacts> facts =
        read_review_facts(entries_, sAlmx_Pkey);
    std::string cost_mark, price_mark;
    // Forced marks come from the two flags alone. Otherwise the setting decides whether the cost
    // starts marked, and the price always starts unmarked.
    if (forced) {
      cost_mark = bForce_Custo ? "x" : "";
      price_mark = bForce_Preco ? "x" : "";
    } else {
      cost_mark = Marn_Generic::GetSetting("FIIN_UPD_CUSTO_DEFAULT") == "1" ? "x" : "";
    }
    // An entry whose product was not found still gets a row, with blank facts, so that the grid
    // rows and the entries stay in step.
    const ReviewFacts none;
    for (const Product_Price_Entry& e : entries_) {
      const auto it = facts.find(fold_key(e.sProd_Pkey));
      const int row = dlg.flgPrice.Rows();
      dlg.flgPrice.SetRows(row + 1);
      fill_row(dlg, row, e, it == facts.end() ? none : it->second, cost_mark, price_mark);
    }
  }
  if (forced) {
    // Confirms without showing the dialog; the marks then take the same way back as the user's
    // own.
    dlg.cmdOk_Click();
  } else {
    dlg.ShowModal();
  }
  if (!dlg.Sucess()) return false;
  // Row 0 holds the headings, so row 1 belongs to entries_[0]. This works only while the rows keep
  // the order in which they were filled.
  for (int row = 1; row < dlg.flgPrice.Rows() && row <= Count(); ++row) {
    entries_[row - 1].bSelected_Custo =
        dlg.flgPrice.TextMatrix(row, frmProduct_Price::kCusto) == "x";
    entries_[row - 1].bSelected_Listas_de_Preco =
        dlg.flgPrice.TextMatrix(row, frmProduct_Price::kPreco) == "x";
  }
  // Comes after the loop, which still needs the grid's cells.
  dlg.Unload();
  return true;
}

}  // namespace products
