-- Quality dispositions of outgoing items, service-order items and loyalty points that
-- cancelling an outgoing document deletes or reads; their areas complete these tables.
CREATE TABLE IF NOT EXISTS RQD_Disposicao (
  rqdd_pkey citext PRIMARY KEY DEFAULT NEWID()
);
ALTER TABLE RQD_Disposicao
  ADD COLUMN IF NOT EXISTS rqdd_fiot_fkey citext;

CREATE TABLE IF NOT EXISTS OS_Itens (
  osit_pkey citext PRIMARY KEY DEFAULT NEWID()
);
ALTER TABLE OS_Itens
  ADD COLUMN IF NOT EXISTS osit_oser_fkey citext;

ALTER TABLE Pontuacao_Extrato
  ADD COLUMN IF NOT EXISTS poex_fiot_fkey citext;

