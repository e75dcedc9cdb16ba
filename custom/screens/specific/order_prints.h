// The sales order prints of the installations, for the order commands of the standard screens:
// the order by installation, currency and branch country (in the Quenda firm's database also
// its technical reserve and trade bills, or all of them exported as PDF files), its second
// model, its hand-over to the digital-signature service, and the trade bills of receivables
// with their amounts in words. The program's start installs them as sales::OrderPrintServices.
#pragma once

#include <string>
#include <vector>

namespace custom::Mod_Specific_Customer {

// The database of the Quenda firm's own branch of the prints.
inline constexpr const char* kQuendaMainDatabase = "QUENDA_TAVREL";

// Previews the order (export false) or, in the Quenda database, writes it and its trade bills
// as "PV_<number>.PDF" and "DUP_<number>.PDF" into a folder of the user's private temporary
// folder named after the order number, emptied first; `folder` receives it (with its "/").
// An order that is not found prints nothing and says so.
void Imprimir_Pedido(const std::string& order_key, bool export_pdf, std::string& folder);
void Imprimir_Pedido_Modelo_2(const std::string& order_key);
// Exports the order and sends the folder, the key and the number to the connector
// ("D4SIGN_SEND"); nothing is sent when the order file was not written.
void Enviar_Assinatura_Digital(const std::string& order_key);

// Writes each receivable's amount in words (`tore_extenso`, all in one transaction), then
// previews their trade bills or writes "DUP_<number>.PDF" into `folder`.
void Imprimir_Duplicata(const std::vector<std::string>& receivables, bool export_pdf,
                        const std::string& folder, const std::string& order_number);
// The same for every receivable of the order on the third parties' template; nothing without
// any.
void Imprimir_Duplicatas_Terceiros(const std::string& order_key);

// The order number as a file name: every "." becomes "_".
std::string number_file_form(const std::string& number);

}  // namespace custom::Mod_Specific_Customer

namespace custom {

// Installs the prints above in sales::order_print_services().
void install_order_prints();

}  // namespace custom
