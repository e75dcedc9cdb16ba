-- The document the NF-e module is asked to write integration XML files for is the one whose
-- selection marker is set.
ALTER TABLE Fiscal_Document_In ADD COLUMN IF NOT EXISTS fiin_selected_tag citext;
