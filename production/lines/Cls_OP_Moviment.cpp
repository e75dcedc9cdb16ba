#include "production/lines/Cls_OP_Moviment.h"

#include "core/data/marn_generic_sql.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "production/orders/op_sql.h"

namespace production {

namespace {
vb::DateTime date_of(const db::Recordset& rs, int field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? vb::DateTime{} : v.to_date();
}
}  // namespace

bool Cls_OP_Moviment::VoqLoad(const std::string& sProm_Pkey) {
  current_key_ = sProm_Pkey;
  db::Recordset rs = sql::conn().open(
      "SELECT prom_pror_fkey, prom_regi_date, prom_prev_date, prom_start_date, prom_qty,"
      " prom_qty_produzido, prom_qty_sequencia, prom_cuse_fkey, prom_memo, prom_tipo,"
      " prom_entrada_almx_moty_fkey, prom_saida_almx_moty_fkey, prom_lote_previsto"
      " FROM Production_Order_Moviment WHERE prom_pkey = $1",
      {db::Value(sProm_Pkey)});
  if (rs.EOF_()) return false;
  // NULL columns load as empty values.
  Pror_Pkey = core::text_of(rs, 0);
  Emissao = date_of(rs, 1);
  Previsao = date_of(rs, 2);
  Previsao_Inicio = date_of(rs, 3);
  SaldoProgramado = vb::Currency::from_double(sql::number(rs, 4));
  saldo_produzido_ = vb::Currency::from_double(sql::number(rs, 5));
  Sequencia = core::text_of(rs, 6);
  user_owner_ = core::text_of(rs, 7);
  Memo = core::text_of(rs, 8);
  Tipo = static_cast<long>(sql::number(rs, 9));
  moty_entrada_ = core::text_of(rs, 10);
  moty_saida_ = core::text_of(rs, 11);
  lote_previsto_ = core::trimmed(rs, 12);
  return true;
}

bool Cls_OP_Moviment::Has_Appointment(const std::string& sProm_Pkey) {
  const double count = sql::scalar_number(
      "SELECT COUNT(0) FROM Production_Order_Moviment_Detail WHERE prmd_prom_fkey = $1",
      {db::Value(sProm_Pkey)});
  return vb::Val(Marn_Generic::SqlNumber(db::Value(count), 2)) > 0;
}

}  // namespace production
