// The sales flow screen's grids laid out from their lists: one record per row, one item per
// field at the field's position (the screen's commands read keys by position), the columns
// with their default visibility, alignment and width, and the row pass of each grid (texts,
// icons, colours, bold cells, preview lines). A column the user may never bring back (keys,
// colours, amounts withheld from the user) gets no grid column, so no field chooser offers it;
// its item stays in place. Rows are not populated: the caller restores the layout first.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/db/recordset.h"
#include "platform/ui/image_list.h"
#include "platform/ui/report_control.h"

namespace sales::flow {

// Item indexes the screen and its commands read.
inline constexpr int kOrdTotalProdutos = 11, kOrdVendedor = 12, kOrdKey = 34, kOrdColor = 35,
                     kOrdItens = 47, kOrdTotalPedido = 50, kOrdTotalDA = 56, kOrdPart = 61;
inline constexpr int kItemTotalPedido = 18, kItemQty = 31, kItemSubtotal = 33, kItemPending = 44,
                     kItemKey = 46, kItemOrderKey = 47, kItemReleased = 55;
inline constexpr int kBudTotal = 7, kBudKey = 11, kBudShare = 31;
inline constexpr int kBudItemTotal = 18, kBudItemKey = 43, kBudItemBudgetKey = 44;

// The icons of the grid rows by key, as positions in the screen's image list (-1: none).
struct FlowIcons {
  int crm = -1, finance = -1, green = -1, yellow = -1, red = -1, purchase = -1, unconfirmed = -1,
      confirmed = -1, check = -1;
  static FlowIcons of(const ui::ImageList& images);
};

// The synthetic order grid; `withheld`: the user may not see the amounts. True when some order
// is not covered by its production orders (yellow or red mark).
bool present_orders(ui::ReportControl& grid, db::Recordset& rs, const FlowIcons& icons,
                    bool withheld);

// The analytic order grid. `price_lists` are the names of the ten standard price lists;
// `database` the upper-cased database name; `position` the tab of tabPosicaoPedidos.
void present_order_items(ui::ReportControl& grid, db::Recordset& rs,
                         const std::array<std::string, 10>& price_lists,
                         const std::string& database, int position, bool withheld);

void present_budgets(ui::ReportControl& grid, db::Recordset& rs, const FlowIcons& icons,
                     bool shared);
void present_budget_items(ui::ReportControl& grid, db::Recordset& rs);
void present_deliveries(ui::ReportControl& grid, db::Recordset& rs);

// A column before the user's layout is restored: shown, offered to the user when hidden (a
// column neither shown nor offered gets no grid column), alignment and relative width.
struct ColumnLook {
  bool shown = false;
  bool offered = true;
  int align = 0;  // ui::vbLeftJustify
  int width = 10;
};
// The grid rebuilt from the result: its footer emptied, a column per field the user may see
// (its item index the field's position, captioned with the field's name), a record per row.
void bind_result(ui::ReportControl& grid, db::Recordset& rs,
                 const std::function<ColumnLook(int)>& look);

// Whether a value stands for a missing date (Null or 1900-01-01).
bool no_date(const vb::Variant& value);

}  // namespace sales::flow
