-- The customer's companion tables, the rows a customer deletion takes with it, prospective
-- customers, and the customer columns the business routines read. Rows of the four template
-- tables whose customer column is NULL are the templates a new customer receives.
ALTER TABLE Customer
  ADD COLUMN IF NOT EXISTS cust_docu_03 citext,         -- producer registration
  ADD COLUMN IF NOT EXISTS cust_is___ente smallint DEFAULT 0;  -- 1: legal entity

CREATE TABLE IF NOT EXISTS Customer_Credit_Limit (
  cucl_pkey citext PRIMARY KEY,
  cucl_cust_fkey citext,
  cucl_date timestamp,
  cucl_valu numeric(19, 4),
  cucl_memo citext,
  cucl_cuse_fkey citext
);
CREATE INDEX IF NOT EXISTS customer_credit_limit_customer
  ON Customer_Credit_Limit (cucl_cust_fkey, cucl_date DESC);

CREATE TABLE IF NOT EXISTS Customer_Account_Payment_Type (
  cupt_pkey citext PRIMARY KEY,
  cupt_cust_fkey citext,
  cupt_acpa_fkey citext
);
CREATE INDEX IF NOT EXISTS customer_account_payment_type_customer
  ON Customer_Account_Payment_Type (cupt_cust_fkey);

CREATE TABLE IF NOT EXISTS Customer_Moviment_Type (
  cutm_pkey citext PRIMARY KEY,
  cutm_cust_fkey citext,
  cutm_moty_fkey citext
);
CREATE INDEX IF NOT EXISTS customer_moviment_type_customer
  ON Customer_Moviment_Type (cutm_cust_fkey);

CREATE TABLE IF NOT EXISTS Customer_Credit_Control (
  ccrc_pkey citext PRIMARY KEY,
  ccrc_cust_fkey citext,
  ccrc_bloquear_atrasados smallint DEFAULT 0,
  ccrc_dias_atraso integer DEFAULT 0,
  ccrc_liberar_av smallint DEFAULT 0
);
CREATE INDEX IF NOT EXISTS customer_credit_control_customer
  ON Customer_Credit_Control (ccrc_cust_fkey);

CREATE TABLE IF NOT EXISTS Customer_Equipment (
  cueq_pkey citext PRIMARY KEY,
  cueq_cust_fkey citext,
  cueq_desc citext
);
CREATE INDEX IF NOT EXISTS customer_equipment_customer ON Customer_Equipment (cueq_cust_fkey);

CREATE TABLE IF NOT EXISTS Customer_Price (
  cupr_pkey citext PRIMARY KEY,
  cupr_cust_fkey citext,
  cupr_prod_fkey citext,
  cupr_valu numeric(19, 4)
);
CREATE INDEX IF NOT EXISTS customer_price_customer ON Customer_Price (cupr_cust_fkey);

CREATE TABLE IF NOT EXISTS Contact (
  cont_pkey citext PRIMARY KEY,
  cont_tabl citext,
  cont_fkey citext,
  cont_name citext
);
CREATE INDEX IF NOT EXISTS contact_owner ON Contact (cont_fkey, cont_tabl);

CREATE TABLE IF NOT EXISTS CRM_Follow_Up (
  crmf_pkey citext PRIMARY KEY,
  crmf_id citext,
  crmf_cust_fkey citext,
  crmf_desc citext
);
CREATE INDEX IF NOT EXISTS crm_follow_up_customer ON CRM_Follow_Up (crmf_cust_fkey);

CREATE TABLE IF NOT EXISTS CRM_Follow_Up_Alert (
  crma_pkey citext PRIMARY KEY,
  crma_crmf_fkey citext
);
CREATE INDEX IF NOT EXISTS crm_follow_up_alert_event ON CRM_Follow_Up_Alert (crma_crmf_fkey);

CREATE TABLE IF NOT EXISTS CRM_Follow_Up_Participantes (
  crmp_pkey citext PRIMARY KEY,
  crmp_crmf_fkey citext
);
CREATE INDEX IF NOT EXISTS crm_follow_up_participantes_event
  ON CRM_Follow_Up_Participantes (crmp_crmf_fkey);

CREATE TABLE IF NOT EXISTS CRM_follow_Up_Extensao (
  crmxt_pkey citext PRIMARY KEY,
  crmxt_crmf_id citext
);
CREATE INDEX IF NOT EXISTS crm_follow_up_extensao_event ON CRM_follow_Up_Extensao (crmxt_crmf_id);

CREATE TABLE IF NOT EXISTS Customer_Potential (
  cupo_pkey citext PRIMARY KEY,
  cupo_desc citext
);
