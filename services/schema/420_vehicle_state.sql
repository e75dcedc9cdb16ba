-- The state of a company vehicle's plate, copied into a document's transport data.
ALTER TABLE Veiculos
  ADD COLUMN IF NOT EXISTS veic_uf citext;
