-- The state of a company vehicle's plate, which the outgoing document viewer's vehicle search
-- copies beside the plate.
ALTER TABLE Veiculos
  ADD COLUMN IF NOT EXISTS veic_uf citext;
