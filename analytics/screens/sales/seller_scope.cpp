/*
 * Decides which sellers' sales the session's user may see, lists those sellers in a combo and
 * turns the choice into a query restriction. The right to see everyone is asked first, and the
 * user's own seller is looked up only without it. Filling the combo and reading its filter both
 * take that scope, so it has to be decided before either.
 */
#include "analytics/screens/sales/seller_scope.h"

#include "analytics/sales/sales_centre_store.h"
#include "core/session/session_context.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"

namespace analytics::sales_centre {

bool has_right(const char* function, const char* form) {
  Cls_Security security;
  return security.HasFunctionAcess(function, form, kRightsMenu, "");
}

SellerScope decide_seller_scope() {
  SellerScope scope;
  if (has_right("MOSTRAR TODOS VENDEDORES", kSellerRightsForm)) {
    scope.all = true;
    return scope;
  }
  scope.own_key = own_seller_key(Session().Connection(), Session().UserKey);
  return scope;
}

void fill_sellers(ui::ComboBox& combo, const SellerScope& scope) {
  combo.Clear();
  combo.AddItem(kAllEntry);
  if (!scope.none()) {
    // No key given reads the sellers unrestricted, a key only the user's own.
    db::Recordset rs =
        sellers(Session().Connection(),
                scope.all ? std::nullopt : std::optional<std::string>(scope.own_key));
    for (; !rs.EOF_(); rs.MoveNext()) {
      const std::string key = rs.Fields("sell_pkey").Value().text_or_empty();
      ui::add_keyed(
          combo, vb::Mid(key, 6) + " - " + vb::Trim(rs.Fields("sell_alia").Value().text_or_empty()),
          key);
    }
  }
  combo.SetListIndex(0);
}

std::string seller_filter(const ui::ComboBox& combo, const SellerScope& scope) {
  const std::string chosen = ui::selected_key(combo);
  if (!chosen.empty()) return chosen;
  // A scope of none gives "" here too, just as a scope of all does, so a caller has to ask none()
  // before it queries.
  return scope.all ? std::string() : scope.own_key;
}

}  // namespace analytics::sales_centre
