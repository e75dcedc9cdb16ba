-- Contract closings may name the budget they came from; deleting the budget unlinks them.
CREATE TABLE IF NOT EXISTS Contrato_Vigencia_Fechamento (
  cvfch_pkey citext PRIMARY KEY DEFAULT NEWID(),
  cvfch_sebu_fkey citext
);
CREATE INDEX IF NOT EXISTS contrato_vigencia_fechamento_budget
  ON Contrato_Vigencia_Fechamento (cvfch_sebu_fkey);
