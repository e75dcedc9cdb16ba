-- Outgoing document rows that the stock engine's cancellation reads, writes or deletes; the
-- outgoing invoice area completes these tables.
ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_moty_fkey citext,
  ADD COLUMN IF NOT EXISTS fiou_seri citext,
  ADD COLUMN IF NOT EXISTS fiou_docu_numb citext,
  ADD COLUMN IF NOT EXISTS fiou_stat citext,
  ADD COLUMN IF NOT EXISTS fiou_expo_date timestamp;

ALTER TABLE Fiscal_Document_Out_Item
  ADD COLUMN IF NOT EXISTS fiot_fiou_fkey citext,
  ADD COLUMN IF NOT EXISTS fiot_prod_fkey citext,
  ADD COLUMN IF NOT EXISTS fiot_qty numeric(19,4),
  ADD COLUMN IF NOT EXISTS fiot_kard_fkey citext,
  ADD COLUMN IF NOT EXISTS fiot_remessa_kard_fkey citext,
  ADD COLUMN IF NOT EXISTS fiot_remessa_almx_fkey citext,
  ADD COLUMN IF NOT EXISTS fiot_osit_fkey citext;

ALTER TABLE Fiscal_Series
  ADD COLUMN IF NOT EXISTS seri_modelo citext,
  ADD COLUMN IF NOT EXISTS seri_sat_cloud smallint DEFAULT 0;

CREATE TABLE IF NOT EXISTS Fiscal_Document_Out_Item_DI (
  ftdi_pkey citext PRIMARY KEY DEFAULT NEWID()
);
ALTER TABLE Fiscal_Document_Out_Item_DI
  ADD COLUMN IF NOT EXISTS ftdi_fiot_fkey citext;

CREATE TABLE IF NOT EXISTS Fiscal_Document_Out_Item_DI_Adicoes (
  diad_pkey citext PRIMARY KEY DEFAULT NEWID()
);
ALTER TABLE Fiscal_Document_Out_Item_DI_Adicoes
  ADD COLUMN IF NOT EXISTS diad_ftdi_fkey citext;

ALTER TABLE Fiscal_Document_Out_Dependency
  ADD COLUMN IF NOT EXISTS fddp_origem_fiot_fkey citext;

ALTER TABLE Fiscal_Document_Out_Sell_Order
  ADD COLUMN IF NOT EXISTS fise_fiou_fkey citext,
  ADD COLUMN IF NOT EXISTS fise_seli_fkey citext,
  ADD COLUMN IF NOT EXISTS fise_vivi_fkey citext,
  ADD COLUMN IF NOT EXISTS fise_qty numeric(19,4);

CREATE TABLE IF NOT EXISTS Fiscal_Document_Out_Buyer_Account (
  fiba_pkey citext PRIMARY KEY DEFAULT NEWID()
);
ALTER TABLE Fiscal_Document_Out_Buyer_Account
  ADD COLUMN IF NOT EXISTS fiba_fiou_fkey citext,
  ADD COLUMN IF NOT EXISTS fiba_buai_fkey citext,
  ADD COLUMN IF NOT EXISTS fiba_qty numeric(19,4);

CREATE TABLE IF NOT EXISTS Fiscal_Document_Out_Comission (
  fico_pkey citext PRIMARY KEY DEFAULT NEWID()
);
ALTER TABLE Fiscal_Document_Out_Comission
  ADD COLUMN IF NOT EXISTS fico_fiou_fkey citext;

ALTER TABLE Fiscal_Document_Out_Ex
  ADD COLUMN IF NOT EXISTS fiex_fiou_fkey citext,
  ADD COLUMN IF NOT EXISTS fiex_solbp_id bigint;

