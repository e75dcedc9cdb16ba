#include "finance/settlement_desk/Cls_Payment.h"

#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace finance {

namespace {
struct PaymentState {
  PaymentOptionEntry option;
};
}  // namespace

PaymentOptionEntry& payment_option_entry() { return Session().State<PaymentState>().option; }

void Cls_Payment::require_cashdesk(const char* member) const {
  if (cashdesk_.empty())
    throw vb::RuntimeError(-1, "Propriedade obrigatória CASHDESK não foi especificada",
                           std::string("Cls_Payment.") + member);
}

bool Cls_Payment::SetPayment_Money(vb::Currency amount, CashDeskPayments& payments) {
  require_cashdesk("SetPayment_Money");
  db::Recordset rs = Session().Connection().open(
      "SELECT acpa_pkey FROM Account_Payment_Type WHERE acpa_dinheiro = 1 ORDER BY acpa_pkey"
      " LIMIT 1");
  const std::string type =
      rs.EOF_() ? std::string() : vb::Trim(rs.Fields(0).Value().text_or_empty());
  if (type.empty()) return false;
  auto p = std::make_shared<Cls_CashDesk_Payment>();
  p->Acpa_Pkey = type;
  p->Valor = amount.to_double();
  p->Dias = 0;
  p->A_Vista = true;
  payments.push_back(std::move(p));
  return true;
}

bool Cls_Payment::ShowPayment_SellOrder(vb::Currency amount, CashDeskPayments& payments) {
  require_cashdesk("ShowPayment_SellOrder");
  const PaymentOptionEntry& entry = payment_option_entry();
  if (!entry) return false;
  std::optional<CashDeskPayments> chosen = entry(amount, payments);
  if (!chosen) return false;
  payments = std::move(*chosen);
  return true;
}

}  // namespace finance
