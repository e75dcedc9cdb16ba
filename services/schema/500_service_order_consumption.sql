-- Service-order items recorded as materials a department consumed (taken out of stock at once).
ALTER TABLE OS_Itens
  ADD COLUMN IF NOT EXISTS osit_consumo smallint DEFAULT 0;
