-- 1: the goods of suppliers in this supply situation are quality assured and may leave
-- quarantine automatically once received.
ALTER TABLE Situacao_Fornecimento
  ADD COLUMN IF NOT EXISTS sitfo_quarentena_livre smallint DEFAULT 0;
