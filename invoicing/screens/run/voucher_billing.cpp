// What the voucher billing needs of the invoicing area: the voucher print, the receivable
// titles of the billed document (one per installment, the payment type's fee posted on it, and
// a title due today settled at once when the system is configured so) inside the billing's
// transaction, the split of the committed document by the branch's billing groups, and the
// invoice console of the documents billed from the vouchers of a code. Under cash-desk control
// the installments due at sight are paid at this workstation's open cash desk before the
// transaction, the post-dated cheques of the term ones are entered then too, and each payment
// at sight becomes a wallet title that replaces its installment's title.
#include "invoicing/screens/run/voucher_billing.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/recordset_fields.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/voq_proc_text.h"
#include "finance/cheques/cheque_dialogs.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/Cls_FinanceMoviment_Inv_Hist.h"
#include "finance/engine/Cls_FinanceMoviment_TORE.h"
#include "finance/settlement_desk/Cls_Payment.h"
#include "invoicing/run/group_split.h"
#include "invoicing/run/invoicing_run.h"
#include "invoicing/run/run_state.h"
#include "invoicing/run/title_settlement.h"
#include "invoicing/screens/console/frmManutNF.h"
#include "invoicing/slips/Mod_NotaFiscalOCX.h"
#include "invoicing/workbench/workbench_hooks.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/convert.h"
#include "platform/vb/dates.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/screens/vouchers/Cls_Buyer_Account.h"

namespace invoicing {
namespace {

std::string text_of(db::Connection& conn, const char* sql, const std::string& key) {
  db::Recordset rs = conn.open(sql, {db::Value(key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

using sales::VoucherPayments;
using sales::vouchers::BillingInstallment;

// An installment's label, which ties the payments and cheques taken for it to its title.
std::string installment_label(const BillingInstallment& i) { return std::to_string(i.number); }

// The payments taken at sight for the installment `installment` (its title `title`, of
// `value`): each becomes a wallet title of its own, logged with the document, with its cheque
// linked, its payment type's fee and, when it is money of today and the system settles at
// sight, settled at once; the installment's title is then written off by renegotiation. With no
// installment title (a document that makes no receivables) the wallet titles stand alone.
void renegotiate_at_sight(db::Connection& conn, const sales::VoucherReceivables& r,
                          finance::Cls_FinanceMoviment& finance, const std::string& installment,
                          const std::string& title, vb::Currency value,
                          const std::string& cash_mofi, vb::DateTime now) {
  finance::Cls_FinanceMoviment_TORE w = finance.Account_ToReceive;
  bool any = false;
  for (std::size_t k = 0; k < r.payments.size(); ++k) {
    const Cls_CashDesk_Payment& p = *r.payments[k];
    if (!p.A_Vista || p.Seto_Pkey != installment) continue;
    any = true;
    const TitlePaymentType type = title_payment_type(conn, p.Acpa_Pkey);
    std::string history = "RECEBIMENTO À VISTA EM " + type.name;
    w.BancoPortador_Fkey.clear();
    w.Payment_Type_Fkey = p.Acpa_Pkey;
    w.Cash_Flow_Fkey =
        type.cafl.empty() ? Marn_Generic::GetSetting("CASH_FLOW_DEFAULT") : type.cafl;
    w.CentroCusto_Fkey = Marn_Generic::GetSetting("ACCOUNT_DEFAULT");
    w.Cust_Fkey = r.customer;
    w.DataEmissao = title_date(now);
    w.DataImpressao = title_date(now);
    w.Observacao.clear();
    w.PlanoContas_Fkey = Marn_Generic::GetSetting("FLOW_ACCOUNT_DEFAULT");
    w.Stde_Fkey = "2";
    w.Tyde_Fkey = "2";
    w.Mofi_Fkey = Marn_Generic::GetSetting("SELLER_CODFIN_EMISSAO");
    w.ValorEmissao = round_cents(vb::Currency::from_double(p.Valor));
    w.Descricao = "TÍTULO RENEGOCIADO POR RECEBIMENTO EM CARTEIRA";
    w.Documento = Voq_Proc::ZeroFill("R", 10);
    w.Nota_Fkey.clear();
    w.NumeroParcela = std::to_string(k + 1);
    w.DataVencimento = title_date(vb::DateTime::from_day_number(now.day_number() + p.Dias));
    std::string wallet;
    if (!w.Add(false, wallet)) throw std::runtime_error(kCashWalkFailedMessage);
    finance.Invoice_History.Add_ToReceive(wallet, r.document, false, r.series);
    if (!vb::Trim(p.Check_Pkey).empty()) {
      link_title_cheque(conn, p.Check_Pkey, wallet);
      history +=
          " - NUM: " +
          text_of(conn, "SELECT chec_docu_numb FROM Checks WHERE chec_pkey = $1", p.Check_Pkey);
    }
    if (!title.empty()) record_renegotiation(conn, wallet, title);
    const vb::Currency net = post_title_fee(conn, wallet, w.ValorEmissao, type.fee_type,
                                            type.fee_rate, kCashWalkFailedMessage);
    if (p.Dias == 0 && r.settle_at_sight)
      settle_title(conn, wallet, net, cash_mofi, history,
                   {kCashWalkFailedMessage, kCashWalkFailedMessage});
  }
  if (title.empty()) return;
  if (!any) throw std::runtime_error(kCashWalkFailedMessage);
  if (!write_off_renegotiated(conn, title, value)) throw std::runtime_error(kWriteOffFailedMessage);
}

void voucher_receivables(const sales::VoucherReceivables& r) {
  db::Connection& conn = Session().Connection();
  finance::Cls_FinanceMoviment finance(conn);
  finance::Cls_FinanceMoviment_TORE& t = finance.Account_ToReceive;
  const vb::DateTime now = Marn_Generic::GetServerDate();
  const std::string cash_flow_default = Marn_Generic::GetSetting("CASH_FLOW_DEFAULT");
  const std::string cash_mofi =
      text_of(conn, "SELECT seri_cash_mofi_fkey FROM Fiscal_Series WHERE seri_pkey = $1", r.series);
  if (r.desk_payments_only) {
    for (const sales::vouchers::BillingInstallment& i : r.installments)
      renegotiate_at_sight(conn, r, finance, installment_label(i), "", {}, cash_mofi, now);
    return;
  }
  // Titles are kept to the cent: each share is rounded to it and the last installment takes
  // what the others leave, so the titles add up to the net amount.
  vb::Currency given;
  int n = 0;
  for (const sales::vouchers::BillingInstallment& i : r.installments) {
    ++n;
    const vb::Currency value =
        n == static_cast<int>(r.installments.size())
            ? r.net - given
            : vb::Currency::from_double(
                  vb::round_half_away(r.net.to_double() * vb::truncate_to(i.percent, 2) / 100, 2));
    given = given + value;
    t.BancoPortador_Fkey.clear();
    t.CentroCusto_Fkey = Marn_Generic::GetSetting("ACCOUNT_DEFAULT");
    t.Cust_Fkey = r.customer;
    t.DataEmissao = title_date(now);
    t.DataImpressao = title_date(now);
    t.Descricao = "TÍTULO GERADO MEDIANTE FECHAMENTO DE VALE";
    t.Documento = "0000000000";
    t.Mofi_Fkey = Marn_Generic::GetSetting("SELLER_CODFIN_EMISSAO");
    t.NumeroParcela = fmt::format("{:04d}", n);
    t.Observacao.clear();
    t.Nota_Fkey = r.document;
    t.PlanoContas_Fkey = Marn_Generic::GetSetting("FLOW_ACCOUNT_DEFAULT");
    const bool due_today = i.due.day_number() == now.day_number();
    // Under cash-desk control the title due today is paid at the cash desk: it takes the
    // wallet payment type, and the fees are those of the payments that replace it.
    const bool at_desk = due_today && r.cash_desk;
    vb::DateTime due = i.due;
    // Each row carries its own payment type and fee, none when it names none.
    std::string fee_code;
    vb::Currency fee_rate;
    std::string cash_flow = cash_flow_default;
    t.Payment_Type_Fkey = i.payment_type;
    if (at_desk) {
      db::Recordset p = conn.open(
          "SELECT acpa_pkey, acpa_cafl_fkey FROM Account_Payment_Type WHERE acpa_carteira = 1"
          " ORDER BY acpa_pkey LIMIT 1");
      t.Payment_Type_Fkey = p.EOF_() ? std::string() : core::trimmed(p, "acpa_pkey");
      if (!p.EOF_() && !core::trimmed(p, "acpa_cafl_fkey").empty())
        cash_flow = core::trimmed(p, "acpa_cafl_fkey");
    } else if (!i.payment_type.empty()) {
      db::Recordset p = conn.open(
          "SELECT acpa_taxa_mofi_fkey, trunc(COALESCE(acpa_taxa_percentual, 0), 2) AS perc,"
          " COALESCE(acpa_embute_compensacao, 0) <> 0 AS moves, COALESCE(acpa_dias_compensacao,"
          " 0) AS days, acpa_cafl_fkey FROM Account_Payment_Type WHERE acpa_pkey = $1",
          {db::Value(i.payment_type)});
      if (!p.EOF_()) {
        fee_code = core::trimmed(p, "acpa_taxa_mofi_fkey");
        fee_rate = p.Fields("perc").Value().to_currency();
        if (p.Fields("moves").Value().to_bool())
          due =
              vb::DateTime::from_day_number(due.day_number() + p.Fields("days").Value().to_long());
        if (!core::trimmed(p, "acpa_cafl_fkey").empty())
          cash_flow = core::trimmed(p, "acpa_cafl_fkey");
      }
    }
    t.DataVencimento = title_date(due);
    t.Cash_Flow_Fkey = cash_flow;
    t.ValorEmissao = value;
    t.Tyde_Fkey = "2";
    t.Stde_Fkey = r.settle_at_sight ? "42" : "2";
    std::string title;
    if (!t.Add(false, title))
      throw std::runtime_error(
          "Não foi possível gerar todas as duplicatas! Contacte o suporte técnico.");
    const vb::Currency balance = post_title_fee(
        conn, title, value, fee_code, fee_rate,
        "Não foi possível gerar o movimento de Taxa Administrativa em uma das parcelas.");
    if (!due_today) {
      finance.Invoice_History.Add_ToReceive(title, r.document, false, r.series);
      for (const auto& p : r.payments)
        if (!vb::Trim(p->Check_Pkey).empty() && p->Seto_Pkey == installment_label(i))
          link_title_cheque(conn, p->Check_Pkey, title);
      continue;
    }
    if (at_desk) {
      renegotiate_at_sight(conn, r, finance, installment_label(i), title, balance, cash_mofi, now);
      continue;
    }
    if (r.settle_at_sight)
      settle_title(conn, title, balance, cash_mofi,
                   "BAIXA AUTOMÁTICA DE DUPLICATA À RECEBER À VISTA",
                   {"Não foi possível gerar o movimento de baixa na duplicata À Vista! Contacte o"
                    " suporte técnico.",
                    "Não foi possível gerar o movimento bancário para a baixa da duplicata À "
                    "Vista! Contacte o suporte técnico."});
  }
}

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
}

void drop_cheques(const VoucherPayments& payments) {
  db::Connection& conn = Session().Connection();
  for (const auto& p : payments)
    if (!vb::Trim(p->Check_Pkey).empty())
      conn.execute("DELETE FROM Checks WHERE chec_pkey = $1", {db::Value(p->Check_Pkey)});
}

// The payments of the billing at this workstation's open cash desk, taken before the billing's
// transaction: each installment due at sight for its share of `total` (all in money, or
// through the payment options when the receipt is classified), and the post-dated cheques of
// each term installment whose payment type takes them. Nothing, with the cheques entered so
// far deleted again, when the desk is closed or the user gives up.
std::optional<VoucherPayments> voucher_cash_payments(
    vb::Currency total, const std::vector<BillingInstallment>& installments) {
  const WorkbenchCashDeskServices& desk = workbench_cash_desk_services();
  if (!desk.IsOpen_Cash || !desk.OpenCash) {
    warn(kCashDeskUnavailableMessage);
    return std::nullopt;
  }
  if (desk.IsOpen_Cash().empty()) {
    warn("Este recurso requer abertura prévia de caixa para ser utilizado.");
    return std::nullopt;
  }
  std::string bound;
  // The cash desk says why it may not take the payment (user not a cashier, workstation
  // without a cash account).
  if (!desk.OpenCash(bound)) return std::nullopt;
  db::Connection& conn = Session().Connection();
  VoucherPayments payments;
  try {
    const bool close_fast = !boolean_setting("SELLER_CLASSIFICAR_RECEBIMENTO");
    finance::Cls_Payment cashier;
    cashier.CashDesk_Pkey(bound);
    for (const BillingInstallment& i : installments) {
      const vb::Currency share = round_cents(
          vb::Currency::from_double(total.to_double() * vb::truncate_to(i.percent, 2) / 100));
      if (i.days == 0) {
        const bool paid = close_fast ? cashier.SetPayment_Money(share, payments)
                                     : cashier.ShowPayment_SellOrder(share, payments);
        if (!paid) {
          if (close_fast)
            warn("Não há tipo de pagamento em dinheiro cadastrado: nada foi faturado.");
          drop_cheques(payments);
          return std::nullopt;
        }
        // The payments taken now belong to this installment.
        for (const auto& p : payments)
          if (p->A_Vista && p->Seto_Pkey.empty()) p->Seto_Pkey = installment_label(i);
        continue;
      }
      db::Recordset rs = conn.open(
          "SELECT COALESCE(acpa_cheque_pre, 0) <> 0 FROM Account_Payment_Type WHERE acpa_pkey = $1",
          {db::Value(i.payment_type)});
      if (rs.EOF_() || !rs.Fields(0).Value().to_bool()) continue;
      const finance::cheques::PreDatedChequesDialog& dialog =
          finance::cheques::predated_cheques_dialog();
      if (!dialog) {
        warn(kChequeDialogUnavailableMessage);
        drop_cheques(payments);
        return std::nullopt;
      }
      // The cheques are registered only when the entry is confirmed; a cancelled entry bills
      // nothing, since the installment would be left without them.
      const std::optional<std::vector<std::string>> cheques = dialog(i.due, share);
      if (!cheques) {
        drop_cheques(payments);
        return std::nullopt;
      }
      for (const std::string& cheque : *cheques) {
        auto p = std::make_shared<Cls_CashDesk_Payment>();
        p->Acpa_Pkey = i.payment_type;
        p->Seto_Pkey = installment_label(i);
        p->Valor = share.to_double();
        p->Check_Pkey = cheque;
        p->Dias = -1;
        p->A_Vista = false;
        payments.push_back(p);
      }
    }
  } catch (const std::exception& e) {
    drop_cheques(payments);
    warn(e.what());
    return std::nullopt;
  }
  return payments;
}

}  // namespace

void install_voucher_billing() {
  sales::VoucherServices& s = sales::voucher_services();
  s.print = [](const std::string& key, bool zeroed) { Mod_NotaFiscalOCX::Print_Vale(key, zeroed); };
  s.receivables = voucher_receivables;
  s.cash_payments = voucher_cash_payments;
  s.drop_cheques = drop_cheques;
  s.cash_desk_open = [] {
    const WorkbenchCashDeskServices& desk = workbench_cash_desk_services();
    return desk.IsOpen_Cash && !desk.IsOpen_Cash().empty();
  };
  s.split_groups = [](std::string& document) { Processar_Grupo(document); };
  s.issued_documents = [](const std::string& code) {
    Forms().unload<frmManutNF>();
    frmManutNF& console = Forms().get<frmManutNF>();
    console.Load();
    console.txtVale.SetText(code);
    console.dtrPeriodo.SetStartDate(std::nullopt);
    console.Show();
    console.cmdRefreshGrid_Click();
  };
}

}  // namespace invoicing
