-- The bank account of a receivable's boleto, empty while the title has none; the boleto
-- printing of an outgoing document skips titles that have one.
ALTER TABLE Account_ToReceive
  ADD COLUMN IF NOT EXISTS tore_boleto_bacc_fkey citext;
