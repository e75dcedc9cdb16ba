#include "finance/receivables/sell_order_finance.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/Cls_FinanceMoviment_TOPA.h"
#include "finance/engine/Cls_FinanceMoviment_TORE.h"
#include "platform/db/connection.h"
#include "sales/sell_orders/sell_order_services.h"

namespace finance {
namespace {

std::string day_text(const vb::DateTime& d) {
  return fmt::format("{:02}/{:02}/{:04}", d.day(), d.month(), d.year());
}

}  // namespace

void install_sell_order_finance() {
  sales::SellOrderServices& s = sales::sell_order_services();
  s.rebate_percentage = [](db::Connection& conn,
                           const std::string& seto_pkey) -> std::optional<double> {
    if (conn.open("SELECT 1 FROM Account_Payment_Type_Restr LIMIT 1").EOF_()) return std::nullopt;
    return Cls_FinanceMoviment_TORE(conn).Pegar_Percentual_Rebate_1({}, seto_pkey);
  };
  s.customer_has_overdue = [](db::Connection& conn, const std::string& cust, long days) {
    bool overdue = false;
    return Cls_FinanceMoviment(conn).HasAccount_Pendent(2, cust, overdue, days) && overdue;
  };
  s.customer_pending = [](db::Connection& conn, const std::string& cust) {
    vb::Currency discounted;
    const vb::Currency open = Cls_FinanceMoviment_TORE(conn).GetPendent_New(cust, discounted);
    return (open + discounted).to_double();
  };
  s.customer_cheques = [](db::Connection& conn, const std::string& cust) -> std::optional<double> {
    double total = 0;
    long count = 0;
    if (!Cls_FinanceMoviment(conn).Get_Cheque_Predatado(cust, total, count)) return std::nullopt;
    return total;
  };
  s.participant_has_payables = [](db::Connection& conn, const std::string& vivi_pkey,
                                  const std::string& dist_pkey) {
    return !conn.open(
                    "SELECT 1 FROM Account_ToPay WHERE topa_vivi_fkey = $1 AND topa_dist_fkey = $2"
                    " LIMIT 1",
                    {db::Value(vivi_pkey), db::Value(dist_pkey)})
                .EOF_();
  };
  s.add_participant_payable = [](db::Connection& conn, const sales::ParticipantPayable& p) {
    Cls_FinanceMoviment_TOPA topa(conn);
    if (!p.cost_centre.empty()) topa.Add_Account(p.cost_centre, 100);
    topa.Filial(p.site);
    topa.Documento = p.documento;
    topa.Descricao = p.descricao;
    topa.Dist_Fkey = p.dist_fkey;
    topa.DataImpressao = day_text(p.emissao);
    topa.DataEmissao = day_text(p.emissao);
    topa.DataVencimento = day_text(p.vencimento);
    topa.ValorEmissao = p.valor;
    topa.Stde_Fkey = "2";
    topa.NumeroParcela = p.numero_parcela;
    topa.Observacao = p.observacao;
    topa.Mofi_Fkey = p.mofi_fkey;
    topa.Cash_Flow_Fkey = p.cash_flow_fkey;
    topa.Auditado = false;
    topa.Vivi_Fkey = p.vivi_fkey;
    std::string key;
    return topa.Add(false, key);
  };
}

}  // namespace finance
