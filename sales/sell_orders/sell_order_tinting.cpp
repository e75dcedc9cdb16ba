// Production orders for the paint-tinting lines of an order being invoiced: each such line gets
// a production order for its quantity, programmed and posted at once, through the production
// area's interface. A line whose production order differs in quantity or is programmed already
// is left alone, so invoicing again does not produce twice.
#include "core/data/recordset_fields.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/vb/interaction.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "sales/sell_orders/sell_order_save_context.h"
#include "sales/sell_orders/sell_order_services.h"

namespace {

std::string production_movement_type(db::Connection& conn, const char* kind) {
  db::Recordset rs = conn.open(
      "SELECT moty_pkey FROM moviment_type WHERE moty_tipo = $1 AND moty_producao = 1 AND"
      " moty_movi_esto = 1 ORDER BY moty_pkey LIMIT 1",
      {db::Value(kind)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

bool refuse(const char* text) {
  vb::MsgBox(text, vb::vbOKOnly | vb::vbExclamation, core::kAppTitle);
  return false;
}

}  // namespace

bool Cls_Sell_Order::Generate_Suvinil_OP(const std::string& sVivi_Pkey) {
  db::Connection& conn = Session().Connection();
  const sales::SellOrderServices& s = sales::sell_order_services();
  const std::string mp = Marn_Generic::GetSetting("PCP_VIVI_DEFAULT_ALMX_MP");
  const std::string pa = Marn_Generic::GetSetting("PCP_VIVI_DEFAULT_ALMX_PA");
  const std::string wip = Marn_Generic::GetSetting("PCP_VIVI_DEFAULT_ALMX_WIP");
  // One installation takes every composed product outside one family instead of the flag.
  const std::string tinting = Session().DatabaseUpper() == "KVD"
                                  ? "COALESCE(p.prod_fal3_fkey, '') <> '01040101'"
                                  : "p.prod_sc_produto = 1";
  db::Recordset rs = conn.open(
      "SELECT i.seli_pkey, i.seli_prod_fkey, COALESCE(i.seli_qty, 0) FROM Sell_Order_Iten i JOIN"
      " Product p ON p.prod_pkey = i.seli_prod_fkey WHERE i.seli_vivi_fkey = $1 AND"
      " p.prod_prmo_fkey IS NOT NULL AND " +
          tinting + " ORDER BY i.seli_orde, i.seli_pkey",
      {db::Value(sVivi_Pkey)});
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string line = core::text_of(rs, 0), product = core::text_of(rs, 1);
    const double quantity = sales::number_of(rs.Fields(2).Value());
    std::vector<sales::LineProductionOrder> orders;
    if (s.line_production_orders) orders = s.line_production_orders(conn, line);
    std::string pror;
    if (orders.empty()) {
      sales::ProductionOrderRequest r;
      r.sMoty_Entrada = production_movement_type(conn, "E");
      r.sMoty_Saida = production_movement_type(conn, "S");
      if (r.sMoty_Entrada.empty() || r.sMoty_Saida.empty()) {
        return refuse(
            "Os movimentos de entrada e saída para as Ordens de Produção do Sistema Suvinil "
            "SelfColor não estão corretamente definidos.");
      }
      if (mp.empty() || pa.empty() || wip.empty()) {
        return refuse(
            "Os almoxarifados de MP, PA e WIP para as Ordens de Produção do Sistema Suvinil "
            "SelfColor não estão corretamente definidos.");
      }
      r.sProdPkey = product;
      r.dQtde = quantity;
      r.dtData_Prevista = conn.server_now();
      r.dEmissao = conn.server_now();
      r.sDEP_Vivi_Fkey = sVivi_Pkey;
      r.sDEP_Seli_Fkey = line;
      r.sMP_Almx_Fkey = mp;
      r.sPA_Almx_Fkey = pa;
      r.sWIP_Almx_Fkey = wip;
      r.eValorizacao = 1;
      r.sMemo = "SISTEMA: OP GERADA AUTOMATICAMENTE PELO FATURAMENTO";
      r.bIgnorar_Quarentena = true;
      r.sLOG_Mensagem = "OP GERADA EM: Cls_Sell_Order.Generate_Suvinil_OP()";
      if (!s.add_production_order || !s.add_production_order(conn, r, pror)) return false;
    } else {
      const sales::LineProductionOrder& first = orders.front();
      if (first.pror_qty != quantity || first.programmings != 0) continue;
      pror = first.pror_pkey;
    }
    if (!s.program_and_post || !s.program_and_post(conn, pror, quantity, wip, pa)) return false;
  }
  return true;
}
