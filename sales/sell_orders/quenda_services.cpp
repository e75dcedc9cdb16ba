#include "sales/sell_orders/quenda_services.h"

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/strings.h"

namespace sales {

QuendaServices& quenda_services() { return Session().State<QuendaServices>(); }

bool profitability_user(const std::string& user_key) {
  const std::string user = vb::Trim(user_key);
  if (user.empty()) return false;
  const std::string listing =
      Marn_Generic::GetSetting("QUENDA_RENTAB_USUARIOS", nullptr, {},
                               "7264918353;8352746192;5937261845;4681529376;#538274619");
  std::string word;
  for (std::size_t i = 0; i <= listing.size(); ++i) {
    const char c = i < listing.size() ? listing[i] : ';';
    if (c == ';' || c == ',' || c == ' ' || c == '\t') {
      if (word == user) return true;
      word.clear();
    } else {
      word += c;
    }
  }
  return false;
}

void write_technical_reserve(db::Connection& conn, const std::string& order_key, double value) {
  conn.execute("UPDATE Sell_Order SET vivi_joke_numeric_01 = $2 WHERE vivi_pkey = $1",
               {db::Value(order_key), db::Value(value)});
}

}  // namespace sales
