-- The inbound document's value, which the purchase analysis sums per period; the inbound
-- document entry writes it.
ALTER TABLE Fiscal_Document_In
  ADD COLUMN IF NOT EXISTS fiin_valu numeric(19,4) DEFAULT 0;
CREATE INDEX IF NOT EXISTS fiscal_document_in_distributor_date
  ON Fiscal_Document_In (fiin_dist_fkey, fiin_date);
