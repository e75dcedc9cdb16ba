// The routines of the Quenda installation that build its work tables: the orders available for
// delivery, and the profitability of the sales orders valued at the day of the sale, with the
// present-value functions it uses. The program's start installs them as the sales area's
// QuendaServices (install_specific_services of specific_install.h), and the last kardex cost
// of two other installations as the industrialization item's cost.
#pragma once

#include <string>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"
#include "sales/sell_orders/quenda_services.h"

namespace custom::Mod_Specific_Customer {

// `amount` due on `due` brought to the day `sale` at the monthly rate (percent): divided by
// (1 + rate / 100) ^ (n / m), n the days from the sale to the due day (negative before it) and m
// the days of the month that ends on the due day (from the same day one month earlier, the
// last day of a shorter month). Times of day are ignored.
double DiscountToSale(double amount, const vb::DateTime& due, const vb::DateTime& sale,
                      double monthly_rate);

// The present value of an item's share of the receivables of its order number; the item total
// when that comes to 0.
double Valor_Presente_Venda(const std::string& order_key, double item_total, double order_value,
                            const vb::DateTime& sale, double monthly_rate);
// The present value of the technical-reserve payables of the order's number; 0 without any.
double Valor_Presente_RT(const std::string& order_key, const vb::DateTime& sale,
                         double monthly_rate);
// The present value of the instalments of the payment condition with their charges, counted
// from `base`; the purchase total when that comes to 0 (no condition, no instalments).
double Valor_Presente_Compra(const std::string& condition, double purchase_total,
                             const vb::DateTime& base, double monthly_rate, double charges,
                             const vb::DateTime& sale);

// Rebuilds the delivery-availability table (see sales::QuendaServices).
void Gerar_Report_Disp_Entrega(const vb::DateTime& first, const vb::DateTime& last,
                               const std::string& branch, const sales::WorkProgress& progress);
// Rebuilds the profitability rows of the period's orders. Every user's run removes the rows of
// items gone or cancelled; only the users the setting "QUENDA_RENTAB_USUARIOS" lists rebuild.
// Each item, and each split between two sellers, is written in a transaction of its own.
void Gerar_Report_Rentabilidade(const sales::ProfitabilityRequest& request,
                                const sales::WorkProgress& progress);

// In the firm's main database ("QUENDA_TAVREL"), inside the budget conversion's transaction:
// the new order's number takes the branch as a suffix (0000001234 of branch 010 becomes
// 1234.10), the installation's procedure "sp_QUENDA_Pegar_Filial_Faturamento" is run with it
// when the database has one, and each disposable item (family of "PROD_DESCARTAVEL_FAL3")
// still under a provisional "PD-" or "SERV-" code gets its definitive code, on the item and on
// the product. Elsewhere it does nothing.
void Gerar_Codigo_Barras_Itens(const std::string& order_key);

// The cost of the product's newest kardex entry among the movement types the setting
// "TROSKANE_MOTY_ULT_CUSTO_KARDEX" lists (keys separated by "|"), in `warehouse` or, when it is
// empty, in any warehouse; 0 without one.
vb::Currency Get_Ultimo_Custo_Kardex(const std::string& product, const std::string& warehouse);

}  // namespace custom::Mod_Specific_Customer
