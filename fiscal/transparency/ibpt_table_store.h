// The statements behind the IBPT table screen: the rows of Tabela_Lei_Transparencia as the list
// shows them, emptying the table, and the goods whose transparency-law rates are refreshed
// from it.
#pragma once

#include "platform/db/recordset.h"

namespace fiscal {

// Every row of the table: code, exception code, kind, description, the four rates, the
// validity dates, key, version, source and ltra_pkey, ordered by kind, code and key.
db::Recordset ibpt_table_rows();

// Deletes every row of the table.
void delete_ibpt_table();

// prod_pkey, prod_fisc_clas and prod_trib_situ_a of the goods (type '2', not services), ordered
// by key.
db::Recordset goods_for_ibpt_rates();

}  // namespace fiscal
