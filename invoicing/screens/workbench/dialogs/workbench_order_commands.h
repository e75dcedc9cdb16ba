// The workbench's commands on a released order or a pending document that change how it will
// be invoiced: the series change ("&Alterar Série") and the redefinition of an order's payment
// terms ("&Redefinir Condição de Pagto"). The form hands the chosen record and its refreshes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/vb/datetime.h"

class Cls_CashDesk_Payment;

namespace invoicing::workbench {

inline constexpr const char* kSeriesLocked =
    "A situação atual do documento não permite mais que sua série seja alterada.";
inline constexpr const char* kConfirmPaymentChange =
    "Confirma alteração das condições de pagamento?";
inline constexpr const char* kOrderWithoutTotal =
    "O pedido não possui valor total. Não é possível redefinir sua condição de pagamento.";
inline constexpr const char* kClosingNotAvailable =
    "A tela de fechamento de venda não está disponível.";

struct SeriesContext {
  int page = 0;      // tabFaturamento_Solicitacao: 0 invoicing grid, 1 requests
  std::string key;   // the chosen row's order or document key; empty for none
  std::string kind;  // the row kind on page 0 ("P", "C", "S", "N", "NFE", "NFSE")
  std::function<void(const std::string& fiou_pkey, const std::string& group)> refresh_grid;
  std::function<void()> selection_changed;
  std::function<void()> reload_requests;
  // The series dialog for (order, document); true when a series was saved. Empty: the
  // workbench's frmFaturamento_AlterSerie.
  std::function<bool(const std::string& vivi_pkey, const std::string& fiou_pkey)> series_dialog;
};
void Alterar_Serie(const SeriesContext& ctx);

// One row the sale-closing dialog left in its cash or term grid.
struct PaymentRow {
  double value = 0;
  std::string payment_type;  // the grid cell; its first three characters are the key
  int days = 0;              // term rows
  vb::DateTime due;          // term rows
  std::shared_ptr<Cls_CashDesk_Payment> detail;  // cash rows: the card split, or none
};
struct ClosingRequest {
  std::string vivi_pkey, cust_pkey, sell_pkey;
  double total = 0, withheld = 0;
};
struct PaymentTermsContext {
  std::string order_key;  // the chosen row's order; empty for none
  std::function<void(const std::string& vivi_pkey)> reload_installments;  // Carregar_Parcelas
  // The sale-closing dialog on the order's installments: the rows left in its grids; false
  // when it closed without saving. Empty: not available yet.
  std::function<bool(const ClosingRequest& request, std::vector<PaymentRow>& cash,
                     std::vector<PaymentRow>& term)>
      closing_dialog;
};
void Redefinir_Pagamento(const PaymentTermsContext& ctx);

// Replaces the order's installments by the rows, cash first, each its share of the order
// total in percent; false when the order has no total or the sales order refused.
bool redefine_payment_terms(const std::string& vivi_pkey, const std::vector<PaymentRow>& cash,
                            const std::vector<PaymentRow>& term);

}  // namespace invoicing::workbench
