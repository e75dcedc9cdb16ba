-- The volumes and weights a release request asked for, which the NF-e request compares with
-- the document invoiced from it.
ALTER TABLE Solicitacao_Liberacao
  ADD COLUMN IF NOT EXISTS solbp_quantidade numeric(19,4),
  ADD COLUMN IF NOT EXISTS solbp_especie citext,
  ADD COLUMN IF NOT EXISTS solbp_numeros citext,
  ADD COLUMN IF NOT EXISTS solbp_peso_bruto numeric(19,4),
  ADD COLUMN IF NOT EXISTS solbp_peso_liquido numeric(19,4);
