// How other screens reach the bank file exchange: the reception screen of a return file, in
// collection or SISPAG mode, opened fresh and shown modally.
#pragma once

#include <string>
#include <vector>

namespace finance::banking {

void open_return_file(bool sispag);
// The titles of one recorded CNAB file.
void show_cnab_file(const std::string& cnfi_pkey);
// The report of the CNAB files sent and received.
void open_cnab_reports();
// The CNAB parameters of the bank accounts.
void open_cnab_parameters();
// The boletos of the receivables marked on the title console (of several, those collected by
// the bank), the account chosen for the first serving the rest. With `by_mail` each is also
// written as a PDF and they go in one new mail of the desktop's mail client to the first
// customer's billing address, or, in the installation that has the connector mail them, title
// by title through the connector.
void print_boletos(const std::vector<std::string>& tore_keys, bool by_mail);
// One boleto; true when it was issued or printed.
bool print_boleto(const std::string& tore_pkey, std::string& bacc_pkey,
                  const std::string& export_folder);

// The collection remittance of the receivables marked on the title console.
void send_remittance(const std::vector<std::string>& tore_keys);

// The SISPAG remittance of the payables marked on the title console, in the console's order.
void send_sispag_remittance(const std::vector<std::string>& topa_keys);

}  // namespace finance::banking
