// The store of an outgoing item's import declarations (Fiscal_Document_Out_Item_DI) and their
// additions (Fiscal_Document_Out_Item_DI_Adicoes): the list of an item, one declaration with
// its additions, the transport routes, a save and a deletion. A declaration and its additions
// are written or removed in one transaction, so a failure never leaves a declaration with half
// of its additions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/vb/currency.h"
#include "platform/vb/datetime.h"

namespace invoicing::subforms {

struct Declaration {
  std::string key;  // empty for a new declaration
  std::string item_key, number, exporter, place, state, route;
  std::optional<vb::DateTime> registered, cleared;
  vb::Currency afrmm;
  std::string import_form;                             // "1", "2", "3" or empty
  std::optional<std::string> buyer_cnpj, buyer_state;  // NULL when not given
};

struct Addition {
  long number = 0;
  std::string maker;
  vb::Currency discount;
  std::string drawback;
};

// The item's declarations, in key order.
std::vector<Declaration> declarations_of(const std::string& fiot_pkey);
// One declaration; nullopt when it does not exist.
std::optional<Declaration> declaration(const std::string& ftdi_pkey);
// Its additions in their saved order.
std::vector<Addition> additions_of(const std::string& ftdi_pkey);

// The transport routes above code 0, by code, as "<code> - <name>".
std::vector<std::string> transport_routes();

// Inserts (empty key: a new key from the server) or updates the declaration and replaces its
// additions, numbered 1, 2, 3 … in the given order, each with a new key; one transaction.
// Returns the declaration's key.
std::string save_declaration(const Declaration& d, const std::vector<Addition>& additions);
// Removes the declaration with its additions, in one transaction.
void delete_declaration(const std::string& ftdi_pkey);

}  // namespace invoicing::subforms
