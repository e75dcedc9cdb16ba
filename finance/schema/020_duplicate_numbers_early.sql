-- What the printing of an outgoing document writes into its receivables (the duplicate
-- numbers, the discount folded into the value), into the receivables born from their
-- renegotiation, the fee payables of those and their bank movements.
ALTER TABLE Account_ToReceive
  ADD COLUMN IF NOT EXISTS tore_docu_numb citext,
  ADD COLUMN IF NOT EXISTS tore_disc_valu numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS tore_orig_due__date timestamp;

CREATE TABLE Account_ToReceive_Renegotiation (
  rere_pkey citext PRIMARY KEY DEFAULT NEWID(),
  rere_old__tore_fkey citext,
  rere_new__tore_fkey citext
);
CREATE INDEX account_toreceive_renegotiation_old
  ON Account_ToReceive_Renegotiation (rere_old__tore_fkey);
CREATE INDEX account_toreceive_renegotiation_new
  ON Account_ToReceive_Renegotiation (rere_new__tore_fkey);

ALTER TABLE Account_ToPay
  ADD COLUMN IF NOT EXISTS topa_taxa_tore_fkey citext,
  ADD COLUMN IF NOT EXISTS topa_docu_numb citext,
  ADD COLUMN IF NOT EXISTS topa_desc citext,
  ADD COLUMN IF NOT EXISTS topa_memo text;

ALTER TABLE Account_ToReceive_Moviment
  ADD COLUMN IF NOT EXISTS remo_bamo_fkey citext;

CREATE TABLE Bank_Account_Moviment (
  bamo_pkey citext PRIMARY KEY,
  bamo_docu_numb citext
);
