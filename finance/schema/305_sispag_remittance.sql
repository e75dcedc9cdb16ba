-- The SISPAG remittance: the segment letter of each payment form (A a transfer, J a boleto; the
-- forms are data of the installation) and what a sent row keeps of the payee and the boleto.
ALTER TABLE CNAB_Sispag_Forma_Pagamento ADD COLUMN IF NOT EXISTS cnsfp_segmento citext;
ALTER TABLE Account_ToPay_Sispag_Remessa
  ADD COLUMN IF NOT EXISTS tpspr_cnsdc_id integer,
  ADD COLUMN IF NOT EXISTS tpspr_cnted_id integer,
  ADD COLUMN IF NOT EXISTS tpspr_favorecido_bank_fkey citext,
  ADD COLUMN IF NOT EXISTS tpspr_favorecido_agencia citext,
  ADD COLUMN IF NOT EXISTS tpspr_favorecido_conta_sem_dac citext,
  ADD COLUMN IF NOT EXISTS tpspr_favorecido_conta_dac citext,
  ADD COLUMN IF NOT EXISTS tpspr_codigo_barras citext;
