// What the voucher billing needs of the invoicing area: the voucher print, the receivable
// titles of the billed document (one per installment, the payment type's fee posted on it, and
// a title due today settled at once when the system is configured so) inside the billing's
// transaction, the split of the committed document by the branch's billing groups, and the
// invoice console of the documents billed from the vouchers of a code.
#include "invoicing/run/voucher_billing.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "finance/engine/Cls_FinanceMoviment.h"
#include "finance/engine/Cls_FinanceMoviment_TORE.h"
#include "invoicing/console/frmManutNF.h"
#include "invoicing/run/group_split.h"
#include "invoicing/run/run_state.h"
#include "invoicing/run/title_settlement.h"
#include "invoicing/slips/Mod_NotaFiscalOCX.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/convert.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"
#include "sales/vouchers/Cls_Buyer_Account.h"

namespace invoicing {
namespace {

std::string text_of(db::Connection& conn, const char* sql, const std::string& key) {
  db::Recordset rs = conn.open(sql, {db::Value(key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

void voucher_receivables(const sales::VoucherReceivables& r) {
  db::Connection& conn = Session().Connection();
  finance::Cls_FinanceMoviment finance(conn);
  finance::Cls_FinanceMoviment_TORE& t = finance.Account_ToReceive;
  const vb::DateTime now = Marn_Generic::GetServerDate();
  const std::string cash_flow_default = Marn_Generic::GetSetting("CASH_FLOW_DEFAULT");
  const std::string cash_mofi =
      text_of(conn, "SELECT seri_cash_mofi_fkey FROM Fiscal_Series WHERE seri_pkey = $1", r.series);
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
    vb::DateTime due = i.due;
    // Each row carries its own payment type and fee, none when it names none.
    std::string fee_code;
    vb::Currency fee_rate;
    std::string cash_flow = cash_flow_default;
    t.Payment_Type_Fkey = i.payment_type;
    if (!i.payment_type.empty()) {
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

}  // namespace

void install_voucher_billing() {
  sales::VoucherServices& s = sales::voucher_services();
  s.print = [](const std::string& key, bool zeroed) { Mod_NotaFiscalOCX::Print_Vale(key, zeroed); };
  s.receivables = voucher_receivables;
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
