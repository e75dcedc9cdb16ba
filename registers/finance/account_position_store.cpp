#include "registers/finance/account_position_store.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "registers/common/finance_register_support.h"
#include "registers/simple/code_register_store.h"

namespace registers {

std::optional<AccountPosition> AccountPositionStore::load(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT acpo_code, acpo_desc, coalesce(acpo_color, 0), acpo_desconto_titulo,"
      " acpo_agrupamento_isolado, coalesce(acpo_dias_fluxo, 0), acpo_ignorar_fluxo"
      " FROM Account_Position WHERE acpo_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  AccountPosition p;
  p.code = core::trimmed(rs, 0);
  p.desc = core::text_of(rs, 1);
  p.color = rs.Fields(2).Value().to_long();
  p.desconto_titulo = core::flag(rs, 3);
  p.agrupamento_isolado = core::flag(rs, 4);
  p.dias_fluxo = rs.Fields(5).Value().to_long();
  p.ignorar_fluxo = core::flag(rs, 6);
  return p;
}

bool AccountPositionStore::save(const std::string& key, const AccountPosition& p) {
  db::Connection& conn = Session().Connection();
  const std::vector<db::Value> values = {
      db::Value(vb::Trim(p.desc)),
      db::Value(p.color),
      db::Value(p.desconto_titulo ? 1 : 0),
      db::Value(p.agrupamento_isolado ? 1 : 0),
      db::Value(p.dias_fluxo),
      db::Value(p.ignorar_fluxo ? 1 : 0),
  };
  std::vector<db::Value> params = values;
  if (key.empty()) {
    params.push_back(db::Value(register_key(p.code)));
    params.push_back(db::Value(Session().CompanyCode));
    params.push_back(db::Value(Voq_Proc::ZeroFill(p.code, 3)));
    return conn.execute(
               "INSERT INTO Account_Position (acpo_pkey, acpo_ente, acpo_code, acpo_desc,"
               " acpo_color, acpo_desconto_titulo, acpo_agrupamento_isolado, acpo_dias_fluxo,"
               " acpo_ignorar_fluxo) VALUES ($7, $8, $9, $1, $2, $3, $4, $5, $6)",
               params) > 0;
  }
  params.push_back(db::Value(key));
  return conn.execute(
             "UPDATE Account_Position SET acpo_desc = $1, acpo_color = $2,"
             " acpo_desconto_titulo = $3, acpo_agrupamento_isolado = $4, acpo_dias_fluxo = $5,"
             " acpo_ignorar_fluxo = $6 WHERE acpo_pkey = $7",
             params) > 0;
}

bool AccountPositionStore::remove(const std::string& key) {
  static const std::vector<KeyReference> kReferences = {
      {"Account_ToReceive", "tore_acpo_fkey", "Títulos a Receber"},
      {"Account_ToPay", "topa_acpo_fkey", "Títulos a Pagar"},
      {"Buy_Order", "buyo_acpo_fkey", "Pedidos de Compra"},
  };
  if (refuse_delete_when_referenced(key, kReferences)) return false;
  return Session().Connection().execute("DELETE FROM Account_Position WHERE acpo_pkey = $1",
                                        {db::Value(key)}) > 0;
}

}  // namespace registers
