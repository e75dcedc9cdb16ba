// What follows each installment title: the card administration fee on it, and its settlement.
// An instant installment is settled at once: under cash-desk control each payment taken at the
// cash desk becomes a title of its own that replaces the installment title (which is then
// written off), otherwise the installment title itself is settled when the installation asks
// for it. A term title may be settled at once too; it goes to the day's invoicing log and gets
// the links of its pre-dated cheques. A settlement posts the finance type's movement, through a
// reconciled credit of the workstation's cash account when that type moves the bank.
#include "core/clock/marn_generic_server_date.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/Cls_FinanceMoviment_Inv_Hist.h"
#include "finance/engine/Cls_FinanceMoviment_TORE.h"
#include "invoicing/run/installment_split.h"
#include "invoicing/run/run_state.h"
#include "invoicing/run/title_settlement.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"

namespace invoicing {

namespace {

std::string first_text(db::Connection& conn, const char* sql, const std::string& key) {
  db::Recordset rs = conn.open(sql, {db::Value(key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

// The finance type that settles a title: its payment type's, else the series' cash type.
std::string settlement_type(db::Connection& conn, const RunState& s, const std::string& title) {
  const std::string own = first_text(conn,
                                     "SELECT p.acpa_baixa_mofi_fkey FROM Account_ToReceive t JOIN"
                                     " Account_Payment_Type p ON p.acpa_pkey = t.tore_acpa_fkey"
                                     " WHERE t.tore_pkey = $1",
                                     title);
  if (!own.empty()) return own;
  return first_text(conn, "SELECT seri_cash_mofi_fkey FROM Fiscal_Series WHERE seri_pkey = $1",
                    s.series);
}

// One payment taken at the cash desk becomes a title replacing the installment title; false
// when its title could not be made.
bool payment_title(RunState& s, db::Connection& conn, finance::Cls_FinanceMoviment_TORE& t,
                   const InstallmentTitle& installment, const Cls_CashDesk_Payment& p,
                   std::size_t position, vb::DateTime now) {
  const TitlePaymentType type = title_payment_type(conn, p.Acpa_Pkey);
  t.BancoPortador_Fkey.clear();
  t.Payment_Type_Fkey = Voq_Proc::ZeroFill(p.Acpa_Pkey, 3);
  t.Cash_Flow_Fkey = type.cafl.empty() ? s.first_text("vivi_cafl_fkey") : type.cafl;
  t.DataEmissao = title_date(now);
  t.DataImpressao = title_date(now);
  t.Observacao.clear();
  t.Stde_Fkey = "2";
  t.ValorEmissao = cut_cents(vb::Currency::from_double(p.Valor));
  const std::string order_number = vb::Trim(s.first_text("vivi_docu_numb"));
  t.Descricao = s.down_payment ? "SINAL PEDIDO " + order_number : "PARCELA RECEBIDA NO CAIXA";
  t.Documento = Voq_Proc::ZeroFill("R", 10);
  t.NumeroParcela = std::to_string(position);
  t.Cartao_Autorizacao = p.Cartao_Numero_Autorizacao_;
  t.Crca_Fkey = p.Crca_Pkey;
  t.Crdmg_ID = p.Crdmg_ID;
  t.Sequencia_Final = p.Cartao_Parcela_Final;
  t.DataVencimento = title_date(vb::DateAdd("d", p.Dias, vb::Now()));
  std::string key;
  try {
    if (!t.Add(false, key)) return false;
  } catch (const std::exception&) {
    return false;
  }
  s.titles.push_back(key);
  if (s.down_payment) s.down_payment_titles.push_back(key);
  finance::Cls_FinanceMoviment_Inv_Hist(conn).Add_ToReceive(key, s.document_key, false, s.series);

  std::string history = s.down_payment ? "SINAL EM " + type.name + " PEDIDO " + order_number
                                       : "RECEBIMENTO À VISTA EM " + type.name;
  if (!vb::Trim(p.Check_Pkey).empty()) {
    link_title_cheque(conn, p.Check_Pkey, key);
    history +=
        " - NUM: " +
        first_text(conn, "SELECT chec_docu_numb FROM Checks WHERE chec_pkey = $1", p.Check_Pkey);
  }
  record_renegotiation(conn, key, installment.key);
  const vb::Currency net = post_title_fee(conn, key, t.ValorEmissao, type.fee_type, type.fee_rate,
                                          kCashWalkFailedMessage);
  if (s.settle_instant && (p.Dias == 0 || s.settle_term)) {
    // Each payment is settled with its own payment type's finance type (the series' cash
    // type when it has none), which also decides whether the cash account is credited.
    settle_title(conn, key, net, settlement_type(conn, s, key), history,
                 {kCashWalkFailedMessage, kCashWalkFailedMessage});
  }
  return true;
}

// The instant installment paid at the cash desk: a title per payment, then the installment
// title written off for its whole value.
void settle_with_cash_desk(RunState& s, db::Connection& conn,
                           const finance::Cls_FinanceMoviment_TORE& installment_builder,
                           const InstallmentTitle& installment, vb::DateTime now) {
  // The payment titles start from the installment title's fields; a builder of their own keeps
  // their description, number and card data off the installments that follow.
  finance::Cls_FinanceMoviment_TORE t = installment_builder;
  bool any = false;
  for (std::size_t i = 0; i < s.payments.size(); ++i) {
    const Cls_CashDesk_Payment& p = *s.payments[i];
    if (!p.A_Vista) continue;
    any = true;
    if (!payment_title(s, conn, t, installment, p, i + 1, now)) {
      throw RunStop(kCashWalkFailedMessage);
    }
  }
  if (!any) throw RunStop(kCashWalkFailedMessage);
  if (!write_off_renegotiated(conn, installment.key, installment.value)) {
    throw RunStop(kWriteOffFailedMessage);
  }
}

}  // namespace

void settle_installment(RunState& s, finance::Cls_FinanceMoviment_TORE& t,
                        const InstallmentTitle& installment) {
  db::Connection& conn = Session().Connection();
  const vb::Currency net =
      post_title_fee(conn, installment.key, installment.value, installment.fee_type,
                     installment.fee_rate, kCardFeeFailedMessage);
  const vb::DateTime now = Marn_Generic::GetServerDate();
  if (installment.instant) {
    if (s.screen->cash_desk_control) {
      settle_with_cash_desk(s, conn, t, installment, now);
    } else if (s.settle_instant) {
      settle_title(conn, installment.key, net, settlement_type(conn, s, installment.key),
                   "BAIXA AUTOMÁTICA DE DUPLICATA À RECEBER À VISTA",
                   {kInstantSettlementFailedMessage, kInstantBankFailedMessage});
    }
    return;
  }
  if (s.settle_term) {
    const std::string type_name =
        first_text(conn,
                   "SELECT p.acpa_nome FROM Account_ToReceive t JOIN Account_Payment_Type p ON"
                   " p.acpa_pkey = t.tore_acpa_fkey WHERE t.tore_pkey = $1",
                   installment.key);
    settle_title(conn, installment.key, net, settlement_type(conn, s, installment.key),
                 type_name.empty() ? "RECEBIMENTO DE PARCELA A PRAZO"
                                   : "RECEBIMENTO DE PARCELA A PRAZO EM " + type_name,
                 {kTermSettlementFailedMessage, kTermSettlementFailedMessage});
  }
  finance::Cls_FinanceMoviment_Inv_Hist(conn).Add_ToReceive(installment.key, s.document_key, false,
                                                            s.series);
  for (const auto& p : s.payments) {
    if (!vb::Trim(p->Check_Pkey).empty() && p->Seto_Pkey == installment.seto_pkey) {
      link_title_cheque(conn, p->Check_Pkey, installment.key);
    }
  }
}

}  // namespace invoicing
