#include "registers/supplier/supplier_store.h"

#include <stdexcept>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/recordset_fields.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/vb/strings.h"
#include "registers/supplier/Cls_Distributor.h"
#include "security/rights/record_rights.h"

namespace registers::supplier_record {
namespace {

db::Connection& conn() { return Session().Connection(); }

std::vector<ListEntry> entries(const std::string& sql) { return party::read_list(sql); }

std::vector<std::string> texts(const std::string& sql) {
  std::vector<std::string> out;
  for (db::Recordset rs = conn().open(sql); !rs.EOF_(); rs.MoveNext())
    out.push_back(core::trimmed(rs, 0));
  return out;
}

std::string description(const std::string& sql, const std::string& key) {
  db::Recordset rs = conn().open(sql, {db::Value(key)});
  return rs.EOF_() ? std::string() : core::trimmed(rs, 0);
}

db::Value written(const SupplierColumn& column, const db::Value& given) {
  switch (column.kind) {
    case ColumnKind::Text:
    case ColumnKind::Date:
      return given;
    case ColumnKind::Number:
      return db::Value(Marn_Generic::SqlNumber(given, 4));
    case ColumnKind::Whole:
      return given.is_null() || given.is_empty() ? db::Value::null() : db::Value(given.to_long());
  }
  return given;
}

}  // namespace

std::optional<SupplierRow> read_supplier(const std::string& key) {
  return party::read_row(party::kSuppliers, key);
}

std::string site_country(const std::string& site_code) {
  return vb::UCase(description(
      "SELECT site_coun FROM site WHERE site_code = $1 ORDER BY site_pkey LIMIT 1", site_code));
}

std::vector<ListEntry> supplier_types() {
  return entries("SELECT dity_desc, dity_pkey FROM Distributor_Type ORDER BY dity_desc, dity_pkey");
}

std::vector<ListEntry> supply_situations() {
  return entries(
      "SELECT COALESCE(sitfo_codigo, '') || ' - ' || COALESCE(sitfo_nome, ''), sitfo_id"
      " FROM Situacao_Fornecimento ORDER BY sitfo_codigo, sitfo_id");
}

std::vector<std::string> business_groups() {
  return texts(
      "SELECT DISTINCT btrim(COALESCE(dist_grupo_empresarial::text, '')) AS g FROM Distributor"
      " ORDER BY g");
}

std::vector<std::string> marketing_classes() {
  return texts(
      "SELECT DISTINCT btrim(COALESCE(dist_mkt_classe::text, '')) AS c FROM Distributor"
      " ORDER BY c");
}

std::vector<std::string> foreign_states() {
  return texts(
      "SELECT stap_alia || ' - ' || stap_desc FROM State_Province"
      " WHERE stap_coun_fkey IS DISTINCT FROM '01001' ORDER BY stap_ibge_code");
}

std::string bank_description(const std::string& key) {
  return description("SELECT bank_desc FROM Bank WHERE bank_pkey = $1", key);
}

CodeAndName bank(const std::string& key) {
  db::Recordset rs =
      conn().open("SELECT bank_code, bank_desc FROM Bank WHERE bank_pkey = $1", {db::Value(key)});
  if (rs.EOF_()) return {};
  return {core::trimmed(rs, 0), core::trimmed(rs, 1)};
}

std::string alias(const std::string& key) {
  return description("SELECT dist_alia FROM Distributor WHERE dist_pkey = $1", key);
}

std::string key_of_code(const std::string& code) {
  return description(
      "SELECT dist_pkey FROM Distributor WHERE dist_code = $1 ORDER BY dist_pkey LIMIT 1", code);
}

std::string navigate(int direction, NavigateBy by, const std::string& value) {
  return party::navigate(party::kSuppliers, direction, by, value);
}

const std::vector<SupplierColumn>& supplier_columns() {
  using K = ColumnKind;
  static const std::vector<SupplierColumn> columns = {
      {"dist_dity_fkey", K::Text},
      {"dist_desc", K::Text},
      {"dist_alia", K::Text},
      {"dist_is___ente", K::Whole},
      {"dist_docu_01", K::Text},
      {"dist_docu_02", K::Text},
      {"dist_docu_03", K::Text},
      {"dist_suframa", K::Text},
      {"dist_adrr", K::Text},
      {"dist_numb", K::Text},
      {"dist_comp", K::Text},
      {"dist_zip", K::Text},
      {"dist_neib", K::Text},
      {"dist_city", K::Text},
      {"dist_stat", K::Text},
      {"dist_coun", K::Text},
      {"dist_phon", K::Text},
      {"dist_fax", K::Text},
      {"dist_celular", K::Text},
      {"dist_inet_addr", K::Text},
      {"dist_inet_mail", K::Text},
      {"dist_nfe_mail", K::Text},
      {"dist_status", K::Text},
      {"dist_memo", K::Text},
      {"dist_memo_pedido", K::Text},
      {"dist_ramo_fkey", K::Text},
      {"dist_criticidade", K::Whole},
      {"dist_tall_fkey", K::Text},
      {"dist_sitfo_id", K::Text},
      {"dist_icms_padrao", K::Number},
      {"dist_ipi_padrao", K::Number},
      {"dist_lead_time", K::Number},
      {"dist_gain_perc_1", K::Number},
      {"dist_gain_perc_2", K::Number},
      {"dist_gain_perc_3", K::Number},
      {"dist_simples_nacional", K::Whole},
      {"dist_birt_date", K::Date},
      {"dist_validade_certificado", K::Date},
      {"dist_buyo_frete_perc", K::Number},
      {"dist_conta_contabil", K::Text},
      {"dist_registro_profissional", K::Text},
      {"dist_bank_fkey", K::Text},
      {"dist_agencia", K::Text},
      {"dist_conta_corrente", K::Text},
      {"dist_conta_favorecido", K::Text},
      {"dist_profissao", K::Text},
      {"dist_desconto_padrao", K::Number},
      {"dist_carr_fkey", K::Text},
      {"dist_grupo_empresarial", K::Text},
      {"dist_sell_fkey", K::Text},
      {"dist_curriculo", K::Text},
      {"dist_mkt_classe", K::Text},
      {"dist_tran_desc", K::Text},
  };
  return columns;
}

std::string supplier_manual_code(std::string_view typed) { return party::manual_code(typed); }

std::string write_supplier(db::Connection& conn, const SupplierSaveRequest& request,
                           const std::string& company, const std::string& user_key) {
  party::require_known_columns(supplier_columns(), request.values, "fornecedor");
  const bool is_new = request.current_key.empty();
  std::string key = request.current_key;
  std::string code;
  if (is_new) {
    code = party::new_code(conn, party::kSuppliers, request.sequential_code, request.typed_code,
                           company);
    if (code.empty()) {
      // A user without the right is told so rather than of a taken code.
      security::require_record_right(kSupplierForm, security::RecordChange::Insert, user_key);
      return {};
    }
    key = company + code;
  }

  party::RecordWrite write;
  if (is_new) {
    write.value("dist_pkey", db::Value(key));
    write.value("dist_ente", db::Value(company));
    write.value("dist_code", db::Value(code));
    write.expression("dist_regi_date", "GETDATE()");
    write.expression("dist_acum_buy", "0");
  }
  for (const auto& column : supplier_columns()) {
    const std::string name = column.name;
    const auto given = request.values.find(name);
    if (given == request.values.end() && name == "dist_is___ente") continue;
    write.value(name,
                written(column, given == request.values.end() ? db::Value::null() : given->second));
  }
  write.expression("dist_upda_date", "GETDATE()");
  write.value("dist_cuse_fkey", db::Value(user_key));
  write.expression("dist_expo_date", "NULL");
  if (request.photo)
    write.value("dist_foto", *request.photo);
  else if (request.remove_photo)
    write.expression("dist_foto", "NULL");
  // The right is checked in the INSERT or UPDATE itself, so a save asks no more of the server.
  write.require_right(user_key);
  if (write.execute(conn, party::kSuppliers, is_new, key) == 0) {
    // No row: the user lacks the right, or another workstation deleted the supplier meanwhile,
    // which the caller reports as not saved.
    if (is_new) throw security::AccessDenied();
    security::require_record_right(kSupplierForm, security::RecordChange::Edit, user_key);
    return {};
  }
  return key;
}

db::Recordset open_supplier_type(const std::string& type_key) {
  return Session().Connection().open("SELECT * FROM Distributor_Type WHERE dity_pkey = $1",
                                     {db::Value(type_key)});
}

bool load_supplier_photo(const std::string& key, const std::string& path) {
  return Marn_Generic::LoadFileFromDatabase(
      "SELECT dist_foto FROM Distributor WHERE dist_pkey = $1", "dist_foto", path,
      std::vector<db::Value>{db::Value(key)});
}

db::Recordset open_distinct_supplier_values(const char* column) {
  return Session().Connection().open(std::string("SELECT DISTINCT ") + column +
                                     " FROM Distributor WHERE " + column +
                                     " IS NOT NULL ORDER BY 1");
}

db::Recordset open_supplier_types() {
  return Session().Connection().open(
      "SELECT dity_pkey, dity_desc FROM Distributor_Type ORDER BY dity_desc, dity_pkey");
}

db::Recordset open_purchase_history(HistoryKind kind, const std::string& supplier_key) {
  // DISTINCT merges identical lines; the order ties on the shown columns so that the same
  // 20 lines come on every run.
  if (kind == HistoryKind::PurchaseInvoices)
    return conn().open(
        "SELECT DISTINCT fiin_in___date AS \"Entrada\", fiin_code AS \"Nota\","
        " fiit_prod_desc AS \"Produto ou Serviço\", fiit_qty AS \"Qtde\","
        " fiit_unit_pric AS \"Unitário\", fiit_qty * fiit_unit_pric AS \"Total Produto\","
        " fiit_unit_cust AS \"Custo Unit\" FROM Fiscal_Document_In_Item"
        " INNER JOIN Fiscal_Document_In ON fiit_fiin_fkey = fiin_pkey"
        " INNER JOIN Moviment_Type ON fiin_moty_fkey = moty_pkey"
        " WHERE moty_compra = 1 AND fiin_dist_fkey = $1"
        " ORDER BY \"Entrada\" DESC NULLS LAST, \"Nota\", \"Produto ou Serviço\", \"Qtde\", "
        "\"Unitário\","
        " \"Total Produto\", \"Custo Unit\" LIMIT 20",
        {db::Value(supplier_key)});
  return conn().open(
      "SELECT DISTINCT buyo_regi_date AS \"Emissão\", buyo_docu_numb AS \"Nota\","
      " buoi_prod_desc AS \"Produto ou Serviço\", buoi_qty AS \"Qtde\","
      " buoi_unit_pric AS \"Unitário\", buoi_qty * buoi_unit_pric AS \"Total Produto\""
      " FROM Buy_Order_Iten INNER JOIN Buy_Order ON buoi_buyo_fkey = buyo_pkey"
      " INNER JOIN Moviment_Type ON buyo_moty_fkey = moty_pkey"
      " WHERE moty_compra = 1 AND buyo_dist_fkey = $1"
      " ORDER BY \"Emissão\" DESC NULLS LAST, \"Nota\", \"Produto ou Serviço\", \"Qtde\", "
      "\"Unitário\","
      " \"Total Produto\" LIMIT 20",
      {db::Value(supplier_key)});
}

std::string log_seller_change(db::Connection& c, const SellerChange& change) {
  const std::string code = vb::Right(change.supplier_key, 6);
  const std::string subject = "FORNECEDOR " + code + " - VENDEDOR ALTERADO";
  const std::string memo = "VENDEDOR DO FORNECEDOR COD " + code + " ALTERADO PARA [" +
                           vb::Trim(vb::Left(change.new_seller_text, 30)) + "]";
  db::Recordset rs = c.open(
      "INSERT INTO CRM_Follow_Up (crmf_pkey, crmf_owner_cuse_fkey, crmf_data_inicio,"
      " crmf_data_termino, crmf_assunto, crmf_local, crmf_prioridade, crmf_particular,"
      " crmf_pessoal, crmf_concluido, crmf_gera_ocupacao, crmf_memo, crmf_para_empl_fkey,"
      " crmf_upda_datetime, crmf_upda_cuse_fkey) VALUES (NEWID(), $1,"
      " date_trunc('day', GETDATE()), date_trunc('day', GETDATE()) + interval '1 day', $2, '',"
      " 'A', 1, 0, 0, 0, $3, NULLIF($4, ''), GETDATE(), $1)"
      " RETURNING crmf_pkey, crmf_data_inicio",
      {db::Value(change.owner_user), db::Value(subject), db::Value(memo),
       db::Value(change.previous_seller)});
  const db::Value event = rs.Fields(0).Value();
  const db::Value start = rs.Fields(1).Value();
  // The owner's employee first, then the responsible unless that is the same employee.
  c.execute(
      "INSERT INTO CRM_Follow_Up_Alert (crma_pkey, crma_crmf_fkey, crma_empl_fkey,"
      " crma_alert_data_base, crma_alert_minutes, crma_alert_minutes_actual, crma_send_mail,"
      " crma_mail_sended, crma_exibir_mural)"
      " SELECT NEWID(), $1, e.empl, $2::timestamp, 0, 0, 0, 0, 0 FROM (SELECT DISTINCT empl FROM"
      " (SELECT btrim(cuse_empl_fkey) AS empl FROM VOQ_User WHERE cuse_pkey = $3"
      " UNION ALL SELECT NULLIF($4, '')) a WHERE empl IS NOT NULL AND empl <> '') e",
      {event, start, db::Value(change.owner_user), db::Value(change.previous_seller)});
  return event.text_or_empty();
}

void create_issuer_supplier() {
  Marn_Generic::ExecuteSQL(
      "INSERT INTO Distributor (dist_pkey, dist_ente, dist_code, dist_desc, dist_alia,"
      " dist_is___ente, dist_docu_01, dist_docu_02, dist_adrr, dist_numb, dist_comp, dist_zip,"
      " dist_neib, dist_city, dist_stat) SELECT '01000000', '01', '000000', 'CLIENTE EMITENTE',"
      " 'CLIENTE EMITENTE', 0, '', '', '', '', '', '', '', '', ''"
      " FROM (SELECT 1) one LEFT JOIN Site s ON s.site_pkey = '01001'"
      " WHERE NOT EXISTS (SELECT 1 FROM Distributor WHERE dist_pkey = '01000000')",
      {}, nullptr, Marn_Generic::adExecuteNoRecords);
}

}  // namespace registers::supplier_record
