// The NF-e command of the invoicing workbench: checks the selected outgoing document against
// its titles and the release request it came from, corrects a consumer document's recipient,
// numbers it, asks the NF-e module or the connector to generate and transmit it, reports the
// answer and refreshes the workbench, whose refresh reads the transmitter's returns.
//
// The workbench form supplies what only it has (the consumer dialog, the RPS print, its grid
// refresh) through install_nfe_request_hooks; without a refresh hook the document's branch
// return pass runs directly when the branch's transmitter is UniNFE.
#pragma once

#include <functional>
#include <string>

namespace fiscal::nfe {

// The recipient of an NFC-e as the consumer dialog shows and returns it.
struct ConsumerRecipient {
  bool legal_entity = false;
  std::string document;  // CNPJ, or the first 11 characters as a CPF
  std::string name;
};

struct NfeRequestHooks {
  // Prints the RPS of a service document with its bank slips.
  std::function<void(const std::string& fiou_pkey)> print_rps;
  // Refreshes the workbench's active list.
  std::function<void()> refresh;
};
void install_nfe_request_hooks(NfeRequestHooks hooks);

// The request of a document road: the subject and the program (1 NF-e module, 2 connector).
struct RequestRoute {
  std::string subject;
  int target = 2;
};
// By the branch's NF-e XML version ("NFE_XML_VERSAO") and its "ERP_NFE_XML_RT".
RequestRoute nfe_route(const std::string& xml_version, const std::string& xml_rt);
// By the series' NFS-e standard (trimmed); an empty subject for a standard the connector
// does not generate.
RequestRoute nfse_route(const std::string& standard);
// The seconds of the wait after an NF-e request from "ERP_FAT_UNINFE_SEND_TIME": 10 when
// empty, unreadable, zero or negative.
int send_wait_seconds(const std::string& setting);

// The workbench's refresh (cmdRefreshGrid_NF_Click): the installed hook, else the return pass
// of the branch when its transmitter is UniNFE.
void refresh_workbench(const std::string& site);

// frmFaturamento.Gerar_Transmitir_NFe for the document of the first selected row (its key;
// an empty key does nothing and says nothing).
void Gerar_Transmitir_NFe(const std::string& fiou_pkey);

}  // namespace fiscal::nfe
