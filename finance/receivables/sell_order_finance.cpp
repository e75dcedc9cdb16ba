#include "finance/receivables/sell_order_finance.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/Cls_FinanceMoviment_TOPA.h"
#include "finance/engine/Cls_FinanceMoviment_TORE.h"
#include "platform/db/connection.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/order_entry_services.h"
#include "sales/sell_orders/sell_order_services.h"

namespace finance {
namespace {

std::string day_text(const vb::DateTime& d) {
  return fmt::format("{:02}/{:02}/{:04}", d.day(), d.month(), d.year());
}

// A setting's value, or its default when the database has none.
std::string setting_or(const char* key, const char* fallback) {
  const std::string v = vb::Trim(Marn_Generic::GetSetting(key));
  return v.empty() ? fallback : v;
}

// One title of an order's technical-reserve offset: settled through the bank account of the
// setting for its liquid value cut to cents, money in for the receivable and out for the
// payable.
bool settle_offset_title(db::Connection& conn, Cls_FinanceMoviment& fm, int title_type,
                         db::Recordset& title) {
  const std::string document = vb::Trim(title.Fields(2).Value().text_or_empty());
  const vb::Currency value = vb::Currency::from_double(vb::truncate_to(
      title.Fields(1).Value().is_null() ? 0 : title.Fields(1).Value().to_double(), 2));
  BankMovement b;
  b.bConciliado = true;
  b.sDataBase = conn.server_now();
  b.sBacc_Fkey = setting_or("VIVI_RT_CONTA_BANCO", "010001");
  b.sDocumento = document;
  b.cValor = value;
  b.Natureza = title_type == 2 ? 1 : 2;
  b.sHistorico =
      "BAIXA REF. DOCTO " + document + " - " + vb::Trim(title.Fields(4).Value().text_or_empty());
  std::string bank_key;
  if (!fm.Add_Bank_Moviment(b, bank_key)) return false;
  TitleMovement m;
  m.MovimentType = title_type;
  m.FinanceCode = setting_or("VIVI_RT_CODIGO_FINANCEIRO", "010005");
  m.AccountPkey = vb::Trim(title.Fields(0).Value().text_or_empty());
  m.BankMovimentPkey = bank_key;
  m.Value = value;
  m.Memo = "DESCONTADO NO PV " + vb::Trim(title.Fields(3).Value().text_or_empty());
  m.DateOperation = conn.server_now().date_part();
  return fm.Add_Account_Moviment(m, false);
}

// What the order entry's customer pick warns of.
void install_order_entry_finance() {
  sales::OrderEntryServices& e = sales::order_entry_services();
  e.customer_overdue = [](const std::string& cust, long days) {
    bool overdue = false;
    return Cls_FinanceMoviment(Session().Connection()).HasAccount_Pendent(2, cust, overdue, days) &&
           overdue;
  };
  e.customer_credit_balance = [](const std::string& cust) {
    std::string account;
    return Cls_FinanceMoviment(Session().Connection()).GetSaldo_Credito(cust, "", account);
  };
  e.customer_post_dated_cheques =
      [](const std::string& cust) -> std::optional<std::pair<double, long>> {
    double total = 0;
    long count = 0;
    if (!Cls_FinanceMoviment(Session().Connection()).Get_Cheque_Predatado(cust, total, count))
      return std::nullopt;
    return std::make_pair(total, count);
  };
  e.customer_returned_cheques = [](const std::string& cust, const std::string& position) {
    db::Recordset rs = Session().Connection().open(
        "SELECT SUM(tore_valu_liqu) FROM Account_ToReceive WHERE tore_cust_fkey = $1"
        " AND tore_acpo_fkey = $2",
        {db::Value(cust), db::Value(position)});
    const db::Value v = rs.Fields(0).Value();
    return v.is_null() ? 0.0 : vb::truncate_to(v.to_double(), 2);
  };
}

}  // namespace

void install_sell_order_finance() {
  install_order_entry_finance();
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
    topa.Payment_Type_Fkey = p.payment_type_fkey;
    topa.Auditado = false;
    topa.Vivi_Fkey = p.vivi_fkey;
    std::string key;
    return topa.Add(false, key);
  };
  s.offset_technical_reserve = [](db::Connection& conn, const std::string& vivi_pkey) {
    Cls_FinanceMoviment fm(conn);
    db::Recordset receivable = conn.open(
        "SELECT t.tore_pkey, t.tore_valu_liqu, t.tore_docu_numb, o.vivi_docu_numb, c.cust_alia"
        " FROM Account_ToReceive t JOIN Sell_Order o ON o.vivi_pkey = t.tore_vivi_fkey"
        " JOIN Customer c ON c.cust_pkey = t.tore_cust_fkey WHERE t.tore_vivi_fkey = $1"
        " AND t.tore_acpa_fkey = '007' ORDER BY t.tore_pkey LIMIT 1",
        {db::Value(vivi_pkey)});
    if (receivable.EOF_() || !settle_offset_title(conn, fm, 2, receivable)) return false;
    db::Recordset payable = conn.open(
        "SELECT t.topa_pkey, t.topa_valu_liqu, t.topa_docu_numb, o.vivi_docu_numb, d.dist_alia"
        " FROM Account_ToPay t JOIN Sell_Order o ON o.vivi_pkey = t.topa_vivi_fkey"
        " JOIN Distributor d ON d.dist_pkey = t.topa_dist_fkey WHERE t.topa_vivi_fkey = $1"
        " AND t.topa_acpa_fkey = '020' ORDER BY t.topa_pkey LIMIT 1",
        {db::Value(vivi_pkey)});
    return !payable.EOF_() && settle_offset_title(conn, fm, 1, payable);
  };
}

}  // namespace finance
