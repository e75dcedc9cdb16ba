// The conversion of a sales budget, wholly or in part, into a new sales order: the order's
// header copied from the budget, one order line per chosen budget line with the quantity
// chosen, the budget's installments and participants. What the order's save asks the user
// (the stock shortage) is asked first; then one transaction locks the budget, checks again
// that it may be converted and that no line goes past what is left of it, makes the products
// of the technical-sheet and composition lines, saves the order through Cls_Sell_Order, writes
// its total as the entry form counts it and its lines' commission bases, copies the
// production steps, records the pieces converted, clears the custom-made lines, and either
// deletes the budget (when the company asks so) or moves it to its closed or partial position
// with a history row. Another workstation converting the same budget is refused at once.
#pragma once

#include <functional>
#include <string>

class Cls_Sell_Order;

namespace sales::budgets {

// The choice for one budget line: true when it is chosen, with the quantity (pieces for a
// line with dimensions) and the length and width of one piece (0 when none).
using ChoiceOf =
    std::function<bool(const std::string& sebi_pkey, double& qty, double& length, double& width)>;

// The order header taken from the stored budget (number, branch, parties, freight, memos,
// delivery address, commissions). The registration date is the server's now.
void copy_header(const std::string& budget_key, Cls_Sell_Order& order);

// Appends to the order one line made from the budget line (no line when it is not found):
// its total measure from the dimensions, the ICMS-ST share of the quantity, the delivery
// date from the line's own date or its days.
void Copiar_Item_Orcamento(Cls_Sell_Order& order, const std::string& sebi_pkey, double qty,
                           double length, double width, const std::string& serial,
                           const std::string& product_key, const std::string& budget_key);

struct ConversionResult {
  bool ok = false;
  int items_added = 0;
  std::string order_key;
  bool closed = false;   // every line of the budget is now wholly converted
  bool deleted = false;  // the budget was deleted with the conversion
};

// What the conversion and its follow-ups call of other areas and installations, installed by
// their owners (session state); each is skipped while not installed.
struct ConversionServices {
  // The installation's bar codes of the new order's lines, inside the conversion.
  std::function<void(const std::string& vivi_pkey)> item_bar_codes;
  // Copies the budget's CRM events to the order.
  std::function<void(const std::string& sebu_pkey, const std::string& vivi_pkey)> copy_crm;
  // The delivery-date dialogs of an order (by key) and of the orders of one number split from
  // the order of the key (the installation's own dialog).
  std::function<void(const std::string& vivi_pkey)> delivery_dates;
  std::function<void(const std::string& docu_numb, const std::string& vivi_pkey)>
      delivery_dates_by_number;
  // The order's receivables made from its installments, without confirmation.
  std::function<void(const std::string& vivi_pkey)> generate_receivables;
};
ConversionServices& conversion_services();

// Converts the budget with the lines `choice` gives (see the file comment). Shows its own
// messages; `ok` false leaves nothing written. `owner` is the new order's owner (blank: the
// user).
ConversionResult Empenho(const std::string& budget_key, const ChoiceOf& choice,
                         const std::string& owner = {});

}  // namespace sales::budgets
