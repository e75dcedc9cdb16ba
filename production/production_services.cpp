#include "production/production_services.h"

#include "platform/vb/strings.h"
#include "production/orders/Cls_OP.h"
#include "production/orders/op_sql.h"
#include "production/reservation/Cls_Empenho.h"
#include "sales/sell_orders/sell_order_services.h"
#include "stock/reservation_audit.h"

namespace production {

void install_production_services() {
  stock::production_reservation_services().Ajustar_Empenho = [](const std::string& order,
                                                                const std::string& line) {
    Cls_OP().Ajustar_Empenho(order, line);
  };
  install_sell_order_shortage_dialog();
  sales::SellOrderServices& s = sales::sell_order_services();
  s.line_production_orders = [](db::Connection& conn, const std::string& seli_pkey) {
    std::vector<sales::LineProductionOrder> out;
    db::Recordset rs = conn.open(
        "SELECT p.pror_pkey, p.pror_docu_numb, p.pror_qty, (SELECT COUNT(*) FROM"
        " Production_Order_Moviment m WHERE m.prom_pror_fkey = p.pror_pkey) FROM"
        " Production_Order_Dependency d JOIN Production_Order p ON p.pror_pkey = d.podp_pror_fkey"
        " WHERE d.podp_seli_fkey = $1 ORDER BY p.pror_docu_numb, p.pror_pkey",
        {db::Value(seli_pkey)});
    for (; !rs.EOF_(); rs.MoveNext()) {
      out.push_back({.pror_pkey = core::text_of(rs, 0),
                     .pror_docu_numb = core::text_of(rs, 1),
                     .pror_qty = sql::number(rs, 2),
                     .programmings = static_cast<int>(sql::number(rs, 3))});
    }
    return out;
  };
  s.production_order_started = [](db::Connection&, const std::string& pror_pkey) {
    return Cls_OP().Was_Movimented(pror_pkey);
  };
  s.delete_production_order = [](db::Connection&, const std::string& pror_pkey,
                                 const std::string& log) { Cls_OP().Delete_OP(pror_pkey, log); };
  s.add_production_order = [](db::Connection&, const sales::ProductionOrderRequest& q,
                              std::string& pror_pkey) {
    OrderRequest r;
    r.sProdPkey = q.sProdPkey;
    r.dQtde = q.dQtde;
    r.dtData_Prevista = q.dtData_Prevista;
    r.sMoty_Entrada = q.sMoty_Entrada;
    r.sMoty_Saida = q.sMoty_Saida;
    r.sDEP_Vivi_Fkey = q.sDEP_Vivi_Fkey;
    r.sDEP_Seli_Fkey = q.sDEP_Seli_Fkey;
    r.dDep_Qtde = q.dQtde;
    r.dEmissao = q.dEmissao;
    r.sMP_Almx_Fkey = q.sMP_Almx_Fkey;
    r.sPA_Almx_Fkey = q.sPA_Almx_Fkey;
    r.sWIP_Almx_Fkey = q.sWIP_Almx_Fkey;
    r.eValorizacao = q.eValorizacao;
    r.sMemo = q.sMemo;
    r.bInspecao = q.bInspecao;
    r.sInspecaoMemo = q.sInspecaoMemo;
    r.sTipoInspecao = q.sTipoInspecao;
    r.sDesenho = q.sDesenho;
    r.bDesenho_Aprovado_Cliente = q.bDesenho_Aprovado_Cliente;
    r.bRQT = q.bRQT;
    r.bIgnorar_Quarentena = q.bIgnorar_Quarentena;
    r.sProjeto_ID = q.sProjeto_ID;
    r.sLOG_Mensagem = q.sLOG_Mensagem;
    Cls_OP op;
    if (!op.Add(r)) return false;
    pror_pkey = op.Pror_Pkey();
    return true;
  };
  s.production_order_programmed = [](db::Connection& conn, const std::string& seli_pkey) {
    return !conn.open(
                    "SELECT 1 FROM Production_Order_Dependency d JOIN Production_Order_Moviment m"
                    " ON m.prom_pror_fkey = d.podp_pror_fkey WHERE d.podp_seli_fkey = $1"
                    " AND m.prom_romaneio_fiou_fkey IS NOT NULL LIMIT 1",
                    {db::Value(seli_pkey)})
                .EOF_();
  };
}

}  // namespace production
