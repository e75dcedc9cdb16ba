// mod_General_Trevandolio's data routines that the forms call: a product kit exploded into its
// final components, and the order-flow procedure that narrows the sellers a user may see.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/forms/Cls_Boom_List.h"

namespace mod_General_Trevandolio {

// Appends to `list` one line per final component of a technical sheet, depth first in
// `prmi_order`. With an empty `sheet_key` the sheet is the product's own (`prod_prmo_fkey`),
// its components restricted to the product type `type_filter` when one is given; otherwise
// the lines of that sheet, unrestricted. A component whose own sheet is marked
// `prmo_use_child`, or with `force` whose own sheet has lines, is exploded in turn with the
// line's `prmi_offline_prmo_fkey` as sheet and the quantity times the line's `prmi_qty`; any
// other gives a line with `Qtde` = quantity x `prmi_qty` and `Unitario` = `prmi_sell_price`.
// Each level's quantity (the one handed down and the one listed) is that product cut (not
// rounded) to two decimals, and so is the price. `factor` is only handed down,
// multiplied by each line quantity. False when a nested explosion fails or a component
// contains itself (directly or further down), which would never end. Database errors reach
// the caller.
bool ExplodeProductKit(std::vector<Cls_Boom_List>& list, std::string_view product_key,
                       std::string_view sheet_key, double quantity, double factor,
                       std::string_view type_filter, bool force);

// Runs the order-flow procedure "SP_FLUXO_SELLER_V01" (the only name accepted, compared
// upper-cased) with the product "VOQMARN", the origin, the session id, the user and the
// user's employee key, and gives the trimmed "Retorno" of its first row. An empty text for
// any other name, no row or any failure; never raises.
std::string CallFlowProcedure(std::string_view procedure_name, std::string_view origin);

}  // namespace mod_General_Trevandolio
