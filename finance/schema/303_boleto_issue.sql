-- The boleto columns of a receivable the issue writes beyond those the title forms show: the
-- collecting account's bank, and the bar code and digitable line of the boleto.
ALTER TABLE Account_ToReceive
  ADD COLUMN IF NOT EXISTS tore_boleto_bank_fkey citext,
  ADD COLUMN IF NOT EXISTS tore_boleto_barras citext,
  ADD COLUMN IF NOT EXISTS tore_boleto_ipte citext;
