-- Service-order items recorded as materials a department consumed (taken out of stock at once).
ALTER TABLE OS_Itens
  ADD COLUMN IF NOT EXISTS osit_consumo smallint DEFAULT 0;

-- The stock counter's postings of an order's products: who recorded each and when.
ALTER TABLE OS_Itens_Retirada
  ADD COLUMN IF NOT EXISTS osrt_cuse_fkey citext,
  ADD COLUMN IF NOT EXISTS osrt_data_registro timestamp;

-- The raw material an extinguishing agent is recharged with (the consumption of recharges).
ALTER TABLE Extin_Tipo_Agente_Extintor
  ADD COLUMN IF NOT EXISTS tage_prod_fkey citext;
