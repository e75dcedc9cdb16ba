#include "fiscal/saved_document/unit_map.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/db/connection.h"
#include "platform/db/procedure.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "stock/posting/Cls_Stock.h"

namespace mod_Fiscal {

namespace {

constexpr long kNoRecalculation = 20571;

double number_of(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  return v.is_null() ? 0 : v.to_double();
}

}  // namespace

void Gerar_Conversao_Unidade_Saida(const std::string& sFiou_Pkey) {
  db::Connection& conn = Session().Connection();
  db::Recordset rs = conn.open(
      "SELECT i.fiot_pkey, i.fiot_prod_unit, m.pucmp_dest_un, m.pucmp_orig_qty,"
      " m.pucmp_dest_qty FROM Fiscal_Document_Out_Item i"
      " JOIN Fiscal_Document_Out d ON d.fiou_pkey = i.fiot_fiou_fkey"
      " JOIN Product_Unit_Conversion_Out_Map m ON m.pucmp_cust_fkey = d.fiou_cust_fkey"
      " AND m.pucmp_prod_fkey = i.fiot_prod_fkey"
      " WHERE i.fiot_fiou_fkey = $1 ORDER BY i.fiot_pkey, m.pucmp_pkey",
      {db::Value(sFiou_Pkey)});
  stock::Cls_Stock stock;
  for (; !rs.EOF_(); rs.MoveNext()) {
    const std::string key =
        stock.SetConversion(core::trimmed(rs, "fiot_prod_unit"), number_of(rs, "pucmp_orig_qty"),
                            core::trimmed(rs, "pucmp_dest_un"), number_of(rs, "pucmp_dest_qty"));
    conn.execute("UPDATE Fiscal_Document_Out_Item SET fiot_pumc_fkey = $1 WHERE fiot_pkey = $2",
                 {db::Value(key), rs.Fields("fiot_pkey").Value()});
  }
}

void Duplicar_Nota(const std::string& sFiou_Pkey) {
  const NoteRecalculation& hook = Session().State<NoteRecalculation>();
  if (!hook.recalculate) {
    throw vb::RuntimeError(kNoRecalculation,
                           "O recálculo de notas fiscais não está disponível: a nota derivada "
                           "não foi gerada.",
                           "mod_Fiscal.Duplicar_Nota");
  }
  db::ProcedureCall call("sp_ZPT_Duplicar_Nota");
  call.input("@CHAVE_NOTA_ANTIGA", db::ParamType::VarChar, db::Value(sFiou_Pkey), 18)
      .output("@CHAVE_NOTA_NOVA", db::ParamType::VarChar, 18);
  call.execute(Session().Connection());
  const std::string new_key = vb::Trim(call.output_value("@CHAVE_NOTA_NOVA").text_or_empty());
  if (new_key.empty()) return;
  hook.recalculate(new_key, true);
}

void Mascarar_Nota(const std::string& sFiou_Pkey) {
  db::ProcedureCall call("sp_ZPT_Mascarar_Nota");
  call.input("@CHAVE_NOTA", db::ParamType::VarChar, db::Value(sFiou_Pkey), 18);
  call.execute(Session().Connection());
}

void Processar_Nota_Faturada(const std::string& sFiou_Pkey) {
  Gerar_Conversao_Unidade_Saida(sFiou_Pkey);
  if (Session().DatabaseUpper() != "ZPT") return;
  if (Marn_Generic::GetSetting("ZPT_DUPLICAR_NF_FATURAMENTO") == "1") Duplicar_Nota(sFiou_Pkey);
  if (Marn_Generic::GetSetting("ZPT_MASCARA_AUTOMATICA") == "1") Mascarar_Nota(sFiou_Pkey);
}

void install_note_recalculation(
    std::function<bool(const std::string& fiou_pkey, bool reajustar_icms)> recalculate) {
  Session().State<NoteRecalculation>().recalculate = std::move(recalculate);
}

}  // namespace mod_Fiscal
