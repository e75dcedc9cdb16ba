#include "invoicing/subforms/declaration_store.h"

#include "core/data/marn_generic_transaction.h"
#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "invoicing/subforms/store_fields.h"
#include "purchasing/inbound/audit/import_declaration_store.h"

namespace invoicing::subforms {

namespace {

db::Connection& conn() { return Session().Connection(); }

template <class T>
db::Value or_null(const std::optional<T>& v) {
  return v ? db::Value(*v) : db::Value::null();
}

std::optional<std::string> text_or_null(const db::Recordset& rs, const char* field) {
  const db::Value v = rs.Fields(field).Value();
  if (v.is_null()) return std::nullopt;
  return v.text_or_empty();
}

constexpr const char* kColumns =
    "ftdi_pkey, ftdi_fiot_fkey, ftdi_numero_di, ftdi_data_registro_di, ftdi_codigo_exportador,"
    " ftdi_data_desembaraco, ftdi_uf_desembaraco, ftdi_local_desembaraco, ftdi_vtrdi_id,"
    " ftdi_valor_AFRMM, ftdi_tipo_intermedio::text AS tipo, ftdi_adquirente_cnpj,"
    " ftdi_adquirente_uf FROM Fiscal_Document_Out_Item_DI";

Declaration read_declaration(const db::Recordset& rs) {
  Declaration d;
  d.key = core::trimmed(rs, "ftdi_pkey");
  d.item_key = core::trimmed(rs, "ftdi_fiot_fkey");
  d.number = core::trimmed(rs, "ftdi_numero_di");
  d.registered = date_of(rs, "ftdi_data_registro_di");
  d.exporter = core::trimmed(rs, "ftdi_codigo_exportador");
  d.cleared = date_of(rs, "ftdi_data_desembaraco");
  d.state = core::trimmed(rs, "ftdi_uf_desembaraco");
  d.place = core::trimmed(rs, "ftdi_local_desembaraco");
  d.route = core::trimmed(rs, "ftdi_vtrdi_id");
  d.afrmm = amount_of(rs, "ftdi_valor_AFRMM");
  d.import_form = core::trimmed(rs, "tipo");
  d.buyer_cnpj = text_or_null(rs, "ftdi_adquirente_cnpj");
  d.buyer_state = text_or_null(rs, "ftdi_adquirente_uf");
  return d;
}

void remove_additions(const std::string& ftdi_pkey) {
  conn().execute("DELETE FROM Fiscal_Document_Out_Item_DI_Adicoes WHERE diad_ftdi_fkey = $1",
                 {db::Value(ftdi_pkey)});
}

}  // namespace

std::vector<Declaration> declarations_of(const std::string& fiot_pkey) {
  std::vector<Declaration> out;
  for (db::Recordset rs = conn().open(
           std::string("SELECT ") + kColumns + " WHERE ftdi_fiot_fkey = $1 ORDER BY ftdi_pkey",
           {db::Value(fiot_pkey)});
       !rs.EOF_(); rs.MoveNext())
    out.push_back(read_declaration(rs));
  return out;
}

std::optional<Declaration> declaration(const std::string& ftdi_pkey) {
  db::Recordset rs = conn().open(std::string("SELECT ") + kColumns + " WHERE ftdi_pkey = $1",
                                 {db::Value(ftdi_pkey)});
  if (rs.EOF_()) return std::nullopt;
  return read_declaration(rs);
}

std::vector<Addition> additions_of(const std::string& ftdi_pkey) {
  std::vector<Addition> out;
  for (db::Recordset rs =
           conn().open("SELECT diad_numero_adicao, diad_codigo_fabricante, diad_valor_desconto,"
                       " diad_numero_drawback FROM Fiscal_Document_Out_Item_DI_Adicoes"
                       " WHERE diad_ftdi_fkey = $1 ORDER BY diad_sequencial_adicao, diad_pkey",
                       {db::Value(ftdi_pkey)});
       !rs.EOF_(); rs.MoveNext()) {
    const db::Value n = rs.Fields(0).Value();
    out.push_back({n.is_null() ? 0 : static_cast<long>(n.to_long()), core::trimmed(rs, 1),
                   amount_of(rs, "diad_valor_desconto"), core::trimmed(rs, 3)});
  }
  return out;
}

std::vector<std::string> transport_routes() { return purchasing::import::transport_routes(); }

std::string save_declaration(const Declaration& d, const std::vector<Addition>& additions) {
  Marn_Generic::TransactionScope tx("frm_ConsultaNotaFiscal_DI_Detail.cmdSalvar_Click()");
  const std::vector<db::Value> fields = {
      db::Value(d.item_key), db::Value(d.number),
      or_null(d.registered), db::Value(d.place),
      db::Value(d.state),    or_null(d.cleared),
      db::Value(d.exporter), db::Value(d.route),
      db::Value(d.afrmm),    d.import_form.empty() ? db::Value::null() : db::Value(d.import_form),
      or_null(d.buyer_cnpj), or_null(d.buyer_state)};
  std::string key = d.key;
  if (key.empty()) {
    db::Recordset rs = conn().open(
        "INSERT INTO Fiscal_Document_Out_Item_DI (ftdi_pkey, ftdi_fiot_fkey, ftdi_numero_di,"
        " ftdi_data_registro_di, ftdi_local_desembaraco, ftdi_uf_desembaraco,"
        " ftdi_data_desembaraco, ftdi_codigo_exportador, ftdi_vtrdi_id, ftdi_valor_AFRMM,"
        " ftdi_tipo_intermedio, ftdi_adquirente_cnpj, ftdi_adquirente_uf)"
        " VALUES (NEWID(), $1, $2, $3, $4, $5, $6, $7, $8, $9, $10::smallint, $11, $12)"
        " RETURNING ftdi_pkey",
        fields);
    key = core::text_of(rs, 0);
  } else {
    std::vector<db::Value> params = fields;
    params.push_back(db::Value(key));
    conn().execute(
        "UPDATE Fiscal_Document_Out_Item_DI SET ftdi_fiot_fkey = $1, ftdi_numero_di = $2,"
        " ftdi_data_registro_di = $3, ftdi_local_desembaraco = $4, ftdi_uf_desembaraco = $5,"
        " ftdi_data_desembaraco = $6, ftdi_codigo_exportador = $7, ftdi_vtrdi_id = $8,"
        " ftdi_valor_AFRMM = $9, ftdi_tipo_intermedio = $10::smallint,"
        " ftdi_adquirente_cnpj = $11, ftdi_adquirente_uf = $12 WHERE ftdi_pkey = $13",
        params);
  }
  remove_additions(key);
  int sequence = 1;
  for (const Addition& a : additions) {
    conn().execute(
        "INSERT INTO Fiscal_Document_Out_Item_DI_Adicoes (diad_pkey, diad_ftdi_fkey,"
        " diad_numero_adicao, diad_sequencial_adicao, diad_codigo_fabricante,"
        " diad_valor_desconto, diad_numero_drawback) VALUES (NEWID(), $1, $2, $3, $4, $5, $6)",
        {db::Value(key), db::Value(a.number), db::Value(sequence++), db::Value(a.maker),
         db::Value(a.discount), db::Value(a.drawback)});
  }
  tx.commit();
  return key;
}

void delete_declaration(const std::string& ftdi_pkey) {
  Marn_Generic::TransactionScope tx("frm_ConsultaNotaFiscal_DI.cmdRemover_Click()");
  remove_additions(ftdi_pkey);
  conn().execute("DELETE FROM Fiscal_Document_Out_Item_DI WHERE ftdi_pkey = $1",
                 {db::Value(ftdi_pkey)});
  tx.commit();
}

}  // namespace invoicing::subforms
