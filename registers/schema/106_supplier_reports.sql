-- Lines of business are chosen by code in the supplier reports' filter.
ALTER TABLE Ramos
  ADD COLUMN IF NOT EXISTS ramo_code citext;
