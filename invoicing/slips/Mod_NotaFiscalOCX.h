// Mod_NotaFiscalOCX: the slips the sales screens hand to the customer. The till-roll slip and
// the voucher go through report templates; a sales order or a budget also prints as
// fixed-column text sent to the slip printer's port, in the layout of the installation.
//
// Kinds: 1 a sales order (`Sell_Order`), 2 a budget (`Sell_Order_Budget`). The port slips
// answer whether the slip reached the port, so no caller reports a print that did not happen;
// a document that is not there prints nothing and answers false.
#pragma once

#include <string>

namespace Mod_NotaFiscalOCX {

// The till-roll slip of the order or budget, printed at once after the printer is confirmed.
void Print_Fita(int kind, const std::string& key);
// The preview of voucher `key` (`Buyer_Account`), its amounts as zero when `zeroed`. The
// installations VELMORUSK and TROSKANE print no voucher here.
void Print_Vale(const std::string& key, bool zeroed);
// The port slip in the layout of the installation's database: VELMORUSK layout 4, TROSKANE
// layout 5, TRELMO layout 3 in three copies, CALMIRO layout 2, any other layout 1. An empty
// port is this workstation's port of setting "SELLER_BUDGET_PORT".
bool Print_Pedido_Porta(int kind, const std::string& key, const std::string& port);

// The layouts: 1, 52 columns from column 5 (the default); 2, 32 columns; 3, 55 columns with
// the item codes; 4 and 5, 51 and 44 columns with the customer's own product codes and the
// payment term, on this workstation's port. Database errors of layouts 1 to 3 reach the
// caller; layouts 4 and 5 show them as "Erro na impressão: ...", sending nothing.
bool Print_Pedido_Porta_Layout1(int kind, const std::string& key, const std::string& port);
bool Print_Pedido_Porta_Layout2(int kind, const std::string& key, const std::string& port);
bool Print_Pedido_Porta_Layout3(int kind, const std::string& key, const std::string& port);
bool Print_Pedido_Porta_Layout4(int kind, const std::string& key);
bool Print_Pedido_Porta_Layout5(int kind, const std::string& key);
// The counter's 50-column receipt of one installation: layout 1 from the first column, fed
// fifteen lines past the tear-off edge, on this workstation's port.
bool Print_Pedido_Porta_Receipt50(int kind, const std::string& key);

// The counter-sale screen's "Imprimir_Fita" on a selected budget or sales order: the till-roll
// template when setting "ERP_FL_FITA_RPT_ORC" (budgets) or "ERP_FL_FITA_RPT_PV" (orders) is "1",
// else the port slip after the port is confirmed (a typed port becomes this workstation's),
// with "Sinal de impressão enviado com sucesso." only when it reached the port.
void Imprimir_Fita(int kind, const std::string& key);

}  // namespace Mod_NotaFiscalOCX
