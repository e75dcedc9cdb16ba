// The dialogs the inbound document form opens that are built apart from it: the add-item
// dialog, the installments dialog, the CT-e reference dialog and the purchase-order choice.
// Each is installed in the session by its owner; while one is not installed the command that
// opens it tells the user the function is not available in this version.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace purchasing::inbound {

class frm_Fiscal_Document_In;

// What the add and change commands hand the add-item dialog. The dialog adds the item through
// the form's Insert_Item and repaints the grid itself.
struct ItemDialogRequest {
  std::string moty_pkey;  // the movement type to start on; empty: the dialog's own
  std::string dist_pkey;  // the issuer, when the issuer field shows one
  std::string cust_pkey;
  // Change: the row's values to start from (CFOP, product code, quantity, price and rates).
  bool change = false;
  std::string cfop, product_code;
  double qtde = 0, unitario = 0, icms = 0, red_icms = 0, ipi = 0;
};
using ItemDialog = std::function<void(frm_Fiscal_Document_In& form, const ItemDialogRequest&)>;

// The installments dialog on the form's document: it rewrites the form's installments list and
// their companions when confirmed.
using InstallmentsDialog = std::function<void(frm_Fiscal_Document_In& form)>;

// The CT-e reference dialog: the inbound (first) or outbound (second) key of the chosen
// document, nullopt when it was closed without a choice.
using CteReferenceDialog = std::function<std::optional<std::pair<std::string, std::string>>()>;

// The purchase-order choice on the form's document (its supplier and items).
using PurchaseOrderDialog = std::function<void(frm_Fiscal_Document_In& form)>;

struct InboundFormDialogs {
  ItemDialog item;
  InstallmentsDialog installments;
  CteReferenceDialog cte_reference;
  PurchaseOrderDialog purchase_orders;
};

// The session's dialogs (none installed in a fresh session).
InboundFormDialogs& inbound_form_dialogs();

// "A função "<caption>" não está disponível nesta versão."
std::string unavailable_text(const std::string& caption);

}  // namespace purchasing::inbound
