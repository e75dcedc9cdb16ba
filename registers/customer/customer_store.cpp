#include "registers/customer/customer_store.h"

#include <exception>
#include <stdexcept>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/numbering/numbering.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "registers/customer/Cls_Customer.h"
#include "registers/party/party_store.h"
#include "security/rights/record_rights.h"

namespace registers {

namespace {

constexpr const char* kSaveSource = "frmCustomer.Save_Customer()";

// Columns the save fills itself on every save, whatever the card gives.
db::Value fixed_value(const std::string& column, const std::string& user_key, bool& fixed) {
  fixed = true;
  if (column == "cust_bar__code") return db::Value(std::string());
  if (column == "cust_cuse_fkey") return db::Value(user_key);
  if (column == "cust_bill_same_addr" || column == "cust_deli_same_addr")
    return db::Value(std::string("0"));
  if (column == "cust_type") return db::Value(std::string("20"));
  if (column == "cust_comp_type") return db::Value(std::string("0"));
  if (column == "cust_expo_date") return db::Value::null();
  fixed = false;
  return db::Value::null();
}

db::Value written(const CustomerColumn& column, const db::Value& given) {
  switch (column.kind) {
    case CustomerColumnKind::Text:
    case CustomerColumnKind::Date:
      return given;
    case CustomerColumnKind::Number:
      return db::Value(Marn_Generic::SqlNumber(given, 4));
    case CustomerColumnKind::Whole:
      return given.is_null() || given.is_empty() ? db::Value(std::int64_t{0})
                                                 : db::Value(given.to_long());
    case CustomerColumnKind::Flag:
      return db::Value(
          std::int64_t{given.is_null() || given.is_empty() || given.to_long() == 0 ? 0 : 1});
  }
  return given;
}

}  // namespace

const std::vector<CustomerColumn>& customer_columns() {
  static const std::vector<CustomerColumn> columns = {
      {"cust_cuty_fkey", CustomerColumnKind::Text},
      {"cust_bar__code", CustomerColumnKind::Text},
      {"cust_desc", CustomerColumnKind::Text},
      {"cust_alia", CustomerColumnKind::Text},
      {"cust_is___ente", CustomerColumnKind::Whole},
      {"cust_upda_date", CustomerColumnKind::Date},
      {"cust_cuse_fkey", CustomerColumnKind::Text},
      {"cust_docu_01", CustomerColumnKind::Text},
      {"cust_docu_02", CustomerColumnKind::Text},
      {"cust_docu_03", CustomerColumnKind::Text},
      {"cust_docu_04", CustomerColumnKind::Text},
      {"cust_suframa", CustomerColumnKind::Text},
      {"cust_adrr", CustomerColumnKind::Text},
      {"cust_numb", CustomerColumnKind::Text},
      {"cust_comp", CustomerColumnKind::Text},
      {"cust_zip", CustomerColumnKind::Text},
      {"cust_neib", CustomerColumnKind::Text},
      {"cust_city", CustomerColumnKind::Text},
      {"cust_stat", CustomerColumnKind::Text},
      {"cust_coun", CustomerColumnKind::Text},
      {"cust_stat_ex", CustomerColumnKind::Text},
      {"cust_regi_fkey", CustomerColumnKind::Text},
      {"cust_cana_fkey", CustomerColumnKind::Text},
      {"cust_grupo_empresarial", CustomerColumnKind::Text},
      {"cust_bill_same_addr", CustomerColumnKind::Text},
      {"cust_bill_adrr", CustomerColumnKind::Text},
      {"cust_bill_numb", CustomerColumnKind::Text},
      {"cust_bill_comp", CustomerColumnKind::Text},
      {"cust_bill_zip", CustomerColumnKind::Text},
      {"cust_bill_neib", CustomerColumnKind::Text},
      {"cust_bill_city", CustomerColumnKind::Text},
      {"cust_bill_stat", CustomerColumnKind::Text},
      {"cust_bill_coun", CustomerColumnKind::Text},
      {"cust_bill_stat_ex", CustomerColumnKind::Text},
      {"cust_phon", CustomerColumnKind::Text},
      {"cust_phon_2", CustomerColumnKind::Text},
      {"cust_celu", CustomerColumnKind::Text},
      {"cust_fax", CustomerColumnKind::Text},
      {"cust_inet_addr", CustomerColumnKind::Text},
      {"cust_ponto_referencia", CustomerColumnKind::Text},
      {"cust_conjuge", CustomerColumnKind::Text},
      {"cust_profissao", CustomerColumnKind::Text},
      {"cust_inet_mail", CustomerColumnKind::Text},
      {"cust_type", CustomerColumnKind::Text},
      {"cust_status", CustomerColumnKind::Text},
      {"cust_comp_type", CustomerColumnKind::Number},
      {"cust_sell_fkey", CustomerColumnKind::Text},
      {"cust_sell2_fkey", CustomerColumnKind::Text},
      {"cust_memo", CustomerColumnKind::Text},
      {"cust_memo_producao", CustomerColumnKind::Text},
      {"cust__abc", CustomerColumnKind::Text},
      {"cust_potencial_abc", CustomerColumnKind::Text},
      {"cust_ramo_fkey", CustomerColumnKind::Text},
      {"cust_carr_fkey", CustomerColumnKind::Text},
      {"cust_cred_valo", CustomerColumnKind::Number},
      {"cust_conta_contabil", CustomerColumnKind::Text},
      {"cust_deli_same_addr", CustomerColumnKind::Text},
      {"cust_deli_adrr", CustomerColumnKind::Text},
      {"cust_deli_numb", CustomerColumnKind::Text},
      {"cust_deli_comp", CustomerColumnKind::Text},
      {"cust_deli_zip", CustomerColumnKind::Text},
      {"cust_deli_neib", CustomerColumnKind::Text},
      {"cust_deli_city", CustomerColumnKind::Text},
      {"cust_deli_stat", CustomerColumnKind::Text},
      {"cust_deli_coun", CustomerColumnKind::Text},
      {"cust_deli_stat_ex", CustomerColumnKind::Text},
      {"cust_deli_cnpj_cpf", CustomerColumnKind::Text},
      {"cust_birt_date", CustomerColumnKind::Date},
      {"cust_tall_fkey", CustomerColumnKind::Text},
      {"cust_moty_fkey", CustomerColumnKind::Text},
      {"cust_postal_1", CustomerColumnKind::Number},
      {"cust_postal_2", CustomerColumnKind::Number},
      {"cust_expo_date", CustomerColumnKind::Date},
      {"cust_comissao_base_perc", CustomerColumnKind::Number},
      {"cust_sell_1_comissao_perc", CustomerColumnKind::Number},
      {"cust_sell_2_comissao_perc", CustomerColumnKind::Number},
      {"cust_sell_3_comissao_perc", CustomerColumnKind::Number},
      {"cust_desconto_padrao_perc", CustomerColumnKind::Number},
      {"cust_cliente_desde", CustomerColumnKind::Date},
      {"cust_consumidor_final", CustomerColumnKind::Whole},
      {"cust_retem_issqn", CustomerColumnKind::Whole},
      {"cust_simples_nacional", CustomerColumnKind::Whole},
      {"cust_mei", CustomerColumnKind::Whole},
      {"cust_email_nfe", CustomerColumnKind::Text},
      {"cust_email_cobranca", CustomerColumnKind::Text},
      {"cust_meta_1_sell_1", CustomerColumnKind::Number},
      {"cust_meta_1_sell_2", CustomerColumnKind::Number},
      {"cust_meta_2_sell_1", CustomerColumnKind::Number},
      {"cust_meta_2_sell_2", CustomerColumnKind::Number},
      {"cust_meta_3_sell_1", CustomerColumnKind::Number},
      {"cust_meta_3_sell_2", CustomerColumnKind::Number},
      {"cust_meta_4_sell_1", CustomerColumnKind::Number},
      {"cust_meta_4_sell_2", CustomerColumnKind::Number},
      {"cust_meta_5_sell_1", CustomerColumnKind::Number},
      {"cust_meta_5_sell_2", CustomerColumnKind::Number},
      {"cust_meta_6_sell_1", CustomerColumnKind::Number},
      {"cust_meta_6_sell_2", CustomerColumnKind::Number},
      {"cust_meta_7_sell_1", CustomerColumnKind::Number},
      {"cust_meta_7_sell_2", CustomerColumnKind::Number},
      {"cust_meta_8_sell_1", CustomerColumnKind::Number},
      {"cust_meta_8_sell_2", CustomerColumnKind::Number},
      {"cust_meta_9_sell_1", CustomerColumnKind::Number},
      {"cust_meta_9_sell_2", CustomerColumnKind::Number},
      {"cust_meta_10_sell_1", CustomerColumnKind::Number},
      {"cust_meta_10_sell_2", CustomerColumnKind::Number},
      {"cust_fechamento_periodo", CustomerColumnKind::Text},
      {"cust_faturamento_dia_semana", CustomerColumnKind::Whole},
      {"cust_faturamento_dia_inicio", CustomerColumnKind::Whole},
      {"cust_faturamento_dia_fim", CustomerColumnKind::Whole},
      {"cust_lista_padrao", CustomerColumnKind::Whole},
      {"cust_exige_certificado", CustomerColumnKind::Flag},
      {"cust_osti_fkey", CustomerColumnKind::Text},
      {"cust_frete_padrao", CustomerColumnKind::Text},
  };
  return columns;
}

std::string customer_manual_code(std::string_view typed) { return party::manual_code(typed); }

std::string write_customer(db::Connection& conn, const CustomerSaveRequest& request,
                           const std::string& company, const std::string& user_key) {
  party::require_known_columns(customer_columns(), request.values, "cliente");
  const bool is_new = request.current_key.empty();
  std::string key = request.current_key;
  std::string code;
  if (is_new) {
    code = party::new_code(conn, party::kCustomers, request.automatic_code, request.typed_code,
                           company);
    if (code.empty()) return {};
    key = company + code;
  }

  party::RecordWrite write;
  if (is_new) {
    write.value("cust_pkey", db::Value(key));
    write.value("cust_ente", db::Value(company));
    write.value("cust_code", db::Value(code));
    write.expression("cust_regi_date", "GETDATE()");
    write.expression("cust_acum_buy", "0");
    for (const char* name : {"cust_dist_fkey", "cust_jo11", "cust_jo12", "cust_jo21", "cust_jo22",
                             "cust_jo31", "cust_jo32", "cust_jo41", "cust_relacionamento_serasa"})
      write.expression(name, "NULL");
  }
  const bool format_phones = Session().CustomizationId == "QUENDA_CAMBUI";
  for (const auto& column : customer_columns()) {
    const std::string name = column.name;
    if (name == "cust_upda_date") {
      write.expression(name, "GETDATE()");
      continue;
    }
    bool fixed = false;
    db::Value value = fixed_value(name, user_key, fixed);
    if (!fixed) {
      const auto given = request.values.find(name);
      if (given == request.values.end() && name == "cust_is___ente") continue;
      value = given == request.values.end() ? db::Value::null() : given->second;
    }
    // The Quenda installation stores its phones as the database's own phone rule formats them.
    if (format_phones && (name == "cust_phon" || name == "cust_phon_2" || name == "cust_celu"))
      write.value(name, written(column, value), "dbo.Fc_VOQ_Formatar_Telefone(", "::text)");
    else
      write.value(name, written(column, value));
  }
  write.execute(conn, party::kCustomers, is_new, key);
  if (is_new) Cls_Customer::Set_DefaultValues(conn, key, user_key);
  return key;
}

CustomerSaveResult save_customer(const CustomerSaveRequest& request) {
  CustomerSaveResult result;
  try {
    security::require_record_right(kCustomerForm, request.current_key.empty()
                                                      ? security::RecordChange::Insert
                                                      : security::RecordChange::Edit);
    Marn_Generic::TransactionScope tx(kSaveSource);
    result.key =
        write_customer(Session().Connection(), request, Session().CompanyCode, Session().UserKey);
    if (result.key.empty()) {
      result.outcome = CustomerSaveOutcome::CodeTaken;
      result.error = kCustomerCodeTakenText;
      return result;  // the scope undoes the level
    }
    tx.commit();
    result.outcome = CustomerSaveOutcome::Saved;
  } catch (const db::Error& e) {
    result.key.clear();
    // Another workstation stored the same key first.
    result.outcome =
        e.sqlstate() == "23505" ? CustomerSaveOutcome::CodeTaken : CustomerSaveOutcome::Failed;
    result.error =
        result.outcome == CustomerSaveOutcome::CodeTaken ? kCustomerCodeTakenText : e.what();
  } catch (const std::exception& e) {
    result.key.clear();
    result.outcome = CustomerSaveOutcome::Failed;
    result.error = e.what();
  }
  return result;
}

void create_consumer_customer() {
  Marn_Generic::ExecuteSQL(
      "INSERT INTO Customer (cust_pkey, cust_ente, cust_code, cust_desc, cust_alia, cust_docu_01,"
      " cust_docu_02, cust_adrr, cust_numb, cust_comp, cust_zip, cust_neib, cust_city, cust_coun,"
      " cust_stat, cust_status) SELECT '01000000', '01', '000000', 'CONSUMIDOR', 'CONSUMIDOR',"
      " '00000000000', '000000000', COALESCE(s.site_addr, ''), COALESCE(s.site_numb, ''),"
      " COALESCE(s.site_comp, ''), COALESCE(s.site_zip, ''), COALESCE(s.site_neib, ''),"
      " COALESCE(s.site_city, ''), COALESCE(s.site_coun, ''), COALESCE(s.site_stat, ''), '2'"
      " FROM (SELECT 1) one LEFT JOIN Site s ON s.site_pkey = '01001'"
      " WHERE NOT EXISTS (SELECT 1 FROM Customer WHERE cust_pkey = '01000000')",
      {}, nullptr, Marn_Generic::adExecuteNoRecords);
  // Earlier starts created the consumer without a status, so every sale to it warned of an
  // empty status and the active-customer lists left it out; a status someone chose is kept.
  Marn_Generic::ExecuteSQL(
      "UPDATE Customer SET cust_status = '2'"
      " WHERE cust_pkey = '01000000' AND COALESCE(btrim(cust_status::text), '') = ''",
      {}, nullptr, Marn_Generic::adExecuteNoRecords);
}

}  // namespace registers
