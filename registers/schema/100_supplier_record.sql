-- The supplier's row as the supplier record writes it: every column besides those the early
-- files gave, the creation and update stamps, the purchasing defaults, bank data and photo.
ALTER TABLE Distributor
  ADD COLUMN IF NOT EXISTS dist_regi_date timestamp,
  ADD COLUMN IF NOT EXISTS dist_upda_date timestamp,
  ADD COLUMN IF NOT EXISTS dist_cuse_fkey citext,
  ADD COLUMN IF NOT EXISTS dist_docu_04 citext,
  ADD COLUMN IF NOT EXISTS dist_celular citext,
  ADD COLUMN IF NOT EXISTS dist_memo_pedido citext,
  ADD COLUMN IF NOT EXISTS dist_sitfo_id citext,
  ADD COLUMN IF NOT EXISTS dist_tall_fkey citext,
  ADD COLUMN IF NOT EXISTS dist_criticidade integer,
  ADD COLUMN IF NOT EXISTS dist_icms_padrao numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dist_ipi_padrao numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dist_lead_time numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dist_gain_perc_1 numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dist_gain_perc_2 numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dist_gain_perc_3 numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dist_buyo_frete_perc numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dist_simples_nacional smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dist_conta_contabil citext,
  ADD COLUMN IF NOT EXISTS dist_registro_profissional citext,
  ADD COLUMN IF NOT EXISTS dist_bank_fkey citext,
  ADD COLUMN IF NOT EXISTS dist_agencia citext,
  ADD COLUMN IF NOT EXISTS dist_conta_corrente citext,
  ADD COLUMN IF NOT EXISTS dist_conta_favorecido citext,
  ADD COLUMN IF NOT EXISTS dist_profissao citext,
  ADD COLUMN IF NOT EXISTS dist_birt_date timestamp,
  ADD COLUMN IF NOT EXISTS dist_validade_certificado timestamp,
  ADD COLUMN IF NOT EXISTS dist_desconto_padrao numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dist_carr_fkey citext,
  ADD COLUMN IF NOT EXISTS dist_grupo_empresarial citext,
  ADD COLUMN IF NOT EXISTS dist_sell_fkey citext,
  ADD COLUMN IF NOT EXISTS dist_curriculo citext,
  ADD COLUMN IF NOT EXISTS dist_mkt_classe citext,
  ADD COLUMN IF NOT EXISTS dist_tran_desc citext,
  ADD COLUMN IF NOT EXISTS dist_foto bytea,
  ADD COLUMN IF NOT EXISTS dist_acum_buy numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS dist_expo_date timestamp;

-- The sequential code is the highest all-digit code plus one (core numbering); the document
-- checks look suppliers up by their trimmed CNPJ or CPF and IE.
CREATE INDEX IF NOT EXISTS distributor_code_number
  ON Distributor (voq_digit_number(btrim(dist_code::text)));
CREATE INDEX IF NOT EXISTS distributor_docu_01_trim ON Distributor (btrim(dist_docu_01::text));
CREATE INDEX IF NOT EXISTS distributor_docu_02_trim ON Distributor (btrim(dist_docu_02::text));


-- The supplier's CRM events, deleted with the supplier.
ALTER TABLE CRM_Follow_Up
  ADD COLUMN IF NOT EXISTS crmf_dist_fkey citext;
CREATE INDEX IF NOT EXISTS crm_follow_up_supplier ON CRM_Follow_Up (crmf_dist_fkey);
