#include "fiscal/transparency/ibpt_table_store.h"

#include "core/session/session_context.h"
#include "platform/db/connection.h"

namespace fiscal {

db::Recordset ibpt_table_rows() {
  return Session().Connection().open(
      "SELECT ltra_codigo, ltra_codigo_ex, ltra_tipo, ltra_descricao,"
      " ltra_aliquota_federal_nacional, ltra_aliquota_federal_importado,"
      " ltra_aliquota_estadual, ltra_aliquota_municipal, ltra_vigencia_inicio,"
      " ltra_vigencia_fim, ltra_chave, ltra_versao, ltra_fonte, ltra_pkey"
      " FROM Tabela_Lei_Transparencia ORDER BY ltra_tipo, ltra_codigo, ltra_pkey");
}

void delete_ibpt_table() { Session().Connection().execute("DELETE FROM Tabela_Lei_Transparencia"); }

db::Recordset goods_for_ibpt_rates() {
  return Session().Connection().open(
      "SELECT prod_pkey, prod_fisc_clas, prod_trib_situ_a FROM Product"
      " WHERE prod_type = '2' AND prod_service = 0 ORDER BY prod_pkey");
}

}  // namespace fiscal
