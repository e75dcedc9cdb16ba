-- Titles, cost centres, cash-flow groups and cheques as the search dialogs and tree pickers
-- read them. Tables and columns may already come from another file; each is added only when
-- missing.

ALTER TABLE Account_ToReceive
  ADD COLUMN IF NOT EXISTS tore_cust_fkey citext,
  ADD COLUMN IF NOT EXISTS tore_desc citext,
  ADD COLUMN IF NOT EXISTS tore_prin_date timestamp,
  ADD COLUMN IF NOT EXISTS tore_due__date timestamp,
  ADD COLUMN IF NOT EXISTS tore_type citext;
CREATE INDEX IF NOT EXISTS account_toreceive_customer ON Account_ToReceive (tore_cust_fkey);

ALTER TABLE Account_ToPay
  ADD COLUMN IF NOT EXISTS topa_dist_fkey citext,
  ADD COLUMN IF NOT EXISTS topa_prin_date timestamp,
  ADD COLUMN IF NOT EXISTS topa_due__date timestamp,
  ADD COLUMN IF NOT EXISTS topa_valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS topa_type citext,
  ADD COLUMN IF NOT EXISTS topa_fiou_fkey citext,           -- outgoing fiscal document linked
  ADD COLUMN IF NOT EXISTS topa_doc_arrecadacao_codigo citext,  -- "0" state document, "1" GNRE
  ADD COLUMN IF NOT EXISTS topa_doc_arrecadacao_uf citext,
  ADD COLUMN IF NOT EXISTS topa_doc_arrecadacao_documento citext;
CREATE INDEX IF NOT EXISTS account_topay_supplier ON Account_ToPay (topa_dist_fkey);
CREATE INDEX IF NOT EXISTS account_topay_fiscal_out ON Account_ToPay (topa_fiou_fkey);

-- Cost centres and their groups.
CREATE TABLE IF NOT EXISTS Account_Group (
  accg_pkey citext PRIMARY KEY
);
ALTER TABLE Account_Group
  ADD COLUMN IF NOT EXISTS accg_code citext,
  ADD COLUMN IF NOT EXISTS accg_desc citext;

CREATE TABLE IF NOT EXISTS Account (
  acco_pkey citext PRIMARY KEY
);
ALTER TABLE Account
  ADD COLUMN IF NOT EXISTS acco_code citext,
  ADD COLUMN IF NOT EXISTS acco_desc citext,
  ADD COLUMN IF NOT EXISTS acco_accg_fkey citext;
CREATE INDEX IF NOT EXISTS account_group_key ON Account (acco_accg_fkey);

-- Cash-flow groups.
CREATE TABLE IF NOT EXISTS Cash_Flow_Group (
  cfgr_pkey citext PRIMARY KEY
);
ALTER TABLE Cash_Flow_Group
  ADD COLUMN IF NOT EXISTS cfgr_code citext,
  ADD COLUMN IF NOT EXISTS cfgr_desc citext;
ALTER TABLE Cash_Flow
  ADD COLUMN IF NOT EXISTS cafl_cfgr_fkey citext;
CREATE INDEX IF NOT EXISTS cash_flow_group_key ON Cash_Flow (cafl_cfgr_fkey);

-- Cheques and the bank movements that carry them.
CREATE TABLE IF NOT EXISTS Checks (
  chec_pkey citext PRIMARY KEY
);
ALTER TABLE Checks
  ADD COLUMN IF NOT EXISTS chec_bank_fkey citext,
  ADD COLUMN IF NOT EXISTS chec_agenc citext,
  ADD COLUMN IF NOT EXISTS chec_docu_numb citext,
  ADD COLUMN IF NOT EXISTS chec_sacado citext,
  ADD COLUMN IF NOT EXISTS chec_cred_date timestamp,
  ADD COLUMN IF NOT EXISTS chec_valo numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS chec_regi_date timestamp,
  ADD COLUMN IF NOT EXISTS chec_stat citext;
CREATE INDEX IF NOT EXISTS checks_credit_date ON Checks (chec_cred_date);

CREATE TABLE IF NOT EXISTS Bank_Account_Moviment_Checks (
  bach_pkey citext PRIMARY KEY DEFAULT NEWID()
);
ALTER TABLE Bank_Account_Moviment_Checks
  ADD COLUMN IF NOT EXISTS bach_bamo_fkey citext,
  ADD COLUMN IF NOT EXISTS bach_chec_fkey citext,
  ADD COLUMN IF NOT EXISTS bach_chec_estorno boolean DEFAULT false;
CREATE INDEX IF NOT EXISTS bank_account_moviment_checks_cheque
  ON Bank_Account_Moviment_Checks (bach_chec_fkey);

ALTER TABLE Bank_Account
  ADD COLUMN IF NOT EXISTS bacc_apenas_cheque smallint DEFAULT 0;  -- 1: holds cheques only
ALTER TABLE Bank_Account_Moviment
  ADD COLUMN IF NOT EXISTS bamo_bacc_fkey citext,
  ADD COLUMN IF NOT EXISTS bamo_valu numeric(19,4) DEFAULT 0;
ALTER TABLE Account_ToReceive_Moviment
  ADD COLUMN IF NOT EXISTS remo_lote citext;
ALTER TABLE Account_ToPay_Moviment
  ADD COLUMN IF NOT EXISTS pamo_bamo_fkey citext,
  ADD COLUMN IF NOT EXISTS pamo_lote citext;
CREATE INDEX IF NOT EXISTS account_toreceive_moviment_bank ON Account_ToReceive_Moviment (remo_bamo_fkey);
CREATE INDEX IF NOT EXISTS account_topay_moviment_bank ON Account_ToPay_Moviment (pamo_bamo_fkey);
