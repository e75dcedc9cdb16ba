// The store of the tax authority's web-service addresses (NFe_Autorizador, NFe_WebService):
// the address of one service for a state, model, environment and emission type, and the rows
// the settings page lists and saves.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace fiscal::nfe_transmission {

// The services by the names of their layouts; the NFC-e's consumer addresses are looked up by
// state.
inline constexpr const char* kAutorizacao = "NFeAutorizacao4";
inline constexpr const char* kRetAutorizacao = "NFeRetAutorizacao4";
inline constexpr const char* kStatusServico = "NFeStatusServico4";
inline constexpr const char* kRecepcaoEvento = "NFeRecepcaoEvento4";
inline constexpr const char* kConsultaProtocolo = "NFeConsultaProtocolo4";
inline constexpr const char* kQrCode = "NFCeQRCode";
inline constexpr const char* kConsultaChave = "NFCeConsulta";

struct ServiceAddress {
  std::string authoriser;  // "SP", "SVRS", "SVC-AN" ...
  std::string url;
};

// The address of `service` for the issuer's state: its authoriser's, or with `emission_type`
// 6 and 7 the contingency service's (SVC-AN, SVC-RS; `nfau_contingencia` says which one serves
// the state). Raises std::runtime_error (Portuguese) naming what is
// missing when the table has no address.
ServiceAddress service_address(db::Connection& conn, const std::string& state,
                               const std::string& model, int environment, int emission_type,
                               const std::string& service);

struct WebServiceRow {
  std::string authoriser, model;
  int environment = 2;
  std::string service, url;
};

// Every address, ordered by authoriser, model, environment and service.
std::vector<WebServiceRow> web_service_rows(db::Connection& conn);
// Writes one address (inserted or replaced), committed with the caller's transaction. Raises
// std::invalid_argument (Portuguese) for an address that is not https (or http for the
// consumer's addresses) or an environment other than 1 and 2.
void save_web_service(db::Connection& conn, const WebServiceRow& row);

}  // namespace fiscal::nfe_transmission
