-- What the outgoing document model reads of a saved document: the ISS value of the header,
-- which marks the documents whose receivables count towards the service withholding limits.
ALTER TABLE Fiscal_Document_Out
  ADD COLUMN IF NOT EXISTS fiou_tax3_valu numeric(19,4) DEFAULT 0;
