-- The shares of the document's goods and services on which ICMS and ISS are charged, and the
-- IPI base share, as the manual document's save records them.
ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_tax1_basi numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiou_tax2_basi numeric(19,4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS fiou_tax3_basi numeric(19,4) DEFAULT 0;
