-- Receivable columns that the outgoing document model reads and writes: the financial movement
-- type whose factors say which values follow a change of the document total, the amount in
-- words of a promissory note, and the branch of a card receivable's fee payable.
ALTER TABLE Account_ToReceive
  ADD COLUMN IF NOT EXISTS tore_mofi_fkey citext,
  ADD COLUMN IF NOT EXISTS tore_extenso citext,
  ADD COLUMN IF NOT EXISTS tore_site citext;
