// Whether sales orders may be invoiced together on one document: no voucher, one series, one
// customer (or, on a consumer invoice, one recipient chosen among them), one movement type, one
// payment condition and matching planned installments. The invoicing run asks it before it
// writes anything, and the workbench before it releases requests into invoicing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace invoicing {

// The message refusing the orders, "" when they may share one document. key_list gets the
// keys quoted and separated by ", "; recipient gets the company code and the customer chosen
// in `choose` (asked only for a consumer invoice of several customers), else "".
std::string joint_invoicing_refusal(const std::vector<std::string>& orders,
                                    const std::function<std::optional<std::string>()>& choose,
                                    std::string& recipient, std::string& key_list);

// The same check telling the user: a refusal ends the busy state, is shown (exclamation) and
// answers false.
bool Validar_Pedidos_Selecionados(const std::vector<std::string>& orders, std::string& recipient,
                                  std::string& key_list,
                                  const std::function<std::optional<std::string>()>& choose);

}  // namespace invoicing
