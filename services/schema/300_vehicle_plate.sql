-- The plate of a company vehicle, shown beside its description where a dispatch chooses it.
ALTER TABLE Veiculos
  ADD COLUMN IF NOT EXISTS veic_chapa citext;
