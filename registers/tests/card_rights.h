// The rights a test user holds on a register's card: one rights row on the card's menu item
// with the letters given (H enabled, I insert, E edit, D delete, P print), replacing any the
// user held on that card. A user not stored yet is stored first.
#pragma once

#include <string>

#include "platform/db/connection.h"

namespace registers_test {

struct Card {
  const char* form;
  const char* menu_item;
};

inline constexpr Card kCustomerCard{"frmCustomer", "MNU_CADASTRO_CLIENTES"};
inline constexpr Card kSupplierCard{"frmDistributor", "MNU_CADASTRO_FORNECEDORES"};
inline constexpr Card kMovementTypeCard{"frmTipoMovimento", "MNU_CADASTRO_TIPO_MOVIMENTO"};

inline void set_card_rights(db::Connection& conn, const std::string& user, const Card& card,
                            const std::string& letters) {
  conn.execute(
      "INSERT INTO VOQ_User (cuse_pkey, cuse_alia, cuse_desc) VALUES ($1, $1, $1)"
      " ON CONFLICT DO NOTHING",
      {db::Value(user)});
  conn.execute("DELETE FROM VOQ_Rights WHERE voqr_cuse_fkey = $1 AND voqr_form_name_cadastro = $2",
               {db::Value(user), db::Value(card.form)});
  conn.execute(
      "INSERT INTO VOQ_Rights (voqr_cuse_fkey, voqr_msch_fkey, voqr_tag, voqr_form_name_cadastro)"
      " VALUES ($1, $2, $3, $4)",
      {db::Value(user), db::Value(card.menu_item), db::Value(letters), db::Value(card.form)});
}

}  // namespace registers_test
