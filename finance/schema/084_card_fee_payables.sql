-- The payable columns a card receivable's fee payable fills: its branch, issue date, document
-- type and instalment, and whether it was audited.
ALTER TABLE Account_ToPay
  ADD COLUMN IF NOT EXISTS topa_site citext,
  ADD COLUMN IF NOT EXISTS topa_emis_date timestamp,
  ADD COLUMN IF NOT EXISTS topa_stde_fkey citext,
  ADD COLUMN IF NOT EXISTS topa_parcela citext,
  ADD COLUMN IF NOT EXISTS topa_auditado smallint DEFAULT 0;
