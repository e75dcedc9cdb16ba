-- Receivables of outgoing documents and the rows hanging on them, as cancelling an outgoing
-- document reads and deletes them; the finance area completes these tables.
ALTER TABLE Account_ToReceive
  ADD COLUMN IF NOT EXISTS tore_fiou_fkey citext,
  ADD COLUMN IF NOT EXISTS tore_desc citext;

ALTER TABLE Account_ToReceive_Moviment
  ADD COLUMN IF NOT EXISTS remo_tore_fkey citext;

ALTER TABLE Account_ToReceive_Renegotiation
  ADD COLUMN IF NOT EXISTS rere_old__tore_fkey citext,
  ADD COLUMN IF NOT EXISTS rere_new__tore_fkey citext;

ALTER TABLE Account_ToPay
  ADD COLUMN IF NOT EXISTS topa_taxa_tore_fkey citext;

ALTER TABLE Account_ToPay_Account
  ADD COLUMN IF NOT EXISTS toac_topa_fkey citext;

CREATE TABLE IF NOT EXISTS Account_Comission (
  acom_pkey citext PRIMARY KEY DEFAULT NEWID()
);
ALTER TABLE Account_Comission
  ADD COLUMN IF NOT EXISTS acom_remo_fkey citext;

CREATE TABLE IF NOT EXISTS CNAB_File_Tore (
  cnft_pkey citext PRIMARY KEY DEFAULT NEWID()
);
ALTER TABLE CNAB_File_Tore
  ADD COLUMN IF NOT EXISTS cnft_tore_fkey citext;

CREATE TABLE IF NOT EXISTS Checks_Account (
  chac_pkey citext PRIMARY KEY DEFAULT NEWID()
);
ALTER TABLE Checks_Account
  ADD COLUMN IF NOT EXISTS chac_tore_fkey citext;

CREATE TABLE IF NOT EXISTS Invoice_Moviment_Day (
  invd_pkey citext PRIMARY KEY DEFAULT NEWID()
);
ALTER TABLE Invoice_Moviment_Day
  ADD COLUMN IF NOT EXISTS invd_tore_fkey citext;

ALTER TABLE Report_Account_Retroative
  ADD COLUMN IF NOT EXISTS acre_tore_fkey citext;

