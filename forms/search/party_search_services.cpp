#include "forms/search/party_search_services.h"

#include "core/services/installed_service.h"
#include "core/session/session_context.h"

namespace forms::search {

namespace {

template <class F>
const F& require(const F& service, const char* what) {
  return core::require_installed(service, what, "o módulo de cadastros não foi iniciado",
                                 "PartySearchServices");
}

}  // namespace

PartySearchServices& party_search_services() { return Session().State<PartySearchServices>(); }

std::string customer_search_statement(const CustomerSearchRequest& request,
                                      std::vector<db::Value>& params) {
  return require(party_search_services().customer_statement, "A pesquisa de clientes")(request,
                                                                                       params);
}

db::Recordset load_customer_types() {
  return require(party_search_services().customer_types, "A lista de tipos de cliente")();
}

std::string customer_memo(const std::string& cust_pkey) {
  return require(party_search_services().customer_memo, "A observação do cliente")(cust_pkey);
}

std::string customer_address_line(const std::string& cust_pkey) {
  return require(party_search_services().customer_address_line, "O endereço do cliente")(cust_pkey);
}

namespace distributor {

db::Recordset load_distributor_types() {
  return require(party_search_services().distributor_types, "A lista de tipos de fornecedor")();
}

std::string distributor_search_statement(const DistributorSearchRequest& request,
                                         std::vector<db::Value>& params) {
  return require(party_search_services().distributor_statement, "A pesquisa de fornecedores")(
      request, params);
}

}  // namespace distributor

}  // namespace forms::search
