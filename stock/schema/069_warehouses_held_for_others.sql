-- Warehouses opened for goods held for a customer or a supplier: the branch, the holder's
-- code, the holder itself and the session that opened it; at most one per customer and one
-- per supplier, so two workstations opening the same holder's warehouse make one.
ALTER TABLE Almoxarifados
  ADD COLUMN IF NOT EXISTS almx_site citext,
  ADD COLUMN IF NOT EXISTS almx_docu_numb citext,
  ADD COLUMN IF NOT EXISTS almx_exige_quarentena boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS almx_consumo boolean DEFAULT false,
  ADD COLUMN IF NOT EXISTS almx_cust_fkey citext,
  ADD COLUMN IF NOT EXISTS almx_dist_fkey citext,
  ADD COLUMN IF NOT EXISTS almx_criacao_sessa_id bigint;
CREATE UNIQUE INDEX IF NOT EXISTS almoxarifados_customer ON Almoxarifados (almx_cust_fkey)
  WHERE almx_cust_fkey IS NOT NULL;
CREATE UNIQUE INDEX IF NOT EXISTS almoxarifados_supplier ON Almoxarifados (almx_dist_fkey)
  WHERE almx_dist_fkey IS NOT NULL;
