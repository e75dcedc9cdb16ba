-- The electronic events of an outgoing document as they are created before transmission:
-- their key, identifier, event time, description and correction or justification text, and
-- the description the authority returned.
ALTER TABLE Fiscal_Document_Out_Events
  ADD COLUMN IF NOT EXISTS fdov_pkey citext,
  ADD COLUMN IF NOT EXISTS fdov_idEvento citext,
  ADD COLUMN IF NOT EXISTS fdov_dhEvento timestamp,
  ADD COLUMN IF NOT EXISTS fdov_descEvento citext,
  ADD COLUMN IF NOT EXISTS fdov_xCorrecao citext,
  ADD COLUMN IF NOT EXISTS fdov_xEvento citext;
CREATE UNIQUE INDEX IF NOT EXISTS fiscal_document_out_events_key
  ON Fiscal_Document_Out_Events (fdov_pkey);
