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

-- The balances a workstation lists (the purchase information centre, the stock position
-- report): its own rows, replaced as a whole by each run.
CREATE TABLE IF NOT EXISTS Report_Stock_Retroative_Position (
  stre_comp_name citext NOT NULL,
  stre_prod_fkey citext,
  stre_saldo numeric(19,6) DEFAULT 0,
  stre_reservado numeric(19,6) DEFAULT 0,
  stre_disponivel numeric(19,6) DEFAULT 0,
  stre_custo numeric(19,4) DEFAULT 0,
  stre_custo_medio numeric(19,4) DEFAULT 0
);
CREATE INDEX IF NOT EXISTS report_stock_retroative_position_station
  ON Report_Stock_Retroative_Position (stre_comp_name);
