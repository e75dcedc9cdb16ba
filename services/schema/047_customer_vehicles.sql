-- The register of customers' vehicles: fuel, colour and years of a vehicle, and which brands are
-- offered for it (the truck brands, the most relevant first).
ALTER TABLE Veiculos_Terceiros
  ADD COLUMN IF NOT EXISTS veitr_combustivel citext,
  ADD COLUMN IF NOT EXISTS veitr_cor citext,
  ADD COLUMN IF NOT EXISTS veitr_ano_modelo integer,
  ADD COLUMN IF NOT EXISTS veitr_ano_fabricacao integer;

ALTER TABLE Veiculos_Marca
  ADD COLUMN IF NOT EXISTS vemrc_caminhao smallint NOT NULL DEFAULT 0,
  ADD COLUMN IF NOT EXISTS vemrc_relevancia numeric(10, 2) NOT NULL DEFAULT 0;

CREATE INDEX IF NOT EXISTS veiculos_terceiros_placa_idx ON Veiculos_Terceiros (veitr_placa);
