// The description of a party register, customers or suppliers: what tells the two apart where
// their records, browsers and mass changes otherwise work alike. The routines shared by both
// registers read it; everything a register has that the other lacks stays in its own files.
#pragma once

#include <string>
#include <string_view>

namespace registers::party {

struct PartyKind {
  const char* table;         // the register's table
  const char* prefix;        // its column prefix: `cust_` ...
  const char* key;           // its key column
  const char* card_form;     // the form whose rights allow creating, changing and deleting
  const char* contact_tag;   // `cont_tabl` of its contacts
  const char* crm_column;    // the column of `CRM_Follow_Up` naming one of its records
  const char* type_table;    // the table of its kinds of party
  const char* type_column;   // the register's column naming its kind, without the prefix
  const char* type_key;      // the kinds table's key
  const char* type_text;     // the kind's description
  const char* noun;          // what the user calls a record, in lower case: "cliente" ...
  const char* title_noun;    // the same capitalised, for titles
  const char* plural;        // several records: "clientes" ...
  const char* title_plural;  // the same capitalised
  const char* type_caption;  // the browser grid's caption of the kind of party

  // A column of the register's table: the prefix and the name.
  std::string column(std::string_view name) const {
    return std::string(prefix) + std::string(name);
  }
};

inline constexpr PartyKind kCustomers{
    .table = "Customer",
    .prefix = "cust_",
    .key = "cust_pkey",
    .card_form = "frmCustomer",
    .contact_tag = "Customer",
    .crm_column = "crmf_cust_fkey",
    .type_table = "Customer_Type",
    .type_column = "cuty_fkey",
    .type_key = "cuty_pkey",
    .type_text = "cuty_desc",
    .noun = "cliente",
    .title_noun = "Cliente",
    .plural = "clientes",
    .title_plural = "Clientes",
    .type_caption = "Tipo de Cliente",
};
inline constexpr PartyKind kSuppliers{
    .table = "Distributor",
    .prefix = "dist_",
    .key = "dist_pkey",
    .card_form = "frmDistributor",
    .contact_tag = "Distributor",
    .crm_column = "crmf_dist_fkey",
    .type_table = "Distributor_Type",
    .type_column = "dity_fkey",
    .type_key = "dity_pkey",
    .type_text = "dity_desc",
    .noun = "fornecedor",
    .title_noun = "Fornecedor",
    .plural = "fornecedores",
    .title_plural = "Fornecedores",
    .type_caption = "Tipo de Fornecedor",
};

}  // namespace registers::party
