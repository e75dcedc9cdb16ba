#include "registers/party/party_services_install.h"

#include "core/services/default_registers.h"
#include "forms/search/party_search_services.h"
#include "registers/customer/customer_search_store.h"
#include "registers/customer/customer_store.h"
#include "registers/supplier/supplier_search_store.h"
#include "registers/supplier/supplier_store.h"

namespace registers {

void install_party_services() {
  forms::search::PartySearchServices& s = forms::search::party_search_services();
  s.customer_statement = &customer_search::statement;
  s.customer_types = &customer_search::types;
  s.customer_memo = &customer_search::memo;
  s.customer_address_line = &customer_search::address_line;
  s.distributor_statement = &supplier_search::statement;
  s.distributor_types = &supplier_search::types;
  core::default_registers().create_missing = [] {
    create_consumer_customer();
    supplier_record::create_issuer_supplier();
  };
}

}  // namespace registers
