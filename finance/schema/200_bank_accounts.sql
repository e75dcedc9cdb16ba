-- The bank account register: the columns of Bank_Account that the register writes beyond those
-- the engine and the earlier screens added (its type list is seeded with the shared type
-- descriptions, analytics/schema/003_bank_account_types.sql).
ALTER TABLE Bank_Account
  ADD COLUMN IF NOT EXISTS bacc_conta_contabil citext,
  ADD COLUMN IF NOT EXISTS bacc_prefixo_cnab citext,
  ADD COLUMN IF NOT EXISTS bacc_cnab_path citext,
  ADD COLUMN IF NOT EXISTS bacc_cessao_credito_rzs citext,
  ADD COLUMN IF NOT EXISTS bacc_cessao_credito_cnpj citext;
CREATE INDEX IF NOT EXISTS bank_account_bank ON Bank_Account (bacc_bank_fkey);

-- Installations whose bank movements are always reconciled on the date the movement dialogs
-- propose ("1"): the dialogs then leave neither the mark nor the date to the user.
INSERT INTO VOQ_Setting (sett_pkey, sett_type, sett_valu, sett_desc, sett_modu) VALUES
  ('FINA_BANCO_SEMPRE_CONCILIADO', 'S', '0',
   'MOVIMENTOS BANCÁRIOS SEMPRE COMPENSADOS NA DATA PROPOSTA (1 = sim)', 'VoqMarn')
ON CONFLICT DO NOTHING;

-- The cash-flow accounts' register and the groups' register: the columns they write beyond
-- those the earlier screens read.
ALTER TABLE Cash_Flow
  ADD COLUMN IF NOT EXISTS cafl_ente citext,
  ADD COLUMN IF NOT EXISTS cafl_site citext,
  ADD COLUMN IF NOT EXISTS cafl_conta_contabil citext,
  ADD COLUMN IF NOT EXISTS cafl_ignorar_fluxo smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cafl_recorrencia smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cafl_variacao smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS cafl_memo text;
ALTER TABLE Cash_Flow_Group
  ADD COLUMN IF NOT EXISTS cfgr_ente citext,
  ADD COLUMN IF NOT EXISTS cfgr_site citext;

-- Transfers between two bank accounts: planned (batr_realizado 0) until made, when their two
-- movements are posted, each carrying the transfer's key in bamo_chave_transf.
CREATE TABLE Bank_Account_Transfer (
  batr_pkey citext PRIMARY KEY,
  batr_debt_cafl_fkey citext,
  batr_debt_bacc_fkey citext,
  batr_cred_cafl_fkey citext,
  batr_cred_bacc_fkey citext,
  batr_value numeric(19,4) DEFAULT 0,
  batr_date timestamp,
  batr_hist_desc citext,
  batr_realizado smallint DEFAULT 0,
  batr_regi_empl_fkey citext,
  batr_regi_date timestamp,
  batr_updt_empl_fkey citext,
  batr_updt_date timestamp
);
CREATE INDEX bank_account_transfer_date ON Bank_Account_Transfer (batr_date);
CREATE INDEX bank_account_moviment_transfer ON Bank_Account_Moviment (bamo_chave_transf);
