#include "registers/customer/customer_companion_store.h"

#include "core/data/recordset_fields.h"
#include "core/services/product_party_links.h"
#include "core/session/session_context.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "registers/party/party_store.h"

namespace registers::customer_companions {

namespace {

// The customer's own dependants; the contacts and CRM events go as every party's do.
const party::Dependants kDependants{
    .before =
        {
            "DELETE FROM Customer_Account_Payment_Type WHERE cupt_cust_fkey = $1",
            "DELETE FROM Customer_Credit_Control WHERE ccrc_cust_fkey = $1",
            "DELETE FROM Customer_Credit_Limit WHERE cucl_cust_fkey = $1",
            "DELETE FROM Customer_Equipment WHERE cueq_cust_fkey = $1",
            "DELETE FROM Customer_Moviment_Type WHERE cutm_cust_fkey = $1",
            "DELETE FROM Customer_Price WHERE cupr_cust_fkey = $1",
        },
    // The products' codes of the customer belong to the product area.
    .calls =
        {
            [](db::Connection& conn, const std::string& key) {
              core::require_product_link(core::product_party_links().delete_customer_codes,
                                         "A exclusão dos códigos de produto do cliente")(conn, key);
            },
        },
    .crm_extras =
        {
            "DELETE FROM CRM_follow_Up_Extensao WHERE crmxt_crmf_id IN"
            " (SELECT crmf_id FROM CRM_Follow_Up WHERE crmf_cust_fkey = $1)",
        },
};

}  // namespace

bool delete_customer(const std::string& key, const char* in_use_text, std::string& error) {
  // The foreign keys of invoices, titles and orders refuse the customer's row (23503).
  return party::delete_record(
      party::kCustomers, key, kDependants,
      [in_use_text](const db::Error&) { return std::string(in_use_text); }, error);
}

void delete_prospect(const std::string& key) {
  Session().Connection().execute_ignoring_error(
      "DELETE FROM Customer_Potential WHERE cupo_pkey = $1",
      std::initializer_list<db::Value>{db::Value(key)});
}

std::optional<vb::Currency> latest_credit_limit(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT trunc(COALESCE(cucl_valu, 0), 2)::text FROM Customer_Credit_Limit"
      " WHERE cucl_cust_fkey = $1 ORDER BY cucl_date DESC NULLS LAST LIMIT 1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return vb::Currency::parse(rs.Fields(0).Value().text_or_empty()).value_or(vb::Currency{});
}

std::optional<Documents> documents(const std::string& key) {
  db::Recordset rs = Session().Connection().open(
      "SELECT cust_docu_01, cust_docu_03, COALESCE(cust_is___ente, 0) AS ente FROM Customer"
      " WHERE cust_pkey = $1",
      {db::Value(key)});
  if (rs.EOF_()) return std::nullopt;
  return Documents{.cnpj_or_cpf = core::text_of(rs, "cust_docu_01"),
                   .producer = core::text_of(rs, "cust_docu_03"),
                   .legal_entity = rs.Fields("ente").Value().to_long() != 0};
}

void copy_template_rows(db::Connection& conn, const std::string& key, const std::string& user_key) {
  const db::Value customer(key);
  conn.execute(
      "INSERT INTO Customer_Credit_Limit (cucl_pkey, cucl_cust_fkey, cucl_date, cucl_valu,"
      " cucl_memo, cucl_cuse_fkey)"
      " SELECT NEWID(), $1, GETDATE(), COALESCE(cucl_valu, 0), cucl_memo, $2"
      " FROM Customer_Credit_Limit WHERE cucl_cust_fkey IS NULL"
      " ORDER BY cucl_date DESC NULLS LAST LIMIT 1",
      {customer, db::Value(user_key)});
  conn.execute(
      "INSERT INTO Customer_Account_Payment_Type (cupt_pkey, cupt_cust_fkey, cupt_acpa_fkey)"
      " SELECT NEWID(), $1, cupt_acpa_fkey FROM Customer_Account_Payment_Type"
      " WHERE cupt_cust_fkey IS NULL",
      {customer});
  conn.execute(
      "INSERT INTO Customer_Moviment_Type (cutm_pkey, cutm_cust_fkey, cutm_moty_fkey)"
      " SELECT NEWID(), $1, cutm_moty_fkey FROM Customer_Moviment_Type"
      " WHERE cutm_cust_fkey IS NULL",
      {customer});
  // Of several credit-control templates the one first created by key is taken.
  conn.execute(
      "INSERT INTO Customer_Credit_Control (ccrc_pkey, ccrc_cust_fkey, ccrc_bloquear_atrasados,"
      " ccrc_dias_atraso, ccrc_liberar_av)"
      " SELECT NEWID(), $1, CASE WHEN COALESCE(ccrc_bloquear_atrasados, 0) <> 0 THEN 1 ELSE 0 END,"
      " COALESCE(ccrc_dias_atraso, 0),"
      " CASE WHEN COALESCE(ccrc_liberar_av, 0) <> 0 THEN 1 ELSE 0 END"
      " FROM Customer_Credit_Control WHERE ccrc_cust_fkey IS NULL ORDER BY ccrc_pkey LIMIT 1",
      {customer});
}

}  // namespace registers::customer_companions
