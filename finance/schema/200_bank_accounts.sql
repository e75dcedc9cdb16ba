-- The bank account register: the columns of Bank_Account that the register writes beyond those
-- the engine and the earlier screens added, and the type list of the accounts.
ALTER TABLE Bank_Account
  ADD COLUMN IF NOT EXISTS bacc_conta_contabil citext,
  ADD COLUMN IF NOT EXISTS bacc_prefixo_cnab citext,
  ADD COLUMN IF NOT EXISTS bacc_cnab_path citext,
  ADD COLUMN IF NOT EXISTS bacc_cessao_credito_rzs citext,
  ADD COLUMN IF NOT EXISTS bacc_cessao_credito_cnpj citext;
CREATE INDEX IF NOT EXISTS bank_account_bank ON Bank_Account (bacc_bank_fkey);

-- The type descriptions several tables share, told apart by the owning table's column prefix
-- (`tyde_tabl`) and keyed within it by `tyde_type`. The bank accounts are the first area in the
-- order of building that reads them, so the table is made here; the later areas that read it
-- find it in place.
CREATE TABLE IF NOT EXISTS voq_typedescription (
  tyde_pkey citext PRIMARY KEY,
  tyde_tabl citext NOT NULL,
  tyde_desc citext
);
ALTER TABLE voq_typedescription ADD COLUMN IF NOT EXISTS tyde_type citext;
CREATE INDEX IF NOT EXISTS voq_typedescription_type ON voq_typedescription (tyde_tabl, tyde_type);

-- The account types: "4" is the credit account of a customer or supplier, which the engine
-- opens and the register never shows.
INSERT INTO voq_typedescription (tyde_pkey, tyde_tabl, tyde_type, tyde_desc) VALUES
  ('BACC1', 'bacc', '1', 'CONTA CORRENTE'),
  ('BACC2', 'bacc', '2', 'CONTA POUPANÇA'),
  ('BACC3', 'bacc', '3', 'CAIXA'),
  ('BACC4', 'bacc', '4', 'CONTA CRÉDITO'),
  ('BACC5', 'bacc', '5', 'APLICAÇÃO FINANCEIRA')
ON CONFLICT (tyde_pkey) DO NOTHING;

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
