-- The assembly times of one installation, kept there by its own tools and only read here: per
-- component product, the minutes per unit of each of five assembly stages.
CREATE TABLE IF NOT EXISTS Ruvo_Produto_Tempo_Montagem (
  ruvomnt_prod_fkey citext PRIMARY KEY,
  ruvomnt_tempo_mont numeric(19,4) DEFAULT 0,
  ruvomnt_tempo_mont_final numeric(19,4) DEFAULT 0,
  ruvomnt_tempo_prep_montagem numeric(19,4) DEFAULT 0,
  ruvomnt_tempo_tipar_corrida numeric(19,4) DEFAULT 0,
  ruvomnt_tempo_teste_mont_hidrost numeric(19,4) DEFAULT 0
);
