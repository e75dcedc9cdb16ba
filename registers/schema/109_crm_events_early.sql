-- CRM events and their reminders with the columns the supplier record writes when a
-- supplier's seller changes; the CRM area completes these tables.
ALTER TABLE CRM_Follow_Up
  ADD COLUMN IF NOT EXISTS crmf_owner_cuse_fkey citext,
  ADD COLUMN IF NOT EXISTS crmf_oser_fkey citext,
  ADD COLUMN IF NOT EXISTS crmf_vivi_fkey citext,
  ADD COLUMN IF NOT EXISTS crmf_sebu_fkey citext,
  ADD COLUMN IF NOT EXISTS crmf_fiou_fkey citext,
  ADD COLUMN IF NOT EXISTS crmf_buyo_fkey citext,
  ADD COLUMN IF NOT EXISTS crmf_topa_fkey citext,
  ADD COLUMN IF NOT EXISTS crmf_tore_fkey citext,
  ADD COLUMN IF NOT EXISTS crmf_pror_fkey citext,
  ADD COLUMN IF NOT EXISTS crmf_data_inicio timestamp,
  ADD COLUMN IF NOT EXISTS crmf_data_termino timestamp,
  ADD COLUMN IF NOT EXISTS crmf_assunto citext,
  ADD COLUMN IF NOT EXISTS crmf_local citext,
  ADD COLUMN IF NOT EXISTS crmf_prioridade citext,      -- "N" normal, "A" high, "B" low
  ADD COLUMN IF NOT EXISTS crmf_particular smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS crmf_pessoal smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS crmf_concluido smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS crmf_gera_ocupacao smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS crmf_memo citext,
  ADD COLUMN IF NOT EXISTS crmf_crmc_fkey citext,
  ADD COLUMN IF NOT EXISTS crmf_para_empl_fkey citext,
  ADD COLUMN IF NOT EXISTS crmf_upda_datetime timestamp,
  ADD COLUMN IF NOT EXISTS crmf_upda_cuse_fkey citext;

ALTER TABLE CRM_Follow_Up_Alert
  ADD COLUMN IF NOT EXISTS crma_empl_fkey citext,
  ADD COLUMN IF NOT EXISTS crma_alert_data_base timestamp,
  ADD COLUMN IF NOT EXISTS crma_alert_minutes integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS crma_alert_minutes_actual integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS crma_send_mail smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS crma_mail_sended smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS crma_exibir_mural smallint DEFAULT 0;
