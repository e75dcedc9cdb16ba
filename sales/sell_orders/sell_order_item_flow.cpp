// The item-add flow hook: the installation's database function that accepts or refuses an item
// about to be added to a budget or an order.
#include <fmt/format.h>

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/db/literal.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "sales/sell_orders/sell_order_records.h"

namespace {

// The one function that is told about the item; any other is called without arguments.
constexpr const char* kWithArguments = "SP_FLUXO_VENDAS_SEBI_SELI_ADD_ITEM_V01";

// A GUID parameter: NULL for an empty key.
db::Value guid_or_null(const std::string& key) {
  return vb::Trim(key).empty() ? db::Value::null() : db::Value(key);
}

}  // namespace

std::optional<db::Recordset>
Cls_Sell_Order_Item::Interceptar_Fluxo_ERP_VENDAS_PV_ORC_ADD_ITEM_SP_FLUXO(
    const ItemAddFlowArgs& a) const {
  const std::string name = Marn_Generic::GetSetting("ERP_VENDAS_PV_ORC_ADD_ITEM_SP_FLUXO");
  if (name.empty()) return std::nullopt;
  // The setting names what runs: only a plain function name is taken, never statement text.
  std::string qualified;
  for (const std::string& part : vb::Split(name, ".")) {
    if (!db::is_plain_identifier(part)) {
      throw vb::RuntimeError(
          -1,
          "O nome do procedimento de fluxo \"" + name +
              "\" configurado em ERP_VENDAS_PV_ORC_ADD_ITEM_SP_FLUXO é inválido.",
          "Cls_Sell_Order_Item.Interceptar_Fluxo_ERP_VENDAS_PV_ORC_ADD_ITEM_SP_FLUXO()");
    }
    qualified += (qualified.empty() ? "" : ".") + db::quote_identifier(part);
  }
  db::Connection& conn = Session().Connection();
  db::Recordset rs;
  if (name == kWithArguments) {
    std::vector<db::Value> params{
        db::Value(a.bOrcamento),
        db::Value(vb::Trim(Session().SessionId).empty() ? db::Value::null()
                                                        : db::Value(Session().SessionId)),
        db::Value(a.sSite_Code),
        db::Value(a.sCust_Pkey),
        db::Value(a.sSeri_Pkey),
        db::Value(a.sMoty_Pkey),
        db::Value(a.sSell_Pkey_01),
        db::Value(a.sSell_Pkey_02),
        guid_or_null(a.sAlmx_Pkey),
        db::Value(a.sProd_Pkey),
        db::Value(a.dQuantidade),
        db::Value(a.dUnitario_Bruto),
        db::Value(a.dUnitario_Liquido),
        db::Value(a.dData_Entrega),
        db::Value(a.iLista_Preco)};
    for (double j : a.dJoke_Num) params.emplace_back(j);
    std::string args =
        "$1::boolean, $2::integer, $3::varchar, $4::varchar, $5::varchar,"
        " $6::varchar, $7::varchar, $8::varchar, $9::uuid, $10::varchar,"
        " $11::numeric(15,4), $12::numeric(15,4), $13::numeric(15,4), $14::date,"
        " $15::integer";
    for (int n = 16; n <= 35; ++n) args += fmt::format(", ${}::numeric(15,4)", n);
    rs = conn.open("SELECT * FROM " + qualified + "(" + args + ")",
                   std::span<const db::Value>(params));
  } else {
    rs = conn.open("SELECT * FROM " + qualified + "()");
  }
  if (rs.EOF_()) return std::nullopt;
  return rs;
}
