-- Work tables that core routines fill just before a report prints, and the tables of later
-- areas (sales, fiscal documents, receivables and payables) those routines read, created here
-- with the columns known so far for their own areas to complete.

-- One rebate report run: one row per outgoing invoice and sales order, under the run's tag
-- (a generated identifier, kept without braces). Rows of runs 24 hours old are removed by the
-- next run.
CREATE TABLE Report_Vendas_Rebate (
  rptvr_tag citext NOT NULL,
  rptvr_fiou_fkey citext NOT NULL,
  rptvr_vivi_fkey citext NOT NULL,
  rptvr_sell_fkey citext,
  rptvr_data_rpt timestamp NOT NULL,
  rptvr_total_rebate numeric(19,4) NOT NULL DEFAULT 0,
  PRIMARY KEY (rptvr_tag, rptvr_fiou_fkey, rptvr_vivi_fkey)
);
CREATE INDEX report_vendas_rebate_date_idx ON Report_Vendas_Rebate (rptvr_data_rpt);

-- The retroactive position of receivables or payables: one row per title and workstation,
-- with the title's net value as it stood at the position date.
CREATE TABLE report_account_retroative (
  acre_pkey citext PRIMARY KEY,
  acre_comp_name citext NOT NULL,
  acre_tore_fkey citext,
  acre_topa_fkey citext,
  acre_valu_liqu numeric(19,4) NOT NULL DEFAULT 0
);
CREATE INDEX report_account_retroative_comp_idx ON report_account_retroative (acre_comp_name);
CREATE INDEX report_account_retroative_tore_idx ON report_account_retroative (acre_tore_fkey);
CREATE INDEX report_account_retroative_topa_idx ON report_account_retroative (acre_topa_fkey);

-- Sales.
CREATE TABLE IF NOT EXISTS Moviment_Type (moty_pkey citext PRIMARY KEY);
ALTER TABLE Moviment_Type
  ADD COLUMN IF NOT EXISTS moty_venda smallint DEFAULT 0;

CREATE TABLE IF NOT EXISTS Sell_Order (vivi_pkey citext PRIMARY KEY);
ALTER TABLE Sell_Order
  ADD COLUMN IF NOT EXISTS vivi_regi_date timestamp,
  ADD COLUMN IF NOT EXISTS vivi_sell_fkey citext;

-- Outgoing fiscal documents, their extension row, their series and their sales orders.
CREATE TABLE IF NOT EXISTS Fiscal_Series (seri_pkey citext PRIMARY KEY);
ALTER TABLE Fiscal_Series
  ADD COLUMN IF NOT EXISTS seri_modelo citext;

CREATE TABLE IF NOT EXISTS Fiscal_Document_Out (fiou_pkey citext PRIMARY KEY);
ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_stat citext,
  ADD COLUMN IF NOT EXISTS fiou_date timestamp,
  ADD COLUMN IF NOT EXISTS fiou_site citext,
  ADD COLUMN IF NOT EXISTS fiou_moty_fkey citext,
  ADD COLUMN IF NOT EXISTS fiou_sell_fkey citext,
  ADD COLUMN IF NOT EXISTS fiou_seri citext,
  ADD COLUMN IF NOT EXISTS fiou_valu numeric(19,4) DEFAULT 0;

CREATE TABLE IF NOT EXISTS Fiscal_Document_Out_Ex (fiex_fiou_fkey citext PRIMARY KEY);
ALTER TABLE Fiscal_Document_Out_Ex
  ADD COLUMN IF NOT EXISTS fiex_grupo_fiou_fkey citext,
  ADD COLUMN IF NOT EXISTS fiex_troca_vivi_fkey citext;

CREATE TABLE IF NOT EXISTS Fiscal_Document_Out_Sell_order (
  fise_fiou_fkey citext NOT NULL,
  fise_vivi_fkey citext NOT NULL
);

-- Financial codes, receivables, payables and their movements.
CREATE TABLE IF NOT EXISTS Moviment_Finance_Type (mofi_pkey citext PRIMARY KEY);
ALTER TABLE Moviment_Finance_Type
  ADD COLUMN IF NOT EXISTS mofi_valo_liquid smallint DEFAULT 0,
  ADD COLUMN IF NOT EXISTS mofi_emissao smallint DEFAULT 0;

CREATE TABLE IF NOT EXISTS Account_ToReceive (tore_pkey citext PRIMARY KEY);
ALTER TABLE Account_ToReceive
  ADD COLUMN IF NOT EXISTS tore_regi_date timestamp,
  ADD COLUMN IF NOT EXISTS tore_valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tore_valu_liqu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tore_acpa_fkey citext,
  ADD COLUMN IF NOT EXISTS tore_fiou_fkey citext,
  ADD COLUMN IF NOT EXISTS tore_rebate_percentual numeric(19,4) DEFAULT 0;

CREATE TABLE IF NOT EXISTS Account_ToReceive_Moviment (remo_pkey citext PRIMARY KEY);
ALTER TABLE Account_ToReceive_Moviment
  ADD COLUMN IF NOT EXISTS remo_tore_fkey citext,
  ADD COLUMN IF NOT EXISTS remo_mofi_fkey citext,
  ADD COLUMN IF NOT EXISTS remo_valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS remo_movi_date timestamp;

CREATE TABLE IF NOT EXISTS Account_ToPay (topa_pkey citext PRIMARY KEY);
ALTER TABLE Account_ToPay
  ADD COLUMN IF NOT EXISTS topa_regi_date timestamp,
  ADD COLUMN IF NOT EXISTS topa_valu_liqu numeric(19,4) DEFAULT 0;

CREATE TABLE IF NOT EXISTS Account_ToPay_Moviment (pamo_pkey citext PRIMARY KEY);
ALTER TABLE Account_ToPay_Moviment
  ADD COLUMN IF NOT EXISTS pamo_topa_fkey citext,
  ADD COLUMN IF NOT EXISTS pamo_mofi_fkey citext,
  ADD COLUMN IF NOT EXISTS pamo_valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS pamo_movi_date timestamp;
