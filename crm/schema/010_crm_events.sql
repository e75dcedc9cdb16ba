-- The CRM events, their participants and reminders (first created by the registers with the
-- columns their deletions and the early writers needed), completed with what the event
-- builder, the event form and the reminders write; and the categories of events.
ALTER TABLE CRM_Follow_Up
  ADD COLUMN IF NOT EXISTS crmf_valor numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS crmf_arquivo_morto smallint DEFAULT 0;

-- The event's number is the highest all-digit crmf_id plus one, taken under the numbering
-- lock inside the saving transaction; this index serves that read.
CREATE INDEX IF NOT EXISTS crm_follow_up_id_number
  ON CRM_Follow_Up (voq_digit_number(btrim(crmf_id::text)));
CREATE INDEX IF NOT EXISTS crm_follow_up_start ON CRM_Follow_Up (crmf_data_inicio);
CREATE INDEX IF NOT EXISTS crm_follow_up_production_order ON CRM_Follow_Up (crmf_pror_fkey);

ALTER TABLE CRM_Follow_Up_Participantes
  ADD COLUMN IF NOT EXISTS crmp_email citext;

-- The due check reads one employee's reminders.
CREATE INDEX IF NOT EXISTS crm_follow_up_alert_employee ON CRM_Follow_Up_Alert (crma_empl_fkey);

CREATE TABLE IF NOT EXISTS CRM_Categorias (
  crmc_pkey citext PRIMARY KEY,
  crmc_code citext,
  crmc_desc citext NOT NULL,
  crmc_color integer DEFAULT 16777215,
  crmc_memo citext,
  crmc_visivel_livre smallint DEFAULT 0,
  crmc_visivel_os smallint DEFAULT 0
);

INSERT INTO voq_tableinfo (tabi_pkey, tabi_alia, tabi_code_size, tabi_user_name, tabi_site)
VALUES ('CRM_Categorias', 'crmc', 3, 'Categorias de Eventos - CRM e Follow-Up', 0)
ON CONFLICT (tabi_pkey) DO NOTHING;

-- The customer profile checklist: the items (entered by the installation, read by the profile
-- form) and each customer's answers, numbered by the core's numbering.
CREATE TABLE IF NOT EXISTS CRM_Dicionario (
  crmdc_id integer PRIMARY KEY,
  crmdc_nome citext,
  crmdc_grupo citext,
  crmdc_tipo citext,
  crmdc_ordem integer DEFAULT 0,
  crmdc_inativo smallint DEFAULT 0,
  crmdc_obrigatorio smallint DEFAULT 0
);

CREATE TABLE IF NOT EXISTS Customer_CRM_Dicionario (
  ccrmd_id integer PRIMARY KEY,
  ccrmd_cust_fkey citext,
  ccrmd_crmdc_id integer,
  ccrmd_valor citext,
  UNIQUE (ccrmd_cust_fkey, ccrmd_crmdc_id)
);
