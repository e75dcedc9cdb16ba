-- Inbound document columns the stock engine's automatic quarantine release reads: the
-- document's warehouse and each item's bar code; the inbound entry area completes them.
ALTER TABLE Fiscal_Document_In
  ADD COLUMN IF NOT EXISTS fiin_almx_fkey citext;
ALTER TABLE Fiscal_Document_In_Item
  ADD COLUMN IF NOT EXISTS fiit_prod_bar__code citext;
